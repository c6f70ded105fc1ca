#include "GpuPassTimer.h"

#include "DuskvaleTestFixture.h"
#include "Headless/HeadlessGPU.h"
#include "Headless/HeadlessRenderer.h"
#include "PostProcess/PostProcessMaterialInputs.h"
#include "RHICommandList.h"
#include "RenderGraphBuilder.h"
#include "RenderingThread.h"
#include "SceneView.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{
	using FSections = std::array<double, FGpuPassTimer::NumSections>;
	using EPass = ISceneViewExtension::EPostProcessingPass;

	/// One point of a scripted frame: the GPU time spent before it (negative runs the clock back), then the hook that
	/// the renderer calls there.
	struct FStep
	{
		EGpuMarker Marker;
		int64 MicrosecondsBefore;
	};

	void ExpectSections(const double (&Actual)[FGpuPassTimer::NumSections], const FSections& Expected,
						const std::string& Context)
	{
		for (int32 Section = 0; Section < FGpuPassTimer::NumSections; ++Section)
		{
			EXPECT_NEAR(Actual[Section], Expected[static_cast<size_t>(Section)], 1e-9)
				<< Context << ", section " << Section << " (" << FGpuPassTimer::GetSectionLabel(Section) << ")";
		}
	}

	class FGpuPassTimerTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			FlushRenderingCommands();
			FHeadlessGPU::ResetForTests();
			FHeadlessGPU::SetClockMicroseconds(1000000);
			BaselineQueries = FHeadlessGPU::GetLiveQueryCount();
			Timer = FSceneViewExtensions::NewExtension<FGpuPassTimer>();
			Timer->bTimingActive.exchange(true);
		}

		void TearDown() override
		{
			if (Timer)
			{
				Timer->bTimingActive.exchange(false);
			}
			FlushRenderingCommands();
			Timer.Reset();
			EXPECT_EQ(FHeadlessGPU::GetLiveQueryCount(), BaselineQueries) << "the timer releases every query";
			FSceneViewExtensions::ResetForTests();
			FHeadlessGPU::ResetForTests();
		}

		/// Queues one render frame that calls the timer's hooks for the scripted points, in order.
		void QueueFrame(const std::vector<FStep>& Steps)
		{
			FGpuPassTimer* Target = Timer.Get();
			ENQUEUE_RENDER_COMMAND(ScriptedFrame)
			(
				[Target, Steps](FRHICommandListImmediate& RHICmdList)
				{
					++GFrameNumberRenderThread;
					FRDGBuilder GraphBuilder(RHICmdList);
					FSceneView MainView;
					FSceneView CaptureView;
					CaptureView.bIsSceneCapture = true;
					FSceneViewFamily MainFamily;
					MainFamily.Views.Add(&MainView);
					FSceneViewFamily CaptureFamily;
					CaptureFamily.Views.Add(&CaptureView);
					const FPostProcessingInputs PostInputs;
					for (const FStep& Step : Steps)
					{
						const uint64 Work = static_cast<uint64>(Step.MicrosecondsBefore);
						GraphBuilder.AddPass(
							RDG_EVENT_NAME("Work"), GraphBuilder.AllocParameters<FEmptyShaderParameters>(),
							ERDGPassFlags::NeverCull,
							[Work](FRHICommandListImmediate&) { FHeadlessGPU::AdvanceClockMicroseconds(Work); });
						switch (Step.Marker)
						{
							case EGpuMarker::MainBegin:
								Target->PreRenderViewFamily_RenderThread(GraphBuilder, MainFamily);
								break;
							case EGpuMarker::CaptureBegin:
								Target->PreRenderViewFamily_RenderThread(GraphBuilder, CaptureFamily);
								break;
							case EGpuMarker::MainEnd:
								Target->PostRenderViewFamily_RenderThread(GraphBuilder, MainFamily);
								break;
							case EGpuMarker::CaptureEnd:
								Target->PostRenderViewFamily_RenderThread(GraphBuilder, CaptureFamily);
								break;
							case EGpuMarker::PreBasePass:
								Target->PreRenderBasePass_RenderThread(GraphBuilder, true);
								break;
							case EGpuMarker::PostBasePass:
								Target->PostRenderBasePassDeferred_RenderThread(GraphBuilder, MainView,
																				FRenderTargetBindingSlots(), nullptr);
								break;
							case EGpuMarker::PrePostProcess:
								Target->PrePostProcessPass_RenderThread(GraphBuilder, MainView, PostInputs);
								break;
							case EGpuMarker::AfterDOF:
							case EGpuMarker::SSRInput:
							case EGpuMarker::MotionBlur:
							{
								const EPass Pass = Step.Marker == EGpuMarker::AfterDOF	 ? EPass::AfterDOF
												   : Step.Marker == EGpuMarker::SSRInput ? EPass::SSRInput
																						 : EPass::MotionBlur;
								FPostProcessingPassDelegateArray Callbacks;
								Target->SubscribeToPostProcessingPass(Pass, MainView, Callbacks, true);
								FScreenPassTexture SceneColor;
								SceneColor.Texture = GraphBuilder.CreateTexture(TEXT("SceneColor"));
								FPostProcessMaterialInputs Inputs;
								Inputs.SetInput(EPostProcessMaterialInput::SceneColor, SceneColor);
								for (const FPostProcessingPassDelegate& Callback : Callbacks)
								{
									EXPECT_TRUE(Callback.Execute(GraphBuilder, MainView, Inputs) == SceneColor)
										<< "the callback passes the scene colour through";
								}
								break;
							}
						}
					}
					GraphBuilder.Execute();
				});
		}

		/// Frames with a single point: they advance the ring and resolve earlier frames, and never count themselves.
		void QueueIdleFrames(int32 Count)
		{
			for (int32 Index = 0; Index < Count; ++Index)
			{
				QueueFrame({{EGpuMarker::MainBegin, 0}});
			}
		}

		int32 Consume(double (&Out)[FGpuPassTimer::NumSections])
		{
			FlushRenderingCommands();
			return Timer->ConsumeAverages(Out);
		}

		TSharedPtr<FGpuPassTimer> Timer;
		int32 BaselineQueries = 0;
	};

	const std::vector<FStep> MainPrefix = {
		{EGpuMarker::MainBegin, 0},
		{EGpuMarker::PreBasePass, 1000},
		{EGpuMarker::PostBasePass, 2000},
		{EGpuMarker::PrePostProcess, 3000},
	};

	std::vector<FStep> WithMainPrefix(std::vector<FStep> Tail)
	{
		std::vector<FStep> Steps = MainPrefix;
		Steps.insert(Steps.end(), Tail.begin(), Tail.end());
		return Steps;
	}
} // namespace

