#include "Collision/CollisionPrimitives.h"

#include <cmath>

namespace
{
	constexpr double Infinity = 1.e300;
	// Below this squared sine two directions count as parallel: their cross product is no facet normal.
	constexpr double ParallelSineSquared = 1.e-14;
	// A ray whose slope across a slab is below this fraction of its length runs parallel to the slab.
	constexpr double ParallelSlope = 1.e-12;

	double Abs(double V)
	{
		return V < 0.0 ? -V : V;
	}
	double Sign(double V)
	{
		return V < 0.0 ? -1.0 : 1.0;
	}
	double Clamp(double V, double Lo, double Hi)
	{
		return V < Lo ? Lo : (V < Hi ? V : Hi);
	}

	FVector Local(const FVector& V, const FVector Axis[3])
	{
		return FVector(V | Axis[0], V | Axis[1], V | Axis[2]);
	}

	FVector World(const FVector& V, const FVector Axis[3])
	{
		return Axis[0] * V.X + Axis[1] * V.Y + Axis[2] * V.Z;
	}

	FCollisionCastResult MakeHit(double Time, const FVector& Normal)
	{
		FCollisionCastResult Result;
		Result.State = ECollisionCastState::Hit;
		Result.Time = Time;
		Result.Normal = Normal;
		return Result;
	}

	FCollisionCastResult MakeInside()
	{
		FCollisionCastResult Result;
		Result.State = ECollisionCastState::StartInside;
		Result.Time = 0.0;
		return Result;
	}

	// Slab clipping against a set of unit normals with extents. Entry ties (a ray that meets an edge exactly) keep
	// the slab most opposed to the ray, as the engine reports edge hits.
	struct FSlabClipper
	{
		double Enter = -Infinity;
		double Exit = Infinity;
		FVector EnterNormal = FVector(0.0, 0.0, 1.0);
		double EnterSlope = 0.0;
		bool bInside = true;
		bool bMiss = false;
		bool bGraze = false;

		void Add(const FVector& N, double Extent, double Offset, double Slope, double RayLength)
		{
			if (bMiss)
			{
				return;
			}
			const double AbsOffset = Abs(Offset);
			if (AbsOffset > Extent)
			{
				bInside = false;
			}
			if (Abs(Slope) <= ParallelSlope * RayLength)
			{
				if (AbsOffset > Extent)
				{
					bMiss = true;
				}
				else if (AbsOffset >= Extent - CollisionContactTolerance)
				{
					bGraze = true;
				}
				return;
			}
			double T0 = (-Extent - Offset) / Slope;
			double T1 = (Extent - Offset) / Slope;
			if (T0 > T1)
			{
				const double Swap = T0;
				T0 = T1;
				T1 = Swap;
			}
			const double TieTolerance = 1.e-12 * (1.0 + Abs(T0));
			if (T0 > Enter + TieTolerance || (T0 >= Enter - TieTolerance && Abs(Slope) > EnterSlope))
			{
				Enter = T0 > Enter ? T0 : Enter;
				EnterNormal = N * (Slope > 0.0 ? -1.0 : 1.0);
				EnterSlope = Abs(Slope);
			}
			if (T1 < Exit)
			{
				Exit = T1;
			}
		}

		FCollisionCastResult Finish(double MaxTime, bool bRejectGraze) const
		{
			if (bMiss)
			{
				return FCollisionCastResult();
			}
			if (bInside)
			{
				return MakeInside();
			}
			if (bRejectGraze && bGraze)
			{
				return FCollisionCastResult();
			}
			if (Enter > Exit || Enter > MaxTime || Exit < 0.0 || Enter < 0.0)
			{
				return FCollisionCastResult();
			}
			return MakeHit(Enter, EnterNormal);
		}
	};

	FCollisionCastResult CastLocalBox(const FVector& L, const FVector& Ld, const FVector& Half, double MaxTime,
									  bool bRejectGraze)
	{
		const double RayLength = Ld.Size();
		FSlabClipper Clipper;
		Clipper.Add(FVector(1.0, 0.0, 0.0), Half.X, L.X, Ld.X, RayLength);
		Clipper.Add(FVector(0.0, 1.0, 0.0), Half.Y, L.Y, Ld.Y, RayLength);
		Clipper.Add(FVector(0.0, 0.0, 1.0), Half.Z, L.Z, Ld.Z, RayLength);
		return Clipper.Finish(MaxTime, bRejectGraze);
	}

