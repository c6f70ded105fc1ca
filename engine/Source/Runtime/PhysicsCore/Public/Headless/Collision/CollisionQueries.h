#pragma once

#include "CoreTypes.h"
#include "Headless/Collision/CollisionGeometry.h"
#include "Headless/Collision/CollisionCore.h"

// Exact, analytic queries between one moving probe (a point, sphere, capsule or oriented box) and one placed shape.
// There are no collision margins: shapes are hit where they are. Conventions follow the engine's hit result:
//  - Time in [0, 1] along Start->End (1 when nothing is hit); Distance = Time * |End - Start|.
//  - Location: where the probe's centre is at impact; ImpactPoint: the contact point on the hit shape's surface.
//  - Normal: the probe's normal at impact (from the contact towards the probe's centre) for spheres and capsules;
//    for boxes and line traces it equals ImpactNormal.
//  - ImpactNormal: the hit shape's surface normal at ImpactPoint. At a box edge or corner, of the faces that meet at
//    the contact the one most opposed to the motion is chosen, so a sphere swept onto a box edge has a diagonal
//    Normal (from the rounded edge) and a face ImpactNormal.
//  - Starting in penetration (deeper than CollisionContactTolerance): bStartPenetrating, Time 0, Distance 0,
//    Location = ImpactPoint = Start, Normal = ImpactNormal = the direction that moves the probe out along the
//    shortest way (the MTD), PenetrationDepth = the distance to move along it. A line trace that starts inside a
//    shape reports the same kind of hit, but with Normal = ImpactNormal = -(End - Start) normalised (the engine's
//    convention for rays; +Z for a zero-length trace) and PenetrationDepth 0, unless the trace asks to skip such
//    shapes (FCollisionRayInput::bIgnoreStartInside).
//  - Resting contact: a probe that starts touching (penetration at most CollisionContactTolerance) is hit at Time 0,
//    not penetrating, only when it moves into the shape; moving along or away from the surface hits nothing. A
//    motion that only grazes a shape (tangent at the first contact, and for boxes a motion that stays in the plane
//    of a face it touches) hits nothing either: it could never enter it.

/// A line trace: a segment from Start to End.
struct FCollisionRayInput
{
	/// Trace start, world cm.
	FVector Start = FVector(0.0, 0.0, 0.0);
	/// Trace end, world cm (equal to Start for a zero-length trace, which only reports a start inside).
	FVector End = FVector(0.0, 0.0, 0.0);
	/// True skips a shape the trace starts inside (a convex shape cannot be entered again on the way out), for
	/// callers that want rays to pass out of volumes unreported. Default false: the start-inside hit above.
	bool bIgnoreStartInside = false;
};

/// A swept probe: Geometry at Rotation, its centre moved from Start to End without turning.
struct FCollisionSweepInput
{
	/// The swept shape (checked).
	FCollisionGeometry Geometry;
	/// Orientation of the swept shape during the whole sweep.
	FQuat Rotation = FQuat(0.0, 0.0, 0.0, 1.0);
	/// Centre of the shape at the start, world cm.
	FVector Start = FVector(0.0, 0.0, 0.0);
	/// Centre of the shape at the end, world cm.
	FVector End = FVector(0.0, 0.0, 0.0);
};

/// The result of a ray or sweep against one shape (see the conventions above).
struct FCollisionQueryHit
{
	/// True when the shape was hit (including a start in penetration).
	bool bHit = false;
	/// True when the probe started inside the shape (deeper than CollisionContactTolerance).
	bool bStartPenetrating = false;
	/// Fraction of the motion at impact, [0, 1]; 1 without a hit.
	double Time = 1.0;
	/// Distance travelled to the impact, cm (0 when starting in penetration).
	double Distance = 0.0;
	/// Probe centre at impact, world cm.
	FVector Location = FVector(0.0, 0.0, 0.0);
	/// Contact point on the hit shape, world cm (Location when starting in penetration).
	FVector ImpactPoint = FVector(0.0, 0.0, 0.0);
	/// Unit normal of the probe at impact (see above).
	FVector Normal = FVector(0.0, 0.0, 0.0);
	/// Unit surface normal of the hit shape at ImpactPoint (see above).
	FVector ImpactNormal = FVector(0.0, 0.0, 0.0);
	/// Distance along Normal that ends the penetration, cm; 0 unless bStartPenetrating (and 0 for line traces).
	double PenetrationDepth = 0.0;
};

/// The point of a shape nearest to a query point.
struct FCollisionClosestPoint
{
	/// The nearest point on or in the shape, world cm (the query point itself when it is inside).
	FVector Point = FVector(0.0, 0.0, 0.0);
	/// Distance from the query point to Point, cm; 0 inside or on the surface.
	double Distance = 0.0;
};

