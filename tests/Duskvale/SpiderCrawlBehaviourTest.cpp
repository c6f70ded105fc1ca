/*
 * Checks how a crawling spider picks its direction, decides to attack, pauses, detours and lets
 * go. The first half drives it one update at a time: the fixture writes the surface, timers and
 * random parts straight into the spider through FSpiderEnemyTestAccess, places a target actor and
 * calls UpdateCrawl itself, then reads the state and what the movement component was asked to do.
 * Set-up order matters there: the surface and target come first, then the sight blocker, which is
 * placed from both positions. The second half builds floors, walls and ceilings, ticks real frames
 * and checks ranges instead of exact values.
 */
#include "SpiderTestFixture.h"

#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "Headless/RandomSource.h"
#include "SpiderCrawlMovementComponent.h"
#include "Headless/AudioRecordLog.h"
#include "Sound/SoundBase.h"

namespace
{
	using FAccess = FSpiderEnemyTestAccess;
	// One frame at 60 updates a second. Counts of updates in the cases follow from it: a pause of
	// 0.2 s, for instance, takes 12 steps.
	constexpr float Step = 1.f / 60.f;

	/// Spiders steered one update at a time in empty space: the surface is whatever a case says it is.
	class FSpiderCrawlUpdateTest : public FSpiderWorldTest
	{
	protected:
		void SetUp() override
		{
			FSpiderWorldTest::SetUp();
			// The player is put far out of the way, because these cases steer by Target, which
			// Update passes in.
			PlacePlayer(FVector(0.0, 0.0, -100000.0));
			Spider = SpawnSpider(FVector(0.0, 0.0, 5000.0));
			// A plain AActor has no root component and therefore no location to set, so it needs
			// this root before PlaceTarget can move it.
			Target = World()->SpawnActor<AActor>(AActor::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator);
			USceneComponent* Root = NewObject<USceneComponent>(Target);
			Target->SetRootComponent(Root);
			Root->RegisterComponent();
			Spider->TargetOverride = Target;
			// From here on the time-driven and random parts are switched off: no offset around the
			// target, no pause for 100 s, no wander and no speed noise. Otherwise the exact
			// directions and speeds below would differ from run to run.
			FAccess::SetState(*Spider, ESpiderState::Crawling);
			FAccess::TargetOffset(*Spider) = FVector::ZeroVector;
			FAccess::TimeToNextPause(*Spider) = 100.f;
			Spider->WanderAngleDeg = 0.f;
			Spider->SpeedNoise = 0.f;
			// The floor is the default surface; a case that needs another calls OnSurface again.
			OnSurface(FVector(0.0, 0.0, 1.0));
		}

		/// Pretends the spider crawls on a surface of normal N.
		void OnSurface(const FVector& N)
		{
			Spider->CrawlMovement->MoveMode = ESpiderMoveMode::Crawl;
			Spider->CrawlMovement->SurfaceNormal = N;
			// Clears the velocity, so that the case starts at rest on its new surface.
			Spider->CrawlMovement->StopMovementImmediately();
		}

		// Offset is in world axes, not relative to the surface, and counts from where the spider
		// is at the time of the call.
		void PlaceTarget(const FVector& Offset)
		{
			Target->GetRootComponent()->SetWorldLocation(Spider->GetActorLocation() + Offset);
		}

		// Calls the crawl step directly without ticking the world, so the only time that passes
		// for the spider is Dt.
		void Update(float Dt = Step) { FAccess::UpdateCrawl(*Spider, Dt, Target); }

		/// A world-static wall across the line from the spider to the target, half way.
		void BlockSight()
		{
			// Needs both positions, so PlaceTarget must come first. The second vector given to
			// AddBox holds half extents: the wall is 40 thick along X and 4000 across in Y and Z.
			const FVector Middle = (Spider->GetActorLocation() + Target->GetActorLocation()) * 0.5;
			AddBox(Middle, FVector(20.0, 2000.0, 2000.0));
		}

		ASpiderEnemy* Spider = nullptr;
		AActor* Target = nullptr;
	};

	struct FReachCase
	{
		// Becomes the last part of the test's name, so it must be unique within the suite and hold
		// only letters and digits.
		const char* Name;
		FVector Normal;
		FVector TargetOffset;
		// Whether the one update must end in WindUp.
		bool bWindsUp;
	};

	class FSpiderReachTest : public FSpiderCrawlUpdateTest, public testing::WithParamInterface<FReachCase>
	{
	};

