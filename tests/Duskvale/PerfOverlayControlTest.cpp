/*
 * Tests the performance overlay subsystem: when it exists, how F3 shows and hides its panel, how
 * F6 and F7 step the scalability level, and how it shuts down. Keys go in through the player
 * controller and take effect in the next frame, while some tests call SetOverlayVisible,
 * ApplyQualityLevel or RefreshOverlay directly. Gathered frames collect in a window that a refresh
 * turns into panel rows, so tests that read rows first run frames until a refresh. Settings,
 * console variables and the manual clock are global, so tests set the values they depend on.
 */
#include "PerfOverlayTestFixture.h"

#include "GpuPassTimer.h"
#include "TKVDemoDirector.h"
#include "TKVPerfOverlayWidget.h"
#include "WorldTypeRows.h"
#include "Headless/GameViewportWidgets.h"
#include "Engine/World.h"
#include "GameFramework/GameUserSettings.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformTime.h"
#include "Kismet/GameplayStatics.h"
#include "RHICommandList.h"
#include "RenderingThread.h"
#include "SceneViewExtension.h"
#include "UObject/Package.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
	using FAccess = FTKVPerfOverlaySubsystemTestAccess;

	// Looked up at each call and not kept, so the tests also get the current object after
	// RestartProgram. It is used without a null check, so do not call it while the settings are
	// switched off.
	UGameUserSettings* Settings()
	{
		return UGameUserSettings::GetGameUserSettings();
	}

	float ScreenPercentage()
	{
		return IConsoleManager::Get().FindConsoleVariable(TEXT("r.ScreenPercentage"))->GetFloat();
	}
} // namespace

TEST_F(FPerfOverlayTest, MadeOnlyForGameAndPlayInEditorWorlds)
{
	// The class default object can answer the question without a subsystem having been made for
	// the world.
	const UTKVPerfOverlaySubsystem* Defaults = GetDefault<UTKVPerfOverlaySubsystem>();
	for (const FWorldTypeRow& Case : WorldTypeRows)
	{
		UWorld* Other =
			UWorld::CreateWorld(Case.Type, nullptr, FName(*FString::Printf(TEXT("OverlayWorld%d"), (int32)Case.Type)));
		Other->InitWorld();
		EXPECT_EQ(Defaults->ShouldCreateSubsystem(Other), Case.bPlaysGame) << (int32)Case.Type;
		// Checks that the engine really follows the answer when it sets up the world's subsystems.
		EXPECT_EQ(Other->GetSubsystem<UTKVPerfOverlaySubsystem>() != nullptr, Case.bPlaysGame) << (int32)Case.Type;
		Other->EndWorld(EEndPlayReason::Quit);
	}
	// Neither null nor an outer that is not a world may get an overlay.
	EXPECT_FALSE(Defaults->ShouldCreateSubsystem(nullptr));
	EXPECT_FALSE(Defaults->ShouldCreateSubsystem(GetTransientPackage()));
}

TEST_F(FPerfOverlayTest, StartsHiddenAndShowstatsShowsItBeforeTheFirstFrame)
{
	EXPECT_FALSE(FAccess::IsVisible(*Overlay()));
	// Panel and timer are made at the first show, so a run that does not use the overlay has
	// neither.
	EXPECT_EQ(Panel(), nullptr);
	EXPECT_EQ(FAccess::Timer(*Overlay()), nullptr);

	ASSERT_TRUE(RestartProgram(TEXT("-showstats")));
	ASSERT_NE(Panel(), nullptr) << "the player controller exists when the world begins play";
	EXPECT_TRUE(FAccess::IsVisible(*Overlay()));
	int32 ZOrder = 0;
	ASSERT_TRUE(UE::UMG::FViewport::Get().GetZOrder(Panel(), ZOrder));
	EXPECT_EQ(ZOrder, UTKVPerfOverlaySubsystem::PanelZOrder);
	EXPECT_TRUE(FAccess::Timer(*Overlay())->bTimingActive.load());
}

