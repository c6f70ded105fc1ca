/*
 * Drives the boss through its scripted entrance and its intro walk in fixed ticks. PlayEntrance
 * puts it into the Entrance state, where a phase number runs from 0 roar over 1 walk, 2 take-off
 * and 3 leap to 4 landed, and RunPhase steps from one to the next. The state time runs on across
 * phases, so a test subtracts the time at which a phase began. The intro walk is a separate state
 * entered at begin play, so its waypoints go in through SpawnBoss's callback. The landing count,
 * state changes and events gather in the fixture and add up over a test unless it clears them.
 */
#include "BossTestFixture.h"

#include "AIController.h"
#include "Animation/AnimSequenceBase.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Headless/AIMoveRequestLog.h"
#include "Headless/AnimationRecords.h"
#include "Kismet/GameplayStatics.h"
#include "TKVScanPulseSubsystem.h"

using Access = FRampageEnemyTestAccess;

namespace
{
	// The points hang at Z 300, 168 above the standing height of 132, so the entrance has to snap
	// them to the floor before it uses them.
	const FVector AppearAt(-1200.0, 0.0, 300.0);
	const FVector WalkTo(-900.0, 0.0, 300.0);
	const FVector LeapTo(0.0, 600.0, 300.0);
	/// Floor top 0: a snapped point stands at the half height plus 2.
	constexpr double Standing = 132.0;
} // namespace

class FBossEntranceTest : public FBossWorldTest
{
protected:
	/// Ticks until the entrance phase changes; returns the state time at the change.
	float RunPhase(ARampageEnemy* B, float MaxSeconds = 10.f)
	{
		const uint8 Phase = Access::EntrancePhase(*B);
		float Time = 0.f;
		// Running into MaxSeconds ends the loop without a failure, so callers check the phase or
		// the time themselves afterwards.
		while (Access::EntrancePhase(*B) == Phase && Time < MaxSeconds)
		{
			Frame(Dt);
			Time += Dt;
		}
		return Access::StateTime(*B);
	}
};

TEST_F(FBossEntranceTest, SnapsPointsToTheFloorButNotToTheBossOrTheTarget)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(FVector(500.0, 0.0, 132.0));
	FVector Out;
	// The floor is 400 below this point, inside the 800 the search covers.
	EXPECT_TRUE(Access::SnapToFloor(*B, FVector(-300.0, 0.0, 400.0), Out));
	EXPECT_NEAR(Out.Z, Standing, 1e-3);
	// Nothing within 800 below.
	EXPECT_FALSE(Access::SnapToFloor(*B, FVector(-300.0, 0.0, 1000.0), Out));
	// A failed snap hands back the point it was asked about. Out still held the earlier result at
	// Z 132, so this also shows that it was written.
	EXPECT_EQ(Out, FVector(-300.0, 0.0, 1000.0));
	// The boss and the target standing there are not floor.
	EXPECT_TRUE(Access::SnapToFloor(*B, FVector(500.0, 0.0, 200.0), Out));
	EXPECT_NEAR(Out.Z, Standing, 1e-3);
	PlaceTarget(0.0, 0.0);
	EXPECT_TRUE(Access::SnapToFloor(*B, FVector(0.0, 0.0, 200.0), Out));
	EXPECT_NEAR(Out.Z, Standing, 1e-3);
}

