/*
 * Tests how the director moves from waiting through the intro, the spider wave and the search for
 * the relic to the start of the boss fight. A typical test starts a world, sets the saved
 * checkpoint if it needs one, spawns the director and steps frames; the phase changes only show
 * after a step or a reported kill. The checkpoint lives in a game instance subsystem, so it is set
 * after the world starts and before the director's first step. Results are read from the
 * director's private state through FAccess, from the HUD texts, and from the sounds and pulses the
 * fixture records. Tables of cases drive the begin, intro and kill tests.
 */
#include "DirectorTestFixture.h"

#include "Headless/GameViewportWidgets.h"
#include "Components/AudioComponent.h"
#include "Components/PointLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"
#include "NiagaraComponent.h"
#include "TKVDemoDirectorShared.h"
#include "TKVDemoHUDWidget.h"
#include "TKVDemoProgressSubsystem.h"

using FAccess = FTKVDemoDirectorTestAccess;

namespace
{
	constexpr float Dt = 1.f / 60.f;

	// Reads a bool parameter of a particle component. The result of the call is dropped and bValue
	// starts as false, so a parameter the call does not write reads as false.
	bool NiagaraBool(const UNiagaraComponent* Component, const TCHAR* Name)
	{
		bool bValue = false;
		Component->GetVariableBool(FName(Name), bValue);
		return bValue;
	}
} // namespace

// Shared helpers for the phase tests. Kill and PutPlayerAt only feed the director input; a move is
// noticed at the next step, while a kill is handled inside the call.
class FDirectorPhaseTest : public FDirectorWorldTest
{
protected:
	UTKVDemoProgressSubsystem* Progress() const
	{
		return UGameInstance::GetSubsystem<UTKVDemoProgressSubsystem>(GameInstance());
	}

	// Reports deaths straight to the director without spawning spiders. It goes on after the wave
	// has ended, which is how the tests send kills that must not count.
	void Kill(int32 Count)
	{
		for (int32 Index = 0; Index < Count; ++Index)
		{
			FAccess::SpiderDied(*Director);
		}
	}

	// Moves without a sweep, so nothing between the old and the new place can block the player or
	// cut the move short.
	void PutPlayerAt(const FVector& Location)
	{
		Player()->SetActorLocation(Location, false, nullptr, ETeleportType::TeleportPhysics);
	}
};

// One starting situation: the saved checkpoint and the intro switch, with the phase and the
// checkpoint flag expected after the first frame.
struct FBeginCase
{
	const char* Name;
	int32 Checkpoint;
	bool bPlayIntro;
	ETKVDemoPhase Expected;
	bool bFromCheckpoint;
};

// GoogleTest finds this overload by the argument's type and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const FBeginCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class FDirectorBeginTest : public FDirectorPhaseTest, public testing::WithParamInterface<FBeginCase>
{
};

TEST_P(FDirectorBeginTest, TheDemoBeginsOnTheFirstFrameWithAPawn)
{
	const FBeginCase& Case = GetParam();
	ASSERT_TRUE(StartWorld());
	Progress()->Checkpoint = Case.Checkpoint;
	SpawnDirector([&Case](ATKVDemoDirector& D) { D.bPlayIntro = Case.bPlayIntro; });
	// Spawning alone must not start the demo; the phase changes in the step below, once the
	// director finds a pawn.
	EXPECT_EQ(Director->GetPhase(), ETKVDemoPhase::Waiting);
	Step(Dt);
	EXPECT_EQ(Director->GetPhase(), Case.Expected);
	EXPECT_EQ(FAccess::FromCheckpoint(*Director), Case.bFromCheckpoint);
	UTKVDemoHUDWidget* Hud = FAccess::Hud(*Director);
	ASSERT_NE(Hud, nullptr);
	// Starts at a value that cannot pass the check below, so a lookup that writes nothing fails
	// there too.
	int32 ZOrder = -1;
	EXPECT_TRUE(UE::UMG::FViewport::Get().GetZOrder(Hud, ZOrder));
	EXPECT_EQ(ZOrder, 5);
}

