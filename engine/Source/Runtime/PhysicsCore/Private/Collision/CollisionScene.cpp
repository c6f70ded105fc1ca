#include "Headless/Collision/CollisionScene.h"

#include <cmath>

namespace
{
	bool IsFinitePose(const FCollisionPose& Pose)
	{
		const double Values[7] = {Pose.Location.X, Pose.Location.Y, Pose.Location.Z, Pose.Rotation.X,
								  Pose.Rotation.Y, Pose.Rotation.Z, Pose.Rotation.W};
		for (double Value : Values)
		{
			if (!std::isfinite(Value))
			{
				return false;
			}
		}
		return true;
	}

	// Geometry filled in by hand skips the checks of FCollisionGeometry::Make; run them again.
	FCollisionGeometry Checked(const FCollisionGeometry& Geometry)
	{
		FCollisionGeometryDef Def;
		Def.Type = Geometry.Type;
		Def.Radius = Geometry.Radius;
		Def.HalfHeight = Geometry.HalfHeight;
		Def.BoxHalfExtent = Geometry.BoxHalfExtent;
		return FCollisionGeometry::Make(Def);
	}
} // namespace

FBox FCollisionScene::ComputeBox(const FCollisionGeometry& Geometry, const FCollisionPose& Pose) const
{
	FVector Min, Max;
	CollisionComputeBounds(Geometry, Pose, Min, Max);
	return FBox(Min, Max);
}

FVector FCollisionScene::SweepExtent(const FCollisionSweepInput& Input)
{
	FVector Min, Max;
	CollisionComputeBounds(Input.Geometry, FCollisionPose(Input.Rotation, FVector(0.0, 0.0, 0.0)), Min, Max);
	return Max;
}

FCollisionShapeHandle FCollisionScene::AddShape(const FCollisionSceneShapeDef& Def)
{
	int32 Slot = FreeSlot;
	if (Slot >= 0)
	{
		FreeSlot = Cold[Slot].NextFree;
	}
	else
	{
		Slot = int32(Hot.size());
		Hot.emplace_back();
		Cold.emplace_back();
	}
	FHotShape& Shape = Hot[Slot];
	FColdShape& Info = Cold[Slot];
	Info.Geometry = Checked(Def.Geometry);
	// A non-finite pose would poison the tree's boxes; such a shape is kept at the origin instead.
	Info.Pose = IsFinitePose(Def.Pose) ? Def.Pose : FCollisionPose();
	Shape.Core = CollisionMakeCore(Info.Geometry, Info.Pose.Rotation, Info.Pose.Location);
	Info.Filter = Def.Filter;
	Info.OwnerId = Def.OwnerId;
	Info.NextFree = -1;
	Info.bAlive = true;
	Info.bStatic = Def.bStatic;
	Shape.Proxy =
		TreeOf(Slot).CreateProxy(ComputeBox(Info.Geometry, Info.Pose), Slot, Def.bStatic, TypeBits(Info.Filter));
	++ShapeCount;
	return MakeHandle(Slot);
}

bool FCollisionScene::RemoveShape(FCollisionShapeHandle Handle)
{
	if (!IsValid(Handle))
	{
		return false;
	}
	FHotShape& Shape = Hot[Handle.Index];
	FColdShape& Info = Cold[Handle.Index];
	TreeOf(Handle.Index).DestroyProxy(Shape.Proxy);
	Shape.Proxy = -1;
	Info.bAlive = false;
	++Info.Generation;
	Info.NextFree = FreeSlot;
	FreeSlot = Handle.Index;
	--ShapeCount;
	return true;
}

