#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Templates/Function.h"

/**
 * Process-wide caches that tests reset between cases (GoogleTest runs every case in one process). ResetAll clears
 * the asset cache (FAssetFiles::ResetCache), re-arms constructor finders, clears Blueprint event handlers and records,
 * then runs every registered hook in registration order. Modules register their own static caches here.
 */
class COREUOBJECT_API FProcessCaches
{
public:
	/// Adds a reset hook under Name (a later registration under the same name replaces it).
	static void RegisterResetHook(const FString& Name, TFunction<void()> Hook);
	/// Removes the hook registered under Name.
	static void UnregisterResetHook(const FString& Name);
	/// Resets everything (see the class comment).
	static void ResetAll();
	/// Number of ResetAll calls so far; lets caches compare a remembered generation instead of hooking in.
	static int32 GetResetGeneration();
};
