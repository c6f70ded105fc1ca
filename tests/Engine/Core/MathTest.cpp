/*
 * Checks the scalar helpers of FMath and the vector types built on them, mostly through tables of
 * inputs with hand-worked results. The scalar tests cover NaN handling, result types, rounding,
 * angles, interpolation and noise; the vector tests cover normalization, products, projections,
 * conversions and text output. Results that must be reproduced exactly use EXPECT_EQ, while those
 * subject to rounding use a tolerance. Type rules are checked with static_assert, so breaking one
 * stops the build and not just a test.
 */
#include "Math/UnrealMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>

namespace
{
	const double NaN = std::numeric_limits<double>::quiet_NaN();
	const double Inf = std::numeric_limits<double>::infinity();

	// NaN compares unequal even to itself, so an expected NaN cannot be stored as a value and
	// compared. It needs its own kind of expectation.
	enum class EExpect
	{
		Value,
		IsNaN
	};

	// Result is computed while the table is being built, and Value is ignored when Expect is
	// IsNaN.
	struct FNaNCase
	{
		const char* Name;
		double Result;
		EExpect Expect;
		double Value;
	};

	void ExpectCase(const FNaNCase& Case)
	{
		if (Case.Expect == EExpect::IsNaN)
		{
			EXPECT_TRUE(std::isnan(Case.Result)) << Case.Name << " gave " << Case.Result;
		}
		else
		{
			EXPECT_EQ(Case.Result, Case.Value) << Case.Name;
		}
	}
} // namespace

// The engine's comparison forms decide what a NaN operand gives; modules rely on them (a NaN alpha clamps to 1).
TEST(FMathTest, NaNFollowsTheEngineForms)
{
	// Comparisons with NaN are false, and Max and Min then return their second operand: Max(NaN,
	// 1) is 1 but Max(1, NaN) is NaN. Max3(1, NaN, 2) folds from the left, so the NaN is replaced
	// by 2. The Clamp rows match X < Min ? Min : (X < Max ? X : Max), which for a NaN X falls
	// through to Max. Swapping operands in any of these forms would change the results.
	const FNaNCase Cases[] = {
		{"Max(NaN, 1)", FMath::Max(NaN, 1.0), EExpect::Value, 1.0},
		{"Max(1, NaN)", FMath::Max(1.0, NaN), EExpect::IsNaN, 0.0},
		{"Min(NaN, 1)", FMath::Min(NaN, 1.0), EExpect::Value, 1.0},
		{"Min(1, NaN)", FMath::Min(1.0, NaN), EExpect::IsNaN, 0.0},
		{"Clamp(NaN, 0, 1)", FMath::Clamp(NaN, 0.0, 1.0), EExpect::Value, 1.0},
		{"Clamp(0.5, NaN, 1)", FMath::Clamp(0.5, NaN, 1.0), EExpect::Value, 0.5},
		{"Clamp(2, 0, NaN)", FMath::Clamp(2.0, 0.0, NaN), EExpect::IsNaN, 0.0},
		{"Clamp(-Inf, 0, 1)", FMath::Clamp(-Inf, 0.0, 1.0), EExpect::Value, 0.0},
		{"Clamp(Inf, 0, 1)", FMath::Clamp(Inf, 0.0, 1.0), EExpect::Value, 1.0},
		{"Max3(1, NaN, 2)", FMath::Max3(1.0, NaN, 2.0), EExpect::Value, 2.0},
		{"Max(float NaN, 1 double)", FMath::Max(std::numeric_limits<float>::quiet_NaN(), 1.0), EExpect::Value, 1.0},
		{"Clamp(float NaN, 0, 1)", double(FMath::Clamp(std::numeric_limits<float>::quiet_NaN(), 0.f, 1.f)),
		 EExpect::Value, 1.0},
		{"Acos(NaN)", FMath::Acos(NaN), EExpect::Value, 0.0}, // the clamp form turns NaN into 1
		{"Acos(1 + 1e-7)", FMath::Acos(1.0000001), EExpect::Value, 0.0},
		{"Acos(-2)", FMath::Acos(-2.0), EExpect::Value, UE_DOUBLE_PI},
		{"Asin(3)", FMath::Asin(3.0), EExpect::Value, UE_DOUBLE_HALF_PI},
		{"Fmod(5, 0)", FMath::Fmod(5.0, 0.0), EExpect::Value, 0.0},
		{"Sign(NaN)", FMath::Sign(NaN), EExpect::Value, 0.0},
	};
	for (const FNaNCase& Case : Cases)
	{
		ExpectCase(Case);
	}
}

