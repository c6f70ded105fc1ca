#pragma once

#include "CoreTypes.h"

// TCHAR is UTF-8 here, so the engine's conversions between TCHAR, ANSI and UTF-8 text are the identity.

/// TCHAR text as UTF-8 (the same pointer).
#define TCHAR_TO_UTF8(Str) (static_cast<const ANSICHAR*>(Str))
/// UTF-8 text as TCHAR (the same pointer).
#define UTF8_TO_TCHAR(Str) (static_cast<const TCHAR*>(Str))
/// TCHAR text as ANSI (the same pointer; non-ASCII bytes pass through as UTF-8).
#define TCHAR_TO_ANSI(Str) (static_cast<const ANSICHAR*>(Str))
/// ANSI text as TCHAR (the same pointer).
#define ANSI_TO_TCHAR(Str) (static_cast<const TCHAR*>(Str))
