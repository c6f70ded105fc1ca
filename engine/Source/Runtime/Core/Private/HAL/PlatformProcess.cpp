#include "HAL/PlatformProcess.h"

#include "HAL/PlatformTime.h"
#include "Logging/LogMacros.h"
#include "Misc/ScopeLock.h"
#include "Headless/ProcessCaches.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

DEFINE_LOG_CATEGORY_STATIC(LogPlatformProcess, Log, All);

namespace
{
	FCriticalSection& LaunchLogMutex()
	{
		static FCriticalSection Mutex;
		return Mutex;
	}

	TArray<FLaunchedURL>& LaunchLog()
	{
		static TArray<FLaunchedURL> Log;
		return Log;
	}

	std::atomic<bool> bGameThreadSet{false};
	std::thread::id GameThreadId;
	FCriticalSection GameThreadMutex;
} // namespace

void FPlatformProcess::LaunchURL(const TCHAR* URL, const TCHAR* Parms, FString* Error)
{
	if (Error)
	{
		*Error = FString();
	}
	FLaunchedURL Entry;
	Entry.URL = FString(URL);
	Entry.Parms = FString(Parms);
	UE_LOG(LogPlatformProcess, Log, TEXT("LaunchURL %s %s (recorded, nothing opened)"), *Entry.URL, *Entry.Parms);
	FScopeLock Lock(&LaunchLogMutex());
	LaunchLog().Add(Entry);
}

bool FPlatformProcess::CanLaunchURL(const TCHAR* URL)
{
	return URL && *URL;
}

TArray<FLaunchedURL> FPlatformProcess::GetLaunchedURLs()
{
	FScopeLock Lock(&LaunchLogMutex());
	return LaunchLog();
}

void FPlatformProcess::ClearLaunchedURLs()
{
	FScopeLock Lock(&LaunchLogMutex());
	LaunchLog().Empty();
}

void FPlatformProcess::Sleep(float Seconds)
{
	const double Span = std::isfinite(Seconds) && Seconds > 0.f ? static_cast<double>(Seconds) : 0.0;
	if (FPlatformTime::IsManualClock())
	{
		FPlatformTime::AdvanceManualClock(Span);
		return;
	}
	if (Span > 0.0)
	{
		std::this_thread::sleep_for(std::chrono::duration<double>(Span));
	}
	else
	{
		std::this_thread::yield();
	}
}

void FPlatformProcess::SleepNoStats(float Seconds)
{
	Sleep(Seconds);
}

void FPlatformProcess::YieldThread()
{
	std::this_thread::yield();
}

bool IsInGameThread()
{
	if (!bGameThreadSet.load(std::memory_order_acquire))
	{
		FScopeLock Lock(&GameThreadMutex);
		if (!bGameThreadSet.load(std::memory_order_relaxed))
		{
			GameThreadId = std::this_thread::get_id();
			bGameThreadSet.store(true, std::memory_order_release);
		}
	}
	return GameThreadId == std::this_thread::get_id();
}

void SetGameThreadToCurrent()
{
	FScopeLock Lock(&GameThreadMutex);
	GameThreadId = std::this_thread::get_id();
	bGameThreadSet.store(true, std::memory_order_release);
}

namespace
{
	// Part of the one reset of the layer (FProcessCaches::ResetAll).
	FProcessCacheReset GLaunchedURLsReset(TEXT("LaunchedURLs"), []() { FPlatformProcess::ClearLaunchedURLs(); });
} // namespace
