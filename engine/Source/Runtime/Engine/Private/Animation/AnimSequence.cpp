#include "Animation/AnimSequence.h"
