#include "SceneViewExtension.h"

#include "Headless/HeadlessRenderer.h"
#include "Headless/ProcessCaches.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace
{
	std::mutex GRegistryMutex;

	std::vector<TWeakPtr<ISceneViewExtension, ESPMode::ThreadSafe>>& GetRegistry()
	{
		static std::vector<TWeakPtr<ISceneViewExtension, ESPMode::ThreadSafe>> Registry;
		return Registry;
	}

	void PruneDead(std::vector<TWeakPtr<ISceneViewExtension, ESPMode::ThreadSafe>>& Registry)
	{
		Registry.erase(
			std::remove_if(Registry.begin(), Registry.end(), [](const auto& Entry) { return !Entry.IsValid(); }),
			Registry.end());
	}
} // namespace

void FSceneViewExtensions::RegisterExtension(const TSharedRef<ISceneViewExtension, ESPMode::ThreadSafe>& Extension)
{
	{
		std::lock_guard<std::mutex> Lock(GRegistryMutex);
		PruneDead(GetRegistry());
		GetRegistry().push_back(TWeakPtr<ISceneViewExtension, ESPMode::ThreadSafe>(Extension));
	}
	FHeadlessRenderer::EnsureFrameHook();
}

TArray<TSharedRef<ISceneViewExtension, ESPMode::ThreadSafe>>
FSceneViewExtensions::GatherActiveExtensions(const FSceneViewExtensionContext& Context)
{
	std::vector<TSharedRef<ISceneViewExtension, ESPMode::ThreadSafe>> Live;
	{
		std::lock_guard<std::mutex> Lock(GRegistryMutex);
		PruneDead(GetRegistry());
		for (const auto& Entry : GetRegistry())
		{
			if (TSharedPtr<ISceneViewExtension, ESPMode::ThreadSafe> Pinned = Entry.Pin())
			{
				Live.push_back(Pinned.ToSharedRef());
			}
		}
	}
	std::stable_sort(Live.begin(), Live.end(),
					 [](const auto& A, const auto& B) { return A->GetPriority() > B->GetPriority(); });
	TArray<TSharedRef<ISceneViewExtension, ESPMode::ThreadSafe>> Active;
	for (const auto& Extension : Live)
	{
		if (Extension->IsActiveThisFrame(Context))
		{
			Active.Add(Extension);
		}
	}
	return Active;
}

int32 FSceneViewExtensions::GetNumRegistered()
{
	std::lock_guard<std::mutex> Lock(GRegistryMutex);
	PruneDead(GetRegistry());
	return static_cast<int32>(GetRegistry().size());
}

void FSceneViewExtensions::ResetForTests()
{
	std::lock_guard<std::mutex> Lock(GRegistryMutex);
	GetRegistry().clear();
}

namespace
{
	// Part of the one reset of the layer (FProcessCaches::ResetAll).
	FProcessCacheReset GSceneViewExtensionsReset(TEXT("SceneViewExtensions"),
												 []() { FSceneViewExtensions::ResetForTests(); });
} // namespace
