#pragma once

#include "CoreTypes.h"
#include "Headless/Collision/CollisionGeometry.h"
#include "Headless/Collision/CollisionQueries.h"
#include "Headless/Collision/CollisionFilter.h"
#include "Headless/Collision/CollisionDynamicTree.h"

#include <algorithm>
#include <vector>

/// A shape's handle in a scene: slot index and generation, so a handle to a removed shape never reaches a new one.
struct FCollisionShapeHandle
{
	/// Slot in the scene, -1 for none.
	int32 Index = -1;
	/// Generation of the slot when the handle was made.
	uint32 Generation = 0;

	/// True when the handle names a slot (the shape may since have been removed: ask the scene).
	bool IsSet() const { return Index >= 0; }
	/// Same slot and generation.
	bool operator==(const FCollisionShapeHandle& Other) const
	{
		return Index == Other.Index && Generation == Other.Generation;
	}
	/// Not the same slot and generation.
	bool operator!=(const FCollisionShapeHandle& Other) const { return !(*this == Other); }
};

/// Creation parameters of a scene shape.
struct FCollisionSceneShapeDef
{
	/// The shape, scale already baked in.
	FCollisionGeometry Geometry;
	/// Where it is.
	FCollisionPose Pose;
	/// The caller's id for the shape's owner (the world maps it to a component). Default 0.
	int64 OwnerId = 0;
	/// Object type, responses and query flag.
	FCollisionFilterData Filter;
	/// True for shapes that never move: their tree box gets no margin. Default false.
	bool bStatic = false;
};

/// One hit of a scene query.
struct FCollisionSceneHit
{
	/// The geometric hit (bHit false when the query found nothing).
	FCollisionQueryHit Hit;
	/// The shape hit.
	FCollisionShapeHandle Shape;
	/// The owner id the shape was added with.
	int64 OwnerId = 0;
	/// True for a blocking hit, false for a touch.
	bool bBlocking = false;
};

/// One overlap found by a scene overlap query.
struct FCollisionSceneOverlap
{
	/// The overlapping shape.
	FCollisionShapeHandle Shape;
	/// The owner id the shape was added with.
	int64 OwnerId = 0;
	/// True when the filter said Block, false for Touch.
	bool bBlocking = false;
};

/// The shapes of a world and the queries on them, over a dynamic AABB tree. Every query takes a filter, called as
/// Filter(FCollisionShapeHandle, int64 OwnerId, const FCollisionFilterData&) -> ECollisionFilterResult for each
/// candidate whose query flag is on: the caller decides ignore lists, channel responses (CollisionChannelResponse,
/// CollisionPairResponse) and object-type masks. A filter may also say which object types can pass it at all, with
/// a member `uint32 CandidateTypeMask() const` (bit n for object type n): the tree then skips whole subtrees of other
/// types without asking the filter. Queries allocate nothing except to grow the caller's result array.
class FCollisionScene
{
public:
	/// An empty scene; moving shapes' tree boxes get Margin cm of slack (default 5).
	explicit FCollisionScene(double Margin = 5.0) : Trees{FCollisionDynamicTree(Margin), FCollisionDynamicTree(Margin)}
	{
	}

	/// Adds a shape; returns its handle. Its geometry is checked again (as FCollisionGeometry::Make does) and a
	/// non-finite pose is replaced by the identity at the origin. Cost O(log n).
	FCollisionShapeHandle AddShape(const FCollisionSceneShapeDef& Def);
	/// Removes a shape; false for a stale handle. Cost O(log n).
	bool RemoveShape(FCollisionShapeHandle Handle);
	/// Moves a shape; false (and no move) for a stale handle or a non-finite pose. Cost O(1) while it stays in its
	/// fat box, else O(log n).
	bool SetShapePose(FCollisionShapeHandle Handle, const FCollisionPose& Pose);
	/// Changes a shape's geometry (a new radius or scale); false for a stale handle. Cost O(log n).
	bool SetShapeGeometry(FCollisionShapeHandle Handle, const FCollisionGeometry& Geometry);
	/// Changes a shape's filter data; false for a stale handle. Cost O(1).
	bool SetShapeFilter(FCollisionShapeHandle Handle, const FCollisionFilterData& Filter);

