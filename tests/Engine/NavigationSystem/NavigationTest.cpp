/*
 * Checks nav mesh building, point projection, path finding and AI moves in small scenes of boxes,
 * and once in a scene loaded from a level file. The fixture starts the engine before each test,
 * and the test then places floor, walls, bounds and agents. Where a test calls Build, it does so
 * after placing these, because the mesh is made from what stands in the world at that moment.
 * Walking tests tick the loop frame by frame until path following is no longer moving, with a
 * frame limit so that a stuck agent cannot hang the run.
 */
#include "CharacterTestTypes.h"
#include "EngineTestFixture.h"
#include "NavigationTestTypes.h"

#include "AIController.h"
#include "GameFramework/PlayerController.h"
#include "Components/BoxComponent.h"
#include "EngineUtils.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Headless/AIMoveRequestLog.h"
#include "Headless/RandomSource.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavMesh/RecastNavMesh.h"
#include "NavigationPath.h"
#include "NavigationSystem.h"

namespace
{
	constexpr float Dt = 1.f / 60.f;
	/// The nav mesh follows the floor within a cell height.
	constexpr double SurfaceTolerance = 12.0;
} // namespace

/// An arena: a 40 m square floor with its top at Z 0, nav bounds over it, and whatever walls a test adds.
class FNavigationTest : public FEngineWorldTest
{
protected:
	void SetUp() override
	{
		FEngineWorldTest::SetUp();
		// A failed assertion here makes GoogleTest skip the test body, so the tests can count on a
		// running engine.
		ASSERT_TRUE(StartEngine());
		// The framework's player pawn stands out of the way, above everything.
		if (APawn* Player = PlayerPawn())
		{
			Player->SetActorLocation(FVector(0.0, 0.0, 50000.0));
		}
	}

	// Extent is a half size: the arena's floor, centred at Z -50 with 50 in Z, reaches from -100
	// up to 0.
	ACharacterTestBox* Box(const FVector& Center, const FVector& Extent)
	{
		ACharacterTestBox* Block = Spawn<ACharacterTestBox>(Center);
		Block->Box->SetBoxExtent(Extent);
		return Block;
	}

	void Arena()
	{
		Box(FVector(0.0, 0.0, -50.0), FVector(2000.0, 2000.0, 50.0));
		// The bounds reach 500 above the floor, so anything that stands higher has its top outside
		// them.
		Bounds(FVector(0.0, 0.0, 0.0), FVector(2000.0, 2000.0, 500.0));
	}

	ANavMeshBoundsVolume* Bounds(const FVector& Center, const FVector& Extent)
	{
		ANavMeshBoundsVolume* Volume = Spawn<ANavMeshBoundsVolume>(Center);
		Volume->GetBrushComponent()->SetBoxExtent(Extent);
		return Volume;
	}

	// Looked up anew on each call, so it still gives the right system after a test has restarted
	// the engine with another world.
	UNavigationSystemV1* NavSys() const { return FNavigationSystem::GetCurrent<UNavigationSystemV1>(World()); }

	/// Rebuilds the nav mesh from what the test placed.
	void Build() { NavSys()->Build(); }

	// The search is finished when this returns. Without nav data the result is an invalid path
	// object and not null, so callers need to check IsValid as well as the pointer.
	UNavigationPath* PathBetween(const FVector& From, const FVector& To)
	{
		return UNavigationSystemV1::FindPathToLocationSynchronously(World(), From, To);
	}
};

TEST_F(FNavigationTest, AGameWorldHasANavigationSystemButNoNavDataWithoutBounds)
{
	ASSERT_NE(NavSys(), nullptr);
	Box(FVector(0.0, 0.0, -50.0), FVector(2000.0, 2000.0, 50.0));
	Build();
	// DontCreate limits the call to a lookup, so the check cannot itself bring nav data into
	// being.
	EXPECT_EQ(NavSys()->GetDefaultNavDataInstance(FNavigationSystem::DontCreate), nullptr);
	FNavLocation Out;
	EXPECT_FALSE(NavSys()->ProjectPointToNavigation(FVector(0.0, 0.0, 50.0), Out, FVector(100.0, 100.0, 200.0)));
	EXPECT_FALSE(NavSys()->GetRandomReachablePointInRadius(FVector::ZeroVector, 500.f, Out));
	UNavigationPath* Path = PathBetween(FVector(0.0, 0.0, 90.0), FVector(500.0, 0.0, 90.0));
	ASSERT_NE(Path, nullptr);
	EXPECT_FALSE(Path->IsValid());
}

