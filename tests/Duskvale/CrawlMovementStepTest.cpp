/*
 * Steps a crawling pawn over floors, walls, slopes and edges and checks the result of single
 * frames or short runs. The fixtures build on each other: a helper adds the surface, spawns the
 * pawn, attaches it and stores its component in the shared Move pointer, which the tests then
 * steer and read. A helper has to run before Move is used. Most distances follow from the default
 * speed of 190 cm/s and a step of 0.05 s, which is 9.5 cm per frame.
 */
#include "CrawlTestFixture.h"
#include "VectorChecks.h"

#include "Components/BoxComponent.h"
#include "Components/SphereComponent.h"
#include "SpiderCrawlMovementComponent.h"

namespace
{
	// Height of the sphere's centre right after attaching: the radius plus half a unit. A probe
	// snap may close that gap, hence the tolerances slightly above 0.5 around it.
	constexpr double Clear = CrawlTestRadius + 0.5;
} // namespace

/// A pawn attached to the floor (top z 0) at (X, Y), heading along Yaw, crawling at full speed without a direction.
class FCrawlStepTest : public FCrawlWorldTest
{
protected:
	ACrawlTestPawn* CrawlerOnFloor(double X, double Y, double Yaw = 0.0, bool bFloor = true)
	{
		// Callers that have built their own ground pass false, so that this large floor does not
		// lie under or across it.
		if (bFloor)
		{
			AddBox(FVector(0.0, 0.0, -50.0), FVector(1500.0, 1500.0, 50.0));
		}
		ACrawlTestPawn* Pawn = SpawnPawn(FVector(X, Y, Clear + 2.0), FRotator(0.0, Yaw, 0.0));
		Move = Pawn->CrawlMovement;
		// The fatal form of this check needs a function returning void, so a failed attach is
		// reported here and the test carries on.
		EXPECT_TRUE(Move->AttachToNearestSurface(FVector(0.0, 0.0, -1.0), 200.f));
		// A zero direction leaves the heading as it is, so the pawn goes straight on at full
		// speed.
		Move->SetDesiredDirection(FVector::ZeroVector, 1.f);
		// Clears what spawning and attaching may have left, so a test sees just the offset its own
		// frames add.
		Move->VisualOffset = FVector::ZeroVector;
		return Pawn;
	}

	/// Steps until the surface normal changes or MaxFrames run out; the frames used.
	int32 StepUntilNormalChanges(int32 MaxFrames, float DeltaSeconds = 0.05f)
	{
		const FVector Start = Move->SurfaceNormal;
		for (int32 FrameIndex = 1; FrameIndex <= MaxFrames; ++FrameIndex)
		{
			Frame(DeltaSeconds);
			// Losing the surface counts as a change too, so callers still have to check the mode
			// afterwards.
			if (!Near(Move->SurfaceNormal, Start, 1e-6) || Move->MoveMode != ESpiderMoveMode::Crawl)
			{
				return FrameIndex;
			}
		}
		// One more than the limit, so that a caller's check against MaxFrames fails when nothing
		// changed.
		return MaxFrames + 1;
	}

	// Set by the spawning helpers and pointing at the latest pawn; it is null until one of them
	// has run.
	USpiderCrawlMovementComponent* Move = nullptr;
};

TEST_F(FCrawlStepTest, CrawlsStraightAtCrawlSpeedAndPublishesTheVelocity)
{
	ACrawlTestPawn* Pawn = CrawlerOnFloor(0.0, 0.0);
	const FVector Start = Pawn->GetActorLocation();
	Frames(10, 0.05f);
	const FVector End = Pawn->GetActorLocation();
	EXPECT_NEAR(End.X - Start.X, 190.0 * 0.5, 0.5);
	EXPECT_NEAR(End.Y, Start.Y, 1e-6);
	EXPECT_NEAR(End.Z, Clear, 0.51);
	// The same speed must be readable from the movement component, from the moved component and
	// from the actor.
	EXPECT_NEAR(Move->Velocity.X, 190.0, 1e-3);
	EXPECT_NEAR(Pawn->Collision->ComponentVelocity.X, 190.0, 1e-3);
	EXPECT_NEAR(Pawn->GetVelocity().X, 190.0, 1e-3);
}

