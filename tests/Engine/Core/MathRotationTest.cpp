/*
 * Checks rotators, quaternions, rotation matrices and transforms against each other and against
 * hand-worked values. Most tests run one orientation through several representations and compare
 * what each does to the shared probe vectors, because different angles or quaternion signs can
 * describe the same rotation. The axis convention test anchors this to absolute directions, so
 * agreement between representations is not the only evidence. Further tables cover degenerate
 * input: pitch at 90 degrees, opposite normals, parallel or zero axis hints, and scales near zero.
 */
#include "Math/UnrealMath.h"

#include <gtest/gtest.h>

namespace
{
	// A rotation is linear, so its effect on the three unit axes determines it. The fourth probe
	// mixes signs and sizes so that terms from several axes are summed at once.
	const FVector Probes[] = {FVector(1, 0, 0), FVector(0, 1, 0), FVector(0, 0, 1), FVector(0.3, -1.7, 2.2)};

	::testing::AssertionResult SameVector(const FVector& A, const FVector& B, double Tolerance = 1e-9)
	{
		if (A.Equals(B, Tolerance))
		{
			return ::testing::AssertionSuccess();
		}
		// Both vectors go into the failure text, since EXPECT_TRUE on a plain bool would report
		// only that it was false.
		return ::testing::AssertionFailure()
			   << "(" << A.X << ", " << A.Y << ", " << A.Z << ") vs (" << B.X << ", " << B.Y << ", " << B.Z << ")";
	}

	// Rotators in range, near and at the pitch singularity, and wound past one turn.
	const FRotator RotatorCases[] = {
		FRotator(0, 0, 0),		FRotator(30, 0, 0),		  FRotator(0, 45, 0),	  FRotator(0, 0, 60),
		FRotator(10, 20, 30),	FRotator(-45, 135, -170), FRotator(89.9, 40, 10), FRotator(-89.9, -40, 10),
		FRotator(90, 0, 0),		FRotator(-90, 0, 0),	  FRotator(90, 30, 0),	  FRotator(-90, 30, 20),
		FRotator(90, -120, 45), FRotator(10, 380, -400),
	};
} // namespace

// The engine's axis conventions: yaw turns X toward Y, pitch lifts X toward Z, roll tips Y toward -Z.
TEST(FRotatorTest, AxisConventions)
{
	EXPECT_TRUE(SameVector(FRotator(0, 90, 0).RotateVector(FVector(1, 0, 0)), FVector(0, 1, 0)));
	EXPECT_TRUE(SameVector(FRotator(90, 0, 0).RotateVector(FVector(1, 0, 0)), FVector(0, 0, 1)));
	EXPECT_TRUE(SameVector(FRotator(0, 0, 90).RotateVector(FVector(0, 1, 0)), FVector(0, 0, -1)));
	EXPECT_TRUE(SameVector(FRotator(0, 0, 90).RotateVector(FVector(0, 0, 1)), FVector(0, 1, 0)));
	// Pitch shortens the horizontal part by cos 30 and yaw then splits it, giving about (0.433,
	// 0.75, 0.5).
	EXPECT_TRUE(
		SameVector(FRotator(30, 60, 0).Vector(),
				   FVector(FMath::Cos(FMath::DegreesToRadians(30.0)) * FMath::Cos(FMath::DegreesToRadians(60.0)),
						   FMath::Cos(FMath::DegreesToRadians(30.0)) * FMath::Sin(FMath::DegreesToRadians(60.0)),
						   FMath::Sin(FMath::DegreesToRadians(30.0)))));
	// Roll first, then pitch, then yaw.
	const FRotator R(20, 50, 70);
	const FVector V(0.2, 0.5, -0.9);
	// FRotator takes pitch, yaw, roll in that order, while the innermost call here runs first. The
	// steps are therefore roll 70, pitch 20, yaw 50.
	const FVector Stepwise =
		FRotator(0, 50, 0).RotateVector(FRotator(20, 0, 0).RotateVector(FRotator(0, 0, 70).RotateVector(V)));
	EXPECT_TRUE(SameVector(R.RotateVector(V), Stepwise));
	EXPECT_TRUE(SameVector(R.UnrotateVector(R.RotateVector(V)), V));
}

