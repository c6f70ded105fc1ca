#pragma once

#include "CoreTypes.h"
#include "Math/Vector.h"
#include "Math/Box.h"

#include <bit>
#include <cmath>
#include <vector>

/// One node of the tree: a fat box, its links and, for leaves, the caller's integer. These are what edits read and
/// write; queries walk the compact FCollisionTreeWalkNode array instead.
struct FCollisionTreeNode
{
	/// Bounds of everything below (for a leaf: the proxy's fat box).
	FBox Bounds;
	/// Parent node, or the next free node while the node is free; -1 for none.
	int32 ParentOrNext = -1;
	/// First child, -1 for a leaf.
	int32 Child1 = -1;
	/// Second child, -1 for a leaf.
	int32 Child2 = -1;
	/// 0 for a leaf, 1 + the taller child's height otherwise, -1 while free.
	int32 Height = -1;
	/// An inner node's walk node, -1 for leaves and free nodes.
	int32 Walk = -1;
	/// Object-type bits of the leaves below (for a leaf: its own, given by the caller; ~0 when it gave none).
	uint32 TypeMask = ~0u;
	/// The caller's integer for a leaf (the scene's shape slot).
	int32 UserData = -1;

	/// True for a leaf.
	bool IsLeaf() const { return Child1 == -1; }
};
// Edits read these; queries walk FCollisionTreeWalkNode, so a few more bytes here cost the queries nothing.
static_assert(sizeof(FCollisionTreeNode) <= 88, "tree nodes grew");

/// What a query reads of an inner node, in one cache line: both children's boxes in float, rounded outwards from the
/// nodes' double boxes (so a float test never misses what the double box holds), the children's indices (a leaf as
/// ~proxy id) and the object-type bits below each. A query tests both children from the parent and never touches a
/// child to learn its box, and skips a child holding no type it asks for. Walk
/// nodes live in their own array, inner nodes only, laid out depth first by a rebuild so a walk streams through it.
struct alignas(64) FCollisionTreeWalkNode
{
	/// Per axis (X, Y, Z), the two children's lower bounds.
	float Min[3][2] = {};
	/// Per axis, the two children's upper bounds.
	float Max[3][2] = {};
	/// The two children: ~proxy id for a leaf (negative), or an inner node's walk node. While the walk node is free,
	/// Child[0] is the next free one (-1 at the end).
	int32 Child[2] = {-1, -1};
	/// The two children's object-type bits (FCollisionTreeNode::TypeMask).
	uint32 TypeMask[2] = {~0u, ~0u};
};
static_assert(sizeof(FCollisionTreeWalkNode) == 64, "a walk node is one cache line");

namespace CollisionTreePrivate
{
	/// The next float above a finite F (towards +infinity).
	inline float NextFloatUp(float F)
	{
		if (F == 0.f)
		{
			return std::bit_cast<float>(uint32(1));
		}
		const uint32 Bits = std::bit_cast<uint32>(F);
		return std::bit_cast<float>(F > 0.f ? Bits + 1 : Bits - 1);
	}
	/// The largest float not above V (V itself when it is a float).
	inline float FloatDown(double V)
	{
		const float F = float(V);
		return double(F) > V && std::isfinite(F) ? -NextFloatUp(-F) : F;
	}
	/// The smallest float not below V.
	inline float FloatUp(double V)
	{
		const float F = float(V);
		return double(F) < V && std::isfinite(F) ? NextFloatUp(F) : F;
	}
	/// A box in float, rounded outwards.
	struct FFloatBox
	{
		float Min[3] = {};
		float Max[3] = {};

		FFloatBox() = default;
		explicit FFloatBox(const FBox& Box)
		{
			for (int32 Axis = 0; Axis < 3; ++Axis)
			{
				Min[Axis] = FloatDown(Box.Min[Axis]);
				Max[Axis] = FloatUp(Box.Max[Axis]);
			}
		}
	};

