// Hand-checked cases of the kernel's queries: faces, edges, corners, grazes, starts inside, resting contact, the
// inside corner of two boxes, overlaps, closest points and the shape definitions.

#include "Headless/Collision/CollisionQueries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
	// The expected numbers below take a default pose as no turn and no offset, so geometry placed
	// at Origin has its local and world coordinates equal.
	const FCollisionPose Origin;
	// The argument is a half extent, so the faces lie at -50 and +50 on each axis.
	const FCollisionGeometry Cube = FCollisionGeometry::MakeBox(FVector(50.0, 50.0, 50.0));

	// Compares each component with an absolute tolerance. The checks are EXPECT, so a failing
	// component does not hide the other two or stop the calling test.
	void ExpectVector(const FVector& Actual, const FVector& Expected, double Tolerance = 1.e-9)
	{
		EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
		EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
		EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
	}

	// Runs one sphere sweep through CollisionSweep. Input.Rotation keeps its default because
	// turning a sphere changes nothing; capsule and box sweeps fill in their own
	// FCollisionSweepInput.
	FCollisionQueryHit SweepSphere(double Radius, const FVector& Start, const FVector& End,
								   const FCollisionGeometry& Target, const FCollisionPose& Pose = FCollisionPose())
	{
		FCollisionSweepInput Input;
		Input.Geometry = FCollisionGeometry::MakeSphere(Radius);
		Input.Start = Start;
		Input.End = End;
		return CollisionSweep(Input, Target, Pose);
	}

	// Converts to radians for the axis and angle constructor: 45 degrees becomes about 0.785.
	FQuat AboutZ(double Degrees)
	{
		return FQuat(FVector(0.0, 0.0, 1.0), Degrees * 3.14159265358979323846 / 180.0);
	}

	// One ray against Cube at Origin. For a miss only the two flags and Time are compared, so
	// Normal is left zero in those rows.
	struct FRayCase
	{
		const char* Name;
		FVector Start;
		FVector End;
		bool bHit;
		bool bStartPenetrating;
		double Time;
		FVector Normal;
	};
} // namespace

TEST(CollisionQuery, RayAgainstCube)
{
	// Time is the fraction of the segment covered before contact: "face" runs 200 units from x =
	// -100 and meets x = -50 after 50, giving 0.25. A miss reports 1.0. Sliding exactly in the
	// plane of a face is a miss, while starting on a face and heading inward is a hit at time 0. A
	// start inside takes the reverse of the motion as its normal, or +Z when the ray has no
	// length.
	const FRayCase Cases[] = {
		{"face", FVector(-100, 0, 0), FVector(100, 0, 0), true, false, 0.25, FVector(-1, 0, 0)},
		{"face from above", FVector(10, 20, 150), FVector(10, 20, -50), true, false, 0.5, FVector(0, 0, 1)},
		{"miss beside", FVector(-100, 60, 0), FVector(100, 60, 0), false, false, 1.0, FVector()},
		{"short of the face", FVector(-100, 0, 0), FVector(-51, 0, 0), false, false, 1.0, FVector()},
		// Meets the edge x=-50, y=-50 exactly; the -X face opposes the motion most.
		{"edge", FVector(-100, -75, 0), FVector(0, -25, 0), true, false, 0.5, FVector(-1, 0, 0)},
		{"edge, other face", FVector(-75, -100, 0), FVector(-25, 0, 0), true, false, 0.5, FVector(0, -1, 0)},
		{"corner", FVector(-100, -100, -100), FVector(0, 0, 0), true, false, 0.5, FVector(-1, 0, 0)},
		{"graze along a face", FVector(-100, 50, 0), FVector(100, 50, 0), false, false, 1.0, FVector()},
		{"graze along an edge", FVector(-100, 50, 50), FVector(100, 50, 50), false, false, 1.0, FVector()},
		{"start inside", FVector(0, 0, 0), FVector(100, 0, 0), true, true, 0.0, FVector(-1, 0, 0)},
		{"zero length inside", FVector(10, 10, 10), FVector(10, 10, 10), true, true, 0.0, FVector(0, 0, 1)},
		{"zero length outside", FVector(60, 0, 0), FVector(60, 0, 0), false, false, 1.0, FVector()},
		{"start on the face, moving in", FVector(-50, 0, 0), FVector(0, 0, 0), true, false, 0.0, FVector(-1, 0, 0)},
		{"start on the face, moving out", FVector(-50, 0, 0), FVector(-100, 0, 0), false, false, 1.0, FVector()},
	};
	for (const FRayCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FCollisionQueryHit Hit = CollisionRaycast(FCollisionRayInput{Case.Start, Case.End}, Cube, Origin);
		// A wrong hit flag ends the whole test, since the remaining fields would mean nothing; the
		// trace above names the case that failed.
		ASSERT_EQ(Hit.bHit, Case.bHit);
		EXPECT_EQ(Hit.bStartPenetrating, Case.bStartPenetrating);
		// Compared before the miss branch, so a miss must report Time 1.0 as well.
		EXPECT_NEAR(Hit.Time, Case.Time, 1.e-12);
		if (!Case.bHit)
		{
			continue;
		}
		// For "edge" this is (-100, -75, 0) plus half of (100, 50, 0), which is (-50, -50, 0). A
		// ray has no thickness, so Location and ImpactPoint must both equal it.
		const FVector Expected = Case.bStartPenetrating ? Case.Start : Case.Start + (Case.End - Case.Start) * Case.Time;
		ExpectVector(Hit.Location, Expected);
		ExpectVector(Hit.ImpactPoint, Expected);
		ExpectVector(Hit.Normal, Case.Normal);
		ExpectVector(Hit.ImpactNormal, Case.Normal);
		// Distance is in world units, not a fraction: 0.25 of 200 gives 50 for "face". The
		// zero-length start inside gives 0.
		EXPECT_NEAR(Hit.Distance, Case.Time * (Case.End - Case.Start).Size(), 1.e-9);
		// Depth stays exactly zero even for the rays that start inside; unlike a swept sphere, a
		// ray reports no push-out distance.
		EXPECT_EQ(Hit.PenetrationDepth, 0.0);
	}
}

