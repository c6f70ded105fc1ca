/*
 * Checks the spider's attack from wind-up through leap to explosion, and the delayed explosion
 * after its death. Most tests enter at one stage through FAccess, which sets the state or calls
 * the internal step directly, and then read the state, the movement, the player's health or the
 * recorded animations and sounds. One test runs the whole chain by ticking the world and compares
 * the listener's event list. The parameterised tests pin the numbers: wind-up length, damage
 * falloff, launch velocity and the hits a leap ignores.
 */
#include "SpiderTestFixture.h"

#include "Animation/AnimSequence.h"
#include "Components/BoxComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Headless/AnimationRecords.h"
#include "HealthTestFixture.h"
#include "Kismet/GameplayStatics.h"
#include "PlayerHealthComponent.h"
#include "SpiderAnimInstance.h"
#include "SpiderCrawlMovementComponent.h"
#include "Headless/BlueprintEvents.h"
#include "UObject/Package.h"
#include "Headless/AudioRecordLog.h"

namespace
{
	using FAccess = FSpiderEnemyTestAccess;

	class FSpiderAttackTest : public FSpiderWorldTest
	{
	protected:
		void SetUp() override
		{
			FSpiderWorldTest::SetUp();
			AddFloor();
			// The player starts far off, so a test that needs it in reach places it again.
			PlacePlayer(FVector(2500.0, 0.0, 90.0));
		}

		/// A floor spider at the origin with the spider animation instance.
		ASpiderEnemy* AnimatedSpider()
		{
			const FTransform At(FVector(0.0, 0.0, 40.0));
			ASpiderEnemy* Spider = World()->SpawnActorDeferred<ASpiderEnemy>(ASpiderEnemy::StaticClass(), At);
			Spider->Mesh->SetAnimInstanceClass(USpiderAnimInstance::StaticClass());
			Spider->FinishSpawning(At);
			return Spider;
		}

		UAnimSequence* Sequence(float Length)
		{
			UAnimSequence* Anim = NewObject<UAnimSequence>(GetTransientPackage());
			Anim->SequenceLength = Length;
			return Anim;
		}

		// The value -1 marks a missing health component and cannot be mistaken for a health of
		// zero.
		float PlayerHealthNow() const { return PlayerHealth() ? PlayerHealth()->GetHealth() : -1.f; }
	};

	struct FWindUpCase
	{
		const char* Name;
		FVector Normal;
		float Duration;
		float Rate;
	};

	class FSpiderWindUpTest : public FSpiderAttackTest, public testing::WithParamInterface<FWindUpCase>
	{
	};

	struct FExplosionCase
	{
		const char* Name;
		double Distance;
		float Damage;
	};

	class FSpiderExplosionTest : public FSpiderAttackTest, public testing::WithParamInterface<FExplosionCase>
	{
	};

	struct FLeapHitCase
	{
		const char* Name;
		// Distance already covered since the take-off, along X. The test uses (0, 0, 1) as the
		// normal of the surface left behind.
		double FromTakeOff;
		float StateTime;
		FVector ImpactNormal;
		bool bExplodes;
	};

	class FSpiderLeapHitTest : public FSpiderAttackTest, public testing::WithParamInterface<FLeapHitCase>
	{
	};
} // namespace

