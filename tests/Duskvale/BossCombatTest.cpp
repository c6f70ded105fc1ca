/*
 * Plays the boss's fight one move at a time in a small arena and checks the state it enters, the
 * tick it gets there and what it leaves behind: a rock, a sound, an animation request, a move
 * request or lost health. A test builds the arena, adds the blocks that should shape the nav mesh
 * before BuildNav, spawns the boss, then either calls one of its internal steps through Access or
 * lets frames run. Timed results are compared with FirstTickAtOrAfter, because the boss changes
 * state on frame ticks. The sound, animation and move request logs outlive a single action, so
 * tests that count or pick entries empty them just before the action they look at.
 */
#include "BossTestFixture.h"

#include "AIController.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimSequenceBase.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Components/StaticMeshComponent.h"
#include "EngineUtils.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/ProjectileMovementComponent.h"
#include "Headless/AIMoveRequestLog.h"
#include "Headless/AnimationRecords.h"
#include "Kismet/GameplayStatics.h"
#include "Headless/RandomSource.h"
#include "PlayerHealthComponent.h"
#include "RampageRock.h"
#include "TKVScanPulseSubsystem.h"
#include "TableTests.h"

using Access = FRampageEnemyTestAccess;

namespace
{
	// The floor is at height 0 and the capsule's half height is 130, so 132 stands the boss on it
	// with the 2 cm gap that the teleport spots use too.
	const FVector BossStart(0.0, 0.0, 132.0);

	// Null when no rock exists, which the throw tests use as "not released yet". With several
	// rocks it would answer the last one iterated, so callers keep to one live rock at a time.
	ARampageRock* OnlyRock(UWorld* World)
	{
		ARampageRock* Found = nullptr;
		for (TActorIterator<ARampageRock> It(World); It; ++It)
		{
			Found = *It;
		}
		return Found;
	}
} // namespace

// Teleport spots ------------------------------------------------------------------------------------------------

struct FSpotRow
{
	std::string Name;
	// Passed to Arena: with false there is no nav data, and a candidate is judged by floor, slope
	// and room alone.
	bool bNavBounds;
	/// Adds what the row needs to the arena.
	TFunction<void(FBossWorldTest&)> Setup;
	// A raw position, not yet dropped to the floor: a candidate at height 90 comes back as a spot
	// at 132.
	FVector Candidate;
	bool bValid;
};

class FBossSpotTest : public FBossWorldTest, public testing::WithParamInterface<FSpotRow>
{
public:
	// Gives the row lambdas, which are not members of the fixture, a public way to add blocks.
	ABossTestBlock* AddBlock(const FVector& Center, const FVector& Extent) { return Block(Center, Extent); }
};

TEST_P(FBossSpotTest, ValidatesTheCandidate)
{
	const FSpotRow& Row = GetParam();
	Arena(Row.bNavBounds);
	// Rows without extra geometry hold a null function, and calling an empty TFunction asserts.
	if (Row.Setup)
	{
		Row.Setup(*this);
	}
	// After Setup, so that the row's block is part of the nav mesh.
	BuildNav();
	// The boss waits in a far corner, well over 2000 cm from the nearest candidate, so its own
	// capsule cannot be what fills a spot.
	ARampageEnemy* B = SpawnBoss(FVector(-1500.0, -1500.0, 132.0));
	FVector Spot;
	// Spot has no starting value and is read further down for valid rows alone, where a successful
	// validation has filled it.
	EXPECT_EQ(Access::Validate(*B, Row.Candidate, Spot), Row.bValid);
	if (Row.bValid)
	{
		// On the floor, raised by the half height and the 2 cm gap.
		EXPECT_NEAR(Spot.Z, 132.0, 1.0);
	}
}

// The last row's roof is centred at 220 with a half height of 40, so its underside is at 180. The
// boss needs 2 * 130 cm plus the gap, 262 cm, and does not fit. The "no floor" row lies beyond the
// arena's edge at X 2600.
INSTANTIATE_TEST_SUITE_P(
	Rows, FBossSpotTest,
	testing::Values(
		FSpotRow{"no nav data projection skipped", false, nullptr, FVector(300.0, 200.0, 90.0), true},
		FSpotRow{"on the nav mesh", true, nullptr, FVector(300.0, 200.0, 90.0), true},
		FSpotRow{"projection fails far above", true, nullptr, FVector(300.0, 200.0, 1200.0), false},
		FSpotRow{"no floor", false, nullptr, FVector(2600.0, 0.0, 90.0), false},
		FSpotRow{"steep ground", false,
				 [](FBossWorldTest& T)
				 {
					 // The downcast holds because Setup runs from the body of FBossSpotTest's own
					 // test, which passes itself.
					 ABossTestBlock* Ramp = static_cast<FBossSpotTest&>(T).AddBlock(FVector(600.0, 0.0, 50.0),
																				   FVector(200.0, 200.0, 20.0));
					 // Pitched by 60 degrees, the top face's normal has a Z of cos 60 = 0.5, too
					 // steep to stand on.
					 Ramp->SetActorRotation(FRotator(60.0, 0.0, 0.0));
				 },
				 FVector(600.0, 0.0, 120.0), false},
		FSpotRow{"no room under a low roof", false,
				 [](FBossWorldTest& T)
				 { static_cast<FBossSpotTest&>(T).AddBlock(FVector(600.0, 0.0, 220.0), FVector(200.0, 200.0, 40.0)); },
				 FVector(600.0, 0.0, 90.0), false}),
	FRowName());

TEST_F(FBossWorldTest, ThrowSpotsLieOnTheRingAndSeeTheTargetButNotTooCloseToTheStart)
{
	Arena();
	BuildNav();
	ARampageEnemy* B = SpawnBoss(BossStart);
	PlaceTarget(300.0, 300.0);
	// A fixed seed makes the ten random spots the same on every run, so a failure can be repeated.
	FMath::RandInit(3);
	// The tries share one random stream, so the limits are tested on ten different draws and not
	// on one lucky spot.
	for (int32 Try = 0; Try < 10; ++Try)
	{
		FVector Spot;
		ASSERT_TRUE(Access::FindThrowSpot(*B, Target(), Spot));
		const double Ring = FVector::Dist2D(Spot, Target()->GetActorLocation());
		EXPECT_GE(Ring, 600.0);
		EXPECT_LE(Ring, 1500.0 + 20.0);
		// The minimum travel matters here: boss and target are 424 cm apart, so the inner ring of
		// 600 cm passes within about 176 cm of the boss, and such points must be turned down.
		EXPECT_GE(FVector::Dist(Spot, B->GetActorLocation()), 400.0);
	}
	// 1 km of travel is more than the arena has, so every candidate fails and the search must
	// report it by answering false.
	B->MinTeleportTravel = 100000.f;
	FVector Spot;
	EXPECT_FALSE(Access::FindThrowSpot(*B, Target(), Spot));
}