TEST(FRotatorTest, QuaternionMatchesMatrixAndRoundTrips)
{
	for (const FRotator& R : RotatorCases)
	{
		const FQuat Q = R.Quaternion();
		EXPECT_NEAR(Q.SizeSquared(), 1.0, 1e-12);
		for (const FVector& P : Probes)
		{
			EXPECT_TRUE(SameVector(Q.RotateVector(P), FRotationMatrix(R).TransformVector(P)))
				<< R.Pitch << " " << R.Yaw << " " << R.Roll;
		}
		EXPECT_TRUE(SameVector(Q.GetForwardVector(), R.Vector()));

		// The rotator read back describes the same orientation, and its quaternion matches.
		const FRotator Back = Q.Rotator();
		// Orientations are compared as quaternions because the angles may differ: at pitch 90 yaw
		// and roll turn about the same line, so several pairs describe one orientation.
		EXPECT_TRUE(Back.Quaternion().Equals(Q, 1e-6)) << R.Pitch << " " << R.Yaw << " " << R.Roll;
		EXPECT_TRUE(FQuat(FRotationMatrix(R)).Equals(Q, 1e-9));
		EXPECT_TRUE(FRotationMatrix(R).Rotator().Quaternion().Equals(Q, 1e-6));
		EXPECT_TRUE(FRotator(Q).Equals(Back));
		// Close to straight up or down the original yaw and roll cannot be recovered, so angles
		// are compared only away from there. Equals ignores whole turns, which lets (10, 380,
		// -400) match a result of (10, 20, -40).
		if (FMath::Abs(FRotator::NormalizeAxis(R.Pitch)) < 89.0)
		{
			EXPECT_TRUE(Back.Equals(R, 1e-6)) << R.Pitch << " " << R.Yaw << " " << R.Roll;
		}
	}
}

TEST(FRotatorTest, StraightUpAndDownGiveExactPitch)
{
	// A climber facing straight up keeps its forward and up through the rotator round trip.
	struct FCase
	{
		FRotator In;
		double Pitch;
	};
	const FCase Cases[] = {{FRotator(90, 0, 0), 90},
						   {FRotator(90, 75, -20), 90},
						   {FRotator(-90, 10, 0), -90},
						   {FRotator(-90, -100, 35), -90}};
	for (const FCase& Case : Cases)
	{
		const FQuat Q = Case.In.Quaternion();
		const FRotator Back = Q.Rotator();
		EXPECT_EQ(Back.Pitch, Case.Pitch);
		// Yaw and roll are not compared, since only their combination is defined at the pole.
		// Forward and up together determine the whole orientation, so matching both is enough.
		EXPECT_TRUE(SameVector(Back.Quaternion().GetForwardVector(), Q.GetForwardVector(), 1e-6));
		EXPECT_TRUE(SameVector(Back.Quaternion().GetUpVector(), Q.GetUpVector(), 1e-6));
	}
	// Just inside the threshold the general branch still gives a pitch near 90.
	const FQuat Near = FRotator(89.9, 0, 0).Quaternion();
	EXPECT_NEAR(Near.Rotator().Pitch, 89.9, 1e-6);
	// Past the threshold (about 89.92 degrees) the pitch snaps to exactly 90.
	EXPECT_EQ(FRotator(89.99, 0, 0).Quaternion().Rotator().Pitch, 90.0);
	// Facing (0,0,1) through a rotation matrix too.
	const FRotator Up = FRotationMatrix::MakeFromX(FVector(0, 0, 1)).Rotator();
	EXPECT_NEAR(Up.Pitch, 90.0, 1e-9);
	EXPECT_TRUE(SameVector(Up.Vector(), FVector(0, 0, 1), 1e-9));
}

