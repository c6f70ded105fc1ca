#include "CrawlTestFixture.h"
#include "VectorChecks.h"

#include "Components/SphereComponent.h"
#include "SpiderCrawlMovementComponent.h"

// A standing pawn (speed fraction 0, so the sweep does not move it) placed just beyond a convex edge: its stick probe
// misses, the back trace finds the edge's other face, and the goal decides. Every place is exact, so each outcome is
// checked to the last digit it can be.

namespace
{
	constexpr double Clear = CrawlTestRadius + 0.5;
	// The hold backs off half a radius.
	constexpr double BackOff = 0.5 * CrawlTestRadius;

	/// One edge: the block, where the pawn stands beyond it (L) on which surface (N) heading where (F), and what the
	/// back trace finds (the other face's normal WN at P) and the heading a wrap gives.
	struct FEdgeScene
	{
		FVector BoxCenter;
		FVector BoxExtent;
		FVector L;
		FVector N;
		FVector F;
		FVector WN;
		FVector P;
		FVector WrapForward;
	};

	// Floor: the block's top at z 0, its east face at x 0; the pawn has just crawled east off the top.
	const FEdgeScene Floor = {FVector(-200.0, 0.0, -200.0), FVector(200.0, 400.0, 200.0), FVector(5.0, 0.0, Clear),
							  FVector(0.0, 0.0, 1.0),		FVector(1.0, 0.0, 0.0),		  FVector(1.0, 0.0, 0.0),
							  FVector(0.0, 0.0, -24.5),		FVector(0.0, 0.0, -1.0)};
	// Wall: face at x 0 (normal -X), y in [-200, 200], z in [400, 1000]; the pawn has crawled off its +Y side.
	const FEdgeScene Wall = {FVector(50.0, 0.0, 700.0),	  FVector(50.0, 200.0, 300.0), FVector(-Clear, 205.0, 700.0),
							 FVector(-1.0, 0.0, 0.0),	  FVector(0.0, 1.0, 0.0),	   FVector(0.0, 1.0, 0.0),
							 FVector(24.5, 200.0, 700.0), FVector(1.0, 0.0, 0.0)};
	// Ceiling: underside at z 600, free edge at x 0; the pawn has crawled west off it.
	const FEdgeScene Ceiling = {FVector(200.0, 0.0, 650.0),		   FVector(200.0, 400.0, 50.0),
								FVector(-5.0, 0.0, 600.0 - Clear), FVector(0.0, 0.0, -1.0),
								FVector(-1.0, 0.0, 0.0),		   FVector(-1.0, 0.0, 0.0),
								FVector(0.0, 0.0, 624.5),		   FVector(0.0, 0.0, 1.0)};
	// The wall's lower edge: the pawn has crawled down off it; the other face is the wall's underside.
	const FEdgeScene Underside = {FVector(50.0, 0.0, 700.0), FVector(50.0, 200.0, 300.0), FVector(-Clear, 0.0, 390.0),
								  FVector(-1.0, 0.0, 0.0),	 FVector(0.0, 0.0, -1.0),	  FVector(0.0, 0.0, -1.0),
								  FVector(24.5, 0.0, 400.0), FVector(1.0, 0.0, 0.0)};

	/// A goal 1000 below the floor pawn and behind it, at a direction whose cosine with the floor normal is Cosine.
	FVector FloorGoalAtCosine(double Cosine)
	{
		const double Down = 1000.0;
		const double Back = Down * FMath::Sqrt(1.0 / (Cosine * Cosine) - 1.0);
		return Floor.L + FVector(-Back, 0.0, -Down);
	}

	enum class EEdgeOutcome
	{
		Wrap,
		TurnAround,
		HoldAndFlag,
		LetGo,
	};

	struct FEdgeCase
	{
		const char* Name;
		const FEdgeScene* Scene;
		bool bHasGoal;
		FVector Goal;
		bool bSmartEdgeWrap;
		bool bHoldAtDropEdges;
		EEdgeOutcome Expected;
	};
} // namespace