TEST_F(FPerfOverlayTest, ShowMakesTimerAndPanelOnceAndHideKeepsThem)
{
	Overlay()->SetOverlayVisible(true);
	UTKVPerfOverlayWidget* Widget = Panel();
	FGpuPassTimer* Timer = FAccess::Timer(*Overlay());
	ASSERT_NE(Widget, nullptr);
	ASSERT_NE(Timer, nullptr);
	EXPECT_TRUE(Timer->bTimingActive.load());
	EXPECT_TRUE(Widget->IsInViewport());
	EXPECT_EQ(Widget->GetOwningPlayer(), PC());
	// The timer is the one registered view extension. The same count after the second show means
	// that no second timer was added.
	EXPECT_EQ(FSceneViewExtensions::GetNumRegistered(), 1);

	Frames(5, Step);
	const int32 Gathered = FAccess::FrameCount(*Overlay());
	EXPECT_EQ(Gathered, 5);
	Overlay()->SetOverlayVisible(false);
	EXPECT_FALSE(Widget->IsInViewport());
	EXPECT_FALSE(Timer->bTimingActive.load());
	// The same objects have to survive hiding; only the viewport entry and the timing flag change.
	EXPECT_EQ(Panel(), Widget);
	EXPECT_EQ(FAccess::Timer(*Overlay()), Timer);
	EXPECT_EQ(FAccess::FrameCount(*Overlay()), Gathered) << "hiding keeps the window";
	Frames(3, Step);
	EXPECT_EQ(FAccess::FrameCount(*Overlay()), Gathered) << "nothing is gathered while hidden";

	Overlay()->SetOverlayVisible(true);
	EXPECT_EQ(Panel(), Widget);
	EXPECT_EQ(FAccess::Timer(*Overlay()), Timer);
	EXPECT_TRUE(Timer->bTimingActive.load());
	EXPECT_TRUE(Widget->IsInViewport());
	EXPECT_EQ(FAccess::FrameCount(*Overlay()), 0) << "showing starts a new window";
	EXPECT_EQ(FSceneViewExtensions::GetNumRegistered(), 1);

	// Taken off the screen by someone else while shown: the next frame puts it back.
	Widget->RemoveFromParent();
	// The repair happens in the subsystem's own frame and has to use the original Z order again.
	Frame(Step);
	int32 ZOrder = 0;
	ASSERT_TRUE(UE::UMG::FViewport::Get().GetZOrder(Widget, ZOrder));
	EXPECT_EQ(ZOrder, UTKVPerfOverlaySubsystem::PanelZOrder);
}

TEST_F(FPerfOverlayTest, F3TogglesThePanel)
{
	PressInOneFrame({EKeys::F3});
	EXPECT_TRUE(FAccess::IsVisible(*Overlay()));
	ASSERT_NE(Panel(), nullptr);
	EXPECT_TRUE(Panel()->IsInViewport());
	Frame(Step);
	EXPECT_TRUE(FAccess::IsVisible(*Overlay())) << "held keys count once";

	PressInOneFrame({EKeys::F3});
	EXPECT_FALSE(FAccess::IsVisible(*Overlay()));
	EXPECT_FALSE(Panel()->IsInViewport());
}

// F3 is handled before F7: the toggle hides the panel and the quality change then brings it back.
// In the opposite order the panel would end up hidden.
TEST_F(FPerfOverlayTest, F3AndF7InOneFrameHideThenTheQualityChangeShowsAgain)
{
	Settings()->SetOverallScalabilityLevel(1);
	Overlay()->SetOverlayVisible(true);
	// Four frames are in the window beforehand, so a count of 1 below can only come from a
	// restart; without one it would be 5.
	Frames(4, Step);

	PressInOneFrame({EKeys::F3, EKeys::F7});
	EXPECT_TRUE(FAccess::IsVisible(*Overlay()));
	EXPECT_TRUE(Panel()->IsInViewport());
	EXPECT_EQ(Settings()->GetOverallScalabilityLevel(), 2);
	EXPECT_EQ(FAccess::ChangedText(*Overlay()), FString(TEXT("High, 100% render scale")));
	// The window started over at the quality change and then gathered the rest of that frame.
	EXPECT_EQ(FAccess::FrameCount(*Overlay()), 1);
}

struct FQualityKeyCase
{
	const char* Name;
	/// Overall level to set first (-1: a mix whose shadow group is ShadowQuality).
	int32 Overall;
	// Used only if Overall is -1.
	int32 ShadowQuality;
	std::vector<FKey> Keys;
	int32 ExpectedLevel;
};

class FPerfOverlayQualityKeyTest : public FPerfOverlayTest, public testing::WithParamInterface<FQualityKeyCase>
{
};