TEST_F(FGpuPassTimerTest, IntervalsBetweenRecordedPointsFillTheirSections)
{
	struct FCase
	{
		const char* Name;
		std::vector<FStep> Steps;
		FSections Expected;
	};
	const std::vector<FStep> FullMain = WithMainPrefix({{EGpuMarker::AfterDOF, 400},
														{EGpuMarker::SSRInput, 500},
														{EGpuMarker::MotionBlur, 600},
														{EGpuMarker::MainEnd, 700}});
	std::vector<FStep> TwoFamilies = FullMain;
	for (EGpuMarker Marker : {EGpuMarker::MainBegin, EGpuMarker::PreBasePass, EGpuMarker::PostBasePass,
							  EGpuMarker::PrePostProcess, EGpuMarker::AfterDOF, EGpuMarker::MainEnd})
	{
		TwoFamilies.push_back({Marker, 5000});
	}
	std::vector<FStep> Captures = {{EGpuMarker::CaptureBegin, 0}, {EGpuMarker::PreBasePass, 40},
								   {EGpuMarker::CaptureEnd, 210}, {EGpuMarker::CaptureBegin, 9000},
								   {EGpuMarker::CaptureEnd, 150}, {EGpuMarker::MainBegin, 9000}};
	for (const FStep& Step : WithMainPrefix({{EGpuMarker::MainEnd, 700}}))
	{
		if (Step.Marker != EGpuMarker::MainBegin)
		{
			Captures.push_back(Step);
		}
	}

	const FCase Cases[] = {
		{"all points", FullMain, {0, 1, 2, 3, 0.4, 0.5, 1.3, 0}},
		{"no SSR input",
		 WithMainPrefix({{EGpuMarker::AfterDOF, 400}, {EGpuMarker::MotionBlur, 600}, {EGpuMarker::MainEnd, 700}}),
		 {0, 1, 2, 3, 0.4, 0.6, 0.7, 0}},
		{"no after-DOF",
		 WithMainPrefix({{EGpuMarker::SSRInput, 500}, {EGpuMarker::MotionBlur, 600}, {EGpuMarker::MainEnd, 700}}),
		 {0, 1, 2, 3, 0.5, 0, 1.3, 0}},
		{"no post-processing points", WithMainPrefix({{EGpuMarker::MainEnd, 700}}), {0, 1, 2, 3, 0, 0, 0, 0.7}},
		{"motion blur off, no SSR input",
		 WithMainPrefix({{EGpuMarker::AfterDOF, 400}, {EGpuMarker::MainEnd, 700}}),
		 {0, 1, 2, 3, 0.4, 0, 0, 0.7}},
		{"two captures before the main view", Captures, {0.4, 1, 2, 3, 0, 0, 0, 0.7}},
		{"second main family in the frame", TwoFamilies, {0, 1, 2, 3, 0.4, 0.5, 1.3, 0}},
		{"over-long interval",
		 {{EGpuMarker::MainBegin, 0}, {EGpuMarker::PreBasePass, 1000000}, {EGpuMarker::PostBasePass, 999999}},
		 {0, 0, 999.999, 0, 0, 0, 0, 0}},
		{"clock running backwards",
		 {{EGpuMarker::MainBegin, 0}, {EGpuMarker::PreBasePass, -500}, {EGpuMarker::PostBasePass, 2000}},
		 {0, 0, 2, 0, 0, 0, 0, 0}},
		{"main points outside a main family",
		 {{EGpuMarker::PreBasePass, 0},
		  {EGpuMarker::CaptureBegin, 100},
		  {EGpuMarker::PostBasePass, 100},
		  {EGpuMarker::CaptureEnd, 300}},
		 {0.4, 0, 0, 0, 0, 0, 0, 0}},
	};
	for (const FCase& Case : Cases)
	{
		QueueFrame(Case.Steps);
		QueueIdleFrames(2);
		double Averages[FGpuPassTimer::NumSections];
		EXPECT_EQ(Consume(Averages), 1) << Case.Name;
		ExpectSections(Averages, Case.Expected, Case.Name);
	}
}

