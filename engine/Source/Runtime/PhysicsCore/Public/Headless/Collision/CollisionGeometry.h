#pragma once

#include "CoreTypes.h"
#include "Math/Vector.h"
#include "Math/Quat.h"

/// Penetration below which two shapes count as touching, not overlapping: a shape resting on a surface after a snap
/// or a swept move sits within this depth and may slide along it. Centimetres; 1e-4 (a micron) is well above the
/// rounding of double coordinates a few kilometres from the origin (~1e-9) and well below anything a game sees.
inline constexpr double CollisionContactTolerance = 1.e-4;

/// The kinds of simple collision the kernel knows.
enum class ECollisionGeometryType : uint8
{
	/// A ball of Radius around the centre.
	Sphere,
	/// A segment along local Z with hemispherical caps; HalfHeight includes the cap, as the engine measures it.
	Capsule,
	/// An oriented box of BoxHalfExtent.
	Box
};

/// Creation parameters of a shape, in the shape's own frame (centred on the origin, capsule axis along Z). Scale is
/// never applied by the kernel: callers bake it into these numbers (see FCollisionGeometry::MakeScaled*).
struct FCollisionGeometryDef
{
	/// What the shape is. Default Sphere.
	ECollisionGeometryType Type = ECollisionGeometryType::Sphere;
	/// Sphere or capsule radius, cm, >= 0. Default 0 (a point).
	double Radius = 0.0;
	/// Capsule half height including the cap, cm, >= Radius (raised to Radius when smaller). Default 0.
	double HalfHeight = 0.0;
	/// Box half extents, cm, each >= 0. Default 0.
	FVector BoxHalfExtent = FVector(0.0, 0.0, 0.0);
};

/// A checked shape: finite, non-negative extents, capsule half height at least its radius.
struct FCollisionGeometry
{
	/// What the shape is.
	ECollisionGeometryType Type = ECollisionGeometryType::Sphere;
	/// Sphere or capsule radius, cm, >= 0; 0 for a box.
	double Radius = 0.0;
	/// Capsule half height including the cap, cm, >= Radius; 0 for spheres and boxes.
	double HalfHeight = 0.0;
	/// Box half extents, cm, each >= 0; zero for spheres and capsules.
	FVector BoxHalfExtent = FVector(0.0, 0.0, 0.0);

	/// Checks a definition: a non-finite or negative number becomes 0 (and OutbValid false), a capsule half height
	/// below its radius becomes the radius (a sphere, as the engine clamps it, and still valid). Cost O(1).
	static FCollisionGeometry Make(const FCollisionGeometryDef& Def, bool* OutbValid = nullptr);
	/// A sphere of Radius cm (checked as Make does).
	static FCollisionGeometry MakeSphere(double Radius);
	/// A capsule of Radius and HalfHeight cm, HalfHeight including the cap (checked as Make does).
	static FCollisionGeometry MakeCapsule(double Radius, double HalfHeight);
	/// A box of HalfExtent cm (checked as Make does).
	static FCollisionGeometry MakeBox(const FVector& HalfExtent);

	/// A sphere component's shape under Scale3D: the radius times the smallest absolute scale component.
	static FCollisionGeometry MakeScaledSphere(double Radius, const FVector& Scale3D);
	/// A capsule component's shape under Scale3D, the rule the engine uses for non-uniform scale: the radius scales
	/// by min(|Scale.X|, |Scale.Y|), the half height by |Scale.Z|, and the half height is then raised to at least
	/// the scaled radius.
	static FCollisionGeometry MakeScaledCapsule(double Radius, double HalfHeight, const FVector& Scale3D);
	/// A box component's shape under Scale3D: each half extent times the absolute scale on its axis.
	static FCollisionGeometry MakeScaledBox(const FVector& HalfExtent, const FVector& Scale3D);

	/// Half length of a capsule's inner segment (HalfHeight - Radius), cm; 0 for other shapes.
	double GetSegmentHalfLength() const { return Type == ECollisionGeometryType::Capsule ? HalfHeight - Radius : 0.0; }
	/// Half extents of the shape's local bounding box, cm.
	FVector GetLocalHalfExtent() const;
};

/// Where a shape is: rotation then translation (no scale). Default identity at the origin.
struct FCollisionPose
{
	/// Rotation of the shape's local axes into world space; must be normalised.
	FQuat Rotation = FQuat(0.0, 0.0, 0.0, 1.0);
	/// World position of the shape's centre, cm.
	FVector Location = FVector(0.0, 0.0, 0.0);

	/// Identity at the origin.
	FCollisionPose() = default;
	/// A pose at InLocation with InRotation.
	FCollisionPose(const FQuat& InRotation, const FVector& InLocation) : Rotation(InRotation), Location(InLocation) {}
};

/// World-space axis-aligned bounds of a shape at a pose, as Min and Max corners. Cost O(1).
void CollisionComputeBounds(const FCollisionGeometry& Geometry, const FCollisionPose& Pose, FVector& OutMin,
							FVector& OutMax);