TEST_F(FNavigationTest, ProjectsOntoTheFloorAndNotOntoAWallTopOutsideTheBounds)
{
	Arena();
	// A wall that rises above the bounds' top: its top (Z 800) is outside them.
	Box(FVector(1000.0, 0.0, 400.0), FVector(100.0, 600.0, 400.0));
	Build();
	ASSERT_NE(NavSys()->GetDefaultNavDataInstance(), nullptr);

	// The point hangs 120 above open floor, within the vertical reach of 400, so only Z should
	// change in the projection.
	FNavLocation OnFloor;
	ASSERT_TRUE(NavSys()->ProjectPointToNavigation(FVector(-300.0, 200.0, 120.0), OnFloor,
												  FVector(150.0, 150.0, 400.0)));
	EXPECT_NEAR(OnFloor.Location.X, -300.0, 1.0);
	EXPECT_NEAR(OnFloor.Location.Y, 200.0, 1.0);
	EXPECT_NEAR(OnFloor.Location.Z, 0.0, SurfaceTolerance);
	EXPECT_TRUE(OnFloor.HasNodeRef());

	FNavLocation OnWallTop;
	// The search box covers Z 720 to 920, which includes the wall's top at 800 but not the floor,
	// so a hit could only come from mesh on that top.
	EXPECT_FALSE(NavSys()->ProjectPointToNavigation(FVector(1000.0, 0.0, 820.0), OnWallTop,
												   FVector(50.0, 50.0, 100.0)));
	// The floor next to the wall keeps the agent's radius (34) from it.
	FNavLocation BesideWall;
	// The wall's face is at X 900 (1000 - 100). The point asked for is only 10 from it, so the
	// answer has to move back to about 866.
	ASSERT_TRUE(NavSys()->ProjectPointToNavigation(FVector(890.0, 0.0, 50.0), BesideWall, FVector(100.0, 10.0, 200.0)));
	EXPECT_LE(BesideWall.Location.X, 900.0 - 34.0 + 1.0);
}

TEST_F(FNavigationTest, APathGoesAroundAWall)
{
	Arena();
	// The wall ends at Y 800 on either side while the floor goes on to 2000, which leaves a way
	// round at both ends.
	Box(FVector(0.0, 0.0, 200.0), FVector(50.0, 800.0, 200.0));
	Build();
	const FVector From(-600.0, 0.0, 90.0);
	const FVector To(600.0, 0.0, 90.0);
	UNavigationPath* Path = PathBetween(From, To);
	ASSERT_NE(Path, nullptr);
	ASSERT_TRUE(Path->IsValid());
	EXPECT_FALSE(Path->IsPartial());
	// A detour has at least one corner between its start and its end, hence three points or more.
	ASSERT_GE(Path->PathPoints.Num(), 3);
	EXPECT_NEAR(Path->PathPoints[0].X, From.X, 1.0);
	EXPECT_NEAR(Path->PathPoints.Last().X, To.X, 1.0);
	// The way round passes a wall end (|Y| >= 800 + the agent radius) and is longer than the straight line.
	double MaxY = 0.0;
	for (const FVector& Point : Path->PathPoints)
	{
		MaxY = FMath::Max(MaxY, FMath::Abs(Point.Y));
	}
	// The margin of 30 is a little under the agent's radius of 34, which leaves 4 cm of slack for
	// how closely the mesh follows the wall.
	EXPECT_GE(MaxY, 800.0 + 30.0);
	// The shortest detour for a point without width touches the wall's centre line at Y 800: two
	// legs of 1000 make 2000, against 1200 straight across. An agent that keeps clear of the wall
	// walks further still.
	EXPECT_GT(Path->GetPathLength(), 2.0 * FMath::Sqrt(600.0 * 600.0 + 800.0 * 800.0));
	// No segment crosses the wall.
	for (int32 Index = 1; Index < Path->PathPoints.Num(); ++Index)
	{
		FHitResult Hit;
		// Lifts the trace off the floor while keeping it inside the wall's height of 0 to 400, so
		// that it can hit the wall and nothing else.
		const FVector Up(0.0, 0.0, 100.0);
		EXPECT_FALSE(World()->LineTraceSingleByChannel(Hit, Path->PathPoints[Index - 1] + Up,
													   Path->PathPoints[Index] + Up, ECC_WorldStatic))
			<< "segment " << Index;
	}
}

