#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/MathToString.h"
#include "Math/Vector.h"

#include <type_traits>

namespace UE::Math
{
	/// An orientation as three angles in degrees, in the engine's conventions: Yaw turns about Z (positive from X
	/// toward Y), Pitch about Y (positive lifts the nose toward Z), Roll about X (positive tips +Y toward -Z); applied
	/// roll first, then pitch, then yaw. The constructor takes (Pitch, Yaw, Roll). FRotator is double. The default
	/// constructor zeroes it.
	template <typename T>
	struct TRotator
	{
		static_assert(std::is_floating_point_v<T>, "TRotator holds float or double");
		using FReal = T;

		/// Rotation about Y in degrees (nose up positive).
		T Pitch = 0;
		/// Rotation about Z in degrees.
		T Yaw = 0;
		/// Rotation about X in degrees.
		T Roll = 0;

		/// (0, 0, 0).
		static const TRotator ZeroRotator;

		/// Zero rotator.
		constexpr TRotator() = default;
		/// All three angles set to InF.
		explicit constexpr TRotator(T InF) : Pitch(InF), Yaw(InF), Roll(InF) {}
		/// From (Pitch, Yaw, Roll) in degrees.
		constexpr TRotator(T InPitch, T InYaw, T InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}
		/// Zero rotator.
		explicit constexpr TRotator(EForceInit) : Pitch(0), Yaw(0), Roll(0) {}
		/// The rotator of a quaternion (Quat.Rotator()).
		explicit TRotator(const TQuat<T>& Quat);
		/// From the other precision: implicit when widening, explicit when narrowing.
		template <typename FArg>
		requires(!std::is_same_v<T, FArg> &&
				 std::is_floating_point_v<FArg>) explicit(sizeof(FArg) >
														  sizeof(T)) constexpr TRotator(const TRotator<FArg>& From)
			: Pitch(T(From.Pitch)), Yaw(T(From.Yaw)), Roll(T(From.Roll))
		{
		}

		/// Angle-wise sum (not normalised).
		constexpr TRotator operator+(const TRotator& R) const
		{
			return TRotator(Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll);
		}
		/// Angle-wise difference (not normalised).
		constexpr TRotator operator-(const TRotator& R) const
		{
			return TRotator(Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll);
		}
		/// All angles scaled.
		template <typename FArg>
		requires std::is_arithmetic_v<FArg>
		constexpr TRotator operator*(FArg Scale) const
		{
			return TRotator(Pitch * T(Scale), Yaw * T(Scale), Roll * T(Scale));
		}
		/// All angles negated.
		constexpr TRotator operator-() const { return TRotator(-Pitch, -Yaw, -Roll); }
		/// Scales all angles.
		template <typename FArg>
		requires std::is_arithmetic_v<FArg>
		constexpr TRotator& operator*=(FArg Scale)
		{
			Pitch *= T(Scale);
			Yaw *= T(Scale);
			Roll *= T(Scale);
			return *this;
		}
		/// Adds R angle-wise.
		constexpr TRotator& operator+=(const TRotator& R)
		{
			Pitch += R.Pitch;
			Yaw += R.Yaw;
			Roll += R.Roll;
			return *this;
		}
		/// Subtracts R angle-wise.
		constexpr TRotator& operator-=(const TRotator& R)
		{
			Pitch -= R.Pitch;
			Yaw -= R.Yaw;
			Roll -= R.Roll;
			return *this;
		}
		/// Exact equality of the stored angles (360 and 0 differ; use Equals for orientation).
		constexpr bool operator==(const TRotator& R) const
		{
			return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll;
		}
		/// Any stored angle differs.
		constexpr bool operator!=(const TRotator& R) const { return !(*this == R); }