TEST(FRotatorTest, NormalizationAndEquality)
{
	struct FCase
	{
		double In;
		double Normalized;
		double Clamped;
	};
	const FCase Cases[] = {{0, 0, 0},	{180, 180, 180}, {-180, 180, 180}, {190, -170, 190}, {-190, 170, 170},
						   {360, 0, 0}, {-360, 0, 0},	 {725, 5, 5},	   {-725, -5, 355}};
	// NormalizeAxis yields values in (-180, 180], so -180 becomes 180, while ClampAxis yields [0,
	// 360). For -725, adding two turns gives -5, which the first keeps and the second turns into
	// 355.
	for (const FCase& Case : Cases)
	{
		EXPECT_DOUBLE_EQ(FRotator::NormalizeAxis(Case.In), Case.Normalized) << Case.In;
		EXPECT_DOUBLE_EQ(FRotator::ClampAxis(Case.In), Case.Clamped) << Case.In;
	}
	EXPECT_TRUE(FRotator(0, 360, 0).Equals(FRotator::ZeroRotator));
	// 359.99999 is only 0.00001 degrees short of a full turn and falls within the tolerance; 359
	// is a whole degree away.
	EXPECT_TRUE(FRotator(0, 359.99999, 0).IsNearlyZero());
	EXPECT_FALSE(FRotator(0, 359, 0).IsNearlyZero());
	// The comparison operators look at the stored angles, so a full turn differs from zero here
	// although Equals accepts it above.
	EXPECT_NE(FRotator(0, 360, 0), FRotator::ZeroRotator);
	EXPECT_EQ(FRotator(10, 370, -190).GetNormalized(), FRotator(10, 10, 170));
	// -190 + 360 = 170 lies in the range of both functions, so Clamp and GetNormalized agree for
	// this input.
	EXPECT_EQ(FRotator(10, 370, -190).Clamp(), FRotator(10, 10, 170));
	EXPECT_EQ(FRotator(1, 2, 3) + FRotator(1, 1, 1), FRotator(2, 3, 4));
	EXPECT_EQ(FRotator(1, 2, 3) * 2.0, FRotator(2, 4, 6));
	// Euler vectors are ordered roll, pitch, yaw, unlike the constructor's pitch, yaw, roll.
	EXPECT_EQ(FRotator(1, 2, 3).Euler(), FVector(3, 1, 2));
	EXPECT_EQ(FRotator::MakeFromEuler(FVector(3, 1, 2)), FRotator(1, 2, 3));
	const FRotator R(20, 30, 40);
	EXPECT_TRUE((R.GetInverse().Quaternion() * R.Quaternion()).IsIdentity(1e-9));
	// The short way from 170 to -170 is +20 degrees, so halfway is 180. Interpolating the raw
	// numbers would give 0, the opposite direction.
	EXPECT_TRUE(FMath::Lerp(FRotator(0, 170, 0), FRotator(0, -170, 0), 0.5).Equals(FRotator(0, 180, 0)));
}