TEST_F(FNavigationTest, NoPathLeadsIntoAClosedRoom)
{
	Arena();
	// Four walls around (1000, 1000), 600 cm across inside.
	Box(FVector(1000.0, 650.0, 200.0), FVector(350.0, 50.0, 200.0));
	Box(FVector(1000.0, 1350.0, 200.0), FVector(350.0, 50.0, 200.0));
	// The side walls fill Y 700 to 1300, exactly the gap between the other two, and overlap them
	// in X, so no corner is left open.
	Box(FVector(650.0, 1000.0, 200.0), FVector(50.0, 300.0, 200.0));
	Box(FVector(1350.0, 1000.0, 200.0), FVector(50.0, 300.0, 200.0));
	Build();
	const FVector Inside(1000.0, 1000.0, 90.0);
	FNavLocation InRoom;
	// The room has mesh of its own, so the failure below is due to the walls and not to a goal
	// that lies off the mesh.
	ASSERT_TRUE(NavSys()->ProjectPointToNavigation(Inside, InRoom, FVector(50.0, 50.0, 200.0)));

	ANavigationData* NavData = NavSys()->GetDefaultNavDataInstance();
	FPathFindingQuery Query(nullptr, *NavData, FVector(-1000.0, -1000.0, 90.0), Inside);
	Query.SetAllowPartialPaths(false);
	EXPECT_FALSE(NavSys()->FindPathSync(Query).IsSuccessful());
	// The same query now succeeds, but with a path that is marked as partial and stops short of
	// the goal. The inner faces are 300 from the centre, so the end has to be further away than
	// that.
	Query.SetAllowPartialPaths(true);
	const FPathFindingResult Partial = NavSys()->FindPathSync(Query);
	ASSERT_TRUE(Partial.IsSuccessful());
	EXPECT_TRUE(Partial.IsPartial());
	EXPECT_GT(FVector::Dist2D(Partial.Path->GetEndLocation(), Inside), 300.0);
}

TEST_F(FNavigationTest, RandomPointsStayInTheRadiusOnTheMeshAndFollowTheRandomSource)
{
	Arena();
	Build();
	const FVector Origin(200.0, -300.0, 90.0);
	TArray<FVector> First;
	// Seeding with the same value before both loops has to give the same 20 points exactly. A
	// random draw added to only one of the loops would shift its sequence and break the
	// comparison.
	FMath::RandInit(7);
	for (int32 Index = 0; Index < 20; ++Index)
	{
		FNavLocation Point;
		ASSERT_TRUE(NavSys()->GetRandomReachablePointInRadius(Origin, 500.f, Point));
		// Measured in 2D because the origin is 90 above the floor on which the points lie.
		EXPECT_LE(FVector::Dist2D(Point.Location, Origin), 500.0 + 1.0);
		EXPECT_NEAR(Point.Location.Z, 0.0, SurfaceTolerance);
		First.Add(Point.Location);
	}
	FMath::RandInit(7);
	for (int32 Index = 0; Index < 20; ++Index)
	{
		FNavLocation Point;
		ASSERT_TRUE(NavSys()->GetRandomReachablePointInRadius(Origin, 500.f, Point));
		EXPECT_EQ(Point.Location, First[Index]);
	}
	// The script is not handed to the query; a draw count above zero shows that the query took its
	// numbers from it all the same.
	UE::Random::FScriptedRandom Script({1000, 20000, 3000, 9000});
	FNavLocation Navigable;
	ASSERT_TRUE(NavSys()->GetRandomPointInNavigableRadius(Origin, 300.f, Navigable));
	EXPECT_LE(FVector::Dist2D(Navigable.Location, Origin), 300.0 + 40.0);
	EXPECT_GT(Script.GetDrawCount(), 0);
}