TEST_F(FCrawlStepTest, TurnsAtMostTheTurnRateAndSlowsWhileFacingAway)
{
	CrawlerOnFloor(0.0, 0.0);
	Move->SetDesiredDirection(FVector(-1.0, 0.0, 0.0), 1.f);
	const FVector Before = Move->CrawlForward;
	Frame(0.05f);
	// The turn rate of 150 degrees per second gives 7.5 degrees in a 0.05 s step.
	EXPECT_NEAR(AngleDeg(Before, Move->CrawlForward), 7.5, 1e-3);
	// Nearly opposite to the wanted direction, the speed is at its lower bound: 0.65 of 190, or
	// 123.5 cm/s.
	EXPECT_NEAR(Move->Velocity.Size(), 190.0 * 0.65, 1e-2);

	// A desired direction 5 degrees off is reached in one step, at nearly full speed.
	const FVector Heading = Move->CrawlForward;
	// Five degrees is less than the 7.5 a step can turn, so the heading must arrive without
	// overshooting.
	const FVector Slight = FQuat(FVector(0.0, 0.0, 1.0), FMath::DegreesToRadians(5.0)).RotateVector(Heading);
	Move->SetDesiredDirection(Slight, 1.f);
	Frame(0.05f);
	EXPECT_NEAR(AngleDeg(Move->CrawlForward, Slight), 0.0, 1e-3);
	EXPECT_NEAR(Move->Velocity.Size(), 190.0, 1e-2);
}

TEST_F(FCrawlStepTest, AStandingPawnStillTurnsAndProbes)
{
	ACrawlTestPawn* Pawn = CrawlerOnFloor(0.0, 0.0);
	const FVector Start = Pawn->GetActorLocation();
	Move->SetDesiredDirection(FVector(0.0, 1.0, 0.0), 0.f);
	Frames(4, 0.05f);
	// Four steps of 7.5 degrees: a speed fraction of zero stops the movement but not the turning.
	EXPECT_NEAR(AngleDeg(FVector(1.0, 0.0, 0.0), Move->CrawlForward), 30.0, 1e-3);
	// Only the probe may touch the location: a snap of the half unit the attach left (floating point decides).
	EXPECT_EQ(Pawn->GetActorLocation().X, Start.X);
	EXPECT_EQ(Pawn->GetActorLocation().Y, Start.Y);
	EXPECT_NEAR(Pawn->GetActorLocation().Z, Start.Z, 0.6);
	EXPECT_TRUE(Move->Velocity.IsZero());
	EXPECT_NEAR(AngleDeg(Pawn->Collision->GetForwardVector(), Move->CrawlForward), 0.0, 1e-6);
}

TEST_F(FCrawlStepTest, ALongFrameMovesNoFartherThanTheCap)
{
	ACrawlTestPawn* Pawn = CrawlerOnFloor(0.0, 0.0);
	const double StartX = Pawn->GetActorLocation().X;
	Frame(0.2f);
	const double LongFrame = Pawn->GetActorLocation().X - StartX;
	Frame(0.05f);
	const double CappedFrame = Pawn->GetActorLocation().X - StartX - LongFrame;
	// The 0.2 s frame is cut to 0.05 s of movement: 9.5 cm instead of 38. The time left over is
	// dropped, not caught up in the next frame.
	EXPECT_NEAR(LongFrame, 190.0 * 0.05, 1e-3);
	EXPECT_NEAR(CappedFrame, LongFrame, 1e-6);
}

TEST_F(FCrawlStepTest, AFrameOfZeroDoesNothingNotEvenSmoothing)
{
	ACrawlTestPawn* Pawn = CrawlerOnFloor(0.0, 0.0);
	Move->VisualComponent = Pawn->Mesh;
	Move->VisualOffset = FVector(40.0, 0.0, 0.0);
	const FVector Location = Pawn->GetActorLocation();
	// Read after the offset was set but before any placing, so a tick that placed the mesh would
	// move it and be noticed.
	const FVector MeshLocation = Pawn->Mesh->GetComponentLocation();
	// Ticks the component directly with a delta of zero, without going through the Frame helper.
	Move->TickComponent(0.f, LEVELTICK_All, nullptr);
	EXPECT_EQ(Pawn->GetActorLocation(), Location);
	EXPECT_EQ(Pawn->Mesh->GetComponentLocation(), MeshLocation);
	EXPECT_EQ(Move->VisualOffset, FVector(40.0, 0.0, 0.0));
}