TEST(FQuatTest, CompositionOrderAndBasics)
{
	// Quarter turns about Z and about X do not commute, so a swapped product would show. For the
	// probe (0, 1, 0), Q2 gives Z and Q1 leaves it there; in the other order the result would be
	// -X.
	const FQuat Q1(FVector(0, 0, 1), UE_DOUBLE_HALF_PI);
	const FQuat Q2(FVector(1, 0, 0), UE_DOUBLE_HALF_PI);
	for (const FVector& P : Probes)
	{
		// Q1 * Q2 applies Q2 first.
		EXPECT_TRUE(SameVector((Q1 * Q2).RotateVector(P), Q1.RotateVector(Q2.RotateVector(P))));
		EXPECT_TRUE(SameVector(Q1.UnrotateVector(Q1.RotateVector(P)), P));
		EXPECT_TRUE(SameVector(Q1.Inverse().RotateVector(P), Q1.UnrotateVector(P)));
		// Negating all four components leaves the rotation unchanged. Equals and AngularDistance
		// below must therefore treat Q1 and -Q1 as the same.
		EXPECT_TRUE(SameVector((-Q1).RotateVector(P), Q1.RotateVector(P)));
		EXPECT_TRUE(SameVector(Q1 * P, Q1.RotateVector(P)));
	}
	EXPECT_TRUE(SameVector(Q1.GetForwardVector(), FVector(0, 1, 0)));
	EXPECT_TRUE(SameVector(Q1.GetRightVector(), FVector(-1, 0, 0)));
	EXPECT_TRUE(SameVector(Q1.GetUpVector(), FVector(0, 0, 1)));
	EXPECT_TRUE(SameVector(Q1.GetAxisX(), Q1.GetForwardVector()));
	EXPECT_TRUE(FQuat::Identity.IsIdentity());
	EXPECT_TRUE(FQuat().IsIdentity());
	EXPECT_EQ(FQuat(ForceInitToZero).SizeSquared(), 0.0);
	EXPECT_TRUE(Q1.Equals(-Q1));
	EXPECT_NEAR(Q1 | Q1, 1.0, 1e-12);
	EXPECT_NEAR(Q1.AngularDistance(FQuat::Identity), UE_DOUBLE_HALF_PI, 1e-9);
	EXPECT_NEAR(Q1.AngularDistance(-Q1), 0.0, 1e-6);

	FVector Axis;
	double Angle = 0;
	FQuat(FVector(0, 1, 0), 0.7).ToAxisAndAngle(Axis, Angle);
	EXPECT_TRUE(SameVector(Axis, FVector(0, 1, 0)));
	EXPECT_NEAR(Angle, 0.7, 1e-12);
	// A zero rotation has no axis of its own, so X is returned as a usable unit vector.
	EXPECT_EQ(FQuat::Identity.GetRotationAxis(), FVector(1, 0, 0));

	FQuat Small(0, 0, 0, 1e-6);
	Small.Normalize();
	EXPECT_TRUE(Small.IsIdentity());
	EXPECT_TRUE(FQuat(0, 0, 2, 0).GetNormalized().Equals(FQuat(0, 0, 1, 0)));

	const FVector Euler(10, 20, 30);
	EXPECT_TRUE(FQuat::MakeFromEuler(Euler).Euler().Equals(Euler, 1e-6));
	// The Euler vector (10, 20, 30) means roll 10, pitch 20, yaw 30, hence the reordered FRotator
	// arguments.
	EXPECT_TRUE(FQuat::MakeFromEuler(Euler).Equals(FRotator(20, 30, 10).Quaternion(), 1e-12));
}

TEST(FQuatTest, SlerpAndInterp)
{
	const FQuat A = FQuat::Identity;
	const FQuat B(FVector(0, 0, 1), UE_DOUBLE_HALF_PI);
	EXPECT_TRUE(FQuat::Slerp(A, B, 0.0).Equals(A, 1e-12));
	EXPECT_TRUE(FQuat::Slerp(A, B, 1.0).Equals(B, 1e-12));
	EXPECT_TRUE(FQuat::Slerp(A, B, 0.5).Equals(FQuat(FVector(0, 0, 1), UE_DOUBLE_HALF_PI * 0.5), 1e-9));
	// The short way even when the target has the other sign.
	EXPECT_TRUE(FQuat::Slerp(A, -B, 0.5).Equals(FQuat(FVector(0, 0, 1), UE_DOUBLE_HALF_PI * 0.5), 1e-9));
	// A speed of 0 means jump to the target, not stand still.
	EXPECT_TRUE(FMath::QInterpTo(A, B, 0.1f, 0.f).Equals(B));
	// The blend fraction is delta time times speed, 0.5 * 1, so one step equals a Slerp at 0.5.
	EXPECT_TRUE(FMath::QInterpTo(A, B, 0.5f, 1.f).Equals(FQuat::Slerp(A, B, 0.5), 1e-7));
	EXPECT_TRUE(FMath::Lerp(A, B, 0.5).Equals(FQuat::Slerp(A, B, 0.5)));
}