TEST(FMathTest, MixedArgumentsResolveToTheWiderType)
{
	static_assert(std::is_same_v<decltype(FMath::Max(1, 2.0)), double>);
	static_assert(std::is_same_v<decltype(FMath::Max(1.f, 2.0)), double>);
	static_assert(std::is_same_v<decltype(FMath::Max(1, 2.f)), float>);
	static_assert(std::is_same_v<decltype(FMath::Min(int32(1), int64(2))), int64>);
	static_assert(std::is_same_v<decltype(FMath::Clamp(0.5, 0.f, 1.f)), double>);
	static_assert(std::is_same_v<decltype(FMath::Clamp(2, 0, 1)), int>);
	// The integer width follows the input: float rounds to int32, double to int64.
	static_assert(std::is_same_v<decltype(FMath::RoundToInt(1.5f)), int32>);
	static_assert(std::is_same_v<decltype(FMath::RoundToInt(1.5)), int64>);
	static_assert(std::is_same_v<decltype(FMath::FloorToInt(1.5)), int64>);
	// The result type comes from the current and target values; the float delta time and speed do
	// not narrow a double.
	static_assert(std::is_same_v<decltype(FMath::FInterpTo(1.f, 2.f, 0.1f, 1.f)), float>);
	static_assert(std::is_same_v<decltype(FMath::FInterpTo(1.0, 2.f, 0.1f, 1.f)), double>);
	// Mixed signedness meets in int64 rather than wrapping to unsigned.
	EXPECT_EQ(FMath::Max(-1, 0u), 0);
	// Under the built-in conversions -1 would become 4294967295 next to an unsigned operand, and
	// Min would return 5.
	EXPECT_EQ(FMath::Min(-1, 5u), -1);
	EXPECT_EQ(FMath::Clamp(1.5, 0.f, 1.f), 1.0);
}

TEST(FMathTest, RoundingTable)
{
	struct FCase
	{
		double In;
		int64 Round;
		int64 Floor;
		int64 Ceil;
		int64 Trunc;
	};
	// Halves go up (floor(x + 0.5)), negative halves too: -0.5 gives 0, -2.5 gives -2.
	const FCase Cases[] = {
		{0.5, 1, 0, 1, 0},
		{1.5, 2, 1, 2, 1},
		{2.5, 3, 2, 3, 2},
		{-0.5, 0, -1, 0, 0},
		{-1.5, -1, -2, -1, -1},
		{-2.5, -2, -3, -2, -2},
		{0.4, 0, 0, 1, 0},
		{-0.4, 0, -1, 0, 0},
		{3.0, 3, 3, 3, 3},
		{-3.0, -3, -3, -3, -3},
		{1e10 + 0.5, 10000000001, 10000000000, 10000000001, 10000000000},
	};
	// The last row exceeds the int32 range, so it passes only with 64-bit results; a double still
	// holds its half exactly.
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FMath::RoundToInt(Case.In), Case.Round) << Case.In;
		EXPECT_EQ(FMath::FloorToInt(Case.In), Case.Floor) << Case.In;
		EXPECT_EQ(FMath::CeilToInt(Case.In), Case.Ceil) << Case.In;
		EXPECT_EQ(FMath::TruncToInt(Case.In), Case.Trunc) << Case.In;
		// At 1e10 neighbouring floats are 1024 apart, so the half would be lost, and the int32
		// result of the float overload could not hold the value.
		if (FMath::Abs(Case.In) < 1e6)
		{
			EXPECT_EQ(FMath::RoundToInt(float(Case.In)), int32(Case.Round)) << Case.In;
			EXPECT_EQ(FMath::RoundToFloat(Case.In), double(Case.Round)) << Case.In;
		}
	}
}

