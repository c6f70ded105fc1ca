#pragma once

#include "CoreTypes.h"
#include "Headless/Collision/CollisionGeometry.h"
#include "Headless/Collision/CollisionQueries.h"
#include "Headless/Collision/CollisionCore.h"

// Internal building blocks of the queries. Every shape is a core (a point, a segment or a box) grown by a radius,
// and the set of probe positions that touch a shape (the configuration-space obstacle) is the Minkowski sum of the
// two cores grown by the sum of the radii. The sum of points, segments and boxes is a zonotope (a centre plus a few
// generator vectors); rays are cast against it with slabs whose normals are the cross products of generator pairs
// (for two boxes these are the 15 separating axes), and against its rounded version by splitting it into convex
// pieces (face-grown zonotopes and edge capsules) whose first hit is the first hit of the union.

/// What a cast found.
enum class ECollisionCastState : uint8
{
	Miss,
	Hit,
	StartInside
};

/// One cast's outcome: first entry time in [0, MaxTime] and the outward normal of the obstacle there.
struct FCollisionCastResult
{
	ECollisionCastState State = ECollisionCastState::Miss;
	double Time = 1.0;
	FVector Normal = FVector(0.0, 0.0, 1.0);
};

/// A generator of a zonotope: a unit direction and a half length (which may be 0: the direction still bounds).
struct FCollisionGenerator
{
	FVector Dir;
	double Half = 0.0;
};

/// Keeps the earlier of two outcomes; a start inside wins over any hit.
void CollisionCombineCast(FCollisionCastResult& Best, const FCollisionCastResult& Piece);

/// Ray S + t D against the ball (C, R).
FCollisionCastResult CollisionCastSphere(const FVector& S, const FVector& D, const FVector& C, double R,
										 double MaxTime);
/// Ray S + t D against the capsule of segment P0-P1 and radius R.
FCollisionCastResult CollisionCastCapsule(const FVector& S, const FVector& D, const FVector& P0, const FVector& P1,
										  double R, double MaxTime);
/// Ray against the zonotope C + sum(l_i Dir_i Half_i), |l_i| <= 1, with every slab grown by Inflate. With
/// bRejectGraze a ray that lies within CollisionContactTolerance inside a slab it runs parallel to is a miss.
FCollisionCastResult CollisionCastZonotope(const FVector& S, const FVector& D, const FVector& C,
										   const FCollisionGenerator* Generators, int32 NumGenerators, double Inflate,
										   double MaxTime, bool bRejectGraze);
/// Ray against the box (C, Axis, Half) grown by R (exact rounded edges and corners); R 0 is the plain box, where
/// bRejectGraze applies as for zonotopes.
FCollisionCastResult CollisionCastRoundedBox(const FVector& S, const FVector& D, const FVector& C,
											 const FVector Axis[3], const FVector& Half, double R, double MaxTime,
											 bool bRejectGraze);
/// Ray against the parallelogram C + a G1 + b G2 (|a|, |b| <= 1) grown by R.
FCollisionCastResult CollisionCastRoundedParallelogram(const FVector& S, const FVector& D, const FVector& C,
													   const FVector& G1, const FVector& G2, double R, double MaxTime);
/// Ray against the box (C, Axis, Half) summed with the segment +-U and grown by R.
FCollisionCastResult CollisionCastBoxSegment(const FVector& S, const FVector& D, const FVector& C,
											 const FVector Axis[3], const FVector& Half, const FVector& U, double R,
											 double MaxTime);

/// Casts the obstacle of probe A (centre moving from A.Centre along D) against B, up to MaxTime (a hit later than
/// that is a miss; the outcome up to it is the same whatever MaxTime is).
FCollisionCastResult CollisionCastCores(const FCollisionCore& A, const FCollisionCore& B, const FVector& D,
										double MaxTime = 1.0);

/// Closest points of two cores (radii ignored); returns their distance, 0 when the cores intersect.
double CollisionClosestCorePoints(const FCollisionCore& A, const FCollisionCore& B, FVector& OutOnA, FVector& OutOnB);
/// Closest vertex-box or edge-edge pair of two boxes, whether or not they intersect (for touching boxes, a point of
/// the touching patch); returns the pair's distance.
double CollisionBoxFeaturePoints(const FCollisionCore& A, const FCollisionCore& B, FVector& OutOnA, FVector& OutOnB);
/// Signed penetration of A into B, radii included.
FCollisionPenetration CollisionCorePenetration(const FCollisionCore& A, const FCollisionCore& B);

/// Closest point of segment A-B to P.
FVector CollisionClosestPointOnSegment(const FVector& P, const FVector& A, const FVector& B);
/// Closest points of segments P1-Q1 and P2-Q2.
void CollisionClosestSegmentSegment(const FVector& P1, const FVector& Q1, const FVector& P2, const FVector& Q2,
									FVector& OutC1, FVector& OutC2);
/// Closest point of the box (C, Axis, Half) to P (P itself inside).
FVector CollisionClosestPointOnBox(const FVector& P, const FVector& C, const FVector Axis[3], const FVector& Half);
