#include "CoreGlobals.h"

bool GIsEditor = false;
uint64 GFrameCounter = 0;
