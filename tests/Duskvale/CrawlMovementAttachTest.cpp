/*
 * Exercises how a crawling pawn takes hold of a surface and lets go of it, by placing boxes and a
 * pawn in a test world and calling the movement component directly. A search or a ready-made hit
 * puts the pawn on a surface, which sets its mode, location, surface normal, heading and visual
 * offset together; falling, launching or a failed search leads to the ballistic mode. Further
 * tests take the pieces apart: which hits count as ground, what the trace sees, how the up axis
 * turns, and what happens without a moved component. Many cases plant a velocity or mode first,
 * because the outcome depends on the state before the call. Table loops destroy what they spawned,
 * so that one row's geometry cannot answer the next row's search.
 */
#include "CrawlTestFixture.h"

#include "Components/BoxComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/BlockingVolume.h"
#include "Engine/World.h"
#include "SpiderCrawlMovementComponent.h"

namespace
{
	// Distance from a surface to the centre of an attached pawn: the sphere's radius plus the half
	// unit gap that attaching leaves.
	constexpr double Clear = CrawlTestRadius + 0.5;
}

using FCrawlAttachTest = FCrawlWorldTest;

// A yaw of 90 degrees turns the forward axis from +X to +Y, so the heading check tells a frame
// read from the component apart from a default one.
TEST_F(FCrawlAttachTest, BeginPlaySeedsTheFrameFromTheMovedComponentAndStaysStill)
{
	ACrawlTestPawn* Pawn = SpawnPawn(FVector(0.0, 0.0, 300.0), FRotator(0.0, 90.0, 0.0));
	USpiderCrawlMovementComponent* Move = Pawn->CrawlMovement;
	EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::None);
	EXPECT_NEAR(Move->CrawlForward.Y, 1.0, 1e-9);
	EXPECT_NEAR(Move->CurrentUp.Z, 1.0, 1e-9);
	EXPECT_NEAR(Move->SurfaceNormal.Z, 1.0, 1e-9);
	EXPECT_EQ(Move->GetMaxSpeed(), 190.f);

	// Gives the ticks something to clear: in mode None they zero the velocity, and the unchanged
	// height shows that the pawn does not fall either.
	Move->Velocity = FVector(100.0, 0.0, 0.0);
	Frames(3, 0.05f);
	EXPECT_TRUE(Move->Velocity.IsZero());
	EXPECT_NEAR(Pawn->GetActorLocation().Z, 300.0, 1e-9);
}

// The floor's top lies at Z 0 (centre -50 plus half extent 50), so the expected height is simply
// Clear.
TEST_F(FCrawlAttachTest, AttachesToTheFloorBelowWithTheSphereHalfAUnitClear)
{
	AddBox(FVector(0.0, 0.0, -50.0), FVector(500.0, 500.0, 50.0));
	// Starts 4.5 above the resting height, so that attaching has to move the pawn and leaves a
	// measurable offset.
	const double StartZ = Clear + 4.5;
	ACrawlTestPawn* Pawn = SpawnPawn(FVector(10.0, 20.0, StartZ));
	USpiderCrawlMovementComponent* Move = Pawn->CrawlMovement;
	Move->Velocity = FVector(5.0, 0.0, 0.0);

	ASSERT_TRUE(Move->AttachToNearestSurface(FVector(0.0, 0.0, -1.0), 300.f));
	EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Crawl);
	EXPECT_TRUE(Move->IsCrawling());
	EXPECT_TRUE(Move->Velocity.IsZero());
	EXPECT_NEAR(Pawn->GetActorLocation().Z, Clear, 1e-4);
	// The visual offset is the old location minus the new one, here +4.5 on Z.
	EXPECT_NEAR(Move->VisualOffset.Z, StartZ - Clear, 1e-4);
	EXPECT_NEAR(Move->GetSurfaceNormal().Z, 1.0, 1e-9);
	EXPECT_NEAR(Pawn->Collision->GetUpVector().Z, 1.0, 1e-9);
}

