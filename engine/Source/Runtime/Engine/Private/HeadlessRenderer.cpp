#include "Headless/HeadlessRenderer.h"

#include "Engine/Engine.h"
#include "Headless/HeadlessFrameStats.h"
#include "PostProcess/PostProcessMaterialInputs.h"
#include "Headless/HeadlessGPU.h"
#include "RHI.h"
#include "RHICommandList.h"
#include "RenderGraphBuilder.h"
#include "RenderingThread.h"
#include "SceneView.h"
#include "SceneViewExtension.h"
#include "Headless/ProcessCaches.h"

#include <atomic>
#include <mutex>

namespace
{
	using FExtensionList = TArray<TSharedRef<ISceneViewExtension, ESPMode::ThreadSafe>>;
	using EPass = ISceneViewExtension::EPostProcessingPass;

	std::mutex GSettingsMutex;
	FHeadlessRenderSettings GSettings;
	std::atomic<uint64> GFramesQueued{0};

	struct FFrameHook
	{
		void OnPostWorldTick(UWorld* World, float DeltaSeconds) { FHeadlessRenderer::RenderFrame(World); }
	};
	FFrameHook GFrameHook;

	/// GPU time of each stage of one family, in the order the stages are built.
	struct FFamilyCosts
	{
		uint64 Prepass = 0;
		uint64 BasePass = 0;
		uint64 Lighting = 0;
		uint64 DepthOfField = 0;
		uint64 Upscale = 0;
		uint64 MotionBlur = 0;
		uint64 Tonemap = 0;
	};

	void AddWorkPass(FRDGBuilder& GraphBuilder, const TCHAR* Name, uint64 Microseconds)
	{
		FEmptyShaderParameters* Parameters = GraphBuilder.AllocParameters<FEmptyShaderParameters>();
		GraphBuilder.AddPass(FRDGEventName{Name}, Parameters, ERDGPassFlags::NeverCull,
							 [Microseconds](FRHICommandListImmediate&)
							 { FHeadlessGPU::AdvanceClockMicroseconds(Microseconds); });
	}

	bool IsPassEnabled(EPass Pass, bool bMotionBlurEnabled)
	{
		switch (Pass)
		{
			case EPass::BeforeDOF:
			case EPass::AfterDOF:
			case EPass::TranslucencyAfterDOF:
			case EPass::SSRInput:
			case EPass::Tonemap:
				return true;
			case EPass::MotionBlur:
				return bMotionBlurEnabled;
			default:
				return false;
		}
	}

	uint64 PassCost(EPass Pass, const FFamilyCosts& Costs, bool bMotionBlurEnabled)
	{
		switch (Pass)
		{
			case EPass::AfterDOF:
				return Costs.DepthOfField;
			case EPass::SSRInput:
				return Costs.Upscale;
			case EPass::MotionBlur:
				return bMotionBlurEnabled ? Costs.MotionBlur : 0;
			case EPass::Tonemap:
				return Costs.Tonemap;
			default:
				return 0;
		}
	}

	void RenderFamily(FRHICommandListImmediate& RHICmdList, const FExtensionList& Extensions, FSceneView& View,
					  const FFamilyCosts& Costs, bool bMotionBlurEnabled)
	{
		FRDGBuilder GraphBuilder(RHICmdList);
		FSceneViewFamily Family;
		Family.FrameNumber = GFrameNumberRenderThread;
		Family.Views.Add(&View);
		View.Family = &Family;

		for (const auto& Extension : Extensions)
		{
			Extension->PreRenderViewFamily_RenderThread(GraphBuilder, Family);
		}
		AddWorkPass(GraphBuilder, TEXT("Prepass"), Costs.Prepass);
		for (const auto& Extension : Extensions)
		{
			Extension->PreRenderBasePass_RenderThread(GraphBuilder, true);
		}
		AddWorkPass(GraphBuilder, TEXT("BasePass"), Costs.BasePass);
		const FRenderTargetBindingSlots RenderTargets;
		for (const auto& Extension : Extensions)
		{
			Extension->PostRenderBasePassDeferred_RenderThread(GraphBuilder, View, RenderTargets, nullptr);
		}
		AddWorkPass(GraphBuilder, TEXT("Lighting"), Costs.Lighting);

		FPostProcessingInputs PostInputs;
		PostInputs.SceneColor = GraphBuilder.CreateTexture(TEXT("SceneColor"));
		for (const auto& Extension : Extensions)
		{
			Extension->PrePostProcessPass_RenderThread(GraphBuilder, View, PostInputs);
		}

		// Every pass's subscriptions are gathered before the chain is built, as the renderer sets post-processing up.
		constexpr uint32 PassCount = static_cast<uint32>(EPass::MAX);
		FPostProcessingPassDelegateArray Callbacks[PassCount];
		for (uint32 PassIndex = 0; PassIndex < PassCount; ++PassIndex)
		{
			const EPass Pass = static_cast<EPass>(PassIndex);
			for (const auto& Extension : Extensions)
			{
				Extension->SubscribeToPostProcessingPass(Pass, View, Callbacks[PassIndex],
														 IsPassEnabled(Pass, bMotionBlurEnabled));
			}
		}
		FScreenPassTexture SceneColor;
		SceneColor.Texture = PostInputs.SceneColor;
		for (uint32 PassIndex = 0; PassIndex < PassCount; ++PassIndex)
		{
			const EPass Pass = static_cast<EPass>(PassIndex);
			if (!IsPassEnabled(Pass, bMotionBlurEnabled))
			{
				continue;
			}
			AddWorkPass(GraphBuilder, TEXT("PostProcess"), PassCost(Pass, Costs, bMotionBlurEnabled));
			for (const FPostProcessingPassDelegate& Callback : Callbacks[PassIndex])
			{
				if (!Callback.IsBound())
				{
					continue;
				}
				FPostProcessMaterialInputs Inputs;
				Inputs.SetInput(EPostProcessMaterialInput::SceneColor, SceneColor);
				const FScreenPassTexture Output = Callback.Execute(GraphBuilder, View, Inputs);
				if (Output.IsValid())
				{
					SceneColor = Output;
				}
			}
		}

		for (const auto& Extension : Extensions)
		{
			Extension->PostRenderViewFamily_RenderThread(GraphBuilder, Family);
		}
		GraphBuilder.Execute();
		View.Family = nullptr;
	}
} // namespace