using FCrawlEdgeDecisionTest = FCrawlWorldTest;

TEST_F(FCrawlEdgeDecisionTest, TheGoalDecidesBetweenWrapHoldTurnAndLetGo)
{
	const FEdgeCase Cases[] = {
		{"floor, no goal", &Floor, false, FVector::ZeroVector, true, true, EEdgeOutcome::Wrap},
		{"floor, goal ahead below", &Floor, true, FVector(500.0, 0.0, Clear), true, true, EEdgeOutcome::Wrap},
		{"floor, goal behind on the same level", &Floor, true, FVector(-1000.0, 0.0, Clear), true, true,
		 EEdgeOutcome::TurnAround},
		{"floor, goal behind, holding off", &Floor, true, FVector(-1000.0, 0.0, Clear), true, false,
		 EEdgeOutcome::TurnAround},
		{"floor, goal behind without smart wrap", &Floor, true, FVector(-1000.0, 0.0, Clear), false, true,
		 EEdgeOutcome::Wrap},
		{"floor, goal far below behind", &Floor, true, FVector(-300.0, 0.0, -300.0), true, true, EEdgeOutcome::Wrap},
		{"floor, goal 149 below behind", &Floor, true, FVector(-300.0, 0.0, Clear - 149.0), true, true,
		 EEdgeOutcome::TurnAround},
		{"floor, goal far below but nearly level", &Floor, true, FVector(-3000.0, 0.0, -200.0), true, true,
		 EEdgeOutcome::TurnAround},
		// The -0.2 is the single-precision constant -0.200000003 compared in double.
		{"floor, cosine -0.2000000015", &Floor, true, FloorGoalAtCosine(-0.2000000015), true, true,
		 EEdgeOutcome::TurnAround},
		{"floor, cosine -0.2000000045", &Floor, true, FloorGoalAtCosine(-0.2000000045), true, true, EEdgeOutcome::Wrap},
		{"wall, goal behind the wall", &Wall, true, FVector(500.0, 0.0, 700.0), true, true, EEdgeOutcome::Wrap},
		{"wall, goal toward the side face", &Wall, true, FVector(-200.0, 800.0, 700.0), true, true, EEdgeOutcome::Wrap},
		{"wall, goal away", &Wall, true, FVector(-200.0, -800.0, 700.0), true, true, EEdgeOutcome::HoldAndFlag},
		{"wall, goal away, holding off", &Wall, true, FVector(-200.0, -800.0, 700.0), true, false, EEdgeOutcome::LetGo},
		{"ceiling, goal well above behind", &Ceiling, true, FVector(300.0, 0.0, 800.0), true, true, EEdgeOutcome::Wrap},
		{"ceiling, goal 40 above behind", &Ceiling, true, FVector(300.0, 0.0, 600.0 - Clear + 40.0), true, true,
		 EEdgeOutcome::HoldAndFlag},
		{"ceiling, goal 40 above behind, holding off", &Ceiling, true, FVector(300.0, 0.0, 600.0 - Clear + 40.0), true,
		 false, EEdgeOutcome::LetGo},
		// Close goals, so that the underside's normal faces away from them (cosine below -0.15) and only the
		// goal's height against the impact point decides.
		{"underside above the goal", &Underside, true, FVector(-Clear - 20.0, 0.0, 395.0), true, true,
		 EEdgeOutcome::Wrap},
		{"underside below the goal", &Underside, true, FVector(-Clear - 20.0, 0.0, 401.0), true, true,
		 EEdgeOutcome::HoldAndFlag},
	};

	for (const FEdgeCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FEdgeScene& Scene = *Case.Scene;
		ACrawlTestBox* Block = AddBox(Scene.BoxCenter, Scene.BoxExtent);
		ACrawlTestPawn* Pawn = SpawnPawn(Scene.L);
		USpiderCrawlMovementComponent* Move = Pawn->CrawlMovement;
		Move->SetMoveMode(ESpiderMoveMode::Crawl);
		Move->SurfaceNormal = Scene.N;
		Move->CrawlForward = Scene.F;
		Move->UpdateOrientation(0.f, Scene.N, 0.f, true);
		Move->SetDesiredDirection(FVector::ZeroVector, 0.f);
		Move->bSmartEdgeWrap = Case.bSmartEdgeWrap;
		Move->bHoldAtDropEdges = Case.bHoldAtDropEdges;
		if (Case.bHasGoal)
		{
			Move->SetGoalLocation(Case.Goal);
		}
		// A tilt that only the orientation update would take away.
		const FQuat Tilted = FQuat(FVector(0.0, 1.0, 0.0), 0.3) * Pawn->Collision->GetComponentQuat();
		Pawn->Collision->SetWorldRotation(Tilted);

		Frame(0.05f);

		const FVector Location = Pawn->GetActorLocation();
		switch (Case.Expected)
		{
			case EEdgeOutcome::Wrap:
				EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Crawl);
				EXPECT_TRUE(Near(Move->SurfaceNormal, Scene.WN));
				EXPECT_TRUE(Near(Location, Scene.P + Scene.WN * Clear, 1e-6));
				EXPECT_TRUE(Near(Move->CrawlForward, Scene.WrapForward, 1e-9));
				EXPECT_TRUE(Near(Move->VisualOffset, Scene.L - Location, 1e-6));
				EXPECT_FALSE(Move->bAtDropEdge);
				break;
			case EEdgeOutcome::TurnAround:
				EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Crawl);
				EXPECT_TRUE(Near(Move->SurfaceNormal, Scene.N));
				EXPECT_TRUE(Near(Location, Scene.L - Scene.F * BackOff, 1e-6));
				EXPECT_TRUE(Near(Move->CrawlForward, -Scene.F));
				EXPECT_FALSE(Move->bAtDropEdge);
				break;
			case EEdgeOutcome::HoldAndFlag:
				EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Crawl);
				EXPECT_TRUE(Near(Move->SurfaceNormal, Scene.N));
				EXPECT_TRUE(Near(Location, Scene.L - Scene.F * BackOff, 1e-6));
				EXPECT_TRUE(Near(Move->CrawlForward, Scene.F));
				EXPECT_TRUE(Move->bAtDropEdge);
				break;
			case EEdgeOutcome::LetGo:
				EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Ballistic);
				EXPECT_TRUE(Move->Velocity.IsZero());
				EXPECT_EQ(Location, Scene.L);
				EXPECT_TRUE(Pawn->Collision->GetComponentQuat().Equals(Tilted, 1e-12));
				EXPECT_FALSE(Move->bAtDropEdge);
				break;
		}
		if (Case.Expected != EEdgeOutcome::LetGo)
		{
			EXPECT_FALSE(Pawn->Collision->GetComponentQuat().Equals(Tilted, 1e-6));
		}
		Pawn->Destroy();
		Block->Destroy();
	}
}

TEST_F(FCrawlEdgeDecisionTest, AStandingPawnWhoseSurfaceVanishesFalls)
{
	ACrawlTestBox* Ground = AddBox(FVector(0.0, 0.0, -50.0), FVector(300.0, 300.0, 50.0));
	ACrawlTestPawn* Pawn = SpawnPawn(FVector(0.0, 0.0, Clear + 1.0));
	USpiderCrawlMovementComponent* Move = Pawn->CrawlMovement;
	ASSERT_TRUE(Move->AttachToNearestSurface(FVector(0.0, 0.0, -1.0), 100.f));
	Move->SetDesiredDirection(FVector(0.0, 1.0, 0.0), 0.f);
	Frame(0.05f);
	ASSERT_TRUE(Move->IsCrawling());

	Ground->Destroy();
	Frame(0.05f);
	EXPECT_EQ(Move->GetMoveMode(), ESpiderMoveMode::Ballistic);
	EXPECT_TRUE(Move->Velocity.IsZero());
}