	struct FDropEdgeCase
	{
		const char* Name;
		FVector Normal;
		FVector TargetOffset;
		bool bBlockSight;
		// Copied to bCeilingAttackNeedsSight. It matters on a ceiling only: on a wall a blocked
		// view refuses the leap even when this is false.
		bool bCeilingNeedsSight;
		bool bWindsUp;
	};

	class FSpiderDropEdgeTest : public FSpiderCrawlUpdateTest, public testing::WithParamInterface<FDropEdgeCase>
	{
	};

	const FVector FloorN(0.0, 0.0, 1.0);
	// This wall faces -X, so the spider is on its -X side and an offset with positive X lies
	// behind the surface.
	const FVector WallN(-1.0, 0.0, 0.0);
	const FVector CeilingN(0.0, 0.0, -1.0);
} // namespace

// The attack check and the change of state both happen inside the single update, so the state
// right after it is the whole answer.
TEST_P(FSpiderReachTest, TheAttackTestUsesTheSurfaceRangeAndTheHeightLimits)
{
	const FReachCase& Case = GetParam();
	OnSurface(Case.Normal);
	PlaceTarget(Case.TargetOffset);
	Update();
	EXPECT_EQ(Spider->GetSpiderState() == ESpiderState::WindUp, Case.bWindsUp);
}

// The cases sit on both sides of a limit. On the floor 440 is in reach and 460 is not, while on a
// wall 460 still is and 910 is not. Height has its own limits: 399 above passes and 401 fails,
// 2000 below passes and 2001 fails. The drop is not counted in the range, or 2000 below could not
// pass on a wall where 910 sideways fails.
INSTANTIATE_TEST_SUITE_P(Reach, FSpiderReachTest,
						 testing::Values(FReachCase{"FloorAt460", FloorN, FVector(460.0, 0.0, 0.0), false},
										 FReachCase{"FloorAt440", FloorN, FVector(440.0, 0.0, 0.0), true},
										 FReachCase{"WallAt460", WallN, FVector(0.0, 460.0, 0.0), true},
										 FReachCase{"WallAt910", WallN, FVector(0.0, 910.0, 0.0), false},
										 FReachCase{"Above401", FloorN, FVector(100.0, 0.0, 401.0), false},
										 FReachCase{"Above399", FloorN, FVector(100.0, 0.0, 399.0), true},
										 FReachCase{"Below2000", WallN, FVector(0.0, 100.0, -2000.0), true},
										 FReachCase{"Below2001", WallN, FVector(0.0, 100.0, -2001.0), false},
										 FReachCase{"CeilingBelow", CeilingN, FVector(300.0, 0.0, -200.0), true}),
						 [](const testing::TestParamInfo<FReachCase>& Info) { return std::string(Info.param.Name); });

// The same blocked target is tried twice with only the flag changed, so the difference in the
// result comes from the sight rule.
TEST_F(FSpiderCrawlUpdateTest, ACeilingSpiderAttacksWithoutSightUnlessItMustSee)
{
	OnSurface(CeilingN);
	PlaceTarget(FVector(300.0, 0.0, -300.0));
	BlockSight();
	Spider->bCeilingAttackNeedsSight = true;
	Update();
	EXPECT_EQ(Spider->GetSpiderState(), ESpiderState::Crawling);
	Spider->bCeilingAttackNeedsSight = false;
	// The refused attack has set the wait before the next check. Without this reset the second
	// update would still be waiting and would not test at all.
	FAccess::AttackCheckTimer(*Spider) = 0.f;
	Update();
	EXPECT_EQ(Spider->GetSpiderState(), ESpiderState::WindUp);
}

TEST_F(FSpiderCrawlUpdateTest, AFailedSightTestWaitsAFifthOfASecond)
{
	PlaceTarget(FVector(300.0, 0.0, 0.0));
	BlockSight();
	Update();
	// The full 0.2 s is left, not 0.2 s less one step: the update that fails does not count down
	// the wait it has just set.
	EXPECT_FLOAT_EQ(FAccess::AttackCheckTimer(*Spider), 0.2f);
	EXPECT_EQ(Spider->GetSpiderState(), ESpiderState::Crawling);
	EXPECT_TRUE(Spider->CrawlMovement->bHasGoal) << "steering went on";
	// The goal can be compared exactly because SetUp zeroed TargetOffset.
	EXPECT_EQ(Spider->CrawlMovement->GoalLocation, Target->GetActorLocation());
}

