#pragma once

#include "CoreTypes.h"
#include "Math/Vector.h"
#include "Math/Box.h"

#include <vector>

/// One node of the tree: a fat box, its links and, for leaves, the caller's integer.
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
	/// The caller's integer for a leaf (the scene's shape slot).
	int32 UserData = -1;

	/// True for a leaf.
	bool IsLeaf() const { return Child1 == -1; }
};
// Traversals stream through nodes: keep one to a box and five integers.
static_assert(sizeof(FCollisionTreeNode) <= 80, "tree nodes grew");

/// A stack for the traversals: room for 64 entries in place, growing on the heap only beyond that, so a query on
/// any sensibly balanced tree allocates nothing.
template <typename T>
class TCollisionTreeStack
{
public:
	/// Pushes an entry.
	void Push(const T& Entry)
	{
		if (Count < InlineCapacity)
		{
			Inline[Count++] = Entry;
			return;
		}
		Overflow.push_back(Entry);
		++Count;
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

	/// Adds a leaf for Bounds carrying UserData; a tight proxy (for shapes that never move) gets no margin. Returns
	/// the proxy id. Cost O(log n) amortised.
	int32 CreateProxy(const FBox& Bounds, int32 UserData, bool bTight = false);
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

	/// Calls Callback(int32 ProxyId) -> bool for every leaf whose fat box overlaps Box (touching counts); false
	/// from the callback stops the query. No allocation.
	template <typename FCallback>
	void Query(const FBox& Box, FCallback&& Callback) const;

	/// Casts the segment Start-End, with every fat box grown by Extent (the half size of a swept shape's box), and
	/// calls Callback(int32 ProxyId, double MaxFraction) -> double for each leaf the remaining segment reaches,
	/// nearer subtrees first (so a clipping callback prunes early). The callback returns the new maximum fraction: 0
	/// stops, a smaller value clips the segment, MaxFraction or more leaves it. No allocation.
	template <typename FCallback>
	void RayCast(const FVector& Start, const FVector& End, const FVector& Extent, FCallback&& Callback) const;

	/// Rebuilds the internal nodes top-down by a binned surface-area split of the leaves (proxy ids, boxes and user
	/// data are kept). Incremental insertion builds a good tree for moving proxies; a level's worth of static ones
	/// inserted one by one is traced faster after a rebuild. Cost O(n log n).
	void Rebuild();

	/// Checks the whole structure: links, heights, each node's box equal to its children's union, and every node
	/// either reachable from the root or on the free list. Cost O(n).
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
	int32 Balance(int32 Node);
	int32 BuildRange(std::vector<int32>& Leaves, int32 Begin, int32 End);

	std::vector<FCollisionTreeNode> Nodes;
	int32 Root = -1;
	int32 FreeList = -1;
	int32 ProxyCount = 0;
	double Margin = 5.0;
};

namespace CollisionTreePrivate
{
	inline bool BoxesOverlap(const FBox& A, const FBox& B)
	{
		return A.Min.X <= B.Max.X && B.Min.X <= A.Max.X && A.Min.Y <= B.Max.Y && B.Min.Y <= A.Max.Y &&
			   A.Min.Z <= B.Max.Z && B.Min.Z <= A.Max.Z;
	}
} // namespace CollisionTreePrivate

template <typename FCallback>
void FCollisionDynamicTree::Query(const FBox& Box, FCallback&& Callback) const
{
	if (Root == -1)
	{
		return;
	}
	TCollisionTreeStack<int32> Stack;
	Stack.Push(Root);
	while (!Stack.IsEmpty())
	{
		const int32 Index = Stack.Pop();
		const FCollisionTreeNode& Node = Nodes[Index];
		if (!CollisionTreePrivate::BoxesOverlap(Node.Bounds, Box))
		{
			continue;
		}
		if (Node.IsLeaf())
		{
			if (!Callback(Index))
			{
				return;
			}
			continue;
		}
		Stack.Push(Node.Child1);
		Stack.Push(Node.Child2);
	}
}

template <typename FCallback>
void FCollisionDynamicTree::RayCast(const FVector& Start, const FVector& End, const FVector& Extent,
									FCallback&& Callback) const
{
	if (Root == -1)
	{
		return;
	}
	const FVector Delta = End - Start;
	// Per axis: 1/delta, or a flag that the segment is parallel to the slab.
	double Inverse[3];
	bool bParallel[3];
	for (int32 Axis = 0; Axis < 3; ++Axis)
	{
		bParallel[Axis] = Delta[Axis] == 0.0;
		Inverse[Axis] = bParallel[Axis] ? 0.0 : 1.0 / Delta[Axis];
	}
	double MaxFraction = 1.0;
	// Entry fraction of the segment into a node's box grown by Extent, if it enters before MaxFraction.
	auto Enters = [&](const FBox& Bounds, double& OutEnter)
	{
		double Enter = 0.0;
		double Exit = MaxFraction;
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			const double Lo = Bounds.Min[Axis] - Extent[Axis];
			const double Hi = Bounds.Max[Axis] + Extent[Axis];
			if (bParallel[Axis])
			{
				if (Start[Axis] < Lo || Start[Axis] > Hi)
				{
					return false;
				}
				continue;
			}
			double T0 = (Lo - Start[Axis]) * Inverse[Axis];
			double T1 = (Hi - Start[Axis]) * Inverse[Axis];
			if (T0 > T1)
			{
				const double Swap = T0;
				T0 = T1;
				T1 = Swap;
			}
			Enter = T0 > Enter ? T0 : Enter;
			Exit = T1 < Exit ? T1 : Exit;
			if (Enter > Exit)
			{
				return false;
			}
		}
		OutEnter = Enter;
		return true;
	};
	struct FEntry
	{
		int32 Node;
		double Enter;
	};
	TCollisionTreeStack<FEntry> Stack;
	double RootEnter = 0.0;
	if (!Enters(Nodes[Root].Bounds, RootEnter))
	{
		return;
	}
	Stack.Push(FEntry{Root, RootEnter});
	while (!Stack.IsEmpty())
	{
		const FEntry Entry = Stack.Pop();
		// The segment may have been clipped since this node was pushed.
		if (Entry.Enter > MaxFraction)
		{
			continue;
		}
		const FCollisionTreeNode& Node = Nodes[Entry.Node];
		if (Node.IsLeaf())
		{
			const double NewFraction = Callback(Entry.Node, MaxFraction);
			if (NewFraction <= 0.0)
			{
				return;
			}
			if (NewFraction < MaxFraction)
			{
				MaxFraction = NewFraction;
			}
			continue;
		}
		double Enter1 = 0.0;
		double Enter2 = 0.0;
		const bool bHit1 = Enters(Nodes[Node.Child1].Bounds, Enter1);
		const bool bHit2 = Enters(Nodes[Node.Child2].Bounds, Enter2);
		// The nearer child goes on top so it is visited first.
		if (bHit1 && bHit2)
		{
			if (Enter1 <= Enter2)
			{
				Stack.Push(FEntry{Node.Child2, Enter2});
				Stack.Push(FEntry{Node.Child1, Enter1});
			}
			else
			{
				Stack.Push(FEntry{Node.Child1, Enter1});
				Stack.Push(FEntry{Node.Child2, Enter2});
			}
		}
		else if (bHit1)
		{
			Stack.Push(FEntry{Node.Child1, Enter1});
		}
		else if (bHit2)
		{
			Stack.Push(FEntry{Node.Child2, Enter2});
		}
	}
}
