#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

namespace UE::Math
{
	/// A plane X*x + Y*y + Z*z = W: the inherited XYZ is the unit normal, W the distance of the plane from the origin
	/// along it. The default constructor gives all zero. FPlane is double.
	template <typename T>
	struct TPlane : public TVector<T>
	{
		using TVector<T>::X;
		using TVector<T>::Y;
		using TVector<T>::Z;

		/// Distance from the origin along the normal.
		T W = 0;

		/// All zero.
		constexpr TPlane() = default;
		/// All zero.
		explicit constexpr TPlane(EForceInit) : TVector<T>(ForceInit), W(0) {}
		/// From the normal components and W.
		constexpr TPlane(T InX, T InY, T InZ, T InW) : TVector<T>(InX, InY, InZ), W(InW) {}
		/// From a unit normal and W.
		constexpr TPlane(const TVector<T>& InNormal, T InW) : TVector<T>(InNormal), W(InW) {}
		/// Plane through InBase with unit normal InNormal: W = InBase | InNormal.
		TPlane(const TVector<T>& InBase, const TVector<T>& InNormal) : TVector<T>(InNormal), W(InBase | InNormal) {}
		/// Plane through three points, normal ((B - A) ^ (C - A)) normalised (zero for collinear points).
		TPlane(const TVector<T>& A, const TVector<T>& B, const TVector<T>& C)
			: TVector<T>(((B - A) ^ (C - A)).GetSafeNormal())
		{
			W = A | GetNormal();
		}

		/// Signed distance of P from the plane: (P | Normal) - W (positive on the normal's side).
		T PlaneDot(const TVector<T>& P) const { return X * P.X + Y * P.Y + Z * P.Z - W; }
		/// The normal.
		TVector<T> GetNormal() const { return TVector<T>(X, Y, Z); }
		/// The plane's point closest to the origin: Normal * W.
		TVector<T> GetOrigin() const { return GetNormal() * W; }
		/// The same plane facing the other way.
		TPlane Flip() const { return TPlane(-X, -Y, -Z, -W); }
		/// Normalises normal and W together; false (unchanged) when the normal is below Tolerance.
		bool Normalize(T Tolerance = T(UE_SMALL_NUMBER))
		{
			const T SquareSum = X * X + Y * Y + Z * Z;
			if (SquareSum > Tolerance)
			{
				const T Scale = FMath::InvSqrt(SquareSum);
				X *= Scale;
				Y *= Scale;
				Z *= Scale;
				W *= Scale;
				return true;
			}
			return false;
		}
		/// Same normal and W within Tolerance.
		bool Equals(const TPlane& V, T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
		{
			return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance &&
				   FMath::Abs(Z - V.Z) <= Tolerance && FMath::Abs(W - V.W) <= Tolerance;
		}
		/// Exact equality of all four.
		bool operator==(const TPlane& V) const { return X == V.X && Y == V.Y && Z == V.Z && W == V.W; }
		/// Any of the four differs.
		bool operator!=(const TPlane& V) const { return !(*this == V); }
	};

	/// Intersection of the line through P1 and P2 with Plane (NaN or inf when parallel).
	template <typename T>
	TVector<T> LinePlaneIntersection(const TVector<T>& Point1, const TVector<T>& Point2, const TPlane<T>& Plane)
	{
		return Point1 +
			   (Point2 - Point1) * ((Plane.W - (Point1 | Plane.GetNormal())) / ((Point2 - Point1) | Plane.GetNormal()));
	}
} // namespace UE::Math
