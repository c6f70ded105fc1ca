/*
 * Checks boxes, bounds, spheres, planes and colours against values worked out by hand. Exact
 * equality is used where the arithmetic is exact, and a tolerance where a rotation or a square
 * root brings rounding. For boxes the main rule is that IsValid, not the corners, tells whether
 * there is a box, so unions, overlaps and transforms are tested with invalid ones too. The colour
 * tests fix the byte order in memory and the rounding between linear and 8-bit values.
 */
#include "Math/UnrealMath.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(FBoxTest, ValidityAndUnion)
{
	const FBox Empty;
	EXPECT_FALSE(Empty.IsValid);
	EXPECT_EQ(Empty.Min, FVector::ZeroVector);
	EXPECT_EQ(Empty.Max, FVector::ZeroVector);
	EXPECT_FALSE(FBox(ForceInit).IsValid);
	EXPECT_TRUE(FBox(FVector(0), FVector(1)).IsValid);

	struct FCase
	{
		const char* Name;
		FBox A;
		FBox B;
		bool bValid;
		FVector Min;
		FVector Max;
	};
	const FBox Unit(FVector(0, 0, 0), FVector(1, 1, 1));
	const FBox Far(FVector(5, -2, 3), FVector(6, -1, 4));
	// An invalid box is ignored even though its corners (zero) lie outside the other box.
	FBox InvalidAway;
	// Writing the corners does not set IsValid. If a union looked at them, -100 and 100 would show
	// up in the result.
	InvalidAway.Min = FVector(-100);
	InvalidAway.Max = FVector(100);
	// Unit + Far takes the smaller Min and the larger Max on each axis: (0, -2, 0) and (6, 1, 4).
	const FCase Cases[] = {
		{"valid + valid", Unit, Far, true, FVector(0, -2, 0), FVector(6, 1, 4)},
		{"invalid + valid", FBox(), Far, true, Far.Min, Far.Max},
		{"valid + invalid", Far, FBox(), true, Far.Min, Far.Max},
		{"invalid + invalid", FBox(), FBox(), false, FVector(0), FVector(0)},
		{"valid + invalid with corners", Far, InvalidAway, true, Far.Min, Far.Max},
	};
	for (const FCase& Case : Cases)
	{
		// += changes its left side, so it works on a copy; the case stays intact for the check of
		// operator+ below.
		FBox Sum = Case.A;
		Sum += Case.B;
		EXPECT_EQ(bool(Sum.IsValid), Case.bValid) << Case.Name;
		EXPECT_EQ(Sum.Min, Case.Min) << Case.Name;
		EXPECT_EQ(Sum.Max, Case.Max) << Case.Name;
		EXPECT_EQ(Case.A + Case.B, Sum) << Case.Name;
	}

	FBox Points;
	// The first point becomes both corners. If the default zeros took part, Min would be (0, 0,
	// 0).
	Points += FVector(3, 4, 5);
	EXPECT_TRUE(Points.IsValid);
	EXPECT_EQ(Points.Min, FVector(3, 4, 5));
	EXPECT_EQ(Points.Max, FVector(3, 4, 5));
	Points += FVector(-1, 10, 5);
	EXPECT_EQ(Points.Min, FVector(-1, 4, 5));
	EXPECT_EQ(Points.Max, FVector(3, 10, 5));
	const FVector List[] = {FVector(1, 2, 3), FVector(-1, 5, 0)};
	EXPECT_EQ(FBox(List, 2), FBox(FVector(-1, 2, 0), FVector(1, 5, 3)));
	// With a count of zero no point is read and the box stays invalid.
	EXPECT_FALSE(FBox(List, 0).IsValid);
}

