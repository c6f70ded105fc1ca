#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/MathToString.h"

namespace UE::Math
{
	/// An integer 2-D point (texture sizes, grid cells). FIntPoint is int32. The default constructor zeroes it.
	template <typename T>
	struct TIntPoint
	{
		/// X component.
		T X = 0;
		/// Y component.
		T Y = 0;

		/// (0, 0).
		static const TIntPoint ZeroValue;
		/// (INDEX_NONE, INDEX_NONE).
		static const TIntPoint NoneValue;

		/// Zero point.
		constexpr TIntPoint() = default;
		/// From components.
		constexpr TIntPoint(T InX, T InY) : X(InX), Y(InY) {}
		/// Both components set to InXY.
		explicit constexpr TIntPoint(T InXY) : X(InXY), Y(InXY) {}
		/// Zero point.
		explicit constexpr TIntPoint(EForceInit) : X(0), Y(0) {}

		/// Component-wise sum.
		constexpr TIntPoint operator+(const TIntPoint& O) const { return TIntPoint(X + O.X, Y + O.Y); }
		/// Component-wise difference.
		constexpr TIntPoint operator-(const TIntPoint& O) const { return TIntPoint(X - O.X, Y - O.Y); }
		/// Component-wise product.
		constexpr TIntPoint operator*(const TIntPoint& O) const { return TIntPoint(X * O.X, Y * O.Y); }
		/// Component-wise integer quotient.
		constexpr TIntPoint operator/(const TIntPoint& O) const { return TIntPoint(X / O.X, Y / O.Y); }
		/// Scaled by an integer.
		constexpr TIntPoint operator*(T Scale) const { return TIntPoint(X * Scale, Y * Scale); }
		/// Integer quotient by Divisor.
		constexpr TIntPoint operator/(T Divisor) const { return TIntPoint(X / Divisor, Y / Divisor); }
		/// Adds O.
		constexpr TIntPoint& operator+=(const TIntPoint& O)
		{
			X += O.X;
			Y += O.Y;
			return *this;
		}
		/// Subtracts O.
		constexpr TIntPoint& operator-=(const TIntPoint& O)
		{
			X -= O.X;
			Y -= O.Y;
			return *this;
		}
		/// Scales by an integer.
		constexpr TIntPoint& operator*=(T Scale)
		{
			X *= Scale;
			Y *= Scale;
			return *this;
		}
		/// Exact equality.
		constexpr bool operator==(const TIntPoint& O) const { return X == O.X && Y == O.Y; }
		/// Any component differs.
		constexpr bool operator!=(const TIntPoint& O) const { return !(*this == O); }
		/// Component by index (0 X, otherwise Y).
		constexpr T& operator[](int32 Index) { return Index == 0 ? X : Y; }
		/// Component by index (0 X, otherwise Y).
		constexpr T operator[](int32 Index) const { return Index == 0 ? X : Y; }

		/// Component-wise minimum.
		constexpr TIntPoint ComponentMin(const TIntPoint& O) const
		{
			return TIntPoint(FMath::Min(X, O.X), FMath::Min(Y, O.Y));
		}
		/// Component-wise maximum.
		constexpr TIntPoint ComponentMax(const TIntPoint& O) const
		{
			return TIntPoint(FMath::Max(X, O.X), FMath::Max(Y, O.Y));
		}
		/// Larger component.
		constexpr T GetMax() const { return FMath::Max(X, Y); }
		/// Smaller component.
		constexpr T GetMin() const { return FMath::Min(X, Y); }
		/// Length, truncated to an integer as in the engine.
		T Size() const { return T(FMath::Sqrt(double(X) * double(X) + double(Y) * double(Y))); }
		/// Squared length.
		constexpr T SizeSquared() const { return X * X + Y * Y; }
		/// Text "X=... Y=...".
		auto ToString() const { return UE::Math::Private::FormatComponents("X=%.0f Y=%.0f", X, Y); }
	};

	template <typename T>
	const TIntPoint<T> TIntPoint<T>::ZeroValue(0, 0);
	template <typename T>
	const TIntPoint<T> TIntPoint<T>::NoneValue(INDEX_NONE, INDEX_NONE);
} // namespace UE::Math

/// Hash of an integer point.
template <typename T>
uint32 GetTypeHash(const UE::Math::TIntPoint<T>& P)
{
	return UE::Math::Private::HashComponents(P.X, P.Y);
}
