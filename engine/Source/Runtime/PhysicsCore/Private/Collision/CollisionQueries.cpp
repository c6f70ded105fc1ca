#include "Collision/CollisionQueries.h"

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
		Hit.Normal = (!bLineTrace && A.Type != ECollisionGeometryType::Box) ? CsoNormal : Hit.ImpactNormal;
		return Hit;
	}

	FCollisionQueryHit QueryCores(FCollisionCore A, const FCollisionCore& B, const FVector& End, bool bLineTrace,
								  bool bIgnoreStartInside = false)
	{
		const FVector Start = A.Centre;
		const FVector Motion = End - Start;
		const double Length = Motion.Size();
		const FCollisionCastResult Cast = CollisionCastCores(A, B, Motion);
		if (Cast.State == ECollisionCastState::Miss)
		{
			return FCollisionQueryHit();
		}
		if (Cast.State == ECollisionCastState::StartInside)
		{
			const FCollisionPenetration Penetration = CollisionCorePenetration(A, B);
			if (Penetration.Depth > CollisionContactTolerance)
			{
				if (bIgnoreStartInside)
				{
					return FCollisionQueryHit();
				}
				FCollisionQueryHit Hit;
				Hit.bHit = true;
				Hit.bStartPenetrating = true;
				Hit.Time = 0.0;
				Hit.Distance = 0.0;
				Hit.Location = Start;
				Hit.ImpactPoint = Start;
				if (bLineTrace)
				{
					Hit.Normal = Length > 0.0 ? Motion * (-1.0 / Length) : FVector(0.0, 0.0, 1.0);
					Hit.PenetrationDepth = 0.0;
				}
				else
				{
					Hit.Normal = Penetration.Direction;
					Hit.PenetrationDepth = Penetration.Depth;
				}
				Hit.ImpactNormal = Hit.Normal;
				return Hit;
			}
			// Resting contact: only a motion into the surface is blocked, at once.
			if ((Motion | Penetration.Direction) >= -GrazeSlope * Length)
			{
				return FCollisionQueryHit();
			}
			return FinishHit(A, B, Start, 0.0, Length, Penetration.Direction, Penetration.PointOnB, Motion, bLineTrace);
		}
		const FVector Location = Start + Motion * Cast.Time;
		A.Centre = Location;
		FVector OnA, OnB;
		const double Distance = ContactPoints(A, B, OnA, OnB);
		FVector Normal = Cast.Normal;
		// The rounded obstacle's true normal comes from the cores' closest points; the pieces of the union only
		// give it up to the seams between them.
		if (A.Radius + B.Radius > 0.0 && Distance > 1.e-12 * (1.0 + Length))
		{
			Normal = (OnA - OnB) * (1.0 / Distance);
		}
		if ((Motion | Normal) >= -GrazeSlope * Length)
		{
			return FCollisionQueryHit();
		}
		return FinishHit(A, B, Location, Cast.Time, Length, Normal, OnB + Normal * B.Radius, Motion, bLineTrace);
	}
} // namespace

FCollisionQueryHit CollisionRaycast(const FCollisionRayInput& Input, const FCollisionGeometry& Geometry,
									const FCollisionPose& Pose)
{
	FCollisionCore Point;
	Point.Centre = Input.Start;
	FCollisionQueryHit Hit = QueryCores(Point, CollisionMakeCore(Geometry, Pose.Rotation, Pose.Location), Input.End,
										true, Input.bIgnoreStartInside);
	if (!Hit.bHit)
	{
		Hit.Location = Input.End;
		Hit.ImpactPoint = Input.End;
	}
	else
	{
		Hit.Location = Hit.bStartPenetrating ? Input.Start : Hit.Location;
		Hit.ImpactPoint = Hit.bStartPenetrating ? Input.Start : Hit.ImpactPoint;
	}
	return Hit;
}

FCollisionQueryHit CollisionSweep(const FCollisionSweepInput& Input, const FCollisionGeometry& Geometry,
								  const FCollisionPose& Pose)
{
	FCollisionQueryHit Hit = QueryCores(CollisionMakeCore(Input.Geometry, Input.Rotation, Input.Start),
										CollisionMakeCore(Geometry, Pose.Rotation, Pose.Location), Input.End, false);
	if (!Hit.bHit)
	{
		Hit.Location = Input.End;
		Hit.ImpactPoint = Input.End;
	}
	return Hit;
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
	if (Distance <= Core.Radius)
	{
		Result.Point = Point;
		Result.Distance = 0.0;
		return Result;
	}
	Result.Point = OnCore + Offset * (Core.Radius / Distance);
	Result.Distance = Distance - Core.Radius;
	return Result;
}
