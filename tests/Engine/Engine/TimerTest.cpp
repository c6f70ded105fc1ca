#include "EngineTestFixture.h"

#include "GameFramework/WorldSettings.h"
#include "TimerManager.h"

namespace
{
	/// Runs a timer manager for Frames frames of Step seconds; returns the call count of a timer set before frame 0.
	struct FTimerCase
	{
		float Rate;
		bool bLoop;
		float FirstDelay;
		float Step;
		int32 Frames;
		int32 ExpectedCalls;
	};
} // namespace

TEST(TimerManagerTest, RateLoopAndFirstDelay)
{
	const FTimerCase Cases[] = {
		{0.5f, false, -1.f, 0.1f, 4, 0},  // 0.4 s: not yet
		{0.5f, false, -1.f, 0.1f, 7, 1},  // counted from the first tick: fires once
		{0.5f, false, -1.f, 0.1f, 30, 1}, // once only
		{0.27f, true, -1.f, 0.1f, 11, 3}, // looping every 0.27 s over 1.0 s of counting
		{0.1f, true, -1.f, 0.35f, 2, 3},  // a long frame catches up several calls
		{1.f, true, 0.f, 0.1f, 2, 1},	  // a first delay of 0 fires at the next tick
		{1.f, true, 0.25f, 0.1f, 5, 1},	  // the first delay replaces the rate once
		{0.f, false, -1.f, 0.1f, 10, 0},  // rate 0 sets nothing
		{-1.f, true, -1.f, 0.1f, 10, 0},  // a negative rate neither
	};
	for (const FTimerCase& Case : Cases)
	{
		FTimerManager Timers;
		int32 Calls = 0;
		FTimerHandle Handle;
		Timers.SetTimer(
			Handle, [&Calls] { ++Calls; }, Case.Rate, Case.bLoop, Case.FirstDelay);
		EXPECT_EQ(Handle.IsValid(), Case.Rate > 0.f);
		for (int32 Frame = 0; Frame < Case.Frames; ++Frame)
		{
			Timers.BeginFrame();
			Timers.Tick(Case.Step);
		}
		EXPECT_EQ(Calls, Case.ExpectedCalls)
			<< "rate " << Case.Rate << " loop " << Case.bLoop << " frames " << Case.Frames;
	}
}

TEST(TimerManagerTest, RateZeroClearsAndQueries)
{
	FTimerManager Timers;
	FTimerHandle Handle;
	int32 Calls = 0;
	Timers.SetTimer(
		Handle, [&Calls] { ++Calls; }, 1.f, true);
	EXPECT_TRUE(Timers.IsTimerActive(Handle));
	EXPECT_TRUE(Timers.IsTimerPending(Handle));
	Timers.BeginFrame();
	Timers.Tick(0.25f);
	EXPECT_FALSE(Timers.IsTimerPending(Handle));
	EXPECT_NEAR(Timers.GetTimerRemaining(Handle), 1.f, 1e-5);
	Timers.BeginFrame();
	Timers.Tick(0.25f);
	EXPECT_NEAR(Timers.GetTimerElapsed(Handle), 0.25f, 1e-5);
	Timers.PauseTimer(Handle);
	EXPECT_FALSE(Timers.IsTimerActive(Handle));
	Timers.BeginFrame();
	Timers.Tick(5.f);
	EXPECT_EQ(Calls, 0);
	Timers.UnPauseTimer(Handle);
	EXPECT_NEAR(Timers.GetTimerRemaining(Handle), 0.75f, 1e-5);

	Timers.SetTimer(
		Handle, [&Calls] { ++Calls; }, 0.f, false);
	EXPECT_FALSE(Handle.IsValid());
	EXPECT_EQ(Timers.GetNumTimers(), 0);
	EXPECT_EQ(Timers.GetTimerRemaining(Handle), -1.f);
}

TEST_F(FEngineWorldTest, TimersRunOnDilatedTimeAndSkipDeadObjects)
{
	ASSERT_TRUE(StartEngine());
	AEngineTestActor* Actor = Spawn<AEngineTestActor>();
	World()->GetWorldSettings()->SetTimeDilation(0.5f);
	World()->GetTimerManager().SetTimer(Actor->TestTimer, Actor, &AEngineTestActor::OnTestTimer, 0.5f, true);
	for (int32 Frame = 0; Frame < 10; ++Frame)
	{
		Loop.Tick(0.1f);
	}
	// 1.0 s of real time is 0.5 s of world time, counted from the first timer tick.
	EXPECT_EQ(Actor->NumTimerCalls, 0);
	Loop.Tick(0.1f);
	Loop.Tick(0.1f);
	EXPECT_EQ(Actor->NumTimerCalls, 1);

	// A timer whose object is gone is skipped and removed.
	AEngineTestActor* Doomed = Spawn<AEngineTestActor>();
	FTimerHandle DoomedHandle;
	World()->GetTimerManager().SetTimer(
		DoomedHandle, FTimerDelegate::CreateUObject(Doomed, &AEngineTestActor::OnTestTimer), 0.05f, true);
	Doomed->Destroy();
	Loop.Tick(0.1f);
	EXPECT_EQ(Doomed->NumTimerCalls, 0);
	EXPECT_FALSE(World()->GetTimerManager().TimerExists(DoomedHandle));
}

TEST_F(FEngineWorldTest, ClearAndRearmInsideTheCallback)
{
	ASSERT_TRUE(StartEngine());
	AEngineTestActor* Clearer = Spawn<AEngineTestActor>();
	Clearer->bClearTimerInCallback = true;
	World()->GetTimerManager().SetTimer(Clearer->TestTimer, Clearer, &AEngineTestActor::OnTestTimer, 0.1f, true);
	Loop.Tick(0.1f);
	// One long frame would catch up three calls; the clear inside the first stops them.
	Loop.Tick(0.35f);
	EXPECT_EQ(Clearer->NumTimerCalls, 1);
	EXPECT_FALSE(Clearer->TestTimer.IsValid());

	AEngineTestActor* Rearmer = Spawn<AEngineTestActor>();
	Rearmer->bRearmTimerInCallback = true;
	World()->GetTimerManager().SetTimer(Rearmer->TestTimer, Rearmer, &AEngineTestActor::OnTestTimer, 0.1f, false);
	Loop.Tick(0.05f);
	Loop.Tick(0.1f);
	EXPECT_EQ(Rearmer->NumTimerCalls, 1);
	EXPECT_TRUE(World()->GetTimerManager().IsTimerActive(Rearmer->TestTimer));
	for (int32 Frame = 0; Frame < 6; ++Frame)
	{
		Loop.Tick(0.1f);
	}
	EXPECT_EQ(Rearmer->NumTimerCalls, 2);
	EXPECT_FALSE(World()->GetTimerManager().IsTimerActive(Rearmer->TestTimer));
}
