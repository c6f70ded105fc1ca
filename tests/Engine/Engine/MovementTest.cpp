/*
 * Drives a movement component through small collision worlds and checks where a sphere ends up and
 * what hit it reports. MakeMover builds the usual subject: an actor with a sphere root of radius
 * 10, a mover that moves it and a recorder for its hit events. Tests add boxes as walls or floors,
 * call the mover or the actor directly without ticking, and compare positions with values worked
 * out from the box faces. Each test owns its FCollisionTestWorld, so nothing carries over between
 * them.
 */
#include "WorldCollisionTestFixture.h"

#include "GameFramework/PawnMovementComponent.h"
#include "GameFramework/WorldSettings.h"

namespace
{
	// Slack in world units for positions; it is well under the 0.1 gap kept from a contact, so a
	// missing gap still fails.
	constexpr double Tol = 1e-3;

	/// A movement component for tests: the base with nothing per tick.
	UMovementComponent* AddMover(AActor* Owner)
	{
		UMovementComponent* Mover = NewObject<UWorldCollisionTestMover>(Owner);
		Mover->RegisterComponent();
		Owner->AddInstanceComponent(Mover);
		return Mover;
	}

	// Plain pointers to what MakeMover created; the struct owns nothing, and they are of use only
	// while the collision world lives.
	struct FMoverSetup
	{
		AActor* Actor = nullptr;
		USphereComponent* Sphere = nullptr;
		UMovementComponent* Mover = nullptr;
		UWorldCollisionTestHitRecorder* Recorder = nullptr;
	};

	// Shapes the sphere, gives it the Pawn profile and adds the mover, which takes the actor's
	// root as its UpdatedComponent. The recorder is bound before returning, so the first move a
	// test makes is already captured.
	FMoverSetup MakeMover(FCollisionTestWorld& W, const FVector& Location, float Radius = 10.f)
	{
		FMoverSetup Setup;
		Setup.Sphere = W.Add<USphereComponent>(Location, FRotator::ZeroRotator, true, &Setup.Actor);
		Setup.Sphere->SetSphereRadius(Radius);
		Setup.Sphere->SetCollisionProfileName(FName(TEXT("Pawn")));
		Setup.Mover = AddMover(Setup.Actor);
		Setup.Recorder = NewObject<UWorldCollisionTestHitRecorder>(GetTransientPackage());
		Setup.Sphere->OnComponentHit.AddDynamic(Setup.Recorder, &UWorldCollisionTestHitRecorder::HandleHit);
		return Setup;
	}
} // namespace

TEST(Movement, SweptMoveStopsShortOfAWallAndFiresTheHit)
{
	FCollisionTestWorld W;
	UBoxComponent* Wall = W.AddBox(FVector(50, 0, 0), FVector(10, 200, 200));
	UWorldCollisionTestHitRecorder* WallRecorder = NewObject<UWorldCollisionTestHitRecorder>(GetTransientPackage());
	Wall->OnComponentHit.AddDynamic(WallRecorder, &UWorldCollisionTestHitRecorder::HandleHit);
	FMoverSetup M = MakeMover(W, FVector::ZeroVector);
	ASSERT_EQ(M.Mover->UpdatedComponent, M.Sphere) << "the owner's root by default";

	FHitResult Hit;
	EXPECT_TRUE(M.Mover->SafeMoveUpdatedComponent(FVector(100, 0, 0), FQuat::Identity, true, Hit));
	ASSERT_TRUE(Hit.IsValidBlockingHit());
	// The wall's near face is at X = 50 - 10 = 40, so a sphere of radius 10 touches it with its
	// centre at 30. The move stops 0.1 before that, at 29.9, and Hit.Time is the part of the move
	// travelled: 29.9 / 100 = 0.299.
	EXPECT_NEAR(M.Sphere->GetComponentLocation().X, 29.9, Tol) << "0.1 short of the contact";
	EXPECT_NEAR(Hit.Time, 0.299, 1e-5);
	EXPECT_NEAR(Hit.Location.X, 29.9, Tol);
	EXPECT_NEAR(Hit.ImpactPoint.X, 40.0, Tol);
	EXPECT_EQ(Hit.GetComponent(), Wall);
	ASSERT_EQ(M.Recorder->Hits.Num(), 1);
	EXPECT_EQ(M.Recorder->Hits[0].OtherComp, Wall);
	EXPECT_EQ(M.Recorder->Hits[0].OtherActor, Wall->GetOwner());
	ASSERT_EQ(WallRecorder->Hits.Num(), 1) << "the other side hears of it too";
	EXPECT_EQ(WallRecorder->Hits[0].OtherComp, M.Sphere);
	// The wall gets the hit seen from its own side: the normal points along +X, into the wall and
	// away from the mover.
	EXPECT_NEAR(WallRecorder->Hits[0].Hit.Normal.X, 1.0, Tol);
}