	// Rounded box in its own frame: three face-grown boxes and twelve edge capsules.
	FCollisionCastResult CastLocalRoundedBoxUnion(const FVector& L, const FVector& Ld, const FVector& Half, double R,
												  double MaxTime)
	{
		FCollisionCastResult Best;
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			FVector Grown = Half;
			Grown[Axis] += R;
			CollisionCombineCast(
				Best, CastLocalBox(L, Ld, Grown, Best.State == ECollisionCastState::Hit ? Best.Time : MaxTime, false));
		}
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			const int32 J = (Axis + 1) % 3;
			const int32 K = (Axis + 2) % 3;
			for (int32 Corner = 0; Corner < 4; ++Corner)
			{
				FVector P0(0.0, 0.0, 0.0);
				P0[J] = (Corner & 1) ? Half[J] : -Half[J];
				P0[K] = (Corner & 2) ? Half[K] : -Half[K];
				FVector P1 = P0;
				P0[Axis] = -Half[Axis];
				P1[Axis] = Half[Axis];
				CollisionCombineCast(
					Best, CollisionCastCapsule(L, Ld, P0, P1, R,
											   Best.State == ECollisionCastState::Hit ? Best.Time : MaxTime));
			}
		}
		return Best;
	}

	// The cross products of generator pairs, unit length, without near-duplicates.
	int32 BuildSlabNormals(const FCollisionGenerator* Generators, int32 NumGenerators, FVector* OutNormals)
	{
		int32 Count = 0;
		for (int32 I = 0; I < NumGenerators; ++I)
		{
			for (int32 J = I + 1; J < NumGenerators; ++J)
			{
				FVector N = Generators[I].Dir ^ Generators[J].Dir;
				const double SizeSquared = N.SizeSquared();
				if (SizeSquared <= ParallelSineSquared)
				{
					continue;
				}
				N = N * (1.0 / std::sqrt(SizeSquared));
				bool bDuplicate = false;
				for (int32 K = 0; K < Count; ++K)
				{
					if (Abs(N | OutNormals[K]) > 1.0 - 1.e-13)
					{
						bDuplicate = true;
						break;
					}
				}
				if (!bDuplicate)
				{
					OutNormals[Count++] = N;
				}
			}
		}
		return Count;
	}

	double SupportExtent(const FVector& N, const FCollisionGenerator* Generators, int32 NumGenerators)
	{
		double Extent = 0.0;
		for (int32 K = 0; K < NumGenerators; ++K)
		{
			Extent += Abs(N | Generators[K].Dir) * Generators[K].Half;
		}
		return Extent;
	}

	int32 CoreGenerators(const FCollisionCore& Core, FCollisionGenerator* Out)
	{
		if (Core.Type == ECollisionGeometryType::Box)
		{
			for (int32 Axis = 0; Axis < 3; ++Axis)
			{
				Out[Axis].Dir = Core.Axis[Axis];
				Out[Axis].Half = Core.Half[Axis];
			}
			return 3;
		}
		if (Core.Type == ECollisionGeometryType::Capsule)
		{
			Out[0].Dir = Core.Axis[2];
			Out[0].Half = Core.Segment.Size();
			return 1;
		}
		return 0;
	}

	// The point of a core farthest along Dir (its centre for a point; an end or the middle of a segment; a vertex,
	// edge middle or face centre of a box when Dir is perpendicular to some of its axes).
	FVector CoreSupport(const FCollisionCore& Core, const FVector& Dir)
	{
		FVector P = Core.Centre;
		if (Core.Type == ECollisionGeometryType::Capsule)
		{
			const double D = Dir | Core.Segment;
			if (Abs(D) > 1.e-12 * Core.Segment.Size())
			{
				P += Core.Segment * Sign(D);
			}
		}
		else if (Core.Type == ECollisionGeometryType::Box)
		{
			for (int32 Axis = 0; Axis < 3; ++Axis)
			{
				const double D = Dir | Core.Axis[Axis];
				if (Abs(D) > 1.e-12)
				{
					P += Core.Axis[Axis] * (Core.Half[Axis] * Sign(D));
				}
			}
		}
		return P;
	}

	FVector AnyPerpendicular(const FVector& V)
	{
		const FVector Other = (Abs(V.X) < 0.57) ? FVector(1.0, 0.0, 0.0) : FVector(0.0, 1.0, 0.0);
		return (V ^ Other).GetSafeNormal(1.e-30, FVector(0.0, 0.0, 1.0));
	}

	void BoxEdge(const FCollisionCore& Box, int32 Axis, int32 Corner, FVector& OutP0, FVector& OutP1)
	{
		const int32 J = (Axis + 1) % 3;
		const int32 K = (Axis + 2) % 3;
		const FVector Mid = Box.Centre + Box.Axis[J] * ((Corner & 1) ? Box.Half[J] : -Box.Half[J]) +
							Box.Axis[K] * ((Corner & 2) ? Box.Half[K] : -Box.Half[K]);
		OutP0 = Mid - Box.Axis[Axis] * Box.Half[Axis];
		OutP1 = Mid + Box.Axis[Axis] * Box.Half[Axis];
	}

	FVector BoxVertex(const FCollisionCore& Box, int32 Index)
	{
		return Box.Centre + Box.Axis[0] * ((Index & 1) ? Box.Half.X : -Box.Half.X) +
			   Box.Axis[1] * ((Index & 2) ? Box.Half.Y : -Box.Half.Y) +
			   Box.Axis[2] * ((Index & 4) ? Box.Half.Z : -Box.Half.Z);
	}

	// Closest points of a segment and a box: zero when the segment crosses the box, else the best of its two ends
	// against the box and the box's twelve edges against it (every closest feature pair is one of these).
	double SegmentBox(const FVector& P0, const FVector& P1, const FCollisionCore& Box, FVector& OutOnSegment,
					  FVector& OutOnBox)
	{
		const FVector L = Local(P0 - Box.Centre, Box.Axis);
		const FVector Ld = Local(P1 - P0, Box.Axis);
		const FCollisionCastResult Cross = CastLocalBox(L, Ld, Box.Half, 1.0, false);
		if (Cross.State != ECollisionCastState::Miss)
		{
			OutOnSegment = P0 + (P1 - P0) * Cross.Time;
			OutOnBox = OutOnSegment;
			return 0.0;
		}
		double Best = Infinity;
		for (int32 End = 0; End < 2; ++End)
		{
			const FVector P = End == 0 ? P0 : P1;
			const FVector Q = CollisionClosestPointOnBox(P, Box.Centre, Box.Axis, Box.Half);
			const double DistSquared = (P - Q).SizeSquared();
			if (DistSquared < Best)
			{
				Best = DistSquared;
				OutOnSegment = P;
				OutOnBox = Q;
			}
		}
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			for (int32 Corner = 0; Corner < 4; ++Corner)
			{
				FVector E0, E1, C1, C2;
				BoxEdge(Box, Axis, Corner, E0, E1);
				CollisionClosestSegmentSegment(P0, P1, E0, E1, C1, C2);
				const double DistSquared = (C1 - C2).SizeSquared();
				if (DistSquared < Best)
				{
					Best = DistSquared;
					OutOnSegment = C1;
					OutOnBox = C2;
				}
			}
		}
		return std::sqrt(Best);
	}

	bool BoxesIntersect(const FCollisionCore& A, const FCollisionCore& B)
	{
		FCollisionGenerator Generators[6];
		CoreGenerators(A, Generators);
		CoreGenerators(B, Generators + 3);
		FVector Normals[15];
		const int32 NumNormals = BuildSlabNormals(Generators, 6, Normals);
		const FVector Offset = A.Centre - B.Centre;
		for (int32 I = 0; I < NumNormals; ++I)
		{
			if (Abs(Normals[I] | Offset) > SupportExtent(Normals[I], Generators, 6))
			{
				return false;
			}
		}
		return true;
	}

	// Closest points of two boxes: the best of every vertex against the other box and every edge pair.
	double BoxBox(const FCollisionCore& A, const FCollisionCore& B, FVector& OutOnA, FVector& OutOnB)
	{
		double Best = Infinity;
		for (int32 V = 0; V < 8; ++V)
		{
			const FVector PA = BoxVertex(A, V);
			const FVector QB = CollisionClosestPointOnBox(PA, B.Centre, B.Axis, B.Half);
			double DistSquared = (PA - QB).SizeSquared();
			if (DistSquared < Best)
			{
				Best = DistSquared;
				OutOnA = PA;
				OutOnB = QB;
			}
			const FVector PB = BoxVertex(B, V);
			const FVector QA = CollisionClosestPointOnBox(PB, A.Centre, A.Axis, A.Half);
			DistSquared = (PB - QA).SizeSquared();
			if (DistSquared < Best)
			{
				Best = DistSquared;
				OutOnA = QA;
				OutOnB = PB;
			}
		}
		for (int32 AxisA = 0; AxisA < 3; ++AxisA)
		{
			for (int32 CornerA = 0; CornerA < 4; ++CornerA)
			{
				FVector A0, A1;
				BoxEdge(A, AxisA, CornerA, A0, A1);
				for (int32 AxisB = 0; AxisB < 3; ++AxisB)
				{
					for (int32 CornerB = 0; CornerB < 4; ++CornerB)
					{
						FVector B0, B1, C1, C2;
						BoxEdge(B, AxisB, CornerB, B0, B1);
						CollisionClosestSegmentSegment(A0, A1, B0, B1, C1, C2);
						const double DistSquared = (C1 - C2).SizeSquared();
						if (DistSquared < Best)
						{
							Best = DistSquared;
							OutOnA = C1;
							OutOnB = C2;
						}
					}
				}
			}
		}
		return std::sqrt(Best);
	}
} // namespace

