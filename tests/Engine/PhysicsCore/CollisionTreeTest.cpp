// The dynamic AABB tree: structure after random creates, moves and destroys, and queries equal to a brute-force
// scan of the leaves' fat boxes.

#include "Headless/Collision/CollisionDynamicTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace
{
	// Centres spread over ±1000 in X and Y but only ±200 in Z, so boxes crowd into a flat slab and
	// overlap more often. The order in which constructor arguments are evaluated is not fixed by
	// the language, so a seed can give other coordinates on another compiler; checks should not
	// rely on particular positions.
	FBox RandomBox(std::mt19937& Rng)
	{
		std::uniform_real_distribution<double> Coord(-1000.0, 1000.0);
		std::uniform_real_distribution<double> Size(1.0, 80.0);
		const FVector Centre(Coord(Rng), Coord(Rng), Coord(Rng) * 0.2);
		const FVector Half(Size(Rng), Size(Rng), Size(Rng));
		return FBox(Centre - Half, Centre + Half);
	}

	// Closed intervals: boxes that only touch count as overlapping, e.g. a Max.X of 10 against a
	// Min.X of 10. The tree's query has to agree, since the results are compared exactly.
	bool Overlaps(const FBox& A, const FBox& B)
	{
		return A.Min.X <= B.Max.X && B.Min.X <= A.Max.X && A.Min.Y <= B.Max.Y && B.Min.Y <= A.Max.Y &&
			   A.Min.Z <= B.Max.Z && B.Min.Z <= A.Max.Z;
	}

	// Entry fraction of the segment into Box grown by Extent, or -1.
	double SegmentEntry(const FVector& Start, const FVector& End, const FBox& Box, const FVector& Extent)
	{
		// Slab method: Enter and Exit bound the part of the segment inside all axes handled so
		// far. Starting at 0 and 1 makes a start inside the box return 0 and rejects boxes behind
		// the start or past the end. Example: X runs from 0 to 100, the box spans 20 to 30 and
		// Extent is 10, so the slab is 10 to 40 and gives 0.1 and 0.4.
		double Enter = 0.0;
		double Exit = 1.0;
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			const double Lo = Box.Min[Axis] - Extent[Axis];
			const double Hi = Box.Max[Axis] + Extent[Axis];
			const double D = End[Axis] - Start[Axis];
			// With no motion on this axis the division below would give infinity or NaN. The
			// segment is within the slab for its whole length or misses the box.
			if (D == 0.0)
			{
				if (Start[Axis] < Lo || Start[Axis] > Hi)
				{
					return -1.0;
				}
				continue;
			}
			double T0 = (Lo - Start[Axis]) / D;
			double T1 = (Hi - Start[Axis]) / D;
			// Motion in the negative direction crosses Hi first, so the two fractions come out
			// reversed.
			if (T0 > T1)
			{
				std::swap(T0, T1);
			}
			Enter = std::max(Enter, T0);
			Exit = std::min(Exit, T1);
			// Strict, so a segment that just grazes an edge or corner (Enter equal to Exit) still
			// counts as a hit.
			if (Enter > Exit)
			{
				return -1.0;
			}
		}
		return Enter;
	}
} // namespace

