/*
 * Drives the demo director through its final phases in a test world and checks what the player
 * would see, hear and be able to do. Deaths are reported through the test access, so the victory
 * sequence runs on demand: time slows, normal speed returns, and the card appears. Later tests
 * jump between phases with SkipTo, then play one run from Waiting to Victory by scripted kills and
 * moves. The last test checks the geometry of the cinematic lights. The tests step the clock
 * themselves, so step sizes and the order of steps and reports decide which frame an effect lands
 * on.
 */
#include "DirectorTestFixture.h"

#include "Headless/GameViewportWidgets.h"
#include "Components/AudioComponent.h"
#include "Components/PointLightComponent.h"
#include "Components/SpotLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "NiagaraComponent.h"
#include "TKVDemoDirectorShared.h"
#include "TKVDemoHUDWidget.h"
#include "TKVDemoProgressSubsystem.h"
#include "TKVDemoVictoryWidget.h"
#include "UObject/Package.h"
#include "Engine/Texture2D.h"

using FAccess = FTKVDemoDirectorTestAccess;

namespace
{
	constexpr float Dt = 1.f / 60.f;
} // namespace

// Adds readouts of the two values that outlast a single phase change: the saved checkpoint and the
// world's time dilation.
class FDirectorEndTest : public FDirectorWorldTest
{
protected:
	UTKVDemoProgressSubsystem* Progress() const
	{
		// The subsystem belongs to the game instance, not to the director or the world, so it is
		// looked up again on each call.
		return UGameInstance::GetSubsystem<UTKVDemoProgressSubsystem>(GameInstance());
	}

	float Dilation() const { return UGameplayStatics::GetGlobalTimeDilation(World()); }
};

TEST_F(FDirectorEndTest, TheBossPhaseSetsTheCheckpointFreesThePlayerAndShowsTheBossBar)
{
	StartInWave();
	Director->SkipTo(ETKVDemoPhase::Boss);
	EXPECT_EQ(Director->GetPhase(), ETKVDemoPhase::Boss);
	EXPECT_EQ(Progress()->Checkpoint, 1);
	EXPECT_TRUE(Player()->InputEnabled());
	EXPECT_FALSE(PC()->IsMoveInputIgnored());
	EXPECT_FALSE(PC()->IsLookInputIgnored());
	// The skip jumps over Explore, so hiding the relic and the beacon must not depend on the
	// player having reached them.
	EXPECT_TRUE(Director->RelicMesh->bHiddenInGame);
	EXPECT_FALSE(Director->BeaconLight->IsVisible());
	EXPECT_TRUE(HudShows(TEXT("RAMPAGE")));
	EXPECT_TRUE(HudShows(TEXT("Defeat Rampage")));
	EXPECT_TRUE(HudShows(TEXT("Shoot him while he winds up a smash to stagger him")));
	EXPECT_TRUE(HudShows(TEXT("DEFEAT RAMPAGE")));
	EXPECT_TRUE(HudShows(TEXT("Checkpoint"))) << "a skip to the boss always resumes from the checkpoint";
	// This component is null when no fight has started, as the skip to Waiting during the intro
	// shows, so it is checked before use.
	UAudioComponent* Music = FAccess::BossComp(*Director);
	ASSERT_NE(Music, nullptr);
	EXPECT_TRUE(Music->IsPlaying());
}

