#include "Headless/Collision/CollisionDynamicTree.h"

#include <algorithm>
#include <cmath>

namespace
{
	FBox Union(const FBox& A, const FBox& B)
	{
		return FBox(FVector(A.Min.X < B.Min.X ? A.Min.X : B.Min.X, A.Min.Y < B.Min.Y ? A.Min.Y : B.Min.Y,
							A.Min.Z < B.Min.Z ? A.Min.Z : B.Min.Z),
					FVector(A.Max.X > B.Max.X ? A.Max.X : B.Max.X, A.Max.Y > B.Max.Y ? A.Max.Y : B.Max.Y,
							A.Max.Z > B.Max.Z ? A.Max.Z : B.Max.Z));
	}

	double Area(const FBox& Box)
	{
		const FVector Size = Box.Max - Box.Min;
		return 2.0 * (Size.X * Size.Y + Size.Y * Size.Z + Size.Z * Size.X);
	}

	bool Contains(const FBox& Outer, const FBox& Inner)
	{
		return Outer.Min.X <= Inner.Min.X && Outer.Min.Y <= Inner.Min.Y && Outer.Min.Z <= Inner.Min.Z &&
			   Inner.Max.X <= Outer.Max.X && Inner.Max.Y <= Outer.Max.Y && Inner.Max.Z <= Outer.Max.Z;
	}

	int32 MaxInt(int32 A, int32 B)
	{
		return A >= B ? A : B;
	}

	FBox Fatten(const FBox& Bounds, double Margin, const FVector& Displacement)
	{
		FBox Fat(Bounds.Min - FVector(Margin, Margin, Margin), Bounds.Max + FVector(Margin, Margin, Margin));
		// Stretch ahead of the motion, as box2d does, so a steadily moving proxy is reinserted less often.
		constexpr double Ahead = 4.0;
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			const double Shift = Ahead * Displacement[Axis];
			if (Shift < 0.0)
			{
				Fat.Min[Axis] += Shift;
			}
			else
			{
				Fat.Max[Axis] += Shift;
			}
		}
		return Fat;
	}
} // namespace

FCollisionDynamicTree::FCollisionDynamicTree(double InMargin) : Margin(InMargin >= 0.0 ? InMargin : 0.0)
{
	Nodes.reserve(16);
	WalkNodes.reserve(8);
}

int32 FCollisionDynamicTree::AllocateWalkNode()
{
	if (FreeWalk == -1)
	{
		WalkNodes.emplace_back();
		return int32(WalkNodes.size()) - 1;
	}
	const int32 Walk = FreeWalk;
	FreeWalk = WalkNodes[Walk].Child[0];
	WalkNodes[Walk] = FCollisionTreeWalkNode();
	return Walk;
}

void FCollisionDynamicTree::FreeWalkNode(int32 Walk)
{
	WalkNodes[Walk] = FCollisionTreeWalkNode();
	WalkNodes[Walk].Child[0] = FreeWalk;
	FreeWalk = Walk;
}

void FCollisionDynamicTree::UpdateWalkNode(int32 Index)
{
	const FCollisionTreeNode& Node = Nodes[Index];
	FCollisionTreeWalkNode& Walk = WalkNodes[Node.Walk];
	const int32 Children[2] = {Node.Child1, Node.Child2};
	for (int32 Lane = 0; Lane < 2; ++Lane)
	{
		const FCollisionTreeNode& Child = Nodes[Children[Lane]];
		const CollisionTreePrivate::FFloatBox Box(Child.Bounds);
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			Walk.Min[Axis][Lane] = Box.Min[Axis];
			Walk.Max[Axis][Lane] = Box.Max[Axis];
		}
		Walk.Child[Lane] = Child.IsLeaf() ? ~Children[Lane] : Child.Walk;
		Walk.TypeMask[Lane] = Child.TypeMask;
	}
}