TEST(CollisionTree, RandomEditsKeepTheTreeValid)
{
	std::mt19937 Rng(77u);
	FCollisionDynamicTree Tree(5.0);
	EXPECT_TRUE(Tree.Validate());
	EXPECT_EQ(Tree.GetHeight(), -1);
	// Parallel arrays: Boxes[I] is the last box passed for Proxies[I], so both must be pushed and
	// erased together.
	std::vector<int32> Proxies;
	std::vector<FBox> Boxes;
	for (int32 Step = 0; Step < 3000; ++Step)
	{
		// Out of ten, five values create, three move and two destroy, so the tree grows by about
		// 0.3 proxies a step, to roughly 900 at the end.
		const uint32 Op = Rng() % 10;
		if (Op < 5 || Proxies.empty())
		{
			const FBox Box = RandomBox(Rng);
			Proxies.push_back(Tree.CreateProxy(Box, int32(Proxies.size()), Rng() % 2 == 0));
			Boxes.push_back(Box);
		}
		else if (Op < 8)
		{
			const size_t Index = Rng() % Proxies.size();
			std::uniform_real_distribution<double> Move(-30.0, 30.0);
			const FVector Delta(Move(Rng), Move(Rng), Move(Rng));
			const FBox Moved(Boxes[Index].Min + Delta, Boxes[Index].Max + Delta);
			// The return value is ignored on purpose: whether or not the leaf had to be refitted,
			// its fat box must contain the moved box.
			Tree.MoveProxy(Proxies[Index], Moved, Delta);
			Boxes[Index] = Moved;
			const FBox& Fat = Tree.GetFatBounds(Proxies[Index]);
			ASSERT_TRUE(Fat.Min.X <= Moved.Min.X && Fat.Max.X >= Moved.Max.X && Fat.Min.Z <= Moved.Min.Z &&
						Fat.Max.Z >= Moved.Max.Z)
				<< "the fat box must hold the moved box";
		}
		else
		{
			const size_t Index = Rng() % Proxies.size();
			Tree.DestroyProxy(Proxies[Index]);
			Proxies.erase(Proxies.begin() + Index);
			Boxes.erase(Boxes.begin() + Index);
		}
		if (Step % 50 == 0)
		{
			ASSERT_TRUE(Tree.Validate()) << "after step " << Step;
		}
		// Runs after steps 699, 1399, 2099 and 2799. The edits then carry on with the same proxy
		// ids, so a rebuild must keep them valid.
		if (Step % 700 == 699)
		{
			Tree.Rebuild();
			ASSERT_TRUE(Tree.Validate()) << "after the rebuild at step " << Step;
		}
	}
	ASSERT_TRUE(Tree.Validate());
	EXPECT_EQ(Tree.GetProxyCount(), int32(Proxies.size()));
	// Balanced: far below the proxy count (a list would be as tall as the count).
	EXPECT_LT(Tree.GetHeight(), 4 * 11);
	for (int32 Proxy : Proxies)
	{
		Tree.DestroyProxy(Proxy);
	}
	EXPECT_TRUE(Tree.Validate());
	EXPECT_EQ(Tree.GetHeight(), -1);
	EXPECT_EQ(Tree.GetProxyCount(), 0);
}