TEST(FMathTest, FractionsAndAngles)
{
	// Frac subtracts the floor, -2.25 - (-3) = 0.75, and so is never negative; Fractional
	// subtracts the truncated value, -2.25 - (-2) = -0.25. Fmod keeps the sign of the dividend.
	EXPECT_DOUBLE_EQ(FMath::Frac(2.25), 0.25);
	EXPECT_DOUBLE_EQ(FMath::Frac(-2.25), 0.75);
	EXPECT_DOUBLE_EQ(FMath::Fractional(-2.25), -0.25);
	EXPECT_DOUBLE_EQ(FMath::Fmod(-370.0, 360.0), -10.0);

	struct FAngleCase
	{
		double In;
		double Unwound;
	};
	// Half turns keep their sign here: -540 gives -180, whereas FRotator::NormalizeAxis turns -180
	// into 180. For 1e9 + 30 the remainder after whole turns is 310, which unwinds to -50.
	const FAngleCase Unwind[] = {{190, -170},  {-190, 170}, {720, 0},		{540, 180},
								 {-540, -180}, {45, 45},	{1e9 + 30, -50}};
	for (const FAngleCase& Case : Unwind)
	{
		EXPECT_NEAR(FMath::UnwindDegrees(Case.In), Case.Unwound, 1e-6) << Case.In;
	}
	EXPECT_NEAR(FMath::UnwindRadians(3.0 * UE_DOUBLE_PI), UE_DOUBLE_PI, 1e-9);
	// The raw difference is -340; adding one turn gives the short way, +20.
	EXPECT_DOUBLE_EQ(FMath::FindDeltaAngleDegrees(170.0, -170.0), 20.0);
	EXPECT_DOUBLE_EQ(FMath::FindDeltaAngleDegrees(-170.0, 170.0), -20.0);
	EXPECT_DOUBLE_EQ(FMath::FindDeltaAngleDegrees(10.0, 30.0), 20.0);
	EXPECT_FLOAT_EQ(FMath::DegreesToRadians(180.f), UE_PI);
	EXPECT_DOUBLE_EQ(FMath::RadiansToDegrees(UE_DOUBLE_PI), 180.0);
	// The float form multiplies by the float constant, the product the modules pin as 0.017453292f.
	EXPECT_EQ(FMath::DegreesToRadians(1.f), 0.017453292f);
	// The default tolerance lies between these two gaps. The third check passes a wider one,
	// because 1.00005f is about 5e-5 away.
	EXPECT_TRUE(FMath::IsNearlyEqual(1.0, 1.0 + 1e-9));
	EXPECT_FALSE(FMath::IsNearlyEqual(1.0, 1.0 + 1e-7));
	EXPECT_TRUE(FMath::IsNearlyEqual(1.0, 1.00005f, UE_KINDA_SMALL_NUMBER));
	EXPECT_TRUE(FMath::IsNearlyZero(1e-9));
	EXPECT_TRUE(FMath::IsPowerOfTwo(64u));
	// 48 is 32 + 16, two set bits, where a power of two has exactly one.
	EXPECT_FALSE(FMath::IsPowerOfTwo(48));
	// The quotient 2.5 rounds up to 3, while the exact division of 8 by 4 must not be bumped.
	EXPECT_EQ(FMath::DivideAndRoundUp(10, 4), 3);
	EXPECT_EQ(FMath::DivideAndRoundUp(8, 4), 2);
}

