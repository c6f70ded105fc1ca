#include "Sound/SoundWave.h"