	/// True when Handle names a shape still in the scene.
	bool IsValid(FCollisionShapeHandle Handle) const
	{
		return Handle.Index >= 0 && Handle.Index < int32(Cold.size()) && Cold[Handle.Index].bAlive &&
			   Cold[Handle.Index].Generation == Handle.Generation;
	}
	/// The shape's geometry; only for a valid handle.
	const FCollisionGeometry& GetGeometry(FCollisionShapeHandle Handle) const { return Cold[Handle.Index].Geometry; }
	/// The shape's pose; only for a valid handle.
	const FCollisionPose& GetPose(FCollisionShapeHandle Handle) const { return Cold[Handle.Index].Pose; }
	/// The shape's filter data; only for a valid handle.
	const FCollisionFilterData& GetFilter(FCollisionShapeHandle Handle) const { return Cold[Handle.Index].Filter; }
	/// The shape's owner id; only for a valid handle.
	int64 GetOwnerId(FCollisionShapeHandle Handle) const { return Cold[Handle.Index].OwnerId; }
	/// Number of shapes in the scene.
	int32 GetShapeCount() const { return ShapeCount; }
	/// The tree (for diagnostics and tests).
	/// The tree of the static shapes (for diagnostics and tests).
	const FCollisionDynamicTree& GetStaticTree() const { return Trees[StaticTree]; }
	/// The tree of the shapes that move.
	const FCollisionDynamicTree& GetMovableTree() const { return Trees[MovableTree]; }
	/// Rebuilds the tree top-down (see FCollisionDynamicTree::Rebuild): call it once a level's static shapes are
	/// in. Handles stay valid. Cost O(n log n).
	void Rebuild()
	{
		Trees[StaticTree].Rebuild();
		Trees[MovableTree].Rebuild();
	}
	/// Checks the tree and that every live shape has a leaf pointing back at it. Cost O(n).
	bool Validate() const;

	/// The nearest blocking hit of a line trace (Hit.bHit false when none). Start-penetrating hits are at time 0
	/// and win. Cost O(log n + k) for k candidates along the trace.
	template <typename FFilter>
	FCollisionSceneHit RaycastSingle(const FCollisionRayInput& Input, FFilter&& Filter) const;
	/// The nearest blocking hit of a swept shape (see RaycastSingle).
	template <typename FFilter>
	FCollisionSceneHit SweepSingle(const FCollisionSweepInput& Input, FFilter&& Filter) const;
	/// All touches before the nearest block, then that block, sorted by time (ties by shape slot), into OutHits
	/// (cleared first). Returns true when there is a blocking hit (then the last element).
	template <typename FFilter>
	bool RaycastMulti(const FCollisionRayInput& Input, FFilter&& Filter,
					  std::vector<FCollisionSceneHit>& OutHits) const;
	/// As RaycastMulti for a swept shape.
	template <typename FFilter>
	bool SweepMulti(const FCollisionSweepInput& Input, FFilter&& Filter,
					std::vector<FCollisionSceneHit>& OutHits) const;
	/// True when Geometry at Pose overlaps (beyond CollisionContactTolerance) any shape the filter does not ignore;
	/// with bBlockingOnly only shapes it says Block count. Stops at the first. Cost O(log n + k).
	template <typename FFilter>
	bool OverlapAny(const FCollisionGeometry& Geometry, const FCollisionPose& Pose, FFilter&& Filter,
					bool bBlockingOnly = false) const;
	/// Every shape Geometry at Pose overlaps that the filter does not ignore, in tree order (static shapes first),
	/// into OutOverlaps
	/// (cleared first). Returns true when any of them blocks.
	template <typename FFilter>
	bool OverlapMulti(const FCollisionGeometry& Geometry, const FCollisionPose& Pose, FFilter&& Filter,
					  std::vector<FCollisionSceneOverlap>& OutOverlaps) const;
	/// The point of a shape nearest Point, as the engine's GetClosestPointOnCollision: Distance > 0 outside, 0
	/// inside, -1 (and Point unchanged) for a stale handle.
	FCollisionClosestPoint ClosestPoint(FCollisionShapeHandle Handle, const FVector& Point) const;

private:
	// Per shape, what the queries read: the placed core (axes made once per move, not per query).
	struct FHotShape
	{
		FCollisionCore Core;
		int32 Proxy = -1;
	};
	// Per shape, bookkeeping.
	struct FColdShape
	{
		FCollisionFilterData Filter;
		FCollisionGeometry Geometry;
		FCollisionPose Pose;
		int64 OwnerId = 0;
		uint32 Generation = 0;
		int32 NextFree = -1;
		bool bAlive = false;
		bool bStatic = false;
	};

