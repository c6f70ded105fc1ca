#include "HAL/PlatformTime.h"

#include "Logging/LogMacros.h"
#include "Headless/ProcessCaches.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace
{
	std::atomic<bool> bManualClock{false};
	std::atomic<double> ManualSeconds{0.0};

	double RealSeconds()
	{
		// steady_clock never runs backwards, which is what timed retries and spans need.
		const auto Now = std::chrono::steady_clock::now().time_since_epoch();
		return std::chrono::duration<double>(Now).count();
	}
} // namespace

double FPlatformTime::Seconds()
{
	return bManualClock.load() ? ManualSeconds.load() : RealSeconds();
}

uint64 FPlatformTime::Cycles64()
{
	const double Now = Seconds();
	return Now > 0.0 ? static_cast<uint64>(Now * 1e9) : 0;
}

uint32 FPlatformTime::Cycles()
{
	return static_cast<uint32>(Cycles64());
}

double FPlatformTime::GetSecondsPerCycle64()
{
	return 1e-9;
}

double FPlatformTime::GetSecondsPerCycle()
{
	return 1e-9;
}

float FPlatformTime::ToMilliseconds(uint32 CycleSpan)
{
	return static_cast<float>(static_cast<double>(CycleSpan) * 1e-6);
}

double FPlatformTime::ToMilliseconds64(uint64 CycleSpan)
{
	return static_cast<double>(CycleSpan) * 1e-6;
}

double FPlatformTime::ToSeconds64(uint64 CycleSpan)
{
	return static_cast<double>(CycleSpan) * 1e-9;
}

void FPlatformTime::InstallManualClock(double StartSeconds)
{
	ManualSeconds.store(std::isfinite(StartSeconds) ? StartSeconds : 0.0);
	bManualClock.store(true);
}

void FPlatformTime::UseRealClock()
{
	bManualClock.store(false);
}

bool FPlatformTime::IsManualClock()
{
	return bManualClock.load();
}

void FPlatformTime::SetManualSeconds(double NewSeconds)
{
	if (!bManualClock.load())
	{
		UE_LOG(LogCore, Warning, TEXT("FPlatformTime::SetManualSeconds ignored: the real clock is in use"));
		return;
	}
	if (!std::isfinite(NewSeconds))
	{
		return;
	}
	ManualSeconds.store(NewSeconds);
}

void FPlatformTime::AdvanceManualClock(double DeltaSeconds)
{
	if (!bManualClock.load() || !std::isfinite(DeltaSeconds) || DeltaSeconds < 0.0)
	{
		return;
	}
	double Current = ManualSeconds.load();
	while (!ManualSeconds.compare_exchange_weak(Current, Current + DeltaSeconds))
	{
	}
}

namespace
{
	// Part of the one reset of the layer (FProcessCaches::ResetAll).
	FProcessCacheReset GPlatformClockReset(TEXT("PlatformClock"), []() { FPlatformTime::UseRealClock(); });
} // namespace