TEST(CollisionQuery, RayAgainstRotatedBoxSphereAndCapsule)
{
	// A cube turned 45 degrees about Z presents its vertical edge at x = -50 sqrt 2.
	const FCollisionPose Turned(AboutZ(45.0), FVector(0.0, 0.0, 0.0));
	// The ray runs along the X axis straight at the turned edge, about x = -70.71, so two faces
	// are met at the same moment.
	FCollisionQueryHit Hit = CollisionRaycast(FCollisionRayInput{FVector(-200, 0, 0), FVector(0, 0, 0)}, Cube, Turned);
	ASSERT_TRUE(Hit.bHit);
	EXPECT_NEAR(Hit.Location.X, -50.0 * std::sqrt(2.0), 1.e-9);
	// The two faces meeting at that edge have normals whose X and Y parts are both sqrt(0.5) in
	// size. Either face may win the tie, and this check accepts both.
	EXPECT_NEAR(std::fabs(Hit.Normal.X), std::sqrt(0.5), 1.e-9);

	const FCollisionGeometry Ball = FCollisionGeometry::MakeSphere(10.0);
	Hit = CollisionRaycast(FCollisionRayInput{FVector(-20, 5, 0), FVector(20, 5, 0)}, Ball, Origin);
	ASSERT_TRUE(Hit.bHit);
	// At y = 5 the surface of a radius 10 sphere is at x = -sqrt(100 - 25), about -8.66. The
	// normal is that point divided by the radius.
	ExpectVector(Hit.Location, FVector(-std::sqrt(75.0), 5, 0));
	ExpectVector(Hit.Normal, FVector(-std::sqrt(75.0) / 10.0, 0.5, 0));
	// The line y = 10 touches the sphere in a single point. That counts as a miss, matching the
	// grazes along the cube's faces.
	EXPECT_FALSE(CollisionRaycast(FCollisionRayInput{FVector(-20, 10, 0), FVector(20, 10, 0)}, Ball, Origin).bHit)
		<< "a tangent ray grazes";

	// Capsule: radius 10, half height 40 (segment +-30 along Z).
	const FCollisionGeometry Pill = FCollisionGeometry::MakeCapsule(10.0, 40.0);
	// At z = 10 the ray is within the straight part of the capsule, so it meets the side at x =
	// -10 with a purely horizontal normal.
	Hit = CollisionRaycast(FCollisionRayInput{FVector(-50, 0, 10), FVector(50, 0, 10)}, Pill, Origin);
	ASSERT_TRUE(Hit.bHit);
	ExpectVector(Hit.Location, FVector(-10, 0, 10));
	ExpectVector(Hit.Normal, FVector(-1, 0, 0));
	Hit = CollisionRaycast(FCollisionRayInput{FVector(0, 0, 100), FVector(0, 0, 0)}, Pill, Origin);
	ASSERT_TRUE(Hit.bHit);
	// The half height includes the cap, so the top is at z = 40, not at 40 plus the radius.
	ExpectVector(Hit.Location, FVector(0, 0, 40));
	ExpectVector(Hit.Normal, FVector(0, 0, 1));
	// Into the cap off the axis.
	Hit = CollisionRaycast(FCollisionRayInput{FVector(6, 0, 100), FVector(6, 0, 0)}, Pill, Origin);
	ASSERT_TRUE(Hit.bHit);
	// The cap's centre is z = 30. At x = 6 its surface is sqrt(100 - 36) = 8 higher, so z = 38 and
	// the normal is (6, 0, 8) / 10.
	ExpectVector(Hit.Location, FVector(6, 0, 38));
	ExpectVector(Hit.Normal, FVector(0.6, 0, 0.8));
	Hit = CollisionRaycast(FCollisionRayInput{FVector(0, 0, 0), FVector(0, 0, 100)}, Pill, Origin);
	EXPECT_TRUE(Hit.bStartPenetrating);
	// The start is inside, so the normal is the reversed direction of travel and not that of the
	// nearest surface.
	ExpectVector(Hit.Normal, FVector(0, 0, -1));
	// Asked to, a trace passes out of a shape it starts in without a hit.
	FCollisionRayInput Out{FVector(0, 0, 0), FVector(0, 0, 100)};
	// The ray ends at z = 100, beyond both the capsule's top at 40 and the cube's at 50. It
	// therefore does cross a surface on its way out, and that exit must not count as a hit.
	Out.bIgnoreStartInside = true;
	EXPECT_FALSE(CollisionRaycast(Out, Pill, Origin).bHit);
	EXPECT_FALSE(CollisionRaycast(Out, Cube, Origin).bHit);
}