TEST(FQuatTest, FindBetweenNormals)
{
	struct FCase
	{
		FVector From;
		FVector To;
	};
	const FCase Cases[] = {
		{FVector(1, 0, 0), FVector(0, 1, 0)},
		{FVector(0, 0, 1), FVector(0, 0, 1)},
		{FVector(1, 2, 3).GetSafeNormal(), FVector(-3, 1, 0.5).GetSafeNormal()},
		{FVector(0, 0, -1), FVector(0, 0, 1)},
		{FVector(0, 0, 1), FVector(0, 0, -1)},
		{FVector(1, 0, 0), FVector(-1, 0, 0)},
		{FVector(0, 1, 0), FVector(0, -1, 0)},
		{FVector(1, 1, 1).GetSafeNormal(), -FVector(1, 1, 1).GetSafeNormal()},
	};
	for (const FCase& Case : Cases)
	{
		const FQuat Q = FQuat::FindBetweenNormals(Case.From, Case.To);
		EXPECT_NEAR(Q.SizeSquared(), 1.0, 1e-12);
		EXPECT_TRUE(SameVector(Q.RotateVector(Case.From), Case.To)) << Case.From.X << " " << Case.From.Z;
		// The inputs have lengths 3 and 0.5, and neither may leak into the result: the quaternion
		// must still carry the unit From onto the unit To.
		EXPECT_TRUE(
			SameVector(FQuat::FindBetweenVectors(Case.From * 3.0, Case.To * 0.5).RotateVector(Case.From), Case.To));
		// Opposite normals have a dot product of -1, and infinitely many half turns connect them.
		// W is the cosine of half the angle, cos 90 = 0, and the vector part is the axis.
		if ((Case.From | Case.To) < -0.999)
		{
			// Half a turn about an axis perpendicular to From.
			EXPECT_NEAR(Q.W, 0.0, 1e-12);
			EXPECT_NEAR(FVector(Q.X, Q.Y, Q.Z) | Case.From, 0.0, 1e-12);
		}
	}
	// The perpendicular axis is fixed: ceiling to floor turns about Y, forward to backward about Z.
	EXPECT_EQ(FQuat::FindBetweenNormals(FVector(0, 0, -1), FVector(0, 0, 1)), FQuat(0, 1, 0, 0));
	EXPECT_EQ(FQuat::FindBetweenNormals(FVector(1, 0, 0), FVector(-1, 0, 0)), FQuat(0, 0, 1, 0));
	EXPECT_TRUE(FQuat::FindBetweenNormals(FVector(0, 0, 1), FVector(0, 0, 1)).IsIdentity());
}

TEST(FRotationMatrixTest, MakeFromAxes)
{
	struct FCase
	{
		FVector Z;
		FVector X;
		FVector ExpectedX;
	};
	const FCase Cases[] = {
		{FVector(0, 0, 1), FVector(1, 0, 0), FVector(1, 0, 0)},
		{FVector(0, 0, 1), FVector(1, 1, 0.5), FVector(1, 1, 0).GetSafeNormal()},
		{FVector(0, 0, 2), FVector(0, 0, 5), FVector(1, 0, 0)},	   // parallel hint: world X stands in
		{FVector(0, 0, 1), FVector::ZeroVector, FVector(1, 0, 0)}, // zero hint: the same fallback
		{FVector(1, 0, 0), FVector::ZeroVector, FVector(0, 0, 1)},
		{FVector(0, 1, 0), FVector(0, -1, 0), FVector(0, 0, 1)},
		{FVector::ZeroVector, FVector(0, 1, 0), FVector(0, 1, 0)}, // zero primary: world Z
		{FVector(0.3, -0.2, 0.9).GetSafeNormal(), FVector(1, 0.5, 0), FVector::ZeroVector},
	};
	// Z is the primary axis and keeps its direction, while X is only a hint from which the part
	// along Z is removed: (1, 1, 0.5) against world Z leaves (1, 1, 0). A zero or parallel hint is
	// replaced by world Z, or by world X when the primary itself lies along world Z.
	for (const FCase& Case : Cases)
	{
		const FMatrix M = FRotationMatrix::MakeFromZX(Case.Z, Case.X);
		const FVector AX = M.GetScaledAxis(EAxis::X);
		const FVector AY = M.GetScaledAxis(EAxis::Y);
		const FVector AZ = M.GetScaledAxis(EAxis::Z);
		EXPECT_FALSE(M.ContainsNaN());
		EXPECT_NEAR(AX.Size(), 1.0, 1e-12);
		EXPECT_NEAR(AY.Size(), 1.0, 1e-12);
		EXPECT_NEAR(AX | AY, 0.0, 1e-12);
		EXPECT_NEAR(AX | AZ, 0.0, 1e-12);
		// X cross Y must give Z, not -Z; a mirrored frame would pass the length and
		// perpendicularity checks yet could not become a quaternion.
		EXPECT_TRUE(SameVector(AX ^ AY, AZ, 1e-12));
		EXPECT_TRUE(SameVector(AZ, Case.Z.GetSafeNormal(UE_SMALL_NUMBER, FVector(0, 0, 1)), 1e-12));
		// A zero ExpectedX marks a row with no hand-worked X axis, for which only the general
		// frame properties are checked.
		if (!Case.ExpectedX.IsZero())
		{
			EXPECT_TRUE(SameVector(AX, Case.ExpectedX, 1e-12)) << AX.X << " " << AX.Y << " " << AX.Z;
		}
		// The quaternion and the rotator of the matrix rotate like the matrix.
		const FQuat Q = M.ToQuat();
		EXPECT_TRUE(SameVector(Q.GetAxisX(), AX));
		EXPECT_TRUE(SameVector(Q.GetAxisZ(), AZ));
		EXPECT_TRUE(M.Rotator().Quaternion().Equals(Q, 1e-6));
	}
	const FMatrix XZ = FRotationMatrix::MakeFromXZ(FVector(1, 1, 0), FVector(0, 0, 1));
	EXPECT_TRUE(SameVector(XZ.GetScaledAxis(EAxis::X), FVector(1, 1, 0).GetSafeNormal()));
	EXPECT_TRUE(SameVector(XZ.GetScaledAxis(EAxis::Z), FVector(0, 0, 1)));
	// The input has length 3, yet the axes come out as unit vectors; with only X given, Z stays as
	// close to world up as it can.
	const FMatrix FromX = FRotationMatrix::MakeFromX(FVector(0, 3, 0));
	EXPECT_TRUE(SameVector(FromX.GetScaledAxis(EAxis::Z), FVector(0, 0, 1)));
	EXPECT_TRUE(FromX.Rotator().Equals(FRotator(0, 90, 0)));
}