TEST_P(FPerfOverlayQualityKeyTest, StepsFromTheCurrentLevelSavesAndNotes)
{
	const FQualityKeyCase& Case = GetParam();
	if (Case.Overall >= 0)
	{
		Settings()->SetOverallScalabilityLevel(Case.Overall);
	}
	else
	{
		Settings()->SetOverallScalabilityLevel(2);
		// With one group at another level than the rest there is no common level, and the settings
		// report -1.
		Settings()->SetShadowQuality(Case.ShadowQuality);
		ASSERT_EQ(Settings()->GetOverallScalabilityLevel(), -1);
	}
	// Drops the calls made by the preparation above, so the log holds just what the key press
	// causes.
	Settings()->ClearCallLog();
	// Puts the real-time clock, by which the change note expires, at a known value.
	FPlatformTime::SetManualSeconds(1234.5);

	for (const FKey& Key : Case.Keys)
	{
		PC()->InjectKeyState(Key, true);
	}
	// All keys were injected before this single frame, so F6 and F7 arrive together in the last
	// row.
	Frame(Step);

	EXPECT_EQ(Settings()->GetOverallScalabilityLevel(), Case.ExpectedLevel);
	EXPECT_EQ(Settings()->GetAppliedQualityLevels().GetSingleQualityLevel(), Case.ExpectedLevel) << "applied";
	const TArray<FString>& Calls = Settings()->GetCallLog();
	// Exactly two calls in this order: saving first would store the old level.
	ASSERT_EQ(Calls.Num(), 2);
	EXPECT_EQ(Calls[0], FString::Printf(TEXT("SetOverallScalabilityLevel(%d)"), Case.ExpectedLevel));
	EXPECT_EQ(Calls[1], TEXT("SaveSettings"));
	const TCHAR* const Names[] = {TEXT("Low"), TEXT("Medium"), TEXT("High"), TEXT("Epic")};
	EXPECT_EQ(FAccess::ChangedText(*Overlay()),
			  FString::Printf(TEXT("%s, 100%% render scale"), Names[Case.ExpectedLevel]));
	EXPECT_TRUE(FAccess::IsVisible(*Overlay())) << "a quality change brings the panel up";

	// The note is on the panel at the next refresh.
	ASSERT_TRUE(FramesUntilRefresh());
	EXPECT_EQ(RowNamed(TEXT("Changed to")).Value, FAccess::ChangedText(*Overlay()));
}

// A custom mix steps from its shadow level: 1 + 1 = 2. Level 4 is clamped to 3 before the step, so
// F6 gives 2; clamping afterwards would give 3. At either end the level stays but is still applied
// and saved. F6 and F7 together go from 1 to 2, so raising wins and the two do not cancel out.
INSTANTIATE_TEST_SUITE_P(Keys, FPerfOverlayQualityKeyTest,
						 testing::Values(FQualityKeyCase{"F7Raises", 2, 0, {EKeys::F7}, 3},
										 FQualityKeyCase{"F7AtTheTopAppliesAgain", 3, 0, {EKeys::F7}, 3},
										 FQualityKeyCase{"F6AtTheBottomAppliesAgain", 0, 0, {EKeys::F6}, 0},
										 FQualityKeyCase{"F6Lowers", 2, 0, {EKeys::F6}, 1},
										 FQualityKeyCase{"CustomMixStepsFromShadows", -1, 1, {EKeys::F7}, 2},
										 FQualityKeyCase{"CinematicStepsFromShadowsClamped", 4, 0, {EKeys::F6}, 2},
										 FQualityKeyCase{"F6AndF7TogetherRaise", 1, 0, {EKeys::F6, EKeys::F7}, 2}),
						 [](const testing::TestParamInfo<FQualityKeyCase>& Info)
						 { return std::string(Info.param.Name); });

TEST_F(FPerfOverlayTest, QualityStepIsSavedAndHoldsOnTheNextStart)
{
	ASSERT_EQ(Settings()->GetOverallScalabilityLevel(), 3) << "the first start detected the level";
	PressInOneFrame({EKeys::F6});
	Frame(Step);
	// Two presses lead from 3 to 2 to 1, which differs from the detected 3, so a restart that
	// ignored the saved value would be noticed.
	PressInOneFrame({EKeys::F6});
	EXPECT_EQ(Settings()->GetOverallScalabilityLevel(), 1);

	ASSERT_TRUE(RestartProgram());
	EXPECT_EQ(Settings()->GetOverallScalabilityLevel(), 1);
	EXPECT_FALSE(FAccess::IsVisible(*Overlay())) << "a new start begins hidden";
}

