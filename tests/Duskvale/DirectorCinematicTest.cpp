#include "DirectorTestFixture.h"

#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/AudioComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SpotLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "RampageEnemy.h"
#include "TKVDemoDirectorShared.h"
#include "TKVDemoProgressSubsystem.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "TKVDemoHUDWidget.h"

using FAccess = FTKVDemoDirectorTestAccess;

namespace
{
	constexpr float Dt = 1.f / 60.f;
} // namespace

/// A world with a dormant boss whose entrance the tests report by hand.
class FDirectorCinematicTest : public FDirectorWorldTest
{
protected:
	ARampageEnemy* Boss = nullptr;

	void StartInExplore(const FVector& AppearAt = FVector(-3400.0, 0.0, 1700.0))
	{
		ASSERT_TRUE(StartWorld());
		Boss = World()->SpawnActorDeferred<ARampageEnemy>(ARampageEnemy::StaticClass(),
														  FTransform(FVector(-3400.0, 0.0, 1700.0)));
		ASSERT_NE(Boss, nullptr);
		Boss->bWaitForActivation = true;
		Boss->FinishSpawning(FTransform(FVector(-3400.0, 0.0, 1700.0)));
		SpawnDirector(
			[this, AppearAt](ATKVDemoDirector& D)
			{
				GiveSounds(D);
				D.bPlayIntro = false;
				D.RampageAppearLocation = AppearAt;
			});
		ASSERT_EQ(Director->Rampage, Boss);
		Step(Dt);
		Director->SkipTo(ETKVDemoPhase::Explore);
	}

	/// Takes the relic by standing at it.
	void TakeRelic()
	{
		Player()->SetActorLocation(FVector(-2620.0, 0.0, 1400.0 - 100.0), false, nullptr,
								   ETeleportType::TeleportPhysics);
		Step(Dt);
		ASSERT_EQ(Director->GetPhase(), ETKVDemoPhase::Cinematic);
	}

	APlayerCameraManager* Camera() const { return PC()->PlayerCameraManager; }
};

TEST_F(FDirectorCinematicTest, TakingTheRelicStartsTheCutAroundThePlayer)
{
	StartInExplore();
	TakeRelic();
	const FVector P = Player()->GetActorLocation();
	EXPECT_TRUE(Director->RelicMesh->bHiddenInGame);
	EXPECT_FALSE(Director->RelicLight->IsVisible());
	EXPECT_EQ(OneShots(TEXT("SFX_RelicChime")), 1);
	EXPECT_FALSE(Player()->InputEnabled());
	EXPECT_TRUE(PC()->IsLookInputIgnored());

	// The player faces the boss's appearance point; the camera stands behind, to the right and up.
	const FVector Dir = FAccess::CineDir(*Director);
	const FVector ExpectedDir = (FVector(-3400.0, 0.0, 1700.0) - P).GetSafeNormal2D();
	EXPECT_TRUE(Dir.Equals(ExpectedDir, 1e-6));
	EXPECT_NEAR(FRotator::NormalizeAxis(PC()->GetControlRotation().Yaw - ExpectedDir.Rotation().Yaw), 0.0, 1e-3);
	ACameraActor* Cine = FAccess::CineCamera(*Director);
	ASSERT_NE(Cine, nullptr);
	const FVector Right(-Dir.Y, Dir.X, 0.0);
	const FVector ExpectedCamera = P - 420.0 * Dir + 170.0 * Right + FVector(0.0, 0.0, 110.0);
	EXPECT_TRUE(Cine->GetActorLocation().Equals(ExpectedCamera, 1e-2));
	EXPECT_FLOAT_EQ(Cine->GetCameraComponent()->FieldOfView, 62.f);
	EXPECT_EQ(Camera()->GetPendingViewTarget(), Cine);
	EXPECT_EQ(Camera()->GetLastViewTargetTransition().BlendFunction, VTBlend_Cubic);
	EXPECT_FLOAT_EQ(Camera()->GetLastViewTargetTransition().BlendTime, 1.f);

	// The boss's mesh joins the cinematic lights' channel; the lights are on and aimed at it.
	EXPECT_TRUE(Boss->GetMesh()->LightingChannels.bChannel1);
	EXPECT_TRUE(Director->CineKeyLight->IsVisible());
	EXPECT_FLOAT_EQ(Director->CineKeyLight->Intensity, 220.f);
	EXPECT_FLOAT_EQ(Director->CineFillLight->Intensity, 70.f);
	ASSERT_FALSE(PulsesSeen.IsEmpty());
	EXPECT_FLOAT_EQ(PulsesSeen.Last().MaxRadius, 3500.f);
	EXPECT_FLOAT_EQ(PulsesSeen.Last().Speed, 3200.f);
}

