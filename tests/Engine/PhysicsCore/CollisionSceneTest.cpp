// The collision scene: single and multi traces and sweeps, overlaps and closest points over seeded random scenes,
// checked against a scan of every shape with the single-shape queries; filters and the response rule.

#include "Headless/Collision/CollisionScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

namespace
{
	// Four normal draws scaled to unit length give a rotation spread evenly over all directions;
	// uniform draws would favour some of them.
	FQuat RandomRotation(std::mt19937& Rng)
	{
		std::normal_distribution<double> N(0.0, 1.0);
		const double X = N(Rng), Y = N(Rng), Z = N(Rng), W = N(Rng);
		const double S = std::sqrt(X * X + Y * Y + Z * Z + W * W);
		return FQuat(X / S, Y / S, Z / S, W / S);
	}

	// Draws type, size, pose and filter from the shared generator. Adding or removing a draw here
	// shifts the values that follow, and so changes the world for each seed.
	FCollisionSceneShapeDef RandomShape(std::mt19937& Rng, int64 Owner)
	{
		std::uniform_real_distribution<double> Coord(-1000.0, 1000.0);
		std::uniform_real_distribution<double> Size(5.0, 60.0);
		FCollisionSceneShapeDef Def;
		switch (Rng() % 3)
		{
			case 0:
				Def.Geometry = FCollisionGeometry::MakeSphere(Size(Rng));
				break;
			case 1:
			{
				const double R = Size(Rng);
				// At least 5 is added to the radius, so the half height is never short enough to
				// be raised to the radius.
				Def.Geometry = FCollisionGeometry::MakeCapsule(R, R + Size(Rng));
				break;
			}
			default:
				Def.Geometry = FCollisionGeometry::MakeBox(FVector(Size(Rng), Size(Rng), Size(Rng)));
				break;
		}
		// About half the shapes stay unturned, so both axis-aligned and rotated geometry is
		// covered. Z is squeezed to -200..200, which packs the shapes into a flat layer and makes
		// hits more frequent.
		Def.Pose = FCollisionPose(Rng() % 2 ? RandomRotation(Rng) : FQuat(0, 0, 0, 1),
								  FVector(Coord(Rng), Coord(Rng), Coord(Rng) * 0.2));
		Def.OwnerId = Owner;
		Def.Filter.ObjectType = uint8(Rng() % 4);
		// Channel 5 is the one TestFilter reads; the values 0, 1 and 2 are ignore, overlap and
		// block.
		Def.Filter.Responses[5] = uint8(Rng() % 3);
		// About one shape in ten is off for queries, so BruteForce has to skip these itself.
		Def.Filter.bQueryEnabled = Rng() % 10 != 0;
		Def.bStatic = Rng() % 2 == 0;
		return Def;
	}

	// Blocks or touches by the shape's response to channel 5, and ignores odd owners below 40.
	ECollisionFilterResult TestFilter(FCollisionShapeHandle, int64 OwnerId, const FCollisionFilterData& Filter)
	{
		// Owner ids are given out from 0 upward, so this drops up to 20 shapes whatever their
		// responses say.
		if (OwnerId < 40 && OwnerId % 2 == 1)
		{
			return ECollisionFilterResult::Ignore;
		}
		// The null pointer means the trace brings no responses of its own, so the shape's response
		// alone decides.
		return CollisionFilterResultFromResponse(CollisionChannelResponse(5, nullptr, Filter));
	}

	// Handles lists just the live shapes. The brute-force scans walk it in place of the scene's
	// tree, so a removal has to update both.
	struct FWorld
	{
		FCollisionScene Scene;
		std::vector<FCollisionShapeHandle> Handles;
	};

	// With Count at 400 this adds 400 shapes, makes 200 moves and removes 40, leaving 360. Owner
	// ids are the insertion numbers, so after the removals they no longer match positions in
	// Handles.
	void BuildWorld(std::mt19937& Rng, FWorld& World, int32 Count)
	{
		for (int32 I = 0; I < Count; ++I)
		{
			World.Handles.push_back(World.Scene.AddShape(RandomShape(Rng, I)));
		}
		// Move and remove some so slots, generations and fat boxes are exercised.
		std::uniform_real_distribution<double> Move(-40.0, 40.0);
		for (int32 I = 0; I < Count / 2; ++I)
		{
			// The same shape can be drawn more than once, so some take several moves and others
			// none.
			const FCollisionShapeHandle H = World.Handles[Rng() % World.Handles.size()];
			FCollisionPose Pose = World.Scene.GetPose(H);
			Pose.Location += FVector(Move(Rng), Move(Rng), Move(Rng));
			World.Scene.SetShapePose(H, Pose);
		}
		for (int32 I = 0; I < Count / 10; ++I)
		{
			const size_t Index = Rng() % World.Handles.size();
			// The scene needs the handle, so the removal there comes before the handle is erased
			// from the list.
			World.Scene.RemoveShape(World.Handles[Index]);
			World.Handles.erase(World.Handles.begin() + Index);
		}
	}

