/*
 * Flies a crawling pawn through launches, hits and falls and checks what the movement component
 * leaves behind after fixed time steps. A typical test builds boxes, spawns a pawn, attaches or
 * launches it, steps frames and reads mode, velocity, up axis and recorded hits. The pawn's hit
 * handler decides how a flight goes on: it attaches, does nothing or launches again, and the tests
 * switch between these through fields on the pawn. The last test leaves flight aside and drives
 * the mesh smoothing by itself.
 */
#include "CrawlTestFixture.h"
#include "VectorChecks.h"

#include "Components/SphereComponent.h"
#include "SpiderCrawlMovementComponent.h"

namespace
{
	// Distance of the sphere's centre from a surface it rests on: the radius plus a gap of half a
	// unit.
	constexpr double Clear = CrawlTestRadius + 0.5;
} // namespace

using FCrawlBallisticTest = FCrawlWorldTest;

TEST_F(FCrawlBallisticTest, AStraightUpLaunchRisesStopsFallsAndLands)
{
	AddBox(FVector(0.0, 0.0, -50.0), FVector(1000.0, 1000.0, 50.0));
	AddBox(FVector(-50.0, 0.0, 500.0), FVector(50.0, 1000.0, 500.0));
	// On the wall (face at x 0), so the up axis starts level and must turn upright in flight.
	ACrawlTestPawn* Pawn = SpawnPawn(FVector(Clear + 2.0, 0.0, 300.0));
	USpiderCrawlMovementComponent* Move = Pawn->CrawlMovement;
	ASSERT_TRUE(Move->AttachToNearestSurface(FVector(-1.0, 0.0, 0.0), 100.f));
	const FVector Start = Pawn->GetActorLocation();

	Move->Launch(FVector(0.0, 0.0, 500.0));
	EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Ballistic);
	// Launch itself moves the pawn 8 units off the wall along the surface normal, before a frame
	// has run.
	EXPECT_NEAR(Pawn->GetActorLocation().X, Start.X + 8.0, 1e-6);
	EXPECT_EQ(Move->Velocity, FVector(0.0, 0.0, 500.0));

	double Previous = AngleDeg(Move->CurrentUp, FVector(0.0, 0.0, 1.0));
	// The up axis is still the wall's normal, +X, so it starts at a right angle to world up.
	EXPECT_NEAR(Previous, 90.0, 1e-6);
	double Highest = Pawn->GetActorLocation().Z;
	bool bFell = false;
	int32 FrameCount = 0;
	// The limit of 200 frames is 10 s of flight, so a pawn that never lands fails the checks below
	// instead of looping forever.
	while (Move->GetMoveMode() == ESpiderMoveMode::Ballistic && FrameCount++ < 200)
	{
		Frame(0.05f);
		// Landing snaps the up axis and clears the velocity, so a sample taken after it would
		// break the turn limit and say nothing about the flight.
		if (Move->GetMoveMode() != ESpiderMoveMode::Ballistic)
		{
			break;
		}
		const double Angle = AngleDeg(Move->CurrentUp, FVector(0.0, 0.0, 1.0));
		// The default upright rate of 360 degrees per second allows 18 degrees in a 0.05 s step.
		EXPECT_GE(Angle, Previous - 18.0 - 1e-4);
		Previous = Angle;
		Highest = FMath::Max(Highest, Pawn->GetActorLocation().Z);
		// Latched during the flight, because the landing zeroes the velocity.
		bFell = bFell || Move->Velocity.Z < 0.0;
	}
	EXPECT_TRUE(bFell);
	// v^2 / 2g = 127.6 cm; the explicit step overshoots it a little.
	EXPECT_NEAR(Highest - Start.Z, 127.6, 15.0);
	ASSERT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Crawl);
	ASSERT_EQ(Pawn->BallisticHits.Num(), 1);
	EXPECT_TRUE(Near(Move->SurfaceNormal, FVector(0.0, 0.0, 1.0), 1e-9));
	EXPECT_TRUE(Near(Move->CurrentUp, FVector(0.0, 0.0, 1.0), 1e-9));
	EXPECT_TRUE(Move->Velocity.IsZero());
	EXPECT_NEAR(Pawn->GetActorLocation().Z, Clear, 0.6);
}