TEST(FBoxTest, Queries)
{
	const FBox B(FVector(-1, -2, -3), FVector(3, 2, 1));
	EXPECT_EQ(B.GetCenter(), FVector(1, 0, -1));
	// The extent is half the size: X runs from -1 to 3, so the size is 4 and the extent 2.
	EXPECT_EQ(B.GetExtent(), FVector(2, 2, 2));
	EXPECT_EQ(B.GetSize(), FVector(4, 4, 4));
	EXPECT_EQ(B.GetVolume(), 64.0);
	EXPECT_EQ(B.ExpandBy(1e7).Min, FVector(-1 - 1e7, -2 - 1e7, -3 - 1e7));
	// Expanding an invalid box yields a valid one.
	EXPECT_TRUE(FBox().ExpandBy(1.0).IsValid);
	EXPECT_EQ(FBox::BuildAABB(FVector(1, 0, -1), FVector(2, 2, 2)), B);

	struct FPointCase
	{
		FVector P;
		bool bInside;
		bool bInsideOrOn;
		double DistSquared;
	};
	// IsInside leaves out the faces and IsInsideOrOn includes them. For (5, 4, -5) the closest
	// point is (3, 2, -3), 2 away on each axis, so the squared distance is 12.
	const FPointCase Cases[] = {
		{FVector(0, 0, 0), true, true, 0},
		{FVector(3, 0, 0), false, true, 0},
		{FVector(-1, -2, -3), false, true, 0},
		{FVector(5, 0, 0), false, false, 4},
		{FVector(5, 4, -5), false, false, 4 + 4 + 4},
	};
	for (const FPointCase& Case : Cases)
	{
		EXPECT_EQ(B.IsInside(Case.P), Case.bInside) << Case.P.X;
		EXPECT_EQ(B.IsInsideOrOn(Case.P), Case.bInsideOrOn) << Case.P.X;
		EXPECT_DOUBLE_EQ(B.ComputeSquaredDistanceToPoint(Case.P), Case.DistSquared) << Case.P.X;
		EXPECT_TRUE(B.IsInsideOrOn(B.GetClosestPointTo(Case.P)));
		EXPECT_DOUBLE_EQ(FVector::DistSquared(B.GetClosestPointTo(Case.P), Case.P), Case.DistSquared);
	}
	EXPECT_TRUE(B.Intersect(FBox(FVector(3, 2, 1), FVector(4, 4, 4)))); // touching counts
	// A gap of 0.01 on X is enough to separate the boxes, though they overlap on Y and Z.
	EXPECT_FALSE(B.Intersect(FBox(FVector(3.01, 0, 0), FVector(4, 1, 1))));
	EXPECT_EQ(B.Overlap(FBox(FVector(0, 0, 0), FVector(10, 10, 10))), FBox(FVector(0, 0, 0), FVector(3, 2, 1)));
	EXPECT_FALSE(B.Overlap(FBox(FVector(10), FVector(11))).IsValid);
}

TEST(FBoxTest, TransformBy)
{
	const FBox B(FVector(0, 0, 0), FVector(2, 1, 1));
	// The order is scale, turn by 90 degrees of yaw, then move. Corner (2, 1, 1) is scaled to (2,
	// 1, 3), turned to (-1, 2, 3) and moved to (9, 2, 3).
	const FTransform T(FRotator(0, 90, 0), FVector(10, 0, 0), FVector(1, 1, 3));
	const FBox Moved = B.TransformBy(T);
	EXPECT_TRUE(Moved.IsValid);
	EXPECT_TRUE(Moved.Min.Equals(FVector(9, 0, 0), 1e-9));
	EXPECT_TRUE(Moved.Max.Equals(FVector(10, 2, 3), 1e-9));
	EXPECT_FALSE(FBox().TransformBy(T).IsValid);
	// The way back gives the same box only because a quarter turn keeps the sides on the axes; at
	// other angles the enclosing box would grow.
	EXPECT_TRUE(Moved.InverseTransformBy(T).Equals(B, 1e-9));

	const FBoxSphereBounds Bounds(B);
	EXPECT_EQ(Bounds.Origin, FVector(1, 0.5, 0.5));
	EXPECT_EQ(Bounds.BoxExtent, FVector(1, 0.5, 0.5));
	EXPECT_DOUBLE_EQ(Bounds.SphereRadius, FVector(1, 0.5, 0.5).Size());
	EXPECT_EQ(Bounds.GetBox(), B);
	const FBoxSphereBounds MovedBounds = Bounds.TransformBy(T);
	EXPECT_TRUE(MovedBounds.GetBox().Equals(Moved, 1e-9));
	// Scaling the old radius of about 1.22 by the largest factor 3 would give 3.67. The new box's
	// half diagonal is only about 1.87, and the sphere must not exceed it.
	EXPECT_LE(MovedBounds.SphereRadius, MovedBounds.BoxExtent.Size() + 1e-12);
	const FBoxSphereBounds Both =
		FBoxSphereBounds(FVector(0), FVector(1), 1.0) + FBoxSphereBounds(FVector(4, 0, 0), FVector(1), 1.0);
	EXPECT_EQ(Both.GetBox(), FBox(FVector(-1, -1, -1), FVector(5, 1, 1)));
	// The joint centre is (2, 0, 0). Each sphere's centre is 2 away and its radius is 1, so 3
	// covers both; the box's half diagonal would be about 3.32.
	EXPECT_DOUBLE_EQ(Both.SphereRadius, 3.0);

	const FSphere S(FVector(0, 0, 0), 2.0);
	EXPECT_TRUE(S.IsInside(FVector(0, 0, 2)));
	EXPECT_FALSE(S.IsInside(FVector(0, 0, 2.1)));
	// The centres are 3 apart, exactly the sum of the radii, so touching counts as intersecting.
	EXPECT_TRUE(S.Intersects(FSphere(FVector(3, 0, 0), 1.0)));
	// The sphere stays a sphere under uneven scaling by using the largest factor: 2 * 3 = 6.
	EXPECT_DOUBLE_EQ(S.TransformBy(T).W, 6.0);

	const FPlane P(FVector(0, 0, 5), FVector(0, 0, 1));
	EXPECT_DOUBLE_EQ(P.W, 5.0);
	EXPECT_DOUBLE_EQ(P.PlaneDot(FVector(3, 3, 7)), 2.0);
	// The points lie on z = 1, and their order decides which way the normal points. The result -1
	// at the origin means that it points up.
	EXPECT_DOUBLE_EQ(FPlane(FVector(0, 0, 1), FVector(1, 0, 1), FVector(0, 1, 1)).PlaneDot(FVector(0, 0, 0)), -1.0);
}

