#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"

#include <type_traits>

namespace UE::Math
{
	/// A 4x4 matrix in the engine's row-vector form: a point P maps to P * M, rows 0..2 are the images of the X, Y, Z
	/// axes and row 3 is the origin. Only what rotations and transforms need. The default constructor gives identity.
	template <typename T>
	struct TMatrix
	{
		/// Elements, M[Row][Column].
		T M[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

		/// The identity matrix.
		static const TMatrix Identity;

		/// Identity.
		constexpr TMatrix() = default;
		/// All zero.
		explicit constexpr TMatrix(EForceInit) : M{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}} {}
		/// From axis rows and an origin row (W column 0, 0, 0, 1).
		constexpr TMatrix(const TVector<T>& InX, const TVector<T>& InY, const TVector<T>& InZ, const TVector<T>& InW)
			: M{{InX.X, InX.Y, InX.Z, 0}, {InY.X, InY.Y, InY.Z, 0}, {InZ.X, InZ.Y, InZ.Z, 0}, {InW.X, InW.Y, InW.Z, 1}}
		{
		}

		/// Product: applying the result is applying this, then Other.
		TMatrix operator*(const TMatrix& Other) const
		{
			TMatrix Result(ForceInitToZero);
			for (int32 Row = 0; Row < 4; ++Row)
			{
				for (int32 Col = 0; Col < 4; ++Col)
				{
					T Sum = 0;
					for (int32 K = 0; K < 4; ++K)
					{
						Sum += M[Row][K] * Other.M[K][Col];
					}
					Result.M[Row][Col] = Sum;
				}
			}
			return Result;
		}
		/// Exact equality of all elements.
		bool operator==(const TMatrix& Other) const
		{
			for (int32 Row = 0; Row < 4; ++Row)
			{
				for (int32 Col = 0; Col < 4; ++Col)
				{
					if (M[Row][Col] != Other.M[Row][Col])
					{
						return false;
					}
				}
			}
			return true;
		}
		/// Equal within Tolerance per element.
		bool Equals(const TMatrix& Other, T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
		{
			for (int32 Row = 0; Row < 4; ++Row)
			{
				for (int32 Col = 0; Col < 4; ++Col)
				{
					if (FMath::Abs(M[Row][Col] - Other.M[Row][Col]) > Tolerance)
					{
						return false;
					}
				}
			}
			return true;
		}
		/// Point mapped through the matrix (axes and origin; W of the result ignored).
		TVector<T> TransformPosition(const TVector<T>& V) const
		{
			return TVector<T>(V.X * M[0][0] + V.Y * M[1][0] + V.Z * M[2][0] + M[3][0],
							  V.X * M[0][1] + V.Y * M[1][1] + V.Z * M[2][1] + M[3][1],
							  V.X * M[0][2] + V.Y * M[1][2] + V.Z * M[2][2] + M[3][2]);
		}
		/// Direction mapped through the axes only (no origin).
		TVector<T> TransformVector(const TVector<T>& V) const
		{
			return TVector<T>(V.X * M[0][0] + V.Y * M[1][0] + V.Z * M[2][0],
							  V.X * M[0][1] + V.Y * M[1][1] + V.Z * M[2][1],
							  V.X * M[0][2] + V.Y * M[1][2] + V.Z * M[2][2]);
		}
		/// Transposed copy (for a pure rotation, its inverse).
		TMatrix GetTransposed() const
		{
			TMatrix Result;
			for (int32 Row = 0; Row < 4; ++Row)
			{
				for (int32 Col = 0; Col < 4; ++Col)
				{
					Result.M[Row][Col] = M[Col][Row];
				}
			}
			return Result;
		}
		/// Determinant of the upper 3x3 (the 4x4 one for the affine matrices used here).
		T Determinant() const
		{
			return M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) -
				   M[1][0] * (M[0][1] * M[2][2] - M[0][2] * M[2][1]) +
				   M[2][0] * (M[0][1] * M[1][2] - M[0][2] * M[1][1]);
		}
		/// Row of an axis, with any scale (X gives row 0; None gives zero).
		TVector<T> GetScaledAxis(EAxis::Type Axis) const
		{
			switch (Axis)
			{
				case EAxis::X:
					return TVector<T>(M[0][0], M[0][1], M[0][2]);
				case EAxis::Y:
					return TVector<T>(M[1][0], M[1][1], M[1][2]);
				case EAxis::Z:
					return TVector<T>(M[2][0], M[2][1], M[2][2]);
				default:
					return TVector<T>::ZeroVector;
			}
		}
		/// Unit row of an axis.
		TVector<T> GetUnitAxis(EAxis::Type Axis) const { return GetScaledAxis(Axis).GetSafeNormal(); }
		/// The three scaled axis rows.
		void GetScaledAxes(TVector<T>& X, TVector<T>& Y, TVector<T>& Z) const
		{
			X = GetScaledAxis(EAxis::X);
			Y = GetScaledAxis(EAxis::Y);
			Z = GetScaledAxis(EAxis::Z);
		}
		/// Sets an axis row (0..2).
		void SetAxis(int32 I, const TVector<T>& Axis)
		{
			M[I][0] = Axis.X;
			M[I][1] = Axis.Y;
			M[I][2] = Axis.Z;
		}
		/// Origin row.
		TVector<T> GetOrigin() const { return TVector<T>(M[3][0], M[3][1], M[3][2]); }
		/// Sets the origin row.
		void SetOrigin(const TVector<T>& NewOrigin)
		{
			M[3][0] = NewOrigin.X;
			M[3][1] = NewOrigin.Y;
			M[3][2] = NewOrigin.Z;
		}
		/// Lengths of the three axis rows.
		TVector<T> GetScaleVector() const
		{
			return TVector<T>(GetScaledAxis(EAxis::X).Size(), GetScaledAxis(EAxis::Y).Size(),
							  GetScaledAxis(EAxis::Z).Size());
		}
		/// Rotator of the axes: pitch and yaw from the X row, roll from the Y and Z rows (scale ignored).
		TRotator<T> Rotator() const
		{
			const TVector<T> XAxis = GetScaledAxis(EAxis::X);
			const TVector<T> YAxis = GetScaledAxis(EAxis::Y);
			const TVector<T> ZAxis = GetScaledAxis(EAxis::Z);
			const T RadToDeg = T(180.0 / UE_DOUBLE_PI);
			TRotator<T> Rotator(FMath::Atan2(XAxis.Z, FMath::Sqrt(FMath::Square(XAxis.X) + FMath::Square(XAxis.Y))) *
									RadToDeg,
								FMath::Atan2(XAxis.Y, XAxis.X) * RadToDeg, T(0));
			const TVector<T> SYAxis = TRotationMatrix<T>(Rotator).GetScaledAxis(EAxis::Y);
			Rotator.Roll = FMath::Atan2(ZAxis | SYAxis, YAxis | SYAxis) * RadToDeg;
			return Rotator;
		}
		/// Quaternion of the rotation part (the axes must be unit length and orthogonal).
		TQuat<T> ToQuat() const { return TQuat<T>(*this); }
		/// True when any element is NaN or infinite.
		bool ContainsNaN() const
		{
			for (int32 Row = 0; Row < 4; ++Row)
			{
				for (int32 Col = 0; Col < 4; ++Col)
				{
					if (!FMath::IsFinite(M[Row][Col]))
					{
						return true;
					}
				}
			}
			return false;
		}
	};

