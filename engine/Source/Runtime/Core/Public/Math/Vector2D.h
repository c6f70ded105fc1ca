#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/MathToString.h"
#include "Math/Vector.h"

#include <type_traits>

namespace UE::Math
{
	/// A 2-D vector (screen positions, ranges as (min, max), XY directions). FVector2D is double, FVector2f float.
	/// The default constructor zeroes it.
	template <typename T>
	struct TVector2
	{
		static_assert(std::is_floating_point_v<T>, "TVector2 holds float or double");
		using FReal = T;

		/// X component.
		T X = 0;
		/// Y component.
		T Y = 0;

		/// (0, 0).
		static const TVector2 ZeroVector;
		/// (1, 1).
		static const TVector2 UnitVector;
		/// (1/sqrt 2, 1/sqrt 2).
		static const TVector2 Unit45Deg;

		/// Zero vector.
		constexpr TVector2() = default;
		/// From components.
		constexpr TVector2(T InX, T InY) : X(InX), Y(InY) {}
		/// Both components set to InF.
		explicit constexpr TVector2(T InF) : X(InF), Y(InF) {}
		/// Zero vector.
		explicit constexpr TVector2(EForceInit) : X(0), Y(0) {}
		/// From an integer point.
		template <typename IntType>
		constexpr TVector2(const TIntPoint<IntType>& P) : X(T(P.X)), Y(T(P.Y))
		{
		}
		/// From the X and Y of a 3-D vector.
		explicit constexpr TVector2(const TVector<T>& V);
		/// From the other precision: implicit when widening, explicit when narrowing.
		template <typename FArg>
		requires(!std::is_same_v<T, FArg> &&
				 std::is_floating_point_v<FArg>) explicit(sizeof(FArg) >
														  sizeof(T)) constexpr TVector2(const TVector2<FArg>& From)
			: X(T(From.X)), Y(T(From.Y))
		{
		}

		/// Component-wise sum.
		constexpr TVector2 operator+(const TVector2& V) const { return TVector2(X + V.X, Y + V.Y); }
		/// Component-wise difference.
		constexpr TVector2 operator-(const TVector2& V) const { return TVector2(X - V.X, Y - V.Y); }
		/// Component-wise product.
		constexpr TVector2 operator*(const TVector2& V) const { return TVector2(X * V.X, Y * V.Y); }
		/// Component-wise quotient.
		constexpr TVector2 operator/(const TVector2& V) const { return TVector2(X / V.X, Y / V.Y); }
		/// Scaled by a scalar.
		template <typename FArg>
		requires std::is_arithmetic_v<FArg>
		constexpr TVector2 operator*(FArg Scale) const { return TVector2(X * T(Scale), Y * T(Scale)); }
		/// Divided by a scalar.
		template <typename FArg>
		requires std::is_arithmetic_v<FArg>
		constexpr TVector2 operator/(FArg Scale) const
		{
			const T RScale = T(1) / T(Scale);
			return TVector2(X * RScale, Y * RScale);
		}
		/// Bias added to both components.
		template <typename FArg>
		requires std::is_arithmetic_v<FArg>
		constexpr TVector2 operator+(FArg A) const { return TVector2(X + T(A), Y + T(A)); }
		/// Bias subtracted from both components.
		template <typename FArg>
		requires std::is_arithmetic_v<FArg>
		constexpr TVector2 operator-(FArg A) const { return TVector2(X - T(A), Y - T(A)); }
		/// Negation.
		constexpr TVector2 operator-() const { return TVector2(-X, -Y); }
		/// Adds V.
		constexpr TVector2& operator+=(const TVector2& V)
		{
			X += V.X;
			Y += V.Y;
			return *this;
		}
		/// Subtracts V.
		constexpr TVector2& operator-=(const TVector2& V)
		{
			X -= V.X;
			Y -= V.Y;
			return *this;
		}
		/// Component-wise multiply.
		constexpr TVector2& operator*=(const TVector2& V)
		{
			X *= V.X;
			Y *= V.Y;
			return *this;
		}
		/// Component-wise divide.
		constexpr TVector2& operator/=(const TVector2& V)
		{
			X /= V.X;
			Y /= V.Y;
			return *this;
		}
		/// Scales by a scalar.
		template <typename FArg>
		requires std::is_arithmetic_v<FArg>
		constexpr TVector2& operator*=(FArg Scale)
		{
			X *= T(Scale);
			Y *= T(Scale);
			return *this;
		}
		/// Divides by a scalar.
		template <typename FArg>
		requires std::is_arithmetic_v<FArg>
		constexpr TVector2& operator/=(FArg V)
		{
			const T RV = T(1) / T(V);
			X *= RV;
			Y *= RV;
			return *this;
		}
		/// Dot product.
		constexpr T operator|(const TVector2& V) const { return X * V.X + Y * V.Y; }
		/// 2-D cross product (Z of the 3-D cross): X * V.Y - Y * V.X.
		constexpr T operator^(const TVector2& V) const { return X * V.Y - Y * V.X; }
		/// Exact equality.
		constexpr bool operator==(const TVector2& V) const { return X == V.X && Y == V.Y; }
		/// Any component differs.
		constexpr bool operator!=(const TVector2& V) const { return !(*this == V); }
		/// Component by index (0 X, otherwise Y).
		constexpr T& operator[](int32 Index) { return Index == 0 ? X : Y; }
		/// Component by index (0 X, otherwise Y).
		constexpr T operator[](int32 Index) const { return Index == 0 ? X : Y; }
		/// Component by index.
		constexpr T& Component(int32 Index) { return (*this)[Index]; }
		/// Component by index.
		constexpr T Component(int32 Index) const { return (*this)[Index]; }
		/// Sets both components.
		void Set(T InX, T InY)
		{
			X = InX;
			Y = InY;
		}