	// Finds the expected hits by running a single-shape query on each live shape, with no tree
	// involved. It keeps hits that lie beyond the first block too; CompareSingleAndMulti cuts
	// those off.
	template <typename FQuery>
	void BruteForce(const FWorld& World, FQuery&& Query, std::vector<FCollisionSceneHit>& OutHits)
	{
		OutHits.clear();
		for (FCollisionShapeHandle H : World.Handles)
		{
			const FCollisionFilterData& Filter = World.Scene.GetFilter(H);
			// The scene skips shapes with queries off before it takes the filter's answer into
			// account, and TestFilter does not look at this flag, so it is checked here.
			if (!Filter.bQueryEnabled)
			{
				continue;
			}
			const ECollisionFilterResult Result = TestFilter(H, World.Scene.GetOwnerId(H), Filter);
			if (Result == ECollisionFilterResult::Ignore)
			{
				continue;
			}
			const FCollisionQueryHit Hit = Query(World.Scene.GetGeometry(H), World.Scene.GetPose(H));
			if (Hit.bHit)
			{
				OutHits.push_back(
					FCollisionSceneHit{Hit, H, World.Scene.GetOwnerId(H), Result == ECollisionFilterResult::Block});
			}
		}
	}

	// Derives from the full list what the single and multi queries must return: the earliest
	// block, and the touches up to it. With touches at 0.2, 0.5 and 0.7 and a block at 0.5, the
	// multi query must give 0.2, 0.5 and then the block.
	void CompareSingleAndMulti(const FWorld& World, const std::vector<FCollisionSceneHit>& All,
							   const FCollisionSceneHit& Single, bool bMultiBlock,
							   const std::vector<FCollisionSceneHit>& Multi)
	{
		// Hit times lie in 0..1, so 2.0 stands for no block and lets each touch through the
		// comparison below.
		double BlockTime = 2.0;
		for (const FCollisionSceneHit& H : All)
		{
			if (H.bBlocking && H.Hit.Time < BlockTime)
			{
				BlockTime = H.Hit.Time;
			}
		}
		// An ASSERT in a helper leaves only the helper, which is why the calling test asks
		// HasFatalFailure after each trial.
		ASSERT_EQ(Single.Hit.bHit, BlockTime <= 1.0);
		if (Single.Hit.bHit)
		{
			// Exact equality holds because both sides run the same query on the same inputs. The
			// shape itself is not compared with the scan, as two shapes can tie, for instance when
			// a sweep starts inside both.
			EXPECT_EQ(Single.Hit.Time, BlockTime);
			EXPECT_TRUE(World.Scene.IsValid(Single.Shape));
			EXPECT_EQ(Single.OwnerId, World.Scene.GetOwnerId(Single.Shape));
		}
		EXPECT_EQ(bMultiBlock, Single.Hit.bHit);
		// A multiset keeps repeated times, so losing one of two touches at the same time is
		// noticed.
		std::multiset<double> ExpectedTouches;
		for (const FCollisionSceneHit& H : All)
		{
			// A touch at exactly the block's time is still reported, hence the inclusive
			// comparison.
			if (!H.bBlocking && H.Hit.Time <= BlockTime)
			{
				ExpectedTouches.insert(H.Hit.Time);
			}
		}
		std::multiset<double> Touches;
		for (size_t I = 0; I < Multi.size(); ++I)
		{
			if (I > 0)
			{
				EXPECT_LE(Multi[I - 1].Hit.Time, Multi[I].Hit.Time) << "sorted by time";
			}
			if (Multi[I].bBlocking)
			{
				// This allows at most one block in the list and requires every touch to come
				// before it.
				EXPECT_EQ(I, Multi.size() - 1) << "the block comes last";
				EXPECT_EQ(Multi[I].Hit.Time, BlockTime);
			}
			else
			{
				Touches.insert(Multi[I].Hit.Time);
			}
		}
		EXPECT_EQ(Touches, ExpectedTouches);
	}
} // namespace