void FCollisionDynamicTree::Refit(int32 Index)
{
	FCollisionTreeNode& Node = Nodes[Index];
	Node.Height = 1 + MaxInt(Nodes[Node.Child1].Height, Nodes[Node.Child2].Height);
	Node.Bounds = Union(Nodes[Node.Child1].Bounds, Nodes[Node.Child2].Bounds);
	Node.TypeMask = Nodes[Node.Child1].TypeMask | Nodes[Node.Child2].TypeMask;
}

void FCollisionDynamicTree::SetProxyTypeMask(int32 ProxyId, uint32 TypeMask)
{
	if (!IsValidProxy(ProxyId) || Nodes[ProxyId].TypeMask == TypeMask)
	{
		return;
	}
	Nodes[ProxyId].TypeMask = TypeMask;
	for (int32 Index = Nodes[ProxyId].ParentOrNext; Index != -1; Index = Nodes[Index].ParentOrNext)
	{
		Nodes[Index].TypeMask = Nodes[Nodes[Index].Child1].TypeMask | Nodes[Nodes[Index].Child2].TypeMask;
		UpdateWalkNode(Index);
	}
}

void FCollisionDynamicTree::UpdateRootBox()
{
	RootBox = Root == -1 ? CollisionTreePrivate::FFloatBox() : CollisionTreePrivate::FFloatBox(Nodes[Root].Bounds);
}

int32 FCollisionDynamicTree::AllocateNode()
{
	if (FreeList == -1)
	{
		const int32 OldCount = int32(Nodes.size());
		const int32 NewCount = OldCount == 0 ? 16 : OldCount * 2;
		Nodes.resize(NewCount);
		for (int32 I = OldCount; I < NewCount; ++I)
		{
			Nodes[I].ParentOrNext = I + 1 < NewCount ? I + 1 : -1;
			Nodes[I].Height = -1;
		}
		FreeList = OldCount;
	}
	const int32 Node = FreeList;
	FCollisionTreeNode& Fresh = Nodes[Node];
	FreeList = Fresh.ParentOrNext;
	Fresh.ParentOrNext = -1;
	Fresh.Child1 = -1;
	Fresh.Child2 = -1;
	Fresh.Height = 0;
	Fresh.UserData = -1;
	Fresh.Walk = -1;
	Fresh.TypeMask = ~0u;
	return Node;
}

void FCollisionDynamicTree::FreeNode(int32 Node)
{
	if (Nodes[Node].Walk != -1)
	{
		FreeWalkNode(Nodes[Node].Walk);
		Nodes[Node].Walk = -1;
	}
	Nodes[Node].ParentOrNext = FreeList;
	Nodes[Node].Height = -1;
	Nodes[Node].Child1 = -1;
	Nodes[Node].Child2 = -1;
	Nodes[Node].UserData = -1;
	FreeList = Node;
}

int32 FCollisionDynamicTree::CreateProxy(const FBox& Bounds, int32 UserData, bool bTight, uint32 TypeMask)
{
	const int32 Proxy = AllocateNode();
	Nodes[Proxy].Bounds = bTight ? FBox(Bounds.Min, Bounds.Max) : Fatten(Bounds, Margin, FVector(0.0, 0.0, 0.0));
	Nodes[Proxy].UserData = UserData;
	Nodes[Proxy].Height = 0;
	Nodes[Proxy].TypeMask = TypeMask;
	InsertLeaf(Proxy);
	++ProxyCount;
	return Proxy;
}

void FCollisionDynamicTree::DestroyProxy(int32 ProxyId)
{
	if (!IsValidProxy(ProxyId))
	{
		return;
	}
	RemoveLeaf(ProxyId);
	FreeNode(ProxyId);
	--ProxyCount;
}

bool FCollisionDynamicTree::MoveProxy(int32 ProxyId, const FBox& Bounds, const FVector& Displacement)
{
	if (!IsValidProxy(ProxyId))
	{
		return false;
	}
	const FBox& Current = Nodes[ProxyId].Bounds;
	if (Contains(Current, Bounds))
	{
		// Still inside; but a box that has grown far too large (after a fast move) is shrunk again.
		const double Huge = 4.0 * Margin;
		const FBox HugeBox(Bounds.Min - FVector(Huge, Huge, Huge) - Displacement.GetAbs() * 4.0,
						   Bounds.Max + FVector(Huge, Huge, Huge) + Displacement.GetAbs() * 4.0);
		if (Contains(HugeBox, Current))
		{
			return false;
		}
	}
	RemoveLeaf(ProxyId);
	Nodes[ProxyId].Bounds = Fatten(Bounds, Margin, Displacement);
	InsertLeaf(ProxyId);
	return true;
}

