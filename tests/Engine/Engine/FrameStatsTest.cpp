/*
 * Checks the per-frame timing values the engine publishes, and also the headless viewport's size
 * and the reported hardware names. The timing tests that start the engine drive it with Loop.Tick
 * and then read globals such as GGameThreadTime. A measured value describes the frame before, so
 * it takes two ticks to see one, with a render flush between them when the render or GPU time
 * matters. Fixed timings bypass the measurement and show after a single tick.
 */
#include "EngineTestFixture.h"

#include "Headless/GameViewportWidgets.h"
#include "DynamicRHI.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "HAL/PlatformMisc.h"
#include "HAL/PlatformTime.h"
#include "Headless/HeadlessFrameStats.h"
#include "Headless/HeadlessViewport.h"
#include "Headless/HeadlessRenderer.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/App.h"
#include "RHI.h"
#include "RenderCore.h"
#include "RenderingThread.h"
#include "SceneViewExtension.h"
#include "UnrealClient.h"

#include <limits>

namespace
{
	/// Takes part in every frame so that the headless renderer draws.
	class FIdleExtension : public FSceneViewExtensionBase
	{
	public:
		explicit FIdleExtension(const FAutoRegister& AutoRegister) : FSceneViewExtensionBase(AutoRegister) {}
	};

	using FFrameStatsTest = FEngineWorldTest;
} // namespace

TEST_F(FFrameStatsTest, ApplicationDeltaIsTheFramesRealStepWhateverTheDilation)
{
	ASSERT_TRUE(StartEngine());
	UGameplayStatics::SetGlobalTimeDilation(World(), 0.25f);
	Loop.Tick(0.02f);
	// The step is a float, so the expected value is widened from 0.02f; the double literal 0.02
	// would differ slightly. The world's own delta is 0.02 * 0.25 = 0.005.
	EXPECT_DOUBLE_EQ(FApp::GetDeltaTime(), static_cast<double>(0.02f));
	EXPECT_FLOAT_EQ(World()->GetDeltaSeconds(), 0.005f);

	World()->SetGamePaused(true);
	Loop.Tick(0.03f);
	EXPECT_DOUBLE_EQ(FApp::GetDeltaTime(), static_cast<double>(0.03f)) << "pause does not stop the application";
}

TEST_F(FFrameStatsTest, MeasuredTimesArePublishedAtTheStartOfTheNextFrame)
{
	ASSERT_TRUE(StartEngine());
	// The extension system keeps only weak references, so this local reference is what keeps the
	// extension taking part until the test ends.
	const TSharedRef<FIdleExtension, ESPMode::ThreadSafe> Extension =
		FSceneViewExtensions::NewExtension<FIdleExtension>();
	FHeadlessRenderSettings Settings;
	// The three passes add up to 1200 + 800 + 500 = 2500 microseconds, which is the 2500 * 1000
	// nanosecond cycles expected below.
	Settings.PrepassMicroseconds = 1200;
	Settings.BasePassMicroseconds = 800;
	Settings.TonemapMicroseconds = 500;
	FHeadlessRenderer::SetSettings(Settings);

	Loop.Tick(1.f / 60.f);
	// Waits until the render thread has finished the frame. Without it the next tick could start
	// before the frame's times were reported, and the zero below would not prove that publishing
	// waits.
	FlushRenderingCommands();
	EXPECT_EQ(RHIGetGPUFrameCycles(0), 0u) << "nothing is published before the next frame starts";

	Loop.Tick(1.f / 60.f);
	// The GPU clock's advance during the rendered frame, in nanosecond cycles.
	EXPECT_EQ(RHIGetGPUFrameCycles(0), 2500u * 1000u);
	EXPECT_GT(GGameThreadTime, 0u) << "the previous frame's tick took real time";
	EXPECT_GT(GRenderThreadTime, 0u) << "the rendered frame took real time on the render thread";
	EXPECT_EQ(GRHIThreadTime, 0u) << "no RHI thread runs";

	// A stopped platform clock (a test's, or the headless run's, which moves only by the frame step) does not stop
	// the measurement: what the frame cost is timed on a clock of its own.
	FPlatformTime::InstallManualClock(10.0);
	// This tick publishes the frame from before the clock stopped; the second tick publishes this
	// one, the first to run wholly under the stopped clock.
	Loop.Tick(1.f / 60.f);
	FlushRenderingCommands();
	Loop.Tick(1.f / 60.f);
	EXPECT_GT(GGameThreadTime, 0u);
	EXPECT_GT(GRenderThreadTime, 0u);
	EXPECT_EQ(RHIGetGPUFrameCycles(0), 2500u * 1000u);
	FlushRenderingCommands();
}