TEST_P(FSpiderDropEdgeTest, AtADropEdgeOnlyTheLeapRangeAndSightCount)
{
	const FDropEdgeCase& Case = GetParam();
	OnSurface(Case.Normal);
	PlaceTarget(Case.TargetOffset);
	if (Case.bBlockSight)
	{
		BlockSight();
	}
	Spider->bCeilingAttackNeedsSight = Case.bCeilingNeedsSight;
	// Raised by hand here, since no real edge exists in empty space. One update must consume it,
	// or the same edge would be answered again on the next.
	Spider->CrawlMovement->bAtDropEdge = true;
	Update();
	EXPECT_FALSE(Spider->CrawlMovement->bAtDropEdge) << "read and cleared";
	EXPECT_EQ(Spider->GetSpiderState() == ESpiderState::WindUp, Case.bWindsUp);
	// Letting go changes the move mode only. The state stays Crawling, so code that needs to know
	// whether the spider is in the air must look at MoveMode.
	if (!Case.bWindsUp)
	{
		EXPECT_EQ(Spider->CrawlMovement->MoveMode, ESpiderMoveMode::Ballistic) << "it lets go";
		EXPECT_EQ(Spider->GetSpiderState(), ESpiderState::Crawling);
	}
}

// Leap range ends somewhere between 1400 and 1600. The 1000 on a wall and 1400 on the floor are
// both beyond the normal attack reach tested above, 910 and 460, so only the drop edge rule can
// start those wind-ups. A blocked view stops the wall spider, but the ceiling spider only when it
// must see.
INSTANTIATE_TEST_SUITE_P(
	DropEdges, FSpiderDropEdgeTest,
	testing::Values(FDropEdgeCase{"TooFar", WallN, FVector(0.0, 1600.0, 0.0), false, false, false},
					FDropEdgeCase{"WallInSight", WallN, FVector(0.0, 1000.0, 0.0), false, false, true},
					FDropEdgeCase{"WallOutOfSight", WallN, FVector(0.0, 1000.0, 0.0), true, false, false},
					FDropEdgeCase{"CeilingBlind", CeilingN, FVector(800.0, 0.0, -500.0), true, false, true},
					FDropEdgeCase{"CeilingMustSee", CeilingN, FVector(800.0, 0.0, -500.0), true, true, false},
					FDropEdgeCase{"OutOfAttackReachButInLeapRange", FloorN, FVector(1400.0, 0.0, 0.0), false, false,
								  true}),
	[](const testing::TestParamInfo<FDropEdgeCase>& Info) { return std::string(Info.param.Name); });

TEST_F(FSpiderCrawlUpdateTest, StuckSpidersDetourToAlternateSides)
{
	PlaceTarget(FVector(1000.0, 0.0, 0.0));
	const float Sign = FAccess::DetourSign(*Spider);
	// The largest draw gives the longest detour, 2 s.
	UE::Random::FScriptedRandom Script({32767});
	// A whole second passes without the spider having moved, which is enough to count as stuck.
	Update(1.f);
	EXPECT_FLOAT_EQ(FAccess::DetourSign(*Spider), -Sign);
	EXPECT_FLOAT_EQ(FAccess::DetourTime(*Spider), 1.f) << "2 s drawn, 1 s used by this update";
	const FVector Desired = Spider->CrawlMovement->DesiredDirection;
	EXPECT_NEAR(FMath::RadiansToDegrees(FMath::Acos(Desired | FVector(1.0, 0.0, 0.0))), 75.0, 1e-3);
	// The new sign decides the side: a start sign of 1 becomes -1 and gives Y of about -0.966, a
	// start sign of -1 gives +0.966.
	EXPECT_NEAR(Desired.Y, -Sign * FMath::Sin(FMath::DegreesToRadians(75.0)), 1e-4);
	// Still detouring: no new stuck test decision until the detour is over.
	Update(1.f);
	EXPECT_FLOAT_EQ(FAccess::DetourSign(*Spider), -Sign);
	Update(1.f);
	// The one scripted value went into the first detour, so the next detour needs a new one. By
	// then the first two updates have used up the 2 s.
	UE::Random::SetScript({0});
	Update(1.f);
	EXPECT_FLOAT_EQ(FAccess::DetourSign(*Spider), Sign);
}

