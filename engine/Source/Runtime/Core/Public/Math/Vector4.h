#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/MathToString.h"
#include "Math/Vector.h"

#include <type_traits>

namespace UE::Math
{
	/// A 4-component vector (homogeneous points, packed parameters). FVector4 is double, FVector4f float. The default
	/// constructor gives (0, 0, 0, 1), as the engine's does.
	template <typename T>
	struct TVector4
	{
		static_assert(std::is_floating_point_v<T>, "TVector4 holds float or double");
		using FReal = T;

		/// X component.
		T X = 0;
		/// Y component.
		T Y = 0;
		/// Z component.
		T Z = 0;
		/// W component.
		T W = 1;

		/// (0, 0, 0, 1).
		constexpr TVector4() = default;
		/// From components; W defaults to 1.
		constexpr TVector4(T InX, T InY, T InZ, T InW = T(1)) : X(InX), Y(InY), Z(InZ), W(InW) {}
		/// From a 3-D vector and a W (default 1).
		constexpr TVector4(const TVector<T>& V, T InW = T(1)) : X(V.X), Y(V.Y), Z(V.Z), W(InW) {}
		/// From two 2-D vectors: (XY.X, XY.Y, ZW.X, ZW.Y).
		constexpr TVector4(const TVector2<T>& XY, const TVector2<T>& ZW) : X(XY.X), Y(XY.Y), Z(ZW.X), W(ZW.Y) {}
		/// All zero.
		explicit constexpr TVector4(EForceInit) : X(0), Y(0), Z(0), W(0) {}
		/// From a linear colour (R, G, B, A).
		explicit TVector4(const FLinearColor& Color);
		/// From the other precision: implicit when widening, explicit when narrowing.
		template <typename FArg>
		requires(!std::is_same_v<T, FArg> &&
				 std::is_floating_point_v<FArg>) explicit(sizeof(FArg) >
														  sizeof(T)) constexpr TVector4(const TVector4<FArg>& From)
			: X(T(From.X)), Y(T(From.Y)), Z(T(From.Z)), W(T(From.W))
		{
		}

		/// Component-wise sum.
		constexpr TVector4 operator+(const TVector4& V) const { return TVector4(X + V.X, Y + V.Y, Z + V.Z, W + V.W); }
		/// Component-wise difference.
		constexpr TVector4 operator-(const TVector4& V) const { return TVector4(X - V.X, Y - V.Y, Z - V.Z, W - V.W); }
		/// Component-wise product.
		constexpr TVector4 operator*(const TVector4& V) const { return TVector4(X * V.X, Y * V.Y, Z * V.Z, W * V.W); }
		/// Component-wise quotient.
		constexpr TVector4 operator/(const TVector4& V) const { return TVector4(X / V.X, Y / V.Y, Z / V.Z, W / V.W); }
		/// All four scaled.
		template <typename FArg>
		requires std::is_arithmetic_v<FArg>
		constexpr TVector4 operator*(FArg S) const { return TVector4(X * T(S), Y * T(S), Z * T(S), W * T(S)); }
		/// All four divided.
		template <typename FArg>
		requires std::is_arithmetic_v<FArg>
		constexpr TVector4 operator/(FArg S) const
		{
			const T R = T(1) / T(S);
			return TVector4(X * R, Y * R, Z * R, W * R);
		}
		/// Negation of all four.
		constexpr TVector4 operator-() const { return TVector4(-X, -Y, -Z, -W); }
		/// Adds V.
		constexpr TVector4& operator+=(const TVector4& V)
		{
			*this = *this + V;
			return *this;
		}
		/// Subtracts V.
		constexpr TVector4& operator-=(const TVector4& V)
		{
			*this = *this - V;
			return *this;
		}
		/// Scales all four.
		template <typename FArg>
		requires std::is_arithmetic_v<FArg>
		constexpr TVector4& operator*=(FArg S)
		{
			*this = *this * S;
			return *this;
		}
		/// Exact equality.
		constexpr bool operator==(const TVector4& V) const { return X == V.X && Y == V.Y && Z == V.Z && W == V.W; }
		/// Any component differs.
		constexpr bool operator!=(const TVector4& V) const { return !(*this == V); }
		/// Cross product of the XYZ parts, W 0.
		constexpr TVector4 operator^(const TVector4& V) const
		{
			return TVector4(Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X, T(0));
		}
		/// Component by index 0..3 (other indices give W).
		constexpr T& operator[](int32 I) { return I == 0 ? X : (I == 1 ? Y : (I == 2 ? Z : W)); }
		/// Component by index 0..3 (other indices give W).
		constexpr T operator[](int32 I) const { return I == 0 ? X : (I == 1 ? Y : (I == 2 ? Z : W)); }
		/// Equal within Tolerance per component.
		bool Equals(const TVector4& V, T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
		{
			return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance &&
				   FMath::Abs(Z - V.Z) <= Tolerance && FMath::Abs(W - V.W) <= Tolerance;
		}
		/// Length of XYZ.
		T Size3() const { return FMath::Sqrt(X * X + Y * Y + Z * Z); }
		/// Squared length of XYZ.
		constexpr T SizeSquared3() const { return X * X + Y * Y + Z * Z; }
		/// Length of all four.
		T Size() const { return FMath::Sqrt(X * X + Y * Y + Z * Z + W * W); }
		/// Squared length of all four.
		constexpr T SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
		/// True when the XYZ magnitudes are all <= Tolerance.
		bool IsNearlyZero3(T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
		{
			return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
		}
		/// XYZ normalised with W 0; zero when the XYZ squared size is <= Tolerance.
		TVector4 GetSafeNormal(T Tolerance = T(UE_SMALL_NUMBER)) const
		{
			const T SquareSum = SizeSquared3();
			if (SquareSum > Tolerance)
			{
				const T Scale = FMath::InvSqrt(SquareSum);
				return TVector4(X * Scale, Y * Scale, Z * Scale, T(0));
			}
			return TVector4(T(0), T(0), T(0), T(0));
		}
		/// True when any component is NaN or infinite.
		bool ContainsNaN() const
		{
			return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W);
		}
		/// Text "X=... Y=... Z=... W=...".
		auto ToString() const
		{
			return UE::Math::Private::FormatComponents("X=%3.3f Y=%3.3f Z=%3.3f W=%3.3f", X, Y, Z, W);
		}
	};

	/// Scalar times vector.
	template <typename T, typename FArg>
	requires std::is_arithmetic_v<FArg>
	constexpr TVector4<T> operator*(FArg Scale, const TVector4<T>& V)
	{
		return V * Scale;
	}

	/// Dot product of the XYZ parts.
	template <typename T>
	constexpr T Dot3(const TVector4<T>& A, const TVector4<T>& B)
	{
		return A.X * B.X + A.Y * B.Y + A.Z * B.Z;
	}

	/// Dot product of all four components.
	template <typename T>
	constexpr T Dot4(const TVector4<T>& A, const TVector4<T>& B)
	{
		return A.X * B.X + A.Y * B.Y + A.Z * B.Z + A.W * B.W;
	}

	template <typename T>
	constexpr TVector<T>::TVector(const TVector4<T>& V) : X(V.X), Y(V.Y), Z(V.Z)
	{
	}
} // namespace UE::Math

using UE::Math::Dot3;
using UE::Math::Dot4;