TEST(CollisionScene, TracesAndSweepsMatchBruteForce)
{
	std::mt19937 Rng(99u);
	FWorld World;
	BuildWorld(Rng, World, 400);
	ASSERT_TRUE(World.Scene.Validate());
	// The range reaches 100 past the shapes' centres, so some queries begin or end outside the
	// populated area.
	std::uniform_real_distribution<double> Coord(-1100.0, 1100.0);
	std::vector<FCollisionSceneHit> All, Multi;
	int32 Blocked = 0;
	for (int32 Trial = 0; Trial < 300; ++Trial)
	{
		SCOPED_TRACE(Trial);
		const FVector Start(Coord(Rng), Coord(Rng), Coord(Rng) * 0.2);
		const FVector End(Coord(Rng), Coord(Rng), Coord(Rng) * 0.2);
		// Even trials cast rays and odd trials sweep shapes, 150 of each.
		if (Trial % 2 == 0)
		{
			const FCollisionRayInput Ray{Start, End};
			BruteForce(
				World,
				[&](const FCollisionGeometry& G, const FCollisionPose& P) { return CollisionRaycast(Ray, G, P); }, All);
			const FCollisionSceneHit Single = World.Scene.RaycastSingle(Ray, TestFilter);
			const bool bBlock = World.Scene.RaycastMulti(Ray, TestFilter, Multi);
			CompareSingleAndMulti(World, All, Single, bBlock, Multi);
			Blocked += Single.Hit.bHit ? 1 : 0;
		}
		else
		{
			FCollisionSweepInput Sweep;
			// Odd trials still cover all three remainders: trial 1 sweeps a capsule, 3 a sphere
			// and 5 a box.
			Sweep.Geometry = Trial % 3 == 0 ? FCollisionGeometry::MakeSphere(20.0)
											: (Trial % 3 == 1 ? FCollisionGeometry::MakeCapsule(15.0, 40.0)
															  : FCollisionGeometry::MakeBox(FVector(10, 20, 30)));
			Sweep.Rotation = RandomRotation(Rng);
			Sweep.Start = Start;
			Sweep.End = End;
			BruteForce(
				World,
				[&](const FCollisionGeometry& G, const FCollisionPose& P) { return CollisionSweep(Sweep, G, P); }, All);
			const FCollisionSceneHit Single = World.Scene.SweepSingle(Sweep, TestFilter);
			const bool bBlock = World.Scene.SweepMulti(Sweep, TestFilter, Multi);
			CompareSingleAndMulti(World, All, Single, bBlock, Multi);
			Blocked += Single.Hit.bHit ? 1 : 0;
		}
		if (HasFatalFailure())
		{
			return;
		}
	}
	// Guards against a world so sparse that the comparison would pass mostly on misses: more than
	// 60 of the 300 queries must block.
	EXPECT_GT(Blocked, 60);
}