// A target 2500 below is past the 2000 limit, so no attack interferes. The direction to it has no
// part along the floor, which leaves nothing to steer by, and the spider's own forward is used
// instead.
TEST_F(FSpiderCrawlUpdateTest, AGoalStraightThroughTheFloorKeepsTheHeading)
{
	PlaceTarget(FVector(0.0, 0.0, -2500.0));
	Update();
	EXPECT_EQ(Spider->GetSpiderState(), ESpiderState::Crawling);
	const FVector Desired = Spider->CrawlMovement->DesiredDirection;
	EXPECT_GT(Desired | Spider->GetActorForwardVector(), 0.9999);
}

TEST_F(FSpiderCrawlUpdateTest, PausesStartOnTheUpdateThatDrawsThem)
{
	PlaceTarget(FVector(1000.0, 0.0, 0.0));
	// Less than one step, so the first update reaches the pause.
	FAccess::TimeToNextPause(*Spider) = 0.01f;
	// The length of the pause is drawn first and the wait until the next one second: 0 gives the
	// shortest pause, 0.2 s, and 32767 gives 4.2 s.
	UE::Random::FScriptedRandom Script({0, 32767});
	Update();
	EXPECT_FLOAT_EQ(Spider->CrawlMovement->SpeedScale, 0.f);
	// The update that starts the pause already counts as part of it.
	EXPECT_NEAR(FAccess::PauseRemaining(*Spider), 0.2f - Step, 1e-6f);
	EXPECT_NEAR(FAccess::TimeToNextPause(*Spider), 4.2f, 1e-5f);
	// One of the 12 steps in 0.2 s is used, so 14 more end the pause with room for rounding.
	for (int32 Frame = 0; Frame < 14; ++Frame)
	{
		Update();
	}
	EXPECT_FLOAT_EQ(Spider->CrawlMovement->SpeedScale, FAccess::SpeedFactor(*Spider));
}

namespace
{
	/// One steering update out of reach: the surface, the target's offset, the surface of the previous update and
	/// the spider's yaw, and the direction it asks for.
	struct FSteerCase
	{
		const char* Name;
		FVector Normal;
		FVector TargetOffset;
		// Equal to Normal when the spider has been on this surface for a while; different when it
		// has just come over an edge.
		FVector PreviousNormal;
		double Yaw;
		// Need not have length 1, as the test normalises it before comparing.
		FVector Expected;
	};

	class FSpiderSteerTest : public FSpiderCrawlUpdateTest, public testing::WithParamInterface<FSteerCase>
	{
	};
} // namespace

TEST_P(FSpiderSteerTest, TheDirectionFollowsTheSurfaceRules)
{
	const FSteerCase& Case = GetParam();
	Spider->SetActorRotation(FRotator(0.0, Case.Yaw, 0.0));
	OnSurface(Case.Normal.GetSafeNormal());
	// A normal unlike the current one makes the update keep its heading, so it has to be set in
	// the cases that are about the goal as well.
	FAccess::LastSurfaceNormal(*Spider) = Case.PreviousNormal.GetSafeNormal();
	FAccess::PauseRemaining(*Spider) = 0.f;
	PlaceTarget(Case.TargetOffset);
	Update();
	EXPECT_EQ(Spider->GetSpiderState(), ESpiderState::Crawling);
	const FVector Desired = Spider->CrawlMovement->DesiredDirection;
	// A dot product above 0.99999 allows an error of about a quarter of a degree.
	EXPECT_GT(Desired | Case.Expected.GetSafeNormal(), 0.99999) << TCHAR_TO_UTF8(*Desired.ToString());
	EXPECT_FLOAT_EQ(Spider->CrawlMovement->SpeedScale, FAccess::SpeedFactor(*Spider));
}