FCollisionCore CollisionMakeCore(const FCollisionGeometry& Geometry, const FQuat& Rotation, const FVector& Location)
{
	FCollisionCore Core;
	Core.Type = Geometry.Type;
	Core.Centre = Location;
	Core.Axis[0] = Rotation.RotateVector(FVector(1.0, 0.0, 0.0));
	Core.Axis[1] = Rotation.RotateVector(FVector(0.0, 1.0, 0.0));
	Core.Axis[2] = Rotation.RotateVector(FVector(0.0, 0.0, 1.0));
	switch (Geometry.Type)
	{
		case ECollisionGeometryType::Sphere:
			Core.Radius = Geometry.Radius;
			break;
		case ECollisionGeometryType::Capsule:
			Core.Radius = Geometry.Radius;
			if (Geometry.GetSegmentHalfLength() > 0.0)
			{
				Core.Segment = Core.Axis[2] * Geometry.GetSegmentHalfLength();
			}
			else
			{
				Core.Type = ECollisionGeometryType::Sphere;
			}
			break;
		case ECollisionGeometryType::Box:
			Core.Half = Geometry.BoxHalfExtent;
			break;
	}
	return Core;
}

void CollisionCombineCast(FCollisionCastResult& Best, const FCollisionCastResult& Piece)
{
	if (Best.State == ECollisionCastState::StartInside || Piece.State == ECollisionCastState::Miss)
	{
		return;
	}
	if (Piece.State == ECollisionCastState::StartInside || Best.State == ECollisionCastState::Miss ||
		Piece.Time < Best.Time)
	{
		Best = Piece;
	}
}