TEST(CollisionScene, OverlapsMatchBruteForce)
{
	std::mt19937 Rng(5u);
	FWorld World;
	BuildWorld(Rng, World, 400);
	std::uniform_real_distribution<double> Coord(-1000.0, 1000.0);
	int32 NonEmpty = 0;
	for (int32 Trial = 0; Trial < 300; ++Trial)
	{
		const FCollisionGeometry Probe = Trial % 3 == 0
											 ? FCollisionGeometry::MakeSphere(60.0)
											 : (Trial % 3 == 1 ? FCollisionGeometry::MakeCapsule(40.0, 90.0)
															   : FCollisionGeometry::MakeBox(FVector(50, 60, 70)));
		const FCollisionPose Pose(RandomRotation(Rng), FVector(Coord(Rng), Coord(Rng), Coord(Rng) * 0.2));
		// Slot indices are enough to identify shapes here, since no two live shapes share a slot
		// and nothing is added during the loop. A set also removes the order in which the tree
		// visits them.
		std::set<int32> Expected;
		bool bExpectedBlock = false;
		for (FCollisionShapeHandle H : World.Handles)
		{
			const FCollisionFilterData& Filter = World.Scene.GetFilter(H);
			const ECollisionFilterResult Result = TestFilter(H, World.Scene.GetOwnerId(H), Filter);
			if (!Filter.bQueryEnabled || Result == ECollisionFilterResult::Ignore)
			{
				continue;
			}
			if (CollisionOverlap(Probe, Pose, World.Scene.GetGeometry(H), World.Scene.GetPose(H)))
			{
				Expected.insert(H.Index);
				bExpectedBlock = bExpectedBlock || Result == ECollisionFilterResult::Block;
			}
		}
		std::vector<FCollisionSceneOverlap> Overlaps;
		// The return value says whether a blocking shape was among the overlaps, not whether the
		// list is non-empty.
		EXPECT_EQ(World.Scene.OverlapMulti(Probe, Pose, TestFilter, Overlaps), bExpectedBlock);
		std::set<int32> Found;
		for (const FCollisionSceneOverlap& O : Overlaps)
		{
			Found.insert(O.Shape.Index);
		}
		EXPECT_EQ(Found, Expected);
		// Without the last argument a mere touch is enough; with true only blocking shapes count.
		EXPECT_EQ(World.Scene.OverlapAny(Probe, Pose, TestFilter), !Expected.empty());
		EXPECT_EQ(World.Scene.OverlapAny(Probe, Pose, TestFilter, true), bExpectedBlock);
		NonEmpty += Expected.empty() ? 0 : 1;
	}
	EXPECT_GT(NonEmpty, 30);
}