TEST_F(FBossEntranceTest, TheEntranceRoarsWalksTakesOffLeapsAndLandsOnce)
{
	Arena();
	PlaceTarget(0.0, 1500.0);
	ARampageEnemy* B = SpawnBoss(FVector(1500.0, 0.0, 132.0), true, true, [](ARampageEnemy& R) { R.bWaitForActivation = true; });
	// Spawning may already have logged changes and sounds; clearing both makes the counts below
	// belong to the entrance alone.
	StateChanges.Empty();
	GetAudioRecordLog().Reset();
	B->PlayEntrance(AppearAt, WalkTo, LeapTo, Target()->GetActorLocation());
	EXPECT_EQ(B->GetRampageState(), ERampageState::Entrance);
	ASSERT_EQ(StateChanges.Num(), 1);
	EXPECT_TRUE(B->GetMesh()->IsVisible());
	EXPECT_NEAR(B->GetActorLocation().Z, Standing, 1e-3);
	EXPECT_NEAR(B->GetActorLocation().X, AppearAt.X, 1e-3);
	// The boss faces the look-at point from the first moment: from (-1200, 0) to (0, 1500) is a
	// yaw of about 51.3 degrees.
	EXPECT_NEAR(B->GetActorRotation().Yaw, (Target()->GetActorLocation() - B->GetActorLocation()).Rotation().Yaw, 1e-3);
	EXPECT_EQ(SoundsNamed(TEXT("Rampage_Emote_Taunt")).Num(), 1);
	// The roar's pulse reaches 1.6 times 2200, which is 3520; the landing's reaches 4400, so the
	// radius tells the two apart.
	ASSERT_NE(PulseOfRadius(1.6f * 2200.f), nullptr);
	EXPECT_TRUE(Access::SingleNodeAnim(*B));

	// Roar: the animation's 2.4 s.
	EXPECT_FLOAT_EQ(RunPhase(B), FirstTickAtOrAfter(2.4f));
	EXPECT_EQ(Access::EntrancePhase(*B), 1);
	EXPECT_FLOAT_EQ(B->GetCharacterMovement()->MaxWalkSpeed, 220.f);
	EXPECT_EQ(B->GetCharacterMovement()->RotationRate, FRotator(0.0, 180.0, 0.0));
	const float WalkStart = Access::StateTime(*B);
	// Walk: straight to within the accept radius.
	RunPhase(B);
	EXPECT_EQ(Access::EntrancePhase(*B), 2);
	// The accept radius is 80, and 10 more allows for the distance covered in the tick that
	// notices the arrival.
	EXPECT_LE(FVector::Dist2D(B->GetActorLocation(), WalkTo), 80.0 + 10.0);
	// Of the 300 units to the target 220 remain outside the radius, about one second at speed 220,
	// so the walk must end by arriving and not by its 6 s limit.
	EXPECT_LT(Access::StateTime(*B) - WalkStart, 6.f);
	EXPECT_EQ(SoundsNamed(TEXT("Rampage_Effort_JumpHeavy")).Num(), 1);
	// Take-off: the jump start's 0.6 s capped at 0.45.
	const float TakeOffStart = Access::StateTime(*B);
	RunPhase(B);
	EXPECT_EQ(Access::EntrancePhase(*B), 3);
	EXPECT_NEAR(Access::StateTime(*B) - TakeOffStart, 0.45f, Dt);
	// During the leap the boss flies instead of falling and its capsule answers queries only.
	// Whatever ends the leap has to put both back: landing here, StartFight and death in the tests
	// further down.
	EXPECT_EQ(B->GetCharacterMovement()->MovementMode, MOVE_Flying);
	EXPECT_EQ(B->GetCapsuleComponent()->GetCollisionEnabled(), ECollisionEnabled::QueryOnly);

	// The leap: at alpha 0.5 the straight line plus half the height difference (0 here) plus the apex height.
	const FVector Start = Access::LeapStart(*B);
	const FVector Goal = Access::EntranceLeapTarget(*B);
	double Highest = -1e9;
	FVector AtHighest;
	while (Access::EntrancePhase(*B) == 3 && LandedCount == 0)
	{
		Frame(Dt);
		// The arc is sampled once per tick, keeping the highest point seen.
		if (B->GetActorLocation().Z > Highest)
		{
			Highest = B->GetActorLocation().Z;
			AtHighest = B->GetActorLocation();
		}
	}
	// Both ends stand at 132, so the top should be 132 + 320 = 452. The tolerance of 2 is there
	// because no tick need fall exactly on alpha 0.5.
	EXPECT_NEAR(Highest, (Start.Z + Goal.Z) * 0.5 + 320.0, 2.0);
	EXPECT_EQ(Access::EntrancePhase(*B), 4);
	EXPECT_EQ(LandedCount, 1);
	// Compared exactly: the landing places the boss on the goal itself, not on the last sampled
	// point of the arc.
	EXPECT_EQ(B->GetActorLocation(), Goal);
	EXPECT_NEAR(Goal.Z, Standing, 1e-3);
	EXPECT_EQ(B->GetCharacterMovement()->MovementMode, MOVE_Walking);
	EXPECT_EQ(B->GetCapsuleComponent()->GetCollisionEnabled(), ECollisionEnabled::QueryAndPhysics);
	EXPECT_EQ(SoundsNamed(TEXT("Rampage_Effort_LandHeavy")).Num(), 1);
	const TArray<FAudioRecord> Steps = SoundsNamed(TEXT("SFX_RampageStep"));
	ASSERT_FALSE(Steps.IsEmpty());
	// The last step sound is the landing's, whatever steps the walk logged before it; it plays at
	// full volume and a lowered pitch.
	EXPECT_FLOAT_EQ(Steps.Last().Volume, 1.f);
	EXPECT_GE(Steps.Last().Pitch, 0.7f);
	EXPECT_LE(Steps.Last().Pitch, 0.8f);
	ASSERT_NE(PulseOfRadius(2.f * 2200.f), nullptr);
	// The roar ran in single node mode; the landing has left that mode, and its animation is the
	// latest request.
	EXPECT_FALSE(Access::SingleNodeAnim(*B));
	EXPECT_EQ(FAnimationRecords::Get().Last()->Asset.Get(), B->EntranceLandAnim.Get());

	// Landed: it turns toward the target and stays until the fight starts.
	Frames(64, Dt);
	EXPECT_EQ(B->GetRampageState(), ERampageState::Entrance);
	EXPECT_EQ(LandedCount, 1);
	// The difference is normalized because yaws wrap: 179 against -179 gives 358, which becomes
	// -2, a small error and not a large one.
	EXPECT_NEAR(FRotator::NormalizeAxis(B->GetActorRotation().Yaw -
										(Target()->GetActorLocation() - B->GetActorLocation()).Rotation().Yaw),
				0.0, 1.0);
	B->StartFight();
	EXPECT_EQ(B->GetRampageState(), ERampageState::TeleportOut);
}