// Any checkpoint above zero leads to the intro in its checkpoint form, even with bPlayIntro off:
// the last row has checkpoint 2 and no intro, and still expects Intro rather than SpiderWave.
INSTANTIATE_TEST_SUITE_P(Director, FDirectorBeginTest,
						 testing::Values(FBeginCase{"FullIntro", 0, true, ETKVDemoPhase::Intro, false},
										 FBeginCase{"NoIntroGoesToTheWave", 0, false, ETKVDemoPhase::SpiderWave, false},
										 FBeginCase{"CheckpointPlaysTheShortIntro", 1, true, ETKVDemoPhase::Intro,
													true},
										 FBeginCase{"CheckpointWinsOverNoIntro", 2, false, ETKVDemoPhase::Intro, true}),
						 [](const testing::TestParamInfo<FBeginCase>& Info) { return std::string(Info.param.Name); });

TEST_F(FDirectorPhaseTest, WithoutAPawnTheDirectorWaits)
{
	ASSERT_TRUE(StartWorld());
	// The pawn is kept before it is released, so that the same one can be possessed again below.
	APawn* Pawn = Player();
	PC()->UnPossess();
	SpawnDirector();
	RunFor(0.5f);
	EXPECT_EQ(Director->GetPhase(), ETKVDemoPhase::Waiting);
	PC()->Possess(Pawn);
	Step(Dt);
	EXPECT_EQ(Director->GetPhase(), ETKVDemoPhase::Intro);
}

TEST_F(FDirectorPhaseTest, TheStartPoseIsThePawnsLocationAndThePlayerStartsYaw)
{
	ASSERT_TRUE(StartWorld());
	// The player controller turns its pawn to the control rotation every frame.
	PC()->SetControlRotation(FRotator(0.f, 30.f, 0.f));
	SpawnDirector();
	Step(Dt);
	EXPECT_TRUE(FAccess::PlayerStartLocation(*Director).Equals(Player()->GetActorLocation(), 1e-3));
	EXPECT_NEAR(FAccess::PlayerStartRotation(*Director).Yaw, 30.0, 1e-3);
	// The second half needs a fresh world, because the start pose has already been taken in this
	// one.
	StopEngine();

	ASSERT_TRUE(StartWorld());
	// Only the yaw of the player start is used: pitch 10 and roll 5 must come out as 0, and its
	// location must not replace the pawn's.
	World()->SpawnActor<APlayerStart>(FVector(500.0, 0.0, 0.0), FRotator(10.f, 135.f, 5.f));
	SpawnDirector();
	Step(Dt);
	EXPECT_EQ(FAccess::PlayerStartRotation(*Director), FRotator(0.f, 135.f, 0.f));
	EXPECT_TRUE(FAccess::PlayerStartLocation(*Director).Equals(Player()->GetActorLocation(), 1e-3))
		<< "the location stays the pawn's";
}

struct FRevealCase
{
	float RevealSeconds;
	float PointSpeed;
	float Splat;
	float Point;
};

TEST(DirectorReveal, RadiiFollowTheScheduleAndThePointsNeverFallBehind)
{
	// Splats at 2200 cm/s from t = 1.6, edge 260; points at 1800 cm/s from t = 0 unless a row says otherwise.
	const FRevealCase Cases[] = {
		{-0.2f, 1800.f, 0.f, 260.f}, // dark time: the point radius is the edge width
		{0.1f, 1800.f, 0.f, 260.f},			 {0.8f, 1800.f, 0.f, 1440.f},	 {2.8f, 1800.f, 2640.f, 5040.f},
		{5.6909f, 1800.f, 9000.f, 10243.6f}, {3.0f, 1000.f, 3080.f, 3340.f}, // slow points ride on the splat edge
	};
	// Worked rows: at t = 2.8 the splats have grown for 1.2 s, 1.2 * 2200 = 2640, and the points
	// reach 2.8 * 1800 = 5040. With points at 1000 and t = 3.0 they would reach 3000, but the
	// splat edge is at 3080 + 260 = 3340, and the larger value wins.
	for (const FRevealCase& Case : Cases)
	{
		float Splat = 0.f;
		float Point = 0.f;
		TKVDemoDirector::RevealRadii(Case.RevealSeconds, Case.PointSpeed, 1.6f, 2200.f, 260.f, Splat, Point);
		EXPECT_NEAR(Splat, Case.Splat, 0.5f) << Case.RevealSeconds;
		EXPECT_NEAR(Point, Case.Point, 0.5f) << Case.RevealSeconds;
	}
}

