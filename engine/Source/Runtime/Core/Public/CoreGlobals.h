#pragma once

#include "CoreTypes.h"
#include "HAL/PlatformProcess.h"
#include "Logging/LogMacros.h"

// Process-wide flags and counters of the engine's CoreGlobals.h. LogTemp is declared in Logging/LogMacros.h and
// IsInGameThread() in HAL/PlatformProcess.h; both arrive through this header as in the engine.

/// Always false: there is no editor here.
CORE_API extern bool GIsEditor;
/// Number of frames the engine loop has run; the loop increments it once per frame. 0 at start-up.
CORE_API extern uint64 GFrameCounter;