TEST_F(FNavigationTest, ASpawnedAIPawnGetsAControllerAndWalksAroundAWallToItsGoal)
{
	Arena();
	Box(FVector(0.0, 0.0, 200.0), FVector(50.0, 800.0, 200.0));
	ANavigationTestAgent* Agent = Spawn<ANavigationTestAgent>(FVector(-600.0, 0.0, 100.0));
	ASSERT_NE(Agent, nullptr);
	// The controller exists as soon as the spawn returns, because the agent's class asks for AI
	// possession of spawned pawns as well as placed ones.
	AAIController* AI = Cast<AAIController>(Agent->GetController());
	ASSERT_NE(AI, nullptr);
	Build();

	const FVector Goal(600.0, 0.0, 0.0);
	// The flags after the radius are stop on overlap, use path finding, project the goal onto the
	// mesh and strafing; the last one, after the filter class, refuses partial paths.
	EXPECT_EQ(AI->MoveToLocation(Goal, 40.f, true, true, true, false, nullptr, false),
			  EPathFollowingRequestResult::RequestSuccessful);
	EXPECT_EQ(AI->GetMoveStatus(), EPathFollowingStatus::Moving);
	ASSERT_EQ(GetAIMoveRequestLog().Num(), 1);
	const FAIMoveRequestRecord& Record = GetAIMoveRequestLog()[0];
	EXPECT_FALSE(Record.bToActor);
	EXPECT_EQ(Record.GoalLocation, Goal);
	EXPECT_FLOAT_EQ(Record.AcceptanceRadius, 40.f);
	EXPECT_TRUE(Record.bProjectDestinationToNavigation);
	EXPECT_FALSE(Record.bAllowPartialPath);

	int32 Frames = 0;
	// The limit of 1200 frames is 20 s at 60 frames a second. If it is reached, the agent is still
	// moving and the Idle check below fails.
	while (AI->GetMoveStatus() == EPathFollowingStatus::Moving && Frames < 60 * 20)
	{
		Loop.Tick(Dt);
		++Frames;
	}
	EXPECT_EQ(AI->GetMoveStatus(), EPathFollowingStatus::Idle);
	EXPECT_EQ(AI->GetPathFollowingComponent()->GetLastResult(), EPathFollowingResult::Success);
	// Stopping on overlap lets the agent's radius count towards arrival: 40 + 34, plus 1 of
	// tolerance, allows 75 from the goal.
	EXPECT_LE(FVector::Dist2D(Agent->GetActorLocation(), Goal), 40.0 + 34.0 + 1.0);
	// It went round, not through: the wall is still between the start and the goal, and it stands beyond it.
	EXPECT_GT(Agent->GetActorLocation().X, 100.0);

	EXPECT_EQ(AI->MoveToLocation(Agent->GetActorLocation(), 40.f), EPathFollowingRequestResult::AlreadyAtGoal);
}