// The first expected value can be followed by hand. The offset flattened onto the wall is (0, 900,
// 50), as a unit vector (0, 0.9985, 0.0555). Adding 1.5 times up gives (0, 0.9985, 1.5555), which
// normalises to (0, 0.5402, 0.8415). The downhill case works the same way with 0.25 added
// downward. On the overhang the 1.5 goes along the slope's own uphill direction, (0.8, 0, 0.6).
INSTANTIATE_TEST_SUITE_P(Steering, FSpiderSteerTest,
						 testing::Values(
							 // Behind the wall: pushed toward the wall's top.
							 FSteerCase{"BeyondTheWallGoesOverTheTop", WallN, FVector(1500.0, 900.0, 50.0), WallN, 0.0,
										FVector(0.0, 0.5402, 0.8415)},
							 // In front of the wall and far below: the goal direction leans downhill.
							 FSteerCase{"FarBelowOnAWallLeansDownhill", WallN, FVector(-1500.0, 900.0, -400.0), WallN,
										0.0, FVector(0.0, 0.8123, -0.5832)},
							 // An overhang with the target a little above it: pushed toward the overhang's top edge.
							 FSteerCase{"AboveAnOverhangGoesOverTheTop", FVector(0.6, 0.0, -0.8),
										FVector(3000.0, 2000.0, 80.0), FVector(0.6, 0.0, -0.8), 0.0,
										FVector(0.7707, 0.268, 0.5781)},
							 // A goal straight through a wall: up it when the target is 50 or more higher, else down.
							 FSteerCase{"ThroughTheWallAndHigherGoesUp", WallN, FVector(-1000.0, 0.0, 60.0), WallN, 0.0,
										FVector(0.0, 0.0, 1.0)},
							 FSteerCase{"ThroughTheWallAndLevelGoesDown", WallN, FVector(-1000.0, 0.0, 40.0), WallN,
										0.0, FVector(0.0, 0.0, -1.0)},
							 // Just wrapped from the floor onto a wall: the heading is kept, whatever the goal.
							 FSteerCase{"OntoAWallKeepsTheHeading", WallN, FVector(-1500.0, -900.0, 300.0), FloorN,
										90.0, FVector(0.0, 1.0, 0.0)}),
						 [](const testing::TestParamInfo<FSteerCase>& Info) { return std::string(Info.param.Name); });

TEST_F(FSpiderCrawlUpdateTest, EdgeCommitmentCancelsARunningPauseAndLastsItsTime)
{
	// The heading is +Y while the goal set below pulls toward -Y, so the sign of
	// DesiredDirection.Y tells which of the two is steering.
	Spider->SetActorRotation(FRotator(0.0, 90.0, 0.0));
	OnSurface(WallN);
	FAccess::LastSurfaceNormal(*Spider) = FloorN;
	FAccess::PauseRemaining(*Spider) = 0.5f;
	PlaceTarget(FVector(-1500.0, -900.0, 300.0));
	Update();
	EXPECT_FLOAT_EQ(FAccess::PauseRemaining(*Spider), 0.f);
	EXPECT_FLOAT_EQ(Spider->CrawlMovement->SpeedScale, FAccess::SpeedFactor(*Spider)) << "the pause is cancelled";
	EXPECT_NEAR(FAccess::EdgeCommitRemaining(*Spider), Spider->EdgeCommitTime - Step, 1e-6f);
	// Still on the same wall: the commitment runs out, then the goal steers again.
	const int32 Updates = int32(FMath::CeilToInt(Spider->EdgeCommitTime / Step));
	// The first update ran above, so the loop starts at 1 and covers the rest of the commitment.
	for (int32 Index = 1; Index < Updates; ++Index)
	{
		Update();
		EXPECT_GT(Spider->CrawlMovement->DesiredDirection.Y, 0.99) << "update " << Index;
	}
	Update();
	// Flattened onto the wall the offset is (0, -900, 300), whose unit vector has a Y of about
	// -0.95.
	EXPECT_LT(Spider->CrawlMovement->DesiredDirection.Y, -0.9);
}

namespace
{
	struct FSpinCase
	{
		const char* Name;
		FVector Normal;
		FVector TargetOffset;
		// Random values in the order they are used. The last one sets the escape time; on the
		// floor two more come before it.
		std::vector<int32> Draws;
		FVector Expected;
	};

	class FSpiderSpinTest : public FSpiderCrawlUpdateTest, public testing::WithParamInterface<FSpinCase>
	{
	};
} // namespace

// UpdateSpinCheck is called alone, because a full update with a target 300 away on a wall would
// attack instead.
TEST_P(FSpiderSpinTest, TurningInPlaceStartsAnEscape)
{
	const FSpinCase& Case = GetParam();
	OnSurface(Case.Normal);
	PlaceTarget(Case.TargetOffset);
	// The window is filled in as if the spider had turned a great deal for 2 s without leaving its
	// place. The check below gets a Dt of 0, so it judges these values as they stand.
	FAccess::SpinTurnAccum(*Spider) = 400.f;
	FAccess::SpinWindowTime(*Spider) = 2.f;
	FAccess::SpinWindowStart(*Spider) = Spider->GetActorLocation();
	FAccess::PauseRemaining(*Spider) = 0.3f;
	std::vector<int32> Draws = Case.Draws;
	UE::Random::FScriptedRandom Script(Draws);
	FAccess::UpdateSpinCheck(*Spider, 0.f, Target->GetActorLocation());
	// The draw spreads the escape over 1 to 1.8 s: 0 gives 1 s and 32767 gives 1.8 s.
	EXPECT_FLOAT_EQ(FAccess::EscapeTime(*Spider), 1.f + 0.8f * float(Draws.back()) / 32767.f);
	EXPECT_FLOAT_EQ(FAccess::PauseRemaining(*Spider), 0.f);
	EXPECT_LT(FVector::Dist(FAccess::EscapeDirection(*Spider), Case.Expected), 1e-4);
	EXPECT_FLOAT_EQ(FAccess::SpinTurnAccum(*Spider), 0.f) << "a new window starts";
}