TEST(CollisionTree, QueriesMatchBruteForce)
{
	std::mt19937 Rng(4242u);
	FCollisionDynamicTree Tree(2.0);
	std::vector<int32> Proxies;
	for (int32 I = 0; I < 800; ++I)
	{
		Proxies.push_back(Tree.CreateProxy(RandomBox(Rng), I));
	}
	// Churn so the tree is not just freshly built.
	for (int32 I = 0; I < 400; ++I)
	{
		const int32 Index = int32(Rng() % Proxies.size());
		Tree.MoveProxy(Proxies[Index], RandomBox(Rng));
	}
	ASSERT_TRUE(Tree.Validate());
	std::uniform_real_distribution<double> Coord(-1100.0, 1100.0);
	for (int32 Trial = 0; Trial < 400; ++Trial)
	{
		// The second half runs on the rebuilt tree.
		if (Trial == 200)
		{
			const int32 Height = Tree.GetHeight();
			Tree.Rebuild();
			ASSERT_TRUE(Tree.Validate());
			EXPECT_LE(Tree.GetHeight(), Height + 4);
			EXPECT_EQ(Tree.GetProxyCount(), int32(Proxies.size()));
		}
		const FBox Box = RandomBox(Rng);
		// Sets make the comparison independent of the order in which the tree visits its leaves.
		std::set<int32> Found;
		Tree.Query(Box,
				   [&](int32 Proxy)
				   {
					   Found.insert(Proxy);
					   return true;
				   });
		std::set<int32> Expected;
		for (int32 Proxy : Proxies)
		{
			// The reference tests the fat bounds, not the boxes passed in, because the query
			// reports leaves by their fat boxes.
			if (Overlaps(Tree.GetFatBounds(Proxy), Box))
			{
				Expected.insert(Proxy);
			}
		}
		ASSERT_EQ(Found, Expected);

		const FVector Start(Coord(Rng), Coord(Rng), Coord(Rng) * 0.2);
		const FVector End(Coord(Rng), Coord(Rng), Coord(Rng) * 0.2);
		// Odd trials sweep a box with these half extents; even trials cast a bare segment.
		const FVector Extent = (Trial % 2) ? FVector(10.0, 20.0, 5.0) : FVector(0.0, 0.0, 0.0);
		std::set<int32> Reached;
		Tree.RayCast(Start, End, Extent,
					 [&](int32 Proxy, double MaxFraction)
					 {
						 Reached.insert(Proxy);
						 // Handing back MaxFraction leaves the ray unclipped, so every leaf along
						 // it is reported.
						 return MaxFraction;
					 });
		std::set<int32> ExpectedReached;
		// Above the largest possible entry of 1, so even a box first touched at the very end of
		// the segment is accepted.
		double Nearest = 2.0;
		int32 NearestProxy = -1;
		for (int32 Proxy : Proxies)
		{
			const double Entry = SegmentEntry(Start, End, Tree.GetFatBounds(Proxy), Extent);
			if (Entry >= 0.0)
			{
				ExpectedReached.insert(Proxy);
				if (Entry < Nearest)
				{
					Nearest = Entry;
					NearestProxy = Proxy;
				}
			}
		}
		ASSERT_EQ(Reached, ExpectedReached);

		// Clipping to each leaf's entry finds the nearest one.
		double Best = 2.0;
		int32 BestProxy = -1;
		Tree.RayCast(Start, End, Extent,
					 [&](int32 Proxy, double MaxFraction)
					 {
						 // The same function on the same fat box as in the reference loop, which
						 // is why the two fractions can be compared for exact equality afterwards.
						 const double Entry = SegmentEntry(Start, End, Tree.GetFatBounds(Proxy), Extent);
						 if (Entry < 0.0 || Entry >= Best)
						 {
							 return MaxFraction;
						 }
						 Best = Entry;
						 BestProxy = Proxy;
						 // Returning 0 would end the cast, so an entry of 0 becomes a tiny
						 // positive clip instead. With entries 0.6 then 0.3, the ray is cut to 0.6
						 // and then to 0.3.
						 return Entry > 0.0 ? Entry : 1.e-300;
					 });
		// Several boxes can share the nearest entry (a start inside more than one); the fraction is what counts.
		EXPECT_EQ(Best, Nearest);
		EXPECT_EQ(BestProxy >= 0, NearestProxy >= 0);
	}
	// Stopping: a callback that returns false (or 0) ends the query at once.
	int32 Calls = 0;
	// Leaves reach at most 1000 + 80 + 2 = 1082 from the origin, so this box covers all 800 and a
	// single call proves the early stop.
	Tree.Query(FBox(FVector(-2000, -2000, -2000), FVector(2000, 2000, 2000)),
			   [&](int32)
			   {
				   ++Calls;
				   return false;
			   });
	EXPECT_EQ(Calls, 1);
	Calls = 0;
	// An extent of 2000 grows each leaf enough for this ray to reach all of them.
	Tree.RayCast(FVector(-2000, 0, 0), FVector(2000, 0, 0), FVector(2000, 2000, 2000),
				 [&](int32, double)
				 {
					 ++Calls;
					 return 0.0;
				 });
	EXPECT_EQ(Calls, 1);
}

TEST(CollisionTree, SmallMovesStayInTheFatBox)
{
	FCollisionDynamicTree Tree(5.0);
	const FBox Box(FVector(0, 0, 0), FVector(10, 10, 10));
	const int32 Proxy = Tree.CreateProxy(Box, 7);
	EXPECT_EQ(Tree.GetUserData(Proxy), 7);
	// The margin of 5 gives a fat box from -5 to 15, which still holds 2 to 12, so the move
	// reports no change.
	EXPECT_FALSE(Tree.MoveProxy(Proxy, FBox(FVector(2, 2, 2), FVector(12, 12, 12))));
	// X from 20 to 30 lies outside -5 to 15, so the leaf needs a new fat box.
	EXPECT_TRUE(Tree.MoveProxy(Proxy, FBox(FVector(20, 0, 0), FVector(30, 10, 10)), FVector(20, 0, 0)));
	// Stretched ahead of the motion.
	EXPECT_GT(Tree.GetFatBounds(Proxy).Max.X, 30.0 + 5.0);
	// The third argument asks for a leaf without margin, so its bounds must equal the box exactly.
	const int32 Tight = Tree.CreateProxy(Box, 8, true);
	EXPECT_EQ(Tree.GetFatBounds(Tight).Min, Box.Min);
	EXPECT_EQ(Tree.GetFatBounds(Tight).Max, Box.Max);
	EXPECT_TRUE(Tree.Validate());
	Tree.DestroyProxy(Tight);
	// Destroying the same id twice must leave the tree valid. No proxy is created in between, so
	// the id cannot have been reused.
	Tree.DestroyProxy(Tight);
	EXPECT_FALSE(Tree.IsValidProxy(Tight));
	EXPECT_TRUE(Tree.Validate());
}