TEST_F(FGpuPassTimerTest, ConsumeAveragesPerFrameAndStartsOver)
{
	for (int64 BasePass : {1000, 2000, 6000})
	{
		QueueFrame({{EGpuMarker::MainBegin, 0}, {EGpuMarker::PreBasePass, 500}, {EGpuMarker::PostBasePass, BasePass}});
	}
	QueueIdleFrames(2);
	double Averages[FGpuPassTimer::NumSections];
	EXPECT_EQ(Consume(Averages), 3);
	ExpectSections(Averages, {0, 0.5, 3, 0, 0, 0, 0, 0}, "three frames");

	for (double& Value : Averages)
	{
		Value = 42;
	}
	EXPECT_EQ(Consume(Averages), 0);
	ExpectSections(Averages, {}, "nothing new");
}

TEST_F(FGpuPassTimerTest, FramesWaitForTheGpuAndAreDroppedWhenTheRingComesBack)
{
	double Averages[FGpuPassTimer::NumSections];
	FHeadlessGPU::SetResultLatencyFrames(3);
	QueueFrame(WithMainPrefix({{EGpuMarker::MainEnd, 700}}));
	QueueIdleFrames(2);
	EXPECT_EQ(Consume(Averages), 0) << "still on the GPU";
	QueueIdleFrames(1);
	EXPECT_EQ(Consume(Averages), 1);
	ExpectSections(Averages, {0, 1, 2, 3, 0, 0, 0, 0.7}, "late frame");

	// Results that take longer than the ring holds frames never arrive in time.
	FHeadlessGPU::SetResultLatencyFrames(7);
	QueueFrame(WithMainPrefix({{EGpuMarker::MainEnd, 700}}));
	QueueIdleFrames(6);
	FlushRenderingCommands();
	FHeadlessGPU::SetResultLatencyFrames(0);
	QueueIdleFrames(7);
	EXPECT_EQ(Consume(Averages), 0);
}

TEST_F(FGpuPassTimerTest, FramesWithFewerThanTwoPointsDoNotCount)
{
	QueueFrame({{EGpuMarker::MainBegin, 0}, {EGpuMarker::MainBegin, 100}});
	QueueFrame({{EGpuMarker::CaptureBegin, 0}});
	QueueIdleFrames(3);
	double Averages[FGpuPassTimer::NumSections];
	EXPECT_EQ(Consume(Averages), 0);
}

