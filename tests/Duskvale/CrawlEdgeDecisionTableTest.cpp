#include "SpiderCrawlEdgeDecision.h"

#include <gtest/gtest.h>

// The convex-edge decision as a plain table: the surface, the other face, the goal and the switches against the
// outcome, with rows on each side of every named threshold.

namespace
{
	using SpiderCrawl::EEdgeAction;

	const FVector Up(0.0, 0.0, 1.0);
	const FVector Down(0.0, 0.0, -1.0);
	const FVector East(1.0, 0.0, 0.0);
	const FVector West(-1.0, 0.0, 0.0);

	struct FEdgeRow
	{
		const char* Name;
		FVector SurfaceNormal;
		FVector WrapNormal;
		FVector WrapPoint;
		bool bHasGoal;
		FVector Goal;
		bool bSmartEdgeWrap;
		bool bHoldAtDropEdges;
		EEdgeAction Expected;
	};

	// The spider stands at the origin on every row.
	const FEdgeRow Rows[] = {
		// Without a goal, or without weighing it, every edge is wrapped.
		{"NoGoalWraps", Up, East, FVector(0.0, 0.0, -25.0), false, FVector(), true, true, EEdgeAction::Wrap},
		{"SmartWrapOffWraps", Up, East, FVector(0.0, 0.0, -25.0), true, FVector(-500.0, 0.0, 0.0), false, true,
		 EEdgeAction::Wrap},
		// Floor: a goal behind turns it back; towards the other face, it wraps.
		{"FloorGoalBehindTurnsBack", Up, East, FVector(0.0, 0.0, -25.0), true, FVector(-500.0, 0.0, 0.0), true, true,
		 EEdgeAction::TurnBack},
		{"FloorGoalTowardsFaceWraps", Up, East, FVector(0.0, 0.0, -25.0), true, FVector(500.0, 0.0, 0.0), true, true,
		 EEdgeAction::Wrap},
		// Floor: far enough below and away from the floor lies beyond (150 cm margin, -0.2 facing).
		{"FloorGoalFarBelowWraps", Up, East, FVector(0.0, 0.0, -25.0), true, FVector(-100.0, 0.0, -151.0), true, true,
		 EEdgeAction::Wrap},
		{"FloorGoalJustAboveMarginTurnsBack", Up, East, FVector(0.0, 0.0, -25.0), true, FVector(-100.0, 0.0, -149.0),
		 true, true, EEdgeAction::TurnBack},
		// Ceiling: a goal more than 50 cm above lies beyond; a goal below the underside it wraps onto draws it.
		{"CeilingGoalAboveWraps", Down, West, FVector(0.0, 0.0, 25.0), true, FVector(500.0, 0.0, 51.0), true, true,
		 EEdgeAction::Wrap},
		{"CeilingGoalJustBelowMarginHolds", Down, West, FVector(0.0, 0.0, 25.0), true, FVector(500.0, 0.0, 49.0), true,
		 true, EEdgeAction::HoldAtDropEdge},
		{"CeilingGoalJustBelowMarginLetsGo", Down, West, FVector(0.0, 0.0, 25.0), true, FVector(500.0, 0.0, 49.0), true,
		 false, EEdgeAction::LetGo},
		{"UndersideGoalBelowWraps", West, Down, FVector(25.0, 0.0, -10.0), true, FVector(500.0, 0.0, -11.0), true, true,
		 EEdgeAction::Wrap},
		// Wall: a goal behind the wall (cosine below -0.2 with its normal) lies beyond.
		{"WallGoalBehindWraps", West, FVector(0.0, 1.0, 0.0), FVector(0.0, 0.0, 0.0), true, FVector(100.0, -200.0, 0.0),
		 true, true, EEdgeAction::Wrap},
		{"WallGoalInFrontHolds", West, FVector(0.0, 1.0, 0.0), FVector(0.0, 0.0, 0.0), true,
		 FVector(-100.0, -200.0, 0.0), true, true, EEdgeAction::HoldAtDropEdge},
		// A surface just floor-like (normal Z above 0.3) turns back where a steeper one holds.
		{"SlopeJustFloorLikeTurnsBack", FVector(-0.9539, 0.0, 0.3001), FVector(0.0, 1.0, 0.0), FVector(), true,
		 FVector(-100.0, -200.0, 100.0), true, true, EEdgeAction::TurnBack},
		{"SlopeJustBelowFloorLikeHolds", FVector(-0.9540, 0.0, 0.2999), FVector(0.0, 1.0, 0.0), FVector(), true,
		 FVector(-100.0, -200.0, 100.0), true, true, EEdgeAction::HoldAtDropEdge},
	};

	class FCrawlEdgeDecisionTable : public testing::TestWithParam<FEdgeRow>
	{
	};
} // namespace

TEST_P(FCrawlEdgeDecisionTable, DecidesAsTheRowSays)
{
	const FEdgeRow& Row = GetParam();
	SpiderCrawl::FEdgeSituation Edge;
	Edge.SurfaceNormal = Row.SurfaceNormal;
	Edge.Location = FVector(0.0, 0.0, 0.0);
	Edge.WrapNormal = Row.WrapNormal;
	Edge.WrapPoint = Row.WrapPoint;
	Edge.bHasGoal = Row.bHasGoal;
	Edge.GoalLocation = Row.Goal;
	Edge.bSmartEdgeWrap = Row.bSmartEdgeWrap;
	Edge.bHoldAtDropEdges = Row.bHoldAtDropEdges;
	EXPECT_EQ(SpiderCrawl::DecideConvexEdge(Edge), Row.Expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, FCrawlEdgeDecisionTable, testing::ValuesIn(Rows),
						 [](const testing::TestParamInfo<FEdgeRow>& Info) { return std::string(Info.param.Name); });