TEST_F(FBossEntranceTest, WithoutAnimationsTheRoarTakesOneAndAHalfSecondsAndTheTakeOffPointThree)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(FVector(1500.0, 0.0, 132.0), true, false);
	// The appear point doubles as the walk target, so the walk phase has no distance to cover and
	// lasts a single tick.
	B->PlayEntrance(AppearAt, AppearAt, LeapTo, LeapTo);
	EXPECT_FALSE(Access::SingleNodeAnim(*B));
	EXPECT_FLOAT_EQ(RunPhase(B), FirstTickAtOrAfter(1.5f));
	// Already at the walk target: the next tick takes off.
	const float WalkStart = Access::StateTime(*B);
	RunPhase(B);
	EXPECT_FLOAT_EQ(Access::StateTime(*B) - WalkStart, Dt);
	const float TakeOffStart = Access::StateTime(*B);
	RunPhase(B);
	// Without a jump start animation to take the length from, the take-off lasts 0.3 s, give or
	// take the tick it ends on.
	EXPECT_NEAR(Access::StateTime(*B) - TakeOffStart, 0.3f, Dt);
}

TEST_F(FBossEntranceTest, ASetRoarTimeWinsOverTheAnimation)
{
	Arena();
	// Animations are on, so without the set time the roar would last the animation's 2.4 s.
	ARampageEnemy* B = SpawnBoss(FVector(1500.0, 0.0, 132.0), true, true, [](ARampageEnemy& R) { R.EntranceRoarTime = 0.5f; });
	B->PlayEntrance(AppearAt, WalkTo, LeapTo, LeapTo);
	EXPECT_FLOAT_EQ(RunPhase(B), FirstTickAtOrAfter(0.5f));
}

TEST_F(FBossEntranceTest, AnUnreachableWalkTargetGivesUpAfterSixSeconds)
{
	Arena();
	// A wall between the appear point and the walk target.
	Block(FVector(-1000.0, 0.0, 200.0), FVector(20.0, 1900.0, 200.0));
	ARampageEnemy* B = SpawnBoss(FVector(1500.0, 0.0, 132.0), true, false, [](ARampageEnemy& R) { R.EntranceRoarTime = 0.25f; });
	B->PlayEntrance(AppearAt, WalkTo, LeapTo, LeapTo);
	RunPhase(B);
	const float WalkStart = Access::StateTime(*B);
	// The 10 s allowed here exceed the walk's own 6 s limit, so it is the boss that ends the phase
	// and not the loop.
	RunPhase(B, 10.f);
	EXPECT_EQ(Access::EntrancePhase(*B), 2);
	EXPECT_NEAR(Access::StateTime(*B) - WalkStart, 6.f, Dt);
	// The wall fills X from -1020 to -980, so a boss that was held back is still below -1000.
	EXPECT_LT(B->GetActorLocation().X, -1000.0);
	// The leap starts from wherever it stands, through the wall, onto the target.
	ASSERT_TRUE(StepUntil([&]() { return LandedCount == 1; }, 3.f));
	// The failed walk changes only where the leap starts; its target is kept.
	EXPECT_EQ(B->GetActorLocation(), Access::EntranceLeapTarget(*B));
}

