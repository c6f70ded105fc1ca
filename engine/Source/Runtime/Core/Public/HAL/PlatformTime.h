#pragma once

#include "CoreTypes.h"

/**
 * The platform clock. By default it reads a monotonic real clock; tests install a manual clock and move it by hand so
 * that everything timed against FPlatformTime::Seconds() is deterministic. While the manual clock is installed,
 * FPlatformProcess::Sleep advances it instead of sleeping.
 */
struct CORE_API FPlatformTime
{
	/// Seconds on the platform clock: monotonic, arbitrary origin (real clock) or the manual value. Cheap.
	static double Seconds();
	/// The platform clock in cycles (one cycle is one nanosecond, see GetSecondsPerCycle64). Cheap.
	static uint64 Cycles64();
	/// The low 32 bits of Cycles64(); wraps after about 4.3 seconds, use only for short spans.
	static uint32 Cycles();
	/// Seconds per cycle of Cycles64(): 1e-9.
	static double GetSecondsPerCycle64();
	/// Seconds per cycle of Cycles(): 1e-9.
	static double GetSecondsPerCycle();
	/// Converts a span of Cycles() to milliseconds.
	static float ToMilliseconds(uint32 CycleSpan);
	/// Converts a span of Cycles64() to milliseconds.
	static double ToMilliseconds64(uint64 CycleSpan);
	/// Converts a span of Cycles64() to seconds.
	static double ToSeconds64(uint64 CycleSpan);

	/// Replaces the real clock with a manual one that reads StartSeconds until moved. Tests only.
	static void InstallManualClock(double StartSeconds = 0.0);
	/// Returns to the real monotonic clock (the default).
	static void UseRealClock();
	/// True while the manual clock is installed.
	static bool IsManualClock();
	/// Sets the manual clock to a value in seconds; ignored (with a log line) while the real clock is in use.
	static void SetManualSeconds(double NewSeconds);
	/// Moves the manual clock forward by DeltaSeconds (negative or non-finite deltas are ignored); no effect on the
	/// real clock.
	static void AdvanceManualClock(double DeltaSeconds);
};