TEST_F(FNavigationTest, MoveRequestsFailWithoutNavDataUnlessPathFindingIsOff)
{
	// A floor without nav bounds, so there is no mesh to find a path on.
	Box(FVector(0.0, 0.0, -50.0), FVector(2000.0, 2000.0, 50.0));
	ANavigationTestAgent* Agent = Spawn<ANavigationTestAgent>(FVector(0.0, 0.0, 100.0));
	AAIController* AI = Cast<AAIController>(Agent->GetController());
	ASSERT_NE(AI, nullptr);
	EXPECT_EQ(AI->MoveToLocation(FVector(500.0, 0.0, 0.0), 10.f), EPathFollowingRequestResult::Failed);
	EXPECT_EQ(AI->MoveToActor(PlayerPawn(), 10.f),
			  EPathFollowingRequestResult::Failed);
	EXPECT_EQ(AI->MoveToActor(nullptr), EPathFollowingRequestResult::Failed);
	EXPECT_EQ(AI->GetMoveStatus(), EPathFollowingStatus::Idle);

	// The two false arguments switch off stopping on overlap and path finding, so the agent heads
	// straight for the goal and needs no mesh.
	EXPECT_EQ(AI->MoveToLocation(FVector(500.0, 0.0, 90.0), 10.f, false, false),
			  EPathFollowingRequestResult::RequestSuccessful);
	for (int32 Frame = 0; Frame < 240 && AI->GetMoveStatus() == EPathFollowingStatus::Moving; ++Frame)
	{
		Loop.Tick(Dt);
	}
	EXPECT_EQ(AI->GetMoveStatus(), EPathFollowingStatus::Idle);
	EXPECT_NEAR(Agent->GetActorLocation().X, 500.0, 12.0);
	// The three failed requests are logged as well, even the one with a null actor.
	EXPECT_EQ(GetAIMoveRequestLog().Num(), 4);
}

TEST_F(FNavigationTest, StopMovementEndsTheMoveAndTheDetachedControllerIsGone)
{
	Arena();
	ANavigationTestAgent* Agent = Spawn<ANavigationTestAgent>(FVector(-600.0, 0.0, 100.0));
	AAIController* AI = Cast<AAIController>(Agent->GetController());
	ASSERT_NE(AI, nullptr);
	Build();
	ASSERT_EQ(AI->MoveToLocation(FVector(600.0, 0.0, 0.0)), EPathFollowingRequestResult::RequestSuccessful);
	Loop.Tick(Dt);
	AI->StopMovement();
	// Idle alone does not tell a stopped move from a finished one; the last result does, with
	// Aborted here and Success after an arrival.
	EXPECT_EQ(AI->GetMoveStatus(), EPathFollowingStatus::Idle);
	EXPECT_EQ(AI->GetPathFollowingComponent()->GetLastResult(), EPathFollowingResult::Aborted);

	Agent->DetachFromControllerPendingDestroy();
	EXPECT_EQ(Agent->GetController(), nullptr);
	EXPECT_FALSE(IsValid(AI));
}

TEST_F(FNavigationTest, ALevelFilePlacesNavBoundsAndAPossessedAgent)
{
	// The engine's cube is 100 units wide, so this scale and location give the same floor as
	// Arena: 4000 by 4000 with its top at Z 0.
	const FString Level = WriteLevel(TEXT(R"({"actors": [
		{"class": "StaticMeshActor", "name": "Floor", "location": [0, 0, -50], "scale": [40, 40, 1],
		 "components": {"StaticMeshComponent0": {"properties": {"StaticMesh": "/Engine/BasicShapes/Cube.Cube"}}}},
		{"class": "NavMeshBoundsVolume", "name": "NavBounds", "location": [0, 0, 0], "scale": [20, 20, 5]},
		{"class": "NavigationTestAgent", "name": "Agent", "location": [300, 0, 100]}
	]})"));
	// SetUp has already started an engine without this level, so that one has to go first.
	StopEngine();
	ASSERT_TRUE(StartEngine(Level));
	ASSERT_NE(NavSys(), nullptr);
	// The test never calls Build, so the single build counted here comes from starting the level.
	EXPECT_EQ(NavSys()->GetBuildCount(), 1);
	ASSERT_NE(NavSys()->GetDefaultNavDataInstance(), nullptr);
	FNavLocation Out;
	EXPECT_TRUE(NavSys()->ProjectPointToNavigation(FVector(-500.0, 500.0, 90.0), Out));
	ANavigationTestAgent* Agent = nullptr;
	for (TActorIterator<ANavigationTestAgent> It(World()); It; ++It)
	{
		Agent = *It;
	}
	ASSERT_NE(Agent, nullptr);
	EXPECT_NE(Cast<AAIController>(Agent->GetController()), nullptr);
}