	template <typename T>
	const TMatrix<T> TMatrix<T>::Identity{};

	/// The rotation matrix of a rotator, and the engine's builders of a rotation from one or two axes.
	template <typename T>
	struct TRotationMatrix : public TMatrix<T>
	{
		using TMatrix<T>::M;

		/// Rows are the rotator's rotated X, Y and Z axes.
		explicit TRotationMatrix(const TRotator<T>& Rot)
		{
			T SP, SY, SR, CP, CY, CR;
			FMath::SinCos(&SP, &CP, FMath::DegreesToRadians(Rot.Pitch));
			FMath::SinCos(&SY, &CY, FMath::DegreesToRadians(Rot.Yaw));
			FMath::SinCos(&SR, &CR, FMath::DegreesToRadians(Rot.Roll));
			M[0][0] = CP * CY;
			M[0][1] = CP * SY;
			M[0][2] = SP;
			M[0][3] = 0;
			M[1][0] = SR * SP * CY - CR * SY;
			M[1][1] = SR * SP * SY + CR * CY;
			M[1][2] = -SR * CP;
			M[1][3] = 0;
			M[2][0] = -(CR * SP * CY + SR * SY);
			M[2][1] = CY * SR - CR * SP * SY;
			M[2][2] = CR * CP;
			M[2][3] = 0;
			M[3][0] = 0;
			M[3][1] = 0;
			M[3][2] = 0;
			M[3][3] = 1;
		}