TEST_F(FDirectorEndTest, TheBosssDeathSlowsTimeThenTheCardComesAfterRealSeconds)
{
	UTexture2D* Logo = NewObject<UTexture2D>(GetTransientPackage(), TEXT("T_DirectorTestLogo"));
	StartInWave(
		[Logo](ATKVDemoDirector& D)
		{
			D.Logo = Logo;
			D.FabURL = TEXT("https://example.com/store");
		});
	Director->SkipTo(ETKVDemoPhase::Boss);
	FAccess::RampageDied(*Director);
	EXPECT_EQ(Director->GetPhase(), ETKVDemoPhase::Victory);
	EXPECT_EQ(Progress()->Checkpoint, 0);
	EXPECT_FLOAT_EQ(Dilation(), 0.3f);
	EXPECT_TRUE(HudShows(TEXT("RAMPAGE DEFEATED")));
	float Volume = 0.f;
	EXPECT_EQ(OneShots(TEXT("SFX_Victory"), &Volume), 1);
	EXPECT_FLOAT_EQ(Volume, 1.f);

	// A second death report changes nothing.
	FAccess::RampageDied(*Director);
	EXPECT_EQ(OneShots(TEXT("SFX_Victory")), 1);

	// Real seconds count, not the slowed game time: steps of 1/8 s of the platform clock (exact in binary).
	double Elapsed = 0.0;
	// -1 means not seen yet. Each time is stored once, on the first step that shows the change, so
	// later steps cannot move it.
	double DilationBackAt = -1.0;
	double CardAt = -1.0;
	// 40 steps make 5 seconds, well past both events, so a card created again on a later frame
	// would show up in the input mode count below.
	for (int32 Index = 0; Index < 40; ++Index)
	{
		Step(0.125f);
		Elapsed += 0.125;
		if (DilationBackAt < 0.0 && Dilation() == 1.f)
		{
			DilationBackAt = Elapsed;
		}
		if (CardAt < 0.0 && FAccess::Victory(*Director))
		{
			CardAt = Elapsed;
		}
	}
	// 11 steps give 1.375 s, still short of 1.4, so the 12th step at 1.5 s is the first to restore
	// normal speed.
	EXPECT_DOUBLE_EQ(DilationBackAt, 1.5) << "first frame past 1.4 real seconds";
	// 24 steps land exactly on the 3.0 s delay and must not show the card; the 25th, at 3.125 s,
	// does. The comparison is therefore strict.
	EXPECT_DOUBLE_EQ(CardAt, 3.125) << "first frame past VictoryDelay, not at it";

	UTKVDemoVictoryWidget* Card = FAccess::Victory(*Director);
	ASSERT_NE(Card, nullptr);
	int32 ZOrder = -1;
	EXPECT_TRUE(UE::UMG::FViewport::Get().GetZOrder(Card, ZOrder));
	EXPECT_EQ(ZOrder, 50);
	EXPECT_EQ(Card->Logo, Logo);
	EXPECT_EQ(Card->FabURL, TEXT("https://example.com/store"));
	EXPECT_TRUE(PC()->bShowMouseCursor);
	EXPECT_EQ(PC()->GetCurrentInputMode(), EInputModeKind::UIOnly);
	EXPECT_TRUE(PC()->DidInputModeFocusWidget());
	// The card takes over the input, so the pawn's own input is off as well as the controller's
	// movement.
	EXPECT_FALSE(Player()->InputEnabled());
	EXPECT_TRUE(PC()->IsMoveInputIgnored());
	UAudioComponent* Ambient = FAccess::AmbientComp(*Director);
	ASSERT_NE(Ambient, nullptr);
	EXPECT_TRUE(Ambient->IsPlaying());
	EXPECT_EQ(PC()->GetInputModeChangeCount(), 1) << "the card is made once";
}

TEST_F(FDirectorEndTest, AShortVictoryDelayBringsTheCardDuringTheSlowMotion)
{
	StartInWave([](ATKVDemoDirector& D) { D.VictoryDelay = 1.0f; });
	FAccess::RampageDied(*Director);
	// 1.2 s lies between the shortened 1.0 s delay and the 1.4 s of slow motion, so the card must
	// be up while time is still slowed. The two timers are independent.
	RunFor(1.2f, 0.1f);
	EXPECT_NE(FAccess::Victory(*Director), nullptr);
	EXPECT_FLOAT_EQ(Dilation(), 0.3f);
}