// One scene around the pawn and the surface it should choose. ExpectNormal is read only when
// bExpectFound is true.
struct FAttachCase
{
	const char* Name;
	FVector Preferred;
	bool bWallAtPlusX;
	bool bWallAtMinusX;
	bool bFloor;
	FName FloorTag;
	bool bExpectFound;
	FVector ExpectNormal;
};

// The preferred direction wins even over a nearer surface. Without a hit there the shortest
// distance decides, and a tie goes to the direction tried earlier, which is why +X beats -X at
// equal 200 cm.
TEST_F(FCrawlAttachTest, AttachPicksThePreferredDirectionThenTheNearestThenTheEarlier)
{
	// The pawn stands at the origin; walls at 200 cm on +X and -X, a floor 20 cm below its sphere.
	const FAttachCase Cases[] = {
		{"preferred wall beats the nearer floor", FVector(1.0, 0.0, 0.0), true, true, true, NAME_None, true,
		 FVector(-1.0, 0.0, 0.0)},
		{"zero preferred: the nearer floor", FVector::ZeroVector, true, true, true, NAME_None, true,
		 FVector(0.0, 0.0, 1.0)},
		{"tiny preferred is skipped", FVector(1e-5, 0.0, 0.0), true, true, true, NAME_None, true,
		 FVector(0.0, 0.0, 1.0)},
		{"equal walls: +X before -X", FVector(0.0, 0.0, 1.0), true, true, false, NAME_None, true,
		 FVector(-1.0, 0.0, 0.0)},
		{"only -X", FVector::ZeroVector, false, true, false, NAME_None, true, FVector(1.0, 0.0, 0.0)},
		{"tagged floor is refused", FVector(0.0, 0.0, -1.0), false, false, true, FName(TEXT("NoCrawl")), false,
		 FVector::ZeroVector},
		{"nothing in reach", FVector(0.0, 0.0, -1.0), false, false, false, NAME_None, false, FVector::ZeroVector},
	};
	for (const FAttachCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		TArray<AActor*> Spawned;
		const FVector Origin(0.0, 0.0, 5000.0);
		if (Case.bWallAtPlusX)
		{
			// The near face lies at 250 - 50 = 200 cm from the pawn's centre, within the search
			// reach of 300.
			Spawned.Add(AddBox(Origin + FVector(250.0, 0.0, 0.0), FVector(50.0, 200.0, 200.0)));
		}
		if (Case.bWallAtMinusX)
		{
			Spawned.Add(AddBox(Origin + FVector(-250.0, 0.0, 0.0), FVector(50.0, 200.0, 200.0)));
		}
		if (Case.bFloor)
		{
			// The top face lies 50 cm below the pawn's centre (-100 + 50), nearer than either
			// wall.
			Spawned.Add(AddBox(Origin + FVector(0.0, 0.0, -100.0), FVector(100.0, 100.0, 50.0), FRotator::ZeroRotator,
							   Case.FloorTag));
		}
		ACrawlTestPawn* Pawn = SpawnPawn(Origin);
		Spawned.Add(Pawn);
		USpiderCrawlMovementComponent* Move = Pawn->CrawlMovement;
		// Crawling is set first because a failed search treats a crawling pawn differently: it
		// loses its velocity as it drops to Ballistic. The non-zero velocity makes the clearing
		// visible in both outcomes.
		Move->SetMoveMode(ESpiderMoveMode::Crawl);
		Move->Velocity = FVector(1.0, 2.0, 3.0);

		const bool bFound = Move->AttachToNearestSurface(Case.Preferred, 300.f);
		EXPECT_EQ(bFound, Case.bExpectFound);
		if (Case.bExpectFound)
		{
			EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Crawl);
			EXPECT_NEAR((Move->SurfaceNormal - Case.ExpectNormal).Size(), 0.0, 1e-6);
		}
		else
		{
			EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Ballistic);
		}
		EXPECT_TRUE(Move->Velocity.IsZero());
		// The rows share one origin, so a leftover wall, floor or pawn would change what the next
		// search finds.
		for (AActor* Actor : Spawned)
		{
			Actor->Destroy();
		}
	}
}