// The wall's face is at x 600. At 600 cm/s the sphere reaches it after roughly 0.95 s, still more
// than 200 above the floor, so the height check tells a wall landing from one on the floor.
TEST_F(FCrawlBallisticTest, ALeapLandsOnAWall)
{
	AddBox(FVector(0.0, 0.0, -50.0), FVector(1000.0, 1000.0, 50.0));
	AddBox(FVector(650.0, 0.0, 500.0), FVector(50.0, 1000.0, 500.0));
	ACrawlTestPawn* Pawn = SpawnPawn(FVector(0.0, 0.0, Clear + 1.0));
	USpiderCrawlMovementComponent* Move = Pawn->CrawlMovement;
	ASSERT_TRUE(Move->AttachToNearestSurface(FVector(0.0, 0.0, -1.0), 100.f));
	Move->Launch(FVector(600.0, 0.0, 700.0));
	Frames(40, 0.05f);
	ASSERT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Crawl);
	EXPECT_EQ(Pawn->BallisticHits.Num(), 1);
	EXPECT_TRUE(Near(Move->SurfaceNormal, FVector(-1.0, 0.0, 0.0), 1e-9));
	EXPECT_GT(Pawn->GetActorLocation().Z, 100.0);
	// Landing snapped the up axis at once.
	EXPECT_TRUE(Near(Pawn->Collision->GetUpVector(), FVector(-1.0, 0.0, 0.0), 1e-6));
}

struct FTangentCase
{
	bool bFaceVelocity;
	// Fraction of the speed along the wall that is left after the hit.
	double Keep;
};

TEST_F(FCrawlBallisticTest, AnUnhandledHitKeepsAllOrHalfOfTheTangentialSpeed)
{
	const FTangentCase Cases[] = {{true, 1.0}, {false, 0.5}};
	AddBox(FVector(150.0, 0.0, 0.0), FVector(50.0, 5000.0, 5000.0));
	for (const FTangentCase& Case : Cases)
	{
		SCOPED_TRACE(Case.bFaceVelocity);
		ACrawlTestPawn* Pawn = SpawnPawn(FVector(100.0 - CrawlTestRadius - 5.0, 0.0, 0.0));
		USpiderCrawlMovementComponent* Move = Pawn->CrawlMovement;
		// The handler now leaves the hit alone, so the component has to resolve it and stay in
		// flight.
		Pawn->bAttachOnHit = false;
		// Without gravity the velocity along the wall stays exactly 200, so the kept fraction can
		// be compared closely.
		Move->GravityScale = 0.f;
		Move->bFaceVelocityInAir = Case.bFaceVelocity;
		// Taken before Launch, so the case that does not face its velocity also proves that Launch
		// leaves the heading alone.
		const FVector Heading = Move->CrawlForward;
		Move->Launch(FVector(300.0, 200.0, 0.0));
		Frame(0.05f);
		ASSERT_EQ(Pawn->BallisticHits.Num(), 1);
		EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Ballistic);
		EXPECT_TRUE(Near(Move->Velocity, FVector(0.0, 200.0 * Case.Keep, 0.0), 1e-6));
		// The rest of the step slid along the wall.
		EXPECT_GT(Pawn->GetActorLocation().Y, 5.0);
		EXPECT_LE(Pawn->GetActorLocation().X, 100.0 - CrawlTestRadius + 1e-3);
		if (Case.bFaceVelocity)
		{
			EXPECT_TRUE(Near(Move->CrawlForward, FVector(0.0, 1.0, 0.0), 1e-9));
		}
		else
		{
			EXPECT_EQ(Move->CrawlForward, Heading);
		}
		// The next case spawns its pawn at the same place, against the same wall.
		Pawn->Destroy();
	}
}