TEST(FMathTest, InterpolationAndRanges)
{
	// FInterpTo: speed <= 0 jumps; the fraction is clamped to 1; a tiny gap snaps.
	EXPECT_EQ(FMath::FInterpTo(0.f, 10.f, 0.1f, 0.f), 10.f);
	// The step is the gap times delta time times speed: 10 * 0.1 * 2 = 2. In the next check the
	// factor would be 5 and is capped at 1, so the value lands on the target without overshooting.
	EXPECT_FLOAT_EQ(FMath::FInterpTo(0.f, 10.f, 0.1f, 2.f), 2.f);
	EXPECT_EQ(FMath::FInterpTo(0.f, 10.f, 1.f, 5.f), 10.f);
	// Without the snap this step would cover only a hundredth of the gap and give 1.0000001.
	EXPECT_EQ(FMath::FInterpTo(1.0, 1.00001, 0.01, 1.0), 1.00001);
	// The constant form moves by delta time times speed, 0.5 * 4 = 2, whatever the gap. From 9
	// only 1 remains, so the step is cut there. A speed of 0 stays put, unlike FInterpTo, which
	// jumps to the target.
	EXPECT_FLOAT_EQ(FMath::FInterpConstantTo(0.f, 10.f, 0.5f, 4.f), 2.f);
	EXPECT_EQ(FMath::FInterpConstantTo(9.f, 10.f, 0.5f, 4.f), 10.f);
	EXPECT_EQ(FMath::FInterpConstantTo(0.f, 10.f, 0.5f, 0.f), 0.f);

	const FVector V = FMath::VInterpConstantTo(FVector::ZeroVector, FVector(10, 0, 0), 0.5f, 4.f);
	EXPECT_TRUE(V.Equals(FVector(2, 0, 0)));
	EXPECT_EQ(FMath::VInterpTo(FVector::ZeroVector, FVector(10, 0, 0), 0.1f, 0.f), FVector(10, 0, 0));
	EXPECT_TRUE(FMath::VInterpTo(FVector::ZeroVector, FVector(10, 0, 0), 0.1f, 1.f).Equals(FVector(1, 0, 0)));

	// Rotators interpolate the short way: from yaw 170 toward -170 passes through 180.
	const FRotator R = FMath::RInterpConstantTo(FRotator(0, 170, 0), FRotator(0, -170, 0), 1.f, 5.f);
	// The constant form moves 1 * 5 = 5 degrees along the 20 degree short arc; the proportional
	// form below covers half of it.
	EXPECT_NEAR(R.Yaw, 175.0, 1e-9);
	const FRotator R2 = FMath::RInterpTo(FRotator(0, 170, 0), FRotator(0, -170, 0), 0.5f, 1.f);
	EXPECT_NEAR(R2.Yaw, 180.0, 1e-9);
	// With no time elapsed the current rotation is returned, although the speed is positive.
	EXPECT_EQ(FMath::RInterpTo(FRotator(0, 10, 0), FRotator(0, 20, 0), 0.f, 1.f), FRotator(0, 10, 0));

	EXPECT_EQ(FMath::SmoothStep(0.0, 1.0, -1.0), 0.0);
	EXPECT_EQ(FMath::SmoothStep(0.0, 1.0, 1.0), 1.0);
	// The curve is t * t * (3 - 2t) with t the position within the range. For 0.25 in [0, 1] that
	// is 0.0625 * 2.5 = 0.15625.
	EXPECT_DOUBLE_EQ(FMath::SmoothStep(0.0, 2.0, 1.0), 0.5);
	EXPECT_DOUBLE_EQ(FMath::SmoothStep(0.0, 1.0, 0.25), 0.15625);
	EXPECT_FLOAT_EQ(FMath::InterpEaseInOut(0.f, 10.f, 0.5f, 2.f), 5.f);
	// In the first half the blend is 0.5 * (2t)^2 for exponent 2: 0.5 * 0.25 = 0.125, and an
	// eighth of 10 is 1.25.
	EXPECT_FLOAT_EQ(FMath::InterpEaseInOut(0.f, 10.f, 0.25f, 2.f), 1.25f);
	EXPECT_DOUBLE_EQ(FMath::Lerp(2.0, 4.0, 0.25f), 2.5);
	EXPECT_TRUE(FMath::Lerp(FVector(0, 0, 0), FVector(2, 4, 6), 0.5).Equals(FVector(1, 2, 3)));

	const FVector2D In(0.0, 10.0);
	const FVector2D Out(100.0, 200.0);
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(In, Out, 5.0), 150.0);
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(In, Out, -5.0), 100.0);
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(In, Out, 50.f), 200.0);
	// 20 lies at twice the input width, so the unclamped result runs on to 100 + 2 * 100 = 300.
	EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueUnclamped(In, Out, 20.0), 300.0);
	// An empty range would divide by zero, so it acts as a step: 1 at or above the bound, 0 below
	// it.
	EXPECT_EQ(FMath::GetRangePct(5.0, 5.0, 5.0), 1.0);
	EXPECT_EQ(FMath::GetRangePct(5.0, 5.0, 4.0), 0.0);
}