TEST_F(FBossEntranceTest, ASecondEntranceRestartsWithoutAStateChangeAndLandsAgain)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(FVector(1500.0, 0.0, 132.0), true, false, [](ARampageEnemy& R) { R.EntranceRoarTime = 0.25f; });
	B->PlayEntrance(AppearAt, AppearAt, LeapTo, LeapTo);
	ASSERT_TRUE(StepUntil([&]() { return LandedCount == 1; }, 5.f));
	StateChanges.Empty();
	B->PlayEntrance(FVector(500.0, -500.0, 300.0), FVector(500.0, -500.0, 300.0), FVector(-500.0, -500.0, 300.0),
					LeapTo);
	// The boss is already in the Entrance state, so starting over sets the phase back to 0 but
	// broadcasts no change.
	EXPECT_TRUE(StateChanges.IsEmpty());
	EXPECT_EQ(Access::EntrancePhase(*B), 0);
	// The count carries over from the first entrance, so the second landing makes it 2.
	ASSERT_TRUE(StepUntil([&]() { return LandedCount == 2; }, 5.f));
	// The new leap target is at X -500 and the old one at 0, so this shows that the restart
	// replaced it.
	EXPECT_NEAR(B->GetActorLocation().X, -500.0, 1e-6);
}

TEST_F(FBossEntranceTest, StartFightInMidLeapRestoresWalkingAndCollision)
{
	Arena();
	BuildNav();
	ARampageEnemy* B = SpawnBoss(FVector(1500.0, 0.0, 132.0), true, false, [](ARampageEnemy& R) { R.EntranceRoarTime = 0.25f; });
	B->PlayEntrance(AppearAt, AppearAt, LeapTo, LeapTo);
	ASSERT_TRUE(StepUntil([&]() { return Access::EntrancePhase(*B) == 3; }, 3.f));
	// A few ticks into the leap, so that StartFight has flying and the query-only capsule to undo.
	Frames(4, Dt);
	B->StartFight();
	EXPECT_EQ(B->GetRampageState(), ERampageState::TeleportOut);
	// Hidden for the teleport now; shown again on return, with walking and full collision.
	ASSERT_TRUE(StepUntil([&]() { return B->GetRampageState() != ERampageState::TeleportOut; }, 1.f));
	EXPECT_EQ(B->GetCapsuleComponent()->GetCollisionEnabled(), ECollisionEnabled::QueryAndPhysics);
	EXPECT_EQ(B->GetCharacterMovement()->MovementMode, MOVE_Walking);
	// A leap that is broken off is not a landing, so the landed delegate stays silent.
	EXPECT_EQ(LandedCount, 0);
}

TEST_F(FBossEntranceTest, DeathInMidLeapGivesBackCollisionAndLetsTheBodyFall)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(FVector(1500.0, 0.0, 132.0), true, false, [](ARampageEnemy& R) { R.EntranceRoarTime = 0.25f; });
	B->PlayEntrance(AppearAt, AppearAt, LeapTo, LeapTo);
	ASSERT_TRUE(StepUntil([&]() { return Access::EntrancePhase(*B) == 3; }, 3.f));
	Frames(12, Dt);
	// The fall below only means something if the boss is well off the ground, so the test stops
	// here when it is not.
	ASSERT_GT(B->GetActorLocation().Z, Standing + 100.0);
	B->Die();
	EXPECT_EQ(B->GetRampageState(), ERampageState::Dead);
	EXPECT_EQ(B->GetCapsuleComponent()->GetCollisionEnabled(), ECollisionEnabled::QueryAndPhysics);
	EXPECT_EQ(B->GetCharacterMovement()->MovementMode, MOVE_Falling);
	EXPECT_EQ(DiedCount, 1);
	// It comes down onto the floor instead of hanging where it died.
	ASSERT_TRUE(StepUntil([&]() { return B->GetCharacterMovement()->IsMovingOnGround(); }, 5.f));
	// Resting on the floor at 0 puts the centre at the half height of 130; the 3 units allow for
	// the small gap walking keeps above the floor.
	EXPECT_NEAR(B->GetActorLocation().Z, 130.0, 3.0);
	EXPECT_EQ(LandedCount, 0);
}

TEST_F(FBossEntranceTest, NothingHappensForADeadBoss)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(FVector(1500.0, 0.0, 132.0));
	B->Die();
	// Taken after the death, since a PlayEntrance that took effect would move the boss to the
	// appear point.
	const FVector Where = B->GetActorLocation();
	B->PlayEntrance(AppearAt, WalkTo, LeapTo, LeapTo);
	EXPECT_EQ(B->GetRampageState(), ERampageState::Dead);
	EXPECT_EQ(B->GetActorLocation(), Where);
}