struct FSnapCase
{
	// Distance between the sphere's lowest point and the floor before the step.
	double Gap;
	bool bSnaps;
	// Whether the snap is added to the visual offset, so that the mesh does not jump along with
	// the collision.
	bool bCompensated;
};

TEST_F(FCrawlStepTest, TheStickProbeSnapsBackOntoTheSurface)
{
	// The rows bracket two thresholds: a gap of 0.4 is left alone while 2 is closed, and closing 2
	// goes unsmoothed while closing 4 is handed to the visual offset.
	const FSnapCase Cases[] = {
		{0.4, false, false},
		{2.0, true, false},
		{4.0, true, true},
		{20.0, true, true},
	};
	ACrawlTestPawn* Pawn = CrawlerOnFloor(0.0, 0.0);
	// Standing still leaves the stick probe as the one thing that can move the pawn.
	Move->SetDesiredDirection(FVector::ZeroVector, 0.f);
	for (const FSnapCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Gap);
		const double StartZ = CrawlTestRadius + Case.Gap;
		Pawn->Collision->SetWorldLocation(FVector(0.0, 0.0, StartZ));
		Move->VisualOffset = FVector::ZeroVector;
		Frame(0.05f);
		const double EndZ = Pawn->GetActorLocation().Z;
		if (Case.bSnaps)
		{
			EXPECT_NEAR(EndZ, CrawlTestRadius, 0.2);
		}
		else
		{
			EXPECT_EQ(EndZ, StartZ);
		}
		// No visual component is set here, so the offset does not decay within the frame and
		// equals the snapped distance exactly.
		EXPECT_NEAR(Move->VisualOffset.Z, Case.bCompensated ? StartZ - EndZ : 0.0, 1e-9);
		EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Crawl);
	}
}

TEST_F(FCrawlStepTest, CrawlsIntoAWallAndUpItInOneStep)
{
	// The wall's face is at x 1000 and it reaches below the floor's top, so there is no gap at its
	// foot.
	AddBox(FVector(1050.0, 0.0, 500.0), FVector(50.0, 500.0, 600.0));
	// Five units short of contact, less than the 9.5 of one step, so the first frame reaches the
	// wall.
	ACrawlTestPawn* Pawn = CrawlerOnFloor(1000.0 - CrawlTestRadius - 5.0, 0.0);
	Frame(0.05f);
	EXPECT_TRUE(Near(Move->SurfaceNormal, FVector(-1.0, 0.0, 0.0), 1e-6));
	EXPECT_TRUE(Near(Move->CrawlForward, FVector(0.0, 0.0, 1.0), 1e-6));
	// The velocity already points up the wall in the frame of the hit, although the body has
	// barely begun to tilt.
	EXPECT_TRUE(Near(Move->Velocity, FVector(0.0, 0.0, 190.0), 1e-3));
	// The up axis follows at the align rate: 15 degrees in a 0.05 s step.
	EXPECT_NEAR(AngleDeg(Move->CurrentUp, FVector(0.0, 0.0, 1.0)), 15.0, 1e-3);

	// At 15 degrees a step the quarter turn takes six frames; the rest of the twenty are climbed
	// fully aligned, about 190 in total.
	Frames(20, 0.05f);
	EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Crawl);
	EXPECT_NEAR(Pawn->GetActorLocation().X, 1000.0 - CrawlTestRadius, 0.6);
	EXPECT_GT(Pawn->GetActorLocation().Z, Clear + 150.0);
	EXPECT_TRUE(Near(Move->CurrentUp, FVector(-1.0, 0.0, 0.0), 1e-6));
	// Climbing straight up: forward is world up, which a rotator could not hold together with the up axis.
	EXPECT_TRUE(Near(Pawn->Collision->GetForwardVector(), FVector(0.0, 0.0, 1.0), 1e-6));
	EXPECT_TRUE(Near(Pawn->Collision->GetUpVector(), FVector(-1.0, 0.0, 0.0), 1e-6));
}

