#pragma once

#include "CoreMinimal.h"
#include "HAL/CriticalSection.h"
#include "RHI.h"
#include "SceneViewExtension.h"

#include <atomic>

/// The points of a frame that the GPU pass timing marks with a timestamp.
enum class EGpuMarker : uint8
{
	MainBegin = 0,
	PreBasePass = 1,
	PostBasePass = 2,
	PrePostProcess = 3,
	AfterDOF = 4,
	SSRInput = 5,
	MotionBlur = 6,
	MainEnd = 7,
	CaptureBegin = 8,
	CaptureEnd = 9,
};

/// One frame's timestamps: the points recorded and the queries that mark them.
struct FGpuFrameSlot
{
	/// Absolute-time queries of this slot, grown on demand and reused frame after frame.
	TArray<FRenderQueryRHIRef> Queries;
	/// The points recorded this frame, in recording order (EGpuMarker values).
	TArray<uint8> MarkerIds;
	/// Markers recorded this frame; marker i uses Queries[i].
	int32 MarkerCount = 0;
	/// Bit m set once main-family marker m was recorded this frame.
	uint32 RecordedMask = 0;
	/// Recorded and waiting to be resolved.
	bool bPending = false;
};

/**
 * Splits the GPU frame into the renderer's main stages for the performance panel. The renderer calls the hooks on
 * the render thread; each hook adds an empty pass that ends a timestamp query, and frames are resolved a few frames
 * later, without waiting, into eight section sums that the game thread takes as averages.
 */
class DUSKVALE_API FGpuPassTimer : public FSceneViewExtensionBase
{
public:
	/// Frames kept in the ring.
	static constexpr int32 NumFrameSlots = 6;
	/// Markers recorded at most in one frame.
	static constexpr int32 MaxMarkersPerFrame = 48;
	/// Sections the frame is split into.
	static constexpr int32 NumSections = 8;
	/// Intervals longer than this many microseconds are not counted.
	static constexpr uint64 MaxIntervalMicroseconds = 999999;

	explicit FGpuPassTimer(const FAutoRegister& AutoRegister);

	void PreRenderViewFamily_RenderThread(FRDGBuilder& GraphBuilder, FSceneViewFamily& InViewFamily) override;
	void PreRenderBasePass_RenderThread(FRDGBuilder& GraphBuilder, bool bDepthBufferIsPopulated) override;
	void PostRenderBasePassDeferred_RenderThread(
		FRDGBuilder& GraphBuilder, FSceneView& InView, const FRenderTargetBindingSlots& RenderTargets,
		TRDGUniformBufferRef<FSceneTextureUniformParameters> SceneTextures) override;
	void PrePostProcessPass_RenderThread(FRDGBuilder& GraphBuilder, const FSceneView& View,
										 const FPostProcessingInputs& Inputs) override;
	void SubscribeToPostProcessingPass(EPostProcessingPass Pass, const FSceneView& InView,
									   FPostProcessingPassDelegateArray& InOutPassCallbacks,
									   bool bIsPassEnabled) override;
	void PostRenderViewFamily_RenderThread(FRDGBuilder& GraphBuilder, FSceneViewFamily& InViewFamily) override;
	virtual ~FGpuPassTimer() override;

	/// Render thread: records Marker with an empty pass that ends the next timestamp query of this frame.
	void AddTimestampMarker(FRDGBuilder& GraphBuilder, EGpuMarker Marker);
	/// Render thread: adds every ring frame whose timestamps have all come back to the section sums.
	void ResolveFrames();
	/// Game thread: per-frame average milliseconds of each section over the frames resolved since the last call
	/// (zeros when none), then starts over. Returns the number of frames averaged.
	int32 ConsumeAverages(double (&OutAveragesMs)[NumSections]);

	/// The panel's label of a section, 0 to 7 ("" outside).
	static const TCHAR* GetSectionLabel(int32 Section);
	/// The text name of a marker.
	static const TCHAR* GetMarkerName(EGpuMarker Marker);

	/// Set and cleared by the performance subsystem on the game thread; every hook reads it.
	std::atomic<bool> bTimingActive{false};

protected:
	bool IsActiveThisFrame_Internal(const FSceneViewExtensionContext& Context) const override;

private:
	FScreenPassTexture OnPostProcessMarker(FRDGBuilder& GraphBuilder, const FSceneView& View,
										   const FPostProcessMaterialInputs& Inputs, EGpuMarker Marker);

	// Render thread only.
	FGpuFrameSlot Frames[NumFrameSlots];
	int32 CurrentSlot = -1;
	uint64 LastFrameNumber = ~uint64(0);
	/// Kind of the view family being rendered: 0 none, 1 main, 2 capture.
	uint8 FamilyKind = 0;

	// Shared with the game thread under SumsLock.
	FCriticalSection SumsLock;
	double SectionSums[NumSections] = {};
	int32 ResolvedFrames = 0;
};