TEST_F(FDirectorEndTest, WithoutAnyPlayerControllerTheCardIsTriedOnce)
{
	StartInWave();
	FAccess::RampageDied(*Director);
	// Removes the pawn's link and then the controller, so nothing is left that could own the card.
	PC()->UnPossess();
	PC()->Destroy();
	RunFor(3.5f, 0.1f);
	// The shown flag is set although no widget exists. It records the attempt, which keeps the
	// director from trying again every frame, and time still returns to normal.
	EXPECT_TRUE(FAccess::VictoryShown(*Director));
	EXPECT_EQ(FAccess::Victory(*Director), nullptr);
	EXPECT_FLOAT_EQ(Dilation(), 1.f);
}

TEST_F(FDirectorEndTest, WithoutAPawnTheCardGoesToTheFirstPlayerController)
{
	StartInWave();
	FAccess::RampageDied(*Director);
	// The controller stays alive without a pawn, so the card's owner has to be found without going
	// through the player's pawn.
	PC()->UnPossess();
	RunFor(3.5f, 0.1f);
	ASSERT_NE(FAccess::Victory(*Director), nullptr);
	EXPECT_EQ(FAccess::Victory(*Director)->GetOwningPlayer(), PC());
	EXPECT_EQ(PC()->GetCurrentInputMode(), EInputModeKind::UIOnly);
}

TEST_F(FDirectorEndTest, ADeathInTheWaveGoesStraightToVictory)
{
	StartInWave();
	FAccess::RampageDied(*Director);
	EXPECT_EQ(Director->GetPhase(), ETKVDemoPhase::Victory);
}

// Leaving Victory before the slow motion ends must not leave the world slowed until the level ends.
TEST_F(FDirectorEndTest, SkippingOutOfVictoryRestoresTimeDilation)
{
	StartInWave();
	FAccess::RampageDied(*Director);
	// 0.1 s is far short of the 1.4 s of slow motion, so the skip below happens while time is
	// still slowed.
	Step(0.1f);
	ASSERT_FLOAT_EQ(Dilation(), 0.3f);
	Director->SkipTo(ETKVDemoPhase::Boss);
	EXPECT_EQ(Director->GetPhase(), ETKVDemoPhase::Boss);
	EXPECT_FLOAT_EQ(Dilation(), 1.f);

	// A skip that stays in Victory keeps the slow motion running.
	FAccess::RampageDied(*Director);
	// Going back to Boss made a new death report count again. From Victory, a skip to Waiting is
	// refused, so the phase and its slow motion both stay.
	Director->SkipTo(ETKVDemoPhase::Waiting);
	EXPECT_EQ(Director->GetPhase(), ETKVDemoPhase::Victory);
	EXPECT_FLOAT_EQ(Dilation(), 0.3f);
}