struct FSlopeCase
{
	double AngleDeg;
	// True if the pawn takes the slope over as a new surface at the hit, turning its heading with
	// it; false if it slides on and lets the probe find the slope.
	bool bClimbs;
};

TEST_F(FCrawlStepTest, ShallowSlopesAreSlidOverAndSteepOnesClimbed)
{
	// The two angles lie on either side of the default minimum corner angle of 10 degrees.
	const FSlopeCase Cases[] = {{5.0, false}, {20.0, true}};
	for (const FSlopeCase& Case : Cases)
	{
		SCOPED_TRACE(Case.AngleDeg);
		// Puts each case in a lane of its own, at y 500 and y 2000.
		const double OffsetY = Case.AngleDeg * 100.0;
		ACrawlTestBox* Floor = AddBox(FVector(0.0, OffsetY, -50.0), FVector(1000.0, 100.0, 50.0));
		ACrawlTestBox* Ramp = AddRamp(FVector(200.0, OffsetY, 0.0), Case.AngleDeg, 300.0, 100.0);
		ACrawlTestPawn* Pawn = CrawlerOnFloor(200.0 - CrawlTestRadius - 20.0, OffsetY, 0.0, false);
		// Taken from the ramp box itself, so the expected normal follows its real rotation.
		const FVector RampNormal = Ramp->Box->GetUpVector();

		int32 FrameCount = StepUntilNormalChanges(20);
		ASSERT_LE(FrameCount, 20);
		if (Case.bClimbs)
		{
			EXPECT_TRUE(Near(Move->CrawlForward, Ramp->Box->GetForwardVector(), 1e-6));
		}
		else
		{
			// The slide keeps the heading this step; the probe then finds the slope under the sphere.
			EXPECT_TRUE(Near(Move->CrawlForward, FVector(1.0, 0.0, 0.0), 1e-6));
		}
		EXPECT_TRUE(Near(Move->SurfaceNormal, RampNormal, 1e-6));
		// Further frames must keep the ramp's normal, so the pawn does not flicker between floor
		// and slope.
		Frames(10, 0.05f);
		EXPECT_TRUE(Near(Move->SurfaceNormal, RampNormal, 1e-6));
		EXPECT_GT(Pawn->GetActorLocation().Z, Clear + 5.0);
		Pawn->Destroy();
		Ramp->Destroy();
		Floor->Destroy();
	}
}

TEST_F(FCrawlStepTest, ARefusedFaceIsSlidAlongNeverClimbed)
{
	// The tag equals the component's default NoCrawlTag, which makes this face an obstacle and not
	// a surface.
	AddBox(FVector(550.0, 0.0, 200.0), FVector(50.0, 800.0, 200.0), FRotator::ZeroRotator, FName(TEXT("NoCrawl")));
	ACrawlTestPawn* Pawn = CrawlerOnFloor(500.0 - CrawlTestRadius - 3.0, 0.0, 45.0);
	Frames(10, 0.05f);
	EXPECT_TRUE(Near(Move->SurfaceNormal, FVector(0.0, 0.0, 1.0), 1e-9));
	EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Crawl);
	EXPECT_LE(Pawn->GetActorLocation().X, 500.0 - CrawlTestRadius + 1e-3);
	// Ten frames at 45 degrees offer about 67 along Y, so passing 30 shows that the pawn slid and
	// did not stick.
	EXPECT_GT(Pawn->GetActorLocation().Y, 30.0);
}

/// A slab whose top is at z 100 and whose east edge is at x 300; the pawn crawls east on it toward the edge.
class FCrawlEdgeTest : public FCrawlStepTest
{
protected:
	ACrawlTestPawn* CrawlerOnSlab(double HalfThickness = 50.0)
	{
		// The centre moves with the thickness, so the top stays at z 100 and the tests differ only
		// in what lies below it.
		AddBox(FVector(0.0, 0.0, 100.0 - HalfThickness), FVector(300.0, 300.0, HalfThickness));
		// The centre starts 20 short of the edge and crosses it in the third frame.
		ACrawlTestPawn* Pawn = SpawnPawn(FVector(300.0 - 20.0, 0.0, 100.0 + Clear + 1.0));
		Move = Pawn->CrawlMovement;
		EXPECT_TRUE(Move->AttachToNearestSurface(FVector(0.0, 0.0, -1.0), 200.f));
		Move->SetDesiredDirection(FVector::ZeroVector, 1.f);
		return Pawn;
	}
};