FCollisionCastResult CollisionCastSphere(const FVector& S, const FVector& D, const FVector& C, double R, double MaxTime)
{
	const FVector M = S - C;
	const double CC = (M | M) - R * R;
	if (CC <= 0.0)
	{
		return MakeInside();
	}
	const double A = D | D;
	const double B = M | D;
	if (A <= 0.0 || B >= 0.0)
	{
		return FCollisionCastResult();
	}
	const double Disc = B * B - A * CC;
	if (Disc < 0.0)
	{
		return FCollisionCastResult();
	}
	// The numerically stable root: C / (-B + sqrt) instead of (-B - sqrt) / A.
	const double T = CC / (-B + std::sqrt(Disc));
	if (T > MaxTime)
	{
		return FCollisionCastResult();
	}
	return MakeHit(T, (M + D * T).GetSafeNormal(0.0, FVector(0.0, 0.0, 1.0)));
}

FCollisionCastResult CollisionCastCapsule(const FVector& S, const FVector& D, const FVector& P0, const FVector& P1,
										  double R, double MaxTime)
{
	const FVector U = P1 - P0;
	const double UU = U | U;
	if (UU <= 1.e-24)
	{
		return CollisionCastSphere(S, D, P0, R, MaxTime);
	}
	const FVector Closest = CollisionClosestPointOnSegment(S, P0, P1);
	if ((S - Closest).SizeSquared() <= R * R)
	{
		return MakeInside();
	}
	FCollisionCastResult Best;
	// The side of the finite cylinder; its flat ends lie inside the end balls.
	const FVector M = S - P0;
	const double MD = M | U;
	const double ND = D | U;
	const double A = UU * (D | D) - ND * ND;
	const double B = UU * (M | D) - MD * ND;
	const double CC = UU * ((M | M) - R * R) - MD * MD;
	if (A > 1.e-30 * UU * (D | D) && B < 0.0)
	{
		const double Disc = B * B - A * CC;
		if (Disc >= 0.0 && CC > 0.0)
		{
			const double T = CC / (-B + std::sqrt(Disc));
			if (T >= 0.0 && T <= MaxTime)
			{
				const double Along = (MD + T * ND) / UU;
				if (Along >= 0.0 && Along <= 1.0)
				{
					const FVector P = M + D * T;
					const FVector Radial = P - U * Along;
					Best = MakeHit(T, Radial.GetSafeNormal(0.0, FVector(0.0, 0.0, 1.0)));
				}
			}
		}
	}
	CollisionCombineCast(
		Best, CollisionCastSphere(S, D, P0, R, Best.State == ECollisionCastState::Hit ? Best.Time : MaxTime));
	CollisionCombineCast(
		Best, CollisionCastSphere(S, D, P1, R, Best.State == ECollisionCastState::Hit ? Best.Time : MaxTime));
	return Best;
}