TEST_F(FGpuPassTimerTest, AFrameRecordsAtMost48PointsFromAPoolThatIsReused)
{
	std::vector<FStep> ManyCaptures;
	for (int32 Capture = 0; Capture < 30; ++Capture)
	{
		ManyCaptures.push_back({EGpuMarker::CaptureBegin, 50});
		ManyCaptures.push_back({EGpuMarker::CaptureEnd, 100});
	}
	const std::vector<FStep> Main = WithMainPrefix({{EGpuMarker::MainEnd, 700}});
	ManyCaptures.insert(ManyCaptures.end(), Main.begin(), Main.end());
	QueueFrame(ManyCaptures);
	QueueIdleFrames(2);
	double Averages[FGpuPassTimer::NumSections];
	EXPECT_EQ(Consume(Averages), 1);
	ExpectSections(Averages, {2.4, 0, 0, 0, 0, 0, 0, 0}, "24 captures recorded, the rest dropped");
	const int32 QueriesAfterOneRing = FHeadlessGPU::GetLiveQueryCount();
	EXPECT_EQ(QueriesAfterOneRing - BaselineQueries, 48 + 2) << "48 in the busy slot, one in each idle one";

	for (int32 Frame = 0; Frame < 12; ++Frame)
	{
		QueueFrame(Main);
	}
	QueueIdleFrames(2);
	EXPECT_EQ(Consume(Averages), 12);
	EXPECT_LE(FHeadlessGPU::GetLiveQueryCount() - BaselineQueries, 48 + 5 * 5) << "queries are reused per slot";
}

TEST_F(FGpuPassTimerTest, WithoutTimestampSupportNothingIsRecorded)
{
	GSupportsTimestampRenderQueries = false;
	QueueFrame(WithMainPrefix({{EGpuMarker::MainEnd, 700}}));
	QueueIdleFrames(3);
	double Averages[FGpuPassTimer::NumSections];
	EXPECT_EQ(Consume(Averages), 0);
	ExpectSections(Averages, {}, "unsupported");
	EXPECT_EQ(FHeadlessGPU::GetLiveQueryCount(), BaselineQueries);
}

TEST_F(FGpuPassTimerTest, PostProcessingSubscriptionsMarkOnlyTheirPassesOfActiveMainViews)
{
	struct FCase
	{
		EPass Pass;
		bool bEnabled;
		bool bCaptureView;
		bool bActive;
		int32 Callbacks;
	};
	const FCase Cases[] = {
		{EPass::BeforeDOF, true, false, true, 0},	{EPass::AfterDOF, true, false, true, 1},
		{EPass::AfterDOF, false, false, true, 1},	{EPass::TranslucencyAfterDOF, true, false, true, 0},
		{EPass::SSRInput, true, false, true, 1},	{EPass::MotionBlur, true, false, true, 1},
		{EPass::MotionBlur, false, false, true, 0}, {EPass::Tonemap, true, false, true, 0},
		{EPass::AfterDOF, true, true, true, 0},		{EPass::SSRInput, true, false, false, 0},
	};
	for (const FCase& Case : Cases)
	{
		Timer->bTimingActive.exchange(Case.bActive);
		FSceneView View;
		View.bIsPlanarReflection = Case.bCaptureView;
		FPostProcessingPassDelegateArray Callbacks;
		Timer->SubscribeToPostProcessingPass(Case.Pass, View, Callbacks, Case.bEnabled);
		EXPECT_EQ(Callbacks.Num(), Case.Callbacks) << "pass " << static_cast<uint32>(Case.Pass);
	}
}

TEST_F(FGpuPassTimerTest, InactiveTimerRecordsNothingAndTheRegistryLeavesItOut)
{
	EXPECT_EQ(FSceneViewExtensions::GatherActiveExtensions(FSceneViewExtensionContext()).Num(), 1);
	EXPECT_TRUE(Timer->bTimingActive.exchange(false));
	EXPECT_FALSE(Timer->IsActiveThisFrame(FSceneViewExtensionContext()));
	EXPECT_EQ(FSceneViewExtensions::GatherActiveExtensions(FSceneViewExtensionContext()).Num(), 0);

	QueueFrame(WithMainPrefix({{EGpuMarker::MainEnd, 700}}));
	QueueIdleFrames(3);
	double Averages[FGpuPassTimer::NumSections];
	EXPECT_EQ(Consume(Averages), 0);
	EXPECT_EQ(FHeadlessGPU::GetLiveQueryCount(), BaselineQueries);
}