// On a wall no side or angle is drawn, as height alone decides: a target 51 higher sends the
// spider straight up, one 49 lower straight down.
INSTANTIATE_TEST_SUITE_P(
	Spins, FSpiderSpinTest,
	testing::Values(
		// Forward is +X: +120 degrees about up, or -60.
		FSpinCase{"FloorLeft",
				  FloorN,
				  FVector(1000.0, 0.0, 0.0),
				  {0, 32767, 0},
				  FVector(FMath::Cos(FMath::DegreesToRadians(120.0)), FMath::Sin(FMath::DegreesToRadians(120.0)), 0.0)},
		FSpinCase{"FloorRight",
				  FloorN,
				  FVector(1000.0, 0.0, 0.0),
				  {32767, 0, 32767},
				  FVector(FMath::Cos(FMath::DegreesToRadians(60.0)), -FMath::Sin(FMath::DegreesToRadians(60.0)), 0.0)},
		FSpinCase{"WallAboveTheTarget", WallN, FVector(0.0, 300.0, -49.0), {0}, FVector(0.0, 0.0, -1.0)},
		FSpinCase{"WallWellBelowTheTarget", WallN, FVector(0.0, 300.0, 51.0), {0}, FVector(0.0, 0.0, 1.0)}),
	[](const testing::TestParamInfo<FSpinCase>& Info) { return std::string(Info.param.Name); });

// The window has the same turning and time as in the spin test, but began 151 away. A spider that
// got that far is not turning in place.
TEST_F(FSpiderCrawlUpdateTest, NoSpinEscapeAfterMovingFar)
{
	FAccess::SpinTurnAccum(*Spider) = 400.f;
	FAccess::SpinWindowTime(*Spider) = 2.f;
	FAccess::SpinWindowStart(*Spider) = Spider->GetActorLocation() - FVector(151.0, 0.0, 0.0);
	FAccess::UpdateSpinCheck(*Spider, 0.f, FVector::ZeroVector);
	EXPECT_FLOAT_EQ(FAccess::EscapeTime(*Spider), 0.f);
}

// Whole scenes ---------------------------------------------------------------------------------------------

namespace
{
	class FSpiderHuntTest : public FSpiderWorldTest
	{
	protected:
		void SetUp() override
		{
			FSpiderWorldTest::SetUp();
			// A fixed seed makes the spider's random draws repeat, so the ranges below are met or
			// missed the same way on each run.
			FMath::RandInit(7);
		}
	};
} // namespace

TEST_F(FSpiderHuntTest, OnTheFloorItHeadsForThePlayer)
{
	AddFloor();
	PlacePlayer(FVector(1500.0, 0.0, 90.0));
	ASpiderEnemy* Spider = SpawnSpider(FVector(0.0, 0.0, 40.0));
	// 180 frames are 3 s.
	Frames(180);
	const FVector At = Spider->GetActorLocation();
	EXPECT_GT(At.X, 150.0);
	EXPECT_LT(At.X, 800.0);
	EXPECT_LT(FMath::Abs(At.Y), 200.0);
	EXPECT_EQ(Spider->CrawlMovement->MoveMode, ESpiderMoveMode::Crawl);
	int32 Skitters = 0;
	for (const FAudioRecord& Record : GetAudioRecordLog().ToArray())
	{
		// The log holds other sounds too, so only those from the spider's own skitter list are
		// counted. Their spacing is random, hence a range.
		if (Spider->SkitterSounds.Contains(Record.Sound.Get()))
		{
			EXPECT_FLOAT_EQ(Record.Volume, 0.55f);
			++Skitters;
		}
	}
	EXPECT_GE(Skitters, 2);
	EXPECT_LE(Skitters, 9);
}