TEST(FMathTest, PerlinNoiseIsSmoothBoundedAndFixed)
{
	double MaxAbs = 0.0;
	// The walk of 20000 steps of 0.005 runs from -50 to 50 and so covers negative input and many
	// cell borders. The first sample is taken before the loop so that each step has a neighbour.
	float Previous = FMath::PerlinNoise1D(-50.f);
	for (int32 Step = 1; Step <= 20000; ++Step)
	{
		const float X = -50.f + float(Step) * 0.005f;
		const float N = FMath::PerlinNoise1D(X);
		// ASSERT ends the test at the first bad sample, where EXPECT could print thousands of
		// failures.
		ASSERT_LE(FMath::Abs(N), 0.5f) << X;
		// The slope of the noise is at most a few units per unit, so neighbours 0.005 apart stay close.
		ASSERT_LT(FMath::Abs(N - Previous), 0.02f) << X;
		MaxAbs = FMath::Max(MaxAbs, double(FMath::Abs(N)));
		Previous = N;
	}
	// Noise stuck at zero would satisfy the bound and the smoothness check, so some visible
	// amplitude is required.
	EXPECT_GT(MaxAbs, 0.1);
	for (int32 I = -5; I <= 5; ++I)
	{
		// Gradient noise is zero at the integer lattice points whatever the gradients are.
		EXPECT_EQ(FMath::PerlinNoise1D(float(I)), 0.f) << I;
	}
	EXPECT_EQ(FMath::PerlinNoise1D(12.345f), FMath::PerlinNoise1D(12.345f));
	EXPECT_EQ(FMath::PerlinNoise1D(std::numeric_limits<float>::quiet_NaN()), 0.f);
}

TEST(FVectorTest, SafeNormalRules)
{
	struct FCase
	{
		FVector In;
		FVector Expected;
	};
	const FCase Cases[] = {
		{FVector(3, 0, 4), FVector(0.6, 0, 0.8)},
		{FVector(0, 0, 1), FVector(0, 0, 1)},
		{FVector(0, 0, 0), FVector(0, 0, 0)},
		{FVector(1e-5, 0, 0), FVector(0, 0, 0)}, // squared size 1e-10 is below 1e-8
		{FVector(1e-3, 0, 0), FVector(1, 0, 0)},
		{FVector(-2, 0, 0), FVector(-1, 0, 0)},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(Case.In.GetSafeNormal().Equals(Case.Expected, 1e-12)) << Case.In.X;
	}
	// A squared size of exactly 1 comes back bit for bit.
	const FVector Unit(0.6, 0.8, 0.0);
	// 0.6 and 0.8 have no exact binary form, so their squares need not sum to exactly 1. The
	// bit-for-bit rule is checked only when its precondition holds.
	if (Unit.SizeSquared() == 1.0)
	{
		EXPECT_EQ(Unit.GetSafeNormal(), Unit);
	}
	// Z is dropped before measuring, so the length is 5 and not 13. A purely vertical vector has
	// no horizontal direction and gives zero.
	EXPECT_TRUE(FVector(3, 4, 12).GetSafeNormal2D().Equals(FVector(0.6, 0.8, 0), 1e-15));
	EXPECT_EQ(FVector(0, 0, 5).GetSafeNormal2D(), FVector::ZeroVector);
	EXPECT_EQ(FVector(0, 0, 0).GetSafeNormal(UE_SMALL_NUMBER, FVector::UpVector), FVector::UpVector);

	FVector N(0, 0, 0);
	// On failure Normalize reports false and leaves the vector as it was, so callers can tell a
	// zero vector from a normalized one.
	EXPECT_FALSE(N.Normalize());
	EXPECT_EQ(N, FVector::ZeroVector);
}