// One row of the skip table. Expected differs from To when the skip is refused, or when the target
// phase falls through to another.
struct FSkipCase
{
	// Becomes the suffix of the generated test name, so it must be unique and hold only letters,
	// digits and underscores.
	const char* Name;
	ETKVDemoPhase From;
	ETKVDemoPhase To;
	ETKVDemoPhase Expected;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside FSkipCase.
// Without it, failures would print the row as raw bytes.
void PrintTo(const FSkipCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class FDirectorSkipTest : public FDirectorEndTest, public testing::WithParamInterface<FSkipCase>
{
};

// Without a boss in the level: the cinematic falls through to the fight and a skip to Victory has no boss to kill.
TEST_P(FDirectorSkipTest, SkipToReachesThePhaseFromAnEarlierOne)
{
	const FSkipCase& Case = GetParam();
	ASSERT_TRUE(StartWorld());
	ATKVBaseActor* Splat = SpawnSplatActor();
	SpawnDirector([this](ATKVDemoDirector& D) { GiveSounds(D); });
	// The first step already starts the intro, so rows that begin in Waiting must not step at all.
	// Other rows enter Intro first and skip onward from there.
	if (Case.From != ETKVDemoPhase::Waiting)
	{
		Step(Dt);
		ASSERT_EQ(Director->GetPhase(), ETKVDemoPhase::Intro);
		if (Case.From != ETKVDemoPhase::Intro)
		{
			Director->SkipTo(Case.From);
		}
	}
	ASSERT_EQ(Director->GetPhase(), Case.From == ETKVDemoPhase::Cinematic ? ETKVDemoPhase::Boss : Case.From);
	// Counted before the skip under test, because reaching the starting phase is not what is being
	// checked; only a sound added by that skip would fail.
	const int32 RevealSounds = OneShots(TEXT("SFX_RevealBoom"));

	Director->SkipTo(Case.To);
	EXPECT_EQ(Director->GetPhase(), Case.Expected);
	EXPECT_EQ(OneShots(TEXT("SFX_RevealBoom")), RevealSounds) << "a skip never finishes the intro's own way";
	if (Case.From == ETKVDemoPhase::Intro && Case.To != ETKVDemoPhase::Intro)
	{
		// The reveal is over and the scene is back.
		EXPECT_FLOAT_EQ(CollectionVector(TEXT("RevealParams")).B, 0.f);
		EXPECT_FALSE(Splat->PointCloud->IsActive());
		EXPECT_FALSE(Splat->BackgroundSphere->bHiddenInGame);
	}
}

// With no boss to kill, a skip to Victory leaves the phase as it was: Waiting stays Waiting, while
// Intro ends in Boss because leaving the intro already moved it there. Going back from Boss works
// for Intro but not for Waiting. The value 9 is no valid target and changes nothing.
INSTANTIATE_TEST_SUITE_P(
	Director, FDirectorSkipTest,
	testing::Values(
		FSkipCase{"WaitingToWaiting", ETKVDemoPhase::Waiting, ETKVDemoPhase::Waiting, ETKVDemoPhase::Waiting},
		FSkipCase{"WaitingToIntro", ETKVDemoPhase::Waiting, ETKVDemoPhase::Intro, ETKVDemoPhase::Intro},
		FSkipCase{"WaitingToWave", ETKVDemoPhase::Waiting, ETKVDemoPhase::SpiderWave, ETKVDemoPhase::SpiderWave},
		FSkipCase{"WaitingToExplore", ETKVDemoPhase::Waiting, ETKVDemoPhase::Explore, ETKVDemoPhase::Explore},
		FSkipCase{"WaitingToCinematic", ETKVDemoPhase::Waiting, ETKVDemoPhase::Cinematic, ETKVDemoPhase::Boss},
		FSkipCase{"WaitingToBoss", ETKVDemoPhase::Waiting, ETKVDemoPhase::Boss, ETKVDemoPhase::Boss},
		FSkipCase{"WaitingToVictory", ETKVDemoPhase::Waiting, ETKVDemoPhase::Victory, ETKVDemoPhase::Waiting},
		// Leaving the intro passes through Boss first: a skip to Waiting stays there, without the fight.
		FSkipCase{"IntroToWaiting", ETKVDemoPhase::Intro, ETKVDemoPhase::Waiting, ETKVDemoPhase::Boss},
		FSkipCase{"IntroToIntro", ETKVDemoPhase::Intro, ETKVDemoPhase::Intro, ETKVDemoPhase::Intro},
		FSkipCase{"IntroToWave", ETKVDemoPhase::Intro, ETKVDemoPhase::SpiderWave, ETKVDemoPhase::SpiderWave},
		FSkipCase{"IntroToExplore", ETKVDemoPhase::Intro, ETKVDemoPhase::Explore, ETKVDemoPhase::Explore},
		FSkipCase{"IntroToCinematic", ETKVDemoPhase::Intro, ETKVDemoPhase::Cinematic, ETKVDemoPhase::Boss},
		FSkipCase{"IntroToBoss", ETKVDemoPhase::Intro, ETKVDemoPhase::Boss, ETKVDemoPhase::Boss},
		FSkipCase{"IntroToVictory", ETKVDemoPhase::Intro, ETKVDemoPhase::Victory, ETKVDemoPhase::Boss},
		FSkipCase{"WaveToExplore", ETKVDemoPhase::SpiderWave, ETKVDemoPhase::Explore, ETKVDemoPhase::Explore},
		FSkipCase{"WaveToCinematic", ETKVDemoPhase::SpiderWave, ETKVDemoPhase::Cinematic, ETKVDemoPhase::Boss},
		FSkipCase{"WaveToBoss", ETKVDemoPhase::SpiderWave, ETKVDemoPhase::Boss, ETKVDemoPhase::Boss},
		FSkipCase{"ExploreToWave", ETKVDemoPhase::Explore, ETKVDemoPhase::SpiderWave, ETKVDemoPhase::SpiderWave},
		FSkipCase{"ExploreToBoss", ETKVDemoPhase::Explore, ETKVDemoPhase::Boss, ETKVDemoPhase::Boss},
		FSkipCase{"BossToWaiting", ETKVDemoPhase::Boss, ETKVDemoPhase::Waiting, ETKVDemoPhase::Boss},
		FSkipCase{"BossToIntro", ETKVDemoPhase::Boss, ETKVDemoPhase::Intro, ETKVDemoPhase::Intro},
		FSkipCase{"OutOfRange", ETKVDemoPhase::SpiderWave, static_cast<ETKVDemoPhase>(9), ETKVDemoPhase::SpiderWave}),
	[](const testing::TestParamInfo<FSkipCase>& Info) { return std::string(Info.param.Name); });

TEST_F(FDirectorEndTest, SkippingToWaitingDuringTheIntroStartsNoFight)
{
	ASSERT_TRUE(StartWorld());
	SpawnDirector([this](ATKVDemoDirector& D) { GiveSounds(D); });
	Step(Dt);
	Director->SkipTo(ETKVDemoPhase::Waiting);
	// Boss is only where leaving the intro ends up. The health bar, music and checkpoint belong to
	// starting the fight, so all three must be absent.
	EXPECT_EQ(Director->GetPhase(), ETKVDemoPhase::Boss);
	EXPECT_FALSE(HudShows(TEXT("DEFEAT RAMPAGE")));
	EXPECT_EQ(FAccess::BossComp(*Director), nullptr) << "no music";
	EXPECT_EQ(Progress()->Checkpoint, 0);
}

class FDirectorPlayThroughTest : public FDirectorEndTest, public testing::WithParamInterface<bool>
{
};

// A whole run in a level without spiders or boss, with and without a splat actor: scripted kills and moves, then
// the boss's death report. Every missing piece skips its own step.
TEST_P(FDirectorPlayThroughTest, APlayThroughGoesFromWaitingToTheVictoryCard)
{
	ASSERT_TRUE(StartWorld());
	if (GetParam())
	{
		SpawnSplatActor();
	}
	SpawnDirector([this](ATKVDemoDirector& D) { GiveSounds(D); });
	TArray<ETKVDemoPhase> Phases = {Director->GetPhase()};
	// Appends only on a change, so extra calls are harmless, but a phase entered and left between
	// two calls goes unrecorded.
	auto Note = [&]
	{
		if (Phases.Last() != Director->GetPhase())
		{
			Phases.Add(Director->GetPhase());
		}
	};
	// The cap of 600 frames is 10 seconds at 60 frames per second, so an intro that never ends
	// fails the phase comparison instead of hanging the test.
	for (int32 Frame = 0; Frame < 600 && Director->GetPhase() != ETKVDemoPhase::SpiderWave; ++Frame)
	{
		Step(Dt);
		Note();
	}
	for (int32 Kill = 0; Kill < Director->SpiderKillGoal; ++Kill)
	{
		FAccess::SpiderDied(*Director);
		Step(Dt);
		Note();
	}
	// The player is teleported rather than walked: the first spot is held for half a second, the
	// second for a single frame.
	Player()->SetActorLocation(FVector(-260.0, 820.0, 0.0));
	RunFor(0.5f);
	Note();
	Player()->SetActorLocation(FVector(-2620.0, 0.0, 1300.0));
	Step(Dt);
	Note();
	FAccess::RampageDied(*Director);
	// No step comes before this, so Victory has to be entered inside the death report itself.
	Note();
	RunFor(3.5f, 0.1f);
	// Cinematic is missing because, without a boss, it falls through to Boss before the next note
	// is taken.
	const TArray<ETKVDemoPhase> Expected = {ETKVDemoPhase::Waiting, ETKVDemoPhase::Intro, ETKVDemoPhase::SpiderWave,
											ETKVDemoPhase::Explore, ETKVDemoPhase::Boss,  ETKVDemoPhase::Victory};
	EXPECT_EQ(Phases, Expected);
	EXPECT_NE(FAccess::Victory(*Director), nullptr);
	EXPECT_EQ(Progress()->Checkpoint, 0);
	EXPECT_FLOAT_EQ(Dilation(), 1.f);
}

INSTANTIATE_TEST_SUITE_P(Director, FDirectorPlayThroughTest, testing::Bool(),
						 [](const testing::TestParamInfo<bool>& Info)
						 { return std::string(Info.param ? "WithSplatActor" : "WithoutSplatActor"); });

// Target and Camera are the inputs; Key and Fill are the expected world positions of the two
// lights.
struct FLightCase
{
	FVector Target;
	FVector Camera;
	FVector Key;
	FVector Fill;
};

// The key light stands toward the camera, to its right and up; the fill on the other side, closer and lower.
TEST_F(FDirectorEndTest, CinematicLightsArePlacedInTheBosssCameraFacingFrame)
{
	StartInWave();
	// The frame uses only the horizontal direction to the camera. In the first row that is +X and
	// the camera's right is -Y, so the key sits at (450, -260, 330) and the fill at (405, 312,
	// 82.5). The second row turns the frame by 90 degrees and adds the target's position, which
	// puts the key at (-160, -250, 380).
	const FLightCase Cases[] = {
		{FVector(0.0), FVector(1000.0, 0.0, 500.0), FVector(450.0, -260.0, 330.0),
		 FVector(0.9f * 450.0, 1.2f * 260.0, 0.25f * 330.0)},
		{FVector(100.0, 200.0, 50.0), FVector(100.0, -800.0, 50.0), FVector(100.0 - 260.0, 200.0 - 450.0, 380.0),
		 FVector(100.0 + 1.2f * 260.0, 200.0 - 0.9f * 450.0, 50.0 + 0.25f * 330.0)},
		// Camera straight above the boss: no horizontal frame, both lights straight up from it.
		{FVector(0.0), FVector(0.0, 0.0, 900.0), FVector(0.0, 0.0, 330.0), FVector(0.0, 0.0, 0.25f * 330.0)},
	};
	for (const FLightCase& Case : Cases)
	{
		FAccess::PlaceCineLights(*Director, Case.Target, Case.Camera);
		const FVector Key = Director->CineKeyLight->GetComponentLocation();
		const FVector Fill = Director->CineFillLight->GetComponentLocation();
		EXPECT_TRUE(Key.Equals(Case.Key, 1e-3)) << *Key.ToString();
		EXPECT_TRUE(Fill.Equals(Case.Fill, 1e-3)) << *Fill.ToString();
		// A light standing on the target would have no direction to compare. Otherwise both lights
		// must point straight at the boss, even from directly above.
		if (!(Case.Target - Key).IsNearlyZero())
		{
			EXPECT_TRUE(Director->CineKeyLight->GetForwardVector().Equals((Case.Target - Key).GetSafeNormal(), 1e-4));
			EXPECT_TRUE(Director->CineFillLight->GetForwardVector().Equals((Case.Target - Fill).GetSafeNormal(), 1e-4));
		}
	}
}