	/// A segment prepared for float slab tests against walk nodes. Every rounding goes the safe way: the start
	/// (grown by the swept extent) outwards, the entry down and the exit up by a few float roundings, so the test
	/// reports every box the exact segment reaches and at most a hair more. Axes the segment barely moves along
	/// get a huge inverse instead of an infinite one, which decides them by the start alone.
	struct FFloatRay
	{
		/// Per axis, start + extent rounded up and start - extent rounded down.
		float StartPlus[3];
		float StartMinus[3];
		/// Per axis, 1 / delta (clamped to +-1e25).
		float Inverse[3];

		FFloatRay(const FVector& Start, const FVector& End, const FVector& Extent)
		{
			for (int32 Axis = 0; Axis < 3; ++Axis)
			{
				StartPlus[Axis] = FloatUp(Start[Axis] + Extent[Axis]);
				StartMinus[Axis] = FloatDown(Start[Axis] - Extent[Axis]);
				const double Delta = End[Axis] - Start[Axis];
				constexpr double HugeInverse = 1.e25;
				const double Inverse = std::fabs(Delta) * HugeInverse > 1.0 ? 1.0 / Delta : HugeInverse;
				this->Inverse[Axis] = float(Inverse);
			}
		}
	};

	/// Relative widening of the entry and exit fractions that covers the float roundings of one slab test.
	constexpr float SlabSlack = 4.e-7f;

	inline float MinF(float A, float B)
	{
		return A < B ? A : B;
	}
	inline float MaxF(float A, float B)
	{
		return A > B ? A : B;
	}

	/// Entry fraction of Ray into the box of Min/Max lane Lane when it enters at or before MaxFraction.
	inline bool RayEntersLane(const FFloatRay& Ray, const float (&Min)[3][2], const float (&Max)[3][2], int32 Lane,
							  float MaxFraction, float& OutEnter)
	{
		const float X0 = (Min[0][Lane] - Ray.StartPlus[0]) * Ray.Inverse[0];
		const float X1 = (Max[0][Lane] - Ray.StartMinus[0]) * Ray.Inverse[0];
		const float Y0 = (Min[1][Lane] - Ray.StartPlus[1]) * Ray.Inverse[1];
		const float Y1 = (Max[1][Lane] - Ray.StartMinus[1]) * Ray.Inverse[1];
		const float Z0 = (Min[2][Lane] - Ray.StartPlus[2]) * Ray.Inverse[2];
		const float Z1 = (Max[2][Lane] - Ray.StartMinus[2]) * Ray.Inverse[2];
		float Enter = MaxF(MaxF(MinF(X0, X1), MinF(Y0, Y1)), MinF(Z0, Z1));
		float Exit = MinF(MinF(MaxF(X0, X1), MaxF(Y0, Y1)), MaxF(Z0, Z1));
		Enter -= std::fabs(Enter) * SlabSlack;
		Exit += std::fabs(Exit) * SlabSlack;
		Enter = MaxF(Enter, 0.f);
		OutEnter = Enter;
		// Both comparisons always, and'ed without a branch.
		return (Enter <= Exit) & (Enter <= MaxFraction);
	}

	/// True when the float box of lane Lane overlaps Box (touching counts).
	inline bool BoxOverlapsLane(const FFloatBox& Box, const float (&Min)[3][2], const float (&Max)[3][2], int32 Lane)
	{
		return Min[0][Lane] <= Box.Max[0] && Box.Min[0] <= Max[0][Lane] && Min[1][Lane] <= Box.Max[1] &&
			   Box.Min[1] <= Max[1][Lane] && Min[2][Lane] <= Box.Max[2] && Box.Min[2] <= Max[2][Lane];
	}
} // namespace CollisionTreePrivate

