#include "GpuPassTimer.h"

#include "Misc/ScopeLock.h"
#include "PostProcess/PostProcessMaterialInputs.h"
#include "RHICommandList.h"
#include "RenderingThread.h"
#include "SceneView.h"

namespace
{
	constexpr int32 NotCounted = -1;

	bool IsCaptureMarker(EGpuMarker Marker)
	{
		return Marker == EGpuMarker::CaptureBegin || Marker == EGpuMarker::CaptureEnd;
	}

	bool IsCaptureView(const FSceneView* View)
	{
		return View && (View->bIsSceneCapture || View->bIsReflectionCapture || View->bIsPlanarReflection);
	}

	// Which section the GPU time between two consecutive recorded points belongs to; the first matching row wins.
	int32 SectionForInterval(EGpuMarker Previous, EGpuMarker Current)
	{
		if (Previous == EGpuMarker::CaptureBegin)
		{
			return 0;
		}
		if (Previous == EGpuMarker::MainEnd || Previous == EGpuMarker::CaptureEnd)
		{
			return NotCounted;
		}
		switch (Current)
		{
			case EGpuMarker::MainBegin:
			case EGpuMarker::CaptureBegin:
			case EGpuMarker::CaptureEnd:
				return NotCounted;
			case EGpuMarker::PreBasePass:
				return 1;
			case EGpuMarker::PostBasePass:
				return 2;
			case EGpuMarker::PrePostProcess:
				return 3;
			case EGpuMarker::AfterDOF:
				return 4;
			case EGpuMarker::SSRInput:
				return Previous == EGpuMarker::AfterDOF ? 5 : 4;
			case EGpuMarker::MotionBlur:
				return Previous == EGpuMarker::AfterDOF ? 5 : 6;
			case EGpuMarker::MainEnd:
				// Without the later post-processing points, the upscale, bloom and tonemap share one section.
				return (Previous == EGpuMarker::PrePostProcess || Previous == EGpuMarker::AfterDOF) ? 7 : 6;
		}
		return NotCounted;
	}
} // namespace

FGpuPassTimer::FGpuPassTimer(const FAutoRegister& AutoRegister) : FSceneViewExtensionBase(AutoRegister) {}

FGpuPassTimer::~FGpuPassTimer()
{
	for (FGpuFrameSlot& Slot : Frames)
	{
		for (FRenderQueryRHIRef& Query : Slot.Queries)
		{
			Query.SafeRelease();
		}
		Slot.Queries.Empty();
	}
}

bool FGpuPassTimer::IsActiveThisFrame_Internal(const FSceneViewExtensionContext& Context) const
{
	return bTimingActive.load();
}

void FGpuPassTimer::PreRenderViewFamily_RenderThread(FRDGBuilder& GraphBuilder, FSceneViewFamily& InViewFamily)
{
	const bool bCaptureFamily =
		InViewFamily.Views.Num() == 0 || InViewFamily.Views[0] == nullptr || IsCaptureView(InViewFamily.Views[0]);
	FamilyKind = bCaptureFamily ? 2 : 1;
	AddTimestampMarker(GraphBuilder, bCaptureFamily ? EGpuMarker::CaptureBegin : EGpuMarker::MainBegin);
}

void FGpuPassTimer::PreRenderBasePass_RenderThread(FRDGBuilder& GraphBuilder, bool bDepthBufferIsPopulated)
{
	AddTimestampMarker(GraphBuilder, EGpuMarker::PreBasePass);
}

void FGpuPassTimer::PostRenderBasePassDeferred_RenderThread(
	FRDGBuilder& GraphBuilder, FSceneView& InView, const FRenderTargetBindingSlots& RenderTargets,
	TRDGUniformBufferRef<FSceneTextureUniformParameters> SceneTextures)
{
	AddTimestampMarker(GraphBuilder, EGpuMarker::PostBasePass);
}

void FGpuPassTimer::PrePostProcessPass_RenderThread(FRDGBuilder& GraphBuilder, const FSceneView& View,
													const FPostProcessingInputs& Inputs)
{
	AddTimestampMarker(GraphBuilder, EGpuMarker::PrePostProcess);
}