TEST_P(FSpiderWindUpTest, LengthAndJumpStartRateFollowTheSurface)
{
	const FWindUpCase& Case = GetParam();
	ASpiderEnemy* Spider = AnimatedSpider();
	Spider->JumpStartAnim = Sequence(1.2f);
	Spider->CrawlMovement->SurfaceNormal = Case.Normal;
	// Drops whatever was requested during the spawn, so that the single record below belongs to
	// the wind-up.
	FAnimationRecords::Reset();
	FAccess::BeginWindUp(*Spider, FVector(300.0, 0.0, 30.0));
	EXPECT_EQ(Spider->GetSpiderState(), ESpiderState::WindUp);
	EXPECT_FLOAT_EQ(FAccess::WindUpDuration(*Spider), Case.Duration);
	ASSERT_EQ(FAnimationRecords::Get().Num(), 1);
	const FAnimationRequestRecord& Request = FAnimationRecords::Get()[0];
	EXPECT_EQ(Request.Kind, EAnimationRequestKind::PlaySlotAnimation);
	EXPECT_NEAR(Request.PlayRate, Case.Rate, 1e-4f);
	EXPECT_FLOAT_EQ(Request.BlendInTime, 0.1f);
	EXPECT_FLOAT_EQ(Request.BlendOutTime, 0.15f);
	EXPECT_EQ(Request.SlotName, FName(TEXT("DefaultSlot")));
	ASSERT_NE(Request.Montage.Get(), nullptr);
	// Without automatic blend out the montage holds its final pose when the clip ends, rather than
	// fading back to the walk.
	EXPECT_FALSE(Request.Montage->bEnableAutoBlendOut);
}

// The play rate fits the 1.2 s clip into the wind-up: 1.2 / 0.6 = 2 on a floor and 1.2 / 0.25 =
// 4.8 on a wall or ceiling.
INSTANTIATE_TEST_SUITE_P(Surfaces, FSpiderWindUpTest,
						 testing::Values(FWindUpCase{"Floor", FVector(0.0, 0.0, 1.0), 0.6f, 2.f},
										 FWindUpCase{"Wall", FVector(1.0, 0.0, 0.0), 0.25f, 4.8f},
										 FWindUpCase{"Ceiling", FVector(0.0, 0.0, -1.0), 0.25f, 4.8f}),
						 [](const testing::TestParamInfo<FWindUpCase>& Info) { return std::string(Info.param.Name); });

TEST_P(FSpiderExplosionTest, DamageFallsOffWithDistanceAndStopsAtTheRadius)
{
	const FExplosionCase& Case = GetParam();
	ASpiderEnemy* Spider = SpawnSpider(FVector(0.0, 0.0, 40.0));
	// Read back after the spawn, so that the case's distance is measured from where the spider
	// really is.
	const FVector L = Spider->GetActorLocation();
	PlacePlayer(L + FVector(Case.Distance, 0.0, 0.0));
	const float Before = PlayerHealthNow();
	Spider->Explode(true);
	EXPECT_NEAR(Before - PlayerHealthNow(), Case.Damage, 1e-3f);
	EXPECT_EQ(Spider->GetSpiderState(), ESpiderState::Exploded);
	EXPECT_TRUE(Spider->IsHidden());
	EXPECT_FALSE(Spider->GetActorEnableCollision());
	EXPECT_EQ(FBlueprintEvents::GetCallCount(Spider, TEXT("OnExploded")), 1);
}

// Damage is 25 * (1 - 0.7 * distance / 300) up to and including the radius: 150 gives 25 * 0.65 =
// 16.25 and 300 still gives 25 * 0.3 = 7.5. Just outside, at 301, it drops straight to 0.
INSTANTIATE_TEST_SUITE_P(Distances, FSpiderExplosionTest,
						 testing::Values(FExplosionCase{"Centre", 0.0, 25.f}, FExplosionCase{"Half", 150.0, 16.25f},
										 FExplosionCase{"Edge", 300.0, 7.5f}, FExplosionCase{"Beyond", 301.0, 0.f}),
						 [](const testing::TestParamInfo<FExplosionCase>& Info)
						 { return std::string(Info.param.Name); });