TEST(FVectorTest, OperationsAndQueries)
{
	const FVector A(1, 2, 3);
	const FVector B(4, -5, 6);
	EXPECT_EQ(A | B, 4 - 10 + 18);
	EXPECT_EQ(A ^ B, FVector(2 * 6 - 3 * -5, 3 * 4 - 1 * 6, 1 * -5 - 2 * 4));
	EXPECT_EQ(FVector::CrossProduct(FVector::ForwardVector, FVector::RightVector), FVector::UpVector);
	EXPECT_EQ(2.0 * A, FVector(2, 4, 6));
	EXPECT_EQ(A * 2.f, FVector(2, 4, 6));
	EXPECT_EQ(A / 2, FVector(0.5, 1, 1.5));
	EXPECT_DOUBLE_EQ(FVector(3, 4, 12).Size(), 13.0);
	EXPECT_DOUBLE_EQ(FVector(3, 4, 12).Size2D(), 5.0);
	EXPECT_DOUBLE_EQ(FVector::DistSquared(A, B), 9 + 49 + 9);
	EXPECT_DOUBLE_EQ(FVector::DistSquared2D(A, B), 9 + 49);
	EXPECT_DOUBLE_EQ(FVector::Dist(FVector::ZeroVector, FVector(0, 3, 4)), 5.0);

	// The default tolerance is the float constant 1e-4f, a hair below 1e-4 in double, as in the engine.
	EXPECT_TRUE(FVector(0.99e-4, -0.99e-4, 0).IsNearlyZero());
	// A component exactly equal to the tolerance still counts as nearly zero.
	EXPECT_TRUE(FVector(double(1e-4f), 0, 0).IsNearlyZero());
	EXPECT_FALSE(FVector(1e-4, 0, 0).IsNearlyZero());
	EXPECT_TRUE(FVector::ZeroVector.IsZero());
	EXPECT_TRUE(A.Equals(A + FVector(1e-5)));
	EXPECT_FALSE(A.Equals(A + FVector(1e-3)));
	EXPECT_TRUE(FVector(NaN, 0, 0).ContainsNaN());
	// Despite its name, ContainsNaN also reports infinities.
	EXPECT_TRUE(FVector(0, Inf, 0).ContainsNaN());
	EXPECT_EQ(B.GetAbs(), FVector(4, 5, 6));
	EXPECT_EQ(B.GetMax(), 6);
	EXPECT_EQ(B.GetMin(), -5);
	EXPECT_EQ(FVector(1, -7, 3).GetAbsMax(), 7);
	EXPECT_EQ(A.ComponentMin(B), FVector(1, -5, 3));
	EXPECT_EQ(A.ComponentMax(B), FVector(4, 2, 6));

	const FVector N = FVector(1, 1, 0).GetSafeNormal();
	EXPECT_TRUE(FVector::VectorPlaneProject(FVector(2, 0, 5), FVector::UpVector).Equals(FVector(2, 0, 0)));
	// The part along the unit N is 2 * 0.7071 = 1.4142, and times N that gives (1, 1, 0).
	// ProjectOnTo accepts any length by dividing by the squared size: 10 / 50 = 0.2 times (5, 5,
	// 0).
	EXPECT_TRUE(FVector(2, 0, 0).ProjectOnToNormal(N).Equals(FVector(1, 1, 0)));
	EXPECT_TRUE(FVector(2, 0, 0).ProjectOnTo(FVector(5, 5, 0)).Equals(FVector(1, 1, 0)));
	// Mirroring subtracts twice the part along the normal: -1 - 2 * (-1) = 1 in Y.
	EXPECT_TRUE(FVector(1, -1, 0).MirrorByVector(FVector(0, 1, 0)).Equals(FVector(1, 1, 0)));
	EXPECT_TRUE(FVector(1, 0, 0).RotateAngleAxis(90.0, FVector::UpVector).Equals(FVector(0, 1, 0)));
	EXPECT_TRUE(FVector(0, 1, 0).RotateAngleAxis(90.0, FVector::ForwardVector).Equals(FVector(0, 0, 1)));
	EXPECT_EQ(FVector(5, -5, 0.5).BoundToCube(1.0), FVector(1, -1, 0.5));
	// The length 50 is scaled by 0.1 and the direction kept; a vector already within the limit
	// comes back unchanged, and a limit of 0 gives the zero vector.
	EXPECT_TRUE(FVector(30, 40, 0).GetClampedToMaxSize(5.0).Equals(FVector(3, 4, 0)));
	EXPECT_EQ(FVector(3, 4, 0).GetClampedToMaxSize(10.0), FVector(3, 4, 0));
	EXPECT_EQ(FVector(3, 4, 0).GetClampedToMaxSize(0.0), FVector::ZeroVector);

	// Rotation(): yaw from atan2(Y, X), pitch from atan2(Z, |XY|), no roll.
	EXPECT_TRUE(FVector(0, 1, 0).Rotation().Equals(FRotator(0, 90, 0)));
	EXPECT_TRUE(FVector(1, 0, 1).Rotation().Equals(FRotator(45, 0, 0)));
	EXPECT_TRUE(FVector(0, 0, -3).Rotation().Equals(FRotator(-90, 0, 0)));
	EXPECT_TRUE(FVector(0, 0, 0).Rotation().Equals(FRotator::ZeroRotator));
	const FVector Dir = FVector(1, 2, -3).GetSafeNormal();
	EXPECT_TRUE(Dir.ToOrientationQuat().Equals(Dir.Rotation().Quaternion(), 1e-12));
	EXPECT_TRUE(Dir.ToOrientationQuat().GetForwardVector().Equals(Dir, 1e-12));
	EXPECT_TRUE(Dir.Rotation().Vector().Equals(Dir, 1e-12));
}