// Intro walk ------------------------------------------------------------------------------------------------------

TEST_F(FBossEntranceTest, TheIntroPathIsTheWaypointsInTheBosssFrame)
{
	Arena();
	ARampageEnemy* B = SpawnBoss(FVector(0.0, 0.0, 132.0), true, true,
								 [](ARampageEnemy& R)
								 {
									 // Scale comes first, then the turn. (100, 0) doubles to (200,
									 // 0), and a yaw of 90 makes it (0, 200); (100, 50) doubles to
									 // (200, 100) and turns into (-100, 200). The boss stands at X
									 // 0 and Y 0, so nothing is added to either.
									 R.IntroWaypoints = {FVector(100.0, 0.0, 0.0), FVector(100.0, 50.0, 0.0)};
									 R.SetActorRotation(FRotator(0.0, 90.0, 0.0));
									 R.SetActorScale3D(FVector(2.0));
								 });
	EXPECT_EQ(B->GetRampageState(), ERampageState::IntroWalk);
	const TArray<FVector>& Path = Access::IntroPath(*B);
	ASSERT_EQ(Path.Num(), 2);
	EXPECT_NEAR(Path[0].X, 0.0, 1e-6);
	EXPECT_NEAR(Path[0].Y, 200.0, 1e-6);
	EXPECT_NEAR(Path[1].X, -100.0, 1e-6);
	EXPECT_NEAR(Path[1].Y, 200.0, 1e-6);
	EXPECT_FLOAT_EQ(B->GetCharacterMovement()->MaxWalkSpeed, 150.f);
	// The walk animation at the speeds' ratio, 150 / 550.
	const FAnimationRequestRecord* Last = FAnimationRecords::Get().Last();
	ASSERT_NE(Last, nullptr);
	EXPECT_EQ(Last->Asset.Get(), B->IntroWalkAnim.Get());
	EXPECT_TRUE(Last->bLooping);
}

TEST_F(FBossEntranceTest, TheIntroWalksItsWaypointsOnTheNavMeshThenChases)
{
	Arena();
	// The wall spans Y from -600 to 600 at X 350 to 450, right across the straight line to the
	// first waypoint, so only a path around one end gets there.
	Block(FVector(400.0, 0.0, 200.0), FVector(50.0, 600.0, 200.0));
	BuildNav();
	PlaceTarget(0.0, 1800.0);
	GetAIMoveRequestLog().Reset();
	ARampageEnemy* B = SpawnBoss(FVector(0.0, 0.0, 132.0), true, true,
								 [](ARampageEnemy& R) { R.IntroWaypoints = {FVector(800.0, 0.0, 0.0), FVector(800.0, -800.0, 0.0)}; });
	ASSERT_TRUE(StepUntil([&]() { return B->GetRampageState() != ERampageState::IntroWalk; }, 40.f));
	EXPECT_NE(B->GetRampageState(), ERampageState::IntroWalk);
	// The event fires once for the whole walk, not once per waypoint.
	EXPECT_EQ(Events.FilterByPredicate([](const FString& E) { return E == TEXT("OnIntroFinished"); }).Num(), 1);
	ASSERT_GT(GetAIMoveRequestLog().Num(), 0);
	// The log was emptied before the spawn, so its first entry is the intro's request for its
	// first waypoint: a location, not an actor.
	const FAIMoveRequestRecord& First = GetAIMoveRequestLog()[0];
	EXPECT_FALSE(First.bToActor);
	EXPECT_FLOAT_EQ(First.AcceptanceRadius, 40.f);
	EXPECT_FALSE(First.bStopOnOverlap);
	EXPECT_TRUE(First.bProjectDestinationToNavigation);
	// Round the wall to the first waypoint, then on to the second.
	EXPECT_LE(FVector::Dist2D(B->GetActorLocation(), FVector(800.0, -800.0, 0.0)), 200.0);
	// With the intro over the boss turns at 360 degrees per second, twice the entrance's rate.
	EXPECT_EQ(B->GetCharacterMovement()->RotationRate, FRotator(0.0, 360.0, 0.0));
}