TEST(CollisionScene, HandlesFiltersAndClosestPoint)
{
	FCollisionScene Scene;
	FCollisionSceneShapeDef Floor;
	Floor.Geometry = FCollisionGeometry::MakeBox(FVector(500, 500, 50));
	Floor.Pose.Location = FVector(0, 0, -50);
	Floor.OwnerId = 1;
	Floor.bStatic = true;
	FCollisionSceneShapeDef Ball;
	Ball.Geometry = FCollisionGeometry::MakeSphere(20);
	// The ball spans z from 80 to 120, above the floor's top at 0, so a ray down the Z axis meets
	// it first.
	Ball.Pose.Location = FVector(0, 0, 100);
	Ball.OwnerId = 2;
	Ball.Filter.ObjectType = 3;
	const FCollisionShapeHandle FloorHandle = Scene.AddShape(Floor);
	const FCollisionShapeHandle BallHandle = Scene.AddShape(Ball);
	auto BlockAll = [](FCollisionShapeHandle, int64, const FCollisionFilterData&)
	{ return ECollisionFilterResult::Block; };
	auto IgnoreBall = [](FCollisionShapeHandle, int64 Owner, const FCollisionFilterData&)
	{ return Owner == 2 ? ECollisionFilterResult::Ignore : ECollisionFilterResult::Block; };

	const FCollisionRayInput Down{FVector(0, 0, 500), FVector(0, 0, -500)};
	FCollisionSceneHit Hit = Scene.RaycastSingle(Down, BlockAll);
	ASSERT_TRUE(Hit.Hit.bHit);
	EXPECT_EQ(Hit.OwnerId, 2);
	// 100 plus the radius of 20.
	EXPECT_NEAR(Hit.Hit.Location.Z, 120.0, 1.e-9);
	Hit = Scene.RaycastSingle(Down, IgnoreBall);
	ASSERT_TRUE(Hit.Hit.bHit);
	// An ignored shape is passed through and does not end the trace, so the ray goes on to the
	// floor.
	EXPECT_EQ(Hit.Shape, FloorHandle);
	EXPECT_NEAR(Hit.Hit.Location.Z, 0.0, 1.e-9);

	// Object-type masks: only type 3.
	auto OnlyType3 = [](FCollisionShapeHandle, int64, const FCollisionFilterData& F)
	{ return CollisionObjectTypeMatches(1u << 3, F) ? ECollisionFilterResult::Block : ECollisionFilterResult::Ignore; };
	// The ray starts at z = 50, already below the ball. Only the floor is in its path, and that is
	// not of type 3.
	EXPECT_EQ(Scene.RaycastSingle(FCollisionRayInput{FVector(0, 0, 50), FVector(0, 0, -500)}, OnlyType3).Hit.bHit,
			  false);

	// Moving the ball and turning its queries off.
	Scene.SetShapePose(BallHandle, FCollisionPose(FQuat(0, 0, 0, 1), FVector(300, 0, 100)));
	// The ball is now at x = 300. A tree still holding its old bounds could lose it or offer it at
	// the old place.
	EXPECT_EQ(Scene.RaycastSingle(Down, BlockAll).Shape, FloorHandle);
	// The filter is copied, changed and handed back through SetShapeFilter, which lets the scene
	// keep its own records in step.
	FCollisionFilterData Off = Scene.GetFilter(BallHandle);
	Off.bQueryEnabled = false;
	Scene.SetShapeFilter(BallHandle, Off);
	// The ray passes through the ball's new position but ends at z = 50, before the floor, so a
	// miss can only come from the disabled flag.
	EXPECT_FALSE(Scene.RaycastSingle(FCollisionRayInput{FVector(300, 0, 500), FVector(300, 0, 50)}, BlockAll).Hit.bHit);
	EXPECT_TRUE(Scene.Validate());

	// Closest point, as GetClosestPointOnCollision answers.
	EXPECT_NEAR(Scene.ClosestPoint(FloorHandle, FVector(0, 0, 30)).Distance, 30.0, 1.e-9);
	// The point is inside the floor, and the distance is then exactly 0, not negative.
	EXPECT_EQ(Scene.ClosestPoint(FloorHandle, FVector(0, 0, -30)).Distance, 0.0);
	EXPECT_TRUE(Scene.SetShapeGeometry(BallHandle, FCollisionGeometry::MakeSphere(40)));
	// The ball's centre is 100 away and its new radius is 40. Its queries are still off, so
	// closest points do not depend on that flag.
	EXPECT_NEAR(Scene.ClosestPoint(BallHandle, FVector(300, 0, 200)).Distance, 60.0, 1.e-9);

	// A removed shape's handle goes stale, and a reused slot gets a new generation.
	EXPECT_TRUE(Scene.RemoveShape(BallHandle));
	EXPECT_FALSE(Scene.IsValid(BallHandle));
	// Removing through a stale handle is refused and changes nothing.
	EXPECT_FALSE(Scene.RemoveShape(BallHandle));
	// A distance of -1 marks a stale handle and cannot be confused with 0, the answer for a point
	// inside.
	EXPECT_EQ(Scene.ClosestPoint(BallHandle, FVector(0, 0, 0)).Distance, -1.0);
	const FCollisionShapeHandle Again = Scene.AddShape(Ball);
	// The freed slot is used again, so the index alone cannot tell the old shape from the new one.
	EXPECT_EQ(Again.Index, BallHandle.Index);
	EXPECT_NE(Again, BallHandle);
	EXPECT_TRUE(Scene.IsValid(Again));
	EXPECT_EQ(Scene.GetShapeCount(), 2);
	EXPECT_TRUE(Scene.Validate());

	// Bad input never poisons the tree: a NaN pose is refused, hand-made bad geometry is checked again.
	const double NaN = std::nan("");
	EXPECT_FALSE(Scene.SetShapePose(Again, FCollisionPose(FQuat(0, 0, 0, 1), FVector(NaN, 0, 0))));
	// A refused pose leaves the earlier one in place.
	EXPECT_EQ(Scene.GetPose(Again).Location, Ball.Pose.Location);
	FCollisionSceneShapeDef Bad;
	// Setting the fields directly goes round the checks in the Make functions, so AddShape has to
	// repeat them.
	Bad.Geometry.Type = ECollisionGeometryType::Box;
	Bad.Geometry.BoxHalfExtent = FVector(-1, NaN, 5);
	Bad.Pose.Location = FVector(NaN, 1, 1);
	const FCollisionShapeHandle BadHandle = Scene.AddShape(Bad);
	// The negative and NaN extents become 0 one by one, and the valid 5 is kept.
	EXPECT_EQ(Scene.GetGeometry(BadHandle).BoxHalfExtent, FVector(0, 0, 5));
	// The location is handled as a whole: one NaN component resets all three to 0, including the
	// two valid ones.
	EXPECT_EQ(Scene.GetPose(BadHandle).Location, FVector(0, 0, 0));
	EXPECT_TRUE(Scene.Validate());
}