void FGpuPassTimer::SubscribeToPostProcessingPass(EPostProcessingPass Pass, const FSceneView& InView,
												  FPostProcessingPassDelegateArray& InOutPassCallbacks,
												  bool bIsPassEnabled)
{
	if (!bTimingActive.load() || IsCaptureView(&InView))
	{
		return;
	}
	EGpuMarker Marker;
	if (Pass == EPostProcessingPass::AfterDOF)
	{
		Marker = EGpuMarker::AfterDOF;
	}
	else if (Pass == EPostProcessingPass::SSRInput)
	{
		Marker = EGpuMarker::SSRInput;
	}
	else if (Pass == EPostProcessingPass::MotionBlur && bIsPassEnabled)
	{
		Marker = EGpuMarker::MotionBlur;
	}
	else
	{
		return;
	}
	InOutPassCallbacks.Add(FPostProcessingPassDelegate::CreateRaw(this, &FGpuPassTimer::OnPostProcessMarker, Marker));
}

FScreenPassTexture FGpuPassTimer::OnPostProcessMarker(FRDGBuilder& GraphBuilder, const FSceneView& View,
													  const FPostProcessMaterialInputs& Inputs, EGpuMarker Marker)
{
	AddTimestampMarker(GraphBuilder, Marker);
	return Inputs.ReturnUntouchedSceneColorForPostProcessing(GraphBuilder);
}

void FGpuPassTimer::PostRenderViewFamily_RenderThread(FRDGBuilder& GraphBuilder, FSceneViewFamily& InViewFamily)
{
	AddTimestampMarker(GraphBuilder, FamilyKind == 2 ? EGpuMarker::CaptureEnd : EGpuMarker::MainEnd);
	FamilyKind = 0;
}

void FGpuPassTimer::AddTimestampMarker(FRDGBuilder& GraphBuilder, EGpuMarker Marker)
{
	check(IsInRenderingThread());
	if (!bTimingActive.load() || !GSupportsTimestampRenderQueries)
	{
		return;
	}
	const bool bCaptureMarker = IsCaptureMarker(Marker);
	if (!bCaptureMarker && FamilyKind != 1)
	{
		return;
	}

	const uint64 FrameNumber = GFrameNumberRenderThread;
	if (FrameNumber != LastFrameNumber || CurrentSlot < 0)
	{
		LastFrameNumber = FrameNumber;
		ResolveFrames();
		// The oldest slot is reused here; a frame of it still waiting for the GPU is given up.
		CurrentSlot = (CurrentSlot + 1) % NumFrameSlots;
		FGpuFrameSlot& NewSlot = Frames[CurrentSlot];
		NewSlot.MarkerCount = 0;
		NewSlot.RecordedMask = 0;
		NewSlot.MarkerIds.Reset();
		NewSlot.bPending = true;
	}

	FGpuFrameSlot& Slot = Frames[CurrentSlot];
	if (!bCaptureMarker)
	{
		const uint32 Bit = 1u << static_cast<uint32>(Marker);
		if (Slot.RecordedMask & Bit)
		{
			return;
		}
		Slot.RecordedMask |= Bit;
	}
	if (Slot.MarkerCount >= MaxMarkersPerFrame)
	{
		return;
	}
	if (Slot.Queries.Num() <= Slot.MarkerCount)
	{
		Slot.Queries.Add(RHICreateRenderQuery(RQT_AbsoluteTime));
	}
	Slot.MarkerIds.Add(static_cast<uint8>(Marker));
	FRenderQueryRHIRef Query = Slot.Queries[Slot.MarkerCount];
	++Slot.MarkerCount;

	FEmptyShaderParameters* PassParameters = GraphBuilder.AllocParameters<FEmptyShaderParameters>();
	GraphBuilder.AddPass(RDG_EVENT_NAME("GpuPassTimer.Marker"), PassParameters, ERDGPassFlags::NeverCull,
						 [Query](FRHICommandListImmediate& RHICmdList) { RHICmdList.EndRenderQuery(Query); });
}