// One form of the intro. Reveal time is Speed * phase time - Delay, and the intro ends when the
// splat radius reaches 9000, at reveal time 1.6 + 9000 / 2200 = 5.691. The full form gets there at
// 5.691 + 1.2 = 6.891 s, the checkpoint form at (5.691 + 0.3) / 2.5 = 2.396 s.
struct FIntroFormCase
{
	const char* Name;
	bool bCheckpoint;
	float Delay;
	float Speed;
	float EndPhaseTime;
	ETKVDemoPhase Next;
	float RevealVolume;
};

void PrintTo(const FIntroFormCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class FDirectorIntroTest : public FDirectorPhaseTest, public testing::WithParamInterface<FIntroFormCase>
{
};

TEST_P(FDirectorIntroTest, TheRevealGrowsAroundThePlayerAndEndsAtTheMaximumRadius)
{
	const FIntroFormCase& Case = GetParam();
	ASSERT_TRUE(StartWorld());
	Progress()->Checkpoint = Case.bCheckpoint ? 1 : 0;
	AActor* Hidden = SpawnBox(FVector(800.0, 0.0, 0.0), FVector(20.0));
	ATKVBaseActor* Splat = SpawnSplatActor();
	SpawnDirector(
		[this, Hidden](ATKVDemoDirector& D)
		{
			GiveSounds(D);
			// The null entry checks that a gap in the list is skipped over when the actors are
			// hidden and shown.
			D.HideDuringIntro = {Hidden, nullptr};
		});
	Step(Dt);
	ASSERT_EQ(Director->GetPhase(), ETKVDemoPhase::Intro);

	// Entry: input off, the scene hidden, the point clouds on, the reveal centred 80 below the player.
	EXPECT_FALSE(Player()->InputEnabled());
	EXPECT_TRUE(PC()->IsLookInputIgnored());
	EXPECT_TRUE(PC()->IsMoveInputIgnored());
	EXPECT_TRUE(Hidden->IsHidden());
	EXPECT_TRUE(Splat->BackgroundSphere->bHiddenInGame);
	EXPECT_FALSE(Splat->Floor->bHiddenInGame);
	EXPECT_TRUE(Splat->PointCloud->IsActive());
	EXPECT_TRUE(NiagaraBool(Splat->PointCloud, TEXT("bSprite")));
	float Brightness = 0.f;
	EXPECT_TRUE(Splat->PointCloud->GetVariableFloat(FName(TEXT("ColorBrightness")), Brightness));
	EXPECT_FLOAT_EQ(Brightness, 4.f);
	EXPECT_FALSE(Splat->Splats->IsActive());
	const FVector Origin = Player()->GetActorLocation() - FVector(0.0, 0.0, 80.0);
	EXPECT_TRUE(FAccess::IntroRevealOrigin(*Director).Equals(Origin, 1e-3));
	EXPECT_EQ(OneShots(TEXT("SFX_IntroRiser")), Case.bCheckpoint ? 0 : 1);

	// Each frame writes the radii of that frame's phase time.
	bool bTitleSeen = false;
	// The 10 s limit only keeps a stuck intro from looping forever; the longer form ends at 6.891
	// s.
	while (Director->GetPhase() == ETKVDemoPhase::Intro && FAccess::PhaseTime(*Director) < 10.f)
	{
		Step(Dt);
		// The step that ends the intro has already switched the reveal off, so its radii must not
		// be compared.
		if (Director->GetPhase() != ETKVDemoPhase::Intro)
		{
			break;
		}
		// Read after the step, so it is the phase time the director used for the radii of this
		// frame. It is negative during the delay, when only the edge width is expected for the
		// points.
		const float T = Case.Speed * FAccess::PhaseTime(*Director) - Case.Delay;
		float ExpectedSplat = 0.f;
		float ExpectedPoint = 0.f;
		TKVDemoDirector::RevealRadii(T, 1800.f, 1.6f, 2200.f, 260.f, ExpectedSplat, ExpectedPoint);
		const FLinearColor Params = CollectionVector(TEXT("RevealParams"));
		ASSERT_NEAR(Params.R, ExpectedSplat, 0.5f);
		ASSERT_NEAR(Params.G, ExpectedPoint, 0.5f);
		ASSERT_FLOAT_EQ(Params.B, 1.f);
		const bool bTitle = HudShows(TEXT("TKV SHADOWS"));
		EXPECT_FALSE(bTitle && T <= 0.4f) << "the title waits for 0.4 s of reveal";
		bTitleSeen |= bTitle;
	}
	EXPECT_EQ(bTitleSeen, !Case.bCheckpoint);
	// Phase time restarts at zero with each new phase, so this tells a real phase change from a
	// loop that ran into its time limit.
	EXPECT_NEAR(FAccess::PhaseTime(*Director) + 0.f, 0.f, 1e-6) << "the next phase was entered";

	// The end: the reveal off, the scene shown, the point clouds off, the reveal sound, the music.
	EXPECT_EQ(Director->GetPhase(), Case.Next);
	EXPECT_FLOAT_EQ(CollectionVector(TEXT("RevealParams")).B, 0.f);
	EXPECT_FALSE(Hidden->IsHidden());
	EXPECT_FALSE(Splat->BackgroundSphere->bHiddenInGame);
	EXPECT_FALSE(Splat->PointCloud->IsActive());
	EXPECT_FALSE(NiagaraBool(Splat->PointCloud, TEXT("bSprite")));
	float Volume = 0.f;
	EXPECT_EQ(OneShots(TEXT("SFX_RevealBoom"), &Volume), 1);
	EXPECT_FLOAT_EQ(Volume, Case.RevealVolume);
	UAudioComponent* Music = Case.bCheckpoint ? FAccess::BossComp(*Director) : FAccess::AmbientComp(*Director);
	ASSERT_NE(Music, nullptr);
	EXPECT_TRUE(Music->IsPlaying());
	// The extra Dt is the first frame, which is spent leaving Waiting. The tolerance covers three
	// frames of rounding.
	EXPECT_NEAR(World()->GetTimeSeconds(), Case.EndPhaseTime + Dt, 0.05);
}

INSTANTIATE_TEST_SUITE_P(
	Director, FDirectorIntroTest,
	testing::Values(FIntroFormCase{"Full", false, 1.2f, 1.f, 6.891f, ETKVDemoPhase::SpiderWave, 1.0f},
					FIntroFormCase{"Checkpoint", true, 0.3f, 2.5f, 2.396f, ETKVDemoPhase::Boss, 0.6f}),
	[](const testing::TestParamInfo<FIntroFormCase>& Info) { return std::string(Info.param.Name); });

TEST_F(FDirectorPhaseTest, ACheckpointRunResumesAtTheBossWithTheCheckpointBanner)
{
	ASSERT_TRUE(StartWorld());
	Progress()->Checkpoint = 1;
	SpawnDirector([this](ATKVDemoDirector& D) { GiveSounds(D); });
	ASSERT_TRUE(RunUntil([this] { return Director->GetPhase() == ETKVDemoPhase::Boss; }, 4.f, Dt));
	EXPECT_TRUE(HudShows(TEXT("DEFEAT RAMPAGE")));
	EXPECT_TRUE(HudShows(TEXT("Checkpoint")));
	EXPECT_FALSE(HudShows(TEXT("TKV SHADOWS")));
	EXPECT_EQ(Progress()->Checkpoint, 1);
	EXPECT_TRUE(Player()->InputEnabled());
	EXPECT_FALSE(PC()->IsMoveInputIgnored());
}

// Walking is held by ignoring move input while the pawn's input stays enabled, so looking still
// works. A change that disabled input altogether would fail here.
TEST_F(FDirectorPhaseTest, TheWaveHoldsWalkingButNotLookingAndShowsTheGoal)
{
	StartInWave();
	EXPECT_TRUE(Player()->InputEnabled());
	EXPECT_TRUE(PC()->IsMoveInputIgnored());
	EXPECT_FALSE(PC()->IsLookInputIgnored());
	EXPECT_TRUE(FAccess::MoveLocked(*Director));
	EXPECT_TRUE(HudShows(TEXT("HOLD YOUR GROUND")));
	EXPECT_TRUE(HudShows(TEXT("Kill 20 spiders")));
	EXPECT_TRUE(HudShows(TEXT("Kill the spiders")));
	EXPECT_TRUE(HudShows(TEXT("0 / 20")));

	// Horizontal speed is cleared every frame; falling keeps its vertical speed.
	UCharacterMovementComponent* Movement = Player()->GetCharacterMovement();
	// The velocity is set by hand, since ignored input could not produce it. The exact -150 below
	// also needs the movement component to add no gravity in this frame.
	Movement->Velocity = FVector(300.0, -200.0, -150.0);
	Step(Dt);
	EXPECT_DOUBLE_EQ(Movement->Velocity.X, 0.0);
	EXPECT_DOUBLE_EQ(Movement->Velocity.Y, 0.0);
	EXPECT_DOUBLE_EQ(Movement->Velocity.Z, -150.0);
}

// One run of kills: KillsBefore under Goal, then an optional change of the goal, then KillsAfter.
// Detail is the counter text and ExpectedCount the raw count, and the two may differ.
struct FKillCase
{
	const char* Name;
	int32 Goal;
	int32 KillsBefore;
	int32 LoweredGoal; // applied after KillsBefore when not INT_MIN
	int32 KillsAfter;
	ETKVDemoPhase Expected;
	const TCHAR* Detail;
	int32 ExpectedCount;
};

void PrintTo(const FKillCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class FDirectorKillTest : public FDirectorPhaseTest, public testing::WithParamInterface<FKillCase>
{
};

// The goal is compared when a kill arrives, not when it is changed. In LoweredGoal five kills
// count towards 20, the goal drops to 3, and the sixth kill ends the wave with a count of 6, while
// the text is capped at the goal and reads "3 / 3". A goal of zero or less therefore still takes
// one kill.
TEST_P(FDirectorKillTest, KillsAreCountedOnlyInTheWaveAndEndItOnce)
{
	const FKillCase& Case = GetParam();
	StartInWave([&Case](ATKVDemoDirector& D) { D.SpiderKillGoal = Case.Goal; });
	Kill(Case.KillsBefore);
	if (Case.LoweredGoal != INT32_MIN)
	{
		Director->SpiderKillGoal = Case.LoweredGoal;
	}
	Kill(Case.KillsAfter);
	EXPECT_EQ(Director->GetPhase(), Case.Expected);
	EXPECT_EQ(FAccess::KillCount(*Director), Case.ExpectedCount);
	EXPECT_EQ(TKVDemoDirector::KillCountText(Case.ExpectedCount, Director->SpiderKillGoal).ToString(), Case.Detail);
	// Rows that end the wave check only the formatted text, because Explore puts its own objective
	// on the HUD.
	if (Case.Expected == ETKVDemoPhase::SpiderWave)
	{
		EXPECT_TRUE(HudShows(Case.Detail)) << Case.Detail;
	}
}

INSTANTIATE_TEST_SUITE_P(
	Director, FDirectorKillTest,
	testing::Values(FKillCase{"Counting", 20, 3, INT32_MIN, 0, ETKVDemoPhase::SpiderWave, TEXT("3 / 20"), 3},
					FKillCase{"GoalEndsTheWave", 20, 20, INT32_MIN, 0, ETKVDemoPhase::Explore, TEXT("20 / 20"), 20},
					// Notifications after the goal find another phase and are not counted.
					FKillCase{"LaterKillsIgnored", 20, 20, INT32_MIN, 5, ETKVDemoPhase::Explore, TEXT("20 / 20"), 20},
					FKillCase{"LoweredGoal", 20, 5, 3, 1, ETKVDemoPhase::Explore, TEXT("3 / 3"), 6},
					FKillCase{"GoalZero", 0, 1, INT32_MIN, 0, ETKVDemoPhase::Explore, TEXT("0 / 0"), 1},
					FKillCase{"NegativeGoal", -2, 1, INT32_MIN, 0, ETKVDemoPhase::Explore, TEXT("-2 / -2"), 1}),
	[](const testing::TestParamInfo<FKillCase>& Info) { return std::string(Info.param.Name); });

// Kills are sent once in Waiting and once in Intro; neither may give the wave a head start.
TEST_F(FDirectorPhaseTest, KillsOutsideTheWaveAreIgnored)
{
	ASSERT_TRUE(StartWorld());
	SpawnDirector();
	Kill(2);
	Step(Dt);
	ASSERT_EQ(Director->GetPhase(), ETKVDemoPhase::Intro);
	Kill(2);
	EXPECT_EQ(FAccess::KillCount(*Director), 0);
}

TEST_F(FDirectorPhaseTest, ExploreFreesThePlayerShowsTheRelicAndTheBeacon)
{
	AActor* Blocker = nullptr;
	// The box is spawned inside the setup callback, so it is in the list before the director
	// begins, and its pointer is kept for the checks on both sides of the wave.
	StartInWave([this, &Blocker](ATKVDemoDirector& D)
				{ D.GuideBlockers = {Blocker = SpawnBox(FVector(900.0, 0.0, 0.0), FVector(40.0))}; });
	EXPECT_FALSE(Blocker->GetActorEnableCollision());
	Kill(20);
	ASSERT_EQ(Director->GetPhase(), ETKVDemoPhase::Explore);
	EXPECT_TRUE(Player()->InputEnabled());
	EXPECT_FALSE(PC()->IsMoveInputIgnored());
	EXPECT_FALSE(PC()->IsLookInputIgnored());
	EXPECT_FALSE(FAccess::MoveLocked(*Director));
	EXPECT_TRUE(Blocker->GetActorEnableCollision());
	EXPECT_FALSE(Director->RelicMesh->bHiddenInGame);
	EXPECT_TRUE(Director->RelicLight->IsVisible());
	EXPECT_TRUE(Director->BeaconLight->IsVisible());
	EXPECT_TRUE(Director->BeaconLight->GetComponentLocation().Equals(FVector(-260.0, 820.0, 200.0), 1e-3));
	EXPECT_TRUE(HudShows(TEXT("AREA CLEAR")));
	EXPECT_TRUE(HudShows(TEXT("You can move now  -  W A S D")));
	EXPECT_TRUE(HudShows(TEXT("Climb the stairs")));
	EXPECT_TRUE(HudShows(TEXT("Follow the golden scan")));
}

TEST_F(FDirectorPhaseTest, TheRelicBobsAndTurnsWhileShown)
{
	StartInWave();
	Kill(20);
	RunFor(0.5f);
	// The pose depends on world time rather than on time in the phase, so the time is read right
	// after the last step.
	const float T = static_cast<float>(World()->GetTimeSeconds());
	const FVector Expected = FVector(-2620.0, 0.0, 1400.0 + 12.0 * FMath::Sin(2.f * T));
	EXPECT_TRUE(Director->RelicMesh->GetComponentLocation().Equals(Expected, 1e-2));
	const FRotator Rotation = Director->RelicMesh->GetComponentRotation();
	EXPECT_NEAR(Rotation.Pitch, 35.0, 1e-2);
	// The yaw grows by 70 degrees a second without limit while the rotation read back may be
	// wrapped, so the difference is normalized before comparing.
	EXPECT_NEAR(FRotator::NormalizeAxis(Rotation.Yaw - 70.0 * T), 0.0, 1e-2);
	EXPECT_NEAR(Rotation.Roll, 45.0, 1e-2);
}

TEST_F(FDirectorPhaseTest, GuidePulsesStartAtTheBeaconThenFollowTheRelic)
{
	StartInWave();
	Kill(20);
	// Drops the pulses of earlier phases so that index 0 is the first guide pulse.
	PulsesSeen.Empty();
	const double Entered = World()->GetTimeSeconds();
	// Long enough for the pulse at 0.6 s but not for the next one, due 2.2 s later at 2.8 s. The
	// time tolerance of 0.051 is one of these longer frames.
	RunFor(2.0f, 0.05f);
	ASSERT_EQ(PulsesSeen.Num(), 1);
	EXPECT_NEAR(PulsesSeen[0].WorldTime - Entered, 0.6, 0.051);
	EXPECT_TRUE(PulsesSeen[0].Origin.Equals(FVector(-260.0, 820.0, 80.0), 1e-3));
	EXPECT_FLOAT_EQ(PulsesSeen[0].MaxRadius, 4500.f);
	EXPECT_FLOAT_EQ(PulsesSeen[0].Intensity, 1.2f);
	EXPECT_FLOAT_EQ(PulsesSeen[0].Speed, 2400.f);
	EXPECT_EQ(PulsesSeen[0].Color, TKVDemoDirector::GoldPulseColor);

	// Reaching the stairs pulses at the relic on the same frame, then every interval.
	PutPlayerAt(FVector(-260.0, 500.0, 0.0));
	Step(0.05f);
	EXPECT_TRUE(FAccess::BeaconReached(*Director));
	EXPECT_FALSE(Director->BeaconLight->IsVisible());
	EXPECT_TRUE(HudShows(TEXT("Find the relic")));
	EXPECT_TRUE(HudShows(TEXT("Up the stairs - follow the golden scan")));
	ASSERT_EQ(PulsesSeen.Num(), 2);
	EXPECT_TRUE(PulsesSeen[1].Origin.Equals(FVector(-2620.0, 0.0, 1400.0), 1e-3));
	EXPECT_FLOAT_EQ(PulsesSeen[1].MaxRadius, 3500.f);
	// 45 frames of 0.05 s cover one interval of 2.2 s but not two, so exactly one more pulse is
	// expected.
	RunFor(2.25f, 0.05f);
	ASSERT_EQ(PulsesSeen.Num(), 3);
	EXPECT_NEAR(PulsesSeen[2].WorldTime - PulsesSeen[1].WorldTime, 2.2, 0.051);
}

// Covers a player who climbs by another route. The spot is thousands of units away sideways, so
// only height can count: the limit is 300 above the beacon's 80, which puts 379 short of it and
// 381 past it.
TEST_F(FDirectorPhaseTest, BeingHighAboveTheBeaconCountsAsReachingIt)
{
	StartInWave();
	Kill(20);
	PutPlayerAt(FVector(2000.0, -2000.0, 80.0 + 299.0));
	Step(Dt);
	EXPECT_FALSE(FAccess::BeaconReached(*Director));
	PutPlayerAt(FVector(2000.0, -2000.0, 80.0 + 301.0));
	Step(Dt);
	EXPECT_TRUE(FAccess::BeaconReached(*Director));
}

TEST_F(FDirectorPhaseTest, DirectorSpaceFollowsTheDirectorsTransform)
{
	ASSERT_TRUE(StartWorld());
	SpawnDirector([](ATKVDemoDirector& D) { D.bPlayIntro = false; }, FVector(1000.0, 0.0, 0.0));
	// Turned after spawning, so a beacon position worked out once at spawn would miss the
	// rotation.
	Director->SetActorRotation(FRotator(0.f, 90.f, 0.f));
	Step(Dt);
	Kill(20);
	// (-260, 820, 80) turned a quarter to the left and moved 1000 along X; the light floats 120 above.
	EXPECT_TRUE(Director->BeaconLight->GetComponentLocation().Equals(FVector(1000.0 - 820.0, -260.0, 200.0), 1e-3));
}

// With no boss in the level the cinematic phase passes straight on to the fight, so no camera,
// chime or input lock is left behind. The checkpoint is still saved on entering the fight.
TEST_F(FDirectorPhaseTest, TakingTheRelicWithoutABossGoesStraightToTheFight)
{
	StartInWave();
	Kill(20);
	PulsesSeen.Empty();
	// 250 below the relic is within reach, while the next test shows that 261 is not. This height
	// also passes the beacon's height rule, so a single step has to cope with both.
	PutPlayerAt(FVector(-2620.0, 0.0, 1400.0 - 250.0));
	Step(Dt);
	EXPECT_EQ(Director->GetPhase(), ETKVDemoPhase::Boss);
	EXPECT_TRUE(HudShows(TEXT("DEFEAT RAMPAGE")));
	EXPECT_FALSE(HudShows(TEXT("Checkpoint")));
	EXPECT_EQ(FAccess::CineCamera(*Director), nullptr);
	EXPECT_EQ(OneShots(TEXT("SFX_RelicChime")), 0) << "the cinematic's entry did nothing else";
	EXPECT_TRUE(Director->RelicMesh->bHiddenInGame);
	EXPECT_EQ(Progress()->Checkpoint, 1);
}

TEST_F(FDirectorPhaseTest, TheRelicIsNotTakenFromJustOutsideItsRadius)
{
	StartInWave();
	Kill(20);
	PutPlayerAt(FVector(-2620.0, 0.0, 1400.0 - 261.0));
	Step(Dt);
	EXPECT_EQ(Director->GetPhase(), ETKVDemoPhase::Explore);
}