TEST(CollisionScene, ResponseRule)
{
	// The lesser response wins, both ways round.
	struct FCase
	{
		uint8 A;
		uint8 B;
		uint8 Expected;
	};
	// Responses are ordered 0 ignore, 1 overlap, 2 block, so the smaller number is the weaker
	// response.
	const FCase Cases[] = {{0, 2, 0}, {2, 0, 0}, {1, 2, 1}, {2, 1, 1}, {2, 2, 2}, {1, 1, 1}, {0, 1, 0}};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(CollisionMinResponse(Case.A, Case.B), Case.Expected);
	}
	// Responses are indexed by the other object's type: this one blocks type 0, overlaps type 1
	// and ignores the rest, including its own type 2.
	FCollisionFilterData Pawn;
	Pawn.ObjectType = 2;
	Pawn.SetAllResponses(CollisionResponseIgnore);
	Pawn.Responses[0] = CollisionResponseBlock;
	Pawn.Responses[1] = CollisionResponseOverlap;
	FCollisionFilterData Wall;
	// Wall and Prop keep their default responses, which the results below show to be block where
	// they are read.
	Wall.ObjectType = 0;
	FCollisionFilterData Prop;
	Prop.ObjectType = 1;
	FCollisionFilterData OtherPawn = Pawn;
	EXPECT_EQ(CollisionPairResponse(Pawn, Wall), CollisionResponseBlock);
	// Pawn answers overlap to type 1 and Prop answers block to type 2; the weaker one decides.
	EXPECT_EQ(CollisionPairResponse(Pawn, Prop), CollisionResponseOverlap);
	EXPECT_EQ(CollisionPairResponse(Pawn, OtherPawn), CollisionResponseIgnore);
	// A visibility trace (channel 4): the wall blocks it; a trace whose own responses overlap walls only overlaps.
	EXPECT_EQ(CollisionChannelResponse(4, nullptr, Wall), CollisionResponseBlock);
	uint8 Responses[CollisionChannelCount];
	for (uint8& R : Responses)
	{
		R = CollisionResponseOverlap;
	}
	// The trace's own overlap is weaker than the wall's block, so the pair gives overlap.
	EXPECT_EQ(CollisionChannelResponse(4, Responses, Wall), CollisionResponseOverlap);
	EXPECT_EQ(CollisionChannelResponse(4, nullptr, Pawn), CollisionResponseIgnore);
	// The mask holds one bit per object type: bits 0 and 1 are set, and Prop is type 1.
	EXPECT_TRUE(CollisionObjectTypeMatches((1u << 0) | (1u << 1), Prop));
	EXPECT_FALSE(CollisionObjectTypeMatches(1u << 0, Pawn));
	EXPECT_EQ(Wall.GetResponse(40), CollisionResponseIgnore);
}

namespace
{
	// TestFilter for object types 0 and 2 only, saying so to the tree (the tree then skips the other types).
	struct FTypesZeroAndTwoFilter
	{
		// Bits 0 and 2 are set. Each type left out must be one the call operator ignores, since
		// the tree may drop those shapes without asking.
		uint32 CandidateTypeMask() const { return 0b101u; }
		ECollisionFilterResult operator()(FCollisionShapeHandle Handle, int64 OwnerId,
										  const FCollisionFilterData& Filter) const
		{
			// Repeats the mask's rule, so the filter is right even for a shape of another type
			// that the tree does pass on.
			if (Filter.ObjectType != 0 && Filter.ObjectType != 2)
			{
				return ECollisionFilterResult::Ignore;
			}
			return TestFilter(Handle, OwnerId, Filter);
		}
	};

	// The same decisions without the hint: every candidate reaches the filter.
	ECollisionFilterResult TypesZeroAndTwoUnhinted(FCollisionShapeHandle Handle, int64 OwnerId,
												   const FCollisionFilterData& Filter)
	{
		// A plain function has no CandidateTypeMask member, so the tree gets no hint. Forwarding
		// to the same operator keeps the decisions identical and leaves pruning as the only
		// difference.
		return FTypesZeroAndTwoFilter()(Handle, OwnerId, Filter);
	}

	// Compares position by position, so the order must match too. The size check is an ASSERT
	// because the loop indexes both vectors.
	void ExpectSameHits(const std::vector<FCollisionSceneHit>& A, const std::vector<FCollisionSceneHit>& B)
	{
		ASSERT_EQ(A.size(), B.size());
		for (size_t I = 0; I < A.size(); ++I)
		{
			EXPECT_EQ(A[I].Shape, B[I].Shape);
			EXPECT_EQ(A[I].Hit.Time, B[I].Hit.Time);
			EXPECT_EQ(A[I].bBlocking, B[I].bBlocking);
		}
	}
} // namespace