// The counterpart of the failing rows above: this pawn was not crawling, so the failed search
// switches it to Ballistic but leaves its fall speed of -50 untouched.
TEST_F(FCrawlAttachTest, AttachWithoutASurfaceKeepsTheVelocityOfAPawnNotCrawling)
{
	ACrawlTestPawn* Pawn = SpawnPawn(FVector(0.0, 0.0, 1000.0));
	USpiderCrawlMovementComponent* Move = Pawn->CrawlMovement;
	Move->Velocity = FVector(0.0, 0.0, -50.0);
	EXPECT_FALSE(Move->AttachToNearestSurface(FVector(0.0, 0.0, -1.0), 100.f));
	EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Ballistic);
	EXPECT_EQ(Move->Velocity.Z, -50.0);
}

// The hit is filled in by hand, so no geometry is needed: attaching relies on the impact point and
// normal alone.
TEST_F(FCrawlAttachTest, AttachToAHitTurnsTheHeadingIntoTheSurfacePlane)
{
	ACrawlTestPawn* Pawn = SpawnPawn(FVector(0.0, 0.0, 100.0));
	USpiderCrawlMovementComponent* Move = Pawn->CrawlMovement;
	FHitResult Hit;
	Hit.bBlockingHit = true;
	Hit.ImpactPoint = FVector(200.0, 0.0, 100.0);
	// The normal has length 2 on purpose. It must be normalised before use, or the pawn would be
	// set off from the wall by twice the clearance.
	Hit.ImpactNormal = FVector(-2.0, 0.0, 0.0);

	// The heading (1, 0, 0) points straight into the wall: its projection vanishes and the fallback takes over.
	Move->AttachToSurfaceHit(Hit);
	EXPECT_NEAR((Move->SurfaceNormal - FVector(-1.0, 0.0, 0.0)).Size(), 0.0, 1e-12);
	EXPECT_NEAR(Pawn->GetActorLocation().X, 200.0 - Clear, 1e-9);
	// +Y lies in the wall's plane, and the component's own axes must agree with this new heading
	// and up axis.
	EXPECT_NEAR((Move->CrawlForward - FVector(0.0, 1.0, 0.0)).Size(), 0.0, 1e-9);
	EXPECT_NEAR((Pawn->Collision->GetUpVector() - FVector(-1.0, 0.0, 0.0)).Size(), 0.0, 1e-9);
	EXPECT_NEAR((Pawn->Collision->GetForwardVector() - FVector(0.0, 1.0, 0.0)).Size(), 0.0, 1e-9);
	// The pawn moved from X 0 to 200 - Clear, so old minus new gives Clear - 200.
	EXPECT_NEAR(Move->VisualOffset.X, Clear - 200.0, 1e-9);
}