TEST_F(FGpuPassTimerTest, AfterHideAndShowTheFirstRefreshIncludesFramesFromBeforeTheHide)
{
	const std::vector<FStep> Frame = WithMainPrefix({{EGpuMarker::MainEnd, 700}});
	QueueFrame(Frame);
	QueueFrame(Frame);
	QueueFrame(Frame);
	FlushRenderingCommands();
	Timer->bTimingActive.exchange(false);
	QueueFrame(Frame);
	QueueIdleFrames(4);
	double Averages[FGpuPassTimer::NumSections];
	FlushRenderingCommands();
	Timer->bTimingActive.exchange(true);
	QueueFrame({{EGpuMarker::MainBegin, 0}, {EGpuMarker::PreBasePass, 4000}});
	QueueIdleFrames(2);
	EXPECT_EQ(Consume(Averages), 4) << "one resolved and two pending before the hide, one after the show";
	ExpectSections(Averages, {0, 1.75, 1.5, 2.25, 0, 0, 0, 0.525}, "four frames");
}

/// The timer in the running engine: the frame loop renders on the render thread while the game thread reads.
class FGpuPassTimerEngineTest : public FDuskvaleWorldTest
{
};

TEST_F(FGpuPassTimerEngineTest, FrameLoopTimingsReachTheGameThreadAndReleaseWaitsForTheRenderThread)
{
	ASSERT_TRUE(StartEngine());
	FlushRenderingCommands();
	FHeadlessGPU::ResetForTests();
	const int32 BaselineQueries = FHeadlessGPU::GetLiveQueryCount();
	FHeadlessRenderSettings Settings;
	Settings.CaptureFamilies = 2;
	Settings.CaptureMicroseconds = 300;
	Settings.PrepassMicroseconds = 1000;
	Settings.BasePassMicroseconds = 2000;
	Settings.LightingMicroseconds = 3000;
	Settings.DepthOfFieldMicroseconds = 400;
	Settings.UpscaleMicroseconds = 500;
	Settings.MotionBlurMicroseconds = 600;
	Settings.TonemapMicroseconds = 700;
	FHeadlessRenderer::SetSettings(Settings);

	TSharedPtr<FGpuPassTimer> Timer = FSceneViewExtensions::NewExtension<FGpuPassTimer>();
	EXPECT_FALSE(Timer->bTimingActive.exchange(true));

	// The game thread reads while the render thread may be mid-frame: every read is whole frames only.
	int32 Resolved = 0;
	double Averages[FGpuPassTimer::NumSections];
	const FSections Expected = {0.6, 1, 2, 3, 0.4, 0.5, 1.3, 0};
	for (int32 Index = 0; Index < 12; ++Index)
	{
		Frame(1.f / 60.f);
		const int32 Count = Timer->ConsumeAverages(Averages);
		if (Count > 0)
		{
			ExpectSections(Averages, Expected, "mid-run read");
		}
		Resolved += Count;
	}
	FlushRenderingCommands();
	const int32 Count = Timer->ConsumeAverages(Averages);
	if (Count > 0)
	{
		ExpectSections(Averages, Expected, "final read");
	}
	Resolved += Count;
	EXPECT_EQ(Resolved, 10) << "the last two frames are still on the GPU";

	// Release as the performance subsystem does: switch off, wait for the render thread, let go.
	Frame(1.f / 60.f);
	Frame(1.f / 60.f);
	Timer->bTimingActive.exchange(false);
	FlushRenderingCommands();
	EXPECT_TRUE(Timer.IsUnique()) << "no queued frame still holds the timer";
	TWeakPtr<FGpuPassTimer> Weak = Timer;
	Timer.Reset();
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_EQ(FSceneViewExtensions::GetNumRegistered(), 0);
	EXPECT_EQ(FHeadlessGPU::GetLiveQueryCount(), BaselineQueries);
	Frame(1.f / 60.f);
	FlushRenderingCommands();
	FHeadlessRenderer::ResetForTests();
}
