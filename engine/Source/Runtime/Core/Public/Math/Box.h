#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/MathToString.h"
#include "Math/Vector.h"
#include "Math/Transform.h"

namespace UE::Math
{
	/// An axis-aligned box with a validity flag. A default or ForceInit box is zero and not valid; growing an invalid
	/// box by a point or a valid box makes it exactly that; an invalid operand never widens a box. FBox is double.
	template <typename T>
	struct TBox
	{
		using FReal = T;

		/// Lowest corner.
		TVector<T> Min;
		/// Highest corner.
		TVector<T> Max;
		/// 1 when the box holds something (the engine's uint8 flag), 0 for an empty box.
		uint8 IsValid = 0;

		/// Zero and not valid.
		constexpr TBox() = default;
		/// Zero and not valid.
		explicit constexpr TBox(EForceInit) {}
		/// Valid box with the given corners (not reordered).
		constexpr TBox(const TVector<T>& InMin, const TVector<T>& InMax) : Min(InMin), Max(InMax), IsValid(1) {}
		/// Smallest box around Count points (not valid for none).
		TBox(const TVector<T>* Points, int32 Count)
		{
			for (int32 I = 0; I < Count; ++I)
			{
				*this += Points[I];
			}
		}
		/// Smallest box around the points of a container with begin()/end() (not valid when empty).
		template <typename ContainerType>
		requires requires(const ContainerType& C)
		{
			C.begin();
			C.end();
		}
		explicit TBox(const ContainerType& Points)
		{
			for (const TVector<T>& P : Points)
			{
				*this += P;
			}
		}
		/// From the other precision: implicit when widening, explicit when narrowing.
		template <typename FArg>
		requires(!std::is_same_v<T, FArg> &&
				 std::is_floating_point_v<FArg>) explicit(sizeof(FArg) >
														  sizeof(T)) constexpr TBox(const TBox<FArg>& From)
			: Min(TVector<T>(From.Min)), Max(TVector<T>(From.Max)), IsValid(From.IsValid)
		{
		}
		/// Box of centre Origin and half size Extent.
		static TBox BuildAABB(const TVector<T>& Origin, const TVector<T>& Extent)
		{
			return TBox(Origin - Extent, Origin + Extent);
		}

