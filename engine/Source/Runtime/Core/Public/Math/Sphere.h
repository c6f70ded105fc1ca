#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Math/Transform.h"

namespace UE::Math
{
	/// A sphere: centre and radius W. The default constructor gives a zero sphere. FSphere is double.
	template <typename T>
	struct TSphere
	{
		using FReal = T;

		/// Centre.
		TVector<T> Center;
		/// Radius (0 for an empty sphere).
		T W = 0;

		/// Zero centre, zero radius.
		constexpr TSphere() = default;
		/// Zero centre, zero radius.
		explicit constexpr TSphere(EForceInit) {}
		/// From centre and radius.
		constexpr TSphere(const TVector<T>& InV, T InW) : Center(InV), W(InW) {}

		/// True when Point lies within the radius plus Tolerance.
		bool IsInside(const TVector<T>& Point, T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
		{
			return (Center - Point).SizeSquared() <= FMath::Square(W + Tolerance);
		}
		/// True when Other lies wholly within this sphere.
		bool IsInside(const TSphere& Other, T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
		{
			if (W < Other.W - Tolerance)
			{
				return false;
			}
			return (Center - Other.Center).SizeSquared() <= FMath::Square(W - Other.W + Tolerance);
		}
		/// True when the spheres overlap or touch (within Tolerance).
		bool Intersects(const TSphere& Other, T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
		{
			return (Center - Other.Center).SizeSquared() <= FMath::Square(FMath::Max(T(0), Other.W + W + Tolerance));
		}
		/// Same centre and radius within Tolerance.
		bool Equals(const TSphere& Other, T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
		{
			return Center.Equals(Other.Center, Tolerance) && FMath::Abs(W - Other.W) <= Tolerance;
		}
		/// Sphere moved by the transform; the radius scales by the largest scale magnitude.
		TSphere TransformBy(const TTransform<T>& M) const
		{
			return TSphere(M.TransformPosition(Center), W * M.GetMaximumAxisScale());
		}
		/// Volume 4/3 pi r^3.
		T GetVolume() const { return T(4.0 / 3.0 * UE_DOUBLE_PI) * W * W * W; }
	};
} // namespace UE::Math