void FCollisionDynamicTree::InsertLeaf(int32 Leaf)
{
	if (Root == -1)
	{
		Root = Leaf;
		Nodes[Root].ParentOrNext = -1;
		UpdateRootBox();
		return;
	}
	// Walk down to the sibling that costs the least surface area to pair with.
	const FBox LeafBounds = Nodes[Leaf].Bounds;
	int32 Index = Root;
	while (!Nodes[Index].IsLeaf())
	{
		const FCollisionTreeNode& Node = Nodes[Index];
		const double NodeArea = Area(Node.Bounds);
		const double CombinedArea = Area(Union(Node.Bounds, LeafBounds));
		const double Cost = 2.0 * CombinedArea;
		const double InheritanceCost = 2.0 * (CombinedArea - NodeArea);
		auto ChildCost = [&](int32 Child)
		{
			const FCollisionTreeNode& ChildNode = Nodes[Child];
			const double Merged = Area(Union(LeafBounds, ChildNode.Bounds));
			return ChildNode.IsLeaf() ? Merged + InheritanceCost : (Merged - Area(ChildNode.Bounds)) + InheritanceCost;
		};
		const double Cost1 = ChildCost(Node.Child1);
		const double Cost2 = ChildCost(Node.Child2);
		if (Cost < Cost1 && Cost < Cost2)
		{
			break;
		}
		Index = Cost1 < Cost2 ? Node.Child1 : Node.Child2;
	}
	const int32 Sibling = Index;
	const int32 OldParent = Nodes[Sibling].ParentOrNext;
	const int32 NewParent = AllocateNode();
	Nodes[NewParent].Walk = AllocateWalkNode();
	Nodes[NewParent].ParentOrNext = OldParent;
	Nodes[NewParent].Bounds = Union(LeafBounds, Nodes[Sibling].Bounds);
	Nodes[NewParent].TypeMask = Nodes[Leaf].TypeMask | Nodes[Sibling].TypeMask;
	Nodes[NewParent].Height = Nodes[Sibling].Height + 1;
	Nodes[NewParent].Child1 = Sibling;
	Nodes[NewParent].Child2 = Leaf;
	Nodes[Sibling].ParentOrNext = NewParent;
	Nodes[Leaf].ParentOrNext = NewParent;
	ReplaceChild(OldParent, Sibling, NewParent);
	RebalanceUpFrom(NewParent);
}

void FCollisionDynamicTree::RemoveLeaf(int32 Leaf)
{
	if (Leaf == Root)
	{
		Root = -1;
		UpdateRootBox();
		return;
	}
	const int32 Parent = Nodes[Leaf].ParentOrNext;
	const int32 GrandParent = Nodes[Parent].ParentOrNext;
	const int32 Sibling = Nodes[Parent].Child1 == Leaf ? Nodes[Parent].Child2 : Nodes[Parent].Child1;
	if (GrandParent == -1)
	{
		Root = Sibling;
		Nodes[Sibling].ParentOrNext = -1;
		FreeNode(Parent);
		UpdateRootBox();
		return;
	}
	ReplaceChild(GrandParent, Parent, Sibling);
	Nodes[Sibling].ParentOrNext = GrandParent;
	FreeNode(Parent);
	RebalanceUpFrom(GrandParent);
}

void FCollisionDynamicTree::ReplaceChild(int32 Parent, int32 OldChild, int32 NewChild)
{
	if (Parent == -1)
	{
		Root = NewChild;
	}
	else if (Nodes[Parent].Child1 == OldChild)
	{
		Nodes[Parent].Child1 = NewChild;
	}
	else
	{
		Nodes[Parent].Child2 = NewChild;
	}
}

