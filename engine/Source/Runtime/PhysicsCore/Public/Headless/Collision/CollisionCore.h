#pragma once

#include "CoreTypes.h"
#include "Headless/Collision/CollisionGeometry.h"

/// A shape placed in the world, as centre, axes, core and radius: what the exact queries work on. The scene keeps
/// one per shape, made when the shape is added or moved, so a query never turns a rotation into axes again.
struct FCollisionCore
{
	/// Sphere (point core), Capsule (segment core) or Box (box core, no radius).
	ECollisionGeometryType Type = ECollisionGeometryType::Sphere;
	/// World centre, cm.
	FVector Centre = FVector(0.0, 0.0, 0.0);
	/// World unit axes of the shape (rows of its rotation).
	FVector Axis[3] = {FVector(1.0, 0.0, 0.0), FVector(0.0, 1.0, 0.0), FVector(0.0, 0.0, 1.0)};
	/// Box half extents along Axis, cm.
	FVector Half = FVector(0.0, 0.0, 0.0);
	/// Capsule segment half vector (Axis[2] * segment half length), cm.
	FVector Segment = FVector(0.0, 0.0, 0.0);
	/// Radius grown around the core, cm (0 for boxes).
	double Radius = 0.0;
};

/// Builds the core of Geometry at Rotation and Location; a capsule whose segment is empty becomes a sphere.
FCollisionCore CollisionMakeCore(const FCollisionGeometry& Geometry, const FQuat& Rotation, const FVector& Location);