void FGpuPassTimer::ResolveFrames()
{
	for (int32 Step = 1; Step <= NumFrameSlots; ++Step)
	{
		FGpuFrameSlot& Slot = Frames[((CurrentSlot + Step) % NumFrameSlots + NumFrameSlots) % NumFrameSlots];
		if (!Slot.bPending || Slot.MarkerCount < 2)
		{
			Slot.bPending = false;
			continue;
		}

		uint64 Results[MaxMarkersPerFrame];
		bool bAllAvailable = true;
		for (int32 Index = 0; Index < Slot.MarkerCount; ++Index)
		{
			// Polled, never waited for: an unfinished frame is tried again at the next frame.
			if (!RHIGetRenderQueryResult(Slot.Queries[Index].GetReference(), Results[Index], false, 0))
			{
				bAllAvailable = false;
				break;
			}
		}
		if (!bAllAvailable)
		{
			continue;
		}

		Slot.bPending = false;
		double Sums[NumSections] = {};
		for (int32 Index = 1; Index < Slot.MarkerCount; ++Index)
		{
			const int32 Section = SectionForInterval(static_cast<EGpuMarker>(Slot.MarkerIds[Index - 1]),
													 static_cast<EGpuMarker>(Slot.MarkerIds[Index]));
			if (Section == NotCounted)
			{
				continue;
			}
			// Unsigned on purpose: a timestamp that runs backwards wraps to a huge interval and is dropped.
			const uint64 Delta = Results[Index] - Results[Index - 1];
			if (Delta <= MaxIntervalMicroseconds)
			{
				Sums[Section] += static_cast<double>(Delta) * 0.001;
			}
		}

		FScopeLock Lock(&SumsLock);
		for (int32 Section = 0; Section < NumSections; ++Section)
		{
			SectionSums[Section] += Sums[Section];
		}
		++ResolvedFrames;
	}
}

int32 FGpuPassTimer::ConsumeAverages(double (&OutAveragesMs)[NumSections])
{
	FScopeLock Lock(&SumsLock);
	const int32 Count = ResolvedFrames;
	for (int32 Section = 0; Section < NumSections; ++Section)
	{
		OutAveragesMs[Section] = Count >= 1 ? SectionSums[Section] / Count : 0.0;
		SectionSums[Section] = 0.0;
	}
	ResolvedFrames = 0;
	return Count;
}

const TCHAR* FGpuPassTimer::GetSectionLabel(int32 Section)
{
	static const TCHAR* const Labels[NumSections] = {
		TEXT("Scene captures (TKV shadow)"), TEXT("Setup + depth prepass"),
		TEXT("Base pass (opaque)"),			 TEXT("Lighting + translucency (splats)"),
		TEXT("Post: velocity, DOF"),		 TEXT("TSR upscale"),
		TEXT("Post: bloom, tonemap"),		 TEXT("Post: TSR, bloom, tonemap"),
	};
	return Section >= 0 && Section < NumSections ? Labels[Section] : TEXT("");
}

const TCHAR* FGpuPassTimer::GetMarkerName(EGpuMarker Marker)
{
	switch (Marker)
	{
		case EGpuMarker::MainBegin:
			return TEXT("MainBegin");
		case EGpuMarker::PreBasePass:
			return TEXT("PreBasePass");
		case EGpuMarker::PostBasePass:
			return TEXT("PostBasePass");
		case EGpuMarker::PrePostProcess:
			return TEXT("PrePostProcess");
		case EGpuMarker::AfterDOF:
			return TEXT("AfterDOF");
		case EGpuMarker::SSRInput:
			return TEXT("SSRInput");
		case EGpuMarker::MotionBlur:
			return TEXT("MotionBlur");
		case EGpuMarker::MainEnd:
			return TEXT("MainEnd");
		case EGpuMarker::CaptureBegin:
			return TEXT("CaptureBegin");
		case EGpuMarker::CaptureEnd:
			return TEXT("CaptureEnd");
	}
	return TEXT("");
}
