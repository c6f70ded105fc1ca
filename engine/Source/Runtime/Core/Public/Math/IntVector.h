#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/MathToString.h"
#include "Math/Vector.h"

namespace UE::Math
{
	/// An integer 3-D vector (grid cells). FIntVector is int32. The default constructor zeroes it.
	template <typename T>
	struct TIntVector3
	{
		/// X component.
		T X = 0;
		/// Y component.
		T Y = 0;
		/// Z component.
		T Z = 0;

		/// (0, 0, 0).
		static const TIntVector3 ZeroValue;
		/// (INDEX_NONE, INDEX_NONE, INDEX_NONE).
		static const TIntVector3 NoneValue;

		/// Zero vector.
		constexpr TIntVector3() = default;
		/// From components.
		constexpr TIntVector3(T InX, T InY, T InZ) : X(InX), Y(InY), Z(InZ) {}
		/// All components set to InValue.
		explicit constexpr TIntVector3(T InValue) : X(InValue), Y(InValue), Z(InValue) {}
		/// Zero vector.
		explicit constexpr TIntVector3(EForceInit) : X(0), Y(0), Z(0) {}
		/// Truncated components of a floating vector.
		template <typename FArg>
		explicit constexpr TIntVector3(const TVector<FArg>& V) : X(T(V.X)), Y(T(V.Y)), Z(T(V.Z))
		{
		}

		/// Component-wise sum.
		constexpr TIntVector3 operator+(const TIntVector3& O) const { return TIntVector3(X + O.X, Y + O.Y, Z + O.Z); }
		/// Component-wise difference.
		constexpr TIntVector3 operator-(const TIntVector3& O) const { return TIntVector3(X - O.X, Y - O.Y, Z - O.Z); }
		/// Scaled by an integer.
		constexpr TIntVector3 operator*(T Scale) const { return TIntVector3(X * Scale, Y * Scale, Z * Scale); }
		/// Integer quotient by Divisor.
		constexpr TIntVector3 operator/(T Divisor) const { return TIntVector3(X / Divisor, Y / Divisor, Z / Divisor); }
		/// Adds O.
		constexpr TIntVector3& operator+=(const TIntVector3& O)
		{
			X += O.X;
			Y += O.Y;
			Z += O.Z;
			return *this;
		}
		/// Subtracts O.
		constexpr TIntVector3& operator-=(const TIntVector3& O)
		{
			X -= O.X;
			Y -= O.Y;
			Z -= O.Z;
			return *this;
		}
		/// Exact equality.
		constexpr bool operator==(const TIntVector3& O) const { return X == O.X && Y == O.Y && Z == O.Z; }
		/// Any component differs.
		constexpr bool operator!=(const TIntVector3& O) const { return !(*this == O); }
		/// Component by index 0..2 (other indices give Z).
		constexpr T& operator[](int32 Index) { return (Index == 0) ? X : ((Index == 1) ? Y : Z); }
		/// Component by index 0..2 (other indices give Z).
		constexpr T operator[](int32 Index) const { return (Index == 0) ? X : ((Index == 1) ? Y : Z); }
		/// Largest component.
		constexpr T GetMax() const { return FMath::Max(FMath::Max(X, Y), Z); }
		/// Smallest component.
		constexpr T GetMin() const { return FMath::Min(FMath::Min(X, Y), Z); }
		/// True when every component is 0.
		constexpr bool IsZero() const { return X == 0 && Y == 0 && Z == 0; }
		/// Text "X=... Y=... Z=...".
		auto ToString() const { return UE::Math::Private::FormatComponents("X=%.0f Y=%.0f Z=%.0f", X, Y, Z); }
	};

	template <typename T>
	const TIntVector3<T> TIntVector3<T>::ZeroValue(0, 0, 0);
	template <typename T>
	const TIntVector3<T> TIntVector3<T>::NoneValue(INDEX_NONE, INDEX_NONE, INDEX_NONE);

	template <typename T>
	constexpr TVector<T>::TVector(const TIntVector3<int32>& V) : X(T(V.X)), Y(T(V.Y)), Z(T(V.Z))
	{
	}
} // namespace UE::Math

/// Hash of an integer vector.
template <typename T>
uint32 GetTypeHash(const UE::Math::TIntVector3<T>& V)
{
	return UE::Math::Private::HashComponents(V.X, V.Y, V.Z);
}
