#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"
#include "Headless/RandomSource.h"

#include <cmath>
#include <cstdlib>
#include <type_traits>

// The engine's constants. The plain ones are float literals, as in the engine, so an expression such as
// `Angle * (UE_PI / 180.f)` is a float product; the UE_DOUBLE_* forms are for double maths.
#define UE_PI (3.1415926535897932f)
#define UE_SMALL_NUMBER (1.e-8f)
#define UE_KINDA_SMALL_NUMBER (1.e-4f)
#define UE_BIG_NUMBER (3.4e+38f)
#define UE_EULERS_NUMBER (2.71828182845904523536f)
#define UE_GOLDEN_RATIO (1.6180339887498948482045868343656381f)
#define UE_FLOAT_NON_FRACTIONAL (8388608.f)
#define UE_MAX_FLT (3.402823466e+38F)
#define UE_INV_PI (0.31830988618f)
#define UE_HALF_PI (1.57079632679f)
#define UE_TWO_PI (6.28318530717f)
#define UE_PI_SQUARED (9.86960440108f)
#define UE_DELTA (0.00001f)
#define UE_DOUBLE_PI (3.141592653589793238462643383279502884197169399)
#define UE_DOUBLE_SMALL_NUMBER (1.e-8)
#define UE_DOUBLE_KINDA_SMALL_NUMBER (1.e-4)
#define UE_DOUBLE_BIG_NUMBER (3.4e+38)
#define UE_DOUBLE_INV_PI (0.31830988618379067154)
#define UE_DOUBLE_HALF_PI (1.570796326794896619231321691639751442)
#define UE_DOUBLE_TWO_PI (6.283185307179586476925286766559)
#define UE_DOUBLE_DELTA (0.00001)
#define UE_THRESH_POINT_ON_PLANE (0.10f)
#define UE_THRESH_POINTS_ARE_SAME (0.00002f)
#define UE_THRESH_NORMALS_ARE_PARALLEL (0.999845f)
#define UE_THRESH_NORMALS_ARE_ORTHOGONAL (0.017455f)
#define UE_THRESH_VECTOR_NORMALIZED (0.01f)
#define UE_THRESH_QUAT_NORMALIZED (0.01f)

// The legacy names, still used by older engine code.
#ifndef PI
#define PI UE_PI
#endif
#ifndef SMALL_NUMBER
#define SMALL_NUMBER UE_SMALL_NUMBER
#endif
#ifndef KINDA_SMALL_NUMBER
#define KINDA_SMALL_NUMBER UE_KINDA_SMALL_NUMBER
#endif
#ifndef BIG_NUMBER
#define BIG_NUMBER UE_BIG_NUMBER
#endif
#ifndef HALF_PI
#define HALF_PI UE_HALF_PI
#endif
#ifndef TWO_PI
#define TWO_PI UE_TWO_PI
#endif
#ifndef DELTA
#define DELTA UE_DELTA
#endif
#ifndef DOUBLE_PI
#define DOUBLE_PI UE_DOUBLE_PI
#endif
#ifndef DOUBLE_SMALL_NUMBER
#define DOUBLE_SMALL_NUMBER UE_DOUBLE_SMALL_NUMBER
#endif
#ifndef DOUBLE_KINDA_SMALL_NUMBER
#define DOUBLE_KINDA_SMALL_NUMBER UE_DOUBLE_KINDA_SMALL_NUMBER
#endif

namespace UE::Math::Private
{
	/// The type two mixed arithmetic arguments resolve to: a floating operand wins (double over float), two integers of
	/// different signedness meet in int64, otherwise the wider one.
	template <typename A, typename B>
	struct TMixed
	{
		using Type = std::conditional_t<std::is_floating_point_v<A> || std::is_floating_point_v<B> ||
											std::is_signed_v<A> == std::is_signed_v<B>,
										std::common_type_t<A, B>, int64>;
	};
	template <typename A, typename B>
	using TMixedT = typename TMixed<A, B>::Type;

	template <typename A, typename B>
	concept CMixedArithmetic = std::is_arithmetic_v<A> && std::is_arithmetic_v<B> && !std::is_same_v<A, B>;
} // namespace UE::Math::Private

/// The engine's maths helpers. Max, Min and Clamp keep the engine's comparison forms so that NaN behaves as there:
/// Max(NaN, 1) is 1 and Max(1, NaN) is NaN; Clamp(NaN, 0, 1) is 1.
struct FMath
{
	// ---- Min, max, clamp ------------------------------------------------------------------------------------------