		/// Matrix of a rotator.
		static TMatrix<T> Make(const TRotator<T>& Rot) { return TRotationMatrix(Rot); }
		/// Matrix of a quaternion.
		static TMatrix<T> Make(const TQuat<T>& Rot) { return Rot.ToMatrix(); }

		/// Rotation whose X axis is the direction of XAxis; Y is horizontal where possible (world Z is the up hint,
		/// world X when XAxis is vertical). A zero XAxis gives the identity.
		static TMatrix<T> MakeFromX(const TVector<T>& XAxis)
		{
			const TVector<T> NewX = PrimaryOr(XAxis, TVector<T>(1, 0, 0));
			const TVector<T> Up =
				(FMath::Abs(NewX.Z) < T(1) - T(UE_KINDA_SMALL_NUMBER)) ? TVector<T>(0, 0, 1) : TVector<T>(1, 0, 0);
			const TVector<T> NewY = (Up ^ NewX).GetSafeNormal();
			const TVector<T> NewZ = NewX ^ NewY;
			return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
		}
		/// Rotation whose Y axis is the direction of YAxis (hint world Z, or world X when YAxis is vertical).
		static TMatrix<T> MakeFromY(const TVector<T>& YAxis)
		{
			const TVector<T> NewY = PrimaryOr(YAxis, TVector<T>(0, 1, 0));
			const TVector<T> Up =
				(FMath::Abs(NewY.Z) < T(1) - T(UE_KINDA_SMALL_NUMBER)) ? TVector<T>(0, 0, 1) : TVector<T>(1, 0, 0);
			const TVector<T> NewZ = (Up ^ NewY).GetSafeNormal();
			const TVector<T> NewX = NewY ^ NewZ;
			return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
		}
		/// Rotation whose Z axis is the direction of ZAxis (hint world Z, or world X when ZAxis is vertical).
		static TMatrix<T> MakeFromZ(const TVector<T>& ZAxis)
		{
			const TVector<T> NewZ = PrimaryOr(ZAxis, TVector<T>(0, 0, 1));
			const TVector<T> Up =
				(FMath::Abs(NewZ.Z) < T(1) - T(UE_KINDA_SMALL_NUMBER)) ? TVector<T>(0, 0, 1) : TVector<T>(1, 0, 0);
			const TVector<T> NewX = (Up ^ NewZ).GetSafeNormal();
			const TVector<T> NewY = NewZ ^ NewX;
			return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
		}
		/// X exact, Y as close to YAxis as an orthonormal basis allows.
		static TMatrix<T> MakeFromXY(const TVector<T>& XAxis, const TVector<T>& YAxis)
		{
			const TVector<T> NewX = PrimaryOr(XAxis, TVector<T>(1, 0, 0));
			const TVector<T> Norm = SecondaryFor(NewX, YAxis);
			const TVector<T> NewZ = (NewX ^ Norm).GetSafeNormal();
			const TVector<T> NewY = NewZ ^ NewX;
			return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
		}
		/// X exact, Z as close to ZAxis as an orthonormal basis allows.
		static TMatrix<T> MakeFromXZ(const TVector<T>& XAxis, const TVector<T>& ZAxis)
		{
			const TVector<T> NewX = PrimaryOr(XAxis, TVector<T>(1, 0, 0));
			const TVector<T> Norm = SecondaryFor(NewX, ZAxis);
			const TVector<T> NewY = (Norm ^ NewX).GetSafeNormal();
			const TVector<T> NewZ = NewX ^ NewY;
			return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
		}
		/// Y exact, X as close to XAxis as an orthonormal basis allows.
		static TMatrix<T> MakeFromYX(const TVector<T>& YAxis, const TVector<T>& XAxis)
		{
			const TVector<T> NewY = PrimaryOr(YAxis, TVector<T>(0, 1, 0));
			const TVector<T> Norm = SecondaryFor(NewY, XAxis);
			const TVector<T> NewZ = (Norm ^ NewY).GetSafeNormal();
			const TVector<T> NewX = NewY ^ NewZ;
			return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
		}
		/// Y exact, Z as close to ZAxis as an orthonormal basis allows.
		static TMatrix<T> MakeFromYZ(const TVector<T>& YAxis, const TVector<T>& ZAxis)
		{
			const TVector<T> NewY = PrimaryOr(YAxis, TVector<T>(0, 1, 0));
			const TVector<T> Norm = SecondaryFor(NewY, ZAxis);
			const TVector<T> NewX = (NewY ^ Norm).GetSafeNormal();
			const TVector<T> NewZ = NewX ^ NewY;
			return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
		}
		/// Z exact, X as close to XAxis as an orthonormal basis allows.
		static TMatrix<T> MakeFromZX(const TVector<T>& ZAxis, const TVector<T>& XAxis)
		{
			const TVector<T> NewZ = PrimaryOr(ZAxis, TVector<T>(0, 0, 1));
			const TVector<T> Norm = SecondaryFor(NewZ, XAxis);
			const TVector<T> NewY = (NewZ ^ Norm).GetSafeNormal();
			const TVector<T> NewX = NewY ^ NewZ;
			return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
		}
		/// Z exact, Y as close to YAxis as an orthonormal basis allows.
		static TMatrix<T> MakeFromZY(const TVector<T>& ZAxis, const TVector<T>& YAxis)
		{
			const TVector<T> NewZ = PrimaryOr(ZAxis, TVector<T>(0, 0, 1));
			const TVector<T> Norm = SecondaryFor(NewZ, YAxis);
			const TVector<T> NewX = (Norm ^ NewZ).GetSafeNormal();
			const TVector<T> NewY = NewZ ^ NewX;
			return TMatrix<T>(NewX, NewY, NewZ, TVector<T>::ZeroVector);
		}

	private:
		TRotationMatrix() = default;

		// A zero primary axis would leave no basis at all; fall back to the world axis of the same name.
		static TVector<T> PrimaryOr(const TVector<T>& Axis, const TVector<T>& Fallback)
		{
			return Axis.GetSafeNormal(T(UE_SMALL_NUMBER), Fallback);
		}

		// The secondary hint normalised; when it is zero or (nearly) parallel to the primary, world Z stands in, or
		// world X when the primary itself is (nearly) vertical, as the engine picks for the parallel case.
		static TVector<T> SecondaryFor(const TVector<T>& Primary, const TVector<T>& Hint)
		{
			const TVector<T> Norm = Hint.GetSafeNormal();
			if (Norm.IsZero() || FMath::IsNearlyEqual(FMath::Abs(Primary | Norm), T(1)))
			{
				return (FMath::Abs(Primary.Z) < T(1) - T(UE_KINDA_SMALL_NUMBER)) ? TVector<T>(0, 0, 1)
																				 : TVector<T>(1, 0, 0);
			}
			return Norm;
		}
	};
} // namespace UE::Math