struct FGeometryCase
{
	const char* Name;
	FVector AppearAt;
	FVector Dir;
	double Yaw;
	FVector CameraOffset; // from the player
	FVector Launch;
};

void PrintTo(const FGeometryCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class FDirectorCineGeometryTest : public FDirectorCinematicTest, public testing::WithParamInterface<FGeometryCase>
{
};

TEST_P(FDirectorCineGeometryTest, CameraFacingAndKnockbackFollowTheDirectionToTheBoss)
{
	const FGeometryCase& Case = GetParam();
	StartInExplore(Case.AppearAt);
	// The pickup happens with the player under the relic; the geometry is measured from there.
	Player()->SetActorLocation(FVector(-2620.0, 0.0, 1300.0), false, nullptr, ETeleportType::TeleportPhysics);
	const FVector P = Player()->GetActorLocation();
	Step(Dt);
	ASSERT_EQ(Director->GetPhase(), ETKVDemoPhase::Cinematic);
	EXPECT_TRUE(FAccess::CineDir(*Director).Equals(Case.Dir, 1e-6));
	EXPECT_NEAR(FRotator::NormalizeAxis(Player()->GetActorRotation().Yaw - Case.Yaw), 0.0, 1e-3);
	ASSERT_NE(FAccess::CineCamera(*Director), nullptr);
	EXPECT_TRUE(FAccess::CineCamera(*Director)->GetActorLocation().Equals(P + Case.CameraOffset, 1e-2));

	RunFor(0.85f);
	ASSERT_EQ(FAccess::CineStep(*Director), 1);
	Boss->OnEntranceLanded.Broadcast();
	EXPECT_EQ(FAccess::CineStep(*Director), 2);
	// The launch applies at the movement's next update: horizontal speed as given, vertical less one frame's gravity.
	UCharacterMovementComponent* Movement = Player()->GetCharacterMovement();
	Movement->SetComponentTickEnabled(true);
	Step(Dt);
	EXPECT_NEAR(Movement->Velocity.X, Case.Launch.X, 1.0);
	EXPECT_NEAR(Movement->Velocity.Y, Case.Launch.Y, 1.0);
	EXPECT_NEAR(Movement->Velocity.Z, Case.Launch.Z, 40.0);
}

INSTANTIATE_TEST_SUITE_P(
	Director, FDirectorCineGeometryTest,
	testing::Values(
		// Boss 780 west of the player: facing west, camera east of the player and to its (northern) right.
		FGeometryCase{"West", FVector(-3400.0, 0.0, 1700.0), FVector(-1.0, 0.0, 0.0), 180.0,
					  FVector(420.0, -170.0, 110.0), FVector(2600.0, 0.0, 650.0)},
		// Straight above: no horizontal direction, yaw 0, the camera right above, the knockback straight up.
		FGeometryCase{"Above", FVector(-2620.0, 0.0, 5000.0), FVector(0.0, 0.0, 0.0), 0.0, FVector(0.0, 0.0, 110.0),
					  FVector(0.0, 0.0, 650.0)}),
	[](const testing::TestParamInfo<FGeometryCase>& Info) { return std::string(Info.param.Name); });

TEST_F(FDirectorCinematicTest, TheStepsRunOnTheirThresholdsAndEndInTheFight)
{
	StartInExplore();
	TakeRelic();
	const FVector Start = FAccess::PlayerStartLocation(*Director);

	// Step 0: the entrance starts after 0.8 s.
	RunFor(0.75f);
	EXPECT_EQ(FAccess::CineStep(*Director), 0);
	RunFor(0.1f);
	EXPECT_EQ(FAccess::CineStep(*Director), 1);
	EXPECT_EQ(Boss->GetRampageState(), ERampageState::Entrance);

	// Step 1: the banner after 0.5 s; the landing snaps the view back, shakes and launches the player.
	RunFor(0.55f);
	EXPECT_TRUE(HudShows(TEXT("RAMPAGE")));
	EXPECT_TRUE(HudShows(TEXT("Guardian of the stairs")));
	Boss->OnEntranceLanded.Broadcast();
	EXPECT_EQ(FAccess::CineStep(*Director), 2);
	EXPECT_EQ(Camera()->GetPendingViewTarget(), Player());
	EXPECT_EQ(Camera()->GetLastViewTargetTransition().BlendFunction, VTBlend_Linear);
	EXPECT_FLOAT_EQ(Camera()->GetLastViewTargetTransition().BlendTime, 0.15f);
	ASSERT_NE(FAccess::BossComp(*Director), nullptr);
	EXPECT_TRUE(FAccess::BossComp(*Director)->IsPlaying());
	// A second landing changes nothing.
	Boss->OnEntranceLanded.Broadcast();
	EXPECT_EQ(FAccess::CineStep(*Director), 2);

	// Step 2: fade to black 0.45 s after the landing, held.
	RunFor(0.4f);
	EXPECT_EQ(FAccess::CineStep(*Director), 2);
	RunFor(0.1f);
	EXPECT_EQ(FAccess::CineStep(*Director), 3);
	EXPECT_TRUE(Camera()->bHoldFadeWhenFinished);
	EXPECT_FLOAT_EQ(Camera()->FadeAlpha.Y, 1.f);

	// Step 3: the player put back, the camera gone, the fade in.
	RunFor(0.4f);
	EXPECT_EQ(FAccess::CineStep(*Director), 4);
	EXPECT_EQ(FAccess::CineCamera(*Director), nullptr);
	EXPECT_TRUE(Player()->GetActorLocation().Equals(Start + FVector(0.0, 0.0, 40.0), 1.0));
	EXPECT_EQ(PC()->GetControlRotation().Yaw, FAccess::PlayerStartRotation(*Director).Yaw);
	EXPECT_FALSE(Camera()->bHoldFadeWhenFinished);
	EXPECT_FLOAT_EQ(Camera()->FadeAlpha.X, 1.f);
	EXPECT_FLOAT_EQ(Camera()->FadeAlpha.Y, 0.f);
	EXPECT_FALSE(Director->CineKeyLight->IsVisible());

	// Step 4: the fight 0.7 s later, without the checkpoint subtitle.
	RunFor(0.75f);
	EXPECT_EQ(Director->GetPhase(), ETKVDemoPhase::Boss);
	EXPECT_FALSE(HudShows(TEXT("Checkpoint")));
	EXPECT_TRUE(Player()->InputEnabled());
	EXPECT_NE(Boss->GetRampageState(), ERampageState::Dormant);
}

/// The HUD's letterbox bars that are drawn (the HUD's only borders).
int32 LetterboxBarsShown(const UTKVDemoHUDWidget* Hud)
{
	int32 Shown = 0;
	if (Hud && Hud->WidgetTree)
	{
		Hud->WidgetTree->ForEachWidget(
			[&Shown](UWidget* Widget)
			{
				const UBorder* Bar = Cast<UBorder>(Widget);
				Shown += Bar && Bar->GetRenderOpacity() > 0.f ? 1 : 0;
			});
	}
	return Shown;
}

TEST_F(FDirectorCinematicTest, TheCutStopsThePlayerAndHoldsTheLetterboxUntilTheFight)
{
	StartInExplore();
	UCharacterMovementComponent* Movement = Player()->GetCharacterMovement();
	Player()->SetActorLocation(FVector(-2620.0, 0.0, 1300.0), false, nullptr, ETeleportType::TeleportPhysics);
	HoldPlayerMovement(MOVE_Walking, FVector(300.0, 200.0, 0.0));
	Step(Dt);
	ASSERT_EQ(Director->GetPhase(), ETKVDemoPhase::Cinematic);
	EXPECT_TRUE(Movement->Velocity.IsZero()) << "the walk is stopped when the relic is taken";
	EXPECT_TRUE(PC()->IsMoveInputIgnored());

	const UTKVDemoHUDWidget* Hud = FAccess::Hud(*Director);
	ASSERT_NE(Hud, nullptr);
	RunFor(0.8f);
	EXPECT_EQ(LetterboxBarsShown(Hud), 2);
	ASSERT_TRUE(RunUntil([this] { return Director->GetPhase() == ETKVDemoPhase::Boss; }, 20.f, Dt));
	EXPECT_EQ(LetterboxBarsShown(Hud), 2) << "the bars start lowering with the fight";
	RunFor(1.f);
	EXPECT_EQ(LetterboxBarsShown(Hud), 0);
	EXPECT_FALSE(PC()->IsMoveInputIgnored());
}

TEST_F(FDirectorCinematicTest, ABossThatNeverReportsItsLandingIsTakenAsLandedAfterFifteenSeconds)
{
	StartInExplore();
	TakeRelic();
	RunFor(0.85f);
	ASSERT_EQ(FAccess::CineStep(*Director), 1);
	// Keep the boss from landing on its own.
	Boss->OnEntranceLanded.Clear();
	RunFor(14.9f, 0.1f);
	EXPECT_EQ(FAccess::CineStep(*Director), 1);
	RunFor(0.3f, 0.1f);
	EXPECT_EQ(FAccess::CineStep(*Director), 2);
}

TEST_F(FDirectorCinematicTest, ALandingDuringTheFightIsIgnored)
{
	StartInExplore();
	Director->SkipTo(ETKVDemoPhase::Boss);
	Boss->OnEntranceLanded.Broadcast();
	EXPECT_EQ(Director->GetPhase(), ETKVDemoPhase::Boss);
	UCharacterMovementComponent* Movement = Player()->GetCharacterMovement();
	Movement->SetComponentTickEnabled(true);
	Step(Dt);
	EXPECT_LT(Movement->Velocity.Size2D(), 1.0) << "no knockback";
}

TEST_F(FDirectorCinematicTest, TheBossFightShowsTheBossHealthAndStartsTheFight)
{
	StartInExplore();
	Director->SkipTo(ETKVDemoPhase::Boss);
	EXPECT_NE(Boss->GetRampageState(), ERampageState::Dormant);
	EXPECT_EQ(UGameInstance::GetSubsystem<UTKVDemoProgressSubsystem>(GameInstance())->Checkpoint, 1);
}

TEST_F(FDirectorCinematicTest, SkippingToVictoryKillsTheBossAndArrivesThroughItsDeath)
{
	StartInExplore();
	Director->SkipTo(ETKVDemoPhase::Boss);
	Director->SkipTo(ETKVDemoPhase::Victory);
	EXPECT_EQ(Boss->GetRampageState(), ERampageState::Dead);
	EXPECT_EQ(Director->GetPhase(), ETKVDemoPhase::Victory);
	EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(World()), 0.3f);
	// A dead boss cannot die again: a second skip changes nothing.
	Director->SkipTo(ETKVDemoPhase::Victory);
	EXPECT_EQ(Director->GetPhase(), ETKVDemoPhase::Victory);
}

