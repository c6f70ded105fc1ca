#pragma once

#include "CoreMinimal.h"

// What a crawling spider does when the surface ends under it at a convex edge and the back trace has found the
// edge's other face: a pure function of the surface, the other face and the goal, so every case is a row of a table.
namespace SpiderCrawl
{
	/// Surfaces whose normal points at least this far down (Z) are ceilings.
	inline constexpr float CeilingNormalZ = -0.3f;
	/// Surfaces whose normal points at least this far up (Z) are floors, for deciding where the goal lies.
	inline constexpr float FloorNormalZ = 0.7f;
	/// Surfaces whose normal points at least this far up (Z) are floor-like: the spider turns back at their edges
	/// instead of dropping from them.
	inline constexpr float FloorLikeNormalZ = 0.3f;
	/// From a ceiling, a goal this far above the spider (cm) lies beyond the edge.
	inline constexpr double GoalAboveCeilingMargin = 50.0;
	/// From a floor, a goal this far below the spider (cm) lies beyond the edge (if it is also away from the floor).
	inline constexpr double GoalBelowFloorMargin = 150.0;
	/// A goal whose direction has a cosine below this with the surface normal lies away from (behind) the surface.
	inline constexpr float GoalAwayFacing = -0.2f;

	/// The outcome at a convex edge.
	enum class EEdgeAction : uint8
	{
		/// Crawl round the edge onto the other face.
		Wrap,
		/// Back off half a radius and turn round (floor-like surfaces).
		TurnBack,
		/// Back off half a radius and report the drop edge to the owner.
		HoldAtDropEdge,
		/// Let go and fall.
		LetGo
	};

	/// What the spider knows at the edge.
	struct FEdgeSituation
	{
		/// The surface it was on (unit).
		FVector SurfaceNormal = FVector(0.0, 0.0, 1.0);
		/// Where it is.
		FVector Location = FVector(0.0, 0.0, 0.0);
		/// The other face's normal (unit) and the point the back trace found on it.
		FVector WrapNormal = FVector(0.0, 0.0, 1.0);
		FVector WrapPoint = FVector(0.0, 0.0, 0.0);
		/// Its goal, when it has one.
		bool bHasGoal = false;
		FVector GoalLocation = FVector(0.0, 0.0, 0.0);
		/// The component's switches: weigh the goal at edges, hold at drop edges, and the facing a wrap needs.
		bool bSmartEdgeWrap = true;
		bool bHoldAtDropEdges = true;
		float EdgeWrapMinFacing = -0.15f;
	};

	/// Wraps unless the goal is weighed and lies neither beyond the edge nor towards the other face; then a
	/// floor-like surface turns back, and any other holds at the drop edge or lets go.
	inline EEdgeAction DecideConvexEdge(const FEdgeSituation& Edge)
	{
		if (!Edge.bSmartEdgeWrap || !Edge.bHasGoal)
		{
			return EEdgeAction::Wrap;
		}
		const FVector& Normal = Edge.SurfaceNormal;
		const FVector ToGoal = (Edge.GoalLocation - Edge.Location).GetSafeNormal();
		bool bGoalBeyond = false;
		if (Normal.Z < CeilingNormalZ)
		{
			bGoalBeyond = Edge.GoalLocation.Z > Edge.Location.Z + GoalAboveCeilingMargin;
		}
		else if (Normal.Z > FloorNormalZ)
		{
			bGoalBeyond =
				Edge.GoalLocation.Z < Edge.Location.Z - GoalBelowFloorMargin && (Normal | ToGoal) < GoalAwayFacing;
		}
		else
		{
			bGoalBeyond = (Normal | ToGoal) < GoalAwayFacing;
		}
		// Onto an underside whenever the goal is below it; onto any other face when the goal is towards it.
		const bool bTowardGoal = (Edge.WrapNormal.Z < CeilingNormalZ && Edge.GoalLocation.Z < Edge.WrapPoint.Z) ||
								 (ToGoal | Edge.WrapNormal) > Edge.EdgeWrapMinFacing;
		if (bGoalBeyond || bTowardGoal)
		{
			return EEdgeAction::Wrap;
		}
		if (Normal.Z >= FloorLikeNormalZ)
		{
			return EEdgeAction::TurnBack;
		}
		return Edge.bHoldAtDropEdges ? EEdgeAction::HoldAtDropEdge : EEdgeAction::LetGo;
	}
} // namespace SpiderCrawl