	/// Larger of A and B: `A >= B ? A : B` (NaN in A gives B, NaN in B gives NaN).
	template <typename T>
	static constexpr T Max(const T A, const T B)
	{
		return (A >= B) ? A : B;
	}
	/// Max of two arithmetic types of different kind, computed in their resolved type (see TMixed).
	template <typename A, typename B>
	requires UE::Math::Private::CMixedArithmetic<A, B>
	static constexpr UE::Math::Private::TMixedT<A, B> Max(const A X, const B Y)
	{
		using R = UE::Math::Private::TMixedT<A, B>;
		return Max<R>(R(X), R(Y));
	}
	/// Smaller of A and B: `A <= B ? A : B` (NaN in A gives B, NaN in B gives NaN).
	template <typename T>
	static constexpr T Min(const T A, const T B)
	{
		return (A <= B) ? A : B;
	}
	/// Min of two arithmetic types of different kind, computed in their resolved type.
	template <typename A, typename B>
	requires UE::Math::Private::CMixedArithmetic<A, B>
	static constexpr UE::Math::Private::TMixedT<A, B> Min(const A X, const B Y)
	{
		using R = UE::Math::Private::TMixedT<A, B>;
		return Min<R>(R(X), R(Y));
	}
	/// Largest of three, as Max(Max(A, B), C).
	template <typename T>
	static constexpr T Max3(const T A, const T B, const T C)
	{
		return Max(Max(A, B), C);
	}
	/// Smallest of three, as Min(Min(A, B), C).
	template <typename T>
	static constexpr T Min3(const T A, const T B, const T C)
	{
		return Min(Min(A, B), C);
	}
	/// X limited to [MinValue, MaxValue]: `X < Min ? Min : (X < Max ? X : Max)`; a NaN X gives MaxValue.
	template <typename T>
	static constexpr T Clamp(const T X, const T MinValue, const T MaxValue)
	{
		return (X < MinValue) ? MinValue : ((X < MaxValue) ? X : MaxValue);
	}
	/// Clamp over mixed arithmetic types, computed in the type the three resolve to.
	template <typename A, typename B, typename C>
	requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B>&& std::is_arithmetic_v<C> &&
			 !(std::is_same_v<A, B> && std::is_same_v<B, C>)) static constexpr auto Clamp(const A X, const B MinValue,
																						  const C MaxValue)
	{
		using R = UE::Math::Private::TMixedT<UE::Math::Private::TMixedT<A, B>, C>;
		return Clamp<R>(R(X), R(MinValue), R(MaxValue));
	}

	// ---- Basic arithmetic -----------------------------------------------------------------------------------------

	/// Absolute value; floating types use fabs (so -0 gives +0).
	template <typename T>
	static constexpr T Abs(const T A)
	{
		if constexpr (std::is_floating_point_v<T>)
		{
			return std::fabs(A);
		}
		else
		{
			return (A < T(0)) ? -A : A;
		}
	}
	/// -1, 0 or 1 by the sign of A, in A's type (NaN gives 0).
	template <typename T>
	static constexpr T Sign(const T A)
	{
		return (A > T(0)) ? T(1) : ((A < T(0)) ? T(-1) : T(0));
	}
	/// A * A.
	template <typename T>
	static constexpr T Square(const T A)
	{
		return A * A;
	}
	/// A * A * A.
	template <typename T>
	static constexpr T Cube(const T A)
	{
		return A * A * A;
	}
	/// Square root (NaN for negative input).
	static float Sqrt(float Value) { return std::sqrt(Value); }
	/// Square root (NaN for negative input).
	static double Sqrt(double Value) { return std::sqrt(Value); }
	/// Square root of an integer, in double.
	template <typename T>
	requires std::is_integral_v<T>
	static double Sqrt(T Value) { return std::sqrt(double(Value)); }
	/// 1 / sqrt(Value), exact (not an estimate); +inf for 0.
	static float InvSqrt(float Value) { return 1.0f / std::sqrt(Value); }
	/// 1 / sqrt(Value), exact; +inf for 0.
	static double InvSqrt(double Value) { return 1.0 / std::sqrt(Value); }
	/// A raised to B.
	static float Pow(float A, float B) { return std::pow(A, B); }
	/// A raised to B.
	static double Pow(double A, double B) { return std::pow(A, B); }
	/// Pow over mixed float and double, in double.
	template <typename A, typename B>
	requires UE::Math::Private::CMixedArithmetic<A, B>
	static auto Pow(const A X, const B Y)
	{
		using R = std::conditional_t<std::is_same_v<UE::Math::Private::TMixedT<A, B>, float>, float, double>;
		return std::pow(R(X), R(Y));
	}
	/// e raised to Value.
	static float Exp(float Value) { return std::exp(Value); }
	/// e raised to Value.
	static double Exp(double Value) { return std::exp(Value); }
	/// 2 raised to Value.
	static float Exp2(float Value) { return std::exp2(Value); }
	/// 2 raised to Value.
	static double Exp2(double Value) { return std::exp2(Value); }
	/// Natural logarithm.
	static float Loge(float Value) { return std::log(Value); }
	/// Natural logarithm.
	static double Loge(double Value) { return std::log(Value); }
	/// Logarithm of Value in Base.
	static float LogX(float Base, float Value) { return std::log(Value) / std::log(Base); }
	/// Logarithm of Value in Base.
	static double LogX(double Base, double Value) { return std::log(Value) / std::log(Base); }
	/// Base-2 logarithm.
	static float Log2(float Value) { return std::log2(Value); }
	/// Base-2 logarithm.
	static double Log2(double Value) { return std::log2(Value); }
	/// Floating remainder of X / Y with the sign of X; 0 when |Y| is below UE_SMALL_NUMBER (the engine's guard).
	static float Fmod(float X, float Y) { return (std::fabs(Y) <= UE_SMALL_NUMBER) ? 0.f : std::fmod(X, Y); }
	/// Floating remainder of X / Y with the sign of X; 0 when |Y| is below UE_DOUBLE_SMALL_NUMBER.
	static double Fmod(double X, double Y) { return (std::fabs(Y) <= UE_DOUBLE_SMALL_NUMBER) ? 0.0 : std::fmod(X, Y); }
	/// Fmod over mixed float and double, in double.
	template <typename A, typename B>
	requires UE::Math::Private::CMixedArithmetic<A, B>
	static double Fmod(const A X, const B Y) { return Fmod(double(X), double(Y)); }

	// ---- Rounding ------------------------------------------------------------------------------------------------

	/// Truncation toward zero to int32.
	static constexpr int32 TruncToInt32(float F) { return int32(F); }
	/// Truncation toward zero to int32.
	static constexpr int32 TruncToInt32(double F) { return int32(F); }
	/// Truncation toward zero to int64.
	static constexpr int64 TruncToInt64(double F) { return int64(F); }
	/// Truncation toward zero (float gives int32, double gives int64, as in the engine).
	static constexpr int32 TruncToInt(float F) { return TruncToInt32(F); }
	/// Truncation toward zero to int64.
	static constexpr int64 TruncToInt(double F) { return TruncToInt64(F); }
	/// Truncation toward zero, kept floating.
	static float TruncToFloat(float F) { return std::trunc(F); }
	/// Truncation toward zero, kept floating.
	static double TruncToFloat(double F) { return std::trunc(F); }
	/// Truncation toward zero, as double.
	static double TruncToDouble(double F) { return std::trunc(F); }
	/// Largest integer not above F, to int32.
	static int32 FloorToInt32(float F) { return int32(std::floor(F)); }
	/// Largest integer not above F, to int32.
	static int32 FloorToInt32(double F) { return int32(std::floor(F)); }
	/// Largest integer not above F, to int64.
	static int64 FloorToInt64(double F) { return int64(std::floor(F)); }
	/// Largest integer not above F (float gives int32, double gives int64).
	static int32 FloorToInt(float F) { return FloorToInt32(F); }
	/// Largest integer not above F, to int64.
	static int64 FloorToInt(double F) { return FloorToInt64(F); }
	/// Largest integer not above F, kept floating.
	static float FloorToFloat(float F) { return std::floor(F); }
	/// Largest integer not above F, kept floating.
	static double FloorToFloat(double F) { return std::floor(F); }
	/// Largest integer not above F, as double.
	static double FloorToDouble(double F) { return std::floor(F); }
	/// Smallest integer not below F, to int32.
	static int32 CeilToInt32(float F) { return int32(std::ceil(F)); }
	/// Smallest integer not below F, to int32.
	static int32 CeilToInt32(double F) { return int32(std::ceil(F)); }
	/// Smallest integer not below F, to int64.
	static int64 CeilToInt64(double F) { return int64(std::ceil(F)); }
	/// Smallest integer not below F (float gives int32, double gives int64).
	static int32 CeilToInt(float F) { return CeilToInt32(F); }
	/// Smallest integer not below F, to int64.
	static int64 CeilToInt(double F) { return CeilToInt64(F); }
	/// Smallest integer not below F, kept floating.
	static float CeilToFloat(float F) { return std::ceil(F); }
	/// Smallest integer not below F, kept floating.
	static double CeilToFloat(double F) { return std::ceil(F); }
	/// Smallest integer not below F, as double.
	static double CeilToDouble(double F) { return std::ceil(F); }
	/// Nearest integer with halves up: floor(F + 0.5), so 0.5 gives 1 and -0.5 gives 0.
	static int32 RoundToInt32(float F) { return FloorToInt32(F + 0.5f); }
	/// Nearest integer with halves up: floor(F + 0.5).
	static int32 RoundToInt32(double F) { return FloorToInt32(F + 0.5); }
	/// Nearest integer with halves up: floor(F + 0.5).
	static int64 RoundToInt64(double F) { return FloorToInt64(F + 0.5); }
	/// Nearest integer with halves up (float gives int32, double gives int64).
	static int32 RoundToInt(float F) { return RoundToInt32(F); }
	/// Nearest integer with halves up, to int64.
	static int64 RoundToInt(double F) { return RoundToInt64(F); }
	/// Nearest integer with halves up, kept floating: floor(F + 0.5).
	static float RoundToFloat(float F) { return FloorToFloat(F + 0.5f); }
	/// Nearest integer with halves up, kept floating.
	static double RoundToFloat(double F) { return FloorToFloat(F + 0.5); }
	/// Nearest integer with halves up, as double.
	static double RoundToDouble(double F) { return FloorToDouble(F + 0.5); }
	/// Part above the floor, in [0, 1): Value - floor(Value).
	static float Frac(float Value) { return Value - FloorToFloat(Value); }
	/// Part above the floor, in [0, 1).
	static double Frac(double Value) { return Value - FloorToFloat(Value); }
	/// Signed fractional part: Value - trunc(Value), in (-1, 1).
	static float Fractional(float Value) { return Value - TruncToFloat(Value); }
	/// Signed fractional part: Value - trunc(Value).
	static double Fractional(double Value) { return Value - TruncToFloat(Value); }
	/// Location snapped to the nearest multiple of Grid (halves up); Location itself when Grid is 0.
	template <typename T>
	static T GridSnap(T Location, T Grid)
	{
		return (Grid == T(0)) ? Location : (FloorToFloat((Location + T(0.5) * Grid) / Grid) * Grid);
	}

	// ---- Comparisons and classification --------------------------------------------------------------------------

	/// |A - B| <= ErrorTolerance (default UE_SMALL_NUMBER).
	static bool IsNearlyEqual(float A, float B, float ErrorTolerance = UE_SMALL_NUMBER)
	{
		return Abs(A - B) <= ErrorTolerance;
	}
	/// |A - B| <= ErrorTolerance (default UE_DOUBLE_SMALL_NUMBER).
	static bool IsNearlyEqual(double A, double B, double ErrorTolerance = UE_DOUBLE_SMALL_NUMBER)
	{
		return Abs(A - B) <= ErrorTolerance;
	}
	/// IsNearlyEqual over mixed arithmetic types, in their resolved type (double when a double takes part).
	template <typename A, typename B, typename C = double>
	requires(
		std::is_arithmetic_v<A>&& std::is_arithmetic_v<B>&& std::is_arithmetic_v<C> &&
		!(std::is_same_v<A, B> && std::is_same_v<B, C> &&
		  std::is_floating_point_v<A>)) static bool IsNearlyEqual(const A X, const B Y,
																  const C ErrorTolerance = C(UE_DOUBLE_SMALL_NUMBER))
	{
		using R =
			std::conditional_t<std::is_same_v<UE::Math::Private::TMixedT<UE::Math::Private::TMixedT<A, B>, C>, float>,
							   float, double>;
		return Abs(R(X) - R(Y)) <= R(ErrorTolerance);
	}
	/// |Value| <= ErrorTolerance (default UE_SMALL_NUMBER).
	static bool IsNearlyZero(float Value, float ErrorTolerance = UE_SMALL_NUMBER)
	{
		return Abs(Value) <= ErrorTolerance;
	}
	/// |Value| <= ErrorTolerance (default UE_DOUBLE_SMALL_NUMBER).
	static bool IsNearlyZero(double Value, double ErrorTolerance = UE_DOUBLE_SMALL_NUMBER)
	{
		return Abs(Value) <= ErrorTolerance;
	}
	/// IsNearlyZero with a tolerance of another floating type, in double.
	template <typename A, typename B>
	requires UE::Math::Private::CMixedArithmetic<A, B>
	static bool IsNearlyZero(const A Value, const B ErrorTolerance)
	{
		return Abs(double(Value)) <= double(ErrorTolerance);
	}
	/// True for a value that is neither infinite nor NaN.
	static bool IsFinite(float A) { return std::isfinite(A); }
	/// True for a value that is neither infinite nor NaN.
	static bool IsFinite(double A) { return std::isfinite(A); }
	/// True for NaN.
	static bool IsNaN(float A) { return std::isnan(A); }
	/// True for NaN.
	static bool IsNaN(double A) { return std::isnan(A); }
	/// True when the sign bit is set (also for -0).
	static bool IsNegativeOrNegativeZero(double A) { return std::signbit(A); }
	/// True for a power of two (and for 0, as the engine's bit test gives).
	template <typename T>
	static constexpr bool IsPowerOfTwo(T Value)
	{
		return (Value & (Value - 1)) == T(0);
	}
	/// Dividend / Divisor rounded up, for non-negative integers.
	template <typename T>
	static constexpr T DivideAndRoundUp(T Dividend, T Divisor)
	{
		return (Dividend + Divisor - 1) / Divisor;
	}
	/// Dividend / Divisor rounded down, for non-negative integers.
	template <typename T>
	static constexpr T DivideAndRoundDown(T Dividend, T Divisor)
	{
		return Dividend / Divisor;
	}
	/// True when TestValue lies in [MinValue, MaxValue).
	template <typename T, typename U>
	static constexpr bool IsWithin(const T& TestValue, const U& MinValue, const U& MaxValue)
	{
		return (TestValue >= MinValue) && (TestValue < MaxValue);
	}
	/// True when TestValue lies in [MinValue, MaxValue].
	template <typename T, typename U>
	static constexpr bool IsWithinInclusive(const T& TestValue, const U& MinValue, const U& MaxValue)
	{
		return (TestValue >= MinValue) && (TestValue <= MaxValue);
	}

	// ---- Trigonometry (radians) ----------------------------------------------------------------------------------

	/// Sine of radians.
	static float Sin(float Value) { return std::sin(Value); }
	/// Sine of radians.
	static double Sin(double Value) { return std::sin(Value); }
	/// Cosine of radians.
	static float Cos(float Value) { return std::cos(Value); }
	/// Cosine of radians.
	static double Cos(double Value) { return std::cos(Value); }
	/// Tangent of radians.
	static float Tan(float Value) { return std::tan(Value); }
	/// Tangent of radians.
	static double Tan(double Value) { return std::tan(Value); }
	/// Arc sine in radians; the input is clamped to [-1, 1] first with the Clamp form (NaN gives pi/2).
	static float Asin(float Value) { return std::asin((Value < -1.f) ? -1.f : ((Value < 1.f) ? Value : 1.f)); }
	/// Arc sine in radians of the input clamped to [-1, 1].
	static double Asin(double Value) { return std::asin((Value < -1.0) ? -1.0 : ((Value < 1.0) ? Value : 1.0)); }
	/// Arc cosine in radians; the input is clamped to [-1, 1] first with the Clamp form, so a NaN input gives 0.
	static float Acos(float Value) { return std::acos((Value < -1.f) ? -1.f : ((Value < 1.f) ? Value : 1.f)); }
	/// Arc cosine in radians of the input clamped to [-1, 1].
	static double Acos(double Value) { return std::acos((Value < -1.0) ? -1.0 : ((Value < 1.0) ? Value : 1.0)); }
	/// Arc tangent in radians.
	static float Atan(float Value) { return std::atan(Value); }
	/// Arc tangent in radians.
	static double Atan(double Value) { return std::atan(Value); }
	/// Angle of (X, Y) in radians, in [-pi, pi]; Atan2(0, 0) is 0.
	static float Atan2(float Y, float X) { return std::atan2(Y, X); }
	/// Angle of (X, Y) in radians, in [-pi, pi].
	static double Atan2(double Y, double X) { return std::atan2(Y, X); }
	/// Atan2 over mixed float and double, in double.
	template <typename A, typename B>
	requires UE::Math::Private::CMixedArithmetic<A, B>
	static double Atan2(const A Y, const B X) { return std::atan2(double(Y), double(X)); }
	/// Sine and cosine of Value (radians) at once.
	static void SinCos(float* ScalarSin, float* ScalarCos, float Value)
	{
		*ScalarSin = std::sin(Value);
		*ScalarCos = std::cos(Value);
	}
	/// Sine and cosine of Value (radians) at once.
	static void SinCos(double* ScalarSin, double* ScalarCos, double Value)
	{
		*ScalarSin = std::sin(Value);
		*ScalarCos = std::cos(Value);
	}
	/// Degrees to radians in float: DegVal * (UE_PI / 180.f).
	static constexpr float DegreesToRadians(float DegVal) { return DegVal * (UE_PI / 180.f); }
	/// Degrees to radians in double.
	static constexpr double DegreesToRadians(double DegVal) { return DegVal * (UE_DOUBLE_PI / 180.0); }
	/// Radians to degrees in float: RadVal * (180.f / UE_PI).
	static constexpr float RadiansToDegrees(float RadVal) { return RadVal * (180.f / UE_PI); }
	/// Radians to degrees in double.
	static constexpr double RadiansToDegrees(double RadVal) { return RadVal * (180.0 / UE_DOUBLE_PI); }
	/// Degrees to radians for vectors and other types with a scalar product.
	template <typename T>
	requires(!std::is_arithmetic_v<T>) static T DegreesToRadians(const T& DegVal)
	{
		return DegVal * (UE_DOUBLE_PI / 180.0);
	}
	/// Radians to degrees for vectors and other types with a scalar product.
	template <typename T>
	requires(!std::is_arithmetic_v<T>) static T RadiansToDegrees(const T& RadVal)
	{
		return RadVal * (180.0 / UE_DOUBLE_PI);
	}
	/// Angle in degrees wound into [-180, 180] (fmod first, so any finite input is fine).
	template <typename T>
	static T UnwindDegrees(T A)
	{
		A = Fmod(A, T(360));
		if (A > T(180))
		{
			A -= T(360);
		}
		if (A < T(-180))
		{
			A += T(360);
		}
		return A;
	}
	/// Angle in radians wound into [-pi, pi].
	template <typename T>
	static T UnwindRadians(T A)
	{
		A = Fmod(A, T(UE_DOUBLE_TWO_PI));
		if (A > T(UE_DOUBLE_PI))
		{
			A -= T(UE_DOUBLE_TWO_PI);
		}
		if (A < T(-UE_DOUBLE_PI))
		{
			A += T(UE_DOUBLE_TWO_PI);
		}
		return A;
	}
	/// A2 - A1 in degrees with one wrap into [-180, 180] (inputs are expected within one turn of each other).
	template <typename T, typename U>
	static auto FindDeltaAngleDegrees(T A1, U A2)
	{
		auto Delta = A2 - A1;
		if (Delta > decltype(Delta)(180))
		{
			Delta = Delta - decltype(Delta)(360);
		}
		else if (Delta < decltype(Delta)(-180))
		{
			Delta = Delta + decltype(Delta)(360);
		}
		return Delta;
	}
	/// A2 - A1 in radians with one wrap into [-pi, pi].
	template <typename T, typename U>
	static auto FindDeltaAngleRadians(T A1, U A2)
	{
		auto Delta = A2 - A1;
		using D = decltype(Delta);
		if (Delta > D(UE_DOUBLE_PI))
		{
			Delta = Delta - D(UE_DOUBLE_TWO_PI);
		}
		else if (Delta < D(-UE_DOUBLE_PI))
		{
			Delta = Delta + D(UE_DOUBLE_TWO_PI);
		}
		return Delta;
	}

	// ---- Interpolation -------------------------------------------------------------------------------------------

	/// A + Alpha * (B - A), any type with those operators; Alpha is not clamped.
	template <typename T, typename U>
	static constexpr T Lerp(const T& A, const T& B, const U& Alpha)
	{
		return T(A + Alpha * (B - A));
	}
	/// Lerp over mixed arithmetic end points, in their resolved type.
	template <typename T1, typename T2, typename T3>
	requires(UE::Math::Private::CMixedArithmetic<T1, T2>&& std::is_arithmetic_v<T3>) static constexpr auto Lerp(
		const T1& A, const T2& B, const T3& Alpha)
	{
		using R = UE::Math::Private::TMixedT<T1, T2>;
		return Lerp(R(A), R(B), Alpha);
	}
	/// Rotator Lerp along the shortest way per axis (defined in Math/Rotator.h).
	template <typename T, typename U>
	static UE::Math::TRotator<T> Lerp(const UE::Math::TRotator<T>& A, const UE::Math::TRotator<T>& B, const U& Alpha);
	/// Quaternion Lerp is a slerp (defined in Math/Quat.h).
	template <typename T, typename U>
	static UE::Math::TQuat<T> Lerp(const UE::Math::TQuat<T>& A, const UE::Math::TQuat<T>& B, const U& Alpha);
	/// Ease-in between A and B: Lerp with Alpha^Exp.
	template <typename T>
	static T InterpEaseIn(const T& A, const T& B, float Alpha, float Exp)
	{
		return Lerp(A, B, Pow(Alpha, Exp));
	}
	/// Ease-out between A and B: Lerp with 1 - (1 - Alpha)^Exp.
	template <typename T>
	static T InterpEaseOut(const T& A, const T& B, float Alpha, float Exp)
	{
		return Lerp(A, B, 1.f - Pow(1.f - Alpha, Exp));
	}
	/// Ease-in for the first half of Alpha in [0, 1], ease-out for the second, joined at (0.5, 0.5).
	template <typename T>
	static T InterpEaseInOut(const T& A, const T& B, float Alpha, float Exp)
	{
		const float Modified = (Alpha < 0.5f) ? InterpEaseIn(0.f, 1.f, Alpha * 2.f, Exp) * 0.5f
											  : InterpEaseOut(0.f, 1.f, Alpha * 2.f - 1.f, Exp) * 0.5f + 0.5f;
		return Lerp(A, B, Modified);
	}
	/// Hermite step of X between A and B: 0 below A, 1 from B on, t*t*(3-2t) between.
	template <typename T>
	static T SmoothStep(T A, T B, T X)
	{
		if (X < A)
		{
			return T(0);
		}
		if (X >= B)
		{
			return T(1);
		}
		const T Fraction = (X - A) / (B - A);
		return Fraction * Fraction * (T(3) - T(2) * Fraction);
	}
	/// Moves Current toward Target by the fraction DeltaTime * InterpSpeed (clamped to [0, 1]) of the gap; Target when
	/// InterpSpeed <= 0 or the gap squared is below UE_SMALL_NUMBER.
	template <typename T1, typename T2, typename T3, typename T4>
	static auto FInterpTo(T1 Current, T2 Target, T3 DeltaTime, T4 InterpSpeed)
	{
		using R = decltype(Current * Target * DeltaTime * InterpSpeed);
		if (InterpSpeed <= 0)
		{
			return R(Target);
		}
		const R Dist = R(Target) - R(Current);
		if (Dist * Dist < R(UE_SMALL_NUMBER))
		{
			return R(Target);
		}
		return R(Current) + Dist * Clamp<R>(R(DeltaTime) * R(InterpSpeed), R(0), R(1));
	}
	/// Moves Current toward Target by at most InterpSpeed * DeltaTime; Target once the gap squared is below
	/// UE_SMALL_NUMBER. A speed of 0 holds Current.
	template <typename T1, typename T2, typename T3, typename T4>
	static auto FInterpConstantTo(T1 Current, T2 Target, T3 DeltaTime, T4 InterpSpeed)
	{
		using R = decltype(Current * Target * DeltaTime * InterpSpeed);
		const R Dist = R(Target) - R(Current);
		if (Dist * Dist < R(UE_SMALL_NUMBER))
		{
			return R(Target);
		}
		const R Step = R(InterpSpeed) * R(DeltaTime);
		return R(Current) + Clamp<R>(Dist, -Step, Step);
	}
	/// Vector FInterpTo: Target when InterpSpeed <= 0 or the gap's squared size is below UE_KINDA_SMALL_NUMBER.
	static FVector VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed);
	/// Moves Current toward Target by at most InterpSpeed * DeltaTime along the gap; Current when that step is <= 0.
	static FVector VInterpConstantTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed);
	/// 2-D vector FInterpTo, as VInterpTo.
	static FVector2D Vector2DInterpTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime,
									  float InterpSpeed);
	/// 2-D vector FInterpConstantTo, as VInterpConstantTo.
	static FVector2D Vector2DInterpConstantTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime,
											  float InterpSpeed);
	/// Rotator FInterpTo along the shortest way per axis; Current when DeltaTime is 0 or Current == Target; Target when
	/// InterpSpeed <= 0 or the normalised gap is nearly zero. The result is normalised.
	static FRotator RInterpTo(const FRotator& Current, const FRotator& Target, float DeltaTime, float InterpSpeed);
	/// Rotator moved per axis by at most InterpSpeed * DeltaTime degrees along the shortest way; normalised.
	static FRotator RInterpConstantTo(const FRotator& Current, const FRotator& Target, float DeltaTime,
									  float InterpSpeed);
	/// Quaternion slerp by DeltaTime * InterpSpeed clamped to [0, 1]; Target when InterpSpeed <= 0 or already equal.
	static FQuat QInterpTo(const FQuat& Current, const FQuat& Target, float DeltaTime, float InterpSpeed);
	/// Quaternion turned toward Target by at most InterpSpeed * DeltaTime radians (slerp fraction of the angle).
	static FQuat QInterpConstantTo(const FQuat& Current, const FQuat& Target, float DeltaTime, float InterpSpeed);
	/// Colour FInterpTo per channel.
	static FLinearColor CInterpTo(const FLinearColor& Current, const FLinearColor& Target, float DeltaTime,
								  float InterpSpeed);

	// ---- Ranges --------------------------------------------------------------------------------------------------

	/// (Value - Min) / (Max - Min); when the range is nearly empty, 1 for Value >= Max and 0 otherwise.
	template <typename T>
	static T GetRangePct(T MinValue, T MaxValue, T Value)
	{
		const T Divisor = MaxValue - MinValue;
		if (IsNearlyZero(Divisor))
		{
			return (Value >= MaxValue) ? T(1) : T(0);
		}
		return (Value - MinValue) / Divisor;
	}
	/// GetRangePct over a range given as (X = min, Y = max).
	template <typename T, typename U>
	static T GetRangePct(const UE::Math::TVector2<T>& Range, U Value)
	{
		return GetRangePct<T>(Range.X, Range.Y, T(Value));
	}
	/// Lerp(Range.X, Range.Y, Pct).
	template <typename T, typename U>
	static T GetRangeValue(const UE::Math::TVector2<T>& Range, U Pct)
	{
		return Lerp<T, T>(Range.X, Range.Y, T(Pct));
	}
	/// Value mapped from InputRange to OutputRange with the fraction clamped to [0, 1].
	template <typename T, typename U>
	static T GetMappedRangeValueClamped(const UE::Math::TVector2<T>& InputRange,
										const UE::Math::TVector2<T>& OutputRange, const U Value)
	{
		const T ClampedPct = Clamp<T>(GetRangePct(InputRange, Value), T(0), T(1));
		return GetRangeValue(OutputRange, ClampedPct);
	}
	/// Value mapped from InputRange to OutputRange without clamping.
	template <typename T, typename U>
	static T GetMappedRangeValueUnclamped(const UE::Math::TVector2<T>& InputRange,
										  const UE::Math::TVector2<T>& OutputRange, const U Value)
	{
		return GetRangeValue(OutputRange, GetRangePct(InputRange, Value));
	}

	// ---- Noise ---------------------------------------------------------------------------------------------------

	/// Smooth 1-D gradient noise: 0 at every integer, continuous with a continuous slope, within [-0.5, 0.5] (so
	/// doubling it stays within [-1, 1]); the same input always gives the same value. Never draws random numbers.
	static float PerlinNoise1D(float Value);

	// ---- Random --------------------------------------------------------------------------------------------------
	// Every draw goes through Rand(), which calls the one hook in Headless/RandomSource.h (by default the C library's
	// rand()). Each function's doc line says how many raw values it draws.

	/// One raw value from the random source (by default rand(), in [0, RAND_MAX]). One draw.
	static int32 Rand() { return UE::Random::NextRaw(); }
	/// Seeds the C library generator (srand). No draw.
	static void RandInit(int32 Seed) { UE::Random::Seed(Seed); }
	/// Uniform number in [0, 1], both ends possible: (Rand() & 0x7FFF) / 32767.f. One draw.
	static float FRand() { return float(Rand() & 0x7FFF) / 32767.f; }
	/// Integer in [0, A - 1]: min(trunc(FRand() * A), A - 1); 0 without a draw when A <= 0. One draw.
	static int32 RandHelper(int32 A) { return (A > 0) ? Min(TruncToInt32(FRand() * float(A)), A - 1) : 0; }
	/// Integer in [Min, Max] through RandHelper(Max - Min + 1). One draw (none when Max < Min, giving Min).
	static int32 RandRange(int32 MinValue, int32 MaxValue)
	{
		const int32 Range = (MaxValue - MinValue) + 1;
		return MinValue + RandHelper(Range);
	}
	/// Float in [InMin, InMax]: InMin + (InMax - InMin) * FRand(). One draw.
	static float RandRange(float InMin, float InMax) { return FRandRange(InMin, InMax); }
	/// Double in [InMin, InMax]: InMin + (InMax - InMin) * FRand(). One draw.
	static double RandRange(double InMin, double InMax) { return FRandRange(InMin, InMax); }
	/// Float in [InMin, InMax]: InMin + (InMax - InMin) * FRand(). One draw.
	static float FRandRange(float InMin, float InMax) { return InMin + (InMax - InMin) * FRand(); }
	/// Double in [InMin, InMax]: InMin + (InMax - InMin) * FRand(). One draw.
	static double FRandRange(double InMin, double InMax) { return InMin + (InMax - InMin) * double(FRand()); }
	/// FRandRange over mixed arithmetic bounds, in double. One draw.
	template <typename A, typename B>
	requires UE::Math::Private::CMixedArithmetic<A, B>
	static double FRandRange(A InMin, B InMax) { return FRandRange(double(InMin), double(InMax)); }
	/// RandRange over a floating and another arithmetic bound, in double. One draw.
	template <typename A, typename B>
	requires(UE::Math::Private::CMixedArithmetic<A, B> &&
			 (std::is_floating_point_v<A> || std::is_floating_point_v<B>)) static double RandRange(A InMin, B InMax)
	{
		return FRandRange(double(InMin), double(InMax));
	}
	/// True or false: RandRange(0, 1) == 1. One draw.
	static bool RandBool() { return RandRange(0, 1) == 1; }
	/// Unit vector by rejection: X, Y, Z = FRand() * 2 - 1 in that order until the squared size is in
	/// [UE_KINDA_SMALL_NUMBER, 1], then normalised. Three draws per attempt.
	static FVector VRand();
	/// Point in the box: X, Y, Z each FRandRange(Min, Max) in that order. Three draws.
	static FVector RandPointInBox(const FBox& Box);
};
