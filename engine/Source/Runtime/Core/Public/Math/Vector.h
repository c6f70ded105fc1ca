#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Axis.h"
#include "Math/MathToString.h"

#include <type_traits>

namespace UE::Math
{
	/// A 3-D vector: a point or direction in centimetres (world space unless stated). FVector is double, FVector3f
	/// float. Unlike the engine, the default constructor zeroes the components.
	template <typename T>
	struct TVector
	{
		static_assert(std::is_floating_point_v<T>, "TVector holds float or double");
		using FReal = T;

		/// X component (forward in the engine's axes).
		T X = 0;
		/// Y component (right).
		T Y = 0;
		/// Z component (up).
		T Z = 0;

		/// (0, 0, 0).
		static const TVector ZeroVector;
		/// (1, 1, 1).
		static const TVector OneVector;
		/// (0, 0, 1).
		static const TVector UpVector;
		/// (0, 0, -1).
		static const TVector DownVector;
		/// (1, 0, 0).
		static const TVector ForwardVector;
		/// (-1, 0, 0).
		static const TVector BackwardVector;
		/// (0, 1, 0).
		static const TVector RightVector;
		/// (0, -1, 0).
		static const TVector LeftVector;
		/// (1, 0, 0).
		static const TVector XAxisVector;
		/// (0, 1, 0).
		static const TVector YAxisVector;
		/// (0, 0, 1).
		static const TVector ZAxisVector;

		/// Zero vector.
		constexpr TVector() = default;
		/// All three components set to InF.
		explicit constexpr TVector(T InF) : X(InF), Y(InF), Z(InF) {}
		/// From components.
		constexpr TVector(T InX, T InY, T InZ) : X(InX), Y(InY), Z(InZ) {}
		/// Zero vector (either force-init form).
		explicit constexpr TVector(EForceInit) : X(0), Y(0), Z(0) {}
		/// From a 2-D vector and a Z.
		constexpr TVector(const TVector2<T>& V, T InZ);
		/// From the X, Y, Z of a 4-D vector.
		explicit constexpr TVector(const TVector4<T>& V);
		/// From a linear colour (R, G, B).
		explicit TVector(const FLinearColor& Color);
		/// From an integer vector.
		explicit constexpr TVector(const TIntVector3<int32>& V);
		/// From the other precision: implicit when widening (float to double), explicit when narrowing.
		template <typename FArg>
		requires(!std::is_same_v<T, FArg> &&
				 std::is_floating_point_v<FArg>) explicit(sizeof(FArg) >
														  sizeof(T)) constexpr TVector(const TVector<FArg>& From)
			: X(T(From.X)), Y(T(From.Y)), Z(T(From.Z))
		{
		}

		// ---- Operators --------------------------------------------------------------------------------------------

