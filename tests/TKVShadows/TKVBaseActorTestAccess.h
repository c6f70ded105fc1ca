#pragma once

#include "TKVBaseActor.h"

/// The splat actor's run-time state, for what none of its outputs (capture requests, parameters pushed, components'
/// state, messages) shows.
struct FTKVBaseActorTestAccess
{
	static bool EditorInitialized(const ATKVBaseActor& Actor) { return Actor.bEditorInitialized; }
	static bool NeedsMaterialSetup(const ATKVBaseActor& Actor) { return Actor.bNeedsMaterialSetup; }
	static const FVector& LastLightDirection(const ATKVBaseActor& Actor) { return Actor.LastLightDirection; }
	static const FShadowCaptureCache& NearCaptureCache(const ATKVBaseActor& Actor) { return Actor.NearCaptureCache; }
	static const FShadowCaptureCache& FarCaptureCache(const ATKVBaseActor& Actor) { return Actor.FarCaptureCache; }
	static const FShadowCaptureCache& DynamicCaptureCache(const ATKVBaseActor& Actor)
	{
		return Actor.DynamicCaptureCache;
	}
	static bool RefreshRequested(const ATKVBaseActor& Actor) { return Actor.bRefreshRequested; }
	static bool DynamicShadowActive(const ATKVBaseActor& Actor) { return Actor.bDynamicShadowActive; }
	static bool DynamicHadObjects(const ATKVBaseActor& Actor) { return Actor.bDynamicHadObjects; }
	static double NextMovingScanTime(const ATKVBaseActor& Actor) { return Actor.NextMovingScanTime; }
	static const TArray<TWeakObjectPtr<UPrimitiveComponent>>& MovingComponents(const ATKVBaseActor& Actor)
	{
		return Actor.MovingComponents;
	}
	static const TArray<FTransform>& LastMovingTransforms(const ATKVBaseActor& Actor)
	{
		return Actor.LastMovingTransforms;
	}
	static const TArray<FVector4>& LastMovingPoseSums(const ATKVBaseActor& Actor) { return Actor.LastMovingPoseSums; }
	static const TArray<int8>& ChunkSplitSides(const ATKVBaseActor& Actor) { return Actor.ChunkSplitSides; }
	static const TArray<int32>& ChunkOrder(const ATKVBaseActor& Actor) { return Actor.ChunkOrder; }
	static uint8 ReportedIssues(const ATKVBaseActor& Actor) { return Actor.ReportedIssues; }
};