// Asks the surface filter about hand-made hits, so where the boxes stand does not matter. The
// boxes differ from Plain in one property each, which ties a refusal to that property.
TEST_F(FCrawlAttachTest, SurfaceRules)
{
	ACrawlTestBox* Plain = AddBox(FVector(0.0, 0.0, -50.0), FVector(100.0, 100.0, 50.0));
	ACrawlTestBox* Tagged =
		AddBox(FVector(500.0, 0.0, -50.0), FVector(100.0, 100.0, 50.0), FRotator::ZeroRotator, FName(TEXT("NoCrawl")));
	ACrawlTestBox* Dynamic = AddBox(FVector(1000.0, 0.0, -50.0), FVector(100.0, 100.0, 50.0));
	Dynamic->Box->SetCollisionObjectType(ECC_WorldDynamic);
	ACrawlTestBox* PawnTyped = AddBox(FVector(1500.0, 0.0, -50.0), FVector(100.0, 100.0, 50.0));
	PawnTyped->Box->SetCollisionObjectType(ECC_Pawn);
	ACrawlTestPawn* OtherPawn = SpawnPawn(FVector(0.0, 2000.0, 100.0));
	ACrawlTestBox* Carried = AddBox(FVector(0.0, 2000.0, 200.0), FVector(10.0, 10.0, 10.0));
	// The carried box is an ordinary box otherwise; being attached to a pawn is what rules it out.
	Carried->AttachToActor(OtherPawn, FAttachmentTransformRules::KeepWorldTransform);
	ABlockingVolume* Volume = World()->SpawnActor<ABlockingVolume>(ABlockingVolume::StaticClass(),
																   FVector(0.0, -2000.0, 0.0), FRotator::ZeroRotator);
	ASSERT_NE(Volume, nullptr);
	ACrawlTestBox* Gone = AddBox(FVector(0.0, 3000.0, 0.0), FVector(10.0, 10.0, 10.0));
	UPrimitiveComponent* GoneComponent = Gone->Box;

	ACrawlTestPawn* Pawn = SpawnPawn(FVector(0.0, 0.0, 500.0));
	USpiderCrawlMovementComponent* Move = Pawn->CrawlMovement;

	// Fills in only what was hit and whether it blocked; point and normal keep their defaults.
	auto HitOn = [](UPrimitiveComponent* Component, AActor* Actor, bool bBlocking = true)
	{
		FHitResult Hit;
		Hit.bBlockingHit = bBlocking;
		Hit.Component = Component;
		Hit.HitActor = Actor;
		return Hit;
	};

	EXPECT_FALSE(Move->CanCrawlOn(HitOn(Plain->Box, Plain, false)));
	EXPECT_TRUE(Move->CanCrawlOn(HitOn(Plain->Box, Plain)));
	// With neither component nor actor there is nothing to object to, so a blocking hit counts as
	// crawlable.
	EXPECT_TRUE(Move->CanCrawlOn(HitOn(nullptr, nullptr)));
	EXPECT_FALSE(Move->CanCrawlOn(HitOn(Tagged->Box, Tagged)));
	EXPECT_FALSE(Move->CanCrawlOn(HitOn(Dynamic->Box, Dynamic)));
	EXPECT_FALSE(Move->CanCrawlOn(HitOn(PawnTyped->Box, PawnTyped)));
	EXPECT_FALSE(Move->CanCrawlOn(HitOn(OtherPawn->Collision, OtherPawn)));
	EXPECT_FALSE(Move->CanCrawlOn(HitOn(Carried->Box, Carried)));
	UPrimitiveComponent* VolumeShape = Cast<UPrimitiveComponent>(Volume->GetRootComponent());
	ASSERT_NE(VolumeShape, nullptr);
	EXPECT_TRUE(Move->CanCrawlOn(HitOn(VolumeShape, Volume)));

	// The switches are changed one after another and stay changed, so the order of these checks
	// matters. Asking about Plain again shows that refusing blocking volumes leaves ordinary
	// static boxes usable.
	Move->bCrawlOnWorldDynamic = true;
	EXPECT_TRUE(Move->CanCrawlOn(HitOn(Dynamic->Box, Dynamic)));
	Move->bCrawlOnBlockingVolumes = false;
	EXPECT_FALSE(Move->CanCrawlOn(HitOn(VolumeShape, Volume)));
	EXPECT_TRUE(Move->CanCrawlOn(HitOn(Plain->Box, Plain)));
	// An empty tag name turns the tag rule off, although the box still carries its tag.
	Move->NoCrawlTag = NAME_None;
	EXPECT_TRUE(Move->CanCrawlOn(HitOn(Tagged->Box, Tagged)));

	// A component or actor that is gone no longer says no.
	const FHitResult GoneHit = HitOn(GoneComponent, Gone);
	// The hit was built while both objects lived. After the destruction it must be judged like the
	// hit with null component and actor above.
	Gone->Destroy();
	EXPECT_TRUE(Move->CanCrawlOn(GoneHit));
}