/// A stack for the traversals: room for 64 entries in place, growing on the heap only beyond that, so a query on
/// any sensibly balanced tree allocates nothing.
template <typename T>
class TCollisionTreeStack
{
public:
	/// Pushes an entry.
	void Push(const T& Entry)
	{
		if (Count < InlineCapacity) [[likely]]
		{
			Inline[Count++] = Entry;
			return;
		}
		PushOverflow(Entry);
	}
	/// Pushes First when bFirst, then Second when bSecond, without a branch on either while there is room in place
	/// (a walk's two children are a coin toss for the branch predictor).
	void PushPair(const T& First, bool bFirst, const T& Second, bool bSecond)
	{
		if (Count + 2 <= InlineCapacity) [[likely]]
		{
			Inline[Count] = First;
			Count += bFirst ? 1 : 0;
			Inline[Count] = Second;
			Count += bSecond ? 1 : 0;
			return;
		}
		if (bFirst)
		{
			Push(First);
		}
		if (bSecond)
		{
			Push(Second);
		}
	}
	/// Pops the last entry; only when not empty.
	T Pop()
	{
		--Count;
		if (Count >= InlineCapacity)
		{
			const T Entry = Overflow.back();
			Overflow.pop_back();
			return Entry;
		}
		return Inline[Count];
	}
	/// True when nothing is left.
	bool IsEmpty() const { return Count == 0; }

private:
	void PushOverflow(const T& Entry)
	{
		Overflow.push_back(Entry);
		++Count;
	}

	static constexpr int32 InlineCapacity = 64;
	T Inline[InlineCapacity];
	int32 Count = 0;
	std::vector<T> Overflow;
};

/// A dynamic bounding-volume hierarchy over fat axis-aligned boxes, as box2d's dynamic tree: nodes in one
/// contiguous array addressed by index (-1 for none) with a free list, leaves created, moved and destroyed by proxy
/// id (a node index that stays valid until the proxy is destroyed), an integer of user data per leaf, insertion by
/// a surface-area cost and AVL rotations that keep the tree balanced.
class FCollisionDynamicTree
{
public:
	/// A tree whose moving proxies get boxes grown by InMargin cm (>= 0, default 5) so small moves cost nothing.
	explicit FCollisionDynamicTree(double InMargin = 5.0);

	/// Adds a leaf for Bounds carrying UserData; a tight proxy (for shapes that never move) gets no margin. TypeMask
	/// holds the leaf's object-type bits, which queries asking for other types skip whole subtrees by (~0: every
	/// query sees it). Returns the proxy id. Cost O(log n) amortised.
	int32 CreateProxy(const FBox& Bounds, int32 UserData, bool bTight = false, uint32 TypeMask = ~0u);
	/// Changes a leaf's object-type bits. Cost O(log n).
	void SetProxyTypeMask(int32 ProxyId, uint32 TypeMask);
	/// Removes a proxy; its id may be reused by a later proxy. Cost O(log n).
	void DestroyProxy(int32 ProxyId);
	/// Moves a proxy to Bounds; Displacement (the motion since the last move, cm) stretches the fat box ahead of
	/// it. Returns true when the leaf was reinserted, false when its fat box still fits. Cost O(1) or O(log n).
	bool MoveProxy(int32 ProxyId, const FBox& Bounds, const FVector& Displacement = FVector(0.0, 0.0, 0.0));
	/// The integer given when the proxy was made.
	int32 GetUserData(int32 ProxyId) const { return Nodes[ProxyId].UserData; }
	/// The proxy's fat box.
	const FBox& GetFatBounds(int32 ProxyId) const { return Nodes[ProxyId].Bounds; }
	/// True when ProxyId names a live leaf.
	bool IsValidProxy(int32 ProxyId) const
	{
		return ProxyId >= 0 && ProxyId < int32(Nodes.size()) && Nodes[ProxyId].Height == 0;
	}

	/// Calls Callback(int32 ProxyId) -> bool for every leaf whose fat box overlaps Box (touching counts; boxes are
	/// compared in float rounded outwards, so one that misses by less than a float rounding may be reported too);
	/// false from the callback stops the query. No allocation.
	/// Only leaves whose type bits meet TypeMask are reported (default: all).
	template <typename FCallback>
	void Query(const FBox& Box, FCallback&& Callback, uint32 TypeMask = ~0u) const;