// Type bits: a query that asks for some object types reaches exactly the leaves of those types that the unmasked
// query reaches, before and after leaves change type, on the incremental and the rebuilt tree.
TEST(CollisionTree, TypeMasksPruneExactlyTheOtherTypes)
{
	std::mt19937 Rng(515u);
	FCollisionDynamicTree Tree(2.0);
	std::vector<int32> Proxies;
	// Indexed by user data, which is the creation index I. This holds because the test never
	// destroys a proxy.
	std::vector<uint32> Types;
	for (int32 I = 0; I < 600; ++I)
	{
		// Exactly one of the bits 1, 2, 4 or 8.
		const uint32 Type = 1u << (Rng() % 4);
		Proxies.push_back(Tree.CreateProxy(RandomBox(Rng), I, Rng() % 2 == 0, Type));
		Types.push_back(Type);
	}
	std::uniform_real_distribution<double> Coord(-1100.0, 1100.0);
	for (int32 Trial = 0; Trial < 300; ++Trial)
	{
		// Trials 0 to 99 use the original types, 100 to 199 the changed ones, and from 200 on the
		// rebuilt tree.
		if (Trial == 100)
		{
			// Change the type of a third of the leaves.
			for (size_t I = 0; I < Proxies.size(); I += 3)
			{
				Types[I] = 1u << (Rng() % 4);
				Tree.SetProxyTypeMask(Proxies[I], Types[I]);
			}
		}
		if (Trial == 200)
		{
			Tree.Rebuild();
		}
		ASSERT_TRUE(Tree.Validate());
		// Ranges from 1 to 15, so at least one type is always asked for. A mask of 5 accepts types
		// 1 and 4.
		const uint32 Mask = 1u + (Rng() % 15u);
		auto TypeOf = [&](int32 Proxy) { return Types[size_t(Tree.GetUserData(Proxy))]; };

		const FBox Box = RandomBox(Rng);
		// The unmasked result serves as the reference, so a mismatch points at the mask handling
		// and not at the box test.
		std::set<int32> All, Masked;
		Tree.Query(Box,
				   [&](int32 Proxy)
				   {
					   All.insert(Proxy);
					   return true;
				   });
		Tree.Query(
			Box,
			[&](int32 Proxy)
			{
				Masked.insert(Proxy);
				return true;
			},
			Mask);
		std::set<int32> Expected;
		for (int32 Proxy : All)
		{
			if (TypeOf(Proxy) & Mask)
			{
				Expected.insert(Proxy);
			}
		}
		ASSERT_EQ(Masked, Expected);

		const FVector Start(Coord(Rng), Coord(Rng), Coord(Rng) * 0.2);
		const FVector End(Coord(Rng), Coord(Rng), Coord(Rng) * 0.2);
		std::set<int32> AllReached, MaskedReached;
		Tree.RayCast(Start, End, FVector(0.0, 0.0, 0.0),
					 [&](int32 Proxy, double MaxFraction)
					 {
						 AllReached.insert(Proxy);
						 return MaxFraction;
					 });
		Tree.RayCast(
			Start, End, FVector(0.0, 0.0, 0.0),
			[&](int32 Proxy, double MaxFraction)
			{
				MaskedReached.insert(Proxy);
				return MaxFraction;
			},
			Mask);
		std::set<int32> ExpectedReached;
		for (int32 Proxy : AllReached)
		{
			if (TypeOf(Proxy) & Mask)
			{
				ExpectedReached.insert(Proxy);
			}
		}
		ASSERT_EQ(MaskedReached, ExpectedReached);
	}
}