	FBox ComputeBox(const FCollisionGeometry& Geometry, const FCollisionPose& Pose) const;
	// The tree's type bits of a shape: its object type's bit, none while queries cannot see it.
	static uint32 TypeBits(const FCollisionFilterData& Filter)
	{
		return Filter.bQueryEnabled ? 1u << (Filter.ObjectType % CollisionChannelCount) : 0u;
	}
	// The object types a filter lets through, if it says; every type otherwise.
	template <typename FFilter>
	static uint32 CandidateTypes(const FFilter& Filter)
	{
		if constexpr (requires { Filter.CandidateTypeMask(); })
		{
			return Filter.CandidateTypeMask();
		}
		else
		{
			return ~0u;
		}
	}
	FCollisionDynamicTree& TreeOf(int32 Slot) { return Trees[Cold[Slot].bStatic ? StaticTree : MovableTree]; }
	FCollisionShapeHandle MakeHandle(int32 Slot) const { return FCollisionShapeHandle{Slot, Cold[Slot].Generation}; }
	static FVector SweepExtent(const FCollisionSweepInput& Input);

	template <typename FFilter>
	FCollisionSceneHit CastSingle(const FCollisionProbe& Probe, const FVector& Extent, FFilter&& Filter) const;
	template <typename FFilter>
	bool CastMulti(const FCollisionProbe& Probe, const FVector& Extent, FFilter&& Filter,
				   std::vector<FCollisionSceneHit>& OutHits) const;

	// Static and moving shapes in trees of their own, as the engine's scene keeps them: a query for the level's
	// geometry never walks through the moving shapes' nodes (which the candidate types then cut off at the root),
	// and moving shapes re-inserted every frame never unbalance the level's tree.
	static constexpr int32 StaticTree = 0;
	static constexpr int32 MovableTree = 1;
	FCollisionDynamicTree Trees[2];
	std::vector<FHotShape> Hot;
	std::vector<FColdShape> Cold;
	int32 FreeSlot = -1;
	int32 ShapeCount = 0;
};

template <typename FFilter>
FCollisionSceneHit FCollisionScene::CastSingle(const FCollisionProbe& Probe, const FVector& Extent,
											   FFilter&& Filter) const
{
	FCollisionSceneHit Best;
	FCollisionProbeCandidate BestCandidate;
	int32 BestSlot = -1;
	for (const FCollisionDynamicTree& Tree : Trees)
	{
		// Nothing beats a hit at the very start (ties go to the first found).
		if (BestSlot >= 0 && BestCandidate.Time <= 0.0)
		{
			break;
		}
		Tree.RayCast(
			Probe.Core.Centre, Probe.End, Extent,
			[&](int32 Proxy, double MaxFraction) -> double
			{
				const int32 Slot = Tree.GetUserData(Proxy);
				const FColdShape& Info = Cold[Slot];
				if (!Info.Filter.bQueryEnabled)
				{
					return MaxFraction;
				}
				const FCollisionShapeHandle Handle = MakeHandle(Slot);
				if (Filter(Handle, Info.OwnerId, Info.Filter) != ECollisionFilterResult::Block)
				{
					return MaxFraction;
				}
				// Only a hit before the best so far can win; the cast stops looking beyond it.
				FCollisionProbeCandidate Candidate;
				if (!CollisionProbeTest(Probe, Hot[Slot].Core, BestSlot >= 0 ? BestCandidate.Time : 1.0, Candidate) ||
					(BestSlot >= 0 && Candidate.Time >= BestCandidate.Time))
				{
					return MaxFraction;
				}
				BestCandidate = Candidate;
				BestSlot = Slot;
				Best.Shape = Handle;
				Best.OwnerId = Info.OwnerId;
				Best.bBlocking = true;
				return Candidate.Time;
			},
			CandidateTypes(Filter), BestSlot >= 0 ? BestCandidate.Time : 1.0);
	}
	// The details of the winner alone.
	Best.Hit = CollisionProbeFinish(Probe, BestSlot >= 0 ? Hot[BestSlot].Core : Probe.Core, BestCandidate);
	return Best;
}