bool FCollisionScene::SetShapePose(FCollisionShapeHandle Handle, const FCollisionPose& Pose)
{
	if (!IsValid(Handle) || !IsFinitePose(Pose))
	{
		return false;
	}
	FHotShape& Shape = Hot[Handle.Index];
	FColdShape& Info = Cold[Handle.Index];
	const FVector Displacement = Pose.Location - Info.Pose.Location;
	Info.Pose = Pose;
	Shape.Core = CollisionMakeCore(Info.Geometry, Pose.Rotation, Pose.Location);
	if (Info.bStatic)
	{
		// A static shape that moves anyway keeps a tight box: reinsert it.
		FCollisionDynamicTree& Tree = TreeOf(Handle.Index);
		Tree.DestroyProxy(Shape.Proxy);
		Shape.Proxy = Tree.CreateProxy(ComputeBox(Info.Geometry, Pose), Handle.Index, true, TypeBits(Info.Filter));
		return true;
	}
	TreeOf(Handle.Index).MoveProxy(Shape.Proxy, ComputeBox(Info.Geometry, Pose), Displacement);
	return true;
}

bool FCollisionScene::SetShapeGeometry(FCollisionShapeHandle Handle, const FCollisionGeometry& Geometry)
{
	if (!IsValid(Handle))
	{
		return false;
	}
	FHotShape& Shape = Hot[Handle.Index];
	FColdShape& Info = Cold[Handle.Index];
	Info.Geometry = Checked(Geometry);
	Shape.Core = CollisionMakeCore(Info.Geometry, Info.Pose.Rotation, Info.Pose.Location);
	FCollisionDynamicTree& Tree = TreeOf(Handle.Index);
	Tree.DestroyProxy(Shape.Proxy);
	Shape.Proxy =
		Tree.CreateProxy(ComputeBox(Info.Geometry, Info.Pose), Handle.Index, Info.bStatic, TypeBits(Info.Filter));
	return true;
}

bool FCollisionScene::SetShapeFilter(FCollisionShapeHandle Handle, const FCollisionFilterData& Filter)
{
	if (!IsValid(Handle))
	{
		return false;
	}
	Cold[Handle.Index].Filter = Filter;
	TreeOf(Handle.Index).SetProxyTypeMask(Hot[Handle.Index].Proxy, TypeBits(Filter));
	return true;
}

bool FCollisionScene::Validate() const
{
	if (!Trees[StaticTree].Validate() || !Trees[MovableTree].Validate() ||
		Trees[StaticTree].GetProxyCount() + Trees[MovableTree].GetProxyCount() != ShapeCount)
	{
		return false;
	}
	int32 Alive = 0;
	for (int32 Slot = 0; Slot < int32(Hot.size()); ++Slot)
	{
		if (!Cold[Slot].bAlive)
		{
			continue;
		}
		++Alive;
		const int32 Proxy = Hot[Slot].Proxy;
		const FCollisionDynamicTree& Tree = Trees[Cold[Slot].bStatic ? StaticTree : MovableTree];
		if (!Tree.IsValidProxy(Proxy) || Tree.GetUserData(Proxy) != Slot)
		{
			return false;
		}
		// The leaf's box must hold the shape.
		const FBox Box = ComputeBox(Cold[Slot].Geometry, Cold[Slot].Pose);
		const FBox& Fat = Tree.GetFatBounds(Proxy);
		if (Box.Min.X < Fat.Min.X || Box.Min.Y < Fat.Min.Y || Box.Min.Z < Fat.Min.Z || Box.Max.X > Fat.Max.X ||
			Box.Max.Y > Fat.Max.Y || Box.Max.Z > Fat.Max.Z)
		{
			return false;
		}
	}
	return Alive == ShapeCount;
}

FCollisionClosestPoint FCollisionScene::ClosestPoint(FCollisionShapeHandle Handle, const FVector& Point) const
{
	if (!IsValid(Handle))
	{
		FCollisionClosestPoint Missing;
		Missing.Point = Point;
		Missing.Distance = -1.0;
		return Missing;
	}
	return CollisionClosestPoint(Point, Cold[Handle.Index].Geometry, Cold[Handle.Index].Pose);
}