		/// A | B.
		static constexpr T DotProduct(const TVector2& A, const TVector2& B) { return A | B; }
		/// A ^ B.
		static constexpr T CrossProduct(const TVector2& A, const TVector2& B) { return A ^ B; }
		/// Squared distance.
		static constexpr T DistSquared(const TVector2& A, const TVector2& B)
		{
			return FMath::Square(B.X - A.X) + FMath::Square(B.Y - A.Y);
		}
		/// Distance.
		static T Distance(const TVector2& A, const TVector2& B) { return FMath::Sqrt(DistSquared(A, B)); }
		/// Component-wise maximum.
		static TVector2 Max(const TVector2& A, const TVector2& B) { return A.ComponentMax(B); }
		/// Component-wise minimum.
		static TVector2 Min(const TVector2& A, const TVector2& B) { return A.ComponentMin(B); }

		/// Length.
		T Size() const { return FMath::Sqrt(X * X + Y * Y); }
		/// Length.
		T Length() const { return Size(); }
		/// Squared length.
		constexpr T SizeSquared() const { return X * X + Y * Y; }
		/// Squared length.
		constexpr T SquaredLength() const { return SizeSquared(); }
		/// Largest component.
		T GetMax() const { return FMath::Max(X, Y); }
		/// Smallest component.
		T GetMin() const { return FMath::Min(X, Y); }
		/// Largest component magnitude.
		T GetAbsMax() const { return FMath::Max(FMath::Abs(X), FMath::Abs(Y)); }
		/// Component magnitudes.
		TVector2 GetAbs() const { return TVector2(FMath::Abs(X), FMath::Abs(Y)); }
		/// Component-wise minimum.
		TVector2 ComponentMin(const TVector2& O) const { return TVector2(FMath::Min(X, O.X), FMath::Min(Y, O.Y)); }
		/// Component-wise maximum.
		TVector2 ComponentMax(const TVector2& O) const { return TVector2(FMath::Max(X, O.X), FMath::Max(Y, O.Y)); }
		/// Per component 1 for >= 0, -1 otherwise.
		TVector2 GetSignVector() const { return TVector2(X >= T(0) ? T(1) : T(-1), Y >= T(0) ? T(1) : T(-1)); }
		/// Both components clamped to [MinAxisVal, MaxAxisVal].
		TVector2 ClampAxes(T MinAxisVal, T MaxAxisVal) const
		{
			return TVector2(FMath::Clamp(X, MinAxisVal, MaxAxisVal), FMath::Clamp(Y, MinAxisVal, MaxAxisVal));
		}
		/// Equal within Tolerance per component.
		bool Equals(const TVector2& V, T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
		{
			return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance;
		}
		/// True when both magnitudes are <= Tolerance.
		bool IsNearlyZero(T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
		{
			return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance;
		}
		/// True when both components are exactly 0.
		constexpr bool IsZero() const { return X == T(0) && Y == T(0); }
		/// True when any component is NaN or infinite.
		bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y); }
		/// Unit vector; zero when the squared size is <= Tolerance.
		TVector2 GetSafeNormal(T Tolerance = T(UE_SMALL_NUMBER)) const
		{
			const T SquareSum = X * X + Y * Y;
			if (SquareSum > Tolerance)
			{
				const T Scale = FMath::InvSqrt(SquareSum);
				return TVector2(X * Scale, Y * Scale);
			}
			return TVector2(T(0), T(0));
		}
		/// Scales to unit length in place; zeroes it when the squared size is <= Tolerance.
		void Normalize(T Tolerance = T(UE_SMALL_NUMBER)) { *this = GetSafeNormal(Tolerance); }
		/// Rotated by AngleDeg degrees counter-clockwise (from X toward Y).
		TVector2 GetRotated(T AngleDeg) const
		{
			T S, C;
			FMath::SinCos(&S, &C, FMath::DegreesToRadians(AngleDeg));
			return TVector2(C * X - S * Y, S * X + C * Y);
		}
		/// Direction and length at once; (zero, 0) for a tiny vector.
		void ToDirectionAndLength(TVector2& OutDir, T& OutLength) const
		{
			OutLength = Size();
			OutDir = (OutLength > T(UE_SMALL_NUMBER)) ? (*this * (T(1) / OutLength)) : TVector2();
		}
		/// Text "X=... Y=...".
		auto ToString() const { return UE::Math::Private::FormatComponents("X=%3.3f Y=%3.3f", X, Y); }
	};

	template <typename T>
	const TVector2<T> TVector2<T>::ZeroVector(0, 0);
	template <typename T>
	const TVector2<T> TVector2<T>::UnitVector(1, 1);
	template <typename T>
	const TVector2<T> TVector2<T>::Unit45Deg(T(0.70710678118654752440), T(0.70710678118654752440));

	/// Scalar times vector.
	template <typename T, typename FArg>
	requires std::is_arithmetic_v<FArg>
	constexpr TVector2<T> operator*(FArg Scale, const TVector2<T>& V)
	{
		return V * Scale;
	}

	template <typename T>
	constexpr TVector2<T>::TVector2(const TVector<T>& V) : X(V.X), Y(V.Y)
	{
	}

	template <typename T>
	constexpr TVector<T>::TVector(const TVector2<T>& V, T InZ) : X(V.X), Y(V.Y), Z(InZ)
	{
	}
} // namespace UE::Math

/// Hash of a 2-D vector's bits.
template <typename T>
uint32 GetTypeHash(const UE::Math::TVector2<T>& V)
{
	return UE::Math::Private::HashComponents(V.X, V.Y);
}

#include "Math/IntPoint.h"