TEST_F(FCrawlBallisticTest, AHandlerThatLaunchesAgainOwnsTheVelocity)
{
	AddBox(FVector(150.0, 0.0, 0.0), FVector(50.0, 5000.0, 5000.0));
	ACrawlTestPawn* Pawn = SpawnPawn(FVector(100.0 - CrawlTestRadius - 5.0, 0.0, 0.0));
	USpiderCrawlMovementComponent* Move = Pawn->CrawlMovement;
	Move->GravityScale = 0.f;
	// The pawn's handler launches again with this velocity from inside the hit event.
	Pawn->RelaunchVelocity = FVector(-100.0, 0.0, 50.0);
	Move->Launch(FVector(300.0, 200.0, 0.0));
	// Taken after Launch, which may turn the heading itself, so the comparison below covers the
	// step with the hit alone.
	const FVector Heading = Move->CrawlForward;
	Frame(0.05f);
	ASSERT_EQ(Pawn->BallisticHits.Num(), 1);
	// The step ended at the handler: no loss along the wall's normal, no slide, no heading from the new flight.
	EXPECT_EQ(Move->Velocity, FVector(-100.0, 0.0, 50.0));
	// The old velocity had 200 cm/s along Y, so a slide after the handler would show up here.
	EXPECT_NEAR(Pawn->GetActorLocation().Y, Pawn->BallisticHits[0].Location.Y, 1e-9);
	EXPECT_EQ(Move->CrawlForward, Heading);
}

TEST_F(FCrawlBallisticTest, AHitThatStartsInPenetrationIsNotReported)
{
	// Two walls 40 apart pinch the 60 cm sphere: no push out frees it, so its sweeps keep starting inside.
	AddBox(FVector(-60.0, 0.0, 0.0), FVector(40.0, 500.0, 500.0));
	AddBox(FVector(60.0, 0.0, 0.0), FVector(40.0, 500.0, 500.0));
	ACrawlTestPawn* Pawn = SpawnPawn(FVector::ZeroVector);
	USpiderCrawlMovementComponent* Move = Pawn->CrawlMovement;
	FHitResult Probe;
	// Proves the premise first: without a blocking hit that starts inside, a count of zero reports
	// would mean nothing.
	Move->SafeMoveUpdatedComponent(FVector(0.0, 0.0, -5.0), Pawn->Collision->GetComponentQuat(), true, Probe);
	ASSERT_TRUE(Probe.bBlockingHit);
	ASSERT_TRUE(Probe.bStartPenetrating);

	Move->Launch(FVector(0.0, 0.0, -100.0));
	Frames(3, 0.05f);
	EXPECT_EQ(Pawn->BallisticHits.Num(), 0);
	EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Ballistic);
}