TEST_F(FPerfOverlayTest, WithoutSettingsObjectQualityKeysDoNothing)
{
	UGameUserSettings::SetGameUserSettingsAvailableForTesting(false);
	PressInOneFrame({EKeys::F7});
	PressInOneFrame({EKeys::F6});
	// The direct call has to give up as well, before it stores a note or shows the panel.
	Overlay()->ApplyQualityLevel(1);
	EXPECT_FALSE(FAccess::IsVisible(*Overlay())) << "the panel does not pop up";
	EXPECT_TRUE(FAccess::ChangedText(*Overlay()).IsEmpty());

	Overlay()->SetOverlayVisible(true);
	ASSERT_TRUE(FramesUntilRefresh());
	// With no settings to ask, the row stays in place with a question mark as its value.
	EXPECT_EQ(RowNamed(TEXT("Scalability")).Value, FString(TEXT("?")));
	EXPECT_FALSE(HasRow(TEXT("Changed to")));
	// The switch is static and not part of the fixture object, so the test turns it back on
	// itself.
	UGameUserSettings::SetGameUserSettingsAvailableForTesting(true);
}

TEST_F(FPerfOverlayTest, WithoutDirectorTheScreenPercentageIsLeftAlone)
{
	// An odd value that no quality level would write, so any write to the variable shows.
	IConsoleManager::Get().FindConsoleVariable(TEXT("r.ScreenPercentage"))->Set(TEXT("77"), ECVF_SetByConsole);
	Overlay()->ApplyQualityLevel(1);
	EXPECT_FLOAT_EQ(ScreenPercentage(), 77.f);
	// The note does not read the variable: without a director it says 100% although 77 is set.
	EXPECT_EQ(FAccess::ChangedText(*Overlay()), FString(TEXT("Medium, 100% render scale")));
}

TEST_F(FPerfOverlayTest, OutOfRangeLevelIsClampedNotIndexed)
{
	// The level also picks the name in the note, so it has to be clamped to 0 to 3 before either
	// use.
	Overlay()->ApplyQualityLevel(9);
	EXPECT_EQ(Settings()->GetOverallScalabilityLevel(), 3);
	EXPECT_EQ(FAccess::ChangedText(*Overlay()), FString(TEXT("Epic, 100% render scale")));
	Overlay()->ApplyQualityLevel(-4);
	EXPECT_EQ(Settings()->GetOverallScalabilityLevel(), 0);
}

TEST_F(FPerfOverlayTest, ChangeNoteShowsForFourSecondsOfRealTime)
{
	FPlatformTime::SetManualSeconds(2000.0);
	Overlay()->ApplyQualityLevel(2);
	struct FCase
	{
		double SecondsLater;
		bool bShown;
	};
	// The limit itself is excluded: 3.9 s still shows the note and 4.0 s does not.
	const FCase Cases[] = {{0.0, true}, {3.9, true}, {4.0, false}, {60.0, false}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.SecondsLater);
		FPlatformTime::SetManualSeconds(2000.0 + Case.SecondsLater);
		Frame(Step);
		// Rebuilds the rows right away, so the check does not depend on when the next regular
		// refresh falls.
		Overlay()->RefreshOverlay();
		EXPECT_EQ(HasRow(TEXT("Changed to")), Case.bShown);
	}
}

TEST_F(FPerfOverlayTest, PanelKeepsUpdatingWhilePaused)
{
	Overlay()->SetOverlayVisible(true);
	World()->SetGamePaused(true);
	const double PausedAt = World()->GetTimeSeconds();
	ASSERT_TRUE(FramesUntilRefresh());
	// Game time stood still while the window filled up, so the FPS row must come from a clock that
	// pausing does not stop.
	EXPECT_EQ(World()->GetTimeSeconds(), PausedAt);
	EXPECT_EQ(RowNamed(TEXT("FPS")).Value, FString(TEXT("64")));

	// Keys work while paused too.
	PressInOneFrame({EKeys::F3});
	EXPECT_FALSE(FAccess::IsVisible(*Overlay()));
}

