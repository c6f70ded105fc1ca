#include "Headless/Collision/CollisionGeometry.h"

#include <cmath>

namespace
{
	double CheckedExtent(double Value, bool& bValid)
	{
		// NaN fails both comparisons, so it is caught by the first test.
		if (!(Value >= 0.0) || !std::isfinite(Value))
		{
			bValid = false;
			return 0.0;
		}
		return Value;
	}

	double MinAbs(double A, double B)
	{
		return std::fabs(A) <= std::fabs(B) ? std::fabs(A) : std::fabs(B);
	}
} // namespace

FCollisionGeometry FCollisionGeometry::Make(const FCollisionGeometryDef& Def, bool* OutbValid)
{
	bool bValid = true;
	FCollisionGeometry Geometry;
	Geometry.Type = Def.Type;
	switch (Def.Type)
	{
		case ECollisionGeometryType::Sphere:
			Geometry.Radius = CheckedExtent(Def.Radius, bValid);
			break;
		case ECollisionGeometryType::Capsule:
			Geometry.Radius = CheckedExtent(Def.Radius, bValid);
			Geometry.HalfHeight = CheckedExtent(Def.HalfHeight, bValid);
			if (Geometry.HalfHeight < Geometry.Radius)
			{
				Geometry.HalfHeight = Geometry.Radius;
			}
			break;
		case ECollisionGeometryType::Box:
			Geometry.BoxHalfExtent =
				FVector(CheckedExtent(Def.BoxHalfExtent.X, bValid), CheckedExtent(Def.BoxHalfExtent.Y, bValid),
						CheckedExtent(Def.BoxHalfExtent.Z, bValid));
			break;
		default:
			bValid = false;
			Geometry.Type = ECollisionGeometryType::Sphere;
			break;
	}
	if (OutbValid)
	{
		*OutbValid = bValid;
	}
	return Geometry;
}

FCollisionGeometry FCollisionGeometry::MakeSphere(double Radius)
{
	FCollisionGeometryDef Def;
	Def.Type = ECollisionGeometryType::Sphere;
	Def.Radius = Radius;
	return Make(Def);
}

FCollisionGeometry FCollisionGeometry::MakeCapsule(double Radius, double HalfHeight)
{
	FCollisionGeometryDef Def;
	Def.Type = ECollisionGeometryType::Capsule;
	Def.Radius = Radius;
	Def.HalfHeight = HalfHeight;
	return Make(Def);
}

FCollisionGeometry FCollisionGeometry::MakeBox(const FVector& HalfExtent)
{
	FCollisionGeometryDef Def;
	Def.Type = ECollisionGeometryType::Box;
	Def.BoxHalfExtent = HalfExtent;
	return Make(Def);
}

FCollisionGeometry FCollisionGeometry::MakeScaledSphere(double Radius, const FVector& Scale3D)
{
	return MakeSphere(Radius * MinAbs(MinAbs(Scale3D.X, Scale3D.Y), Scale3D.Z));
}

FCollisionGeometry FCollisionGeometry::MakeScaledCapsule(double Radius, double HalfHeight, const FVector& Scale3D)
{
	return MakeCapsule(Radius * MinAbs(Scale3D.X, Scale3D.Y), HalfHeight * std::fabs(Scale3D.Z));
}

FCollisionGeometry FCollisionGeometry::MakeScaledBox(const FVector& HalfExtent, const FVector& Scale3D)
{
	return MakeBox(FVector(HalfExtent.X * std::fabs(Scale3D.X), HalfExtent.Y * std::fabs(Scale3D.Y),
						   HalfExtent.Z * std::fabs(Scale3D.Z)));
}

FVector FCollisionGeometry::GetLocalHalfExtent() const
{
	switch (Type)
	{
		case ECollisionGeometryType::Capsule:
			return FVector(Radius, Radius, HalfHeight);
		case ECollisionGeometryType::Box:
			return BoxHalfExtent;
		case ECollisionGeometryType::Sphere:
		default:
			return FVector(Radius, Radius, Radius);
	}
}

void CollisionComputeBounds(const FCollisionGeometry& Geometry, const FCollisionPose& Pose, FVector& OutMin,
							FVector& OutMax)
{
	FVector Extent;
	if (Geometry.Type == ECollisionGeometryType::Sphere)
	{
		Extent = FVector(Geometry.Radius, Geometry.Radius, Geometry.Radius);
	}
	else if (Geometry.Type == ECollisionGeometryType::Capsule)
	{
		// The segment's world extent plus the radius: tighter than rotating the local box.
		const FVector Segment = Pose.Rotation.RotateVector(FVector(0.0, 0.0, Geometry.GetSegmentHalfLength()));
		Extent = FVector(std::fabs(Segment.X) + Geometry.Radius, std::fabs(Segment.Y) + Geometry.Radius,
						 std::fabs(Segment.Z) + Geometry.Radius);
	}
	else
	{
		const FVector AxisX = Pose.Rotation.RotateVector(FVector(Geometry.BoxHalfExtent.X, 0.0, 0.0));
		const FVector AxisY = Pose.Rotation.RotateVector(FVector(0.0, Geometry.BoxHalfExtent.Y, 0.0));
		const FVector AxisZ = Pose.Rotation.RotateVector(FVector(0.0, 0.0, Geometry.BoxHalfExtent.Z));
		Extent = FVector(std::fabs(AxisX.X) + std::fabs(AxisY.X) + std::fabs(AxisZ.X),
						 std::fabs(AxisX.Y) + std::fabs(AxisY.Y) + std::fabs(AxisZ.Y),
						 std::fabs(AxisX.Z) + std::fabs(AxisY.Z) + std::fabs(AxisZ.Z));
	}
	OutMin = Pose.Location - Extent;
	OutMax = Pose.Location + Extent;
}