TEST_F(FBossWorldTest, MeleeSpotsStandInFrontOfTheTargetOrAroundItWhenItFacesUp)
{
	Arena();
	BuildNav();
	ARampageEnemy* B = SpawnBoss(FVector(-1200.0, 0.0, 132.0));
	PlaceTarget(500.0, 0.0, 90.0);
	FMath::RandInit(5);
	FVector Spot;
	ASSERT_TRUE(Access::FindMeleeSpot(*B, Target(), Spot));
	EXPECT_NEAR(FVector::Dist2D(Spot, Target()->GetActorLocation()), 260.0, 30.0);
	// The first tries stay within 70 degrees of the target's facing (+Y).
	EXPECT_GT(Spot.Y - Target()->GetActorLocation().Y, 0.0);

	// Facing straight up: the search turns around the direction toward the boss (-X here).
	Target()->SetActorRotation(FRotator(90.0, 0.0, 0.0));
	// No spread around the base direction, so the spot can be compared with exact coordinates.
	B->MeleeSpotHalfAngle = 0.f;
	// The scripted value takes the place of the seeded stream from here on. 16383 is the middle of
	// the 0 to 32767 range, which leaves a draw symmetric around zero at about zero.
	UE::Random::FScriptedRandom Script({16383});
	ASSERT_TRUE(Access::FindMeleeSpot(*B, Target(), Spot));
	// The target is at X 500 and the boss at X -1200, so 260 cm from the target toward the boss is
	// X 240.
	EXPECT_NEAR(Spot.X, 500.0 - 260.0, 20.0);
	EXPECT_NEAR(Spot.Y, 0.0, 20.0);
}

TEST_F(FBossWorldTest, OnlyWorldStaticGeometryBlocksTheBossesSight)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(BossStart);
	PlaceTarget(1000.0, 0.0);
	const FVector Eye = B->GetActorLocation() + FVector(0.0, 0.0, B->BaseEyeHeight);
	EXPECT_TRUE(Access::HasLineOfSight(*B, Eye, Target()));
	// Both movable blocks span Y -200 to 200 and Z -50 to 350, right across the line from the eye
	// to the target. Sight survives because of their object types, not because the ray misses
	// them.
	ABossTestBlock* Dynamic = Block(FVector(500.0, 0.0, 150.0), FVector(20.0, 200.0, 200.0));
	Dynamic->Box->SetCollisionObjectType(ECC_WorldDynamic);
	ABossTestBlock* Physics = Block(FVector(600.0, 0.0, 150.0), FVector(20.0, 200.0, 200.0));
	Physics->Box->SetCollisionObjectType(ECC_PhysicsBody);
	EXPECT_TRUE(Access::HasLineOfSight(*B, Eye, Target()));
	// A block with its collision type left alone: this one counts as world geometry and cuts the
	// same line.
	Block(FVector(700.0, 0.0, 150.0), FVector(20.0, 200.0, 200.0));
	EXPECT_FALSE(Access::HasLineOfSight(*B, Eye, Target()));
	// No target means no sight, and the call must cope with null, since a target can be destroyed
	// during the fight.
	EXPECT_FALSE(Access::HasLineOfSight(*B, Eye, nullptr));
}

// Chase -----------------------------------------------------------------------------------------------------------

TEST_F(FBossWorldTest, ATargetInRangeBehindAWallKeepsTheChaseUntilSightClears)
{
	Arena();
	// The wall runs from Y -1900 to 1900 and 400 cm high, so the boss finds no quick way to see
	// past it during the 32 frames below.
	ABossTestBlock* Wall = Block(FVector(500.0, 0.0, 200.0), FVector(50.0, 1900.0, 200.0));
	BuildNav();
	PlaceTarget(1000.0, 0.0);
	ARampageEnemy* B = SpawnBoss(BossStart);
	Frames(32, Dt);
	EXPECT_EQ(B->GetRampageState(), ERampageState::Chasing);
	Wall->Destroy();
	// The engage test runs at most every 0.2 s.
	int32 Frames = 0;
	// The frame limit ends the loop if the boss never engages, and the state check after it then
	// fails the test instead of hanging it.
	while (B->GetRampageState() == ERampageState::Chasing && Frames < 20)
	{
		Frame(Dt);
		++Frames;
	}
	EXPECT_EQ(B->GetRampageState(), ERampageState::Throwing);
	// The wall may fall just after an engage test, so a full interval can pass, plus the frame
	// that notices it.
	EXPECT_LE(Frames * Dt, 0.2f + Dt);
	// While throwing, the boss has to face its target, so its walking direction must no longer
	// turn the body.
	EXPECT_FALSE(B->GetCharacterMovement()->bOrientRotationToMovement);
}

TEST_F(FBossWorldTest, TheBossChasesItsTargetAroundAWallAndReachesIt)
{
	Arena();
	Block(FVector(0.0, 0.0, 200.0), FVector(50.0, 1200.0, 200.0));
	BuildNav();
	PlaceTarget(800.0, 0.0);
	// Emptied before the spawn, so that entry 0 is this boss's first request.
	GetAIMoveRequestLog().Reset();
	// The start is 1600 cm from the target. An engage range of 500 forces the walk around the wall
	// before any throw.
	ARampageEnemy* B = SpawnBoss(FVector(-800.0, 0.0, 132.0), true, true, [](ARampageEnemy& R) { R.EngageRange = 500.f; });
	double MaxAbsY = 0.0;
	ASSERT_TRUE(StepUntil(
		[&]()
		{
			// Recorded inside the condition because StepUntil evaluates it as the frames go by,
			// which catches the widest point of the path.
			MaxAbsY = FMath::Max(MaxAbsY, FMath::Abs(B->GetActorLocation().Y));
			return B->GetRampageState() == ERampageState::Throwing;
		},
		20.f));
	EXPECT_LE(FVector::Dist(B->GetActorLocation(), Target()->GetActorLocation()), 500.0);
	// The wall ends at Y 1200 on both sides, so a smaller maximum would mean that the boss went
	// through it.
	EXPECT_GE(MaxAbsY, 1200.0);
	ASSERT_GT(GetAIMoveRequestLog().Num(), 0);
	const FAIMoveRequestRecord& First = GetAIMoveRequestLog()[0];
	EXPECT_TRUE(First.bToActor);
	EXPECT_EQ(First.GoalActor.Get(), Target());
	EXPECT_FLOAT_EQ(First.AcceptanceRadius, 125.f);
	EXPECT_TRUE(First.bStopOnOverlap);
	EXPECT_TRUE(First.bUsePathfinding);
	EXPECT_FALSE(First.bCanStrafe);
	EXPECT_TRUE(First.bAllowPartialPath);
	EXPECT_EQ(First.Result, EPathFollowingRequestResult::RequestSuccessful);
	// Requests at most twice a second.
	for (int32 Index = 1; Index < GetAIMoveRequestLog().Num(); ++Index)
	{
		// The small allowance absorbs rounding in the subtraction of world times.
		EXPECT_GE(GetAIMoveRequestLog()[Index].WorldTime - GetAIMoveRequestLog()[Index - 1].WorldTime, 0.5 - 1e-6);
	}
}