TEST_F(FCrawlAttachTest, CommandsStoreWhatTheyAreGiven)
{
	ACrawlTestPawn* Pawn = SpawnPawn(FVector(0.0, 0.0, 500.0));
	USpiderCrawlMovementComponent* Move = Pawn->CrawlMovement;

	// The vector has length 5, so it is stored as (0, 0.6, 0.8). The negative speed scale is
	// raised to 0.
	Move->SetDesiredDirection(FVector(0.0, 3.0, 4.0), -2.f);
	EXPECT_EQ(Move->SpeedScale, 0.f);
	EXPECT_NEAR((Move->DesiredDirection - FVector(0.0, 0.6, 0.8)).Size(), 0.0, 1e-12);
	// A direction this short is stored as zero instead of being normalised, while the scale is
	// still taken. 3.5 stays as given: the scale has no upper limit of 1 here.
	Move->SetDesiredDirection(FVector(1e-5, 0.0, 0.0), 3.5f);
	EXPECT_TRUE(Move->DesiredDirection.IsZero());
	EXPECT_EQ(Move->SpeedScale, 3.5f);

	EXPECT_FALSE(Move->bHasGoal);
	Move->SetGoalLocation(FVector(1.0, 2.0, 3.0));
	EXPECT_TRUE(Move->bHasGoal);
	EXPECT_EQ(Move->GoalLocation, FVector(1.0, 2.0, 3.0));

	// From None the velocity is kept; from Crawl it becomes the push-off along the surface normal.
	Move->Velocity = FVector(7.0, 0.0, 0.0);
	Move->StartFalling(80.f);
	EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Ballistic);
	EXPECT_EQ(Move->Velocity, FVector(7.0, 0.0, 0.0));
	Move->SetMoveMode(ESpiderMoveMode::Crawl);
	EXPECT_EQ(Move->Velocity, FVector(7.0, 0.0, 0.0));
	// A ceiling's normal points down, so a push of 80 gives (0, 0, -80). The earlier 7 on X is
	// replaced, not added to.
	Move->SurfaceNormal = FVector(0.0, 0.0, -1.0);
	Move->StartFalling(80.f);
	EXPECT_EQ(Move->Velocity, FVector(0.0, 0.0, -80.0));

	// The stop keeps the mode and the speed fraction goes to 0.
	Move->SetMoveMode(ESpiderMoveMode::Crawl);
	Move->SetDesiredDirection(FVector(1.0, 0.0, 0.0), 1.f);
	Move->StopMovementImmediately();
	EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Crawl);
	EXPECT_EQ(Move->SpeedScale, 0.f);
	EXPECT_TRUE(Move->Velocity.IsZero());
	// The direction outlives the stop; only its speed scale was cleared.
	EXPECT_EQ(Move->DesiredDirection, FVector(1.0, 0.0, 0.0));
}

// The scale counts by magnitude: of 2, -0.5 and 3 the smallest is 0.5, which halves the radius.
// The signed minimum would give a negative one.
TEST_F(FCrawlAttachTest, CollisionRadiusUsesTheSmallestWorldScale)
{
	ACrawlTestPawn* Pawn = SpawnPawn(FVector(0.0, 0.0, 500.0));
	EXPECT_EQ(Pawn->CrawlMovement->GetCollisionRadius(), CrawlTestRadius);
	Pawn->SetActorScale3D(FVector(2.0, -0.5, 3.0));
	EXPECT_EQ(Pawn->CrawlMovement->GetCollisionRadius(), CrawlTestRadius * 0.5f);
}

// The expected height tells which surface answered: 100 is the shelf's top (90 + 10), 0 is the
// floor beneath it.
struct FSurfaceTraceCase
{
	const char* Name;
	ECollisionChannel ShelfType;
	bool bShelfIgnoresEverything;
	bool bShelfOwnedByThePawn;
	bool bCrawlOnWorldDynamic;
	double ExpectedImpactZ;
};

