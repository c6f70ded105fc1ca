// Sweeps and line traces of every shape pair against a brute-force reference over seeded random scenes. The
// reference knows nothing of the kernel's method: it measures the signed gap between the two shapes with simple
// distance formulas (nested ternary searches for segments, a plain 15-axis test for two boxes) and scans the motion
// for the first time the gap closes.

#include "Headless/Collision/CollisionQueries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
	using EType = ECollisionGeometryType;

	struct FPlaced
	{
		FCollisionGeometry Geometry;
		FQuat Rotation = FQuat(0.0, 0.0, 0.0, 1.0);
		FVector Location = FVector(0.0, 0.0, 0.0);
	};

	FVector Axis(const FPlaced& S, int32 I)
	{
		return S.Rotation.RotateVector(I == 0 ? FVector(1.0, 0.0, 0.0)
											  : (I == 1 ? FVector(0.0, 1.0, 0.0) : FVector(0.0, 0.0, 1.0)));
	}

	double Clamp(double V, double Lo, double Hi)
	{
		return V < Lo ? Lo : (V > Hi ? Hi : V);
	}

	// Distance from P to the shape's core (centre point, segment or box); inside a box, minus the depth.
	double PointCoreDistance(const FVector& P, const FPlaced& S)
	{
		const FVector D = P - S.Location;
		if (S.Geometry.Type == EType::Box)
		{
			double Sum = 0.0;
			double Inside = -1.e300;
			for (int32 I = 0; I < 3; ++I)
			{
				const double L = D | Axis(S, I);
				const double Out = std::fabs(L) - S.Geometry.BoxHalfExtent[I];
				Sum += Out > 0.0 ? Out * Out : 0.0;
				Inside = Out > Inside ? Out : Inside;
			}
			return Sum > 0.0 ? std::sqrt(Sum) : Inside;
		}
		if (S.Geometry.Type == EType::Capsule)
		{
			const double H = S.Geometry.GetSegmentHalfLength();
			const FVector U = Axis(S, 2);
			const double Along = Clamp(D | U, -H, H);
			return (D - U * Along).Size();
		}
		return D.Size();
	}

	template <typename F>
	double MinimiseConvex(F&& Fn, double Lo, double Hi)
	{
		for (int32 I = 0; I < 90; ++I)
		{
			const double M1 = Lo + (Hi - Lo) / 3.0;
			const double M2 = Hi - (Hi - Lo) / 3.0;
			if (Fn(M1) <= Fn(M2))
			{
				Hi = M2;
			}
			else
			{
				Lo = M1;
			}
		}
		return Fn(0.5 * (Lo + Hi));
	}

	// Signed separation along the best of the 15 axes: same sign and zero set as the true gap.
	double BoxBoxSeparation(const FPlaced& A, const FPlaced& B)
	{
		FVector Axes[15];
		int32 Count = 0;
		for (int32 I = 0; I < 3; ++I)
		{
			Axes[Count++] = Axis(A, I);
			Axes[Count++] = Axis(B, I);
		}
		for (int32 I = 0; I < 3; ++I)
		{
			for (int32 J = 0; J < 3; ++J)
			{
				const FVector C = Axis(A, I) ^ Axis(B, J);
				if (C.SizeSquared() > 1.e-10)
				{
					Axes[Count++] = C * (1.0 / C.Size());
				}
			}
		}
		double Best = -1.e300;
		for (int32 K = 0; K < Count; ++K)
		{
			double Extent = 0.0;
			for (int32 I = 0; I < 3; ++I)
			{
				Extent += std::fabs(Axes[K] | Axis(A, I)) * A.Geometry.BoxHalfExtent[I];
				Extent += std::fabs(Axes[K] | Axis(B, I)) * B.Geometry.BoxHalfExtent[I];
			}
			const double Gap = std::fabs(Axes[K] | (A.Location - B.Location)) - Extent;
			Best = Gap > Best ? Gap : Best;
		}
		return Best;
	}

	// Signed gap between two shapes (> 0 apart, < 0 overlapping); exact distance except for two boxes.
	double Gap(const FPlaced& A, const FPlaced& B)
	{
		if (A.Geometry.Type == EType::Box && B.Geometry.Type == EType::Box)
		{
			return BoxBoxSeparation(A, B);
		}
		const double R = (A.Geometry.Type == EType::Box ? 0.0 : A.Geometry.Radius) +
						 (B.Geometry.Type == EType::Box ? 0.0 : B.Geometry.Radius);
		// Put a segment core (if any) first, so the search runs over it.
		const FPlaced& First = A.Geometry.Type == EType::Capsule ? A : B;
		const FPlaced& Second = A.Geometry.Type == EType::Capsule ? B : A;
		if (First.Geometry.Type == EType::Capsule && First.Geometry.GetSegmentHalfLength() > 0.0)
		{
			const double H = First.Geometry.GetSegmentHalfLength();
			const FVector U = Axis(First, 2);
			const double Distance =
				MinimiseConvex([&](double S) { return PointCoreDistance(First.Location + U * S, Second); }, -H, H);
			return Distance - R;
		}
		const FPlaced& Point = A.Geometry.Type == EType::Box ? B : A;
		const FPlaced& Other = A.Geometry.Type == EType::Box ? A : B;
		return PointCoreDistance(Point.Location, Other) - R;
	}

	FQuat RandomRotation(std::mt19937& Rng)
	{
		std::normal_distribution<double> N(0.0, 1.0);
		FQuat Q(N(Rng), N(Rng), N(Rng), N(Rng));
		const double S = std::sqrt(Q.X * Q.X + Q.Y * Q.Y + Q.Z * Q.Z + Q.W * Q.W);
		return FQuat(Q.X / S, Q.Y / S, Q.Z / S, Q.W / S);
	}

	FCollisionGeometry RandomGeometry(std::mt19937& Rng, EType Type)
	{
		std::uniform_real_distribution<double> Size(2.0, 40.0);
		switch (Type)
		{
			case EType::Sphere:
				return FCollisionGeometry::MakeSphere(Size(Rng));
			case EType::Capsule:
			{
				const double R = Size(Rng);
				return FCollisionGeometry::MakeCapsule(R, R + Size(Rng));
			}
			case EType::Box:
			default:
				return FCollisionGeometry::MakeBox(FVector(Size(Rng), Size(Rng), Size(Rng)));
		}
	}

	// Some targets are axis-aligned so that faces, edges and corners line up with the motion often.
	FQuat MaybeRotation(std::mt19937& Rng)
	{
		return (Rng() % 3 == 0) ? FQuat(0.0, 0.0, 0.0, 1.0) : RandomRotation(Rng);
	}

	struct FPairCounts
	{
		int32 Hits = 0;
		int32 Misses = 0;
		int32 StartInside = 0;
	};

	// Runs one random sweep (or line trace when Probe is null) and checks it against the reference.
	void CheckOne(std::mt19937& Rng, const FPlaced* Probe, const FPlaced& Target, FPairCounts& Counts)
	{
		std::uniform_real_distribution<double> Coord(-120.0, 120.0);
		// A quarter of the probes start near the target's centre, so starts in penetration are common too.
		const FVector Start = (Rng() % 4 == 0) ? Target.Location + FVector(Coord(Rng), Coord(Rng), Coord(Rng)) * 0.15
											   : FVector(Coord(Rng), Coord(Rng), Coord(Rng));
		// Aim near the target most of the time so hits, edges and grazes are common.
		const FVector Aim = Target.Location + FVector(Coord(Rng), Coord(Rng), Coord(Rng)) * 0.4;
		const FVector End = Start + (Aim - Start) * 2.0;
		FCollisionQueryHit Hit;
		FPlaced Moving;
		if (Probe)
		{
			Moving = *Probe;
			FCollisionSweepInput Input;
			Input.Geometry = Probe->Geometry;
			Input.Rotation = Probe->Rotation;
			Input.Start = Start;
			Input.End = End;
			Hit = CollisionSweep(Input, Target.Geometry, FCollisionPose(Target.Rotation, Target.Location));
		}
		else
		{
			Moving.Geometry = FCollisionGeometry::MakeSphere(0.0);
			Hit = CollisionRaycast(FCollisionRayInput{Start, End}, Target.Geometry,
								   FCollisionPose(Target.Rotation, Target.Location));
		}
		auto GapAt = [&](double T)
		{
			FPlaced At = Moving;
			At.Location = Start + (End - Start) * T;
			return Gap(At, Target);
		};
		const double Gap0 = GapAt(0.0);
		// Leave out starts within a hair of the tolerance band, where either answer is right.
		if (std::fabs(Gap0 + CollisionContactTolerance) < 1.e-6 || std::fabs(Gap0) < 1.e-7)
		{
			return;
		}
		if (Gap0 < -CollisionContactTolerance)
		{
			++Counts.StartInside;
			ASSERT_TRUE(Hit.bHit);
			EXPECT_TRUE(Hit.bStartPenetrating);
			EXPECT_EQ(Hit.Time, 0.0);
			EXPECT_EQ(Hit.Distance, 0.0);
			EXPECT_EQ(Hit.Location, Start);
			EXPECT_EQ(Hit.ImpactPoint, Start);
			EXPECT_NEAR(Hit.Normal.Size(), 1.0, 1.e-9);
			if (Probe)
			{
				// Moving out along the MTD by the depth leaves the shapes just touching.
				FPlaced Out = Moving;
				Out.Location = Start + Hit.Normal * Hit.PenetrationDepth;
				EXPECT_NEAR(Gap(Out, Target), 0.0, 1.e-6);
				// The reference's depth is the true one when a core is a point (or two segments cross).
				const bool bExactDepth =
					Probe->Geometry.Type == EType::Sphere || Target.Geometry.Type == EType::Sphere ||
					(Probe->Geometry.Type == EType::Capsule && Target.Geometry.Type == EType::Capsule);
				if (bExactDepth)
				{
					EXPECT_NEAR(Hit.PenetrationDepth, -Gap0, 1.e-6);
				}
			}
			return;
		}
		EXPECT_FALSE(Hit.bStartPenetrating);
		constexpr int32 Steps = 1500;
		double FirstInside = -1.0;
		double Deepest = 0.0;
		std::vector<double> Gaps(Steps + 1);
		for (int32 I = 0; I <= Steps; ++I)
		{
			const double T = double(I) / Steps;
			const double G = GapAt(T);
			Gaps[I] = G;
			Deepest = G < Deepest ? G : Deepest;
			if (G < 0.0 && FirstInside < 0.0)
			{
				FirstInside = T;
			}
		}
		if (!Hit.bHit)
		{
			++Counts.Misses;
			// A miss may only skim: nothing deeper than a graze.
			EXPECT_GT(Deepest, -1.e-3) << "missed a real hit";
			return;
		}
		++Counts.Hits;
		EXPECT_GE(Hit.Time, 0.0);
		EXPECT_LE(Hit.Time, 1.0);
		EXPECT_NEAR(GapAt(Hit.Time), 0.0, 1.e-6) << "not touching at the reported time";
		if (FirstInside >= 0.0)
		{
			EXPECT_LE(Hit.Time, FirstInside + 1.e-9) << "reported after the shapes already overlap";
		}
		for (int32 I = 0; I <= Steps; ++I)
		{
			const double T = double(I) / Steps;
			if (T < Hit.Time - 1.e-7)
			{
				ASSERT_GT(Gaps[I], -1.e-7) << "overlap before the reported time " << T;
			}
		}
		EXPECT_NEAR(Hit.Distance, Hit.Time * (End - Start).Size(), 1.e-9);
		const FVector Expected = Start + (End - Start) * Hit.Time;
		EXPECT_NEAR((Hit.Location - Expected).Size(), 0.0, 1.e-9);
		// The contact lies on both surfaces.
		EXPECT_LE(
			CollisionClosestPoint(Hit.ImpactPoint, Target.Geometry, FCollisionPose(Target.Rotation, Target.Location))
				.Distance,
			1.e-6);
		if (Probe)
		{
			EXPECT_LE(
				CollisionClosestPoint(Hit.ImpactPoint, Probe->Geometry, FCollisionPose(Probe->Rotation, Hit.Location))
					.Distance,
				1.e-6);
		}
		else
		{
			EXPECT_NEAR((Hit.ImpactPoint - Hit.Location).Size(), 0.0, 1.e-9);
		}
		EXPECT_NEAR(Hit.Normal.Size(), 1.0, 1.e-9);
		EXPECT_NEAR(Hit.ImpactNormal.Size(), 1.0, 1.e-9);
		EXPECT_LT(Hit.Normal | (End - Start), 0.0);
		EXPECT_LE(Hit.ImpactNormal | (End - Start), 1.e-9);
		if (!Probe || Probe->Geometry.Type == EType::Box)
		{
			EXPECT_EQ(Hit.Normal, Hit.ImpactNormal);
		}
	}

	struct FPairCase
	{
		const char* Name;
		bool bLineTrace;
		EType Probe;
		EType Target;
	};

	const FPairCase PairCases[] = {
		{"ray-sphere", true, EType::Sphere, EType::Sphere},
		{"ray-capsule", true, EType::Sphere, EType::Capsule},
		{"ray-box", true, EType::Sphere, EType::Box},
		{"sphere-sphere", false, EType::Sphere, EType::Sphere},
		{"sphere-capsule", false, EType::Sphere, EType::Capsule},
		{"sphere-box", false, EType::Sphere, EType::Box},
		{"capsule-sphere", false, EType::Capsule, EType::Sphere},
		{"capsule-capsule", false, EType::Capsule, EType::Capsule},
		{"capsule-box", false, EType::Capsule, EType::Box},
		{"box-sphere", false, EType::Box, EType::Sphere},
		{"box-capsule", false, EType::Box, EType::Capsule},
		{"box-box", false, EType::Box, EType::Box},
	};
} // namespace

TEST(CollisionSweep, RandomPairsMatchBruteForce)
{
	for (const FPairCase& Case : PairCases)
	{
		SCOPED_TRACE(Case.Name);
		std::mt19937 Rng(1234u + uint32(&Case - PairCases));
		FPairCounts Counts;
		for (int32 Trial = 0; Trial < 200; ++Trial)
		{
			FPlaced Target;
			Target.Geometry = RandomGeometry(Rng, Case.Target);
			Target.Rotation = MaybeRotation(Rng);
			Target.Location = FVector(0.0, 0.0, 0.0);
			FPlaced Probe;
			Probe.Geometry = RandomGeometry(Rng, Case.Probe);
			Probe.Rotation = MaybeRotation(Rng);
			CheckOne(Rng, Case.bLineTrace ? nullptr : &Probe, Target, Counts);
			if (HasFatalFailure())
			{
				return;
			}
		}
		// The scenes must exercise every outcome.
		EXPECT_GT(Counts.Hits, 30);
		EXPECT_GT(Counts.Misses, 10);
		EXPECT_GT(Counts.StartInside, 5);
	}
}