TEST_F(FBossWorldTest, WithoutNavDataTheChaseWalksStraightAtTheTarget)
{
	Arena(false);
	PlaceTarget(1500.0, 0.0);
	ARampageEnemy* B = SpawnBoss(BossStart, true, true, [](ARampageEnemy& R) { R.EngageRange = 400.f; });
	Frames(32, Dt);
	EXPECT_EQ(B->GetRampageState(), ERampageState::Chasing);
	EXPECT_GT(B->GetActorLocation().X, 50.0);
	// With no path to follow, the walk stays on the straight line along X to the target.
	EXPECT_NEAR(B->GetActorLocation().Y, 0.0, 1.0);
	ASSERT_TRUE(StepUntil([&]() { return B->GetRampageState() == ERampageState::Throwing; }, 10.f));
}

// Teleport --------------------------------------------------------------------------------------------------------

TEST_F(FBossWorldTest, ATeleportHidesForTheHiddenTimeAndComesBackOnARingSpotToThrow)
{
	Arena();
	BuildNav();
	ARampageEnemy* B = SpawnBoss(BossStart, true, false);
	PlaceTarget(300.0, 300.0);
	// False asks for a teleport to a throw spot, true for one to a melee spot.
	Access::BeginTeleport(*B, false);
	EXPECT_EQ(B->GetRampageState(), ERampageState::TeleportOut);
	EXPECT_FALSE(B->GetMesh()->IsVisible());
	// The hidden time ends between two ticks, so the return is expected on the first tick that
	// reaches it. Elapsed adds up the same steps, which is why the two can be compared as floats.
	const float Back = FirstTickAtOrAfter(0.35f);
	float Elapsed = 0.f;
	while (B->GetRampageState() == ERampageState::TeleportOut && Elapsed < 2.f)
	{
		Frame(Dt);
		Elapsed += Dt;
	}
	EXPECT_FLOAT_EQ(Elapsed, Back);
	EXPECT_EQ(B->GetRampageState(), ERampageState::Throwing);
	EXPECT_TRUE(B->GetMesh()->IsVisible());
	const double Ring = FVector::Dist2D(B->GetActorLocation(), Target()->GetActorLocation());
	EXPECT_GE(Ring, 600.0);
	EXPECT_LE(Ring, 1520.0);
	const FVector ToTarget = Target()->GetActorLocation() - B->GetActorLocation();
	// NormalizeAxis wraps the difference into -180 to 180, so yaws of 179 and -179 count as 2
	// degrees apart and not 358.
	EXPECT_NEAR(FRotator::NormalizeAxis(B->GetActorRotation().Yaw - ToTarget.Rotation().Yaw), 0.0, 7.0);
	// The return pulse: teleport colour, scale 0.8.
	const FScanPulseSlot* Pulse = PulseOfRadius(0.8f * 2200.f);
	ASSERT_NE(Pulse, nullptr);
	EXPECT_EQ(Pulse->Color, B->TeleportPulseColor);
}

TEST_F(FBossWorldTest, WithNoHiddenTimeTheBossReturnsOnTheFirstTick)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(BossStart, true, false, [](ARampageEnemy& R) { R.TeleportHiddenTime = 0.f; });
	Access::BeginTeleport(*B, false);
	Frame(Dt);
	// What follows the return depends on the target, which this test does not place, so it checks
	// just that the hiding is over.
	EXPECT_NE(B->GetRampageState(), ERampageState::TeleportOut);
}

TEST_F(FBossWorldTest, AMeleeTeleportWithoutAFreeSpotThrowsAndKeepsTheCount)
{
	Arena();
	BuildNav();
	// Melee spots 5 km away have no floor.
	ARampageEnemy* B = SpawnBoss(BossStart, true, false, [](ARampageEnemy& R) { R.MeleeSpotDistance = 5000.f; });
	PlaceTarget(300.0, 300.0);
	Access::SetThrowsSinceMelee(*B, 5);
	Access::BeginTeleport(*B, true);
	// The melee intent is dropped on the return, when the search for a spot fails, and not at the
	// vanish.
	ASSERT_TRUE(StepUntil([&]() { return B->GetRampageState() != ERampageState::TeleportOut; }, 1.f));
	EXPECT_EQ(B->GetRampageState(), ERampageState::Throwing);
	EXPECT_FALSE(Access::MeleeIntent(*B));
	// No melee took place, so the count must not start again at 0. Otherwise the boss would owe
	// the minimum number of throws before it could try another one.
	EXPECT_EQ(Access::ThrowsSinceMelee(*B), 5);
}

// Choosing the next action ------------------------------------------------------------------------------------------

struct FNextActionRow
{
	std::string Name;
	int32 Throws;
	// Fewer throws than this rule a melee out, whatever the chance.
	int32 Min;
	// From this many throws on a melee is forced; 0 switches the forcing off.
	int32 Max;
	float Chance;
	/// The raw random value of the chance draw (-1: no draw expected).
	int32 Raw;
	bool bMelee;
};

class FBossNextActionTest : public FBossWorldTest, public testing::WithParamInterface<FNextActionRow>
{
};