TEST(FTransformTest, ComposeApplyAndInvert)
{
	const FTransform A(FRotator(10, 40, -20), FVector(100, -50, 25), FVector(2, 3, 0.5));
	const FTransform B(FRotator(-30, 120, 5), FVector(-10, 70, 300), FVector(1.5, 1.5, 1.5));
	for (const FVector& P : Probes)
	{
		// A point is scaled first, then rotated, then moved. With non-uniform scale, swapping the
		// first two would give a different result.
		EXPECT_TRUE(
			SameVector(A.TransformPosition(P), A.GetRotation().RotateVector(A.GetScale3D() * P) + A.GetLocation()));
		EXPECT_TRUE(SameVector(A.TransformVector(P), A.GetRotation().RotateVector(A.GetScale3D() * P)));
		EXPECT_TRUE(SameVector(A.TransformPositionNoScale(P), A.GetRotation().RotateVector(P) + A.GetLocation()));
		EXPECT_TRUE(SameVector(A.TransformVectorNoScale(P), A.GetRotation().RotateVector(P)));
		// A * B applies A first (exact while B's scale is uniform).
		EXPECT_TRUE(SameVector((A * B).TransformPosition(P), B.TransformPosition(A.TransformPosition(P)), 1e-9));
		// The inverse transforms are exact, non-uniform scale included.
		EXPECT_TRUE(SameVector(A.InverseTransformPosition(A.TransformPosition(P)), P));
		EXPECT_TRUE(SameVector(A.InverseTransformVector(A.TransformVector(P)), P));
		EXPECT_TRUE(SameVector(A.InverseTransformPositionNoScale(A.TransformPositionNoScale(P)), P));
		// Inverse() is tried on B because its scale is uniform. Undoing A means unrotating before
		// unscaling, and a scale-then-rotate transform cannot in general express that with
		// non-uniform scale; the InverseTransform calls apply the steps one by one instead.
		EXPECT_TRUE(SameVector(B.Inverse().TransformPosition(B.TransformPosition(P)), P));
	}
	// The relative transform composes back exactly, with non-uniform scale on both sides.
	const FTransform C(FRotator(70, -15, 33), FVector(5, 6, 7), FVector(0.5, 4, 2));
	// Rel is defined by Rel * C = A. Its scale is A's divided by C's per axis: (2 / 0.5, 3 / 4,
	// 0.5 / 2) = (4, 0.75, 0.25).
	const FTransform Rel = A.GetRelativeTransform(C);
	EXPECT_TRUE((Rel * C).Equals(A, 1e-9));
	EXPECT_TRUE((B * B.Inverse()).Equals(FTransform::Identity, 1e-9));
	// Inverse with a non-uniform scale is exact when there is no rotation.
	const FTransform S(FQuat::Identity, FVector(1, 2, 3), FVector(2, 4, 8));
	for (const FVector& P : Probes)
	{
		EXPECT_TRUE(SameVector(S.Inverse().TransformPosition(S.TransformPosition(P)), P));
	}
	EXPECT_TRUE(A.TransformRotation(FQuat::Identity).Equals(A.GetRotation()));
	EXPECT_TRUE(A.InverseTransformRotation(A.GetRotation()).IsIdentity(1e-9));
	EXPECT_TRUE(SameVector(A.GetUnitAxis(EAxis::X), A.GetRotation().GetForwardVector()));
	EXPECT_TRUE(SameVector(A.GetUnitAxis(EAxis::Z), A.GetRotation().GetUpVector()));
	EXPECT_TRUE(A.Rotator().Equals(FRotator(10, 40, -20), 1e-6));
}