TEST_F(FSpiderAttackTest, AWorldStaticWallBlocksTheDamageButPawnsAndDynamicObjectsDoNot)
{
	ASpiderEnemy* Spider = SpawnSpider(FVector(0.0, 0.0, 40.0));
	const FVector L = Spider->GetActorLocation();
	PlacePlayer(L + FVector(200.0, 0.0, 0.0));
	ACrawlTestBox* Crate = AddBox(L + FVector(100.0, 0.0, 100.0), FVector(10.0, 300.0, 300.0));
	// The object type is what matters: this box and the spider spawned next stand between the two,
	// yet the player takes the full amount for a distance of 200, about 13.33.
	Crate->Box->SetCollisionObjectType(ECC_WorldDynamic);
	SpawnSpider(L + FVector(100.0, 0.0, 0.0)); // a pawn in the way
	float Before = PlayerHealthNow();
	Spider->Explode(true);
	EXPECT_NEAR(Before - PlayerHealthNow(), 25.f * (1.f - 0.7f * (200.f / 300.f)), 1e-3f);

	ASpiderEnemy* Behind = SpawnSpider(FVector(0.0, 400.0, 40.0));
	PlacePlayer(Behind->GetActorLocation() + FVector(200.0, 0.0, 0.0));
	// Same size and offset as the crate, but its object type is left as AddBox sets it, and now
	// the damage is stopped entirely.
	AddBox(Behind->GetActorLocation() + FVector(100.0, 0.0, 100.0), FVector(10.0, 300.0, 300.0));
	Before = PlayerHealthNow();
	Behind->Explode(true);
	EXPECT_FLOAT_EQ(PlayerHealthNow(), Before);
}

TEST_F(FSpiderAttackTest, TheBurstHurtsNobodyAndASecondExplodeDoesNothing)
{
	ASpiderEnemy* Spider = SpawnSpider(FVector(0.0, 0.0, 40.0));
	PlacePlayer(Spider->GetActorLocation());
	const float Before = PlayerHealthNow();
	// Taken as a baseline because the spawn may already have logged sounds; the checks below count
	// from here.
	const int32 Sounds = GetAudioRecordLog().Num();
	Spider->Explode(false);
	EXPECT_FLOAT_EQ(PlayerHealthNow(), Before);
	EXPECT_EQ(GetAudioRecordLog().Num(), Sounds + 1);
	// Asks for damage this time, with the player still at the centre, so a repeated explosion
	// would show in health, sound and event count alike.
	Spider->Explode(true);
	EXPECT_FLOAT_EQ(PlayerHealthNow(), Before);
	EXPECT_EQ(GetAudioRecordLog().Num(), Sounds + 1);
	EXPECT_EQ(FBlueprintEvents::GetCallCount(Spider, TEXT("OnExploded")), 1);
	EXPECT_TRUE(
		Listener->Events.FilterByPredicate([](const FString& E) { return E.StartsWith(TEXT("Died")); }).IsEmpty());
	// Three frames stay within the life span, and the six after them outlast it.
	Frames(3);
	EXPECT_TRUE(IsValid(Spider)) << "gone only after its 0.1 s life span";
	Frames(6);
	EXPECT_FALSE(IsValid(Spider));
}

TEST_F(FSpiderAttackTest, WindUpLeapAndContactExplodeOnThePlayer)
{
	ASpiderEnemy* Spider = SpawnSpider(FVector(0.0, 0.0, 40.0));
	PlacePlayer(FVector(400.0, 0.0, 90.0));
	const float Before = PlayerHealthNow();
	ASSERT_TRUE(RunUntil([&] { return Spider->GetSpiderState() == ESpiderState::WindUp; }, 1.f));
	ASSERT_TRUE(RunUntil([&] { return Spider->GetSpiderState() == ESpiderState::Leaping; }, 1.f));
	// The dot product with the floor normal is the sine of the angle above the floor, so 0.15
	// means leaving it at about 8.6 degrees or more.
	EXPECT_GE((Spider->CrawlMovement->Velocity.GetSafeNormal() | FVector(0.0, 0.0, 1.0)), double(0.15f));
	// Validity is tested first because an exploded spider is soon destroyed, and its state must
	// not be read after that.
	ASSERT_TRUE(RunUntil([&] { return !IsValid(Spider) || Spider->GetSpiderState() == ESpiderState::Exploded; }, 2.6f));
	EXPECT_LT(PlayerHealthNow(), Before);
	const TArray<FString> Expected = {TEXT("State(Spawning,Crawling)"), TEXT("State(Crawling,WindUp)"),
									  TEXT("State(WindUp,Leaping)"), TEXT("State(Leaping,Exploded)")};
	// Comparing the complete list also rules out extra transitions and a death event along the
	// way.
	EXPECT_EQ(Listener->Events, Expected);
}