void FHeadlessRenderer::SetSettings(const FHeadlessRenderSettings& InSettings)
{
	std::lock_guard<std::mutex> Lock(GSettingsMutex);
	GSettings = InSettings;
}

FHeadlessRenderSettings FHeadlessRenderer::GetSettings()
{
	std::lock_guard<std::mutex> Lock(GSettingsMutex);
	return GSettings;
}

void FHeadlessRenderer::EnsureFrameHook()
{
	if (!FHeadlessFrame::OnPostWorldTick.IsBoundToObject(&GFrameHook))
	{
		FHeadlessFrame::OnPostWorldTick.AddRaw(&GFrameHook, &FFrameHook::OnPostWorldTick);
	}
}

void FHeadlessRenderer::RenderFrame(UWorld* World)
{
	FSceneViewExtensionContext Context;
	Context.World = World;
	FExtensionList Extensions = FSceneViewExtensions::GatherActiveExtensions(Context);
	const FHeadlessRenderSettings Settings = GetSettings();
	GFramesQueued.fetch_add(1);
	// The command holds the gathered extensions, so an owner that lets go mid-frame never frees one under a hook.
	ENQUEUE_RENDER_COMMAND(HeadlessRenderFrame)
	(
		[Extensions, Settings](FRHICommandListImmediate& RHICmdList)
		{
			const uint64 StartCycles = FHeadlessFrameStats::MeasureCycles();
			const uint64 StartGPUMicroseconds = FHeadlessGPU::GetClockMicroseconds();
			++GFrameNumberRenderThread;
			FFamilyCosts CaptureCosts;
			CaptureCosts.Prepass = Settings.CaptureMicroseconds;
			for (int32 Index = 0; Index < Settings.CaptureFamilies; ++Index)
			{
				FSceneView CaptureView;
				CaptureView.bIsSceneCapture = true;
				RenderFamily(RHICmdList, Extensions, CaptureView, CaptureCosts, false);
			}
			FFamilyCosts MainCosts;
			MainCosts.Prepass = Settings.PrepassMicroseconds;
			MainCosts.BasePass = Settings.BasePassMicroseconds;
			MainCosts.Lighting = Settings.LightingMicroseconds;
			MainCosts.DepthOfField = Settings.DepthOfFieldMicroseconds;
			MainCosts.Upscale = Settings.UpscaleMicroseconds;
			MainCosts.MotionBlur = Settings.MotionBlurMicroseconds;
			MainCosts.Tonemap = Settings.TonemapMicroseconds;
			FSceneView MainView;
			RenderFamily(RHICmdList, Extensions, MainView, MainCosts, Settings.bMotionBlurEnabled);
			// The GPU clock only moves while this frame's passes execute, so its advance is the frame's GPU time.
			FHeadlessFrameStats::ReportRenderFrame(static_cast<uint32>(FHeadlessFrameStats::MeasureCycles() - StartCycles),
												   FHeadlessGPU::GetClockMicroseconds() - StartGPUMicroseconds);
		});
}

uint64 FHeadlessRenderer::GetFramesQueued()
{
	return GFramesQueued.load();
}

void FHeadlessRenderer::ResetForTests()
{
	SetSettings(FHeadlessRenderSettings());
}

namespace
{
	// Part of the one reset of the layer (FProcessCaches::ResetAll).
	FProcessCacheReset GHeadlessRendererReset(TEXT("HeadlessRenderer"), []() { FHeadlessRenderer::ResetForTests(); });
} // namespace