TEST(FTransformTest, ZeroScaleUsesSafeReciprocal)
{
	// One axis is scaled normally, one by exactly zero and one by a tiny nonzero value. In the
	// check below X gives (14 - 10) / 2 = 2, while Y and Z collapse to 0.
	const FTransform Flat(FQuat::Identity, FVector(10, 0, 0), FVector(2, 0, 1e-9));
	// A scale of magnitude <= 1e-8 gives 0 in that axis instead of infinity.
	EXPECT_EQ(Flat.InverseTransformPosition(FVector(14, 5, 3)), FVector(2, 0, 0));
	EXPECT_FALSE(Flat.Inverse().ContainsNaN());
	// The threshold applies to the magnitude, so the negative -5e-9 also gives 0, while 4 gives
	// the ordinary 1 / 4.
	EXPECT_EQ(FTransform::GetSafeScaleReciprocal(FVector(4, -5e-9, 0)), FVector(0.25, 0, 0));
}

TEST(FTransformTest, PartsAndConstructors)
{
	FTransform T;
	EXPECT_TRUE(T.Equals(FTransform::Identity));
	T.SetLocation(FVector(1, 2, 3));
	T.SetRotation(FRotator(0, 90, 0).Quaternion());
	T.SetScale3D(FVector(2, 2, 2));
	EXPECT_EQ(T.GetLocation(), FVector(1, 2, 3));
	EXPECT_EQ(T.GetScale3D(), FVector(2, 2, 2));
	// (1, 0, 0) doubles to (2, 0, 0), yaw 90 turns it into (0, 2, 0), and the location brings it
	// to (1, 4, 3).
	EXPECT_TRUE(SameVector(T.TransformPosition(FVector(1, 0, 0)), FVector(1, 4, 3)));
	// A scaled axis carries rotation and scale but not the location, so the result is a direction
	// of length 2.
	EXPECT_TRUE(SameVector(T.GetScaledAxis(EAxis::X), FVector(0, 2, 0)));
	EXPECT_TRUE(FTransform(FVector(5, 0, 0)).GetRotation().IsIdentity());
	EXPECT_EQ(FTransform(FRotator(0, 90, 0)).GetLocation(), FVector::ZeroVector);
	EXPECT_TRUE(
		T.ToMatrixWithScale().TransformPosition(FVector(1, 2, 3)).Equals(T.TransformPosition(FVector(1, 2, 3))));
	// Going to float takes an explicit construction, while the way back converts implicitly. The
	// digits lost in float are not regained, hence the wider tolerance.
	const FTransform3f Narrow(T);
	const FTransform Wide = Narrow;
	EXPECT_TRUE(Wide.Equals(T, 1e-5));
}