void FCollisionDynamicTree::RebalanceUpFrom(int32 Index)
{
	while (Index != -1)
	{
		Index = Balance(Index);
		Refit(Index);
		UpdateWalkNode(Index);
		Index = Nodes[Index].ParentOrNext;
	}
	UpdateRootBox();
}

// Rotates the taller child up when the children's heights differ by more than one; returns the subtree's new root.
// A is the node, B and C its children.
int32 FCollisionDynamicTree::Balance(int32 IA)
{
	FCollisionTreeNode& A = Nodes[IA];
	if (A.IsLeaf() || A.Height < 2)
	{
		return IA;
	}
	const int32 IB = A.Child1;
	const int32 IC = A.Child2;
	const int32 Difference = Nodes[IC].Height - Nodes[IB].Height;
	if (Difference > 1)
	{
		return RotateUp(IA, IC, IB);
	}
	if (Difference < -1)
	{
		return RotateUp(IA, IB, IC);
	}
	return IA;
}

// The taller child U of A (whose other child is O) takes A's place: A becomes U's first child and keeps the shorter of
// U's children in the slot U left, U keeps the taller as its second. Both rotations of Balance are this one, mirrored.
int32 FCollisionDynamicTree::RotateUp(int32 IA, int32 IU, int32 IO)
{
	FCollisionTreeNode& A = Nodes[IA];
	FCollisionTreeNode& U = Nodes[IU];
	const FCollisionTreeNode& O = Nodes[IO];
	const bool bUpWasFirst = A.Child1 == IU;
	const int32 IX = U.Child1;
	const int32 IY = U.Child2;
	// On equal heights the second child counts as the taller.
	const int32 ITaller = Nodes[IX].Height > Nodes[IY].Height ? IX : IY;
	const int32 IShorter = ITaller == IX ? IY : IX;
	FCollisionTreeNode& Taller = Nodes[ITaller];
	FCollisionTreeNode& Shorter = Nodes[IShorter];

	U.Child1 = IA;
	U.ParentOrNext = A.ParentOrNext;
	A.ParentOrNext = IU;
	ReplaceChild(U.ParentOrNext, IA, IU);

	U.Child2 = ITaller;
	(bUpWasFirst ? A.Child1 : A.Child2) = IShorter;
	Shorter.ParentOrNext = IA;
	A.Bounds = Union(O.Bounds, Shorter.Bounds);
	U.Bounds = Union(A.Bounds, Taller.Bounds);
	A.Height = 1 + MaxInt(O.Height, Shorter.Height);
	U.Height = 1 + MaxInt(A.Height, Taller.Height);
	// A sank below U with a new child; U itself is refreshed by the caller's walk up.
	A.TypeMask = Nodes[A.Child1].TypeMask | Nodes[A.Child2].TypeMask;
	U.TypeMask = Nodes[U.Child1].TypeMask | Nodes[U.Child2].TypeMask;
	UpdateWalkNode(IA);
	return IU;
}

void FCollisionDynamicTree::Rebuild()
{
	std::vector<int32> Leaves;
	Leaves.reserve(size_t(ProxyCount));
	for (int32 Index = 0; Index < int32(Nodes.size()); ++Index)
	{
		if (Nodes[Index].Height == 0)
		{
			Leaves.push_back(Index);
		}
		else if (Nodes[Index].Height > 0)
		{
			FreeNode(Index);
		}
	}
	Root = -1;
	// Every inner node is gone: lay the walk nodes out afresh, depth first.
	WalkNodes.clear();
	FreeWalk = -1;
	if (Leaves.empty())
	{
		UpdateRootBox();
		return;
	}
	Root = BuildRange(Leaves, 0, int32(Leaves.size()));
	Nodes[Root].ParentOrNext = -1;
	UpdateRootBox();
}

