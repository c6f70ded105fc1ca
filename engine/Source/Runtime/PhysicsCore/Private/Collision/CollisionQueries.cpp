/*
 * Turns rays and swept shapes into a moving core, casts that core against a posed target core and
 * reports the outcome as a hit. CollisionProbeTest decides whether and when the motion is blocked
 * and fills a candidate; CollisionProbeFinish then expands the candidate into a full hit, so it
 * needs the same probe and target. ProbeOne runs the two in order for the single-shape queries.
 * Overlap, penetration and closest-point queries skip the cast and work on the cores directly.
 */
#include "Headless/Collision/CollisionQueries.h"

#include "Collision/CollisionPrimitives.h"

#include <cmath>

namespace
{
	// A first contact whose motion's slope into the surface is below this fraction of its length is a graze: a
	// convex shape met tangentially can only be touched, never entered.
	constexpr double GrazeSlope = 1.e-9;

	double Abs(double V)
	{
		return V < 0.0 ? -V : V;
	}

	// Of the box faces that meet at Point, the one most opposed to the motion; Fallback when Point is on none.
	FVector BoxImpactNormal(const FCollisionCore& Box, const FVector& Point, const FVector& Motion,
							const FVector& Fallback)
	{
		const FVector Offset = Point - Box.Centre;
		const FVector L(Offset | Box.Axis[0], Offset | Box.Axis[1], Offset | Box.Axis[2]);
		// The tolerance grows with the local coordinates to absorb rounding: for L = (100, 0, 0)
		// it is about 1.0e-7.
		const double Scale = 1.0 + Abs(L.X) + Abs(L.Y) + Abs(L.Z);
		const double Tolerance = 1.e-9 * Scale;
		bool bFound = false;
		double BestDot = 0.0;
		FVector Best = Fallback;
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			if (Abs(L[Axis]) < Box.Half[Axis] - Tolerance)
			{
				continue;
			}
			const FVector N = Box.Axis[Axis] * (L[Axis] < 0.0 ? -1.0 : 1.0);
			// On the edge between +X and +Z with motion (-1, 0, -0.2) the dots are -1 and -0.2, so
			// +X wins. A tie keeps the lower axis.
			const double Dot = N | Motion;
			if (!bFound || Dot < BestDot)
			{
				bFound = true;
				BestDot = Dot;
				Best = N;
			}
		}
		return Best;
	}

	// Contact points of two cores that touch: for two boxes the best vertex or edge pair (a point of the touching
	// patch), otherwise their closest points.
	double ContactPoints(const FCollisionCore& A, const FCollisionCore& B, FVector& OutOnA, FVector& OutOnB)
	{
		if (A.Type == ECollisionGeometryType::Box && B.Type == ECollisionGeometryType::Box)
		{
			return CollisionBoxFeaturePoints(A, B, OutOnA, OutOnB);
		}
		return CollisionClosestCorePoints(A, B, OutOnA, OutOnB);
	}

	// Shared by resting and moving contacts. CsoNormal is the obstacle's normal at the probe
	// centre; a box target replaces it in ImpactNormal with the normal of a real face.
	FCollisionQueryHit FinishHit(const FCollisionCore& A, const FCollisionCore& B, const FVector& Location, double Time,
								 double Length, const FVector& CsoNormal, const FVector& ImpactPoint,
								 const FVector& Motion, bool bLineTrace)
	{
		FCollisionQueryHit Hit;
		Hit.bHit = true;
		Hit.Time = Time;
		Hit.Distance = Time * Length;
		Hit.Location = Location;
		Hit.ImpactPoint = ImpactPoint;
		Hit.ImpactNormal =
			B.Type == ECollisionGeometryType::Box ? BoxImpactNormal(B, ImpactPoint, Motion, CsoNormal) : CsoNormal;
		// A sphere or capsule sweep keeps the obstacle normal, so a sphere meeting a box edge can
		// report a diagonal Normal beside a face-aligned ImpactNormal. Rays and box sweeps report
		// the same vector in both.
		Hit.Normal = (!bLineTrace && A.Type != ECollisionGeometryType::Box) ? CsoNormal : Hit.ImpactNormal;
		return Hit;
	}

	// A ray or a swept shape (whichever the probe is made from) against one posed shape.
	template <class TInput>
	FCollisionQueryHit ProbeOne(const TInput& Input, const FCollisionGeometry& Geometry, const FCollisionPose& Pose)
	{
		const FCollisionProbe Probe(Input);
		const FCollisionCore Target = CollisionMakeCore(Geometry, Pose.Rotation, Pose.Location);
		FCollisionProbeCandidate Candidate;
		// The return value can be dropped: on a miss the candidate is left default-constructed and
		// is still handed on to be finished.
		CollisionProbeTest(Probe, Target, 1.0, Candidate);
		return CollisionProbeFinish(Probe, Target, Candidate);
	}
} // namespace