/// How far two shapes interpenetrate.
struct FCollisionPenetration
{
	/// Depth of interpenetration, cm: > 0 overlapping, 0 touching, < 0 apart (minus the gap).
	double Depth = 0.0;
	/// Unit direction that moves shape A away from shape B along the shortest way (the MTD when Depth > 0, the
	/// direction of the gap from B to A otherwise).
	FVector Direction = FVector(0.0, 0.0, 1.0);
	/// Point of A nearest B (deepest point of A when overlapping), world cm.
	FVector PointOnA = FVector(0.0, 0.0, 0.0);
	/// Point of B nearest A (deepest point of B when overlapping), world cm.
	FVector PointOnB = FVector(0.0, 0.0, 0.0);
};

/// First hit of a line trace against Geometry at Pose; conventions above. Cost O(1) (a box edge costs a little more).
FCollisionQueryHit CollisionRaycast(const FCollisionRayInput& Input, const FCollisionGeometry& Geometry,
									const FCollisionPose& Pose);

/// First hit of a swept sphere, capsule or box against Geometry at Pose; exact for every pair (box against box by
/// the 15 separating axes in continuous time). Conventions above. Cost O(1); capsule-box and box-box cost the most.
FCollisionQueryHit CollisionSweep(const FCollisionSweepInput& Input, const FCollisionGeometry& Geometry,
								  const FCollisionPose& Pose);

/// Signed penetration of A into B (exact; box-box by the 15 separating axes). Cost O(1).
FCollisionPenetration CollisionComputePenetration(const FCollisionGeometry& A, const FCollisionPose& PoseA,
												  const FCollisionGeometry& B, const FCollisionPose& PoseB);

/// True when A and B interpenetrate by more than CollisionContactTolerance (resting contact is not an overlap, as for
/// the sweeps). Cost O(1).
bool CollisionOverlap(const FCollisionGeometry& A, const FCollisionPose& PoseA, const FCollisionGeometry& B,
					  const FCollisionPose& PoseB);

/// The point of Geometry at Pose nearest Point, with its distance (0 inside). Cost O(1).
FCollisionClosestPoint CollisionClosestPoint(const FVector& Point, const FCollisionGeometry& Geometry,
											 const FCollisionPose& Pose);

// A query in two steps, for callers that test one probe against many shapes (the scene): a probe is prepared once;
// each candidate gets the cheap decision (hit or not, and when), given the best time so far so that a later shape
// is turned away early; the hit details are worked out for the winner alone. Together they give exactly what
// CollisionRaycast and CollisionSweep give.

/// A ray or swept shape, prepared once per query.
struct FCollisionProbe
{
	/// The probe's core at the start (a point for a line trace).
	FCollisionCore Core;
	/// Where the probe's centre ends, world cm.
	FVector End = FVector(0.0, 0.0, 0.0);
	/// True for a line trace (its own normal and start-inside conventions).
	bool bLineTrace = false;
	/// A line trace that skips shapes it starts inside.
	bool bIgnoreStartInside = false;

	/// A line trace.
	explicit FCollisionProbe(const FCollisionRayInput& Input);
	/// A swept shape.
	explicit FCollisionProbe(const FCollisionSweepInput& Input);
};

/// The decision on one candidate, with what its details are made from.
struct FCollisionProbeCandidate
{
	/// How the candidate was hit.
	enum class EKind : uint8
	{
		None,
		/// Started inside, deeper than the contact tolerance.
		Penetrating,
		/// Started touching and moves into the surface.
		Resting,
		/// Met on the way.
		Moving
	};
	EKind Kind = EKind::None;
	/// Fraction of the motion at impact (0 for a start inside).
	double Time = 1.0;
	/// Probe centre at impact.
	FVector Location = FVector(0.0, 0.0, 0.0);
	/// The obstacle's normal at impact.
	FVector Normal = FVector(0.0, 0.0, 0.0);
	/// Closest point of the target's core (when bHaveContact).
	FVector OnTarget = FVector(0.0, 0.0, 0.0);
	/// True when OnTarget is known already.
	bool bHaveContact = false;
	/// The start's penetration (for Penetrating and Resting).
	FCollisionPenetration Penetration;

	/// True when the candidate is hit.
	bool IsHit() const { return Kind != EKind::None; }
};

/// Decides whether Probe hits Target at or before MaxTime (in [0, 1]); true with OutCandidate filled when it does.
/// A hit reported here is exactly the hit CollisionRaycast / CollisionSweep report, at the same time.
bool CollisionProbeTest(const FCollisionProbe& Probe, const FCollisionCore& Target, double MaxTime,
						FCollisionProbeCandidate& OutCandidate);
/// The full hit of a candidate CollisionProbeTest accepted (or no hit for one it did not).
FCollisionQueryHit CollisionProbeFinish(const FCollisionProbe& Probe, const FCollisionCore& Target,
										const FCollisionProbeCandidate& Candidate);
/// True when two placed cores interpenetrate by more than CollisionContactTolerance (as CollisionOverlap).
bool CollisionCoresOverlap(const FCollisionCore& A, const FCollisionCore& B);