// Starts from a case that blocks and changes one condition per row, so each failure names the
// filter at fault. A block needs both sides to answer ECR_Block; an ignore or overlap on either
// side lets the move through.
TEST(Movement, MoveFiltersTable)
{
	struct FRow
	{
		const char* Name;
		ECollisionResponse MoverToStatic;
		ECollisionResponse WallToPawn;
		bool bIgnoreWallActor;
		bool bActorCollisionOff;
		bool bBlocked;
	};
	const FRow Rows[] = {
		{"both block", ECR_Block, ECR_Block, false, false, true},
		{"mover ignores statics", ECR_Ignore, ECR_Block, false, false, false},
		{"wall ignores pawns", ECR_Block, ECR_Ignore, false, false, false},
		{"wall only overlaps pawns", ECR_Block, ECR_Overlap, false, false, false},
		{"wall actor on the move-ignore list", ECR_Block, ECR_Block, true, false, false},
		{"mover's actor collision off", ECR_Block, ECR_Block, false, true, false},
	};
	for (const FRow& Row : Rows)
	{
		// A new world per row keeps responses and ignore lists from leaking into the next one.
		FCollisionTestWorld W;
		UBoxComponent* Wall = W.AddBox(FVector(50, 0, 0), FVector(10, 200, 200));
		Wall->SetCollisionResponseToChannel(ECC_Pawn, Row.WallToPawn);
		FMoverSetup M = MakeMover(W, FVector::ZeroVector);
		M.Sphere->SetCollisionResponseToChannel(ECC_WorldStatic, Row.MoverToStatic);
		if (Row.bIgnoreWallActor)
		{
			M.Sphere->IgnoreActorWhenMoving(Wall->GetOwner(), true);
		}
		M.Actor->SetActorEnableCollision(!Row.bActorCollisionOff);
		FHitResult Hit;
		M.Mover->SafeMoveUpdatedComponent(FVector(100, 0, 0), FQuat::Identity, true, Hit);
		EXPECT_EQ(bool(Hit.bBlockingHit), Row.bBlocked) << Row.Name;
		// An unblocked sphere ends at the full 100, beyond the wall, so a partial stop would fail
		// as well.
		EXPECT_NEAR(M.Sphere->GetComponentLocation().X, Row.bBlocked ? 29.9 : 100.0, Tol) << Row.Name;
	}
}

TEST(Movement, RestingContactSlidesAndPushingIntoTheFloorDoesNot)
{
	// The box spans Z from -100 to 0, so a sphere of radius 10 with its centre at Z = 10 exactly
	// touches the floor. That contact must block only motion that goes into the floor.
	FCollisionTestWorld W;
	W.AddBox(FVector(0, 0, -50), FVector(1000, 1000, 50));
	FMoverSetup M = MakeMover(W, FVector(0, 0, 10));
	FHitResult Hit;
	M.Mover->SafeMoveUpdatedComponent(FVector(100, 0, 0), FQuat::Identity, true, Hit);
	EXPECT_FALSE(Hit.bBlockingHit) << "sliding along the floor it rests on";
	EXPECT_NEAR(M.Sphere->GetComponentLocation().X, 100.0, Tol);
	M.Mover->SafeMoveUpdatedComponent(FVector(0, 0, -5), FQuat::Identity, true, Hit);
	EXPECT_TRUE(Hit.IsValidBlockingHit());
	// The move is blocked at its very start, so no distance is covered and Z stays at 10, without
	// a pull-back of 0.1.
	EXPECT_FLOAT_EQ(Hit.Time, 0.f);
	EXPECT_NEAR(M.Sphere->GetComponentLocation().Z, 10.0, Tol);
	M.Mover->SafeMoveUpdatedComponent(FVector(0, 0, 50), FQuat::Identity, true, Hit);
	EXPECT_FALSE(Hit.bBlockingHit) << "leaving the floor";
}

