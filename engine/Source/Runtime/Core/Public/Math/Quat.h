#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/MathToString.h"
#include "Math/Vector.h"

#include <type_traits>

namespace UE::Math
{
	/// A rotation as a unit quaternion (X, Y, Z, W). Q1 * Q2 applies Q2 first, then Q1, as in the engine. FQuat is
	/// double. Unlike the engine, the default constructor gives the identity.
	template <typename T>
	struct TQuat
	{
		static_assert(std::is_floating_point_v<T>, "TQuat holds float or double");
		using FReal = T;

		/// Vector part X.
		T X = 0;
		/// Vector part Y.
		T Y = 0;
		/// Vector part Z.
		T Z = 0;
		/// Scalar part.
		T W = 1;

		/// (0, 0, 0, 1).
		static const TQuat Identity;

		/// The identity.
		constexpr TQuat() = default;
		/// ForceInit gives the identity, ForceInitToZero all zero (as the engine's).
		explicit constexpr TQuat(EForceInit ZeroOrNot) : X(0), Y(0), Z(0), W(ZeroOrNot == ForceInitToZero ? T(0) : T(1))
		{
		}
		/// From components (not normalised).
		constexpr TQuat(T InX, T InY, T InZ, T InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
		/// Rotation of AngleRad radians about the unit Axis (right-handed).
		TQuat(const TVector<T>& Axis, T AngleRad)
		{
			const T HalfA = T(0.5) * AngleRad;
			T S, C;
			FMath::SinCos(&S, &C, HalfA);
			X = S * Axis.X;
			Y = S * Axis.Y;
			Z = S * Axis.Z;
			W = C;
		}
		/// The quaternion of a rotator (R.Quaternion()).
		explicit TQuat(const TRotator<T>& R) { *this = R.Quaternion(); }
		/// The rotation part of a matrix (rows are the rotated axes; scale must already be removed).
		explicit TQuat(const TMatrix<T>& M);
		/// From the other precision: implicit when widening, explicit when narrowing.
		template <typename FArg>
		requires(!std::is_same_v<T, FArg> &&
				 std::is_floating_point_v<FArg>) explicit(sizeof(FArg) >
														  sizeof(T)) constexpr TQuat(const TQuat<FArg>& From)
			: X(T(From.X)), Y(T(From.Y)), Z(T(From.Z)), W(T(From.W))
		{
		}

		// ---- Operators --------------------------------------------------------------------------------------------

		/// Component-wise sum (not a rotation composition).
		constexpr TQuat operator+(const TQuat& Q) const { return TQuat(X + Q.X, Y + Q.Y, Z + Q.Z, W + Q.W); }
		/// Component-wise difference.
		constexpr TQuat operator-(const TQuat& Q) const { return TQuat(X - Q.X, Y - Q.Y, Z - Q.Z, W - Q.W); }
		/// All four negated: the same rotation.
		constexpr TQuat operator-() const { return TQuat(-X, -Y, -Z, -W); }
		/// Composition: the result applies Q first, then this.
		constexpr TQuat operator*(const TQuat& Q) const
		{
			return TQuat(W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y, W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
						 W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W, W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z);
		}
		/// All four scaled.
		template <typename FArg>
		requires std::is_arithmetic_v<FArg>
		constexpr TQuat operator*(FArg Scale) const
		{
			return TQuat(X * T(Scale), Y * T(Scale), Z * T(Scale), W * T(Scale));
		}
		/// All four divided.
		template <typename FArg>
		requires std::is_arithmetic_v<FArg>
		constexpr TQuat operator/(FArg Scale) const
		{
			const T R = T(1) / T(Scale);
			return TQuat(X * R, Y * R, Z * R, W * R);
		}
		/// V rotated by this quaternion (RotateVector).
		TVector<T> operator*(const TVector<T>& V) const { return RotateVector(V); }
		/// this = this * Q (Q applied first).
		constexpr TQuat& operator*=(const TQuat& Q)
		{
			*this = *this * Q;
			return *this;
		}
		/// Adds Q component-wise.
		constexpr TQuat& operator+=(const TQuat& Q)
		{
			*this = *this + Q;
			return *this;
		}
		/// Subtracts Q component-wise.
		constexpr TQuat& operator-=(const TQuat& Q)
		{
			*this = *this - Q;
			return *this;
		}
		/// Scales all four.
		template <typename FArg>
		requires std::is_arithmetic_v<FArg>
		constexpr TQuat& operator*=(FArg Scale)
		{
			*this = *this * Scale;
			return *this;
		}
		/// Four-component dot product.
		constexpr T operator|(const TQuat& Q) const { return X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W; }
		/// Exact equality of the components (Q and -Q differ here; Equals treats them as equal).
		constexpr bool operator==(const TQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
		/// Any component differs.
		constexpr bool operator!=(const TQuat& Q) const { return !(*this == Q); }

		// ---- Queries ----------------------------------------------------------------------------------------------

		/// Same rotation within Tolerance per component, allowing the sign flip (Q and -Q).
		bool Equals(const TQuat& Q, T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
		{
			return (FMath::Abs(X - Q.X) <= Tolerance && FMath::Abs(Y - Q.Y) <= Tolerance &&
					FMath::Abs(Z - Q.Z) <= Tolerance && FMath::Abs(W - Q.W) <= Tolerance) ||
				   (FMath::Abs(X + Q.X) <= Tolerance && FMath::Abs(Y + Q.Y) <= Tolerance &&
					FMath::Abs(Z + Q.Z) <= Tolerance && FMath::Abs(W + Q.W) <= Tolerance);
		}
		/// Equals(Identity, Tolerance).
		bool IsIdentity(T Tolerance = T(UE_SMALL_NUMBER)) const { return Equals(Identity, Tolerance); }
		/// Length of the four components.
		T Size() const { return FMath::Sqrt(X * X + Y * Y + Z * Z + W * W); }
		/// Squared length of the four components.
		constexpr T SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
		/// True when the squared length is within UE_THRESH_QUAT_NORMALIZED of 1.
		bool IsNormalized() const { return FMath::Abs(T(1) - SizeSquared()) < T(UE_THRESH_QUAT_NORMALIZED); }
		/// Scales to unit length in place; becomes the identity when the squared length is below Tolerance.
		void Normalize(T Tolerance = T(UE_SMALL_NUMBER))
		{
			const T SquareSum = SizeSquared();
			if (SquareSum >= Tolerance)
			{
				const T Scale = FMath::InvSqrt(SquareSum);
				X *= Scale;
				Y *= Scale;
				Z *= Scale;
				W *= Scale;
			}
			else
			{
				*this = Identity;
			}
		}
		/// Normalised copy (identity for a near-zero quaternion).
		TQuat GetNormalized(T Tolerance = T(UE_SMALL_NUMBER)) const
		{
			TQuat Result(*this);
			Result.Normalize(Tolerance);
			return Result;
		}
		/// True when any component is NaN or infinite.
		bool ContainsNaN() const
		{
			return !FMath::IsFinite(X) || !FMath::IsFinite(Y) || !FMath::IsFinite(Z) || !FMath::IsFinite(W);
		}
		/// Rotation angle in radians, in [0, 2 pi]: 2 acos(W).
		T GetAngle() const { return T(2) * FMath::Acos(W); }
		/// Unit rotation axis; (1, 0, 0) when the rotation is (nearly) none.
		TVector<T> GetRotationAxis() const
		{
			const T S = FMath::Sqrt(FMath::Max(T(1) - (W * W), T(0)));
			if (S >= T(0.0001))
			{
				return TVector<T>(X / S, Y / S, Z / S);
			}
			return TVector<T>(T(1), T(0), T(0));
		}
		/// Axis (as GetRotationAxis) and angle in radians (as GetAngle).
		void ToAxisAndAngle(TVector<T>& Axis, T& Angle) const
		{
			Angle = GetAngle();
			Axis = GetRotationAxis();
		}
		/// Angle in radians of the rotation between this and Q, in [0, pi]: acos(2 (this | Q)^2 - 1).
		T AngularDistance(const TQuat& Q) const
		{
			const T InnerProd = X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W;
			return FMath::Acos((T(2) * InnerProd * InnerProd) - T(1));
		}
		/// V rotated by this (unit) quaternion.
		TVector<T> RotateVector(const TVector<T>& V) const
		{
			// v' = v + 2w (q x v) + q x (2 (q x v)), q the vector part.
			const TVector<T> Q(X, Y, Z);
			const TVector<T> TT = TVector<T>::CrossProduct(Q, V) * T(2);
			return V + (TT * W) + TVector<T>::CrossProduct(Q, TT);
		}
		/// V rotated by the inverse of this (unit) quaternion.
		TVector<T> UnrotateVector(const TVector<T>& V) const
		{
			const TVector<T> Q(-X, -Y, -Z);
			const TVector<T> TT = TVector<T>::CrossProduct(Q, V) * T(2);
			return V + (TT * W) + TVector<T>::CrossProduct(Q, TT);
		}
		/// Inverse of a unit quaternion: (-X, -Y, -Z, W).
		constexpr TQuat Inverse() const { return TQuat(-X, -Y, -Z, W); }
		/// Flips this to the hemisphere of OtherQuat (so a blend between them takes the short way).
		void EnforceShortestArcWith(const TQuat& OtherQuat)
		{
			const T DotResult = (OtherQuat | *this);
			const T Bias = (DotResult >= T(0)) ? T(1) : T(-1);
			X *= Bias;
			Y *= Bias;
			Z *= Bias;
			W *= Bias;
		}
		/// Rotated X axis.
		TVector<T> GetAxisX() const { return RotateVector(TVector<T>(1, 0, 0)); }
		/// Rotated Y axis.
		TVector<T> GetAxisY() const { return RotateVector(TVector<T>(0, 1, 0)); }
		/// Rotated Z axis.
		TVector<T> GetAxisZ() const { return RotateVector(TVector<T>(0, 0, 1)); }
		/// Rotated X axis (forward).
		TVector<T> GetForwardVector() const { return GetAxisX(); }
		/// Rotated Y axis (right).
		TVector<T> GetRightVector() const { return GetAxisY(); }
		/// Rotated Z axis (up).
		TVector<T> GetUpVector() const { return GetAxisZ(); }
		/// Rotated X axis.
		TVector<T> Vector() const { return GetAxisX(); }
		/// The rotator of this rotation. Near straight up or down (|ZX - WY| > 0.4999995) pitch is exactly +-90 and
		/// the remaining turn is split between yaw and roll as the engine does.
		TRotator<T> Rotator() const
		{
			const T SingularityTest = Z * X - W * Y;
			const T YawY = T(2) * (W * Z + X * Y);
			const T YawX = (T(1) - T(2) * (FMath::Square(Y) + FMath::Square(Z)));
			const T SingularityThreshold = T(0.4999995);
			const T RadToDeg = T(180.0 / UE_DOUBLE_PI);
			TRotator<T> Result;
			if (SingularityTest < -SingularityThreshold)
			{
				Result.Pitch = T(-90);
				Result.Yaw = FMath::Atan2(YawY, YawX) * RadToDeg;
				Result.Roll = TRotator<T>::NormalizeAxis(-Result.Yaw - (T(2) * FMath::Atan2(X, W) * RadToDeg));
			}
			else if (SingularityTest > SingularityThreshold)
			{
				Result.Pitch = T(90);
				Result.Yaw = FMath::Atan2(YawY, YawX) * RadToDeg;
				Result.Roll = TRotator<T>::NormalizeAxis(Result.Yaw - (T(2) * FMath::Atan2(X, W) * RadToDeg));
			}
			else
			{
				Result.Pitch = FMath::Asin(T(2) * SingularityTest) * RadToDeg;
				Result.Yaw = FMath::Atan2(YawY, YawX) * RadToDeg;
				Result.Roll =
					FMath::Atan2(T(-2) * (W * X + Y * Z), (T(1) - T(2) * (FMath::Square(X) + FMath::Square(Y)))) *
					RadToDeg;
			}
			return Result;
		}
		/// (Roll, Pitch, Yaw) in degrees, as Rotator().Euler().
		TVector<T> Euler() const { return Rotator().Euler(); }
		/// The rotation matrix (rows are the rotated axes, no translation).
		TMatrix<T> ToMatrix() const;
		/// Text "X=... Y=... Z=... W=...".
		auto ToString() const { return UE::Math::Private::FormatComponents("X=%.9f Y=%.9f Z=%.9f W=%.9f", X, Y, Z, W); }

		// ---- Statics ----------------------------------------------------------------------------------------------

		/// Quaternion of (Roll, Pitch, Yaw) degrees as in Euler().
		static TQuat MakeFromEuler(const TVector<T>& Euler) { return TRotator<T>::MakeFromEuler(Euler).Quaternion(); }
		/// Quaternion of a rotator.
		static TQuat MakeFromRotator(const TRotator<T>& R) { return R.Quaternion(); }
		/// Shortest-arc rotation taking the unit vector A to the unit vector B. For opposite vectors it turns half a
		/// turn about a fixed perpendicular axis: (-A.Z, 0, A.X) when |A.X| > |A.Y|, else (0, -A.Z, A.Y), normalised.
		static TQuat FindBetweenNormals(const TVector<T>& A, const TVector<T>& B)
		{
			return FindBetweenHelper(A, B, T(1));
		}
		/// Shortest-arc rotation taking the direction of A to the direction of B (any non-zero lengths); the same
		/// opposite-vector rule as FindBetweenNormals.
		static TQuat FindBetweenVectors(const TVector<T>& A, const TVector<T>& B)
		{
			return FindBetweenHelper(A, B, FMath::Sqrt(A.SizeSquared() * B.SizeSquared()));
		}
		/// Same as FindBetweenVectors.
		static TQuat FindBetween(const TVector<T>& A, const TVector<T>& B) { return FindBetweenVectors(A, B); }
		/// Spherical blend from Quat1 (Slerp 0) to Quat2 (Slerp 1) along the short way, not normalised; a plain lerp
		/// when the two are within cos 0.9999 of each other.
		static TQuat Slerp_NotNormalized(const TQuat& Quat1, const TQuat& Quat2, T Slerp)
		{
			const T RawCosom = Quat1 | Quat2;
			const T Cosom = (RawCosom >= T(0)) ? RawCosom : -RawCosom;
			T Scale0, Scale1;
			if (Cosom < T(0.9999))
			{
				const T Omega = FMath::Acos(Cosom);
				const T InvSin = T(1) / FMath::Sin(Omega);
				Scale0 = FMath::Sin((T(1) - Slerp) * Omega) * InvSin;
				Scale1 = FMath::Sin(Slerp * Omega) * InvSin;
			}
			else
			{
				Scale0 = T(1) - Slerp;
				Scale1 = Slerp;
			}
			Scale1 = (RawCosom >= T(0)) ? Scale1 : -Scale1;
			return TQuat(Scale0 * Quat1.X + Scale1 * Quat2.X, Scale0 * Quat1.Y + Scale1 * Quat2.Y,
						 Scale0 * Quat1.Z + Scale1 * Quat2.Z, Scale0 * Quat1.W + Scale1 * Quat2.W);
		}
		/// Spherical blend along the short way, normalised.
		static TQuat Slerp(const TQuat& Quat1, const TQuat& Quat2, T SlerpAlpha)
		{
			return Slerp_NotNormalized(Quat1, Quat2, SlerpAlpha).GetNormalized();
		}
		/// Linear blend along the short way, not normalised.
		static TQuat FastLerp(const TQuat& A, const TQuat& B, T Alpha)
		{
			const T DotResult = (A | B);
			const T Bias = (DotResult >= T(0)) ? T(1) : T(-1);
			return (B * Alpha) + (A * (Bias * (T(1) - Alpha)));
		}

	private:
		static TQuat FindBetweenHelper(const TVector<T>& A, const TVector<T>& B, T NormAB)
		{
			T WPart = NormAB + TVector<T>::DotProduct(A, B);
			TQuat Result;
			if (WPart >= T(1e-6) * NormAB)
			{
				Result = TQuat(A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X, WPart);
			}
			else
			{
				// Opposite directions: any perpendicular axis works; pick one from A alone so the answer is fixed.
				WPart = T(0);
				Result =
					FMath::Abs(A.X) > FMath::Abs(A.Y) ? TQuat(-A.Z, T(0), A.X, WPart) : TQuat(T(0), -A.Z, A.Y, WPart);
			}
			Result.Normalize();
			return Result;
		}
	};

	template <typename T>
	const TQuat<T> TQuat<T>::Identity(0, 0, 0, 1);

	template <typename T>
	TQuat<T>::TQuat(const TMatrix<T>& InM)
	{
		// Largest-diagonal-first extraction, so the square root never sees a small or negative argument.
		const auto& M = InM.M;
		const T Trace = M[0][0] + M[1][1] + M[2][2];
		if (Trace > T(0))
		{
			const T InvS = FMath::InvSqrt(Trace + T(1));
			W = T(0.5) * (T(1) / InvS);
			const T S = T(0.5) * InvS;
			X = (M[1][2] - M[2][1]) * S;
			Y = (M[2][0] - M[0][2]) * S;
			Z = (M[0][1] - M[1][0]) * S;
		}
		else
		{
			int32 I = 0;
			if (M[1][1] > M[0][0])
			{
				I = 1;
			}
			if (M[2][2] > M[I][I])
			{
				I = 2;
			}
			constexpr int32 Next[3] = {1, 2, 0};
			const int32 J = Next[I];
			const int32 K = Next[J];
			T S = M[I][I] - M[J][J] - M[K][K] + T(1);
			const T InvS = FMath::InvSqrt(S);
			T Qt[4];
			Qt[I] = T(0.5) * (T(1) / InvS);
			S = T(0.5) * InvS;
			Qt[3] = (M[J][K] - M[K][J]) * S;
			Qt[J] = (M[I][J] + M[J][I]) * S;
			Qt[K] = (M[I][K] + M[K][I]) * S;
			X = Qt[0];
			Y = Qt[1];
			Z = Qt[2];
			W = Qt[3];
		}
		Normalize();
	}

	template <typename T>
	TMatrix<T> TQuat<T>::ToMatrix() const
	{
		return TMatrix<T>(GetAxisX(), GetAxisY(), GetAxisZ(), TVector<T>::ZeroVector);
	}

	/// Scalar times quaternion.
	template <typename T, typename FArg>
	requires std::is_arithmetic_v<FArg>
	constexpr TQuat<T> operator*(FArg Scale, const TQuat<T>& Q)
	{
		return Q * Scale;
	}
} // namespace UE::Math

/// Quaternion Lerp is a normalised slerp, as the engine's.
template <typename T, typename U>
UE::Math::TQuat<T> FMath::Lerp(const UE::Math::TQuat<T>& A, const UE::Math::TQuat<T>& B, const U& Alpha)
{
	return UE::Math::TQuat<T>::Slerp(A, B, T(Alpha));
}

/// Hash of a quaternion's bits.
template <typename T>
uint32 GetTypeHash(const UE::Math::TQuat<T>& Q)
{
	return UE::Math::Private::HashComponents(Q.X, Q.Y, Q.Z, Q.W);
}

#include "Math/Rotator.h"
#include "Math/Matrix.h"
