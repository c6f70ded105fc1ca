#include "Headless/HeadlessFrameStats.h"

#include "DynamicRHI.h"
#include "Headless/ProcessCaches.h"
#include "RenderCore.h"

#include <atomic>
#include <chrono>
#include <limits>
#include <mutex>

uint32 GGameThreadTime = 0;
uint32 GRenderThreadTime = 0;
uint32 GRHIThreadTime = 0;

namespace
{
	std::mutex GFixedMutex;
	bool GHasFixed = false;
	FHeadlessFrameTimings GFixed;

	// Written by the render thread when a frame's commands end, read by the game thread when a frame starts.
	std::atomic<uint32> GMeasuredRenderThreadCycles{0};
	std::atomic<uint32> GMeasuredGPUCycles{0};

	// Game thread only, like the engine's globals.
	uint32 GPublishedGPUCycles = 0;
} // namespace

uint32 RHIGetGPUFrameCycles(uint32 /*GPUIndex*/)
{
	return GPublishedGPUCycles;
}

void FHeadlessFrameStats::SetFixedTimings(const FHeadlessFrameTimings& Timings)
{
	std::lock_guard<std::mutex> Lock(GFixedMutex);
	GHasFixed = true;
	GFixed = Timings;
}

void FHeadlessFrameStats::UseMeasuredTimings()
{
	std::lock_guard<std::mutex> Lock(GFixedMutex);
	GHasFixed = false;
}

FHeadlessFrameTimings FHeadlessFrameStats::GetPublishedTimings()
{
	FHeadlessFrameTimings Timings;
	Timings.GameThreadCycles = GGameThreadTime;
	Timings.RenderThreadCycles = GRenderThreadTime;
	Timings.RHIThreadCycles = GRHIThreadTime;
	Timings.GPUFrameCycles = GPublishedGPUCycles;
	return Timings;
}

void FHeadlessFrameStats::ReportRenderFrame(uint32 RenderThreadCycles, uint64 GPUMicroseconds)
{
	GMeasuredRenderThreadCycles.store(RenderThreadCycles);
	// One cycle is one nanosecond; a frame longer than about 4.3 s saturates.
	constexpr uint64 MaxMicroseconds = std::numeric_limits<uint32>::max() / 1000u;
	GMeasuredGPUCycles.store(GPUMicroseconds > MaxMicroseconds ? std::numeric_limits<uint32>::max()
															   : static_cast<uint32>(GPUMicroseconds * 1000u));
}

void FHeadlessFrameStats::PublishFrame(uint32 GameThreadCycles)
{
	std::lock_guard<std::mutex> Lock(GFixedMutex);
	if (GHasFixed)
	{
		GGameThreadTime = GFixed.GameThreadCycles;
		GRenderThreadTime = GFixed.RenderThreadCycles;
		GRHIThreadTime = GFixed.RHIThreadCycles;
		GPublishedGPUCycles = GFixed.GPUFrameCycles;
		return;
	}
	GGameThreadTime = GameThreadCycles;
	GRenderThreadTime = GMeasuredRenderThreadCycles.load();
	GRHIThreadTime = 0;
	GPublishedGPUCycles = GMeasuredGPUCycles.load();
}

void FHeadlessFrameStats::ResetForTests()
{
	std::lock_guard<std::mutex> Lock(GFixedMutex);
	GHasFixed = false;
	GFixed = FHeadlessFrameTimings();
	GMeasuredRenderThreadCycles.store(0);
	GMeasuredGPUCycles.store(0);
	GGameThreadTime = 0;
	GRenderThreadTime = 0;
	GRHIThreadTime = 0;
	GPublishedGPUCycles = 0;
}

namespace
{
	// Part of the one reset of the layer (FProcessCaches::ResetAll).
	FProcessCacheReset GFrameStatsReset(TEXT("FrameStats"), []() { FHeadlessFrameStats::ResetForTests(); });
} // namespace

uint64 FHeadlessFrameStats::MeasureCycles()
{
	const auto Now = std::chrono::steady_clock::now().time_since_epoch();
	return static_cast<uint64>(std::chrono::duration_cast<std::chrono::nanoseconds>(Now).count());
}