FCollisionProbe::FCollisionProbe(const FCollisionRayInput& Input)
	: End(Input.End), bLineTrace(true), bIgnoreStartInside(Input.bIgnoreStartInside)
{
	// The rest of the core keeps its defaults, which lets a ray share the sweep's code path.
	Core.Centre = Input.Start;
}

FCollisionProbe::FCollisionProbe(const FCollisionSweepInput& Input)
	: Core(CollisionMakeCore(Input.Geometry, Input.Rotation, Input.Start)), End(Input.End)
{
}

// Returns true with a filled candidate when Target blocks the probe, otherwise false with a reset
// one. MaxTime is a fraction of the whole motion, so 0.5 ignores hits past the halfway point.
bool CollisionProbeTest(const FCollisionProbe& Probe, const FCollisionCore& Target, double MaxTime,
						FCollisionProbeCandidate& OutCandidate)
{
	using EKind = FCollisionProbeCandidate::EKind;
	const FCollisionCore& A = Probe.Core;
	const FCollisionCore& B = Target;
	const FVector Start = A.Centre;
	const FVector Motion = Probe.End - Start;
	const double Length = Motion.Size();
	OutCandidate = FCollisionProbeCandidate();
	const FCollisionCastResult Cast = CollisionCastCores(A, B, Motion, MaxTime);
	if (Cast.State == ECollisionCastState::Miss)
	{
		return false;
	}
	if (Cast.State == ECollisionCastState::StartInside)
	{
		// Direction points out of B towards A, so a negative dot with the motion means moving
		// deeper.
		const FCollisionPenetration Penetration = CollisionCorePenetration(A, B);
		if (Penetration.Depth > CollisionContactTolerance)
		{
			// The flag drops real penetration only; a resting contact can still block the probe.
			if (Probe.bIgnoreStartInside)
			{
				return false;
			}
			OutCandidate.Kind = EKind::Penetrating;
		}
		// Resting contact: only a motion into the surface is blocked, at once.
		else if ((Motion | Penetration.Direction) >= -GrazeSlope * Length)
		{
			// Sliding along or leaving the surface is free. A zero-length motion also ends here,
			// since 0 >= 0.
			return false;
		}
		else
		{
			OutCandidate.Kind = EKind::Resting;
		}
		OutCandidate.Time = 0.0;
		OutCandidate.Location = Start;
		OutCandidate.Penetration = Penetration;
		return true;
	}
	const FVector Location = Start + Motion * Cast.Time;
	FVector Normal = Cast.Normal;
	// The rounded obstacle's true normal comes from the cores' closest points; the pieces of the union only give it
	// up to the seams between them. Without radii the cast's normal is the answer and the contact point waits for
	// the winner.
	if (A.Radius + B.Radius > 0.0)
	{
		// Measure on a copy placed at the time of impact; the probe itself stays at its start.
		FCollisionCore Moved = A;
		Moved.Centre = Location;
		FVector OnA, OnB;
		const double Distance = ContactPoints(Moved, B, OnA, OnB);
		// With the core points practically coincident the division would be meaningless, so the
		// cast's normal stays.
		if (Distance > 1.e-12 * (1.0 + Length))
		{
			Normal = (OnA - OnB) * (1.0 / Distance);
		}
		// This point lies on the target's core, not its surface; CollisionProbeFinish adds
		// B.Radius along the normal.
		OutCandidate.OnTarget = OnB;
		OutCandidate.bHaveContact = true;
	}
	if ((Motion | Normal) >= -GrazeSlope * Length)
	{
		// The contact fields may already be set, so clear them before reporting a miss.
		OutCandidate = FCollisionProbeCandidate();
		return false;
	}
	OutCandidate.Kind = EKind::Moving;
	OutCandidate.Time = Cast.Time;
	OutCandidate.Location = Location;
	OutCandidate.Normal = Normal;
	return true;
}