TEST_P(FBossNextActionTest, ChoosesByTheThrowCountAndTheChance)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(BossStart);
	PlaceTarget(600.0, 0.0);
	const FNextActionRow& Row = GetParam();
	B->MinThrowsBeforeMelee = Row.Min;
	B->MaxThrowsBeforeMelee = Row.Max;
	B->MeleeChance = Row.Chance;
	Access::SetThrowsSinceMelee(*B, Row.Throws);
	// Where no draw is expected the script still holds 0, which would win any chance above zero.
	// In the "below the minimum" row, with its chance of 1, a wrong draw would therefore show up
	// as a melee.
	UE::Random::FScriptedRandom Script({Row.Raw < 0 ? 0 : Row.Raw});
	// Counted from here, so that draws made earlier cannot blur the check at the end.
	const int32 Before = Script.GetDrawCount();
	Access::ChooseNextAction(*B, Target());
	EXPECT_EQ(B->GetRampageState(), ERampageState::TeleportOut);
	EXPECT_EQ(Access::MeleeIntent(*B), Row.bMelee);
	if (Row.Raw < 0)
	{
		// The pulse of the vanish may draw its pitch: only that, never the chance.
		EXPECT_LE(Script.GetDrawCount() - Before, 1);
	}
}

// A raw value counts as its share of 32767: 6553 is about 0.2 and hits a chance of 0.3, 13106 is
// about 0.4 and misses. With a chance of 0 even the lowest draw, 0, must miss, so the comparison
// is strict.
INSTANTIATE_TEST_SUITE_P(
	Rows, FBossNextActionTest,
	testing::Values(FNextActionRow{"below the minimum throws", 1, 2, 5, 1.f, -1, false},
					FNextActionRow{"forced at the maximum", 5, 2, 5, 0.f, -1, true},
					FNextActionRow{"chance hit", 3, 2, 5, 0.3f, 6553, true},
					FNextActionRow{"chance missed", 3, 2, 5, 0.3f, 13106, false},
					FNextActionRow{"no maximum never forces", 50, 2, 0, 0.f, 0, false},
					FNextActionRow{"minimum 0 allows a melee at once", 0, 0, 5, 1.f, 0, true}),
	FRowName());

TEST_F(FBossWorldTest, RecoveryBeyondTheDisengageRangeChasesAndWithoutATargetIdles)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(BossStart);
	// The corner is about 2687 cm away, beyond the disengage range, so the boss walks after the
	// target instead of teleporting.
	PlaceTarget(1900.0, 1900.0);
	Access::ChooseNextAction(*B, Target());
	EXPECT_EQ(B->GetRampageState(), ERampageState::Chasing);
	Access::ChooseNextAction(*B, nullptr);
	EXPECT_EQ(B->GetRampageState(), ERampageState::Idle);
}

// Throw -------------------------------------------------------------------------------------------------------------

struct FThrowTimes
{
	// Seconds from BeginThrow to the end of the frame in which each event was first seen; -1 means
	// it never was.
	float Shown = -1.f;
	float Toss = -1.f;
	float Release = -1.f;
	float Recover = -1.f;
};

class FBossThrowTest : public FBossWorldTest
{
protected:
	// Runs one throw from its start until the boss leaves the Throwing state, noting the frame of
	// each event. It expects a world without rocks, since any rock found is taken for the release.
	FThrowTimes RunThrow(ARampageEnemy* B)
	{
		FThrowTimes Times;
		Access::BeginThrow(*B);
		// Read after BeginThrow, so an animation requested at the start of the throw is not
		// mistaken for the toss.
		int32 PlaySlots = FAnimationRecords::Get().GetTotalAdded();
		float Time = 0.f;
		while (B->GetRampageState() == ERampageState::Throwing && Time < 5.f)
		{
			Frame(Dt);
			Time += Dt;
			// The time is still negative until the first sighting, so later frames cannot
			// overwrite it.
			if (Times.Shown < 0.f && !B->HeldRock->bHiddenInGame)
			{
				Times.Shown = Time;
			}
			// The count is compared first, so Last() is read once there is a new record. The null
			// check keeps a boss without animations from matching an empty asset with its empty
			// TossAnim.
			if (Times.Toss < 0.f && FAnimationRecords::Get().GetTotalAdded() > PlaySlots &&
				FAnimationRecords::Get().Last()->Asset.Get() == B->TossAnim.Get() && B->TossAnim != nullptr)
			{
				Times.Toss = Time;
			}
			if (Times.Release < 0.f && OnlyRock(World()) != nullptr)
			{
				Times.Release = Time;
			}
		}
		// Leaving for another state, or running into the 5 s limit, gives -1, so a throw that ends
		// wrongly cannot pass as a recovery.
		Times.Recover = B->GetRampageState() == ERampageState::Recover ? Time : -1.f;
		return Times;
	}
};

TEST_F(FBossThrowTest, WithoutAnimationsTheThrowFollowsTheFallbackTimeline)
{
	Arena();
	PlaceTarget(1500.0, 0.0);
	ARampageEnemy* B = SpawnBoss(BossStart, true, false);
	GetAudioRecordLog().Reset();
	const FThrowTimes Times = RunThrow(B);
	// Rip 0.6 s: shown at 0.45, toss at 0.5, release 0.3 later, recover 0.2 before the toss's 0.6 s end.
	EXPECT_FLOAT_EQ(Times.Shown, FirstTickAtOrAfter(0.45f));
	// Rounded to a tick before the later times are added, because the release and the recovery are
	// counted from the tick on which the toss really began. One rounding at the end could be a
	// frame off.
	const float Toss = FirstTickAtOrAfter(0.6f - 0.1f);
	EXPECT_FLOAT_EQ(Times.Release, FirstTickAtOrAfter(Toss + 0.3f));
	EXPECT_FLOAT_EQ(Times.Recover, FirstTickAtOrAfter(Toss + 0.6f - 0.2f));
	// The throw counts toward the next melee.
	EXPECT_EQ(Access::ThrowsSinceMelee(*B), 1);
	EXPECT_TRUE(B->HeldRock->bHiddenInGame);
	EXPECT_EQ(SoundsNamed(TEXT("SFX_RockRip")).Num(), 1);
	EXPECT_EQ(SoundsNamed(TEXT("Rampage_Effort_Swing")).Num(), 1);
}

TEST_F(FBossThrowTest, WithAnimationsTheRipAndTossLengthsSetTheTimeline)
{
	Arena();
	PlaceTarget(1500.0, 0.0);
	ARampageEnemy* B = SpawnBoss(BossStart);
	const FThrowTimes Times = RunThrow(B);
	// The rip lasts 1.0 s and the toss 0.9 s here, so before rounding to ticks the toss starts at
	// 0.9, the rock leaves at 1.2 and the recovery begins at 1.6.
	const float Toss = FirstTickAtOrAfter(1.0f - 0.1f);
	EXPECT_FLOAT_EQ(Times.Toss, Toss);
	EXPECT_FLOAT_EQ(Times.Release, FirstTickAtOrAfter(Toss + 0.3f));
	EXPECT_FLOAT_EQ(Times.Recover, FirstTickAtOrAfter(Toss + 0.9f - 0.2f));
}