		/// True when every angle, normalised, has magnitude <= Tolerance degrees.
		bool IsNearlyZero(T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
		{
			return FMath::Abs(NormalizeAxis(Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw)) <= Tolerance &&
				   FMath::Abs(NormalizeAxis(Roll)) <= Tolerance;
		}
		/// True when every angle is a whole number of turns.
		bool IsZero() const { return ClampAxis(Pitch) == T(0) && ClampAxis(Yaw) == T(0) && ClampAxis(Roll) == T(0); }
		/// Same angles within Tolerance degrees, each difference normalised (so 0 and 360 are equal).
		bool Equals(const TRotator& R, T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
		{
			return FMath::Abs(NormalizeAxis(Pitch - R.Pitch)) <= Tolerance &&
				   FMath::Abs(NormalizeAxis(Yaw - R.Yaw)) <= Tolerance &&
				   FMath::Abs(NormalizeAxis(Roll - R.Roll)) <= Tolerance;
		}
		/// Adds to each angle.
		TRotator Add(T DeltaPitch, T DeltaYaw, T DeltaRoll)
		{
			Pitch += DeltaPitch;
			Yaw += DeltaYaw;
			Roll += DeltaRoll;
			return *this;
		}
		/// The opposite rotation (through the quaternion inverse).
		TRotator GetInverse() const;
		/// Each angle snapped to a multiple of its component of RotGrid.
		TRotator GridSnap(const TRotator& RotGrid) const
		{
			return TRotator(FMath::GridSnap(Pitch, RotGrid.Pitch), FMath::GridSnap(Yaw, RotGrid.Yaw),
							FMath::GridSnap(Roll, RotGrid.Roll));
		}
		/// Unit forward direction: (cos P cos Y, cos P sin Y, sin P).
		TVector<T> Vector() const
		{
			T CP, SP, CY, SY;
			FMath::SinCos(&SP, &CP, FMath::DegreesToRadians(FMath::Fmod(Pitch, T(360))));
			FMath::SinCos(&SY, &CY, FMath::DegreesToRadians(FMath::Fmod(Yaw, T(360))));
			return TVector<T>(CP * CY, CP * SY, SP);
		}
		/// The same orientation as a quaternion, from the half angles (angles first reduced modulo 360).
		TQuat<T> Quaternion() const;
		/// (Roll, Pitch, Yaw) as a vector, the engine's Euler order.
		TVector<T> Euler() const { return TVector<T>(Roll, Pitch, Yaw); }
		/// V rotated by this rotation (through the rotation matrix).
		TVector<T> RotateVector(const TVector<T>& V) const;
		/// V rotated by the inverse of this rotation.
		TVector<T> UnrotateVector(const TVector<T>& V) const;
		/// Each angle wound into [0, 360).
		TRotator Clamp() const { return TRotator(ClampAxis(Pitch), ClampAxis(Yaw), ClampAxis(Roll)); }
		/// Each angle wound into (-180, 180].
		TRotator GetNormalized() const
		{
			TRotator Rot = *this;
			Rot.Normalize();
			return Rot;
		}
		/// Each angle wound into [0, 360).
		TRotator GetDenormalized() const { return Clamp(); }
		/// Winds each angle into (-180, 180] in place.
		void Normalize()
		{
			Pitch = NormalizeAxis(Pitch);
			Yaw = NormalizeAxis(Yaw);
			Roll = NormalizeAxis(Roll);
		}
		/// Angle for an axis: X is Roll, Y is Pitch, Z is Yaw (None gives 0).
		T GetComponentForAxis(EAxis::Type Axis) const
		{
			return (Axis == EAxis::X) ? Roll : ((Axis == EAxis::Y) ? Pitch : ((Axis == EAxis::Z) ? Yaw : T(0)));
		}
		/// Sets the angle for an axis: X is Roll, Y is Pitch, Z is Yaw.
		void SetComponentForAxis(EAxis::Type Axis, T Component)
		{
			if (Axis == EAxis::X)
			{
				Roll = Component;
			}
			else if (Axis == EAxis::Y)
			{
				Pitch = Component;
			}
			else if (Axis == EAxis::Z)
			{
				Yaw = Component;
			}
		}
		/// True when any angle is NaN or infinite.
		bool ContainsNaN() const { return !FMath::IsFinite(Pitch) || !FMath::IsFinite(Yaw) || !FMath::IsFinite(Roll); }
		/// Sum of the absolute normalised angle differences to Rotator.
		T GetManhattanDistance(const TRotator& Rotator) const
		{
			return FMath::Abs(NormalizeAxis(Yaw - Rotator.Yaw)) + FMath::Abs(NormalizeAxis(Pitch - Rotator.Pitch)) +
				   FMath::Abs(NormalizeAxis(Roll - Rotator.Roll));
		}
		/// The other rotator with the same orientation: (180 - Pitch, Yaw + 180, Roll + 180).
		TRotator GetEquivalentRotator() const { return TRotator(T(180) - Pitch, Yaw + T(180), Roll + T(180)); }

		/// Angle wound into [0, 360) (fmod, then +360 for a negative rest).
		static T ClampAxis(T Angle)
		{
			Angle = FMath::Fmod(Angle, T(360));
			if (Angle < T(0))
			{
				Angle += T(360);
			}
			return Angle;
		}
		/// Angle wound into (-180, 180].
		static T NormalizeAxis(T Angle)
		{
			Angle = ClampAxis(Angle);
			if (Angle > T(180))
			{
				Angle -= T(360);
			}
			return Angle;
		}
		/// Rotator from (Roll, Pitch, Yaw) as in Euler().
		static TRotator MakeFromEuler(const TVector<T>& Euler) { return TRotator(Euler.Y, Euler.Z, Euler.X); }
		/// Text "P=... Y=... R=...".
		auto ToString() const { return UE::Math::Private::FormatComponents("P=%f Y=%f R=%f", Pitch, Yaw, Roll); }
	};

	template <typename T>
	const TRotator<T> TRotator<T>::ZeroRotator(0, 0, 0);

	/// Scalar times rotator.
	template <typename T, typename FArg>
	requires std::is_arithmetic_v<FArg>
	constexpr TRotator<T> operator*(FArg Scale, const TRotator<T>& R)
	{
		return R * Scale;
	}

	template <typename T>
	TQuat<T> TRotator<T>::Quaternion() const
	{
		// Half angles of roll, pitch and yaw composed as yaw * pitch * roll; pitch and roll enter with the engine's
		// signs, since positive pitch lifts X toward Z and positive roll tips Y toward -Z.
		const T HalfDegToRad = T(UE_DOUBLE_PI / 360.0);
		T SP, SY, SR, CP, CY, CR;
		FMath::SinCos(&SP, &CP, FMath::Fmod(Pitch, T(360)) * HalfDegToRad);
		FMath::SinCos(&SY, &CY, FMath::Fmod(Yaw, T(360)) * HalfDegToRad);
		FMath::SinCos(&SR, &CR, FMath::Fmod(Roll, T(360)) * HalfDegToRad);
		return TQuat<T>(CR * SP * SY - SR * CP * CY, -CR * SP * CY - SR * CP * SY, CR * CP * SY - SR * SP * CY,
						CR * CP * CY + SR * SP * SY);
	}

	template <typename T>
	TRotator<T>::TRotator(const TQuat<T>& Quat)
	{
		*this = Quat.Rotator();
	}

	template <typename T>
	TRotator<T> TRotator<T>::GetInverse() const
	{
		return Quaternion().Inverse().Rotator();
	}

	template <typename T>
	TVector<T> TRotator<T>::RotateVector(const TVector<T>& V) const
	{
		return TRotationMatrix<T>(*this).TransformVector(V);
	}

	template <typename T>
	TVector<T> TRotator<T>::UnrotateVector(const TVector<T>& V) const
	{
		return TRotationMatrix<T>(*this).GetTransposed().TransformVector(V);
	}
} // namespace UE::Math

/// Rotator Lerp: A + (B - A).GetNormalized() * Alpha, so each axis goes the short way round.
template <typename T, typename U>
UE::Math::TRotator<T> FMath::Lerp(const UE::Math::TRotator<T>& A, const UE::Math::TRotator<T>& B, const U& Alpha)
{
	return A + (B - A).GetNormalized() * Alpha;
}

#include "Math/Quat.h"
#include "Math/Matrix.h"