TEST_F(FCrawlEdgeTest, WithoutAGoalEveryEdgeIsWrapped)
{
	ACrawlTestPawn* Pawn = CrawlerOnSlab();
	ASSERT_LE(StepUntilNormalChanges(10), 10);
	EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Crawl);
	EXPECT_TRUE(Near(Move->SurfaceNormal, FVector(1.0, 0.0, 0.0), 1e-6));
	EXPECT_TRUE(Near(Move->CrawlForward, FVector(0.0, 0.0, -1.0), 1e-6));
	EXPECT_NEAR(Pawn->GetActorLocation().X, 300.0 + Clear, 1e-6);
	// The back trace runs a probe length below the old surface: the sphere lands there on the side face.
	EXPECT_NEAR(Pawn->GetActorLocation().Z, 100.0 + Clear - (CrawlTestRadius + 25.0), 0.6);
	// The wrap is a teleport: the mesh is left behind and glides after it.
	EXPECT_GT(Move->VisualOffset.Size(), 20.0);

	// Down the side face and over the slab's lower edge onto its underside.
	ASSERT_LE(StepUntilNormalChanges(20), 20);
	EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Crawl);
	EXPECT_TRUE(Near(Move->SurfaceNormal, FVector(0.0, 0.0, -1.0), 1e-6));
	EXPECT_TRUE(Near(Move->CrawlForward, FVector(-1.0, 0.0, 0.0), 1e-6));
	Frames(10, 0.05f);
	EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Crawl);
	EXPECT_NEAR(Pawn->GetActorLocation().Z, -Clear, 0.6);
	// The heading has turned back under the slab, so ten frames carry the pawn well away from the
	// edge at x 300.
	EXPECT_LT(Pawn->GetActorLocation().X, 300.0 - 50.0);
	EXPECT_TRUE(Near(Pawn->Collision->GetUpVector(), FVector(0.0, 0.0, -1.0), 1e-6));
}

TEST_F(FCrawlEdgeTest, AFloorEdgeWithTheGoalBehindBacksOffAndTurnsAround)
{
	// Both settings must give the same result: at a floor edge with a level goal behind, the pawn
	// turns around whether or not holding is on.
	for (bool bHold : {true, false})
	{
		SCOPED_TRACE(bHold);
		ACrawlTestPawn* Pawn = CrawlerOnSlab();
		Move->bHoldAtDropEdges = bHold;
		Move->SetGoalLocation(FVector(-1000.0, 0.0, 100.0));
		Frames(4, 0.05f);
		EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Crawl);
		EXPECT_TRUE(Near(Move->SurfaceNormal, FVector(0.0, 0.0, 1.0), 1e-9));
		EXPECT_TRUE(Near(Move->CrawlForward, FVector(-1.0, 0.0, 0.0), 1e-6));
		EXPECT_FALSE(Move->bAtDropEdge);
		EXPECT_LT(Pawn->GetActorLocation().X, 300.0);
		Frames(5, 0.05f);
		// Five frames cover 47.5, so the pawn is really walking back and not stepping to and fro
		// at the edge.
		EXPECT_LT(Pawn->GetActorLocation().X, 300.0 - 40.0);
		Pawn->Destroy();
	}
}

TEST_F(FCrawlEdgeTest, AFloorEdgeAboveALowGoalIsWrapped)
{
	CrawlerOnSlab();
	Move->SetGoalLocation(FVector(500.0, 0.0, -100.0));
	ASSERT_LE(StepUntilNormalChanges(10), 10);
	EXPECT_TRUE(Near(Move->SurfaceNormal, FVector(1.0, 0.0, 0.0), 1e-6));
}

// The plate spans z 90 to 100, but the back trace runs at z 75.5 and passes below it. With no
// other face to wrap onto, the pawn lets go and starts its fall from rest.
TEST_F(FCrawlEdgeTest, AThinPlateIsLetGo)
{
	ACrawlTestPawn* Pawn = CrawlerOnSlab(5.0);
	ASSERT_LE(StepUntilNormalChanges(10), 10);
	EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Ballistic);
	EXPECT_TRUE(Move->Velocity.IsZero());
	EXPECT_GT(Pawn->GetActorLocation().X, 300.0);
}