// The surface trace filters by object type: what a face answers to channels does not matter, which object types are
// looked for does, and the pawn's own shapes are never in the way.
TEST_F(FCrawlAttachTest, TheSurfaceTraceLooksForObjectTypesAndIgnoresItsOwner)
{
	const FSurfaceTraceCase Cases[] = {
		{"static shelf", ECC_WorldStatic, false, false, false, 100.0},
		{"static shelf that ignores every channel", ECC_WorldStatic, true, false, false, 100.0},
		{"dynamic shelf, world-dynamic off: seen through", ECC_WorldDynamic, false, false, false, 0.0},
		{"dynamic shelf, world-dynamic on", ECC_WorldDynamic, false, false, true, 100.0},
		{"physics-body shelf: seen through", ECC_PhysicsBody, false, false, true, 0.0},
		{"static shelf of the pawn itself: seen through", ECC_WorldStatic, false, true, false, 0.0},
	};
	// The floor stays for all rows, so a trace that passes the shelf still hits something and
	// returns true.
	AddBox(FVector(0.0, 0.0, -50.0), FVector(300.0, 300.0, 50.0));
	for (const FSurfaceTraceCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ACrawlTestPawn* Pawn = SpawnPawn(FVector(0.0, 0.0, 300.0));
		USpiderCrawlMovementComponent* Move = Pawn->CrawlMovement;
		Move->bCrawlOnWorldDynamic = Case.bCrawlOnWorldDynamic;
		ACrawlTestBox* ShelfActor = nullptr;
		UBoxComponent* Shelf = nullptr;
		if (Case.bShelfOwnedByThePawn)
		{
			Shelf = NewObject<UBoxComponent>(Pawn, TEXT("Shelf"));
			Shelf->SetupAttachment(Pawn->Collision);
			Shelf->RegisterComponent();
			Shelf->SetCollisionProfileName(FName(TEXT("BlockAll")));
			Shelf->SetWorldLocation(FVector(0.0, 0.0, 90.0));
			Shelf->SetBoxExtent(FVector(100.0, 100.0, 10.0));
		}
		else
		{
			ShelfActor = AddBox(FVector(0.0, 0.0, 90.0), FVector(100.0, 100.0, 10.0));
			Shelf = ShelfActor->Box;
		}
		// Comes after the collision profile, because applying a profile sets the object type too
		// and would overwrite the row's choice.
		Shelf->SetCollisionObjectType(Case.ShelfType);
		if (Case.bShelfIgnoresEverything)
		{
			Shelf->SetCollisionResponseToAllChannels(ECR_Ignore);
		}

		FHitResult Hit;
		// The trace begins at the centre of the pawn's own sphere, so it also depends on the owner
		// being ignored.
		EXPECT_TRUE(Move->SurfaceTrace(FVector(0.0, 0.0, 300.0), FVector(0.0, 0.0, -100.0), Hit));
		EXPECT_NEAR(Hit.ImpactPoint.Z, Case.ExpectedImpactZ, 1e-6);
		if (ShelfActor)
		{
			ShelfActor->Destroy();
		}
		Pawn->Destroy();
	}
}