TEST(Movement, SlideAlongAWallAndStopInACorner)
{
	FCollisionTestWorld W;
	W.AddBox(FVector(50, 0, 0), FVector(10, 500, 200));
	FMoverSetup M = MakeMover(W, FVector::ZeroVector);
	const FVector Delta(100, 100, 0);
	FHitResult Hit;
	M.Mover->SafeMoveUpdatedComponent(Delta, FQuat::Identity, true, Hit);
	ASSERT_TRUE(Hit.IsValidBlockingHit());
	// The diagonal move touches the wall when X reaches 30, about 0.3 of the way. The remaining
	// 0.7 loses its X part and keeps about 70 along Y, which with the 30 already covered gives
	// 100. The result is the fraction of the slide that was completed, here all of it.
	const float Applied = M.Mover->SlideAlongSurface(Delta, 1.f - Hit.Time, Hit.Normal, Hit, true);
	EXPECT_NEAR(Applied, 1.0, 1e-4);
	// The pull-back is along the diagonal motion: 0.1 / sqrt(2) off the wall.
	EXPECT_NEAR(M.Sphere->GetComponentLocation().X, 30.0 - 0.1 * FMath::Sqrt(0.5), Tol);
	EXPECT_NEAR(M.Sphere->GetComponentLocation().Y, 100.0, Tol) << "the whole sideways part of the move";

	// A corner: a second wall across the slide.
	W.AddBox(FVector(0, 150, 0), FVector(500, 10, 200));
	// The new wall's near face is at Y = 140, so the centre may reach Y = 130, while the first
	// wall limits X to 30. From (0, 100) the diagonal meets both limits after 30 units on each
	// axis, so the slide along one wall runs into the other.
	M.Sphere->SetWorldLocation(FVector(0, 100, 0));
	const FVector IntoCorner(100, 100, 0);
	M.Mover->SafeMoveUpdatedComponent(IntoCorner, FQuat::Identity, true, Hit);
	ASSERT_TRUE(Hit.bBlockingHit);
	M.Mover->SlideAlongSurface(IntoCorner, 1.f - Hit.Time, Hit.Normal, Hit, true);
	const FVector End = M.Sphere->GetComponentLocation();
	EXPECT_LE(End.X, 30.0);
	EXPECT_LE(End.Y, 130.0);
	// The start has X + Y = 100 and the corner has 160, so passing 150 shows that the sphere
	// advanced and did not stick at the first contact.
	EXPECT_GT(End.X + End.Y, 150.0) << "it got into the corner";
	// Passing the mover's own actor as the ignored one keeps its sphere from counting as a
	// blocking overlap with itself.
	EXPECT_FALSE(W.World->OverlapBlockingTestByChannel(End, FQuat::Identity, ECC_Pawn,
													   FCollisionShape::MakeSphere(10.f),
													   FCollisionQueryParams(NAME_None, false, M.Actor)));
}

TEST(Movement, TwoWallAdjustFollowsTheCreaseOrTheNewWall)
{
	// The hit is filled in by hand, since TwoWallAdjust works from the normals and time it is
	// given. With Time at 0.5, half of the move is left. The crease of the normals (-1, 0, 0) and
	// (0, 0, 1) runs along Y, so (10, 10, -10) keeps its Y part of 10, scaled by 0.5 to 5.
	FCollisionTestWorld W;
	FMoverSetup M = MakeMover(W, FVector::ZeroVector);
	FHitResult Hit;
	Hit.bBlockingHit = true;
	Hit.Time = 0.5f;
	// Floor then a wall (90 degrees): the crease along Y.
	Hit.Normal = FVector(-1, 0, 0);
	FVector Delta(10, 10, -10);
	M.Mover->TwoWallAdjust(Delta, Hit, FVector(0, 0, 1));
	EXPECT_NEAR(Delta.X, 0.0, 1e-9);
	EXPECT_NEAR(Delta.Y, 5.0, 1e-9);
	EXPECT_NEAR(Delta.Z, 0.0, 1e-9);
	// An obtuse second wall: along it.
	Hit.Normal = FVector(-1, 0, 1).GetSafeNormal();
	Delta = FVector(10, 0, 0);
	M.Mover->TwoWallAdjust(Delta, Hit, FVector(0, 0, 1));
	// Projected onto the second surface, (10, 0, 0) points along (5, 0, 5): at right angles to the
	// normal and still forward in X.
	EXPECT_NEAR(Delta | Hit.Normal, 0.0, 1e-9);
	EXPECT_GT(Delta.X, 0.0);
}

TEST(Movement, PenetrationIsResolvedAndTheMoveRetried)
{
	FCollisionTestWorld W;
	W.AddBox(FVector(0, 0, -50), FVector(1000, 1000, 50));
	// The floor's top is at Z = 0, so a centre at Z = 5 puts the sphere 5 deep. It is pushed up by
	// 5 + 0.125 to 10.125, then the 10 units along X are tried again from there.
	FMoverSetup M = MakeMover(W, FVector(0, 0, 5));
	FHitResult Hit;
	M.Mover->SafeMoveUpdatedComponent(FVector(10, 0, 0), FQuat::Identity, true, Hit);
	const FVector End = M.Sphere->GetComponentLocation();
	EXPECT_NEAR(End.X, 10.0, Tol) << "the retried move went through";
	EXPECT_NEAR(End.Z, 10.125, Tol) << "pushed out by the depth plus 0.125";
	EXPECT_FALSE(Hit.bStartPenetrating);
	EXPECT_FALSE(W.World->OverlapBlockingTestByChannel(End, FQuat::Identity, ECC_Pawn,
													   FCollisionShape::MakeSphere(10.f),
													   FCollisionQueryParams(NAME_None, false, M.Actor)));
}