int32 FCollisionDynamicTree::BuildRange(std::vector<int32>& Leaves, int32 Begin, int32 End)
{
	if (End - Begin == 1)
	{
		return Leaves[Begin];
	}
	// Split along the longest axis of the leaf centres, at the best of a few bins by surface area.
	FVector Lo = (Nodes[Leaves[Begin]].Bounds.Min + Nodes[Leaves[Begin]].Bounds.Max) * 0.5;
	FVector Hi = Lo;
	for (int32 I = Begin; I < End; ++I)
	{
		const FVector C = (Nodes[Leaves[I]].Bounds.Min + Nodes[Leaves[I]].Bounds.Max) * 0.5;
		Lo = Lo.ComponentMin(C);
		Hi = Hi.ComponentMax(C);
	}
	const FVector Spread = Hi - Lo;
	const int32 Axis = (Spread.X >= Spread.Y && Spread.X >= Spread.Z) ? 0 : (Spread.Y >= Spread.Z ? 1 : 2);
	int32 Mid = (Begin + End) / 2;
	if (Spread[Axis] > 0.0)
	{
		constexpr int32 NumBins = 16;
		int32 Counts[NumBins] = {};
		FBox BinBounds[NumBins];
		auto BinOf = [&](int32 Leaf)
		{
			const double C = 0.5 * (Nodes[Leaf].Bounds.Min[Axis] + Nodes[Leaf].Bounds.Max[Axis]);
			const int32 Bin = int32((C - Lo[Axis]) / Spread[Axis] * NumBins);
			return Bin < 0 ? 0 : (Bin >= NumBins ? NumBins - 1 : Bin);
		};
		for (int32 I = Begin; I < End; ++I)
		{
			const int32 Bin = BinOf(Leaves[I]);
			BinBounds[Bin] =
				Counts[Bin] == 0 ? Nodes[Leaves[I]].Bounds : Union(BinBounds[Bin], Nodes[Leaves[I]].Bounds);
			++Counts[Bin];
		}
		double BestCost = 0.0;
		int32 BestSplit = -1;
		for (int32 Split = 1; Split < NumBins; ++Split)
		{
			int32 LeftCount = 0;
			int32 RightCount = 0;
			FBox Left, Right;
			for (int32 Bin = 0; Bin < NumBins; ++Bin)
			{
				if (Counts[Bin] == 0)
				{
					continue;
				}
				if (Bin < Split)
				{
					Left = LeftCount == 0 ? BinBounds[Bin] : Union(Left, BinBounds[Bin]);
					LeftCount += Counts[Bin];
				}
				else
				{
					Right = RightCount == 0 ? BinBounds[Bin] : Union(Right, BinBounds[Bin]);
					RightCount += Counts[Bin];
				}
			}
			if (LeftCount == 0 || RightCount == 0)
			{
				continue;
			}
			const double Cost = Area(Left) * LeftCount + Area(Right) * RightCount;
			if (BestSplit < 0 || Cost < BestCost)
			{
				BestCost = Cost;
				BestSplit = Split;
			}
		}
		if (BestSplit > 0)
		{
			const auto MidIt = std::partition(Leaves.begin() + Begin, Leaves.begin() + End,
											  [&](int32 Leaf) { return BinOf(Leaf) < BestSplit; });
			Mid = int32(MidIt - Leaves.begin());
		}
	}
	if (Mid <= Begin || Mid >= End)
	{
		Mid = (Begin + End) / 2;
	}
	// The parent's walk node before its children's, so a walk down the first child reads on in memory.
	const int32 Parent = AllocateNode();
	const int32 Walk = AllocateWalkNode();
	Nodes[Parent].Walk = Walk;
	const int32 Child1 = BuildRange(Leaves, Begin, Mid);
	const int32 Child2 = BuildRange(Leaves, Mid, End);
	FCollisionTreeNode& Node = Nodes[Parent];
	Node.Child1 = Child1;
	Node.Child2 = Child2;
	Node.Bounds = Union(Nodes[Child1].Bounds, Nodes[Child2].Bounds);
	Node.Height = 1 + MaxInt(Nodes[Child1].Height, Nodes[Child2].Height);
	Node.TypeMask = Nodes[Child1].TypeMask | Nodes[Child2].TypeMask;
	Nodes[Child1].ParentOrNext = Parent;
	Nodes[Child2].ParentOrNext = Parent;
	UpdateWalkNode(Parent);
	return Parent;
}