TEST(CollisionQuery, SphereSweepAgainstCubeFacesEdgesAndCorners)
{
	// Normal points from the contact to the sphere's centre, while ImpactNormal is the normal of
	// the box face chosen for that contact. They agree on a flat face and differ on edges and
	// corners.
	struct FCase
	{
		const char* Name;
		FVector Start;
		FVector End;
		double Time;
		FVector Normal;
		FVector ImpactPoint;
		FVector ImpactNormal;
	};
	// With the centre 5 outside the edge in one direction, a radius of 10 leaves sqrt(100 - 25),
	// about 8.66, in the other.
	const double Edge = std::sqrt(75.0);
	// Here the centre is 5 outside in both Y and Z, leaving sqrt(100 - 25 - 25), about 7.07, along
	// X.
	const double Corner = std::sqrt(50.0);
	// "face" stops with the centre at x = -60, after 40 of 200 units, so Time is 0.2. "edge" gets
	// closer, to x = -58.66, because contact is on the rounded part: 41.34 / 200 is about 0.2067.
	// The normal there is the offset from the edge to the centre divided by 10, giving (-0.866,
	// 0.5, 0).
	const FCase Cases[] = {
		{"face", FVector(-100, 0, 0), FVector(100, 0, 0), 0.2, FVector(-1, 0, 0), FVector(-50, 0, 0),
		 FVector(-1, 0, 0)},
		// Passes 5 above the edge line x=-50, y=50: the rounded edge is met, the -X face is the impact normal.
		{"edge", FVector(-100, 55, 0), FVector(100, 55, 0), (50.0 - Edge) / 200.0, FVector(-Edge / 10.0, 0.5, 0),
		 FVector(-50, 50, 0), FVector(-1, 0, 0)},
		{"corner", FVector(-100, 55, 55), FVector(100, 55, 55), (50.0 - Corner) / 200.0,
		 FVector(-Corner / 10.0, 0.5, 0.5), FVector(-50, 50, 50), FVector(-1, 0, 0)},
		// Straight down onto the edge between the top and the -X face: the top opposes the motion most.
		{"edge from above", FVector(-55, 0, 100), FVector(-55, 0, 0), (50.0 - Edge) / 100.0,
		 FVector(-0.5, 0, Edge / 10.0), FVector(-50, 0, 50), FVector(0, 0, 1)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FCollisionQueryHit Hit = SweepSphere(10.0, Case.Start, Case.End, Cube);
		ASSERT_TRUE(Hit.bHit);
		EXPECT_FALSE(Hit.bStartPenetrating);
		EXPECT_NEAR(Hit.Time, Case.Time, 1.e-12);
		// Location is the sphere's centre at contact; the touched point on the box is ImpactPoint,
		// one radius away.
		ExpectVector(Hit.Location, Case.Start + (Case.End - Case.Start) * Case.Time);
		ExpectVector(Hit.Normal, Case.Normal);
		ExpectVector(Hit.ImpactPoint, Case.ImpactPoint);
		ExpectVector(Hit.ImpactNormal, Case.ImpactNormal);
	}
	// The centre passes 11 from the face plane y = 50, more than the radius of 10. On the next
	// line the gap is exactly 10, and touching without pressing in is still a miss.
	EXPECT_FALSE(SweepSphere(10.0, FVector(-100, 61, 0), FVector(100, 61, 0), Cube).bHit) << "passes the edge";
	EXPECT_FALSE(SweepSphere(10.0, FVector(-100, 60, 0), FVector(100, 60, 0), Cube).bHit) << "grazes the face";
	// The nearest edge is 10 away in both Y and Z, a distance of about 14.14. Growing the box by
	// the radius without rounding its edges would wrongly put the path on the boundary.
	EXPECT_FALSE(SweepSphere(10.0, FVector(-100, 60, 60), FVector(100, 60, 60), Cube).bHit) << "misses the corner";
}

TEST(CollisionQuery, RestingContactSlidesAndOnlyRealOverlapPenetrates)
{
	// A floor whose top is z = 0 and a sphere of radius 10 on it.
	const FCollisionGeometry Floor = FCollisionGeometry::MakeBox(FVector(500, 500, 50));
	// The floor is 50 thick on each side of its centre, so the centre at z = -50 puts the top at
	// 0. The quaternion is the identity.
	const FCollisionPose FloorPose(FQuat(0, 0, 0, 1), FVector(0, 0, -50));
	struct FCase
	{
		const char* Name;
		double Z;
		FVector Motion;
		bool bHit;
		bool bStartPenetrating;
	};
	// A centre at z = 10 just touches the floor. Up to the contact tolerance of sinking still
	// counts as touching: sideways or upward motion is free, and downward motion blocks at once.
	// Sinking by ten tolerances is a penetrating start, which is a hit even for sideways motion.
	const FCase Cases[] = {
		{"resting, sliding", 10.0, FVector(100, 30, 0), false, false},
		{"resting, lifting", 10.0, FVector(100, 0, 5), false, false},
		{"resting, pressing down", 10.0, FVector(100, 0, -5), true, false},
		{"within the tolerance, sliding", 10.0 - 0.5 * CollisionContactTolerance, FVector(100, 0, 0), false, false},
		{"within the tolerance, pressing", 10.0 - 0.5 * CollisionContactTolerance, FVector(0, 0, -1), true, false},
		{"a hair above, sliding", 10.0 + 1.e-9, FVector(100, 0, 0), false, false},
		{"beyond the tolerance", 10.0 - 10.0 * CollisionContactTolerance, FVector(100, 0, 0), true, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FVector Start(0, 0, Case.Z);
		const FCollisionQueryHit Hit = SweepSphere(10.0, Start, Start + Case.Motion, Floor, FloorPose);
		ASSERT_EQ(Hit.bHit, Case.bHit);
		EXPECT_EQ(Hit.bStartPenetrating, Case.bStartPenetrating);
		if (Hit.bHit)
		{
			// Compared exactly, since contact already exists at the start. A small positive time
			// would let a resting body creep into the floor on each move.
			EXPECT_EQ(Hit.Time, 0.0);
			ExpectVector(Hit.Normal, FVector(0, 0, 1));
			ExpectVector(Hit.ImpactNormal, FVector(0, 0, 1));
		}
		if (Case.bStartPenetrating)
		{
			// Depth is measured from true contact at z = 10, with no tolerance subtracted.
			EXPECT_NEAR(Hit.PenetrationDepth, 10.0 - Case.Z, 1.e-12);
		}
		// The overlap query must use the same threshold as the sweep's penetrating start, so a
		// sphere resting within the tolerance overlaps nothing.
		EXPECT_EQ(CollisionOverlap(FCollisionGeometry::MakeSphere(10.0), FCollisionPose(FQuat(0, 0, 0, 1), Start),
								   Floor, FloorPose),
				  Case.bStartPenetrating);
	}
}

TEST(CollisionQuery, SlidingAcrossASeamAndAlongARamp)
{
	// Two floor boxes side by side, tops flush at z = 0, meeting at x = 0: no probe sliding on them is stopped at the
	// seam (the other box's edge is only grazed).
	const FCollisionGeometry Slab = FCollisionGeometry::MakeBox(FVector(100, 100, 20));
	// Left covers x from -200 to 0 and Right from 0 to 200. Each is centred 20 below zero with a
	// half thickness of 20, so both tops are at z = 0.
	const FCollisionPose Left(FQuat(0, 0, 0, 1), FVector(-100, 0, -20));
	const FCollisionPose Right(FQuat(0, 0, 0, 1), FVector(100, 0, -20));
	// Each probe's start height equals its half height (10, 30 and 10), so all three rest exactly
	// on the slabs.
	FCollisionSweepInput Probes[3];
	Probes[0].Geometry = FCollisionGeometry::MakeSphere(10);
	Probes[0].Start = FVector(-50, 0, 10);
	Probes[1].Geometry = FCollisionGeometry::MakeCapsule(10, 30);
	Probes[1].Start = FVector(-50, 0, 30);
	Probes[2].Geometry = FCollisionGeometry::MakeBox(FVector(10, 10, 10));
	Probes[2].Start = FVector(-50, 0, 10);
	for (FCollisionSweepInput& Probe : Probes)
	{
		// The geometry type is cast to an integer so that a failure message can print which probe
		// failed.
		SCOPED_TRACE(int32(Probe.Geometry.Type));
		// The path from x = -50 to x = 50 crosses the seam halfway.
		Probe.End = Probe.Start + FVector(100, 0, 0);
		EXPECT_FALSE(CollisionSweep(Probe, Slab, Left).bHit);
		EXPECT_FALSE(CollisionSweep(Probe, Slab, Right).bHit);
		// Pressed down on the way, both block at once.
		Probe.End = Probe.Start + FVector(100, 0, -1);
		// The probe starts above Left and touches it, so a drop of only 1 over 100 units sideways
		// is enough to block.
		EXPECT_TRUE(CollisionSweep(Probe, Slab, Left).bHit);
	}

	// A ramp: the cube turned 30 degrees about Y. A sphere resting on its top face slides along it freely.
	const double Angle = 3.14159265358979323846 / 6.0;
	// The pose turns about the cube's centre, so the distance from the centre to the top face
	// stays 50 along the turned normal.
	const FCollisionPose Ramp(FQuat(FVector(0, 1, 0), Angle), FVector(0, 0, 0));
	// Up is the top face's outward normal and Along a direction lying in that face. Resting at Up
	// * 60 is the half extent of 50 plus the radius of 10.
	const FVector Up = Ramp.Rotation.RotateVector(FVector(0, 0, 1));
	const FVector Along = Ramp.Rotation.RotateVector(FVector(1, 0, 0));
	const FVector Resting = Up * 60.0;
	// World Y is the axis of the turn, so it also lies in the ramp's face. The whole motion is
	// then parallel to the face and rounding in the rotated vectors must not produce a hit.
	FCollisionQueryHit Hit = SweepSphere(10, Resting, Resting + Along * 30.0 + FVector(0, 20, 0), Cube, Ramp);
	EXPECT_FALSE(Hit.bHit);
	// The 5 units against Up press the sphere into the face, so it blocks at once although it also
	// slides along.
	Hit = SweepSphere(10, Resting, Resting - Up * 5.0 + Along * 10.0, Cube, Ramp);
	ASSERT_TRUE(Hit.bHit);
	EXPECT_FALSE(Hit.bStartPenetrating);
	EXPECT_EQ(Hit.Time, 0.0);
	ExpectVector(Hit.Normal, Up, 1.e-12);
	ExpectVector(Hit.ImpactNormal, Up, 1.e-12);
}

TEST(CollisionQuery, InsideCornerOfTwoBoxes)
{
	// Floor top at z = 0, a wall whose face is x = 50.
	const FCollisionGeometry Floor = FCollisionGeometry::MakeBox(FVector(500, 500, 50));
	const FCollisionPose FloorPose(FQuat(0, 0, 0, 1), FVector(0, 0, -50));
	const FCollisionGeometry Wall = FCollisionGeometry::MakeBox(FVector(50, 500, 200));
	// The wall's centre is at x = 100 with a half width of 50, which puts its near face at x = 50.
	const FCollisionPose WallPose(FQuat(0, 0, 0, 1), FVector(100, 0, 200));

	// Sliding on the floor into the wall: the floor never blocks, the wall does at x = 40.
	FCollisionQueryHit Hit = SweepSphere(10, FVector(0, 0, 10), FVector(100, 0, 10), Floor, FloorPose);
	EXPECT_FALSE(Hit.bHit);
	Hit = SweepSphere(10, FVector(0, 0, 10), FVector(100, 0, 10), Wall, WallPose);
	ASSERT_TRUE(Hit.bHit);
	// The centre stops one radius before the wall, at x = 40 of a 100 unit path.
	EXPECT_NEAR(Hit.Time, 0.4, 1.e-12);
	ExpectVector(Hit.Normal, FVector(-1, 0, 0));
	// The wall's bottom edge is inside the floor; the sphere meets the face, not the edge.
	ExpectVector(Hit.ImpactPoint, FVector(50, 0, 10));

	// Pressed into the corner, a sphere touching both is blocked by each only along its own normal.
	const FVector Nook(40, 0, 10);
	// At Nook the sphere is 10 from the wall's face and 10 above the floor, touching both. Motion
	// along Y is parallel to both surfaces, so neither blocks.
	EXPECT_FALSE(SweepSphere(10, Nook, Nook + FVector(0, 50, 0), Floor, FloorPose).bHit);
	EXPECT_FALSE(SweepSphere(10, Nook, Nook + FVector(0, 50, 0), Wall, WallPose).bHit);
	// This motion presses into both boxes. Each query sees only its own box, so the wall must
	// answer with -X and the floor with +Z, and neither may return a blend of the two.
	Hit = SweepSphere(10, Nook, Nook + FVector(10, 0, -10), Wall, WallPose);
	ASSERT_TRUE(Hit.bHit);
	EXPECT_EQ(Hit.Time, 0.0);
	ExpectVector(Hit.Normal, FVector(-1, 0, 0));
	Hit = SweepSphere(10, Nook, Nook + FVector(10, 0, -10), Floor, FloorPose);
	ASSERT_TRUE(Hit.bHit);
	ExpectVector(Hit.Normal, FVector(0, 0, 1));

	// A box sliding on the floor stops against the wall face to face.
	FCollisionSweepInput Crate;
	// The crate's half extent equals the sphere's radius, so it also stops at x = 40 and Time 0.4.
	Crate.Geometry = FCollisionGeometry::MakeBox(FVector(10, 10, 10));
	Crate.Start = FVector(0, 0, 10);
	Crate.End = FVector(100, 0, 10);
	EXPECT_FALSE(CollisionSweep(Crate, Floor, FloorPose).bHit);
	Hit = CollisionSweep(Crate, Wall, WallPose);
	ASSERT_TRUE(Hit.bHit);
	EXPECT_NEAR(Hit.Time, 0.4, 1.e-12);
	ExpectVector(Hit.Normal, FVector(-1, 0, 0));
	ExpectVector(Hit.ImpactNormal, FVector(-1, 0, 0));
	// Only X is checked: two flat faces touch over an area, so Y and Z of the impact point have no
	// single right value.
	EXPECT_NEAR(Hit.ImpactPoint.X, 50.0, 1.e-9);
}

TEST(CollisionQuery, CapsuleAndBoxSweeps)
{
	// Upright capsule (radius 10, half height 30) into the cube's face: the side meets it flat.
	FCollisionSweepInput Input;
	// A half height of 30 with radius 10 leaves a core segment from z = -20 to 20.
	Input.Geometry = FCollisionGeometry::MakeCapsule(10, 30);
	Input.Start = FVector(-100, 0, 0);
	Input.End = FVector(100, 0, 0);
	FCollisionQueryHit Hit = CollisionSweep(Input, Cube, Origin);
	ASSERT_TRUE(Hit.bHit);
	EXPECT_NEAR(Hit.Time, 0.2, 1.e-12);
	ExpectVector(Hit.Normal, FVector(-1, 0, 0));
	EXPECT_NEAR(Hit.ImpactPoint.X, -50.0, 1.e-9);
	// The side touches the face along a line as long as that core segment, and any point on the
	// line is accepted.
	EXPECT_LE(std::fabs(Hit.ImpactPoint.Z), 20.0 + 1.e-9);

	// Lying along Y (turned about X), dropped on the cube's top edge at x = 50 from beside it.
	Input.Rotation = FQuat(FVector(1, 0, 0), 3.14159265358979323846 / 2.0);
	// The turned capsule is parallel to the cube's top edge, so in cross-section this is a circle
	// of radius 10 whose centre is 5 beyond x = 50. The result matches the sphere's "edge from
	// above" case, mirrored in X: the centre stops at 50 + sqrt(75).
	Input.Start = FVector(55, 0, 100);
	Input.End = FVector(55, 0, 0);
	Hit = CollisionSweep(Input, Cube, Origin);
	ASSERT_TRUE(Hit.bHit);
	const double Edge = std::sqrt(75.0);
	EXPECT_NEAR(Hit.Location.Z, 50.0 + Edge, 1.e-9);
	ExpectVector(Hit.Normal, FVector(0.5, 0, Edge / 10.0));
	ExpectVector(Hit.ImpactNormal, FVector(0, 0, 1));
	// Y is not checked, since the contact is again a line along the edge.
	EXPECT_NEAR(Hit.ImpactPoint.X, 50.0, 1.e-9);
	EXPECT_NEAR(Hit.ImpactPoint.Z, 50.0, 1.e-9);

	// Parallel capsules: side by side they meet along a line; end to end, cap to cap.
	const FCollisionGeometry Pill = FCollisionGeometry::MakeCapsule(10, 30);
	FCollisionSweepInput Upright;
	Upright.Geometry = Pill;
	// The 5 unit offset in Z keeps the capsules' ends from lining up. Parallel segments have no
	// unique closest pair, and the sweep must still find contact at a centre distance of 20.
	Upright.Start = FVector(-100, 0, 5);
	Upright.End = FVector(0, 0, 5);
	Hit = CollisionSweep(Upright, Pill, Origin);
	ASSERT_TRUE(Hit.bHit);
	EXPECT_NEAR(Hit.Location.X, -20.0, 1.e-9);
	ExpectVector(Hit.Normal, FVector(-1, 0, 0));
	EXPECT_NEAR(Hit.ImpactPoint.X, -10.0, 1.e-9);
	// The contact may be anywhere on the straight part of the target capsule.
	EXPECT_TRUE(Hit.ImpactPoint.Z >= -20.0 && Hit.ImpactPoint.Z <= 20.0);
	Upright.Start = FVector(0, 0, 200);
	Upright.End = FVector(0, 0, 0);
	Hit = CollisionSweep(Upright, Pill, Origin);
	ASSERT_TRUE(Hit.bHit);
	// Both half heights add up: 30 + 30 = 60 between centres when the caps meet.
	EXPECT_NEAR(Hit.Location.Z, 60.0, 1.e-9);
	ExpectVector(Hit.ImpactPoint, FVector(0, 0, 30));
	ExpectVector(Hit.Normal, FVector(0, 0, 1));

	// A box turned 45 degrees meets the cube's face with its vertical edge first.
	FCollisionSweepInput Turned;
	Turned.Geometry = FCollisionGeometry::MakeBox(FVector(10, 10, 10));
	Turned.Rotation = AboutZ(45.0);
	Turned.Start = FVector(-100, 0, 0);
	Turned.End = FVector(100, 0, 0);
	Hit = CollisionSweep(Turned, Cube, Origin);
	ASSERT_TRUE(Hit.bHit);
	// The crate's half diagonal, about 14.14, reaches the face first, so the centre stops near x =
	// -64.14.
	EXPECT_NEAR(Hit.Location.X, -50.0 - 10.0 * std::sqrt(2.0), 1.e-9);
	ExpectVector(Hit.Normal, FVector(-1, 0, 0));
	EXPECT_NEAR(Hit.ImpactPoint.X, -50.0, 1.e-9);
	// The leading edge passes through y = 0. Z is left open because the whole vertical edge
	// touches the face.
	EXPECT_NEAR(Hit.ImpactPoint.Y, 0.0, 1.e-9);

	// Two boxes edge to edge: both turned so their edges cross.
	FCollisionSweepInput Diamond;
	Diamond.Geometry = FCollisionGeometry::MakeBox(FVector(10, 10, 10));
	// Turned about X, the crate's lowest edge runs along X. Ridge below is turned about Y, so its
	// topmost edge runs along Y and the two edges cross at a single point, a contact that testing
	// face normals alone would not find.
	Diamond.Rotation = FQuat(FVector(1, 0, 0), 3.14159265358979323846 / 4.0);
	Diamond.Start = FVector(0, 0, 100);
	Diamond.End = FVector(0, 0, 0);
	const FCollisionPose Ridge(AboutZ(0.0) * FQuat(FVector(0, 1, 0), 3.14159265358979323846 / 4.0), FVector(0, 0, 0));
	Hit = CollisionSweep(Diamond, Cube, Ridge);
	ASSERT_TRUE(Hit.bHit);
	// Both half diagonals lie along Z at contact: about 70.71 + 14.14 = 84.85.
	EXPECT_NEAR(Hit.Location.Z, 50.0 * std::sqrt(2.0) + 10.0 * std::sqrt(2.0), 1.e-9);
	EXPECT_NEAR(Hit.ImpactPoint.Z, 50.0 * std::sqrt(2.0), 1.e-9);
}

TEST(CollisionQuery, StartPenetratingGivesTheMinimumTranslation)
{
	struct FCase
	{
		const char* Name;
		FVector Centre;
		double Depth;
		FVector Normal;
	};
	// Near a face the depth is 50 + 10 minus the centre's distance from the middle: 60 - 45 = 15
	// for the centre inside near -X. Over the edge, the centre is 3 and 4 outside, so 5 from the
	// edge and 10 - 5 = 5 deep, with normal (-3, 4, 0) / 5.
	const FCase Cases[] = {
		{"overlapping the -X face", FVector(-55, 0, 0), 5.0, FVector(-1, 0, 0)},
		{"centre inside, near -X", FVector(-45, 0, 0), 15.0, FVector(-1, 0, 0)},
		{"centre inside, near +Z", FVector(0, 10, 42), 18.0, FVector(0, 0, 1)},
		{"over the edge", FVector(-53, 54, 0), 5.0, FVector(-0.6, 0.8, 0)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The downward motion is not meant to matter: the normal and depth come from the start
		// position alone, so the -X cases keep a -X normal.
		const FCollisionQueryHit Hit = SweepSphere(10.0, Case.Centre, Case.Centre + FVector(0, 0, -30), Cube);
		ASSERT_TRUE(Hit.bHit);
		EXPECT_TRUE(Hit.bStartPenetrating);
		EXPECT_EQ(Hit.Time, 0.0);
		ExpectVector(Hit.Location, Case.Centre);
		// A penetrating start has no single touched point, so ImpactPoint repeats the sphere's
		// centre.
		ExpectVector(Hit.ImpactPoint, Case.Centre);
		EXPECT_NEAR(Hit.PenetrationDepth, Case.Depth, 1.e-9);
		ExpectVector(Hit.Normal, Case.Normal);
		ExpectVector(Hit.ImpactNormal, Case.Normal);
	}
	// Two boxes: the shallowest of the 15 axes.
	FCollisionSweepInput Crate;
	// Along Z the overlap is 50 + 10 - 57 = 3, while along X and Y it is 60. The sideways motion
	// must not make X the chosen axis.
	Crate.Geometry = FCollisionGeometry::MakeBox(FVector(10, 10, 10));
	Crate.Start = FVector(0, 0, 57);
	Crate.End = FVector(100, 0, 57);
	const FCollisionQueryHit Hit = CollisionSweep(Crate, Cube, Origin);
	ASSERT_TRUE(Hit.bStartPenetrating);
	EXPECT_NEAR(Hit.PenetrationDepth, 3.0, 1.e-9);
	ExpectVector(Hit.Normal, FVector(0, 0, 1));
}

TEST(CollisionQuery, OverlapAndPenetrationPairs)
{
	const FCollisionGeometry Ball = FCollisionGeometry::MakeSphere(10);
	const FCollisionGeometry Pill = FCollisionGeometry::MakeCapsule(10, 30);
	const FCollisionGeometry Crate = FCollisionGeometry::MakeBox(FVector(10, 10, 10));
	auto At = [](double X, double Y, double Z) { return FCollisionPose(FQuat(0, 0, 0, 1), FVector(X, Y, Z)); };
	// The geometries are held by pointer, so the shapes declared above must outlive the table.
	struct FCase
	{
		const char* Name;
		const FCollisionGeometry* A;
		FCollisionPose PoseA;
		const FCollisionGeometry* B;
		FCollisionPose PoseB;
		// Signed: positive is the overlap depth, zero is touching and negative is the size of the
		// gap.
		double Depth;
	};
	// Round shapes compare the distance between centres or core segments with the summed radii:
	// the crossing capsules are 15 apart against 20, giving 5. Boxes take the least overlap over
	// the axes: at (18, 5, 0) X gives 2 and Y gives 15, so 2. The last row measures from the
	// crate's edge at (10, 10) to the ball's centre at (20, 20), about 14.14, less the radius.
	const FCase Cases[] = {
		{"sphere-sphere apart", &Ball, At(0, 0, 0), &Ball, At(25, 0, 0), -5},
		{"sphere-sphere overlapping", &Ball, At(0, 0, 0), &Ball, At(15, 0, 0), 5},
		{"sphere-capsule side", &Ball, At(18, 0, 10), &Pill, At(0, 0, 0), 2},
		{"sphere-capsule cap", &Ball, At(0, 0, 35), &Pill, At(0, 0, 0), 5},
		{"capsule-capsule crossing", &Pill, At(0, 0, 0), &Pill,
		 FCollisionPose(FQuat(FVector(1, 0, 0), 1.5707963267948966), FVector(15, 0, 0)), 5},
		{"capsule-box", &Pill, At(0, 0, 35), &Crate, At(0, 0, 0), 5},
		{"box-box touching", &Crate, At(20, 0, 0), &Crate, At(0, 0, 0), 0},
		{"box-box overlapping", &Crate, At(18, 5, 0), &Crate, At(0, 0, 0), 2},
		{"box-box apart", &Crate, At(0, 0, 25), &Crate, At(0, 0, 0), -5},
		{"box-sphere corner gap", &Crate, At(0, 0, 0), &Ball, At(20, 20, 0), -(std::sqrt(200.0) - 10.0)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FCollisionPenetration P = CollisionComputePenetration(*Case.A, Case.PoseA, *Case.B, Case.PoseB);
		EXPECT_NEAR(P.Depth, Case.Depth, 1.e-9);
		// Touching, at depth 0, is not an overlap. The next line swaps the shapes, because the
		// answer may not depend on which one comes first.
		EXPECT_EQ(CollisionOverlap(*Case.A, Case.PoseA, *Case.B, Case.PoseB), Case.Depth > CollisionContactTolerance);
		EXPECT_EQ(CollisionOverlap(*Case.B, Case.PoseB, *Case.A, Case.PoseA), Case.Depth > CollisionContactTolerance);
	}
}

TEST(CollisionQuery, ClosestPointOnEachShape)
{
	struct FCase
	{
		const char* Name;
		FCollisionGeometry Geometry;
		FVector Point;
		FVector Closest;
		double Distance;
	};
	// A point inside a shape is its own closest point at distance 0; it is not pushed to the
	// surface. Outside a box, each coordinate is clamped to the extent: (51, 52, 52) goes to (50,
	// 50, 50), an offset of (1, 2, 2) with length 3.
	const FCase Cases[] = {
		{"sphere outside", FCollisionGeometry::MakeSphere(10), FVector(30, 0, 0), FVector(10, 0, 0), 20},
		{"sphere inside", FCollisionGeometry::MakeSphere(10), FVector(3, 4, 0), FVector(3, 4, 0), 0},
		{"capsule side", FCollisionGeometry::MakeCapsule(10, 30), FVector(0, 25, 15), FVector(0, 10, 15), 15},
		{"capsule cap", FCollisionGeometry::MakeCapsule(10, 30), FVector(0, 0, 50), FVector(0, 0, 30), 20},
		{"capsule inside", FCollisionGeometry::MakeCapsule(10, 30), FVector(0, 5, 25), FVector(0, 5, 25), 0},
		{"box face", Cube, FVector(80, 10, 10), FVector(50, 10, 10), 30},
		{"box edge", Cube, FVector(53, 54, 0), FVector(50, 50, 0), 5},
		{"box corner", Cube, FVector(51, 52, 52), FVector(50, 50, 50), 3},
		{"box inside", Cube, FVector(1, 2, 3), FVector(1, 2, 3), 0},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FCollisionClosestPoint Result = CollisionClosestPoint(Case.Point, Case.Geometry, Origin);
		ExpectVector(Result.Point, Case.Closest);
		EXPECT_NEAR(Result.Distance, Case.Distance, 1.e-9);
	}
	// Placed and turned: the cube turned 90 degrees about Z at (100, 0, 0).
	const FCollisionClosestPoint Turned =
		CollisionClosestPoint(FVector(100, 80, 0), Cube, FCollisionPose(AboutZ(90.0), FVector(100, 0, 0)));
	// A quarter turn maps the cube onto itself, so the face is still 50 from the centre. The
	// returned point must be in world space, with the pose's offset of 100 in X added back.
	ExpectVector(Turned.Point, FVector(100, 50, 0));
	EXPECT_NEAR(Turned.Distance, 30.0, 1.e-9);
}

TEST(CollisionQuery, ShapeDefinitionsAreCheckedAndScaled)
{
	const double NaN = std::numeric_limits<double>::quiet_NaN();
	const double Inf = std::numeric_limits<double>::infinity();
	struct FCase
	{
		const char* Name;
		FCollisionGeometryDef Def;
		bool bValid;
		double Radius;
		double HalfHeight;
		FVector Half;
	};
	// After the type come radius, half height and box half extent. A capsule shorter than its
	// radius is raised to the radius and stays valid. A negative or non-finite size makes the
	// shape invalid but still leaves usable numbers: the infinite capsule falls back to half
	// height 10, and only the negative box component becomes 0.
	const FCase Cases[] = {
		{"sphere", {ECollisionGeometryType::Sphere, 5, 0, FVector()}, true, 5, 0, FVector()},
		{"negative radius", {ECollisionGeometryType::Sphere, -5, 0, FVector()}, false, 0, 0, FVector()},
		{"NaN radius", {ECollisionGeometryType::Sphere, NaN, 0, FVector()}, false, 0, 0, FVector()},
		{"capsule", {ECollisionGeometryType::Capsule, 10, 40, FVector()}, true, 10, 40, FVector()},
		{"capsule too short", {ECollisionGeometryType::Capsule, 10, 4, FVector()}, true, 10, 10, FVector()},
		{"capsule infinite", {ECollisionGeometryType::Capsule, 10, Inf, FVector()}, false, 10, 10, FVector()},
		{"box", {ECollisionGeometryType::Box, 0, 0, FVector(1, 2, 3)}, true, 0, 0, FVector(1, 2, 3)},
		{"box negative", {ECollisionGeometryType::Box, 0, 0, FVector(1, -2, 3)}, false, 0, 0, FVector(1, 0, 3)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Starting from false, the valid rows also show that Make writes through the pointer.
		bool bValid = false;
		const FCollisionGeometry G = FCollisionGeometry::Make(Case.Def, &bValid);
		EXPECT_EQ(bValid, Case.bValid);
		EXPECT_EQ(G.Radius, Case.Radius);
		EXPECT_EQ(G.HalfHeight, Case.HalfHeight);
		EXPECT_EQ(G.BoxHalfExtent, Case.Half);
	}
	// Capsules: radius by the smaller of |X| and |Y|, half height by |Z|, then at least the radius.
	FCollisionGeometry G = FCollisionGeometry::MakeScaledCapsule(10, 40, FVector(2, -3, 0.5));
	// The radius takes the smaller of 2 and |-3|, giving 20; the half height is 40 * 0.5 = 20,
	// which just meets the radius.
	EXPECT_EQ(G.Radius, 20);
	EXPECT_EQ(G.HalfHeight, 20);
	G = FCollisionGeometry::MakeScaledCapsule(10, 40, FVector(1, 1, 0.1));
	EXPECT_EQ(G.Radius, 10);
	// 40 * 0.1 would be 4, so the half height is raised to the radius of 10.
	EXPECT_EQ(G.HalfHeight, 10);
	// A sphere must stay round, so it scales by the smallest absolute factor, here 0.5. The box
	// below scales on each axis separately and drops the sign.
	EXPECT_EQ(FCollisionGeometry::MakeScaledSphere(10, FVector(2, 0.5, -3)).Radius, 5);
	EXPECT_EQ(FCollisionGeometry::MakeScaledBox(FVector(1, 2, 3), FVector(-2, 2, 0.5)).BoxHalfExtent,
			  FVector(2, 4, 1.5));
}