	/// Casts the segment Start-End, with every fat box grown by Extent (the half size of a swept shape's box), and
	/// calls Callback(int32 ProxyId, double MaxFraction) -> double for each leaf the remaining segment reaches,
	/// nearer subtrees first (so a clipping callback prunes early). The callback returns the new maximum fraction: 0
	/// stops, a smaller value clips the segment, MaxFraction or more leaves it. The slab tests run in float and err
	/// only towards reporting (see CollisionTreePrivate::FFloatRay): a leaf the segment reaches is never skipped.
	/// No allocation.
	/// Only leaves whose type bits meet TypeMask are reached (default: all); the segment starts clipped to
	/// InitialMaxFraction (in (0, 1], default 1: whole).
	template <typename FCallback>
	void RayCast(const FVector& Start, const FVector& End, const FVector& Extent, FCallback&& Callback,
				 uint32 TypeMask = ~0u, double InitialMaxFraction = 1.0) const;

	/// Rebuilds the internal nodes top-down by a binned surface-area split of the leaves (proxy ids, boxes and user
	/// data are kept). Incremental insertion builds a good tree for moving proxies; a level's worth of static ones
	/// inserted one by one is traced faster after a rebuild. Cost O(n log n).
	void Rebuild();

	/// Checks the whole structure: links, heights, each node's box equal to its children's union, every walk node
	/// equal to its node's children, and every node either reachable from the root or on the free list. Cost O(n).
	bool Validate() const;
	/// Height of the root (0 for one leaf, -1 when empty).
	int32 GetHeight() const { return Root == -1 ? -1 : Nodes[Root].Height; }
	/// Number of live proxies.
	int32 GetProxyCount() const { return ProxyCount; }
	/// Sum of all node surface areas over the root's: a quality measure (lower is better).
	double GetAreaRatio() const;

private:
	int32 AllocateNode();
	void FreeNode(int32 Node);
	void InsertLeaf(int32 Leaf);
	void RemoveLeaf(int32 Leaf);
	// Puts NewChild in OldChild's slot of Parent, or makes it the root when Parent is -1.
	void ReplaceChild(int32 Parent, int32 OldChild, int32 NewChild);
	// Balances and refits every node from Index up to the root, then the root's box.
	void RebalanceUpFrom(int32 Index);
	int32 Balance(int32 Node);
	// One rotation of Balance: the child Up takes Node's place, Node takes Up's taller child's.
	int32 RotateUp(int32 Node, int32 Up, int32 Other);
	int32 BuildRange(std::vector<int32>& Leaves, int32 Begin, int32 End);
	// Copies an inner node's children (indices, leaf flags, boxes) into its walk node.
	void UpdateWalkNode(int32 Node);
	// Takes a walk node for a new inner node, or gives one back.
	int32 AllocateWalkNode();
	void FreeWalkNode(int32 Walk);
	// Copies the root's box for the queries' first test.
	void UpdateRootBox();
	// An inner node's box, height and type bits from its children.
	void Refit(int32 Node);

	std::vector<FCollisionTreeNode> Nodes;
	// One per inner node (FCollisionTreeNode::Walk); kept equal to Nodes by every edit.
	std::vector<FCollisionTreeWalkNode> WalkNodes;
	int32 FreeWalk = -1;
	CollisionTreePrivate::FFloatBox RootBox;
	int32 Root = -1;
	int32 FreeList = -1;
	int32 ProxyCount = 0;
	double Margin = 5.0;
};

template <typename FCallback>
void FCollisionDynamicTree::Query(const FBox& Box, FCallback&& Callback, uint32 TypeMask) const
{
	using namespace CollisionTreePrivate;
	if (Root == -1)
	{
		return;
	}
	const FFloatBox QueryBox(Box);
	const float(&RootMin)[3] = RootBox.Min;
	const float(&RootMax)[3] = RootBox.Max;
	if (!(RootMin[0] <= QueryBox.Max[0] && QueryBox.Min[0] <= RootMax[0] && RootMin[1] <= QueryBox.Max[1] &&
		  QueryBox.Min[1] <= RootMax[1] && RootMin[2] <= QueryBox.Max[2] && QueryBox.Min[2] <= RootMax[2]))
	{
		return;
	}
	if ((Nodes[Root].TypeMask & TypeMask) == 0)
	{
		return;
	}
	if (Nodes[Root].IsLeaf())
	{
		Callback(Root);
		return;
	}
	TCollisionTreeStack<int32> Stack;
	Stack.Push(Nodes[Root].Walk);
	while (!Stack.IsEmpty())
	{
		const FCollisionTreeWalkNode& Node = WalkNodes[Stack.Pop()];
		for (int32 Lane = 0; Lane < 2; ++Lane)
		{
			if ((Node.TypeMask[Lane] & TypeMask) == 0 || !BoxOverlapsLane(QueryBox, Node.Min, Node.Max, Lane))
			{
				continue;
			}
			if (Node.Child[Lane] < 0)
			{
				if (!Callback(~Node.Child[Lane]))
				{
					return;
				}
				continue;
			}
			Stack.Push(Node.Child[Lane]);
		}
	}
}