/// A wall hanging in the air: face at x 0 (normal -X), y in [-200, 200], z in [400, 1000].
class FCrawlWallEdgeTest : public FCrawlStepTest
{
protected:
	ACrawlTestPawn* CrawlerOnWall(const FVector& Location, const FVector& Heading)
	{
		AddBox(FVector(50.0, 0.0, 700.0), FVector(50.0, 200.0, 300.0));
		ACrawlTestPawn* Pawn = SpawnPawn(Location);
		Move = Pawn->CrawlMovement;
		// Set before attaching, so that the pawn sets off along the wall in this direction.
		Move->CrawlForward = Heading;
		EXPECT_TRUE(Move->AttachToNearestSurface(FVector(1.0, 0.0, 0.0), 200.f));
		EXPECT_TRUE(Near(Move->SurfaceNormal, FVector(-1.0, 0.0, 0.0), 1e-9));
		Move->SetDesiredDirection(FVector::ZeroVector, 1.f);
		return Pawn;
	}
};

TEST_F(FCrawlWallEdgeTest, AWallEdgeAwayFromTheGoalHoldsAndRaisesTheFlag)
{
	ACrawlTestPawn* Pawn = CrawlerOnWall(FVector(-40.0, 180.0, 700.0), FVector(0.0, 1.0, 0.0));
	Move->SetGoalLocation(FVector(-200.0, -800.0, 700.0));
	int32 FrameCount = 0;
	// The edge is 20 away, about three steps, and the limit ends the loop if the flag never comes
	// up.
	while (!Move->bAtDropEdge && FrameCount++ < 10)
	{
		Frame(0.05f);
	}
	ASSERT_TRUE(Move->bAtDropEdge);
	EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Crawl);
	EXPECT_TRUE(Near(Move->SurfaceNormal, FVector(-1.0, 0.0, 0.0), 1e-9));
	EXPECT_TRUE(Near(Move->CrawlForward, FVector(0.0, 1.0, 0.0), 1e-6));
	// Holding backs the pawn off, so its centre is over the wall again and the next probe still
	// finds the surface.
	EXPECT_LT(Pawn->GetActorLocation().Y, 200.0);

	// Holding again raises it again after the owner cleared it.
	Move->bAtDropEdge = false;
	// The heading has not changed, so the pawn walks off the edge again within these frames and is
	// held a second time.
	Frames(3, 0.05f);
	EXPECT_TRUE(Move->bAtDropEdge);
}

TEST_F(FCrawlWallEdgeTest, AWallEdgeAwayFromTheGoalWithoutHoldingLetsGo)
{
	CrawlerOnWall(FVector(-40.0, 180.0, 700.0), FVector(0.0, 1.0, 0.0));
	// The same approach as in the test above, with this switch alone deciding between holding and
	// falling.
	Move->bHoldAtDropEdges = false;
	Move->SetGoalLocation(FVector(-200.0, -800.0, 700.0));
	int32 FrameCount = 0;
	while (Move->GetMoveMode() == ESpiderMoveMode::Crawl && FrameCount++ < 10)
	{
		Frame(0.05f);
	}
	EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Ballistic);
	// The flag marks a hold, so letting go must not raise it.
	EXPECT_FALSE(Move->bAtDropEdge);
}

TEST_F(FCrawlWallEdgeTest, AWallsLowerEdgeAboveTheGoalWrapsOntoTheUnderside)
{
	CrawlerOnWall(FVector(-40.0, 0.0, 420.0), FVector(0.0, 0.0, -1.0));
	// The goal is far below the edge at z 400, on the side the underside faces, so the wrap is
	// taken even though the new heading, +X, leads away from it horizontally.
	Move->SetGoalLocation(FVector(-300.0, 0.0, 0.0));
	ASSERT_LE(StepUntilNormalChanges(10), 10);
	EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Crawl);
	EXPECT_TRUE(Near(Move->SurfaceNormal, FVector(0.0, 0.0, -1.0), 1e-6));
	EXPECT_TRUE(Near(Move->CrawlForward, FVector(1.0, 0.0, 0.0), 1e-6));
}