TEST_F(FPerfOverlayTest, WindowCountsApplicationTimeNotDilatedTime)
{
	Overlay()->SetOverlayVisible(true);
	UGameplayStatics::SetGlobalTimeDilation(World(), 0.25f);
	Frames(8, Step);
	// Dilated time would add up to a quarter of this, two steps in place of eight.
	EXPECT_DOUBLE_EQ(FAccess::FrameTimeSum(*Overlay()), 8.0 * Step);
}

TEST_F(FPerfOverlayTest, WithoutPlayerControllerKeysAreIgnoredAndStatisticsGrowUntilAPanelExists)
{
	PC()->Destroy();
	// Lets the destruction take effect before the world is asked for its first controller.
	Frame(Step);
	ASSERT_EQ(World()->GetFirstPlayerController(), nullptr);

	Overlay()->SetOverlayVisible(true);
	EXPECT_EQ(Panel(), nullptr);
	Frames(32, Step);
	// The window is cleared only when a panel takes the data. Its time starts over all the same,
	// so the next attempt comes after another full interval and not in each frame.
	EXPECT_EQ(FAccess::FrameCount(*Overlay()), 32) << "a refresh without a panel keeps the window";
	EXPECT_DOUBLE_EQ(FAccess::WindowTime(*Overlay()), 0.0) << "the window's time starts over at every attempt";
	Frames(8, Step);
	EXPECT_EQ(FAccess::FrameCount(*Overlay()), 40);
	Overlay()->ApplyQualityLevel(1);
	EXPECT_EQ(Panel(), nullptr);

	FString Error;
	ASSERT_NE(World()->SpawnPlayActor(FString(), Error), nullptr) << *Error;
	// The overlay already counts as visible, yet calling this again makes the panel that was not
	// possible earlier.
	Overlay()->SetOverlayVisible(true);
	ASSERT_NE(Panel(), nullptr);
	EXPECT_EQ(Panel()->GetOwningPlayer(), World()->GetFirstPlayerController());
	ASSERT_TRUE(FramesUntilRefresh());
	EXPECT_TRUE(HasRow(TEXT("PERFORMANCE")));
}

TEST_F(FPerfOverlayTest, DeinitializationStopsTimingWaitsForTheRenderThreadThenReleases)
{
	Overlay()->SetOverlayVisible(true);
	Frames(3, Step);
	// A weak pointer, since a shared one would keep the timer alive and the last checks could not
	// see it being released.
	const TWeakPtr<FGpuPassTimer, ESPMode::ThreadSafe> Weak = FAccess::WeakTimer(*Overlay());
	ASSERT_TRUE(Weak.IsValid());

	// A render command still queued at de-initialisation waits until the timing is switched off, then looks again
	// a little later: the timer must still be alive, since the subsystem waits for the render thread before it lets go.
	std::atomic<bool> bSawInactive{false};
	std::atomic<bool> bAliveAfterwards{false};
	// Points into the timer itself, so the loop below relies on the timer living until the command
	// is done, which is the rule under test.
	const std::atomic<bool>* Active = &FAccess::Timer(*Overlay())->bTimingActive;
	ENQUEUE_RENDER_COMMAND(ProbeDeinitialize)
	(
		[Active, Weak, &bSawInactive, &bAliveAfterwards](FRHICommandListImmediate&)
		{
			// If the flag is never cleared, the deadline ends the loop and bSawInactive stays
			// false: the test fails and does not hang.
			const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
			while (Active->load() && std::chrono::steady_clock::now() < Deadline)
			{
				std::this_thread::yield();
			}
			bSawInactive = !Active->load();
			// Gives the game thread time to let go of the timer too early, if it did not wait for
			// this command.
			std::this_thread::sleep_for(std::chrono::milliseconds(20));
			bAliveAfterwards = Weak.IsValid();
		});

	// Must not return before the queued command has finished, because that command writes to the
	// local atomics above.
	Loop.Exit();
	EXPECT_TRUE(bSawInactive.load());
	EXPECT_TRUE(bAliveAfterwards.load());
	EXPECT_FALSE(Weak.IsValid());
	// The registry does not own its extensions, so releasing the timer is enough to empty it.
	EXPECT_EQ(FSceneViewExtensions::GetNumRegistered(), 0) << "the registry's weak entry is gone";
}