template <typename FCallback>
void FCollisionDynamicTree::RayCast(const FVector& Start, const FVector& End, const FVector& Extent,
									FCallback&& Callback, uint32 TypeMask, double InitialMaxFraction) const
{
	using namespace CollisionTreePrivate;
	if (Root == -1 || (Nodes[Root].TypeMask & TypeMask) == 0)
	{
		return;
	}
	const FFloatRay Ray(Start, End, Extent);
	double MaxFraction = InitialMaxFraction;
	// The float bound never below the double one, so no node that might still improve on it is dropped.
	float MaxFractionF = FloatUp(MaxFraction);
	{
		float Min[3][2], Max[3][2];
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			Min[Axis][0] = Min[Axis][1] = RootBox.Min[Axis];
			Max[Axis][0] = Max[Axis][1] = RootBox.Max[Axis];
		}
		float RootEnter = 0.f;
		if (!RayEntersLane(Ray, Min, Max, 0, MaxFractionF, RootEnter))
		{
			return;
		}
	}
	if (Nodes[Root].IsLeaf())
	{
		Callback(Root, MaxFraction);
		return;
	}
	// An entry is the node (an inner node's walk node, or ~proxy id for a leaf) in the low half and the entry
	// fraction's bits in the high half: one integer, so choosing and storing it never goes through memory field by
	// field (which costs a failed store-to-load forward on every push).
	auto Pack = [](int32 Node, float Enter) -> uint64
	{ return (uint64(std::bit_cast<uint32>(Enter)) << 32) | uint64(uint32(Node)); };
	TCollisionTreeStack<uint64> Stack;
	Stack.Push(Pack(Nodes[Root].Walk, 0.f));
	while (!Stack.IsEmpty())
	{
		const uint64 Entry = Stack.Pop();
		const int32 EntryNode = int32(uint32(Entry));
		// The segment may have been clipped since this entry was pushed.
		if (std::bit_cast<float>(uint32(Entry >> 32)) > MaxFractionF)
		{
			continue;
		}
		if (EntryNode < 0)
		{
			const double NewFraction = Callback(~EntryNode, MaxFraction);
			if (NewFraction <= 0.0)
			{
				return;
			}
			if (NewFraction < MaxFraction)
			{
				MaxFraction = NewFraction;
				MaxFractionF = FloatUp(MaxFraction);
			}
			continue;
		}
		const FCollisionTreeWalkNode& Node = WalkNodes[EntryNode];
		float Enter0 = 0.f;
		float Enter1 = 0.f;
		const bool bHit0 =
			RayEntersLane(Ray, Node.Min, Node.Max, 0, MaxFractionF, Enter0) & ((Node.TypeMask[0] & TypeMask) != 0);
		const bool bHit1 =
			RayEntersLane(Ray, Node.Min, Node.Max, 1, MaxFractionF, Enter1) & ((Node.TypeMask[1] & TypeMask) != 0);
		const uint64 Entry0 = Pack(Node.Child[0], Enter0);
		const uint64 Entry1 = Pack(Node.Child[1], Enter1);
		// The nearer child goes on top so it is visited first.
		const bool bSwap = Enter1 < Enter0;
		Stack.PushPair(bSwap ? Entry0 : Entry1, bSwap ? bHit0 : bHit1, bSwap ? Entry1 : Entry0, bSwap ? bHit1 : bHit0);
	}
}