TEST(FVectorTest, PrecisionConversions)
{
	// Widening is implicit, narrowing must be spelled out.
	static_assert(std::is_convertible_v<FVector3f, FVector>);
	static_assert(!std::is_convertible_v<FVector, FVector3f>);
	static_assert(std::is_constructible_v<FVector3f, FVector>);
	static_assert(std::is_convertible_v<FVector2f, FVector2D>);
	static_assert(!std::is_convertible_v<FVector2D, FVector2f>);
	static_assert(!std::is_convertible_v<FQuat, FQuat4f>);
	// The sizes leave no room for padding, so arrays of vectors are tightly packed components.
	static_assert(sizeof(FVector) == 3 * sizeof(double));
	static_assert(sizeof(FVector3f) == 3 * sizeof(float));
	const FVector3f F(0.1f, 0.2f, 0.3f);
	const FVector D = F;
	// Widening keeps the rounded float value; it does not restore the decimal 0.1.
	EXPECT_EQ(D.X, double(0.1f));
	EXPECT_EQ(FVector3f(FVector(0.1, 0.2, 0.3)).X, 0.1f);
	EXPECT_EQ((FVector3f(1, 2, 3) | FVector3f(1, 1, 1)), 6.f);
	EXPECT_EQ(FVector(FVector2D(1, 2), 3), FVector(1, 2, 3));
	EXPECT_EQ(FVector2D(FIntPoint(4, 5)), FVector2D(4, 5));
	EXPECT_EQ(FVector(FIntVector(1, 2, 3)), FVector(1, 2, 3));
	EXPECT_EQ(FVector(FVector4(1, 2, 3, 4)), FVector(1, 2, 3));
	EXPECT_EQ(FIntPoint(3, 4) + FIntPoint(1, 1), FIntPoint(4, 5));
	// Integer division drops the halves: 7 / 2 = 3 and 9 / 2 = 4.
	EXPECT_EQ(FIntPoint(7, 9) / 2, FIntPoint(3, 4));
	// Swapped coordinates must hash differently, which a plain sum or XOR of the two would not
	// achieve.
	EXPECT_NE(GetTypeHash(FIntPoint(1, 2)), GetTypeHash(FIntPoint(2, 1)));
}

TEST(FVectorTest, Vector2DAndVector4)
{
	const FVector2D A(3, 4);
	EXPECT_DOUBLE_EQ(A.Size(), 5.0);
	EXPECT_EQ(A | FVector2D(1, 1), 7.0);
	// The 2D cross product is a scalar, X1 * Y2 - Y1 * X2 = 3 * 0 - 4 * 1.
	EXPECT_EQ(A ^ FVector2D(1, 0), -4.0);
	EXPECT_TRUE(A.GetSafeNormal().Equals(FVector2D(0.6, 0.8)));
	EXPECT_EQ(FVector2D(1e-5, 0).GetSafeNormal(), FVector2D::ZeroVector);
	EXPECT_TRUE(FVector2D(1, 0).GetRotated(90.0).Equals(FVector2D(0, 1)));
	EXPECT_DOUBLE_EQ(FVector2D::Distance(FVector2D(0, 0), A), 5.0);
	// W defaults to 1, not 0. Dot4 includes W and Dot3 ignores it, which accounts for 10 against
	// 6.
	EXPECT_EQ(FVector4().W, 1.0);
	EXPECT_EQ(Dot4(FVector4(1, 2, 3, 4), FVector4(1, 1, 1, 1)), 10.0);
	EXPECT_EQ(Dot3(FVector4(1, 2, 3, 4), FVector4(1, 1, 1, 1)), 6.0);
}

TEST(FVectorTest, ToStringFormats)
{
	const auto Text = FVector(1, 2.5, -3).ToString();
	// Vectors print three decimals and rotators six, so text comparisons must use the matching
	// width.
	EXPECT_EQ(std::string(*Text), "X=1.000 Y=2.500 Z=-3.000");
	EXPECT_EQ(std::string(*FRotator(10, 20, 30).ToString()), "P=10.000000 Y=20.000000 R=30.000000");
}