struct FDirectorCase
{
	const char* Name;
	// Chooses which director property receives Percentage: the entry for Level, or the single game
	// percentage.
	bool bFromScalability;
	/// The director's percentage for Level (per level) or its game percentage.
	float Percentage;
	int32 Level;
	/// r.ScreenPercentage afterwards (77 before the step: untouched).
	float ExpectedVariable;
	const TCHAR* ExpectedNote;
};

class FPerfOverlayDirectorTest : public FPerfOverlayTest, public testing::WithParamInterface<FDirectorCase>
{
protected:
	ATKVDemoDirector* SpawnDirector(bool bFromScalability, float Percentage, int32 Level)
	{
		ATKVDemoDirector* Director = World()->SpawnActor<ATKVDemoDirector>();
		if (Director)
		{
			Director->bScreenPercentageFromScalability = bFromScalability;
			// In the per-level case 67 is a decoy that no row expects, so reading the wrong
			// property fails the test.
			Director->GameScreenPercentage = bFromScalability ? 67.f : Percentage;
			if (bFromScalability)
			{
				// The components X, Y, Z and W stand for levels 0 to 3. The pointers make them
				// reachable by index, so Level has to stay within that range.
				double* ByLevel[] = {
					&Director->ScreenPercentagePerScalability.X, &Director->ScreenPercentagePerScalability.Y,
					&Director->ScreenPercentagePerScalability.Z, &Director->ScreenPercentagePerScalability.W};
				*ByLevel[Level] = Percentage;
			}
		}
		return Director;
	}
};

TEST_P(FPerfOverlayDirectorTest, QualityStepTakesTheFirstDirectorsScreenPercentage)
{
	const FDirectorCase& Case = GetParam();
	ASSERT_NE(SpawnDirector(Case.bFromScalability, Case.Percentage, Case.Level), nullptr);
	// A second director never counts.
	ASSERT_NE(SpawnDirector(!Case.bFromScalability, 33.f, Case.Level), nullptr);
	// The director's begin play wrote its own percentage by console command; a code write after it still counts.
	IConsoleManager::Get().FindConsoleVariable(TEXT("r.ScreenPercentage"))->Set(TEXT("77"), ECVF_SetByConsole);

	Overlay()->ApplyQualityLevel(Case.Level);
	EXPECT_FLOAT_EQ(ScreenPercentage(), Case.ExpectedVariable);
	EXPECT_EQ(FAccess::ChangedText(*Overlay()), FString(Case.ExpectedNote));
}

// The variable gets 57.5 as it is, while the note rounds it to 58%. Zero and negative percentages
// count as "not set": the variable stays at 77 and the note says 100%.
INSTANTIATE_TEST_SUITE_P(
	Directors, FPerfOverlayDirectorTest,
	testing::Values(FDirectorCase{"PerLevel", true, 58.f, 1, 58.f, TEXT("Medium, 58% render scale")},
					FDirectorCase{"PerLevelTop", true, 80.f, 3, 80.f, TEXT("Epic, 80% render scale")},
					// Written unrounded ("%g"), unlike the director's own command.
					FDirectorCase{"GamePercentageUnrounded", false, 57.5f, 2, 57.5f, TEXT("High, 58% render scale")},
					FDirectorCase{"ZeroLeavesTheVariable", true, 0.f, 1, 77.f, TEXT("Medium, 100% render scale")},
					FDirectorCase{"NegativeLeavesTheVariable", false, -5.f, 0, 77.f, TEXT("Low, 100% render scale")}),
	[](const testing::TestParamInfo<FDirectorCase>& Info) { return std::string(Info.param.Name); });

TEST_F(FPerfOverlayTest, F7WithADirectorSetsItsPercentageForTheNewLevel)
{
	Settings()->SetOverallScalabilityLevel(0);
	ASSERT_NE(World()->SpawnActor<ATKVDemoDirector>(), nullptr);
	PressInOneFrame({EKeys::F7});
	// The director is spawned with its defaults, so 58 is its own entry for level 1, the level F7
	// reaches from 0.
	EXPECT_FLOAT_EQ(ScreenPercentage(), 58.f);
	EXPECT_EQ(FAccess::ChangedText(*Overlay()), FString(TEXT("Medium, 58% render scale")));
	ASSERT_TRUE(FramesUntilRefresh());
	// 58% of 1920x1080 is 1113.6 by 626.4, and each side is rounded to the nearest whole pixel.
	EXPECT_EQ(RowNamed(TEXT("Render resolution")).Value, FString(TEXT("1114x626  (58%)")));
}