TEST_F(FSpiderHuntTest, ItClimbsTheWallUnderAPlayerStandingOnTop)
{
	AddFloor();
	// A wall whose face is at x 600, up to z 1000, and the platform behind it the player stands on.
	AddBox(FVector(1100.0, 0.0, 500.0), FVector(500.0, 1000.0, 500.0));
	PlacePlayer(FVector(1000.0, 0.0, 1090.0));
	ASpiderEnemy* Spider = SpawnSpider(FVector(200.0, 0.0, 40.0));
	// All three conditions are needed: high enough, on the face that looks toward -X, and holding
	// on to it instead of flying past.
	EXPECT_TRUE(RunUntil(
		[&]
		{
			return Spider->GetActorLocation().Z > 300.0 && Spider->CrawlMovement->SurfaceNormal.X < -0.9 &&
				   Spider->CrawlMovement->MoveMode == ESpiderMoveMode::Crawl;
		},
		8.f));
}

TEST_F(FSpiderHuntTest, UnderAPlatformWhoseTopHoldsThePlayerItLetsGoAndFalls)
{
	AddFloor();
	// A platform: underside at z 300, top at z 350.
	AddBox(FVector(0.0, 0.0, 325.0), FVector(400.0, 400.0, 25.0));
	PlacePlayer(FVector(100.0, 0.0, 440.0));
	// A roll of 180 degrees turns the spider upside down. At z 270 its centre is 30 under the
	// platform, close enough to grab it at spawn.
	ASpiderEnemy* Spider = SpawnSpider(FVector(0.0, 0.0, 270.0), FRotator(0.0, 0.0, 180.0));
	ASSERT_EQ(Spider->CrawlMovement->MoveMode, ESpiderMoveMode::Crawl);
	ASSERT_LT(Spider->CrawlMovement->SurfaceNormal.Z, -0.9) << "on the underside";
	bool bWoundUp = false;
	bool bLetGo = false;
	for (int32 Frame = 0; Frame < 90; ++Frame)
	{
		// The class name is needed because the loop variable Frame hides the method of that name.
		FDuskvaleTestWorld::Frame();
		// Both flags collect over all 90 frames, since the spider may let go and land again before
		// the loop ends.
		bWoundUp |= Spider->GetSpiderState() == ESpiderState::WindUp;
		bLetGo |= Spider->CrawlMovement->MoveMode == ESpiderMoveMode::Ballistic;
	}
	EXPECT_FALSE(bWoundUp);
	EXPECT_TRUE(bLetGo);
	EXPECT_TRUE(RunUntil(
		[&] {
			return Spider->CrawlMovement->MoveMode == ESpiderMoveMode::Crawl &&
				   Spider->CrawlMovement->SurfaceNormal.Z > 0.9;
		},
		2.f))
		<< "it lands on the floor and grabs it";
}

TEST_F(FSpiderHuntTest, ACeilingSpiderLeapsAtThePlayerBelow)
{
	AddFloor();
	AddBox(FVector(0.0, 0.0, 425.0), FVector(1000.0, 1000.0, 25.0));
	PlacePlayer(FVector(300.0, 0.0, 90.0));
	ASpiderEnemy* Spider = SpawnSpider(FVector(0.0, 0.0, 370.0), FRotator(0.0, 0.0, 180.0));
	EXPECT_TRUE(RunUntil([&] { return Spider->GetSpiderState() == ESpiderState::WindUp; }, 1.f));
	// The length of a wind-up begun on a ceiling.
	EXPECT_FLOAT_EQ(FAccess::WindUpDuration(*Spider), 0.25f);
}

namespace
{
	struct FDespawnCase
	{
		const char* Name;
		double TargetZ;
		float MinSeconds;
		float MaxSeconds;
	};

	class FSpiderDespawnTest : public FSpiderWorldTest, public testing::WithParamInterface<FDespawnCase>
	{
	};
} // namespace