TEST_F(FBossThrowTest, ALateRockAppearTimeNeverShowsTheRockAfterItsRelease)
{
	Arena();
	PlaceTarget(1500.0, 0.0);
	// The fallback toss begins at 0.5 and releases at 0.8, so 0.85 comes too late: a rock shown
	// then would be back in the hand after it had flown.
	ARampageEnemy* B = SpawnBoss(BossStart, true, false, [](ARampageEnemy& R) { R.RockAppearTime = 0.85f; });
	GetAudioRecordLog().Reset();
	const FThrowTimes Times = RunThrow(B);
	EXPECT_GT(Times.Release, 0.f);
	EXPECT_LT(Times.Shown, 0.f);
	// The rip sound belongs to the rock's appearance, so it stays silent as well.
	EXPECT_TRUE(SoundsNamed(TEXT("SFX_RockRip")).IsEmpty());
}

TEST_F(FBossThrowTest, TheRockLeavesAtTheTossSpeedOnAnArcThatReachesTheTarget)
{
	Arena();
	PlaceTarget(1400.0, 500.0);
	ARampageEnemy* B = SpawnBoss(BossStart);
	Frame(Dt);
	Access::ReleaseRock(*B, Target());
	ARampageRock* Rock = OnlyRock(World());
	ASSERT_NE(Rock, nullptr);
	EXPECT_EQ(Rock->GetOwner(), B);
	EXPECT_EQ(Rock->GetInstigator(), B);
	// The player must not be able to climb onto a rock in flight.
	EXPECT_EQ(Rock->Collision->CanCharacterStepUpOn, ECB_No);
	// The rock starts inside the boss's reach, so the capsule has to ignore it or the boss would
	// bump into its own throw.
	EXPECT_TRUE(B->GetCapsuleComponent()->MoveIgnoreActors.Contains(Rock));
	const FVector Velocity = Rock->Movement->Velocity;
	EXPECT_NEAR(Velocity.Size(), 2200.0, 0.5);
	// Ballistic flight under the rock's gravity reaches the target (standing still: no lead).
	const FVector Start = Rock->GetActorLocation();
	const FVector Goal = Target()->GetActorLocation();
	const double Gravity = Rock->GetEffectiveGravityZ();
	// The arc below needs a downward pull; with none, the formula would describe a straight line.
	ASSERT_LT(Gravity, 0.0);
	const double FlightTime = FVector::Dist2D(Start, Goal) / Velocity.Size2D();
	// Horizontal speed stays constant, so distance over speed gives the flight time, and height
	// follows start + v * t + g * t * t / 2 with g negative.
	const FVector Arrival = Start + Velocity * FlightTime + FVector(0.0, 0.0, 0.5 * Gravity * FlightTime * FlightTime);
	EXPECT_NEAR(Arrival.X, Goal.X, 1.0);
	EXPECT_NEAR(Arrival.Y, Goal.Y, 1.0);
	EXPECT_NEAR(Arrival.Z, Goal.Z, 1.0);
	// The low arc: it rises less than 45 degrees.
	EXPECT_LT(Velocity.Z, Velocity.Size2D());

	// A second rock: the ignore list is pruned of the first once it is gone.
	Rock->Destroy();
	Access::ReleaseRock(*B, Target());
	// Without the pruning the list would hold 2 entries here and grow with every throw of the
	// fight.
	EXPECT_EQ(B->GetCapsuleComponent()->MoveIgnoreActors.Num(), 1);
}

TEST_F(FBossThrowTest, TheAimLeadsAMovingTarget)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(BossStart);
	Frame(Dt);
	// Read before the release, as the point the rock starts from and the aim is measured from.
	const FVector Release = B->HeldRock->GetComponentLocation();
	// 2200 cm away: a flight estimate of 1 s, so 500 cm/s leads by 350 cm.
	PlaceTarget(Release.X + 1500.0, Release.Y, 0.0);
	const FVector T = Target()->GetActorLocation();
	// The target stands at another height than the hand, so the horizontal leg is sqrt(2200 * 2200
	// - dz * dz), which makes the full distance exactly 2200. The first placement serves to learn
	// the target's height.
	const double Horizontal = FMath::Sqrt(FMath::Max(0.0, 2200.0 * 2200.0 - FMath::Square(T.Z - Release.Z)));
	PlaceTarget(Release.X + Horizontal, Release.Y);
	Target()->GetRootComponent()->ComponentVelocity = FVector(0.0, 500.0, 0.0);
	Access::ReleaseRock(*B, Target());
	ARampageRock* Rock = OnlyRock(World());
	ASSERT_NE(Rock, nullptr);
	// In 1 s the target covers 500 cm, but the aim moves by 350, so the boss leads by 0.7 of the
	// full distance.
	const FVector Aim = Target()->GetActorLocation() + FVector(0.0, 350.0, 0.0);
	const FVector Velocity = Rock->Movement->Velocity;
	// Yaw alone is compared, since the pitch also contains the rise of the arc.
	EXPECT_NEAR(Velocity.Rotation().Yaw, (Aim - Release).Rotation().Yaw, 0.01);
}

TEST_F(FBossThrowTest, OutOfReachTheRockFliesStraightAtTheTossSpeed)
{
	Arena();
	PlaceTarget(1900.0, 0.0);
	// The target is 3800 cm away. At 300 cm/s and a gravity of 980 a rock carries about 300 * 300
	// / 980 = 92 cm on level ground, so no arc can reach it.
	ARampageEnemy* B = SpawnBoss(FVector(-1900.0, 0.0, 132.0), true, true, [](ARampageEnemy& R) { R.RockSpeed = 300.f; });
	Frame(Dt);
	Access::ReleaseRock(*B, Target());
	ARampageRock* Rock = OnlyRock(World());
	ASSERT_NE(Rock, nullptr);
	const FVector Velocity = Rock->Movement->Velocity;
	EXPECT_NEAR(Velocity.Size(), 300.0, 0.01);
	const FVector Direction = (Target()->GetActorLocation() - B->HeldRock->GetComponentLocation()).GetSafeNormal();
	// The dot product of two unit vectors is 1 when they point the same way.
	EXPECT_NEAR(Velocity.GetSafeNormal() | Direction, 1.0, 1e-6);
}

struct FNoRockRow
{
	std::string Name;
	// 0 clears the rock class, 1 sets a class that is no rock, 2 releases without a target.
	int32 Case;
};