		/// Component-wise sum.
		constexpr TVector operator+(const TVector& V) const { return TVector(X + V.X, Y + V.Y, Z + V.Z); }
		/// Component-wise difference.
		constexpr TVector operator-(const TVector& V) const { return TVector(X - V.X, Y - V.Y, Z - V.Z); }
		/// Component-wise product.
		constexpr TVector operator*(const TVector& V) const { return TVector(X * V.X, Y * V.Y, Z * V.Z); }
		/// Component-wise quotient.
		constexpr TVector operator/(const TVector& V) const { return TVector(X / V.X, Y / V.Y, Z / V.Z); }
		/// Bias added to every component.
		template <typename FArg>
		requires std::is_arithmetic_v<FArg>
		constexpr TVector operator+(FArg Bias) const { return TVector(X + T(Bias), Y + T(Bias), Z + T(Bias)); }
		/// Bias subtracted from every component.
		template <typename FArg>
		requires std::is_arithmetic_v<FArg>
		constexpr TVector operator-(FArg Bias) const { return TVector(X - T(Bias), Y - T(Bias), Z - T(Bias)); }
		/// Scaled by a scalar.
		template <typename FArg>
		requires std::is_arithmetic_v<FArg>
		constexpr TVector operator*(FArg Scale) const { return TVector(X * T(Scale), Y * T(Scale), Z * T(Scale)); }
		/// Divided by a scalar (no zero guard, as in the engine).
		template <typename FArg>
		requires std::is_arithmetic_v<FArg>
		constexpr TVector operator/(FArg Scale) const
		{
			const T RScale = T(1) / T(Scale);
			return TVector(X * RScale, Y * RScale, Z * RScale);
		}
		/// Negation.
		constexpr TVector operator-() const { return TVector(-X, -Y, -Z); }
		/// Adds V.
		constexpr TVector& operator+=(const TVector& V)
		{
			X += V.X;
			Y += V.Y;
			Z += V.Z;
			return *this;
		}
		/// Subtracts V.
		constexpr TVector& operator-=(const TVector& V)
		{
			X -= V.X;
			Y -= V.Y;
			Z -= V.Z;
			return *this;
		}
		/// Component-wise multiply by V.
		constexpr TVector& operator*=(const TVector& V)
		{
			X *= V.X;
			Y *= V.Y;
			Z *= V.Z;
			return *this;
		}
		/// Component-wise divide by V.
		constexpr TVector& operator/=(const TVector& V)
		{
			X /= V.X;
			Y /= V.Y;
			Z /= V.Z;
			return *this;
		}
		/// Scales by a scalar.
		template <typename FArg>
		requires std::is_arithmetic_v<FArg>
		constexpr TVector& operator*=(FArg Scale)
		{
			X *= T(Scale);
			Y *= T(Scale);
			Z *= T(Scale);
			return *this;
		}
		/// Divides by a scalar.
		template <typename FArg>
		requires std::is_arithmetic_v<FArg>
		constexpr TVector& operator/=(FArg Scale)
		{
			const T RV = T(1) / T(Scale);
			X *= RV;
			Y *= RV;
			Z *= RV;
			return *this;
		}
		/// Exact equality of all components.
		constexpr bool operator==(const TVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
		/// Any component differs.
		constexpr bool operator!=(const TVector& V) const { return !(*this == V); }
		/// Cross product.
		constexpr TVector operator^(const TVector& V) const
		{
			return TVector(Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X);
		}
		/// Dot product.
		constexpr T operator|(const TVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
		/// Component by index 0..2 (other indices give Z).
		constexpr T& operator[](int32 Index) { return (Index == 0) ? X : ((Index == 1) ? Y : Z); }
		/// Component by index 0..2 (other indices give Z).
		constexpr T operator[](int32 Index) const { return (Index == 0) ? X : ((Index == 1) ? Y : Z); }
		/// Component by index 0..2.
		constexpr T& Component(int32 Index) { return (*this)[Index]; }
		/// Component by index 0..2.
		constexpr T Component(int32 Index) const { return (*this)[Index]; }
		/// Component for an axis (None gives 0).
		T GetComponentForAxis(EAxis::Type Axis) const
		{
			return (Axis == EAxis::X) ? X : ((Axis == EAxis::Y) ? Y : ((Axis == EAxis::Z) ? Z : T(0)));
		}
		/// Sets the component for an axis (None does nothing).
		void SetComponentForAxis(EAxis::Type Axis, T Component)
		{
			if (Axis == EAxis::X)
			{
				X = Component;
			}
			else if (Axis == EAxis::Y)
			{
				Y = Component;
			}
			else if (Axis == EAxis::Z)
			{
				Z = Component;
			}
		}
		/// Sets all components.
		void Set(T InX, T InY, T InZ)
		{
			X = InX;
			Y = InY;
			Z = InZ;
		}

		// ---- Statics ----------------------------------------------------------------------------------------------

		/// A ^ B.
		static constexpr TVector CrossProduct(const TVector& A, const TVector& B) { return A ^ B; }
		/// A | B.
		static constexpr T DotProduct(const TVector& A, const TVector& B) { return A | B; }
		/// Distance between two points.
		static T Dist(const TVector& V1, const TVector& V2) { return FMath::Sqrt(DistSquared(V1, V2)); }
		/// Distance between two points.
		static T Distance(const TVector& V1, const TVector& V2) { return Dist(V1, V2); }
		/// Distance in the XY plane.
		static T DistXY(const TVector& V1, const TVector& V2) { return FMath::Sqrt(DistSquaredXY(V1, V2)); }
		/// Distance in the XY plane.
		static T Dist2D(const TVector& V1, const TVector& V2) { return DistXY(V1, V2); }
		/// Squared distance between two points.
		static constexpr T DistSquared(const TVector& V1, const TVector& V2)
		{
			return FMath::Square(V2.X - V1.X) + FMath::Square(V2.Y - V1.Y) + FMath::Square(V2.Z - V1.Z);
		}
		/// Squared distance in the XY plane.
		static constexpr T DistSquaredXY(const TVector& V1, const TVector& V2)
		{
			return FMath::Square(V2.X - V1.X) + FMath::Square(V2.Y - V1.Y);
		}
		/// Squared distance in the XY plane.
		static constexpr T DistSquared2D(const TVector& V1, const TVector& V2) { return DistSquaredXY(V1, V2); }
		/// V minus its part along the plane's unit normal: V - (V | N) N.
		static TVector VectorPlaneProject(const TVector& V, const TVector& PlaneNormal)
		{
			return V - V.ProjectOnToNormal(PlaneNormal);
		}
		/// Signed distance of Point from the plane through PlaneBase with unit normal PlaneNormal.
		static T PointPlaneDist(const TVector& Point, const TVector& PlaneBase, const TVector& PlaneNormal)
		{
			return (Point - PlaneBase) | PlaneNormal;
		}
		/// Point moved onto the plane through PlaneBase with unit normal PlaneNormal.
		static TVector PointPlaneProject(const TVector& Point, const TVector& PlaneBase, const TVector& PlaneNormal)
		{
			return Point - PlaneNormal * PointPlaneDist(Point, PlaneBase, PlaneNormal);
		}
		/// True when two unit normals are parallel: |N1 | N2| >= ParallelCosineThreshold.
		static bool Parallel(const TVector& Normal1, const TVector& Normal2,
							 T ParallelCosineThreshold = T(UE_THRESH_NORMALS_ARE_PARALLEL))
		{
			return FMath::Abs(Normal1 | Normal2) >= ParallelCosineThreshold;
		}
		/// True when two unit normals point the same way: N1 | N2 >= ParallelCosineThreshold.
		static bool Coincident(const TVector& Normal1, const TVector& Normal2,
							   T ParallelCosineThreshold = T(UE_THRESH_NORMALS_ARE_PARALLEL))
		{
			return (Normal1 | Normal2) >= ParallelCosineThreshold;
		}
		/// True when two unit normals are orthogonal: |N1 | N2| <= OrthogonalCosineThreshold.
		static bool Orthogonal(const TVector& Normal1, const TVector& Normal2,
							   T OrthogonalCosineThreshold = T(UE_THRESH_NORMALS_ARE_ORTHOGONAL))
		{
			return FMath::Abs(Normal1 | Normal2) <= OrthogonalCosineThreshold;
		}
		/// True when two points differ by less than UE_THRESH_POINTS_ARE_SAME in every component.
		static bool PointsAreSame(const TVector& P, const TVector& Q)
		{
			return FMath::Abs(P.X - Q.X) < T(UE_THRESH_POINTS_ARE_SAME) &&
				   FMath::Abs(P.Y - Q.Y) < T(UE_THRESH_POINTS_ARE_SAME) &&
				   FMath::Abs(P.Z - Q.Z) < T(UE_THRESH_POINTS_ARE_SAME);
		}
		/// Scalar triple product X | (Y ^ Z).
		static constexpr T Triple(const TVector& X, const TVector& Y, const TVector& Z) { return X | (Y ^ Z); }

		// ---- Size and direction -----------------------------------------------------------------------------------

		/// Length.
		T Size() const { return FMath::Sqrt(X * X + Y * Y + Z * Z); }
		/// Length.
		T Length() const { return Size(); }
		/// Squared length.
		constexpr T SizeSquared() const { return X * X + Y * Y + Z * Z; }
		/// Squared length.
		constexpr T SquaredLength() const { return SizeSquared(); }
		/// Length of (X, Y).
		T Size2D() const { return FMath::Sqrt(X * X + Y * Y); }
		/// Squared length of (X, Y).
		constexpr T SizeSquared2D() const { return X * X + Y * Y; }
		/// True when every component's magnitude is <= Tolerance (default UE_KINDA_SMALL_NUMBER).
		bool IsNearlyZero(T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
		{
			return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
		}
		/// True when every component is exactly 0.
		constexpr bool IsZero() const { return X == T(0) && Y == T(0) && Z == T(0); }
		/// True when |SizeSquared - 1| < LengthSquaredTolerance.
		bool IsUnit(T LengthSquaredTolerance = T(UE_KINDA_SMALL_NUMBER)) const
		{
			return FMath::Abs(T(1) - SizeSquared()) < LengthSquaredTolerance;
		}
		/// True when the length is within UE_THRESH_VECTOR_NORMALIZED of 1 (in squared size).
		bool IsNormalized() const { return FMath::Abs(T(1) - SizeSquared()) < T(UE_THRESH_VECTOR_NORMALIZED); }
		/// Scales to unit length in place when the squared size exceeds Tolerance; returns false (unchanged) otherwise.
		bool Normalize(T Tolerance = T(UE_SMALL_NUMBER))
		{
			const T SquareSum = SizeSquared();
			if (SquareSum > Tolerance)
			{
				const T Scale = FMath::InvSqrt(SquareSum);
				X *= Scale;
				Y *= Scale;
				Z *= Scale;
				return true;
			}
			return false;
		}
		/// Unit vector: itself when the squared size is exactly 1, ResultIfZero (default zero) when it is below
		/// Tolerance, otherwise scaled by the inverse square root.
		TVector GetSafeNormal(T Tolerance = T(UE_SMALL_NUMBER), const TVector& ResultIfZero = ZeroVector) const
		{
			const T SquareSum = SizeSquared();
			if (SquareSum == T(1))
			{
				return *this;
			}
			if (SquareSum < Tolerance)
			{
				return ResultIfZero;
			}
			const T Scale = FMath::InvSqrt(SquareSum);
			return TVector(X * Scale, Y * Scale, Z * Scale);
		}
		/// Unit vector of (X, Y, 0), with the same rules as GetSafeNormal on the XY size.
		TVector GetSafeNormal2D(T Tolerance = T(UE_SMALL_NUMBER), const TVector& ResultIfZero = ZeroVector) const
		{
			const T SquareSum = X * X + Y * Y;
			if (SquareSum == T(1))
			{
				return TVector(X, Y, T(0));
			}
			if (SquareSum < Tolerance)
			{
				return ResultIfZero;
			}
			const T Scale = FMath::InvSqrt(SquareSum);
			return TVector(X * Scale, Y * Scale, T(0));
		}
		/// Unit vector without a zero check (NaN or inf for a zero vector).
		TVector GetUnsafeNormal() const { return *this * FMath::InvSqrt(SizeSquared()); }
		/// Unit vector of (X, Y, 0) without a zero check.
		TVector GetUnsafeNormal2D() const { return TVector(X, Y, T(0)) * FMath::InvSqrt(X * X + Y * Y); }
		/// Direction and length at once; (zero, 0) when the length is below UE_SMALL_NUMBER.
		void ToDirectionAndLength(TVector& OutDir, T& OutLength) const
		{
			OutLength = Size();
			if (OutLength > T(UE_SMALL_NUMBER))
			{
				OutDir = *this * (T(1) / OutLength);
			}
			else
			{
				OutDir = ZeroVector;
			}
		}
		/// Copy scaled down to at most MaxSize long; zero when MaxSize < UE_KINDA_SMALL_NUMBER.
		TVector GetClampedToMaxSize(T MaxSize) const
		{
			if (MaxSize < T(UE_KINDA_SMALL_NUMBER))
			{
				return ZeroVector;
			}
			const T VSq = SizeSquared();
			if (VSq > MaxSize * MaxSize)
			{
				return *this * (MaxSize * FMath::InvSqrt(VSq));
			}
			return *this;
		}
		/// Copy whose (X, Y) is scaled down to at most MaxSize long, Z kept; zero XY when MaxSize is tiny.
		TVector GetClampedToMaxSize2D(T MaxSize) const
		{
			if (MaxSize < T(UE_KINDA_SMALL_NUMBER))
			{
				return TVector(T(0), T(0), Z);
			}
			const T VSq2D = SizeSquared2D();
			if (VSq2D > MaxSize * MaxSize)
			{
				const T Scale = MaxSize * FMath::InvSqrt(VSq2D);
				return TVector(X * Scale, Y * Scale, Z);
			}
			return *this;
		}
		/// Copy with its length clamped to [Min, Max] (zero stays zero).
		TVector GetClampedToSize(T Min, T Max) const
		{
			T VecSize = Size();
			const TVector VecDir = (VecSize > T(UE_SMALL_NUMBER)) ? (*this / VecSize) : ZeroVector;
			VecSize = FMath::Clamp(VecSize, Min, Max);
			return VecDir * VecSize;
		}
		/// Every component clamped to [-Radius, Radius].
		TVector BoundToCube(T Radius) const
		{
			return TVector(FMath::Clamp(X, -Radius, Radius), FMath::Clamp(Y, -Radius, Radius),
						   FMath::Clamp(Z, -Radius, Radius));
		}
		/// Every component clamped between Min's and Max's.
		TVector BoundToBox(const TVector& Min, const TVector& Max) const
		{
			return TVector(FMath::Clamp(X, Min.X, Max.X), FMath::Clamp(Y, Min.Y, Max.Y), FMath::Clamp(Z, Min.Z, Max.Z));
		}

		// ---- Component queries ------------------------------------------------------------------------------------

		/// Equal within Tolerance per component (default UE_KINDA_SMALL_NUMBER).
		bool Equals(const TVector& V, T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
		{
			return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance &&
				   FMath::Abs(Z - V.Z) <= Tolerance;
		}
		/// True when all components are equal within Tolerance.
		bool AllComponentsEqual(T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
		{
			return FMath::Abs(X - Y) <= Tolerance && FMath::Abs(X - Z) <= Tolerance && FMath::Abs(Y - Z) <= Tolerance;
		}
		/// True when all components are equal within Tolerance.
		bool IsUniform(T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const { return AllComponentsEqual(Tolerance); }
		/// True when any component is NaN or infinite.
		bool ContainsNaN() const { return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z); }
		/// Largest component.
		T GetMax() const { return FMath::Max(FMath::Max(X, Y), Z); }
		/// Smallest component.
		T GetMin() const { return FMath::Min(FMath::Min(X, Y), Z); }
		/// Largest component magnitude.
		T GetAbsMax() const { return FMath::Max(FMath::Max(FMath::Abs(X), FMath::Abs(Y)), FMath::Abs(Z)); }
		/// Smallest component magnitude.
		T GetAbsMin() const { return FMath::Min(FMath::Min(FMath::Abs(X), FMath::Abs(Y)), FMath::Abs(Z)); }
		/// Component magnitudes.
		TVector GetAbs() const { return TVector(FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)); }
		/// Component-wise minimum with Other.
		TVector ComponentMin(const TVector& Other) const
		{
			return TVector(FMath::Min(X, Other.X), FMath::Min(Y, Other.Y), FMath::Min(Z, Other.Z));
		}
		/// Component-wise maximum with Other.
		TVector ComponentMax(const TVector& Other) const
		{
			return TVector(FMath::Max(X, Other.X), FMath::Max(Y, Other.Y), FMath::Max(Z, Other.Z));
		}
		/// Per component 1 for >= 0, -1 otherwise.
		TVector GetSignVector() const
		{
			return TVector(X >= T(0) ? T(1) : T(-1), Y >= T(0) ? T(1) : T(-1), Z >= T(0) ? T(1) : T(-1));
		}
		/// Per component 1 / value, 0 for an exact 0 component.
		TVector Reciprocal() const
		{
			return TVector(X != T(0) ? T(1) / X : T(0), Y != T(0) ? T(1) / Y : T(0), Z != T(0) ? T(1) / Z : T(0));
		}
		/// Every component snapped to GridSz.
		TVector GridSnap(T GridSz) const
		{
			return TVector(FMath::GridSnap(X, GridSz), FMath::GridSnap(Y, GridSz), FMath::GridSnap(Z, GridSz));
		}

		// ---- Projection and rotation ------------------------------------------------------------------------------

		/// Projection onto A (any length): A * ((this | A) / (A | A)); NaN for a zero A.
		TVector ProjectOnTo(const TVector& A) const { return A * ((*this | A) / (A | A)); }
		/// Projection onto a unit normal: Normal * (this | Normal).
		TVector ProjectOnToNormal(const TVector& Normal) const { return Normal * (*this | Normal); }
		/// Reflection about a plane with unit normal MirrorNormal: this - 2 (this | N) N.
		TVector MirrorByVector(const TVector& MirrorNormal) const
		{
			return *this - MirrorNormal * (T(2) * (*this | MirrorNormal));
		}
		/// Rotated by AngleDeg degrees about the unit Axis (right-handed about the axis, as the engine's formula).
		TVector RotateAngleAxis(T AngleDeg, const TVector& Axis) const
		{
			return RotateAngleAxisRad(FMath::DegreesToRadians(AngleDeg), Axis);
		}
		/// Rotated by AngleRad radians about the unit Axis.
		TVector RotateAngleAxisRad(T AngleRad, const TVector& Axis) const
		{
			T S, C;
			FMath::SinCos(&S, &C, AngleRad);
			const T XX = Axis.X * Axis.X, YY = Axis.Y * Axis.Y, ZZ = Axis.Z * Axis.Z;
			const T XY = Axis.X * Axis.Y, YZ = Axis.Y * Axis.Z, ZX = Axis.Z * Axis.X;
			const T XS = Axis.X * S, YS = Axis.Y * S, ZS = Axis.Z * S;
			const T OMC = T(1) - C;
			return TVector((OMC * XX + C) * X + (OMC * XY - ZS) * Y + (OMC * ZX + YS) * Z,
						   (OMC * XY + ZS) * X + (OMC * YY + C) * Y + (OMC * YZ - XS) * Z,
						   (OMC * ZX - YS) * X + (OMC * YZ + XS) * Y + (OMC * ZZ + C) * Z);
		}
		/// Two unit vectors that, with this unit vector, form an orthonormal basis.
		void FindBestAxisVectors(TVector& Axis1, TVector& Axis2) const
		{
			const T NX = FMath::Abs(X), NY = FMath::Abs(Y), NZ = FMath::Abs(Z);
			if (NZ > NX && NZ > NY)
			{
				Axis1 = TVector(1, 0, 0);
			}
			else
			{
				Axis1 = TVector(0, 0, 1);
			}
			const TVector Tmp = Axis1 - *this * (Axis1 | *this);
			Axis1 = Tmp.GetSafeNormal();
			Axis2 = Axis1 ^ *this;
		}
		/// Yaw of the XY direction in radians, in [-pi, pi].
		T HeadingAngle() const
		{
			TVector PlaneDir = *this;
			PlaneDir.Z = T(0);
			PlaneDir = PlaneDir.GetSafeNormal();
			T Angle = FMath::Acos(PlaneDir.X);
			if (PlaneDir.Y < T(0))
			{
				Angle *= T(-1);
			}
			return Angle;
		}
		/// Cosine of the angle between the XY parts of this and B (both normalised in 2-D first).
		T CosineAngle2D(TVector B) const
		{
			TVector A(*this);
			A.Z = T(0);
			B.Z = T(0);
			A.Normalize();
			B.Normalize();
			return A | B;
		}
		/// Rotator pointing along this direction: yaw atan2(Y, X), pitch atan2(Z, |XY|), roll 0 (degrees).
		TRotator<T> Rotation() const;
		/// Same as Rotation().
		TRotator<T> ToOrientationRotator() const;
		/// Quaternion pointing along this direction (no roll), from the half angles of yaw and pitch.
		TQuat<T> ToOrientationQuat() const;
		/// Text "X=... Y=... Z=..." with three decimals.
		auto ToString() const { return UE::Math::Private::FormatComponents("X=%3.3f Y=%3.3f Z=%3.3f", X, Y, Z); }
	};

	template <typename T>
	const TVector<T> TVector<T>::ZeroVector(0, 0, 0);
	template <typename T>
	const TVector<T> TVector<T>::OneVector(1, 1, 1);
	template <typename T>
	const TVector<T> TVector<T>::UpVector(0, 0, 1);
	template <typename T>
	const TVector<T> TVector<T>::DownVector(0, 0, -1);
	template <typename T>
	const TVector<T> TVector<T>::ForwardVector(1, 0, 0);
	template <typename T>
	const TVector<T> TVector<T>::BackwardVector(-1, 0, 0);
	template <typename T>
	const TVector<T> TVector<T>::RightVector(0, 1, 0);
	template <typename T>
	const TVector<T> TVector<T>::LeftVector(0, -1, 0);
	template <typename T>
	const TVector<T> TVector<T>::XAxisVector(1, 0, 0);
	template <typename T>
	const TVector<T> TVector<T>::YAxisVector(0, 1, 0);
	template <typename T>
	const TVector<T> TVector<T>::ZAxisVector(0, 0, 1);

	/// Scalar times vector.
	template <typename T, typename FArg>
	requires std::is_arithmetic_v<FArg>
	constexpr TVector<T> operator*(FArg Scale, const TVector<T>& V)
	{
		return V * Scale;
	}

	template <typename T>
	TRotator<T> TVector<T>::Rotation() const
	{
		return ToOrientationRotator();
	}

	template <typename T>
	TRotator<T> TVector<T>::ToOrientationRotator() const
	{
		const T Yaw = FMath::RadiansToDegrees(FMath::Atan2(Y, X));
		const T Pitch = FMath::RadiansToDegrees(FMath::Atan2(Z, FMath::Sqrt(X * X + Y * Y)));
		return TRotator<T>(Pitch, Yaw, T(0));
	}

	template <typename T>
	TQuat<T> TVector<T>::ToOrientationQuat() const
	{
		const T YawRad = FMath::Atan2(Y, X);
		const T PitchRad = FMath::Atan2(Z, FMath::Sqrt(X * X + Y * Y));
		T SP, SY, CP, CY;
		FMath::SinCos(&SP, &CP, PitchRad * T(0.5));
		FMath::SinCos(&SY, &CY, YawRad * T(0.5));
		return TQuat<T>(SP * SY, -SP * CY, CP * SY, CP * CY);
	}
} // namespace UE::Math

/// Hash of a vector's bits, for TMap and TSet keys.
template <typename T>
uint32 GetTypeHash(const UE::Math::TVector<T>& V)
{
	return UE::Math::Private::HashComponents(V.X, V.Y, V.Z);
}

#include "Math/Vector2D.h"
#include "Math/Vector4.h"
#include "Math/IntVector.h"
#include "Math/Rotator.h"
#include "Math/Quat.h"
