#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

/** One recorded FPlatformProcess::LaunchURL call. */
struct FLaunchedURL
{
	/// The URL as passed.
	FString URL;
	/// The parameters as passed (empty for null).
	FString Parms;
};

/**
 * Process services. Nothing is opened or spawned here: LaunchURL records the call for tests to read. Sleep really
 * sleeps on the real clock; with FPlatformTime's manual clock installed it advances that clock instead and returns
 * at once, so timed waits stay deterministic in tests.
 */
struct CORE_API FPlatformProcess
{
	/// Records a request to open URL with Parms (either may be null) and logs it; opens nothing. Error, when given,
	/// is set empty (the launch "succeeds").
	static void LaunchURL(const TCHAR* URL, const TCHAR* Parms, FString* Error);
	/// True for any non-empty URL (nothing is launched, so any is accepted).
	static bool CanLaunchURL(const TCHAR* URL);
	/// Every LaunchURL call since start or the last ClearLaunchedURLs, oldest first. Thread-safe copy.
	static TArray<FLaunchedURL> GetLaunchedURLs();
	/// Forgets the recorded LaunchURL calls. Tests call it in their set-up.
	static void ClearLaunchedURLs();

	/// Sleeps for Seconds (negative and non-finite values sleep 0), or advances the manual clock by Seconds.
	static void Sleep(float Seconds);
	/// Same as Sleep (the engine's form that skips stats).
	static void SleepNoStats(float Seconds);
	/// Gives up the rest of the time slice.
	static void YieldThread();
};

/// True on the game thread: the thread that first asked (or the one SetGameThreadToCurrent named). Cheap.
CORE_API bool IsInGameThread();
/// Makes the calling thread the game thread. The executable calls it at start; tests may call it.
CORE_API void SetGameThreadToCurrent();