TEST_F(FSpiderAttackTest, WithoutATargetTheWindUpEndsInCrawling)
{
	ASpiderEnemy* Spider = SpawnSpider(FVector(0.0, 0.0, 40.0));
	FAccess::SetState(*Spider, ESpiderState::WindUp);
	// A target can vanish during the wind-up; the leap is then dropped and the spider stays in
	// crawl movement instead of going ballistic.
	FAccess::BeginLeap(*Spider, nullptr);
	EXPECT_EQ(Spider->GetSpiderState(), ESpiderState::Crawling);
	EXPECT_EQ(Spider->CrawlMovement->MoveMode, ESpiderMoveMode::Crawl);
}

TEST_F(FSpiderAttackTest, TheAirAnimationLoopsForTheFlight)
{
	ASpiderEnemy* Spider = AnimatedSpider();
	Spider->JumpAirAnim = Sequence(0.4f);
	PlacePlayer(FVector(450.0, 0.0, 90.0));
	FAnimationRecords::Reset();
	FAccess::BeginLeap(*Spider, Player());
	EXPECT_EQ(Spider->GetSpiderState(), ESpiderState::Leaping);
	EXPECT_EQ(Spider->CrawlMovement->MoveMode, ESpiderMoveMode::Ballistic);
	EXPECT_TRUE(Spider->CrawlMovement->bFaceVelocityInAir);
	ASSERT_GE(FAnimationRecords::Get().Num(), 1);
	// The clip lasts 0.4 s, so 1000 loops cover 400 s, far longer than a flight takes.
	EXPECT_EQ(FAnimationRecords::Get()[0].LoopCount, 1000);
	EXPECT_FLOAT_EQ(FAnimationRecords::Get()[0].BlendInTime, 0.08f);
	EXPECT_TRUE(FAnimationRecords::Get()[0].Montage->bEnableAutoBlendOut);
}

namespace
{
	struct FLaunchCase
	{
		const char* Name;
		/// The surface the spider leaps from (set on its crawl movement), the player's velocity.
		FVector Normal;
		FVector PlayerVelocity;
		/// Whether the velocity suggestion is expected to stand (else the plain ballistic fallback with its push).
		bool bSuggested;
	};

	class FSpiderLaunchTest : public FSpiderAttackTest, public testing::WithParamInterface<FLaunchCase>
	{
	};
} // namespace

