#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Math/Box.h"
#include "Math/Sphere.h"
#include "Math/Transform.h"

namespace UE::Math
{
	/// Bounds held both as a box (Origin +- BoxExtent) and a sphere (Origin, SphereRadius), as a component's Bounds.
	/// The default constructor gives all zero. FBoxSphereBounds is double.
	template <typename T>
	struct TBoxSphereBounds
	{
		using FReal = T;

		/// Centre of both the box and the sphere.
		TVector<T> Origin;
		/// Half size of the box.
		TVector<T> BoxExtent;
		/// Radius of the sphere.
		T SphereRadius = 0;

		/// All zero.
		constexpr TBoxSphereBounds() = default;
		/// All zero.
		explicit constexpr TBoxSphereBounds(EForceInit) {}
		/// From the three parts.
		constexpr TBoxSphereBounds(const TVector<T>& InOrigin, const TVector<T>& InBoxExtent, T InSphereRadius)
			: Origin(InOrigin), BoxExtent(InBoxExtent), SphereRadius(InSphereRadius)
		{
		}
		/// Around a box: its centre and extent, radius the extent's length.
		explicit TBoxSphereBounds(const TBox<T>& Box)
		{
			Box.GetCenterAndExtents(Origin, BoxExtent);
			SphereRadius = BoxExtent.Size();
		}
		/// Around a sphere: its centre, extent the radius on every axis.
		explicit TBoxSphereBounds(const TSphere<T>& Sphere)
			: Origin(Sphere.Center), BoxExtent(TVector<T>(Sphere.W)), SphereRadius(Sphere.W)
		{
		}
		/// A box and a sphere: the box's centre and extent, radius the smaller of the sphere's and the extent's.
		TBoxSphereBounds(const TBox<T>& Box, const TSphere<T>& Sphere)
		{
			Box.GetCenterAndExtents(Origin, BoxExtent);
			SphereRadius = FMath::Min(BoxExtent.Size(), (Sphere.Center - Origin).Size() + Sphere.W);
		}

		/// The box Origin +- BoxExtent (valid).
		TBox<T> GetBox() const { return TBox<T>(Origin - BoxExtent, Origin + BoxExtent); }
		/// A box corner: the lowest for Extrema 0, otherwise the highest.
		TVector<T> GetBoxExtrema(int32 Extrema) const { return Extrema ? (Origin + BoxExtent) : (Origin - BoxExtent); }
		/// The sphere.
		TSphere<T> GetSphere() const { return TSphere<T>(Origin, SphereRadius); }
		/// Bounds moved by a transform: the box around the transformed box, the radius scaled by the largest scale
		/// magnitude but never above the new box's half diagonal.
		TBoxSphereBounds TransformBy(const TTransform<T>& Transform) const
		{
			const TBox<T> NewBox = GetBox().TransformBy(Transform);
			TBoxSphereBounds Result;
			NewBox.GetCenterAndExtents(Result.Origin, Result.BoxExtent);
			Result.SphereRadius = FMath::Min(SphereRadius * Transform.GetMaximumAxisScale(), Result.BoxExtent.Size());
			return Result;
		}
		/// Union of two bounds: the box around both boxes; the sphere from the box, capped by the enclosing sphere.
		TBoxSphereBounds operator+(const TBoxSphereBounds& Other) const
		{
			TBox<T> BoundingBox = GetBox();
			BoundingBox += Other.GetBox();
			TBoxSphereBounds Result(BoundingBox);
			const T Far = FMath::Max((Origin - Result.Origin).Size() + SphereRadius,
									 (Other.Origin - Result.Origin).Size() + Other.SphereRadius);
			Result.SphereRadius = FMath::Min(Result.SphereRadius, Far);
			return Result;
		}
		/// Squared distance from Point to the box (0 inside).
		T ComputeSquaredDistanceFromBoxToPoint(const TVector<T>& Point) const
		{
			return GetBox().ComputeSquaredDistanceToPoint(Point);
		}
		/// Bounds grown by ExpandAmount on every side and on the radius.
		TBoxSphereBounds ExpandBy(T ExpandAmount) const
		{
			return TBoxSphereBounds(Origin, BoxExtent + TVector<T>(ExpandAmount), SphereRadius + ExpandAmount);
		}
	};
} // namespace UE::Math
