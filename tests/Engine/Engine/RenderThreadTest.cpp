/*
 * Exercises the render command queue, the render graph, GPU timestamp queries and the view
 * extension hooks against a headless GPU whose clock moves only by set amounts. Tests enqueue
 * lambdas that write into locals captured by reference, then flush, which both makes the results
 * visible and keeps those locals alive long enough. Recorded hook names carry the clock value, so
 * one list of strings proves order and timing together. The GPU, renderer and extension registry
 * are shared state, so the fixture resets them around each case.
 */
#include "CoreMinimal.h"
#include "Engine/Engine.h"
#include "Headless/HeadlessRenderer.h"
#include "PostProcess/PostProcessMaterialInputs.h"
#include "Headless/HeadlessGPU.h"
#include "RHI.h"
#include "RHICommandList.h"
#include "RenderGraphBuilder.h"
#include "RenderingThread.h"
#include "SceneView.h"
#include "SceneViewExtension.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace
{
	class FRenderThreadTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			// Flush first: a command still queued from earlier could otherwise touch the GPU or
			// the extensions while they are being reset.
			FlushRenderingCommands();
			FHeadlessGPU::ResetForTests();
			FHeadlessRenderer::ResetForTests();
			FSceneViewExtensions::ResetForTests();
		}
		void TearDown() override
		{
			FlushRenderingCommands();
			FSceneViewExtensions::ResetForTests();
			FHeadlessRenderer::ResetForTests();
			FHeadlessGPU::ResetForTests();
		}
	};

	/// Writes down each hook as the renderer calls it, with the GPU clock that a pass added there reads.
	class FRecordingExtension : public FSceneViewExtensionBase
	{
	public:
		FRecordingExtension(const FAutoRegister& AutoRegister, int32 InPriority, std::vector<std::string>* InLog)
			: FSceneViewExtensionBase(AutoRegister), Priority(InPriority), Log(InLog)
		{
		}

		int32 GetPriority() const override { return Priority; }

		void PreRenderViewFamily_RenderThread(FRDGBuilder& GraphBuilder, FSceneViewFamily& InViewFamily) override
		{
			// A family may hold no views, so the count is checked before the first view decides
			// between capture and main.
			const bool bCapture = InViewFamily.Views.Num() > 0 && InViewFamily.Views[0]->bIsSceneCapture;
			Note(GraphBuilder, bCapture ? "CaptureBegin" : "MainBegin");
		}
		void PreRenderBasePass_RenderThread(FRDGBuilder& GraphBuilder, bool) override { Note(GraphBuilder, "PreBase"); }
		void PostRenderBasePassDeferred_RenderThread(FRDGBuilder& GraphBuilder, FSceneView&,
													 const FRenderTargetBindingSlots&,
													 TRDGUniformBufferRef<FSceneTextureUniformParameters>) override
		{
			Note(GraphBuilder, "PostBase");
		}
		void PrePostProcessPass_RenderThread(FRDGBuilder& GraphBuilder, const FSceneView&,
											 const FPostProcessingInputs&) override
		{
			Note(GraphBuilder, "PrePost");
		}
		void SubscribeToPostProcessingPass(EPostProcessingPass Pass, const FSceneView& InView,
										   FPostProcessingPassDelegateArray& InOutPassCallbacks,
										   bool bIsPassEnabled) override
		{
			// Captures and disabled passes get no callback, so their pass names never reach the
			// log.
			if (InView.bIsSceneCapture || !bIsPassEnabled)
			{
				return;
			}
			const std::string Name = "Pass" + std::to_string(static_cast<uint32>(Pass));
			InOutPassCallbacks.Add(FPostProcessingPassDelegate::CreateLambda(
				[this, Name](FRDGBuilder& GraphBuilder, const FSceneView&, const FPostProcessMaterialInputs& Inputs)
				{
					Note(GraphBuilder, Name);
					// The callback has to hand on a scene colour; returning the input untouched
					// keeps the recorder from altering the chain.
					return Inputs.ReturnUntouchedSceneColorForPostProcessing(GraphBuilder);
				}));
		}
		void PostRenderViewFamily_RenderThread(FRDGBuilder& GraphBuilder, FSceneViewFamily& InViewFamily) override
		{
			Note(GraphBuilder, "End");
		}

		// Atomic because the test thread writes this flag or reads the next one while hooks may
		// run on the render thread.
		std::atomic<bool> bActive{true};
		std::atomic<bool> bHooksOnRenderThread{true};

	protected:
		bool IsActiveThisFrame_Internal(const FSceneViewExtensionContext&) const override { return bActive.load(); }

	private:
		void Note(FRDGBuilder& GraphBuilder, const std::string& Name)
		{
			// Both checks are needed: with no render thread running, the caller itself counts as
			// the render thread and the first check alone would pass. The flag starts true and
			// only ever drops to false, so one wrong call is remembered.
			if (!IsInRenderingThread() || !IsRenderingThreadRunning())
			{
				bHooksOnRenderThread = false;
			}
			// The pass runs later, when the graph executes, so it captures the log pointer and the
			// name by value instead of this. The clock is read inside the pass and therefore
			// includes the time of the passes ahead of it.
			std::vector<std::string>* Target = Log;
			FEmptyShaderParameters* Parameters = GraphBuilder.AllocParameters<FEmptyShaderParameters>();
			GraphBuilder.AddPass(
				RDG_EVENT_NAME("Note"), Parameters, ERDGPassFlags::NeverCull,
				[Target, Name](FRHICommandListImmediate&)
				{ Target->push_back(Name + "@" + std::to_string(FHeadlessGPU::GetClockMicroseconds())); });
		}

		int32 Priority;
		std::vector<std::string>* Log;
	};
} // namespace