class FBossNoRockTest : public FBossThrowTest, public testing::WithParamInterface<FNoRockRow>
{
};

TEST_P(FBossNoRockTest, TheReleaseStillHidesTheRockAndPlaysTheToss)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(BossStart);
	// Shown first, so that the hiding by the release can be observed.
	B->HeldRock->SetHiddenInGame(false, true);
	if (GetParam().Case == 0)
	{
		B->RockClass = nullptr;
	}
	else if (GetParam().Case == 1)
	{
		// The cast changes the static type alone; the class object is still the block's, and the
		// release must not produce a rock from it.
		B->RockClass = reinterpret_cast<UClass*>(ABossTestBlock::StaticClass());
	}
	GetAudioRecordLog().Reset();
	Access::ReleaseRock(*B, GetParam().Case == 2 ? nullptr : Target());
	EXPECT_TRUE(B->HeldRock->bHiddenInGame);
	EXPECT_EQ(SoundsNamed(TEXT("Rampage_Effort_Swing")).Num(), 1);
	EXPECT_EQ(OnlyRock(World()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rows, FBossNoRockTest,
						 testing::Values(FNoRockRow{"no rock class", 0}, FNoRockRow{"not a rock", 1},
										 FNoRockRow{"no target", 2}),
						 FRowName());

// Melee -------------------------------------------------------------------------------------------------------------

TEST_F(FBossWorldTest, TheMeleeWindsUpStrikesKnocksBackAndRecovers)
{
	Arena();
	BuildNav();
	ARampageEnemy* B = SpawnBoss(BossStart, true, false);
	PlaceTarget(250.0, 0.0);
	// Facing +X, straight at the target, which the hit needs because it strikes only within a cone
	// in front.
	B->SetActorRotation(FRotator::ZeroRotator);
	Access::SetThrowsSinceMelee(*B, 4);
	// Emptied so that the single entry expected below is the wind-up's own step toward the target.
	GetAIMoveRequestLog().Reset();
	const float HealthBefore = Target()->Health->GetHealth();
	Access::BeginMeleeWindUp(*B);
	EXPECT_EQ(B->GetRampageState(), ERampageState::MeleeWindUp);
	ASSERT_EQ(GetAIMoveRequestLog().Num(), 1);
	EXPECT_FLOAT_EQ(GetAIMoveRequestLog()[0].AcceptanceRadius, 165.f);
	// The boss creeps during the wind-up, which gives the player time to step out of reach; the
	// strike restores the full 550.
	EXPECT_FLOAT_EQ(B->GetCharacterMovement()->MaxWalkSpeed, 150.f);
	EXPECT_EQ(SoundsNamed(TEXT("Rampage_Effort_Attack")).Num(), 1);

	float Time = 0.f;
	while (B->GetRampageState() == ERampageState::MeleeWindUp && Time < 3.f)
	{
		Frame(Dt);
		Time += Dt;
	}
	EXPECT_FLOAT_EQ(Time, FirstTickAtOrAfter(1.1f));
	EXPECT_EQ(B->GetRampageState(), ERampageState::MeleeStrike);
	EXPECT_FLOAT_EQ(B->GetCharacterMovement()->MaxWalkSpeed, 550.f);
	// Without a strike animation: the hit at 0.35 s, the recovery at 0.4 s.
	Time = 0.f;
	while (Target()->Health->GetHealth() == HealthBefore && Time < 1.f)
	{
		Frame(Dt);
		Time += Dt;
	}
	EXPECT_FLOAT_EQ(Time, FirstTickAtOrAfter(0.35f));
	EXPECT_FLOAT_EQ(Target()->Health->GetHealth(), HealthBefore - 35.f);
	// Time runs on from the hit, so the recovery is measured from the start of the strike and not
	// from the blow.
	while (B->GetRampageState() == ERampageState::MeleeStrike && Time < 1.f)
	{
		Frame(Dt);
		Time += Dt;
	}
	EXPECT_FLOAT_EQ(Time, FirstTickAtOrAfter(0.6f - 0.2f));
	EXPECT_EQ(B->GetRampageState(), ERampageState::Recover);
	// A finished melee starts the count again: it was 4 before.
	EXPECT_EQ(Access::ThrowsSinceMelee(*B), 0);
	// Knocked away from the boss and up.
	EXPECT_GT(Target()->GetCharacterMovement()->Velocity.Z, 0.0);
	EXPECT_GT(Target()->GetCharacterMovement()->Velocity.X, 0.0);
}

TEST_F(FBossWorldTest, AWindUpAnimationIsStretchedToTheWindUpTime)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(BossStart);
	FAnimationRecords::Reset();
	Access::BeginMeleeWindUp(*B);
	const FAnimationRequestRecord* Last = FAnimationRecords::Get().Last();
	ASSERT_NE(Last, nullptr);
	EXPECT_EQ(Last->Asset.Get(), B->MeleeWindUpAnim.Get());
	// The animation lasts 0.8 s and the wind-up 1.1 s, so it plays at about 0.73 of its speed and
	// ends together with the wind-up.
	EXPECT_FLOAT_EQ(Last->PlayRate, 0.8f / 1.1f);
}

TEST_F(FBossWorldTest, AStrikeShorterThanTheHitTimeDealsNoDamage)
{
	Arena();
	// Without an animation the strike gives way to the recovery at 0.4 s, so a hit planned for 0.5
	// s is never reached.
	ARampageEnemy* B = SpawnBoss(BossStart, true, false, [](ARampageEnemy& R) { R.MeleeHitTime = 0.5f; });
	PlaceTarget(250.0, 0.0);
	B->SetActorRotation(FRotator::ZeroRotator);
	const float HealthBefore = Target()->Health->GetHealth();
	Access::BeginMeleeWindUp(*B);
	ASSERT_TRUE(StepUntil([&]() { return B->GetRampageState() == ERampageState::Recover; }, 3.f));
	EXPECT_FLOAT_EQ(Target()->Health->GetHealth(), HealthBefore);
}

struct FMeleeReachRow
{
	std::string Name;
	/// Target offset from the boss (the boss faces +X).
	FVector Offset;
	bool bHit;
};

class FBossMeleeReachTest : public FBossWorldTest, public testing::WithParamInterface<FMeleeReachRow>
{
};

