#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Templates/Function.h"

/**
 * The one reset of the layer's process-wide state (GoogleTest runs every case in one process). Every record, cache and
 * test seam that outlives a world (played sounds, spawn records, the asset cache, the viewport, the manual clock, ...)
 * registers its reset here from its own source, so that ResetAll puts the whole process back to a fresh start.
 * Hooks run in registration order: a module's hooks register when it loads, after the modules it depends on.
 */
class CORE_API FProcessCaches
{
public:
	/// Adds a reset hook under Name (a later registration under the same name replaces it).
	static void RegisterResetHook(const FString& Name, TFunction<void()> Hook);
	/// Removes the hook registered under Name.
	static void UnregisterResetHook(const FString& Name);
	/// Runs every registered hook in registration order.
	static void ResetAll();
	/// Number of ResetAll calls so far; lets caches compare a remembered generation instead of hooking in.
	static int32 GetResetGeneration();
	/// The names of the registered hooks, in registration order.
	static TArray<FString> GetResetHookNames();
};

/// Registers a reset hook when the library that defines it loads: a file-scope
/// `static FProcessCacheReset GReset(TEXT("Name"), [] { ... });` beside the record it resets.
struct FProcessCacheReset
{
	FProcessCacheReset(const TCHAR* Name, TFunction<void()> Hook)
	{
		FProcessCaches::RegisterResetHook(FString(Name), MoveTemp(Hook));
	}
};