// Rebuilds the expected launch velocity from the same inputs as BeginLeap and compares the two. No
// frame runs in between, so the positions, the surface normal and the player's velocity are still
// those used for the expectation.
TEST_P(FSpiderLaunchTest, TheLeapAimsAheadAndLeavesTheSurface)
{
	const FLaunchCase& Case = GetParam();
	ASpiderEnemy* Spider = SpawnSpider(FVector(0.0, 0.0, 40.0));
	PlacePlayer(FVector(450.0, 0.0, 90.0));
	// Published as its movement does each frame.
	Player()->GetCharacterMovement()->Velocity = Case.PlayerVelocity;
	Player()->GetCharacterMovement()->UpdateComponentVelocity();
	Spider->CrawlMovement->SurfaceNormal = Case.Normal;
	const FVector P = Spider->GetActorLocation();
	const FVector T = Player()->GetActorLocation();
	// The lead is the time to cover the distance at 900 units per second. With the player about
	// 450 away that is roughly 0.5 s, so a sideways speed of 300 moves the aim by about 150 times
	// LeapLeadFactor.
	const float LeadTime = float((T - P).Size()) / 900.f;
	const FVector Aim = T + Case.PlayerVelocity * double(LeadTime * Spider->LeapLeadFactor);
	const float Gravity = World()->GetGravityZ() * Spider->CrawlMovement->GravityScale;

	FVector Expected;
	const bool bSuggestion =
		UGameplayStatics::SuggestProjectileVelocity_CustomArc(Spider, Expected, P, Aim, Gravity, Spider->LeapArc);
	// A suggested arc stands only if it also leaves the surface steeply enough; a valid solution
	// that runs along the wall is turned down.
	const bool bStands = bSuggestion && (Expected.GetSafeNormal() | Case.Normal) >= double(0.15f);
	// Makes sure the case really takes the branch it was written for, before any velocity is
	// compared.
	ASSERT_EQ(bStands, Case.bSuggested);
	if (!bStands)
	{
		// Flight time for the fallback, again at 900 units per second but held between 0.3 and 1.4
		// s. The next line solves for the velocity that covers the offset in that time; gravity is
		// negative, so its term adds upward speed.
		const double F = FMath::Clamp(float((Aim - P).Size()) / 900.f, 0.3f, 1.4f);
		Expected = FVector((Aim.X - P.X) / F, (Aim.Y - P.Y) / F, (Aim.Z - P.Z - F * F * Gravity / 2.0) / F);
		// For the surface facing +Y the fallback has no Y part at all, so the dot product is 0 and
		// the push of 250 along the normal is what gets the spider off the wall.
		if ((Expected.GetSafeNormal() | Case.Normal) < double(0.15f))
		{
			Expected += 250.0 * Case.Normal;
		}
	}

	FAccess::SetState(*Spider, ESpiderState::WindUp);
	FAccess::BeginLeap(*Spider, Player());
	EXPECT_EQ(Spider->GetSpiderState(), ESpiderState::Leaping);
	EXPECT_EQ(FAccess::LeapStart(*Spider), P);
	EXPECT_EQ(FAccess::LeapSurfaceNormal(*Spider), Case.Normal);
	const FVector Launched = Spider->CrawlMovement->Velocity;
	EXPECT_NEAR(Launched.X, Expected.X, 0.05);
	EXPECT_NEAR(Launched.Y, Expected.Y, 0.05);
	EXPECT_NEAR(Launched.Z, Expected.Z, 0.05);
	EXPECT_GE(Launched.GetSafeNormal() | Case.Normal, double(0.15f) - 1e-6) << "the leap leaves its surface";
}

INSTANTIATE_TEST_SUITE_P(
	Launches, FSpiderLaunchTest,
	testing::Values(FLaunchCase{"StillTargetTakesTheArc", FVector(0.0, 0.0, 1.0), FVector::ZeroVector, true},
					FLaunchCase{"MovingTargetIsLed", FVector(0.0, 0.0, 1.0), FVector(0.0, 300.0, 0.0), true},
					// A surface facing +Y: any arc toward the player runs along it, and so would the fallback.
					FLaunchCase{"AlongTheSurfaceFallsBackAndPushesOff", FVector(0.0, 1.0, 0.0), FVector::ZeroVector,
								false}),
	[](const testing::TestParamInfo<FLaunchCase>& Info) { return std::string(Info.param.Name); });

TEST_P(FSpiderLeapHitTest, HitsNearTheTakeOffAreIgnored)
{
	const FLeapHitCase& Case = GetParam();
	ASpiderEnemy* Spider = SpawnSpider(FVector(0.0, 0.0, 40.0));
	FAccess::SetState(*Spider, ESpiderState::Leaping);
	// Written after SetState, so that the hit sees the time given by the case.
	FAccess::StateTime(*Spider) = Case.StateTime;
	FAccess::LeapSurfaceNormal(*Spider) = FVector(0.0, 0.0, 1.0);
	// The start is moved back instead of the spider, which leaves the actor exactly FromTakeOff
	// away from it.
	FAccess::LeapStart(*Spider) = Spider->GetActorLocation() - FVector(Case.FromTakeOff, 0.0, 0.0);
	FHitResult Hit;
	Hit.bBlockingHit = true;
	Hit.ImpactNormal = Case.ImpactNormal;
	Hit.Normal = Case.ImpactNormal;
	FAccess::HandleBallisticHit(*Spider, Hit);
	EXPECT_EQ(Spider->GetSpiderState() == ESpiderState::Exploded, Case.bExplodes);
}

