#pragma once

#include "CoreMinimal.h"

/// One frame's timings as the engine publishes them, in cycles of 1 ns, as FPlatformTime::Cycles() counts.
struct FHeadlessFrameTimings
{
	/// Published as GGameThreadTime.
	uint32 GameThreadCycles = 0;
	/// Published as GRenderThreadTime.
	uint32 RenderThreadCycles = 0;
	/// Published as GRHIThreadTime.
	uint32 RHIThreadCycles = 0;
	/// Answered by RHIGetGPUFrameCycles.
	uint32 GPUFrameCycles = 0;
};

/**
 * Feeds the engine's frame statistics. By default they are what the headless frame loop measured: the game thread
 * the real time the engine's tick took, the render thread the real time its last frame's commands took, the GPU the
 * headless GPU clock's advance during that frame, the RHI thread 0 (there is none). A test may fix them instead.
 * The frame loop publishes at the start of each frame what the previous frame measured.
 */
struct ENGINE_API FHeadlessFrameStats
{
	/// From the next published frame on, publish Timings instead of what was measured.
	static void SetFixedTimings(const FHeadlessFrameTimings& Timings);
	/// Back to the measured timings (the default).
	static void UseMeasuredTimings();
	/// The timings published last.
	static FHeadlessFrameTimings GetPublishedTimings();

	/// Render thread: what one rendered frame took (real cycles on the render thread, GPU microseconds).
	static void ReportRenderFrame(uint32 RenderThreadCycles, uint64 GPUMicroseconds);
	/// Game thread, by the frame loop: publishes the globals for the frame that starts; GameThreadCycles is what the
	/// previous frame's tick took.
	static void PublishFrame(uint32 GameThreadCycles);
	/// Measured timings, zeros published, nothing fixed.
	static void ResetForTests();

	/// A real monotonic clock in cycles of 1 ns that the measurements above use. It never follows the platform
	/// clock, which tests and the headless executable drive by hand (the executable moves it by the frame step), so
	/// that what a frame really cost stays measured whatever the platform clock reads.
	static uint64 MeasureCycles();
};
