/*
 * Dispatches named events raised on objects to handlers registered per class, and keeps a log of
 * the calls made on each object. Raise first logs the call, then looks for a handler from the
 * object's class upwards and runs it. Handlers and logs share one mutex-guarded pair of tables,
 * and the process-wide cache reset empties both.
 */
#include "Headless/BlueprintEvents.h"

#include "UObject/Class.h"
#include "UObject/Object.h"
#include "Headless/ProcessCaches.h"

#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace
{
	struct FEventTables
	{
		// Recursive, so a thread that already holds it can enter another of these functions
		// without deadlocking.
		std::recursive_mutex Mutex;
		// (class, event name index) -> handler.
		std::map<std::pair<const UClass*, uint32>, FBlueprintEventHandler> Handlers;
		// object serial number -> calls in order.
		std::map<int32, std::vector<FName>> Calls;
	};

	FEventTables& Tables()
	{
		// Built on first use and never deleted, so static initialisers and destructors elsewhere
		// can still reach the tables.
		static FEventTables* Instance = new FEventTables();
		return *Instance;
	}
} // namespace

void FBlueprintEvents::SetHandler(UClass* Class, FName FunctionName, FBlueprintEventHandler Handler)
{
	std::lock_guard<std::recursive_mutex> Lock(Tables().Mutex);
	// Replaces an earlier handler for the same pair. An empty handler may be stored, but Raise
	// passes over it and goes on to the parent class.
	Tables().Handlers[{Class, FunctionName.GetComparisonIndex()}] = MoveTemp(Handler);
}

void FBlueprintEvents::ClearHandler(UClass* Class, FName FunctionName)
{
	std::lock_guard<std::recursive_mutex> Lock(Tables().Mutex);
	Tables().Handlers.erase({Class, FunctionName.GetComparisonIndex()});
}

int32 FBlueprintEvents::GetCallCount(const UObject* Object, FName FunctionName)
{
	if (!Object)
	{
		return 0;
	}
	std::lock_guard<std::recursive_mutex> Lock(Tables().Mutex);
	auto It = Tables().Calls.find(Object->GetSerialNumber());
	if (It == Tables().Calls.end())
	{
		return 0;
	}
	int32 Count = 0;
	for (const FName& Name : It->second)
	{
		Count += Name == FunctionName ? 1 : 0;
	}
	return Count;
}

TArray<FName> FBlueprintEvents::GetCalls(const UObject* Object)
{
	TArray<FName> Result;
	if (!Object)
	{
		return Result;
	}
	std::lock_guard<std::recursive_mutex> Lock(Tables().Mutex);
	auto It = Tables().Calls.find(Object->GetSerialNumber());
	if (It != Tables().Calls.end())
	{
		for (const FName& Name : It->second)
		{
			Result.Add(Name);
		}
	}
	return Result;
}

void FBlueprintEvents::ClearCalls(const UObject* Object)
{
	if (!Object)
	{
		return;
	}
	std::lock_guard<std::recursive_mutex> Lock(Tables().Mutex);
	Tables().Calls.erase(Object->GetSerialNumber());
}

void FBlueprintEvents::Reset()
{
	std::lock_guard<std::recursive_mutex> Lock(Tables().Mutex);
	Tables().Handlers.clear();
	Tables().Calls.clear();
}

void FBlueprintEvents::Record(UObject* Object, const TCHAR* FunctionName)
{
	if (!Object)
	{
		return;
	}
	std::lock_guard<std::recursive_mutex> Lock(Tables().Mutex);
	Tables().Calls[Object->GetSerialNumber()].push_back(FName(FunctionName));
}

void FBlueprintEvents::Raise(UObject* Object, const TCHAR* FunctionName, void** Args, int32 NumArgs, void* ReturnValue)
{
	if (!Object)
	{
		return;
	}
	const FName Name(FunctionName);
	// Logged before the lookup, so an event with no handler still shows up in GetCallCount and
	// GetCalls.
	Record(Object, FunctionName);
	FBlueprintEventHandler Handler;
	{
		std::lock_guard<std::recursive_mutex> Lock(Tables().Mutex);
		// The nearest class wins: with handlers on both a class and its parent, only the class's
		// own one runs.
		for (const UClass* Class = Object->GetClass(); Class && !Handler; Class = Class->GetSuperClass())
		{
			auto It = Tables().Handlers.find({Class, Name.GetComparisonIndex()});
			if (It != Tables().Handlers.end())
			{
				Handler = It->second;
			}
		}
	}
	if (!Handler)
	{
		// ReturnValue is left exactly as the caller set it.
		return;
	}
	// Called outside the lock on a copy, so that a handler may raise events (re-entry) or replace handlers.
	FBlueprintEventCall Call;
	Call.Object = Object;
	Call.FunctionName = Name;
	Call.Args = Args;
	Call.NumArgs = NumArgs;
	Call.ReturnValue = ReturnValue;
	Handler(Call);
}

namespace
{
	// Part of the one reset of the layer (FProcessCaches::ResetAll).
	FProcessCacheReset GBlueprintEventsReset(TEXT("BlueprintEvents"), []() { FBlueprintEvents::Reset(); });
} // namespace