// At 149 from the start a hit is ignored whatever its time and normal, while 160 is outside that
// radius. There the take-off surface is still forgiven at 0.1 s but not at 0.2 s, and a hit on a
// surface facing another way explodes even at 0.1 s.
INSTANTIATE_TEST_SUITE_P(Hits, FSpiderLeapHitTest,
						 testing::Values(FLeapHitCase{"GrazingTakeOffSurface", 160.0, 0.1f, FVector(0.0, 0.0, 1.0),
													  false},
										 FLeapHitCase{"TakeOffSurfaceLater", 160.0, 0.2f, FVector(0.0, 0.0, 1.0), true},
										 FLeapHitCase{"OtherSurfaceEarly", 160.0, 0.1f, FVector(-1.0, 0.0, 0.0), true},
										 FLeapHitCase{"InsideSafeRadius", 149.0, 1.0f, FVector(-1.0, 0.0, 0.0), false}),
						 [](const testing::TestParamInfo<FLeapHitCase>& Info) { return std::string(Info.param.Name); });

TEST_F(FSpiderAttackTest, ALandingTakesTheDamageFlagOfItsMomentAndADelayOfAtLeastAHundredth)
{
	ASpiderEnemy* Spider = SpawnSpider(FVector(0.0, 0.0, 40.0));
	PlacePlayer(Spider->GetActorLocation() + FVector(100.0, 0.0, 0.0));
	// A delay of zero must still arm the timer, which the lower limit ensures; Unreal's SetTimer
	// does not start a timer for a rate of zero.
	Spider->DeathExplodeDelay = 0.f;
	Spider->bDeathExplosionDamagesPlayer = false;
	FAccess::SetState(*Spider, ESpiderState::Dying);
	FHitResult Hit;
	Hit.bBlockingHit = true;
	Hit.ImpactNormal = FVector(0.0, 0.0, 1.0);
	FAccess::HandleBallisticHit(*Spider, Hit);
	EXPECT_TRUE(FAccess::DeathTimerArmed(*Spider));
	EXPECT_EQ(Spider->CrawlMovement->MoveMode, ESpiderMoveMode::None);
	// Switched on after the landing, to show that the explosion uses the value captured then. Had
	// it read the flag late, the player at distance 100 would lose about 19.17.
	Spider->bDeathExplosionDamagesPlayer = true;
	const float Before = PlayerHealthNow();
	Frames(2);
	EXPECT_EQ(Spider->GetSpiderState(), ESpiderState::Exploded);
	EXPECT_FLOAT_EQ(PlayerHealthNow(), Before);
}

TEST_F(FSpiderAttackTest, ASteepHitWhileDyingIsNoLanding)
{
	ASpiderEnemy* Spider = SpawnSpider(FVector(0.0, 0.0, 40.0));
	FAccess::SetState(*Spider, ESpiderState::Dying);
	FHitResult Hit;
	Hit.bBlockingHit = true;
	// A unit normal tilted about 53 degrees from upright. Widening 0.6f gives exactly the float
	// value, slightly above the double 0.6, and it still does not count as ground, whereas the
	// upright normal in the landing test does.
	Hit.ImpactNormal = FVector(0.8, 0.0, double(0.6f));
	FAccess::HandleBallisticHit(*Spider, Hit);
	EXPECT_FALSE(FAccess::DeathTimerArmed(*Spider));
}
