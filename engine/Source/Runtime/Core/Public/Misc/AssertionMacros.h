#pragma once

#include "CoreTypes.h"

#include <string>

// Three failure tiers, as in the engine:
// - check/checkf/checkNoEntry/verify: a broken invariant. The message goes to stderr and to the log sinks, then the
//   process aborts (tests use death tests for these).
// - ensure/ensureMsgf/ensureAlways: a recoverable misconfiguration. The failure is logged as an error and counted in
//   a process-wide counter that tests read and reset through FDebug. The engine reports a failing ensure only once per
//   call site; here every failure is logged and counted so that tests do not depend on the order they run in.
// - a log line and a safe fallback for data-dependent misses (see Logging/LogMacros.h).
// All of them are active in every build: the checks are never compiled out, and the expressions of check and verify
// are always evaluated.

#if defined(__GNUC__)
#define DUSKVALE_PRINTF_FORMAT(FormatIndex, FirstArgIndex) __attribute__((format(printf, FormatIndex, FirstArgIndex)))
#else
#define DUSKVALE_PRINTF_FORMAT(FormatIndex, FirstArgIndex)
#endif

/// Assertion and ensure handlers behind the macros, and the ensure counter tests read.
struct FDebug
{
	/// Reports a failed check without a message and aborts. Never returns.
	[[noreturn]] static void AssertFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line);
	/// Reports a failed check with a printf-style message and aborts. Never returns.
	[[noreturn]] static void AssertFailedf(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format,
										   ...) DUSKVALE_PRINTF_FORMAT(4, 5);
	/// Logs a failed ensure, counts it and returns false (so `ensure(x)` yields false).
	static bool EnsureFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line);
	/// Logs a failed ensure with a printf-style message, counts it and returns false.
	static bool EnsureFailedf(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line, const TCHAR* Format, ...)
		DUSKVALE_PRINTF_FORMAT(4, 5);
	/// Number of failed ensures since start-up or the last ResetEnsureCount. Thread-safe.
	static int32 GetEnsureCount();
	/// Sets the failed-ensure counter back to 0 (tests call it in their set-up).
	static void ResetEnsureCount();
	/// Text of the most recent failed ensure ("Ensure condition failed: Expr [File:F] [Line: L] Message"), empty if
	/// none since the last reset. Returned by value; thread-safe.
	static std::string GetLastEnsureMessage();
};

#define check(expr)                                                                                                    \
	do                                                                                                                 \
	{                                                                                                                  \
		if (!(expr)) [[unlikely]]                                                                                      \
		{                                                                                                              \
			FDebug::AssertFailed(#expr, __FILE__, __LINE__);                                                           \
		}                                                                                                              \
	} while (0)

#define checkf(expr, format, ...)                                                                                      \
	do                                                                                                                 \
	{                                                                                                                  \
		if (!(expr)) [[unlikely]]                                                                                      \
		{                                                                                                              \
			FDebug::AssertFailedf(#expr, __FILE__, __LINE__, format __VA_OPT__(, ) __VA_ARGS__);                       \
		}                                                                                                              \
	} while (0)

#define verify(expr) check(expr)
#define verifyf(expr, format, ...) checkf(expr, format __VA_OPT__(, ) __VA_ARGS__)
#define checkNoEntry() FDebug::AssertFailed("Enclosing block should never be called", __FILE__, __LINE__)
#define unimplemented() FDebug::AssertFailed("Unimplemented function called", __FILE__, __LINE__)

// The slow checks are off in the engine's development builds; they compile to nothing here too (verifySlow still
// evaluates its expression, as in the engine).
#define checkSlow(expr)                                                                                                \
	do                                                                                                                 \
	{                                                                                                                  \
	} while (0)
#define checkfSlow(expr, format, ...)                                                                                  \
	do                                                                                                                 \
	{                                                                                                                  \
	} while (0)
#define verifySlow(expr)                                                                                               \
	do                                                                                                                 \
	{                                                                                                                  \
		(void)(expr);                                                                                                  \
	} while (0)

#define ensure(expr) (!!(expr) || FDebug::EnsureFailed(#expr, __FILE__, __LINE__))
#define ensureMsgf(expr, format, ...)                                                                                  \
	(!!(expr) || FDebug::EnsureFailedf(#expr, __FILE__, __LINE__, format __VA_OPT__(, ) __VA_ARGS__))
#define ensureAlways(expr) ensure(expr)
#define ensureAlwaysMsgf(expr, format, ...) ensureMsgf(expr, format __VA_OPT__(, ) __VA_ARGS__)