FCollisionCastResult CollisionCastZonotope(const FVector& S, const FVector& D, const FVector& C,
										   const FCollisionGenerator* Generators, int32 NumGenerators, double Inflate,
										   double MaxTime, bool bRejectGraze)
{
	FVector Normals[15];
	const int32 NumNormals = BuildSlabNormals(Generators, NumGenerators, Normals);
	const FVector M = S - C;
	const double RayLength = D.Size();
	FSlabClipper Clipper;
	for (int32 I = 0; I < NumNormals; ++I)
	{
		Clipper.Add(Normals[I], SupportExtent(Normals[I], Generators, NumGenerators) + Inflate, Normals[I] | M,
					Normals[I] | D, RayLength);
	}
	return Clipper.Finish(MaxTime, bRejectGraze);
}

FCollisionCastResult CollisionCastRoundedBox(const FVector& S, const FVector& D, const FVector& C,
											 const FVector Axis[3], const FVector& Half, double R, double MaxTime,
											 bool bRejectGraze)
{
	const FVector L = Local(S - C, Axis);
	const FVector Ld = Local(D, Axis);
	if (R <= 0.0)
	{
		FCollisionCastResult Result = CastLocalBox(L, Ld, Half, MaxTime, bRejectGraze);
		Result.Normal = World(Result.Normal, Axis);
		return Result;
	}
	// The box grown by R on every axis holds the rounded box; where its entry point lies over a face it is exact.
	const FVector Grown(Half.X + R, Half.Y + R, Half.Z + R);
	FCollisionCastResult Result = CastLocalBox(L, Ld, Grown, MaxTime, false);
	if (Result.State == ECollisionCastState::Miss)
	{
		return Result;
	}
	if (Result.State == ECollisionCastState::StartInside)
	{
		const FVector Clamped(Clamp(L.X, -Half.X, Half.X), Clamp(L.Y, -Half.Y, Half.Y), Clamp(L.Z, -Half.Z, Half.Z));
		if ((L - Clamped).SizeSquared() <= R * R)
		{
			return Result;
		}
	}
	else
	{
		const FVector P = L + Ld * Result.Time;
		const int32 Outside = (Abs(P.X) > Half.X ? 1 : 0) + (Abs(P.Y) > Half.Y ? 1 : 0) + (Abs(P.Z) > Half.Z ? 1 : 0);
		if (Outside <= 1)
		{
			Result.Normal = World(Result.Normal, Axis);
			return Result;
		}
	}
	Result = CastLocalRoundedBoxUnion(L, Ld, Half, R, MaxTime);
	Result.Normal = World(Result.Normal, Axis);
	return Result;
}