TEST(FColorTest, LayoutAndConstants)
{
	const FColor C(10, 20, 30, 40);
	uint8 Bytes[4];
	std::memcpy(Bytes, &C, 4);
	// The engine's in-memory order is B, G, R, A.
	EXPECT_EQ(Bytes[0], 30);
	EXPECT_EQ(Bytes[1], 20);
	EXPECT_EQ(Bytes[2], 10);
	EXPECT_EQ(Bytes[3], 40);
	// From the highest byte down: alpha 40 is 28, red 10 is 0A, green 20 is 14 and blue 30 is 1E.
	// ToHex below puts alpha last instead.
	EXPECT_EQ(C.ToPackedARGB(), 0x280A141Eu);
	EXPECT_EQ(FColor(0x280A141Eu), C);
	EXPECT_EQ(FColor::Red, FColor(255, 0, 0, 255));
	EXPECT_EQ(FColor::Orange, FColor(243, 156, 18));
	EXPECT_EQ(FColor(1, 2, 3).A, 255);
	EXPECT_EQ(FLinearColor::Transparent, FLinearColor(0, 0, 0, 0));
	EXPECT_EQ(FLinearColor::White, FLinearColor(1, 1, 1, 1));
	EXPECT_EQ(FLinearColor::Yellow, FLinearColor(1, 1, 0, 1));
	// The multiplication also scales alpha, from its default of 1 to 0.5.
	EXPECT_EQ(FLinearColor(0.2f, 0.4f, 0.6f) * 0.5f, FLinearColor(0.1f, 0.2f, 0.3f, 0.5f));
	EXPECT_EQ(std::string(*FColor(1, 2, 3, 4).ToHex()), "01020304");
}

TEST(FColorTest, Conversions)
{
	struct FCase
	{
		FLinearColor In;
		bool bSRGB;
		FColor Expected;
	};
	// Without sRGB, 0.5 * 255 = 127.5 is cut down to 127. With it, the colour channels follow the
	// curve to 188 while alpha stays linear at 127. Values outside 0 to 1 are clamped.
	const FCase Cases[] = {
		{FLinearColor(0, 0, 0, 0), false, FColor(0, 0, 0, 0)},
		{FLinearColor(1, 1, 1, 1), false, FColor(255, 255, 255, 255)},
		{FLinearColor(1, 1, 1, 1), true, FColor(255, 255, 255, 255)},
		{FLinearColor(0.5f, 0.5f, 0.5f, 0.5f), false, FColor(127, 127, 127, 127)},
		{FLinearColor(0.5f, 0.5f, 0.5f, 0.5f), true, FColor(188, 188, 188, 127)},
		{FLinearColor(2.f, -1.f, 0.f, 3.f), false, FColor(255, 0, 0, 255)},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.In.ToFColor(Case.bSRGB), Case.Expected) << Case.In.R << " " << Case.bSRGB;
	}
	// Every 8-bit sRGB value survives linear and back.
	for (int32 V = 0; V < 256; ++V)
	{
		// The channels get different values, so a swap between them would show up for nearly all
		// V.
		const FColor C(uint8(V), uint8(255 - V), uint8(V / 2), uint8(V));
		EXPECT_EQ(FLinearColor::FromSRGBColor(C).ToFColor(true), C) << V;
		EXPECT_EQ(FLinearColor(C), FLinearColor::FromSRGBColor(C));
	}
	EXPECT_EQ(FLinearColor::FromSRGBColor(FColor(255, 0, 0, 255)), FLinearColor::Red);
	// Here the bytes are only divided by 255, without the sRGB curve: 51 becomes 0.2 and 102
	// becomes 0.4.
	EXPECT_TRUE(FColor(51, 102, 255, 0).ReinterpretAsLinear().Equals(FLinearColor(0.2f, 0.4f, 1.f, 0.f)));
	// Time step 0.5 times speed 1 covers half of the way from black to white; alpha is 1 at both
	// ends.
	EXPECT_TRUE(FMath::CInterpTo(FLinearColor::Black, FLinearColor::White, 0.5f, 1.f)
					.Equals(FLinearColor(0.5f, 0.5f, 0.5f, 1.f)));
}