// Every operation that needs the moved component does nothing without one, except what the launch always does.
TEST_F(FCrawlAttachTest, WithoutAMovedComponentOnlyTheLaunchActs)
{
	// Created outside any actor, so there is no component to move.
	USpiderCrawlMovementComponent* Move = NewObject<USpiderCrawlMovementComponent>(GetTransientPackage());
	EXPECT_EQ(Move->GetCollisionRadius(), 30.f);

	Move->Velocity = FVector(1.0, 2.0, 3.0);
	// With a moved component a tick in mode None would zero this velocity; here the tick leaves
	// before that.
	Move->TickComponent(0.05f, LEVELTICK_All, nullptr);
	EXPECT_EQ(Move->Velocity, FVector(1.0, 2.0, 3.0));

	FHitResult Hit;
	Hit.bBlockingHit = true;
	Hit.ImpactNormal = FVector(0.0, 0.0, 1.0);
	Move->AttachToSurfaceHit(Hit);
	EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::None);

	Move->SetMoveMode(ESpiderMoveMode::Crawl);
	// Elsewhere a failed search from Crawl clears the velocity and goes Ballistic. Without a moved
	// component the search returns false before touching either.
	EXPECT_FALSE(Move->AttachToNearestSurface(FVector(0.0, 0.0, -1.0), 100.f));
	EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Crawl);
	EXPECT_EQ(Move->Velocity, FVector(1.0, 2.0, 3.0));

	Move->Launch(FVector(0.0, 0.0, 400.0));
	EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Ballistic);
	EXPECT_EQ(Move->Velocity, FVector(0.0, 0.0, 400.0));
}

// The bounds radius of a box is half its diagonal: sqrt(30² + 40² + 120²) = sqrt(16900) = 130.
TEST_F(FCrawlAttachTest, AMovedComponentThatIsNoSphereUsesItsBoundsRadius)
{
	ACrawlTestBox* Block = AddBox(FVector(0.0, 0.0, 500.0), FVector(30.0, 40.0, 120.0));
	USpiderCrawlMovementComponent* Move = NewObject<USpiderCrawlMovementComponent>(Block, TEXT("CrawlMovement"));
	Move->SetUpdatedComponent(Block->Box);
	EXPECT_NEAR(Move->GetCollisionRadius(), 130.f, 1e-4f);
}

// Only a crawling pawn lifts off its surface before the flight; from the other modes the launch just flies.
TEST_F(FCrawlAttachTest, OnlyACrawlingLaunchLiftsOff)
{
	const ESpiderMoveMode Modes[] = {ESpiderMoveMode::Crawl, ESpiderMoveMode::None, ESpiderMoveMode::Ballistic};
	for (ESpiderMoveMode Mode : Modes)
	{
		SCOPED_TRACE(int32(Mode));
		ACrawlTestPawn* Pawn = SpawnPawn(FVector(0.0, 0.0, 500.0));
		USpiderCrawlMovementComponent* Move = Pawn->CrawlMovement;
		Move->SetMoveMode(Mode);
		// The normal points along +Y, across the launch velocity on X, so the lift can be told
		// apart from the flight.
		Move->SurfaceNormal = FVector(0.0, 1.0, 0.0);
		Move->Launch(FVector(10.0, 0.0, 0.0));
		// The lift is 8 cm along the surface normal and is applied within the launch call itself,
		// as no frame runs here.
		const double Lift = Mode == ESpiderMoveMode::Crawl ? 8.0 : 0.0;
		EXPECT_TRUE((Pawn->GetActorLocation() - FVector(0.0, Lift, 500.0)).IsNearlyZero(1e-9));
		EXPECT_EQ(Move->Velocity, FVector(10.0, 0.0, 0.0));
		EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Ballistic);
		Pawn->Destroy();
	}
}

// The stop has to write the moved component's velocity itself, since no tick follows. The
// assertion beforehand makes sure that the final zero is not just the initial value.
TEST_F(FCrawlAttachTest, TheStopPublishesTheZeroVelocity)
{
	ACrawlTestPawn* Pawn = SpawnPawn(FVector(0.0, 0.0, 500.0));
	USpiderCrawlMovementComponent* Move = Pawn->CrawlMovement;
	Move->Velocity = FVector(50.0, 0.0, 0.0);
	Move->UpdateComponentVelocity();
	ASSERT_EQ(Pawn->Collision->ComponentVelocity, FVector(50.0, 0.0, 0.0));
	Move->StopMovementImmediately();
	EXPECT_TRUE(Pawn->Collision->ComponentVelocity.IsZero());
}