TEST_P(FBossMeleeReachTest, HitsOnlyInReachAndInFront)
{
	Arena(false);
	// High in the air with movement switched off, neither pawn falls or touches the floor, so the
	// row's offset is exactly what the hit measures.
	ARampageEnemy* B = SpawnBoss(FVector(0.0, 0.0, 1000.0), true, true, [](ARampageEnemy& R) { R.MeleeKnockback = 0.f; });
	B->GetCharacterMovement()->SetMovementMode(MOVE_None);
	B->SetActorRotation(FRotator::ZeroRotator);
	Target()->GetCharacterMovement()->SetMovementMode(MOVE_None);
	Target()->SetActorLocation(B->GetActorLocation() + GetParam().Offset);
	const float HealthBefore = Target()->Health->GetHealth();
	Access::MeleeHit(*B, Target());
	// Compares two truth values, so a row that expects a miss fails on any damage at all.
	EXPECT_EQ(Target()->Health->GetHealth() < HealthBefore, GetParam().bHit);
}

// The rows sit just inside and outside each limit: 330 cm of range, still a hit when exact, about
// 230 cm of height and 70 degrees to each side. A target straight above has no horizontal
// direction, so it does not count as in front although it is near enough.
INSTANTIATE_TEST_SUITE_P(
	Rows, FBossMeleeReachTest,
	testing::Values(FMeleeReachRow{"at the range", FVector(330.0, 0.0, 0.0), true},
					FMeleeReachRow{"past the range", FVector(330.5, 0.0, 0.0), false},
					FMeleeReachRow{"at the vertical reach", FVector(200.0, 0.0, 229.9), true},
					FMeleeReachRow{"above the vertical reach", FVector(200.0, 0.0, 230.5), false},
					FMeleeReachRow{"inside the cone",
								   FVector(200.0 * FMath::Cos(FMath::DegreesToRadians(69.5)),
										   200.0 * FMath::Sin(FMath::DegreesToRadians(69.5)), 0.0),
								   true},
					FMeleeReachRow{"outside the cone",
								   FVector(200.0 * FMath::Cos(FMath::DegreesToRadians(70.5)),
										   200.0 * FMath::Sin(FMath::DegreesToRadians(70.5)), 0.0),
								   false},
					FMeleeReachRow{"straight above", FVector(0.0, 0.0, 150.0), false}),
	FRowName());

TEST_F(FBossWorldTest, DamageDuringTheWindUpStaggersAndTheBossTeleportsAway)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(BossStart, true, true, [](ARampageEnemy& R) { R.InterruptDamage = 50.f; });
	PlaceTarget(250.0, 0.0);
	Access::SetThrowsSinceMelee(*B, 3);
	Access::BeginMeleeWindUp(*B);
	Events.Empty();
	// The damage adds up over the wind-up: 30 stays below the 50 needed, and the second blow makes
	// 60 and interrupts.
	UGameplayStatics::ApplyDamage(B, 30.f, nullptr, Target(), nullptr);
	EXPECT_EQ(B->GetRampageState(), ERampageState::MeleeWindUp);
	UGameplayStatics::ApplyDamage(B, 30.f, nullptr, Target(), nullptr);
	EXPECT_EQ(B->GetRampageState(), ERampageState::Staggered);
	// An interrupted melee resets the count like a finished one, so the boss has to throw again
	// before the next attempt.
	EXPECT_EQ(Access::ThrowsSinceMelee(*B), 0);
	EXPECT_TRUE(Events.Contains(TEXT("OnMeleeInterrupted")));
	EXPECT_TRUE(FAnimationRecords::Get().Last() != nullptr &&
				FAnimationRecords::Get().Last()->Asset.Get() == B->StaggerAnim.Get());
	float Time = 0.f;
	while (B->GetRampageState() == ERampageState::Staggered && Time < 2.f)
	{
		Frame(Dt);
		Time += Dt;
	}
	EXPECT_FLOAT_EQ(Time, FirstTickAtOrAfter(0.9f));
	EXPECT_EQ(B->GetRampageState(), ERampageState::TeleportOut);
	EXPECT_FALSE(Access::MeleeIntent(*B));
}

TEST_F(FBossWorldTest, WithoutTheTeleportAwayAStaggerThrowsFromWhereItStands)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(BossStart, true, false, [](ARampageEnemy& R) { R.bTeleportAwayAfterStagger = false; });
	PlaceTarget(250.0, 0.0);
	Access::BeginMeleeWindUp(*B);
	// The interrupt threshold keeps its default here, and a single point of damage is enough for
	// it.
	UGameplayStatics::ApplyDamage(B, 1.f, nullptr, Target(), nullptr);
	ASSERT_EQ(B->GetRampageState(), ERampageState::Staggered);
	ASSERT_TRUE(StepUntil([&]() { return B->GetRampageState() != ERampageState::Staggered; }, 2.f));
	EXPECT_EQ(B->GetRampageState(), ERampageState::Throwing);
}

TEST_F(FBossWorldTest, RootMotionIsTheStrikesOnlyAndEveryWayOutEndsIt)
{
	Arena();
	PlaceTarget(250.0, 0.0);
	for (const bool bDieInStrike : {false, true})
	{
		// The boss of the first pass stays in the arena, so the second one spawns 600 cm to the
		// side.
		ARampageEnemy* B = SpawnBoss(FVector(0.0, bDieInStrike ? 600.0 : 0.0, 132.0), true, true,
									 [](ARampageEnemy& R) { R.bMeleeRootMotion = true; });
		// Kept from before the strike, because after a death the mesh no longer answers with this
		// instance.
		UAnimInstance* Anim = B->GetMesh()->GetAnimInstance();
		ASSERT_NE(Anim, nullptr);
		EXPECT_EQ(Anim->GetRootMotionMode(), ERootMotionMode::IgnoreRootMotion);
		Access::BeginMeleeWindUp(*B);
		ASSERT_TRUE(StepUntil([&]() { return B->GetRampageState() == ERampageState::MeleeStrike; }, 2.f));
		EXPECT_EQ(Anim->GetRootMotionMode(), ERootMotionMode::RootMotionFromMontagesOnly);
		if (bDieInStrike)
		{
			B->Die();
		}
		else
		{
			ASSERT_TRUE(StepUntil([&]() { return B->GetRampageState() == ERampageState::Recover; }, 3.f));
		}
		// Death's whole-mesh animation replaces the instance; the one of the strike was set back before that.
		EXPECT_EQ(Anim->GetRootMotionMode(), ERootMotionMode::IgnoreRootMotion);
	}
}

// The target -------------------------------------------------------------------------------------------------------

