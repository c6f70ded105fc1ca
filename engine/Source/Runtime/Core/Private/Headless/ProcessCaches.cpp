#include "Headless/ProcessCaches.h"

#include "Containers/Array.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace
{
	struct FHook
	{
		FString Name;
		TFunction<void()> Hook;
	};

	struct FHooks
	{
		std::mutex Mutex;
		std::vector<FHook> List;
		std::atomic<int32> Generation{0};
	};

	FHooks& Hooks()
	{
		static FHooks* Instance = new FHooks();
		return *Instance;
	}
} // namespace

void FProcessCaches::RegisterResetHook(const FString& Name, TFunction<void()> Hook)
{
	std::lock_guard<std::mutex> Lock(Hooks().Mutex);
	for (FHook& H : Hooks().List)
	{
		if (H.Name == Name)
		{
			H.Hook = MoveTemp(Hook);
			return;
		}
	}
	Hooks().List.push_back(FHook{Name, MoveTemp(Hook)});
}

void FProcessCaches::UnregisterResetHook(const FString& Name)
{
	std::lock_guard<std::mutex> Lock(Hooks().Mutex);
	auto& List = Hooks().List;
	for (auto It = List.begin(); It != List.end(); ++It)
	{
		if (It->Name == Name)
		{
			List.erase(It);
			return;
		}
	}
}

void FProcessCaches::ResetAll()
{
	++Hooks().Generation;
	std::vector<FHook> Copy;
	{
		std::lock_guard<std::mutex> Lock(Hooks().Mutex);
		Copy = Hooks().List;
	}
	for (FHook& H : Copy)
	{
		if (H.Hook)
		{
			H.Hook();
		}
	}
}

int32 FProcessCaches::GetResetGeneration()
{
	return Hooks().Generation.load();
}

TArray<FString> FProcessCaches::GetResetHookNames()
{
	std::lock_guard<std::mutex> Lock(Hooks().Mutex);
	TArray<FString> Names;
	for (const FHook& H : Hooks().List)
	{
		Names.Add(H.Name);
	}
	return Names;
}