template <typename FFilter>
bool FCollisionScene::CastMulti(const FCollisionProbe& Probe, const FVector& Extent, FFilter&& Filter,
								std::vector<FCollisionSceneHit>& OutHits) const
{
	OutHits.clear();
	int32 BlockIndex = -1;
	double Clip = 1.0;
	for (const FCollisionDynamicTree& Tree : Trees)
	{
		Tree.RayCast(
			Probe.Core.Centre, Probe.End, Extent,
			[&](int32 Proxy, double MaxFraction) -> double
			{
				const int32 Slot = Tree.GetUserData(Proxy);
				const FColdShape& Info = Cold[Slot];
				if (!Info.Filter.bQueryEnabled)
				{
					return MaxFraction;
				}
				const FCollisionShapeHandle Handle = MakeHandle(Slot);
				const ECollisionFilterResult Result = Filter(Handle, Info.OwnerId, Info.Filter);
				if (Result == ECollisionFilterResult::Ignore)
				{
					return MaxFraction;
				}
				FCollisionProbeCandidate Candidate;
				if (!CollisionProbeTest(Probe, Hot[Slot].Core, 1.0, Candidate))
				{
					return MaxFraction;
				}
				const bool bBlocking = Result == ECollisionFilterResult::Block;
				if (bBlocking && BlockIndex >= 0 && Candidate.Time >= OutHits[BlockIndex].Hit.Time)
				{
					return MaxFraction;
				}
				FCollisionSceneHit SceneHit;
				SceneHit.Hit = CollisionProbeFinish(Probe, Hot[Slot].Core, Candidate);
				SceneHit.Shape = Handle;
				SceneHit.OwnerId = Info.OwnerId;
				SceneHit.bBlocking = bBlocking;
				if (bBlocking && BlockIndex >= 0)
				{
					OutHits[BlockIndex] = SceneHit;
				}
				else
				{
					OutHits.push_back(SceneHit);
					BlockIndex = bBlocking ? int32(OutHits.size()) - 1 : BlockIndex;
				}
				// Only a block clips: touches beyond it are dropped below.
				const double Time = SceneHit.Hit.Time;
				if (bBlocking)
				{
					Clip = Time > 0.0 ? Time : 1.e-300;
					return Clip;
				}
				return MaxFraction;
			},
			CandidateTypes(Filter), Clip);
	}
	const double BlockTime = BlockIndex >= 0 ? OutHits[BlockIndex].Hit.Time : 2.0;
	OutHits.erase(std::remove_if(OutHits.begin(), OutHits.end(),
								 [BlockTime](const FCollisionSceneHit& H)
								 { return !H.bBlocking && H.Hit.Time > BlockTime; }),
				  OutHits.end());
	std::sort(OutHits.begin(), OutHits.end(),
			  [](const FCollisionSceneHit& A, const FCollisionSceneHit& B)
			  {
				  if (A.Hit.Time != B.Hit.Time)
				  {
					  return A.Hit.Time < B.Hit.Time;
				  }
				  // The block goes last among equals, as the engine lists it after its touches.
				  if (A.bBlocking != B.bBlocking)
				  {
					  return !A.bBlocking;
				  }
				  return A.Shape.Index < B.Shape.Index;
			  });
	return BlockIndex >= 0;
}

