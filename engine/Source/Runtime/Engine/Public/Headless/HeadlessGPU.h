#pragma once

#include "CoreMinimal.h"

/// The headless GPU: a clock the tests set and the latency with which query results become readable.
struct ENGINE_API FHeadlessGPU
{
	/// Sets the GPU clock, microseconds. Default 0.
	static void SetClockMicroseconds(uint64 Microseconds);
	/// Advances the GPU clock by Microseconds (render passes do this as they execute).
	static void AdvanceClockMicroseconds(uint64 Microseconds);
	/// The GPU clock, microseconds.
	static uint64 GetClockMicroseconds();
	/// Render frames that must begin after a query's frame before its result is readable. Default 2.
	static void SetResultLatencyFrames(uint32 Frames);
	/// The result latency in render frames.
	static uint32 GetResultLatencyFrames();
	/// Render queries currently alive.
	static int32 GetLiveQueryCount();
	/// Clock 0, latency 2, timestamp queries supported, the headless adapter name.
	static void ResetForTests();
};