TEST_F(FFrameStatsTest, FixedTimingsReplaceTheMeasuredOnesUntilReleased)
{
	ASSERT_TRUE(StartEngine());
	FHeadlessFrameTimings Timings;
	// Four different values, so that two timings swapped on the way to their globals would be
	// noticed.
	Timings.GameThreadCycles = 11;
	Timings.RenderThreadCycles = 22;
	Timings.RHIThreadCycles = 33;
	Timings.GPUFrameCycles = 44;
	FHeadlessFrameStats::SetFixedTimings(Timings);
	Loop.Tick(1.f / 60.f);
	EXPECT_EQ(GGameThreadTime, 11u);
	EXPECT_EQ(GRenderThreadTime, 22u);
	EXPECT_EQ(GRHIThreadTime, 33u);
	EXPECT_EQ(RHIGetGPUFrameCycles(0), 44u);

	FPlatformTime::InstallManualClock(10.0);
	FHeadlessFrameStats::UseMeasuredTimings();
	Loop.Tick(1.f / 60.f);
	// No extension is registered in this test, so nothing is drawn and the GPU time falls to zero.
	// The values 33 and 44 must not linger after the release.
	EXPECT_EQ(GRHIThreadTime, 0u);
	EXPECT_EQ(RHIGetGPUFrameCycles(0), 0u);
}

TEST_F(FFrameStatsTest, GpuFrameLongerThanTheCycleCounterSaturates)
{
	// 5,000,000,000 does not fit in 32 bits (the maximum is 4,294,967,295). Plain truncation would
	// give 705,032,704, a believable but wrong time. No engine is needed, as the report and the
	// publishing are called directly.
	FHeadlessFrameStats::ReportRenderFrame(5, 5000000000ull);
	FHeadlessFrameStats::PublishFrame(0);
	EXPECT_EQ(RHIGetGPUFrameCycles(0), std::numeric_limits<uint32>::max());
	EXPECT_EQ(GRenderThreadTime, 5u);
}

TEST_F(FFrameStatsTest, GameViewportIsTheHeadlessWindowThatWidgetsSee)
{
	ASSERT_TRUE(StartEngine());
	ASSERT_NE(GEngine->GameViewport, nullptr);
	ASSERT_NE(GEngine->GameViewport->Viewport, nullptr);
	EXPECT_EQ(GEngine->GameViewport->Viewport->GetSizeXY(), FIntPoint(1920, 1080));

	// Fractions are rounded to the nearest pixel: 1280.4 becomes 1280 and 720.6 becomes 721, where
	// truncation would give 720.
	UE::UMG::FViewport::Get().SetViewportSize(FVector2D(1280.4, 720.6));
	EXPECT_EQ(GEngine->GameViewport->Viewport->GetSizeXY(), FIntPoint(1280, 721));
	EXPECT_EQ(UE::UMG::FViewport::Get().GetViewportSize(), FVector2D(1280.0, 721.0));

	// Set from the headless side this time and read from the widget side. A negative width becomes
	// 0 and leaves the height alone.
	FHeadlessViewport::Get().SetSize(-5, 600);
	EXPECT_EQ(UE::UMG::FViewport::Get().GetViewportSize(), FVector2D(0.0, 600.0));
	// The viewport is shared by the whole process, so the default size is put back for later
	// tests.
	UE::UMG::FViewport::Get().ResetForTests();
	EXPECT_EQ(GEngine->GameViewport->Viewport->GetSizeXY(), FIntPoint(1920, 1080));
}

TEST_F(FFrameStatsTest, HardwareNamesSayWhatRunsTheGame)
{
	EXPECT_EQ(GRHIAdapterName, FString(TEXT("Headless renderer (no GPU)")));
	const FString Cpu = FPlatformMisc::GetCPUBrand();
	EXPECT_FALSE(Cpu.TrimStartAndEnd().IsEmpty());
	EXPECT_EQ(FPlatformMisc::GetCPUBrand(), Cpu);
}