FCollisionCastResult CollisionCastRoundedParallelogram(const FVector& S, const FVector& D, const FVector& C,
													   const FVector& G1, const FVector& G2, double R, double MaxTime)
{
	const double Size1 = G1.Size();
	const double Size2 = G2.Size();
	const FVector Cross = G1 ^ G2;
	if (Cross.SizeSquared() <= ParallelSineSquared * Size1 * Size1 * Size2 * Size2 || Size1 == 0.0 || Size2 == 0.0)
	{
		// Parallel segments sum to one longer segment.
		const FVector Long = Size1 >= Size2 ? G1 : G2;
		const FVector Short = Size1 >= Size2 ? G2 : G1;
		const double LongSize = Long.Size();
		const FVector Half = LongSize > 0.0 ? Long * ((LongSize + Short.Size()) / LongSize) : Long;
		return CollisionCastCapsule(S, D, C - Half, C + Half, R, MaxTime);
	}
	FCollisionGenerator Generators[3];
	Generators[0] = {G1 * (1.0 / Size1), Size1};
	Generators[1] = {G2 * (1.0 / Size2), Size2};
	Generators[2] = {Cross.GetSafeNormal(0.0), R};
	FCollisionCastResult Best = CollisionCastZonotope(S, D, C, Generators, 3, 0.0, MaxTime, false);
	const FVector Edges[4][2] = {
		{C + G1 - G2, C + G1 + G2}, {C - G1 - G2, C - G1 + G2}, {C + G2 - G1, C + G2 + G1}, {C - G2 - G1, C - G2 + G1}};
	for (int32 Edge = 0; Edge < 4; ++Edge)
	{
		CollisionCombineCast(Best, CollisionCastCapsule(S, D, Edges[Edge][0], Edges[Edge][1], R,
														Best.State == ECollisionCastState::Hit ? Best.Time : MaxTime));
	}
	return Best;
}

FCollisionCastResult CollisionCastBoxSegment(const FVector& S, const FVector& D, const FVector& C,
											 const FVector Axis[3], const FVector& Half, const FVector& U, double R,
											 double MaxTime)
{
	const double USize = U.Size();
	FCollisionGenerator Generators[4];
	for (int32 I = 0; I < 3; ++I)
	{
		Generators[I] = {Axis[I], Half[I]};
	}
	Generators[3] = {USize > 0.0 ? U * (1.0 / USize) : Axis[2], USize};
	// The sum's slabs grown by R hold the rounded sum: a miss there is a miss.
	const FCollisionCastResult Bound = CollisionCastZonotope(S, D, C, Generators, 4, R, MaxTime, false);
	if (Bound.State == ECollisionCastState::Miss)
	{
		return Bound;
	}
	FCollisionCastResult Best;
	for (int32 I = 0; I < 3; ++I)
	{
		FCollisionGenerator Grown[4] = {Generators[0], Generators[1], Generators[2], Generators[3]};
		Grown[I].Half += R;
		CollisionCombineCast(Best, CollisionCastZonotope(S, D, C, Grown, 4, 0.0,
														 Best.State == ECollisionCastState::Hit ? Best.Time : MaxTime,
														 false));
	}
	for (int32 I = 0; I < 3; ++I)
	{
		const int32 J = (I + 1) % 3;
		const int32 K = (I + 2) % 3;
		for (int32 Corner = 0; Corner < 4; ++Corner)
		{
			const FVector Mid =
				C + Axis[J] * ((Corner & 1) ? Half[J] : -Half[J]) + Axis[K] * ((Corner & 2) ? Half[K] : -Half[K]);
			CollisionCombineCast(
				Best, CollisionCastRoundedParallelogram(S, D, Mid, Axis[I] * Half[I], U, R,
														Best.State == ECollisionCastState::Hit ? Best.Time : MaxTime));
		}
	}
	return Best;
}

FCollisionCastResult CollisionCastCores(const FCollisionCore& A, const FCollisionCore& B, const FVector& D,
										double MaxTime)
{
	const FVector& S = A.Centre;
	const double R = A.Radius + B.Radius;
	using EType = ECollisionGeometryType;
	switch (B.Type)
	{
		case EType::Sphere:
			if (A.Type == EType::Sphere)
			{
				return CollisionCastSphere(S, D, B.Centre, R, MaxTime);
			}
			if (A.Type == EType::Capsule)
			{
				return CollisionCastCapsule(S, D, B.Centre - A.Segment, B.Centre + A.Segment, R, MaxTime);
			}
			return CollisionCastRoundedBox(S, D, B.Centre, A.Axis, A.Half, R, MaxTime, true);
		case EType::Capsule:
			if (A.Type == EType::Sphere)
			{
				return CollisionCastCapsule(S, D, B.Centre - B.Segment, B.Centre + B.Segment, R, MaxTime);
			}
			if (A.Type == EType::Capsule)
			{
				return CollisionCastRoundedParallelogram(S, D, B.Centre, A.Segment, B.Segment, R, MaxTime);
			}
			return CollisionCastBoxSegment(S, D, B.Centre, A.Axis, A.Half, B.Segment, R, MaxTime);
		case EType::Box:
		default:
			if (A.Type == EType::Sphere)
			{
				return CollisionCastRoundedBox(S, D, B.Centre, B.Axis, B.Half, R, MaxTime, true);
			}
			if (A.Type == EType::Capsule)
			{
				return CollisionCastBoxSegment(S, D, B.Centre, B.Axis, B.Half, A.Segment, R, MaxTime);
			}
			{
				FCollisionGenerator Generators[6];
				CoreGenerators(A, Generators);
				CoreGenerators(B, Generators + 3);
				return CollisionCastZonotope(S, D, B.Centre, Generators, 6, 0.0, MaxTime, true);
			}
	}
}