// A filter's candidate types prune the tree without changing any answer, also after shapes change object type.
TEST(CollisionScene, CandidateTypesPruneWithoutChangingAnswers)
{
	std::mt19937 Rng(2718u);
	FWorld World;
	BuildWorld(Rng, World, 400);
	std::uniform_real_distribution<double> Coord(-1100.0, 1100.0);
	std::vector<FCollisionSceneHit> Hinted, Unhinted;
	std::vector<FCollisionSceneOverlap> HintedOverlaps, UnhintedOverlaps;
	for (int32 Trial = 0; Trial < 200; ++Trial)
	{
		SCOPED_TRACE(Trial);
		// Halfway through, every fourth shape moves to the next type, with 3 wrapping to 0. Type
		// information kept in the tree must follow, or the hinted queries would skip shapes that
		// now match.
		if (Trial == 100)
		{
			for (size_t I = 0; I < World.Handles.size(); I += 4)
			{
				FCollisionFilterData Filter = World.Scene.GetFilter(World.Handles[I]);
				Filter.ObjectType = uint8((Filter.ObjectType + 1) % 4);
				World.Scene.SetShapeFilter(World.Handles[I], Filter);
			}
			ASSERT_TRUE(World.Scene.Validate());
		}
		const FVector Start(Coord(Rng), Coord(Rng), Coord(Rng) * 0.2);
		const FVector End(Coord(Rng), Coord(Rng), Coord(Rng) * 0.2);
		const FCollisionRayInput Ray{Start, End};
		const FCollisionSceneHit A = World.Scene.RaycastSingle(Ray, FTypesZeroAndTwoFilter());
		const FCollisionSceneHit B = World.Scene.RaycastSingle(Ray, TypesZeroAndTwoUnhinted);
		EXPECT_EQ(A.Hit.bHit, B.Hit.bHit);
		EXPECT_EQ(A.Hit.Time, B.Hit.Time);
		// Holds on a miss too, where neither result names a shape.
		EXPECT_EQ(A.Shape, B.Shape);
		// Each call writes to its own vector, so the order in which the two arguments are
		// evaluated does not matter.
		EXPECT_EQ(World.Scene.RaycastMulti(Ray, FTypesZeroAndTwoFilter(), Hinted),
				  World.Scene.RaycastMulti(Ray, TypesZeroAndTwoUnhinted, Unhinted));
		ExpectSameHits(Hinted, Unhinted);

		FCollisionSweepInput Sweep;
		Sweep.Geometry = FCollisionGeometry::MakeSphere(20.0);
		Sweep.Start = Start;
		Sweep.End = End;
		const FCollisionSceneHit C = World.Scene.SweepSingle(Sweep, FTypesZeroAndTwoFilter());
		const FCollisionSceneHit D = World.Scene.SweepSingle(Sweep, TypesZeroAndTwoUnhinted);
		EXPECT_EQ(C.Hit.Time, D.Hit.Time);
		EXPECT_EQ(C.Shape, D.Shape);

		const FCollisionGeometry Ball = FCollisionGeometry::MakeSphere(80.0);
		const FCollisionPose Pose(FQuat(0, 0, 0, 1), Start);
		EXPECT_EQ(World.Scene.OverlapAny(Ball, Pose, FTypesZeroAndTwoFilter()),
				  World.Scene.OverlapAny(Ball, Pose, TypesZeroAndTwoUnhinted));
		EXPECT_EQ(World.Scene.OverlapMulti(Ball, Pose, FTypesZeroAndTwoFilter(), HintedOverlaps),
				  World.Scene.OverlapMulti(Ball, Pose, TypesZeroAndTwoUnhinted, UnhintedOverlaps));
		ASSERT_EQ(HintedOverlaps.size(), UnhintedOverlaps.size());
		// The tree must report the remaining shapes in the same order with and without pruning, so
		// no sorting is done first.
		for (size_t I = 0; I < HintedOverlaps.size(); ++I)
		{
			EXPECT_EQ(HintedOverlaps[I].Shape, UnhintedOverlaps[I].Shape);
		}
		// Stops after the first bad trial, since a fatal failure inside ExpectSameHits returns
		// only from that helper.
		if (HasFatalFailure())
		{
			return;
		}
	}
}
