#include "Sound/SoundCue.h"