bool FCollisionDynamicTree::Validate() const
{
	const int32 Capacity = int32(Nodes.size());
	int32 Reached = 0;
	int32 Leaves = 0;
	if (Root != -1)
	{
		if (Root < 0 || Root >= Capacity || Nodes[Root].ParentOrNext != -1)
		{
			return false;
		}
		const CollisionTreePrivate::FFloatBox Box(Nodes[Root].Bounds);
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			if (RootBox.Min[Axis] != Box.Min[Axis] || RootBox.Max[Axis] != Box.Max[Axis])
			{
				return false;
			}
		}
		std::vector<int32> Stack;
		Stack.push_back(Root);
		while (!Stack.empty())
		{
			const int32 Index = Stack.back();
			Stack.pop_back();
			if (++Reached > Capacity)
			{
				return false;
			}
			const FCollisionTreeNode& Node = Nodes[Index];
			if (Node.IsLeaf())
			{
				if (Node.Child2 != -1 || Node.Height != 0 || Node.Walk != -1)
				{
					return false;
				}
				++Leaves;
				continue;
			}
			const int32 C1 = Node.Child1;
			const int32 C2 = Node.Child2;
			if (C1 < 0 || C1 >= Capacity || C2 < 0 || C2 >= Capacity || C1 == C2)
			{
				return false;
			}
			if (Nodes[C1].ParentOrNext != Index || Nodes[C2].ParentOrNext != Index)
			{
				return false;
			}
			if (Nodes[C1].Height < 0 || Nodes[C2].Height < 0)
			{
				return false;
			}
			if (Node.Height != 1 + MaxInt(Nodes[C1].Height, Nodes[C2].Height))
			{
				return false;
			}
			const FBox Expected = Union(Nodes[C1].Bounds, Nodes[C2].Bounds);
			if (Expected.Min != Node.Bounds.Min || Expected.Max != Node.Bounds.Max ||
				Node.TypeMask != (Nodes[C1].TypeMask | Nodes[C2].TypeMask))
			{
				return false;
			}
			if (Node.Walk < 0 || Node.Walk >= int32(WalkNodes.size()))
			{
				return false;
			}
			const FCollisionTreeWalkNode& Walk = WalkNodes[Node.Walk];
			const int32 Children[2] = {C1, C2};
			for (int32 Lane = 0; Lane < 2; ++Lane)
			{
				const FCollisionTreeNode& Child = Nodes[Children[Lane]];
				const CollisionTreePrivate::FFloatBox Box(Child.Bounds);
				if (Walk.Child[Lane] != (Child.IsLeaf() ? ~Children[Lane] : Child.Walk) ||
					Walk.TypeMask[Lane] != Child.TypeMask)
				{
					return false;
				}
				for (int32 Axis = 0; Axis < 3; ++Axis)
				{
					if (Walk.Min[Axis][Lane] != Box.Min[Axis] || Walk.Max[Axis][Lane] != Box.Max[Axis])
					{
						return false;
					}
				}
			}
			Stack.push_back(C1);
			Stack.push_back(C2);
		}
	}
	int32 Free = 0;
	for (int32 Index = FreeList; Index != -1; Index = Nodes[Index].ParentOrNext)
	{
		if (Index < 0 || Index >= Capacity || Nodes[Index].Height != -1 || ++Free > Capacity)
		{
			return false;
		}
	}
	return Leaves == ProxyCount && Reached + Free == Capacity;
}

double FCollisionDynamicTree::GetAreaRatio() const
{
	if (Root == -1)
	{
		return 0.0;
	}
	const double RootArea = Area(Nodes[Root].Bounds);
	double Total = 0.0;
	for (const FCollisionTreeNode& Node : Nodes)
	{
		if (Node.Height >= 0)
		{
			Total += Area(Node.Bounds);
		}
	}
	return RootArea > 0.0 ? Total / RootArea : 0.0;
}