FCollisionQueryHit CollisionProbeFinish(const FCollisionProbe& Probe, const FCollisionCore& Target,
										const FCollisionProbeCandidate& Candidate)
{
	using EKind = FCollisionProbeCandidate::EKind;
	const FCollisionCore& A = Probe.Core;
	const FCollisionCore& B = Target;
	const FVector Start = A.Centre;
	const FVector Motion = Probe.End - Start;
	const double Length = Motion.Size();
	FCollisionQueryHit Hit;
	switch (Candidate.Kind)
	{
		case EKind::None:
			// A miss reports the end of the motion as both location and impact point.
			Hit.Location = Probe.End;
			Hit.ImpactPoint = Probe.End;
			return Hit;
		case EKind::Penetrating:
			Hit.bHit = true;
			Hit.bStartPenetrating = true;
			Hit.Time = 0.0;
			Hit.Distance = 0.0;
			Hit.Location = Start;
			Hit.ImpactPoint = Start;
			if (Probe.bLineTrace)
			{
				// A ray starting inside reports its reversed direction as the normal and no depth,
				// with +Z standing in when it has no length. A sweep reports the actual way out
				// instead.
				Hit.Normal = Length > 0.0 ? Motion * (-1.0 / Length) : FVector(0.0, 0.0, 1.0);
				Hit.PenetrationDepth = 0.0;
			}
			else
			{
				Hit.Normal = Candidate.Penetration.Direction;
				Hit.PenetrationDepth = Candidate.Penetration.Depth;
			}
			Hit.ImpactNormal = Hit.Normal;
			return Hit;
		case EKind::Resting:
			return FinishHit(A, B, Start, 0.0, Length, Candidate.Penetration.Direction, Candidate.Penetration.PointOnB,
							 Motion, Probe.bLineTrace);
		case EKind::Moving:
		default:
		{
			FVector OnB = Candidate.OnTarget;
			// Only probes without radii arrive here lacking a contact point; it is computed now,
			// for the chosen candidate alone.
			if (!Candidate.bHaveContact)
			{
				FCollisionCore Moved = A;
				Moved.Centre = Candidate.Location;
				FVector OnA;
				ContactPoints(Moved, B, OnA, OnB);
			}
			// For a sphere of radius 50 at the origin hit from +X, OnB is the centre and the
			// impact point becomes (50, 0, 0).
			return FinishHit(A, B, Candidate.Location, Candidate.Time, Length, Candidate.Normal,
							 OnB + Candidate.Normal * B.Radius, Motion, Probe.bLineTrace);
		}
	}
}

bool CollisionCoresOverlap(const FCollisionCore& A, const FCollisionCore& B)
{
	// Shapes that merely touch, within the contact tolerance, do not count as overlapping.
	return CollisionCorePenetration(A, B).Depth > CollisionContactTolerance;
}

FCollisionQueryHit CollisionRaycast(const FCollisionRayInput& Input, const FCollisionGeometry& Geometry,
									const FCollisionPose& Pose)
{
	return ProbeOne(Input, Geometry, Pose);
}

FCollisionQueryHit CollisionSweep(const FCollisionSweepInput& Input, const FCollisionGeometry& Geometry,
								  const FCollisionPose& Pose)
{
	return ProbeOne(Input, Geometry, Pose);
}

FCollisionPenetration CollisionComputePenetration(const FCollisionGeometry& A, const FCollisionPose& PoseA,
												  const FCollisionGeometry& B, const FCollisionPose& PoseB)
{
	return CollisionCorePenetration(CollisionMakeCore(A, PoseA.Rotation, PoseA.Location),
									CollisionMakeCore(B, PoseB.Rotation, PoseB.Location));
}

bool CollisionOverlap(const FCollisionGeometry& A, const FCollisionPose& PoseA, const FCollisionGeometry& B,
					  const FCollisionPose& PoseB)
{
	return CollisionComputePenetration(A, PoseA, B, PoseB).Depth > CollisionContactTolerance;
}

FCollisionClosestPoint CollisionClosestPoint(const FVector& Point, const FCollisionGeometry& Geometry,
											 const FCollisionPose& Pose)
{
	const FCollisionCore Core = CollisionMakeCore(Geometry, Pose.Rotation, Pose.Location);
	FCollisionClosestPoint Result;
	// The centre serves as the closest core point for any type other than box or capsule.
	FVector OnCore = Core.Centre;
	if (Core.Type == ECollisionGeometryType::Box)
	{
		OnCore = CollisionClosestPointOnBox(Point, Core.Centre, Core.Axis, Core.Half);
	}
	else if (Core.Type == ECollisionGeometryType::Capsule)
	{
		OnCore = CollisionClosestPointOnSegment(Point, Core.Centre - Core.Segment, Core.Centre + Core.Segment);
	}
	const FVector Offset = Point - OnCore;
	const double Distance = Offset.Size();
	// A point inside or on the surface is its own closest point. Returning here also keeps a zero
	// Distance out of the division below.
	if (Distance <= Core.Radius)
	{
		Result.Point = Point;
		Result.Distance = 0.0;
		return Result;
	}
	// With radius 50 and a point 200 from the core, the offset is scaled by 0.25, giving a surface
	// point 50 out and a distance of 150.
	Result.Point = OnCore + Offset * (Core.Radius / Distance);
	Result.Distance = Distance - Core.Radius;
	return Result;
}