double CollisionClosestCorePoints(const FCollisionCore& A, const FCollisionCore& B, FVector& OutOnA, FVector& OutOnB)
{
	using EType = ECollisionGeometryType;
	if (A.Type == EType::Box && B.Type == EType::Box)
	{
		if (BoxesIntersect(A, B))
		{
			OutOnA = CoreSupport(A, B.Centre - A.Centre);
			OutOnB = CoreSupport(B, A.Centre - B.Centre);
			return 0.0;
		}
		return BoxBox(A, B, OutOnA, OutOnB);
	}
	if (A.Type == EType::Box || B.Type == EType::Box)
	{
		const FCollisionCore& Box = A.Type == EType::Box ? A : B;
		const FCollisionCore& Other = A.Type == EType::Box ? B : A;
		FVector OnOther, OnBox;
		double Distance = 0.0;
		if (Other.Type == EType::Capsule)
		{
			Distance = SegmentBox(Other.Centre - Other.Segment, Other.Centre + Other.Segment, Box, OnOther, OnBox);
		}
		else
		{
			OnOther = Other.Centre;
			OnBox = CollisionClosestPointOnBox(Other.Centre, Box.Centre, Box.Axis, Box.Half);
			Distance = (OnOther - OnBox).Size();
		}
		OutOnA = A.Type == EType::Box ? OnBox : OnOther;
		OutOnB = A.Type == EType::Box ? OnOther : OnBox;
		return Distance;
	}
	if (A.Type == EType::Capsule && B.Type == EType::Capsule)
	{
		CollisionClosestSegmentSegment(A.Centre - A.Segment, A.Centre + A.Segment, B.Centre - B.Segment,
									   B.Centre + B.Segment, OutOnA, OutOnB);
	}
	else if (A.Type == EType::Capsule)
	{
		OutOnB = B.Centre;
		OutOnA = CollisionClosestPointOnSegment(B.Centre, A.Centre - A.Segment, A.Centre + A.Segment);
	}
	else if (B.Type == EType::Capsule)
	{
		OutOnA = A.Centre;
		OutOnB = CollisionClosestPointOnSegment(A.Centre, B.Centre - B.Segment, B.Centre + B.Segment);
	}
	else
	{
		OutOnA = A.Centre;
		OutOnB = B.Centre;
	}
	return (OutOnA - OutOnB).Size();
}

double CollisionBoxFeaturePoints(const FCollisionCore& A, const FCollisionCore& B, FVector& OutOnA, FVector& OutOnB)
{
	return BoxBox(A, B, OutOnA, OutOnB);
}