TEST_F(FBossWorldTest, ATeleportWithoutATargetComesBackVisibleAndIdles)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(BossStart, true, false);
	Access::BeginTeleport(*B, true);
	// The target disappears while the boss is hidden, so the return has to look for it again
	// rather than rely on the one it left with.
	Target()->Destroy();
	ASSERT_TRUE(StepUntil([B]() { return B->GetRampageState() != ERampageState::TeleportOut; }, 2.f));
	EXPECT_EQ(B->GetRampageState(), ERampageState::Idle);
	EXPECT_TRUE(B->GetMesh()->IsVisible());
	// A boss that came back without collision or movement could be neither hit nor walk, so the
	// way out without a target must restore both.
	EXPECT_EQ(B->GetCapsuleComponent()->GetCollisionEnabled(), ECollisionEnabled::QueryAndPhysics);
	EXPECT_EQ(B->GetCharacterMovement()->MovementMode, MOVE_Walking);
	// With nobody to stand around there is no new spot, and the boss reappears where it vanished.
	EXPECT_NEAR(FVector::Dist2D(B->GetActorLocation(), BossStart), 0.0, 1e-6);
}

TEST_F(FBossWorldTest, TheOverrideIsTheTargetUntilItIsDestroyed)
{
	Arena();
	BuildNav();
	PlaceTarget(0.0, 1500.0);
	// Player and decoy are 3000 cm apart, and throw spots lie up to about 1500 cm from the target.
	// The two rings barely touch, so the distance tells which of them was the target.
	ABossTestBlock* Decoy = Block(FVector(0.0, -1500.0, 50.0), FVector(20.0, 20.0, 50.0));
	// A profile that overlaps everything keeps the decoy from blocking the boss's line of sight to
	// it.
	Decoy->Box->SetCollisionProfileName(FName(TEXT("OverlapAll")));
	ARampageEnemy* B = SpawnBoss(BossStart, true, false, [Decoy](ARampageEnemy& R) { R.TargetOverride = Decoy; });
	// Used twice: the second call starts a new teleport out of the throw that the first one ended
	// in.
	const auto TeleportToThrow = [this, B]()
	{
		Access::BeginTeleport(*B, false);
		return StepUntil([B]() { return B->GetRampageState() != ERampageState::TeleportOut; }, 2.f);
	};
	ASSERT_TRUE(TeleportToThrow());
	const double AroundDecoy = FVector::Dist2D(B->GetActorLocation(), Decoy->GetActorLocation());
	EXPECT_GE(AroundDecoy, 600.0);
	EXPECT_LE(AroundDecoy, 1520.0);
	// Gone, the override counts as none: the first player's pawn is the target again.
	Decoy->Destroy();
	ASSERT_TRUE(TeleportToThrow());
	const double AroundPlayer = FVector::Dist2D(B->GetActorLocation(), Target()->GetActorLocation());
	EXPECT_GE(AroundPlayer, 600.0);
	EXPECT_LE(AroundPlayer, 1520.0);
}

TEST_F(FBossWorldTest, ATeleportSoundPlaysAtBothEndsAndATeleportInAnimationOnTheReturn)
{
	Arena();
	BuildNav();
	PlaceTarget(300.0, 300.0);
	// The roar stands in for a teleport sound (the content has none); nothing else plays it in a teleport.
	ARampageEnemy* B = SpawnBoss(BossStart, true, true,
								 [](ARampageEnemy& R)
								 {
									 R.TeleportSound = R.RoarSound;
									 R.TeleportInAnim = R.StaggerAnim;
								 });
	// Emptied after the spawn, so that a roar or an animation from the boss's arrival is not
	// counted.
	GetAudioRecordLog().Reset();
	FAnimationRecords::Reset();
	// The feet are one half height, 130 cm, below the actor's centre. Taken now, because the
	// teleport moves the boss.
	const FVector VanishFeet = B->GetActorLocation() - FVector(0.0, 0.0, 130.0);
	Access::BeginTeleport(*B, false);
	ASSERT_TRUE(StepUntil([B]() { return B->GetRampageState() != ERampageState::TeleportOut; }, 2.f));
	const TArray<FAudioRecord> Played = SoundsNamed(TEXT("Rampage_Emote_Taunt"));
	ASSERT_EQ(Played.Num(), 2);
	EXPECT_NEAR(FVector::Dist(Played[0].Location, VanishFeet), 0.0, 1e-6);
	// StepUntil stops on the frame of the return, so the boss still stands where the second sound
	// was played.
	EXPECT_NEAR(FVector::Dist(Played[1].Location, B->GetActorLocation() - FVector(0.0, 0.0, 130.0)), 0.0, 1e-6);
	for (const FAudioRecord& Record : Played)
	{
		EXPECT_FLOAT_EQ(Record.Volume, 1.f);
		EXPECT_FLOAT_EQ(Record.Pitch, 1.f);
	}
	const TArray<FAnimationRequestRecord> Requests = FAnimationRecords::Get().ToArray();
	// Searched by asset, because the action that follows the return may already have requested an
	// animation of its own, so the last record need not be this one.
	const FAnimationRequestRecord* Return = Requests.FindByPredicate(
		[B](const FAnimationRequestRecord& R)
		{ return R.Kind == EAnimationRequestKind::PlaySlotAnimation && R.Asset.Get() == B->TeleportInAnim.Get(); });
	ASSERT_NE(Return, nullptr);
	EXPECT_EQ(Return->SlotName, FName(TEXT("UpperBody")));
	EXPECT_FLOAT_EQ(Return->PlayRate, 1.f);
	EXPECT_FLOAT_EQ(Return->BlendInTime, 0.15f);
	EXPECT_FLOAT_EQ(Return->BlendOutTime, 0.2f);
}

TEST_F(FBossWorldTest, TheRockScaleSizesTheHeldAndTheThrownRock)
{
	Arena();
	PlaceTarget(1400.0, 500.0);
	ARampageEnemy* B = SpawnBoss(BossStart, true, true, [](ARampageEnemy& R) { R.RockScale = 1.5f; });
	// The held rock has its scale right after the spawn, before any throw.
	EXPECT_EQ(B->HeldRock->GetRelativeScale3D(), FVector(1.5));
	Frame(Dt);
	Access::ReleaseRock(*B, Target());
	ARampageRock* Rock = OnlyRock(World());
	ASSERT_NE(Rock, nullptr);
	// The thrown rock is a separate actor, so it needs the same scale or it would change size on
	// leaving the hand.
	EXPECT_EQ(Rock->GetActorScale3D(), FVector(1.5));
	EXPECT_EQ(Rock->GetActorRotation(), B->GetActorRotation());
}