TEST_F(FBossEntranceTest, WithoutNavDataTheIntroWalksStraight)
{
	Arena(false);
	PlaceTarget(0.0, 1800.0);
	ARampageEnemy* B = SpawnBoss(FVector(0.0, 0.0, 132.0), true, false,
								 [](ARampageEnemy& R) { R.IntroWaypoints = {FVector(600.0, 0.0, 0.0)}; });
	Frames(32, Dt);
	EXPECT_GT(B->GetActorLocation().X, 20.0);
	EXPECT_NEAR(B->GetActorLocation().Y, 0.0, 1.0);
	// 600 units at the intro's speed of 150 take about 4 s, so the 10 s leave ample room.
	ASSERT_TRUE(StepUntil([&]() { return B->GetRampageState() != ERampageState::IntroWalk; }, 10.f));
}

TEST_F(FBossEntranceTest, DamageEndsTheIntroUnlessTheBossIsToldToKeepWalking)
{
	Arena(false);
	PlaceTarget(0.0, 1800.0);
	ARampageEnemy* B = SpawnBoss(FVector(0.0, 0.0, 132.0), true, true,
								 [](ARampageEnemy& R) { R.IntroWaypoints = {FVector(1500.0, 0.0, 0.0)}; });
	// The fixture's Boss now points to this second one, so the test keeps its own pointer to each.
	ARampageEnemy* Stubborn = SpawnBoss(FVector(0.0, -1000.0, 132.0), true, true,
										[](ARampageEnemy& R)
										{
											R.IntroWaypoints = {FVector(1500.0, 0.0, 0.0)};
											R.bEndIntroWhenDamaged = false;
										});
	Frame(Dt);
	UGameplayStatics::ApplyDamage(B, 5.f, nullptr, Target(), nullptr);
	UGameplayStatics::ApplyDamage(Stubborn, 5.f, nullptr, Target(), nullptr);
	// The damage call itself ends the intro; no further frame is needed for the change to show.
	EXPECT_EQ(B->GetRampageState(), ERampageState::Chasing);
	EXPECT_EQ(Stubborn->GetRampageState(), ERampageState::IntroWalk);
	// The intro's animation ran in single node mode, which has to end with it for the animation
	// instance to take over again.
	EXPECT_FALSE(Access::SingleNodeAnim(*B));
}

TEST_F(FBossEntranceTest, AWaypointThePathFollowingGivesUpOnCountsAsReached)
{
	// The only waypoint stands inside a closed room: the path following walks as near as it can and goes idle, and
	// the next request tick takes the waypoint as reached, so the intro ends in the chase.
	Arena();
	const FVector Room(1000.0, 0.0, 0.0);
	// The walls' centres lie 250 from the middle and they are 50 thick, so they reach from 225 to
	// 275. Each is 275 long to either side, which makes them overlap at the corners and leaves no
	// gap.
	Block(Room + FVector(-250.0, 0.0, 200.0), FVector(25.0, 275.0, 200.0));
	Block(Room + FVector(250.0, 0.0, 200.0), FVector(25.0, 275.0, 200.0));
	Block(Room + FVector(0.0, -250.0, 200.0), FVector(275.0, 25.0, 200.0));
	Block(Room + FVector(0.0, 250.0, 200.0), FVector(275.0, 25.0, 200.0));
	BuildNav();
	PlaceTarget(-1500.0, 1500.0);
	GetAIMoveRequestLog().Reset();
	ARampageEnemy* B = SpawnBoss(FVector(0.0, 0.0, 132.0), true, false,
								 [](ARampageEnemy& R) { R.IntroWaypoints = {FVector(1000.0, 0.0, 0.0)}; });
	ASSERT_TRUE(StepUntil([&]() { return B->GetRampageState() != ERampageState::IntroWalk; }, 20.f));
	EXPECT_EQ(Events.FilterByPredicate([](const FString& E) { return E == TEXT("OnIntroFinished"); }).Num(), 1);
	ASSERT_GT(GetAIMoveRequestLog().Num(), 0);
	// With partial paths allowed the request leads to the nearest reachable point; otherwise an
	// unreachable waypoint would make it fail outright.
	EXPECT_TRUE(GetAIMoveRequestLog()[0].bAllowPartialPath);
	// It gave up outside the room's walls, not at the waypoint.
	const FVector Gave = B->GetActorLocation() - Room;
	// The room is square, so one coordinate beyond 275 already means outside: an offset of (-320,
	// 100) gives 320.
	EXPECT_GT(FMath::Max(FMath::Abs(Gave.X), FMath::Abs(Gave.Y)), 275.0) << *B->GetActorLocation().ToString();
}