TEST_F(FRenderThreadTest, CommandsRunInOrderOnTheRenderThreadAndFlushWaitsForThem)
{
	StartRenderingThread();
	EXPECT_FALSE(IsInRenderingThread());
	std::vector<int32> Order;
	std::atomic<int32> OnRenderThread{0};
	for (int32 Index = 0; Index < 50; ++Index)
	{
		ENQUEUE_RENDER_COMMAND(Append)
		(
			[&Order, &OnRenderThread, Index](FRHICommandListImmediate&)
			{
				OnRenderThread += IsInRenderingThread() ? 1 : 0;
				Order.push_back(Index);
			});
	}
	// Order is a plain vector that the render thread alone appends to until this returns; reading
	// it earlier would be a data race.
	FlushRenderingCommands();
	ASSERT_EQ(Order.size(), 50u);
	for (int32 Index = 0; Index < 50; ++Index)
	{
		EXPECT_EQ(Order[static_cast<size_t>(Index)], Index);
	}
	EXPECT_EQ(OnRenderThread.load(), 50);
}

TEST_F(FRenderThreadTest, CommandEnqueuedOnTheRenderThreadRunsAtOnceAndFlushThereDoesNotBlock)
{
	std::vector<std::string> Steps;
	ENQUEUE_RENDER_COMMAND(Outer)
	(
		[&Steps](FRHICommandListImmediate&)
		{
			// A nested command runs inline, so "inner" is logged before "outer". Were it queued
			// behind the running command, the flush below would wait for work that cannot start
			// until this command ends.
			ENQUEUE_RENDER_COMMAND(Inner)([&Steps](FRHICommandListImmediate&) { Steps.push_back("inner"); });
			FlushRenderingCommands();
			Steps.push_back("outer");
		});
	FlushRenderingCommands();
	EXPECT_EQ(Steps, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(FRenderThreadTest, StopRunsQueuedCommandsJoinsAndAThreadStartsAgainOnDemand)
{
	std::atomic<int32> Ran{0};
	for (int32 Index = 0; Index < 10; ++Index)
	{
		ENQUEUE_RENDER_COMMAND(Count)([&Ran](FRHICommandListImmediate&) { ++Ran; });
	}
	// Stopping drains the queue before joining, so all ten increments are in without a flush.
	StopRenderingThread();
	EXPECT_EQ(Ran.load(), 10);
	EXPECT_FALSE(IsRenderingThreadRunning());
	EXPECT_TRUE(IsInRenderingThread()) << "with no render thread the caller is the render thread";
	// With no thread to wait for, this must simply return.
	FlushRenderingCommands();

	// Enqueuing is enough to bring the thread back; the test makes no explicit start call.
	ENQUEUE_RENDER_COMMAND(Count)([&Ran](FRHICommandListImmediate&) { ++Ran; });
	EXPECT_TRUE(IsRenderingThreadRunning());
	FlushRenderingCommands();
	EXPECT_EQ(Ran.load(), 11);
}

TEST_F(FRenderThreadTest, TimestampQueryReadsTheGpuClockAtItsPassOnceTheLatencyHasPassed)
{
	struct FCase
	{
		uint32 Latency;
		uint32 FramesAfter;
		bool bReadable;
	};
	// A result becomes readable once the frames passed reach the latency: {2, 1} is still too
	// early, {2, 2} is just enough.
	const FCase Cases[] = {{0, 0, true}, {2, 0, false}, {2, 1, false}, {2, 2, true}, {2, 5, true}, {6, 5, false}};
	for (const FCase& Case : Cases)
	{
		FHeadlessGPU::SetResultLatencyFrames(Case.Latency);
		FHeadlessGPU::SetClockMicroseconds(1000);
		bool bReadable = false;
		bool bWaited = false;
		bool bNeverEnded = true;
		uint64 Result = 0;
		uint64 WaitedResult = 0;
		ENQUEUE_RENDER_COMMAND(Query)
		(
			[&](FRHICommandListImmediate& RHICmdList)
			{
				FRenderQueryRHIRef Query = RHICreateRenderQuery(RQT_AbsoluteTime);
				FRenderQueryRHIRef Unused = RHICreateRenderQuery(RQT_AbsoluteTime);
				uint64 Ignored = 0;
				// A query that was never ended has no result, so even a waiting read must return
				// false rather than hang.
				bNeverEnded = RHIGetRenderQueryResult(Unused, Ignored, true);
				FRDGBuilder GraphBuilder(RHICmdList);
				GraphBuilder.AddPass(RDG_EVENT_NAME("Work"), GraphBuilder.AllocParameters<FEmptyShaderParameters>(),
									 ERDGPassFlags::NeverCull,
									 [](FRHICommandListImmediate&) { FHeadlessGPU::AdvanceClockMicroseconds(250); });
				GraphBuilder.AddPass(RDG_EVENT_NAME("End"), GraphBuilder.AllocParameters<FEmptyShaderParameters>(),
									 ERDGPassFlags::NeverCull,
									 [Query](FRHICommandListImmediate& CmdList) { CmdList.EndRenderQuery(Query); });
				// Advancing the clock between adding the passes and executing them shows when the
				// stamp is taken: 1000 + 1000000 + 250 from the work pass gives 1001250. A stamp
				// taken when the pass was added would miss the later steps.
				FHeadlessGPU::AdvanceClockMicroseconds(1000000);
				GraphBuilder.Execute();
				// Moves the frame counter by hand in place of rendering that many frames.
				GFrameNumberRenderThread += Case.FramesAfter;
				bReadable = RHIGetRenderQueryResult(Query, Result, false);
				// A waiting read ignores the latency and succeeds in every case of the table.
				bWaited = RHIGetRenderQueryResult(Query, WaitedResult, true);
			});
		FlushRenderingCommands();
		EXPECT_FALSE(bNeverEnded);
		EXPECT_EQ(bReadable, Case.bReadable) << "latency " << Case.Latency << ", frames " << Case.FramesAfter;
		if (Case.bReadable)
		{
			EXPECT_EQ(Result, 1001250u);
		}
		EXPECT_TRUE(bWaited);
		EXPECT_EQ(WaitedResult, 1001250u);
	}
	// The query handles lived in the command and its graph, both gone after the flush, so a count
	// above zero would mean a leaked reference.
	EXPECT_EQ(FHeadlessGPU::GetLiveQueryCount(), 0);
}

TEST_F(FRenderThreadTest, GraphRunsPassesInOrderIncludingPassesAddedWhileItRuns)
{
	std::vector<int32> Order;
	ENQUEUE_RENDER_COMMAND(Graph)
	(
		[&Order](FRHICommandListImmediate& RHICmdList)
		{
			FRDGBuilder GraphBuilder(RHICmdList);
			FRDGBuilder* Builder = &GraphBuilder;
			GraphBuilder.AddPass(
				RDG_EVENT_NAME("A"), GraphBuilder.AllocParameters<FEmptyShaderParameters>(), ERDGPassFlags::NeverCull,
				[&Order, Builder](FRHICommandListImmediate&)
				{
					Order.push_back(1);
					// C is added while A is running and joins the end of the list, behind B, which
					// gives 1, 2, 3. Its flags are None, and it runs all the same.
					Builder->AddPass(RDG_EVENT_NAME("C"), Builder->AllocParameters<FEmptyShaderParameters>(),
									 ERDGPassFlags::None, [&Order](FRHICommandListImmediate&) { Order.push_back(3); });
				});
			GraphBuilder.AddPass(RDG_EVENT_NAME("B"), GraphBuilder.AllocParameters<FEmptyShaderParameters>(),
								 ERDGPassFlags::Compute, [&Order](FRHICommandListImmediate&) { Order.push_back(2); });
			EXPECT_TRUE(Order.empty()) << "passes run when the graph executes";
			GraphBuilder.Execute();
			// The second call must not run the passes again, or Order would hold more than three
			// entries.
			GraphBuilder.Execute();
			// Pass 0 is A, and its flags can still be read after execution.
			EXPECT_EQ(static_cast<uint32>(GraphBuilder.GetPassFlags(0)), 16u);
		});
	FlushRenderingCommands();
	EXPECT_EQ(Order, (std::vector<int32>{1, 2, 3}));
}

TEST_F(FRenderThreadTest, RegistryHoldsExtensionsWeaklyAndGathersActiveOnesByPriority)
{
	std::vector<std::string> Log;
	TSharedPtr<FRecordingExtension> Low = FSceneViewExtensions::NewExtension<FRecordingExtension>(1, &Log);
	TSharedPtr<FRecordingExtension> High = FSceneViewExtensions::NewExtension<FRecordingExtension>(5, &Log);
	EXPECT_EQ(Low.GetSharedReferenceCount(), 1) << "the registry keeps no strong reference";
	EXPECT_EQ(FSceneViewExtensions::GetNumRegistered(), 2);

	auto Active = FSceneViewExtensions::GatherActiveExtensions(FSceneViewExtensionContext());
	ASSERT_EQ(Active.Num(), 2);
	// The higher priority number comes first: 5 ahead of 1.
	EXPECT_EQ(&Active[0].Get(), High.Get());

	High->bActive = false;
	Active = FSceneViewExtensions::GatherActiveExtensions(FSceneViewExtensionContext());
	ASSERT_EQ(Active.Num(), 1);
	EXPECT_EQ(&Active[0].Get(), Low.Get());
	// The gathered list holds strong references, so it has to be emptied before Low.Reset() can
	// destroy the extension and lower the registered count.
	Active.Empty();

	Low.Reset();
	// High is still registered although inactive, hence one registered extension but none
	// gathered.
	EXPECT_EQ(FSceneViewExtensions::GetNumRegistered(), 1);
	EXPECT_EQ(FSceneViewExtensions::GatherActiveExtensions(FSceneViewExtensionContext()).Num(), 0);
}

TEST_F(FRenderThreadTest, FrameLoopHookRendersCapturesThenTheMainFamilyInTheRenderersOrder)
{
	std::vector<std::string> Log;
	TSharedPtr<FRecordingExtension> Extension = FSceneViewExtensions::NewExtension<FRecordingExtension>(0, &Log);
	FHeadlessRenderSettings Settings;
	Settings.CaptureFamilies = 1;
	Settings.bMotionBlurEnabled = false;
	Settings.CaptureMicroseconds = 7;
	Settings.PrepassMicroseconds = 10;
	Settings.BasePassMicroseconds = 20;
	Settings.LightingMicroseconds = 30;
	Settings.DepthOfFieldMicroseconds = 40;
	Settings.UpscaleMicroseconds = 50;
	// Far larger than the other durations, so charging for the disabled motion blur would show at
	// once in every later stamp.
	Settings.MotionBlurMicroseconds = 1000;
	Settings.TonemapMicroseconds = 60;
	FHeadlessRenderer::SetSettings(Settings);
	FHeadlessGPU::SetClockMicroseconds(0);

	uint32 FrameBefore = 0;
	// Commands run in order, so this read and the one after the broadcast bracket the frame. The
	// counter rises by one even though the frame renders two families.
	ENQUEUE_RENDER_COMMAND(Read)([&FrameBefore](FRHICommandListImmediate&) { FrameBefore = GFrameNumberRenderThread; });
	FHeadlessFrame::OnPostWorldTick.Broadcast(nullptr, 1.f / 60.f);
	uint32 FrameAfter = 0;
	ENQUEUE_RENDER_COMMAND(Read)([&FrameAfter](FRHICommandListImmediate&) { FrameAfter = GFrameNumberRenderThread; });
	FlushRenderingCommands();

	EXPECT_EQ(FrameAfter, FrameBefore + 1);
	EXPECT_TRUE(Extension->bHooksOnRenderThread.load());
	// Stamps are running sums. The capture costs 7, then the main family adds 10 for the prepass
	// (17), 20 for the base pass (37), 30 for lighting (67), 40 for depth of field (107), 50 for
	// upscaling (157) and 60 for tonemapping (217).
	const std::vector<std::string> Expected = {"CaptureBegin@0", "PreBase@7",  "PostBase@7",  "PrePost@7",	"End@7",
											   "MainBegin@7",	 "PreBase@17", "PostBase@37", "PrePost@67", "Pass0@67",
											   "Pass1@107",		 "Pass2@107",  "Pass3@157",	  "Pass6@217",	"End@217"};
	EXPECT_EQ(Log, Expected);

	// An inactive extension is left out of the frame altogether.
	Log.clear();
	Extension->bActive = false;
	FHeadlessFrame::OnPostWorldTick.Broadcast(nullptr, 1.f / 60.f);
	FlushRenderingCommands();
	EXPECT_TRUE(Log.empty());
}