		/// Exact equality of the corners (the flag is not compared, as in the engine).
		bool operator==(const TBox& Other) const { return Min == Other.Min && Max == Other.Max; }
		/// Corners differ.
		bool operator!=(const TBox& Other) const { return !(*this == Other); }
		/// Corners equal within Tolerance.
		bool Equals(const TBox& Other, T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
		{
			return Min.Equals(Other.Min, Tolerance) && Max.Equals(Other.Max, Tolerance);
		}
		/// Grows to hold Other; an invalid box becomes the point.
		TBox& operator+=(const TVector<T>& Other)
		{
			if (IsValid)
			{
				Min = Min.ComponentMin(Other);
				Max = Max.ComponentMax(Other);
			}
			else
			{
				Min = Max = Other;
				IsValid = 1;
			}
			return *this;
		}
		/// Copy grown to hold Other.
		TBox operator+(const TVector<T>& Other) const { return TBox(*this) += Other; }
		/// Union: an invalid Other changes nothing; an invalid this becomes Other.
		TBox& operator+=(const TBox& Other)
		{
			if (IsValid && Other.IsValid)
			{
				Min = Min.ComponentMin(Other.Min);
				Max = Max.ComponentMax(Other.Max);
			}
			else if (Other.IsValid)
			{
				*this = Other;
			}
			return *this;
		}
		/// Union copy (invalid operands ignored).
		TBox operator+(const TBox& Other) const { return TBox(*this) += Other; }
		/// Corner by index: 0 Min, otherwise Max.
		TVector<T>& operator[](int32 Index) { return Index == 0 ? Min : Max; }

		/// Sets to zero and not valid.
		void Init()
		{
			Min = Max = TVector<T>::ZeroVector;
			IsValid = 0;
		}
		/// Centre: (Min + Max) / 2.
		TVector<T> GetCenter() const { return (Min + Max) * T(0.5); }
		/// Half size: (Max - Min) / 2.
		TVector<T> GetExtent() const { return (Max - Min) * T(0.5); }
		/// Size: Max - Min.
		TVector<T> GetSize() const { return Max - Min; }
		/// Volume (Max - Min product).
		T GetVolume() const { return (Max.X - Min.X) * (Max.Y - Min.Y) * (Max.Z - Min.Z); }
		/// Centre and half size at once.
		void GetCenterAndExtents(TVector<T>& Center, TVector<T>& Extents) const
		{
			Extents = GetExtent();
			Center = Min + Extents;
		}
		/// Box grown by W on every side; the result is valid even when this is not, as the engine's.
		TBox ExpandBy(T W) const { return TBox(Min - TVector<T>(W), Max + TVector<T>(W)); }
		/// Box grown by V on every side.
		TBox ExpandBy(const TVector<T>& V) const { return TBox(Min - V, Max + V); }
		/// Box grown by Neg below and Pos above.
		TBox ExpandBy(const TVector<T>& Neg, const TVector<T>& Pos) const { return TBox(Min - Neg, Max + Pos); }
		/// Box moved by Offset.
		TBox ShiftBy(const TVector<T>& Offset) const { return TBox(Min + Offset, Max + Offset); }
		/// Box of the same size centred at Destination.
		TBox MoveTo(const TVector<T>& Destination) const
		{
			const TVector<T> Offset = Destination - GetCenter();
			return TBox(Min + Offset, Max + Offset);
		}
		/// Strictly inside (a point on a face is outside).
		bool IsInside(const TVector<T>& In) const
		{
			return In.X > Min.X && In.X < Max.X && In.Y > Min.Y && In.Y < Max.Y && In.Z > Min.Z && In.Z < Max.Z;
		}
		/// Inside or on a face.
		bool IsInsideOrOn(const TVector<T>& In) const
		{
			return In.X >= Min.X && In.X <= Max.X && In.Y >= Min.Y && In.Y <= Max.Y && In.Z >= Min.Z && In.Z <= Max.Z;
		}
		/// Other's two corners strictly inside this.
		bool IsInside(const TBox& Other) const { return IsInside(Other.Min) && IsInside(Other.Max); }
		/// Strictly inside in X and Y.
		bool IsInsideXY(const TVector<T>& In) const
		{
			return In.X > Min.X && In.X < Max.X && In.Y > Min.Y && In.Y < Max.Y;
		}
		/// True when the boxes overlap or touch (validity not checked, as in the engine).
		bool Intersect(const TBox& Other) const
		{
			if (Min.X > Other.Max.X || Other.Min.X > Max.X)
			{
				return false;
			}
			if (Min.Y > Other.Max.Y || Other.Min.Y > Max.Y)
			{
				return false;
			}
			if (Min.Z > Other.Max.Z || Other.Min.Z > Max.Z)
			{
				return false;
			}
			return true;
		}
		/// True when the boxes overlap or touch in X and Y.
		bool IntersectXY(const TBox& Other) const
		{
			return !(Min.X > Other.Max.X || Other.Min.X > Max.X || Min.Y > Other.Max.Y || Other.Min.Y > Max.Y);
		}
		/// The common part; a zero invalid box when they do not intersect.
		TBox Overlap(const TBox& Other) const
		{
			if (!Intersect(Other))
			{
				return TBox();
			}
			return TBox(Min.ComponentMax(Other.Min), Max.ComponentMin(Other.Max));
		}
		/// Closest point of the box to Point (Point itself when inside).
		TVector<T> GetClosestPointTo(const TVector<T>& Point) const
		{
			return TVector<T>(FMath::Clamp(Point.X, Min.X, Max.X), FMath::Clamp(Point.Y, Min.Y, Max.Y),
							  FMath::Clamp(Point.Z, Min.Z, Max.Z));
		}
		/// Squared distance from Point to the box (0 inside).
		T ComputeSquaredDistanceToPoint(const TVector<T>& Point) const
		{
			T DistSquared = 0;
			for (int32 Axis = 0; Axis < 3; ++Axis)
			{
				if (Point[Axis] < Min[Axis])
				{
					DistSquared += FMath::Square(Point[Axis] - Min[Axis]);
				}
				else if (Point[Axis] > Max[Axis])
				{
					DistSquared += FMath::Square(Point[Axis] - Max[Axis]);
				}
			}
			return DistSquared;
		}
		/// Distance from Point to the box (0 inside).
		T ComputeDistanceToPoint(const TVector<T>& Point) const
		{
			return FMath::Sqrt(ComputeSquaredDistanceToPoint(Point));
		}
		/// Box around the eight transformed corners; an invalid box stays invalid.
		TBox TransformBy(const TTransform<T>& Transform) const
		{
			return MapCorners([&Transform](const TVector<T>& P) { return Transform.TransformPosition(P); });
		}
		/// Box around the eight corners mapped through a matrix; an invalid box stays invalid.
		TBox TransformBy(const TMatrix<T>& M) const
		{
			return MapCorners([&M](const TVector<T>& P) { return M.TransformPosition(P); });
		}
		/// Box around the corners mapped by the inverse of Transform.
		TBox InverseTransformBy(const TTransform<T>& Transform) const
		{
			return MapCorners([&Transform](const TVector<T>& P) { return Transform.InverseTransformPosition(P); });
		}
		/// Text "IsValid=... Min=(...) Max=(...)".
		auto ToString() const
		{
			return UE::Math::Private::FormatComponents(
				"IsValid=%.0f, Min=(X=%3.3f Y=%3.3f Z=%3.3f), Max=(X=%3.3f Y=%3.3f Z=%3.3f)", IsValid, Min.X, Min.Y,
				Min.Z, Max.X, Max.Y, Max.Z);
		}

	private:
		// The box around the eight corners each mapped through MapPoint; an invalid box stays invalid.
		template <class FMapPoint>
		TBox MapCorners(const FMapPoint& MapPoint) const
		{
			if (!IsValid)
			{
				return TBox();
			}
			TBox Result;
			for (int32 Corner = 0; Corner < 8; ++Corner)
			{
				Result += MapPoint(TVector<T>((Corner & 1) ? Max.X : Min.X, (Corner & 2) ? Max.Y : Min.Y,
											  (Corner & 4) ? Max.Z : Min.Z));
			}
			return Result;
		}
	};
} // namespace UE::Math