TEST_F(FDirectorCinematicTest, TheBosssDeathDuringTheCinematicGoesStraightToVictory)
{
	StartInExplore();
	TakeRelic();
	Boss->Die();
	EXPECT_EQ(Director->GetPhase(), ETKVDemoPhase::Victory);
}

TEST_F(FDirectorCinematicTest, SkippingToTheCinematicRunsExploreThenTheCut)
{
	StartInExplore();
	Director->SkipTo(ETKVDemoPhase::SpiderWave);
	Director->SkipTo(ETKVDemoPhase::Cinematic);
	EXPECT_EQ(Director->GetPhase(), ETKVDemoPhase::Cinematic);
	EXPECT_TRUE(HudShows(TEXT("AREA CLEAR")));
	EXPECT_NE(FAccess::CineCamera(*Director), nullptr);
	// The relic was never animated: its pulse starts at the director's own location.
	Step(Dt);
	ASSERT_FALSE(PulsesSeen.IsEmpty());
	EXPECT_TRUE(PulsesSeen.Last().Origin.Equals(Director->GetActorLocation(), 1e-3));
}

// The whole run in a small level with the real boss: scripted kills and moves; the boss makes its own entrance and
// lands by itself; a scripted kill ends the fight.
TEST_F(FDirectorCinematicTest, APlayThroughWithTheBossGoesFromWaitingToTheVictoryCard)
{
	ASSERT_TRUE(StartWorld());
	Boss = World()->SpawnActorDeferred<ARampageEnemy>(ARampageEnemy::StaticClass(),
													  FTransform(FVector(-3400.0, 0.0, 1700.0)));
	Boss->bWaitForActivation = true;
	Boss->FinishSpawning(FTransform(FVector(-3400.0, 0.0, 1700.0)));
	SpawnDirector([this](ATKVDemoDirector& D) { GiveSounds(D); });
	TArray<ETKVDemoPhase> Phases = {Director->GetPhase()};
	auto Run = [&](float Seconds, TFunctionRef<bool()> Until)
	{
		for (float T = 0.f; T < Seconds && !Until(); T += Dt)
		{
			Step(Dt);
			if (Phases.Last() != Director->GetPhase())
			{
				Phases.Add(Director->GetPhase());
			}
		}
	};
	Run(10.f, [&] { return Director->GetPhase() == ETKVDemoPhase::SpiderWave; });
	for (int32 Kill = 0; Kill < Director->SpiderKillGoal; ++Kill)
	{
		FAccess::SpiderDied(*Director);
	}
	Run(0.5f, [] { return false; });
	Player()->SetActorLocation(FVector(-2620.0, 0.0, 1300.0), false, nullptr, ETeleportType::TeleportPhysics);
	Run(30.f, [&] { return Director->GetPhase() == ETKVDemoPhase::Boss; });
	ASSERT_EQ(Director->GetPhase(), ETKVDemoPhase::Boss) << "the boss landed by itself and the cut ended";
	EXPECT_TRUE(Boss->IsAlive());
	Boss->Die();
	Run(3.5f, [] { return false; });
	const TArray<ETKVDemoPhase> Expected = {ETKVDemoPhase::Waiting, ETKVDemoPhase::Intro,	  ETKVDemoPhase::SpiderWave,
											ETKVDemoPhase::Explore, ETKVDemoPhase::Cinematic, ETKVDemoPhase::Boss,
											ETKVDemoPhase::Victory};
	EXPECT_EQ(Phases, Expected);
	EXPECT_NE(FAccess::Victory(*Director), nullptr);
	EXPECT_EQ(UGameInstance::GetSubsystem<UTKVDemoProgressSubsystem>(GameInstance())->Checkpoint, 0);
}