// ExpectedTurnDeg is the angle covered in one call, measured from Up. bExpectTarget asks for exact
// equality with Target, not just closeness.
struct FOrientationCase
{
	const char* Name;
	FVector Up;
	FVector Target;
	float RateDeg;
	float DeltaTime;
	bool bInstant;
	double ExpectedTurnDeg;
	bool bExpectTarget;
};

// One call turns by at most rate times time: 300 * 0.05 = 15 degrees of a 90 degree gap, but only
// 10 when the gap is 10. Instant ignores both numbers and covers the whole gap.
TEST_F(FCrawlAttachTest, TheUpAxisTurnsAlongTheShortestArcAtItsRate)
{
	const FOrientationCase Cases[] = {
		{"a quarter turn at 300 deg/s", FVector(0.0, 0.0, 1.0), FVector(1.0, 0.0, 0.0), 300.f, 0.05f, false, 15.0,
		 false},
		{"within one step: exactly the target", FVector(0.0, 0.0, 1.0),
		 FVector(FMath::Sin(FMath::DegreesToRadians(10.0)), 0.0, FMath::Cos(FMath::DegreesToRadians(10.0))), 300.f,
		 0.05f, false, 10.0, true},
		{"upside down turns upright about a fixed axis", FVector(0.0, 0.0, -1.0), FVector(0.0, 0.0, 1.0), 360.f, 0.05f,
		 false, 18.0, false},
		{"rate 0 holds", FVector(0.0, 0.0, 1.0), FVector(1.0, 0.0, 0.0), 0.f, 0.05f, false, 0.0, false},
		{"instant", FVector(0.0, 0.0, 1.0), FVector(0.0, -1.0, 0.0), 0.f, 0.f, true, 90.0, true},
	};
	ACrawlTestPawn* Pawn = SpawnPawn(FVector(0.0, 0.0, 500.0));
	USpiderCrawlMovementComponent* Move = Pawn->CrawlMovement;
	for (const FOrientationCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Move->CurrentUp = Case.Up;
		// The heading is not perpendicular to the starting axes, so the component's forward axis
		// has to be projected and cannot simply copy it.
		const FVector Heading = FVector(0.3, 0.8, 0.2).GetSafeNormal();
		Move->CrawlForward = Heading;
		Move->UpdateOrientation(Case.DeltaTime, Case.Target, Case.RateDeg, Case.bInstant);

		// Rounding can push the dot product of two unit vectors slightly past 1, outside the range
		// of the arc cosine, hence the clamp.
		const double Turned = FMath::RadiansToDegrees(FMath::Acos(FMath::Clamp(Move->CurrentUp | Case.Up, -1.0, 1.0)));
		EXPECT_NEAR(Turned, Case.ExpectedTurnDeg, 1e-4);
		EXPECT_NEAR(Move->CurrentUp.Size(), 1.0, 1e-12);
		if (Case.bExpectTarget)
		{
			EXPECT_EQ(Move->CurrentUp, Case.Target);
		}
		// The turn stays in the plane of the two axes.
		const FVector Plane = Case.Up ^ Case.Target;
		// Opposite axes have a zero cross product and so no single plane; the upside-down row
		// skips this check.
		if (!Plane.IsNearlyZero())
		{
			EXPECT_NEAR(Move->CurrentUp | Plane.GetSafeNormal(), 0.0, 1e-12);
		}
		// The moved component's axes: up exactly, forward the heading made perpendicular; the heading is kept.
		EXPECT_TRUE((Pawn->Collision->GetUpVector() - Move->CurrentUp).IsNearlyZero(1e-9));
		// Removes the heading's part along the up axis and normalises the rest, which gives the
		// nearest forward direction perpendicular to up.
		const FVector ExpectedForward = (Heading - Move->CurrentUp * (Heading | Move->CurrentUp)).GetSafeNormal();
		EXPECT_TRUE((Pawn->Collision->GetForwardVector() - ExpectedForward).IsNearlyZero(1e-9));
		EXPECT_EQ(Move->CrawlForward, Heading);
	}
}
