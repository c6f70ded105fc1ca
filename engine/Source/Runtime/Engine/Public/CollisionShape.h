#pragma once

#include "CoreMinimal.h"

/// The kinds of query shape.
namespace ECollisionShape
{
	enum Type
	{
		/// A line (zero extent): sweeps with it are line traces.
		Line,
		/// An axis-aligned box in the query's rotation.
		Box,
		/// A sphere.
		Sphere,
		/// A capsule along the query rotation's Z axis.
		Capsule
	};
}

/// A query shape for sweeps and overlaps, in cm, floats as the engine keeps them.
struct ENGINE_API FCollisionShape
{
	/// What the shape is. Default Line.
	ECollisionShape::Type ShapeType = ECollisionShape::Line;

	/// Box half extents (X, Y, Z), sphere radius (X) or capsule radius (X) and half height with the cap (Y).
	float Extent[3] = {0.f, 0.f, 0.f};

	/// A line.
	FCollisionShape() = default;

	/// The line shape (zero extent).
	static const FCollisionShape LineShape;

	/// A sphere of Radius cm.
	static FCollisionShape MakeSphere(float Radius)
	{
		FCollisionShape Shape;
		Shape.SetSphere(Radius);
		return Shape;
	}
	/// A box of BoxHalfExtent cm.
	static FCollisionShape MakeBox(const FVector& BoxHalfExtent)
	{
		FCollisionShape Shape;
		Shape.SetBox(BoxHalfExtent);
		return Shape;
	}
	/// A capsule of Radius and HalfHeight cm (the half height includes the cap).
	static FCollisionShape MakeCapsule(float Radius, float HalfHeight)
	{
		FCollisionShape Shape;
		Shape.SetCapsule(Radius, HalfHeight);
		return Shape;
	}
	/// A capsule from an extent: X radius, Z half height.
	static FCollisionShape MakeCapsule(const FVector& InExtent)
	{
		return MakeCapsule(float(InExtent.X), float(InExtent.Z));
	}

	/// Makes this a sphere.
	void SetSphere(float Radius)
	{
		ShapeType = ECollisionShape::Sphere;
		Extent[0] = Radius;
		Extent[1] = 0.f;
		Extent[2] = 0.f;
	}
	/// Makes this a box.
	void SetBox(const FVector& HalfExtent)
	{
		ShapeType = ECollisionShape::Box;
		Extent[0] = float(HalfExtent.X);
		Extent[1] = float(HalfExtent.Y);
		Extent[2] = float(HalfExtent.Z);
	}
	/// Makes this a capsule.
	void SetCapsule(float Radius, float HalfHeight)
	{
		ShapeType = ECollisionShape::Capsule;
		Extent[0] = Radius;
		Extent[1] = HalfHeight;
		Extent[2] = 0.f;
	}

	/// Is the shape a line?
	bool IsLine() const { return ShapeType == ECollisionShape::Line; }
	/// Is the shape a box?
	bool IsBox() const { return ShapeType == ECollisionShape::Box; }
	/// Is the shape a sphere?
	bool IsSphere() const { return ShapeType == ECollisionShape::Sphere; }
	/// Is the shape a capsule?
	bool IsCapsule() const { return ShapeType == ECollisionShape::Capsule; }

	/// True for a line or a shape whose extents are all within 1e-4 cm of zero: queries then run as line traces.
	bool IsNearlyZero() const
	{
		switch (ShapeType)
		{
			case ECollisionShape::Box:
				return FMath::Abs(Extent[0]) <= 1.e-4f && FMath::Abs(Extent[1]) <= 1.e-4f &&
					   FMath::Abs(Extent[2]) <= 1.e-4f;
			case ECollisionShape::Sphere:
				return FMath::Abs(Extent[0]) <= 1.e-4f;
			case ECollisionShape::Capsule:
				// A capsule of no radius is a segment, which the kernel has no probe for: treat it as a line too.
				return FMath::Abs(Extent[0]) <= 1.e-4f;
			default:
				return true;
		}
	}

	/// Box half extents (zero for other shapes).
	FVector GetBox() const { return IsBox() ? FVector(Extent[0], Extent[1], Extent[2]) : FVector::ZeroVector; }
	/// Sphere radius (0 for other shapes).
	float GetSphereRadius() const { return IsSphere() ? Extent[0] : 0.f; }
	/// Capsule radius (0 for other shapes).
	float GetCapsuleRadius() const { return IsCapsule() ? Extent[0] : 0.f; }
	/// Capsule half height with the cap (0 for other shapes).
	float GetCapsuleHalfHeight() const { return IsCapsule() ? Extent[1] : 0.f; }
	/// Capsule half height without the cap (centre to a cap's centre), at least 0.
	float GetCapsuleAxisHalfLength() const { return IsCapsule() ? FMath::Max(Extent[1] - Extent[0], 0.f) : 0.f; }
	/// Extent of the shape's local box: box half extents, (r, r, r) for spheres, (r, r, h) for capsules.
	FVector GetExtent() const
	{
		switch (ShapeType)
		{
			case ECollisionShape::Box:
				return FVector(Extent[0], Extent[1], Extent[2]);
			case ECollisionShape::Sphere:
				return FVector(Extent[0], Extent[0], Extent[0]);
			case ECollisionShape::Capsule:
				return FVector(Extent[0], Extent[0], Extent[1]);
			default:
				return FVector::ZeroVector;
		}
	}
};