TEST_F(FCrawlBallisticTest, FallingOffAnEdgeLandsAndCrawlsOn)
{
	AddBox(FVector(0.0, 0.0, -50.0), FVector(1000.0, 1000.0, 50.0));
	// A wall hanging in the air, face at x 0; the pawn crawls along it toward its side edge and lets go there.
	AddBox(FVector(50.0, 0.0, 700.0), FVector(50.0, 200.0, 300.0));
	ACrawlTestPawn* Pawn = SpawnPawn(FVector(-40.0, 150.0, 700.0));
	USpiderCrawlMovementComponent* Move = Pawn->CrawlMovement;
	// Set before attaching, so that the pawn starts along the wall toward its side edge at y 200.
	Move->CrawlForward = FVector(0.0, 1.0, 0.0);
	ASSERT_TRUE(Move->AttachToNearestSurface(FVector(1.0, 0.0, 0.0), 100.f));
	// The goal lies toward -Y, away from the side face's normal, so the pawn will not wrap there;
	// with holding off it lets go.
	Move->bHoldAtDropEdges = false;
	Move->SetGoalLocation(FVector(-200.0, -800.0, 700.0));
	Move->SetDesiredDirection(FVector::ZeroVector, 1.f);

	bool bWasBallistic = false;
	for (int32 FrameIndex = 0; FrameIndex < 100; ++FrameIndex)
	{
		Frame(0.05f);
		bWasBallistic = bWasBallistic || Move->GetMoveMode() == ESpiderMoveMode::Ballistic;
		// The pawn also crawls before the fall, so crawling ends the loop only once a flight has
		// been seen.
		if (bWasBallistic && Move->IsCrawling())
		{
			break;
		}
	}
	EXPECT_TRUE(bWasBallistic);
	ASSERT_TRUE(Move->IsCrawling());
	// It fell straight down beside the wall without touching it and landed on the floor.
	ASSERT_EQ(Pawn->BallisticHits.Num(), 1);
	EXPECT_NEAR(Pawn->BallisticHits[0].ImpactNormal.Z, 1.0, 1e-9);
	EXPECT_TRUE(Near(Move->SurfaceNormal, FVector(0.0, 0.0, 1.0), 1e-9));
	EXPECT_NEAR(Pawn->GetActorLocation().Z, Clear, 0.6);
	EXPECT_GT(Pawn->GetActorLocation().Y, 200.0);
	Frames(10, 0.05f);
	EXPECT_TRUE(Move->IsCrawling());
	// The +Y heading outlived the vertical fall, and the pawn is back at full crawl speed with no
	// new command.
	EXPECT_NEAR(Move->Velocity.Y, 190.0, 1e-3);
}

TEST_F(FCrawlBallisticTest, SmoothingDecaysAndCapsTheVisualOffset)
{
	ACrawlTestPawn* Pawn = SpawnPawn(FVector(0.0, 0.0, 1000.0));
	USpiderCrawlMovementComponent* Move = Pawn->CrawlMovement;
	Move->VisualComponent = Pawn->Mesh;
	Move->VisualBaseOffset = FVector(0.0, 0.0, -30.0);

	Move->VisualOffset = FVector(400.0, 0.0, 0.0);
	Frame(0.05f);
	// The decay runs before the cap: 400 shrinks to about 242.6 and is cut to 150. Capping first
	// would leave about 91.
	EXPECT_NEAR(Move->VisualOffset.X, 150.0, 1e-9);
	EXPECT_TRUE(Near(Pawn->Mesh->GetComponentLocation(), FVector(150.0, 0.0, 970.0), 1e-9));

	Move->VisualOffset = FVector(0.0, 100.0, 0.0);
	Frame(0.05f);
	// The exponential is taken in single precision and then widened; a double one would miss the
	// tolerance of 1e-9.
	EXPECT_NEAR(Move->VisualOffset.Y, 100.0 * double(FMath::Exp(-10.f * 0.05f)), 1e-9);

	Move->VisualSmoothingSpeed = 0.f;
	Frame(0.05f);
	// A speed of zero switches smoothing off and drops the offset at once, rather than freezing
	// it.
	EXPECT_TRUE(Move->VisualOffset.IsZero());
	EXPECT_TRUE(Near(Pawn->Mesh->GetComponentLocation(), FVector(0.0, 0.0, 970.0), 1e-9));

	// The base place follows the moved component's scale and rotation.
	Pawn->SetActorRotation(FRotator(0.0, 0.0, 180.0));
	Frame(0.05f);
	// The half roll turns the base offset of -30 into +30.
	EXPECT_TRUE(Near(Pawn->Mesh->GetComponentLocation(), FVector(0.0, 0.0, 1030.0), 1e-6));

	// Without a visual component the offset still accumulates but nothing is placed or decayed.
	Move->VisualComponent = nullptr;
	// Smoothing is on again, so a decay would be seen: 5 would shrink to about 3.
	Move->VisualSmoothingSpeed = 10.f;
	Move->VisualOffset = FVector(5.0, 0.0, 0.0);
	Frame(0.05f);
	EXPECT_EQ(Move->VisualOffset, FVector(5.0, 0.0, 0.0));
}