FCollisionPenetration CollisionCorePenetration(const FCollisionCore& A, const FCollisionCore& B)
{
	using EType = ECollisionGeometryType;
	FCollisionPenetration Result;
	const double R = A.Radius + B.Radius;
	FVector OnA, OnB;
	const double Distance = CollisionClosestCorePoints(A, B, OnA, OnB);
	const double Scale = 1.0 + (A.Centre - B.Centre).Size();
	if (Distance > 1.e-12 * Scale)
	{
		Result.Direction = (OnA - OnB) * (1.0 / Distance);
		Result.Depth = R - Distance;
		Result.PointOnA = OnA - Result.Direction * A.Radius;
		Result.PointOnB = OnB + Result.Direction * B.Radius;
		return Result;
	}
	// The cores meet: the way out is the shallowest face of their sum (for boxes, the best of the 15 axes).
	const FVector Offset = A.Centre - B.Centre;
	if (A.Type == EType::Box || B.Type == EType::Box)
	{
		FCollisionGenerator Generators[6];
		int32 NumGenerators = CoreGenerators(A, Generators);
		NumGenerators += CoreGenerators(B, Generators + NumGenerators);
		FVector Normals[15];
		const int32 NumNormals = BuildSlabNormals(Generators, NumGenerators, Normals);
		double BestDepth = Infinity;
		for (int32 I = 0; I < NumNormals; ++I)
		{
			const double Along = Normals[I] | Offset;
			const double Depth = SupportExtent(Normals[I], Generators, NumGenerators) - Abs(Along);
			if (Depth < BestDepth - 1.e-12 * Scale)
			{
				BestDepth = Depth;
				Result.Direction = Normals[I] * Sign(Along);
			}
		}
		Result.Depth = BestDepth + R;
	}
	else
	{
		FVector Direction;
		if (A.Type == EType::Capsule && B.Type == EType::Capsule)
		{
			Direction = (A.Segment ^ B.Segment).GetSafeNormal(1.e-20);
			if (Direction.IsZero())
			{
				Direction = AnyPerpendicular(A.Segment);
			}
		}
		else if (A.Type == EType::Capsule || B.Type == EType::Capsule)
		{
			Direction = AnyPerpendicular(A.Type == EType::Capsule ? A.Segment : B.Segment);
		}
		else
		{
			Direction = FVector(0.0, 0.0, 1.0);
		}
		Result.Direction = (Direction | Offset) < 0.0 ? -Direction : Direction;
		Result.Depth = R;
	}
	Result.PointOnA = CoreSupport(A, -Result.Direction) - Result.Direction * A.Radius;
	Result.PointOnB = CoreSupport(B, Result.Direction) + Result.Direction * B.Radius;
	return Result;
}

FVector CollisionClosestPointOnSegment(const FVector& P, const FVector& A, const FVector& B)
{
	const FVector AB = B - A;
	const double LengthSquared = AB | AB;
	if (LengthSquared <= 0.0)
	{
		return A;
	}
	return A + AB * Clamp(((P - A) | AB) / LengthSquared, 0.0, 1.0);
}

void CollisionClosestSegmentSegment(const FVector& P1, const FVector& Q1, const FVector& P2, const FVector& Q2,
									FVector& OutC1, FVector& OutC2)
{
	const FVector D1 = Q1 - P1;
	const FVector D2 = Q2 - P2;
	const FVector R = P1 - P2;
	const double A = D1 | D1;
	const double E = D2 | D2;
	const double F = D2 | R;
	double S = 0.0;
	double T = 0.0;
	if (A <= 1.e-300 && E <= 1.e-300)
	{
		OutC1 = P1;
		OutC2 = P2;
		return;
	}
	if (A <= 1.e-300)
	{
		T = Clamp(F / E, 0.0, 1.0);
	}
	else
	{
		const double C = D1 | R;
		if (E <= 1.e-300)
		{
			S = Clamp(-C / A, 0.0, 1.0);
		}
		else
		{
			const double B = D1 | D2;
			const double Denom = A * E - B * B;
			// Parallel segments: any S works; the middle of the overlap keeps contact points centred.
			if (Denom > 1.e-14 * A * E)
			{
				S = Clamp((B * F - C * E) / Denom, 0.0, 1.0);
			}
			else
			{
				const double T0 = Clamp(F / E, 0.0, 1.0);
				const double T1 = Clamp((F + B) / E, 0.0, 1.0);
				const double TMid = 0.5 * (T0 + T1);
				S = Clamp(((P2 + D2 * TMid - P1) | D1) / A, 0.0, 1.0);
			}
			T = (B * S + F) / E;
			if (T < 0.0)
			{
				T = 0.0;
				S = Clamp(-C / A, 0.0, 1.0);
			}
			else if (T > 1.0)
			{
				T = 1.0;
				S = Clamp((B - C) / A, 0.0, 1.0);
			}
		}
	}
	OutC1 = P1 + D1 * S;
	OutC2 = P2 + D2 * T;
}

FVector CollisionClosestPointOnBox(const FVector& P, const FVector& C, const FVector Axis[3], const FVector& Half)
{
	const FVector L = Local(P - C, Axis);
	const FVector Clamped(Clamp(L.X, -Half.X, Half.X), Clamp(L.Y, -Half.Y, Half.Y), Clamp(L.Z, -Half.Z, Half.Z));
	if (Clamped == L)
	{
		return P;
	}
	return C + World(Clamped, Axis);
}