TEST_P(FSpiderDespawnTest, ASpiderThatNeverLandsIsRemoved)
{
	const FDespawnCase& Case = GetParam();
	AActor* Target = World()->SpawnActor<AActor>(AActor::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator);
	USceneComponent* Root = NewObject<USceneComponent>(Target);
	Target->SetRootComponent(Root);
	Root->RegisterComponent();
	Root->SetWorldLocation(FVector(0.0, 0.0, Case.TargetZ));
	const FTransform At(FVector(0.0, 0.0, 5000.0));
	// Spawning is deferred so that TargetOverride is already set when play begins for the spider.
	ASpiderEnemy* Spider = World()->SpawnActorDeferred<ASpiderEnemy>(ASpiderEnemy::StaticClass(), At);
	Spider->TargetOverride = Target;
	Spider->FinishSpawning(At);
	int32 Events = 0;
	SpiderDiedNotification.AddLambda([&Events](ASpiderEnemy*) { ++Events; });
	const double Start = World()->GetTimeSeconds();
	ASSERT_TRUE(RunUntil([&] { return !IsValid(Spider); }, 8.f));
	const double Lived = World()->GetTimeSeconds() - Start;
	EXPECT_GE(Lived, Case.MinSeconds);
	EXPECT_LE(Lived, Case.MaxSeconds);
	// Removal of a lost spider is not a death: whoever listens for kills must not hear of it.
	EXPECT_EQ(Events, 0);
}

// In the first case the target is so deep that the spider cannot fall past it in time, which
// leaves the time off a surface as the reason. In the second, falling 2000 at 980 cm/s² takes the
// square root of 4000 / 980, about 2.02 s.
INSTANTIATE_TEST_SUITE_P(OffSurface, FSpiderDespawnTest,
						 testing::Values(FDespawnCase{"FiveSecondsOff", -1.0e7, 5.35f, 5.5f},
										 // Falling from 5000, it passes 2000 below a target at 5000 after about 2 s.
										 FDespawnCase{"FarBelowTheTarget", 5000.0, 1.9f, 2.2f}),
						 [](const testing::TestParamInfo<FDespawnCase>& Info) { return std::string(Info.param.Name); });

TEST_F(FSpiderHuntTest, AtTheEdgeOfAThinPlateItDoesNotFlickerBetweenHoldingAndLettingGo)
{
	AddFloor();
	// A plate 10 cm thick, its top at z 505, its +X edge at x 300; the player far beyond on the floor.
	AddBox(FVector(0.0, 0.0, 500.0), FVector(300.0, 300.0, 5.0));
	PlacePlayer(FVector(1500.0, 0.0, 90.0));
	ASpiderEnemy* Spider = SpawnSpider(FVector(200.0, 0.0, 545.0));
	ASSERT_EQ(Spider->CrawlMovement->MoveMode, ESpiderMoveMode::Crawl);
	int32 Changes = 0;
	ESpiderMoveMode Last = Spider->CrawlMovement->MoveMode;
	for (int32 Frame = 0; Frame < 240; ++Frame)
	{
		FDuskvaleTestWorld::Frame();
		// The spider may be removed during the run. The loop stops before touching it again, and
		// the assertion after the loop reports it.
		if (!IsValid(Spider))
		{
			break;
		}
		if (Spider->CrawlMovement->MoveMode != Last)
		{
			++Changes;
			Last = Spider->CrawlMovement->MoveMode;
		}
	}
	ASSERT_TRUE(IsValid(Spider));
	// One drop and landing makes two changes, Crawl to Ballistic and back, so 4 allows two of
	// them.
	EXPECT_LE(Changes, 4) << "mode changes in 4 s";
	EXPECT_LT(Spider->GetActorLocation().Z, 200.0) << "it got down";
}

// The bounds allow 150 to 800 of progress along X in 3 s, the same as for the floor spider above.
TEST_F(FSpiderHuntTest, OnACeilingItCrawlsTowardAPlayerFarBelow)
{
	AddFloor();
	// A wide ceiling, underside at z 400.
	AddBox(FVector(0.0, 0.0, 425.0), FVector(2500.0, 2500.0, 25.0));
	PlacePlayer(FVector(2000.0, 0.0, 90.0));
	ASpiderEnemy* Spider = SpawnSpider(FVector(-500.0, 0.0, 370.0), FRotator(0.0, 0.0, 180.0));
	ASSERT_LT(Spider->CrawlMovement->SurfaceNormal.Z, -0.9);
	Frames(180);
	const FVector At = Spider->GetActorLocation();
	EXPECT_GT(At.X, -350.0);
	EXPECT_LT(At.X, 300.0);
	EXPECT_LT(FMath::Abs(At.Y), 200.0);
	EXPECT_LT(Spider->CrawlMovement->SurfaceNormal.Z, -0.9) << "still on the ceiling";
	EXPECT_EQ(Spider->GetSpiderState(), ESpiderState::Crawling);
}