template <typename FFilter>
FCollisionSceneHit FCollisionScene::RaycastSingle(const FCollisionRayInput& Input, FFilter&& Filter) const
{
	return CastSingle(FCollisionProbe(Input), FVector(0.0, 0.0, 0.0), Filter);
}

template <typename FFilter>
FCollisionSceneHit FCollisionScene::SweepSingle(const FCollisionSweepInput& Input, FFilter&& Filter) const
{
	return CastSingle(FCollisionProbe(Input), SweepExtent(Input), Filter);
}

template <typename FFilter>
bool FCollisionScene::RaycastMulti(const FCollisionRayInput& Input, FFilter&& Filter,
								   std::vector<FCollisionSceneHit>& OutHits) const
{
	return CastMulti(FCollisionProbe(Input), FVector(0.0, 0.0, 0.0), Filter, OutHits);
}

template <typename FFilter>
bool FCollisionScene::SweepMulti(const FCollisionSweepInput& Input, FFilter&& Filter,
								 std::vector<FCollisionSceneHit>& OutHits) const
{
	return CastMulti(FCollisionProbe(Input), SweepExtent(Input), Filter, OutHits);
}

template <typename FFilter>
bool FCollisionScene::OverlapAny(const FCollisionGeometry& Geometry, const FCollisionPose& Pose, FFilter&& Filter,
								 bool bBlockingOnly) const
{
	bool bFound = false;
	const FCollisionCore Probe = CollisionMakeCore(Geometry, Pose.Rotation, Pose.Location);
	const FBox Box = ComputeBox(Geometry, Pose);
	for (const FCollisionDynamicTree& Tree : Trees)
	{
		if (bFound)
		{
			break;
		}
		Tree.Query(
			Box,
			[&](int32 Proxy) -> bool
			{
				const int32 Slot = Tree.GetUserData(Proxy);
				const FColdShape& Info = Cold[Slot];
				if (!Info.Filter.bQueryEnabled)
				{
					return true;
				}
				const ECollisionFilterResult Result = Filter(MakeHandle(Slot), Info.OwnerId, Info.Filter);
				if (Result == ECollisionFilterResult::Ignore ||
					(bBlockingOnly && Result != ECollisionFilterResult::Block))
				{
					return true;
				}
				bFound = CollisionCoresOverlap(Probe, Hot[Slot].Core);
				return !bFound;
			},
			CandidateTypes(Filter));
	}
	return bFound;
}

template <typename FFilter>
bool FCollisionScene::OverlapMulti(const FCollisionGeometry& Geometry, const FCollisionPose& Pose, FFilter&& Filter,
								   std::vector<FCollisionSceneOverlap>& OutOverlaps) const
{
	OutOverlaps.clear();
	bool bBlocking = false;
	const FCollisionCore Probe = CollisionMakeCore(Geometry, Pose.Rotation, Pose.Location);
	const FBox Box = ComputeBox(Geometry, Pose);
	for (const FCollisionDynamicTree& Tree : Trees)
	{
		Tree.Query(
			Box,
			[&](int32 Proxy) -> bool
			{
				const int32 Slot = Tree.GetUserData(Proxy);
				const FColdShape& Info = Cold[Slot];
				if (!Info.Filter.bQueryEnabled)
				{
					return true;
				}
				const FCollisionShapeHandle Handle = MakeHandle(Slot);
				const ECollisionFilterResult Result = Filter(Handle, Info.OwnerId, Info.Filter);
				if (Result == ECollisionFilterResult::Ignore || !CollisionCoresOverlap(Probe, Hot[Slot].Core))
				{
					return true;
				}
				FCollisionSceneOverlap Overlap;
				Overlap.Shape = Handle;
				Overlap.OwnerId = Info.OwnerId;
				Overlap.bBlocking = Result == ECollisionFilterResult::Block;
				bBlocking = bBlocking || Overlap.bBlocking;
				OutOverlaps.push_back(Overlap);
				return true;
			},
			CandidateTypes(Filter));
	}
	return bBlocking;
}