TEST(Movement, MovingOutOfAPenetrationIsNotBlocked)
{
	FCollisionTestWorld W;
	W.AddBox(FVector(0, 0, -50), FVector(1000, 1000, 50));
	FMoverSetup M = MakeMover(W, FVector(0, 0, 5));
	FHitResult Hit;
	// Calls the plain move rather than SafeMoveUpdatedComponent. The end at exactly 5 + 20 = 25
	// shows that no push-out was added to it.
	M.Mover->MoveUpdatedComponent(FVector(0, 0, 20), FQuat::Identity, true, &Hit);
	EXPECT_FALSE(Hit.bBlockingHit);
	EXPECT_NEAR(M.Sphere->GetComponentLocation().Z, 25.0, Tol);
}

TEST(Movement, GravityStopAndPlaneConstraint)
{
	FCollisionTestWorld W;
	FMoverSetup M = MakeMover(W, FVector::ZeroVector);
	EXPECT_FLOAT_EQ(M.Mover->GetGravityZ(), -980.f);
	// The world settings value counts once its flag is set, and the mover picks it up on the next
	// call.
	W.World->GetWorldSettings()->bGlobalGravitySet = true;
	W.World->GetWorldSettings()->GlobalGravityZ = -500.f;
	EXPECT_FLOAT_EQ(M.Mover->GetGravityZ(), -500.f);

	M.Mover->Velocity = FVector(3, 4, 5);
	// The mover's Velocity reaches the sphere through this call; StopMovementImmediately clears
	// both copies itself.
	M.Mover->UpdateComponentVelocity();
	EXPECT_EQ(M.Sphere->ComponentVelocity, FVector(3, 4, 5));
	M.Mover->StopMovementImmediately();
	EXPECT_EQ(M.Mover->Velocity, FVector::ZeroVector);
	EXPECT_EQ(M.Sphere->ComponentVelocity, FVector::ZeroVector);

	// The normal is given with length 2 on purpose. Taking (10, 0, 10) apart along the unit normal
	// leaves (10, 0, 0), while using the raw vector would give a Z of 10 - 2 * 20 = -30.
	M.Mover->SetPlaneConstraintNormal(FVector(0, 0, 2));
	M.Mover->SetPlaneConstraintEnabled(true);
	FHitResult Hit;
	M.Mover->K2_MoveUpdatedComponent(FVector(10, 0, 10), FRotator::ZeroRotator, Hit);
	EXPECT_EQ(M.Sphere->GetComponentLocation(), FVector(10, 0, 0));
}

TEST(Movement, SweptSetActorLocationStopsAtWalls)
{
	FCollisionTestWorld W;
	W.AddBox(FVector(50, 0, 0), FVector(10, 200, 200));
	FMoverSetup M = MakeMover(W, FVector::ZeroVector);
	FHitResult Hit;
	// Takes the actor's own route instead of the mover's, with the same contact numbers: 40 - 10 -
	// 0.1 = 29.9.
	M.Actor->SetActorLocation(FVector(100, 0, 0), true, &Hit);
	EXPECT_TRUE(Hit.bBlockingHit);
	EXPECT_NEAR(M.Actor->GetActorLocation().X, 29.9, Tol);
	M.Actor->SetActorLocation(FVector(100, 0, 0), false, &Hit);
	EXPECT_NEAR(M.Actor->GetActorLocation().X, 100.0, Tol) << "teleports without a sweep";
}

TEST(Movement, PawnMovementReadsAndConsumesThePawnsInput)
{
	FCollisionTestWorld W;
	APawn* Pawn = W.World->SpawnActor<APawn>(APawn::StaticClass(), FVector(0, 0, 500), FRotator::ZeroRotator);
	USphereComponent* Body = NewObject<USphereComponent>(Pawn);
	// The pawn gets its body as root before the mover is created and registered on it.
	Pawn->SetRootComponent(Body);
	Body->RegisterComponent();
	UPawnMovementComponent* Mover = NewObject<UWorldCollisionTestMover>(Pawn);
	Mover->RegisterComponent();
	EXPECT_EQ(Mover->GetPawnOwner(), Pawn);
	Mover->AddInputVector(FVector(1, 2, 0));
	EXPECT_EQ(Mover->GetPendingInputVector(), FVector(1, 2, 0));
	// Consuming hands back the pending input and clears it, so the same input cannot be applied
	// twice.
	EXPECT_EQ(Mover->ConsumeInputVector(), FVector(1, 2, 0));
	EXPECT_EQ(Mover->GetPendingInputVector(), FVector::ZeroVector);
}
