#pragma once

#include "CoreTypes.h"
#include "Math/MathFwd.h"
#include "Math/UnrealMathUtility.h"
#include "Math/MathToString.h"
#include "Math/Vector.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Matrix.h"

namespace UE::Math
{
	/// Scale, then rotation, then translation: P' = Rotation.RotateVector(Scale3D * P) + Translation. FTransform is
	/// double. A * B applies A first, then B (the engine's order, so a child's world transform is Relative * Parent).
	/// As in the engine, composing and inverting with non-uniform scale under rotation is not exact (a shear cannot be
	/// held); InverseTransformPosition and GetRelativeTransform are exact.
	template <typename T>
	struct TTransform
	{
		/// The identity transform.
		static const TTransform Identity;

		/// Identity.
		TTransform() = default;
		/// Pure translation.
		explicit TTransform(const TVector<T>& InTranslation) : Translation(InTranslation) {}
		/// Pure rotation.
		explicit TTransform(const TQuat<T>& InRotation) : Rotation(InRotation) {}
		/// Pure rotation.
		explicit TTransform(const TRotator<T>& InRotation) : Rotation(InRotation.Quaternion()) {}
		/// From rotation, translation and scale (default 1).
		TTransform(const TQuat<T>& InRotation, const TVector<T>& InTranslation,
				   const TVector<T>& InScale3D = TVector<T>::OneVector)
			: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
		{
		}
		/// From a rotator, translation and scale (default 1).
		TTransform(const TRotator<T>& InRotation, const TVector<T>& InTranslation,
				   const TVector<T>& InScale3D = TVector<T>::OneVector)
			: Rotation(InRotation.Quaternion()), Translation(InTranslation), Scale3D(InScale3D)
		{
		}
		/// From the other precision: implicit when widening, explicit when narrowing.
		template <typename FArg>
		requires(!std::is_same_v<T, FArg> && std::is_floating_point_v<FArg>) explicit(sizeof(FArg) > sizeof(T))
			TTransform(const TTransform<FArg>& From)
			: Rotation(TQuat<T>(From.GetRotation())), Translation(TVector<T>(From.GetTranslation())),
			  Scale3D(TVector<T>(From.GetScale3D()))
		{
		}

		// ---- Composition ------------------------------------------------------------------------------------------

		/// A * B: apply this (A) first, then Other (B). Rotation B.R * A.R, scale A.S * B.S, translation
		/// B.TransformPosition(A.T).
		TTransform operator*(const TTransform& Other) const
		{
			TTransform Result;
			Multiply(&Result, this, &Other);
			return Result;
		}
		/// this = this * Other.
		TTransform& operator*=(const TTransform& Other)
		{
			*this = *this * Other;
			return *this;
		}
		/// this * TTransform(Other): a rotation applied after this transform.
		TTransform operator*(const TQuat<T>& Other) const { return *this * TTransform(Other); }
		/// OutTransform = A * B (A applied first).
		static void Multiply(TTransform* OutTransform, const TTransform* A, const TTransform* B)
		{
			const TQuat<T> QuatC = B->Rotation * A->Rotation;
			const TVector<T> TranslateC = B->Rotation.RotateVector(B->Scale3D * A->Translation) + B->Translation;
			const TVector<T> ScaleC = A->Scale3D * B->Scale3D;
			OutTransform->Rotation = QuatC;
			OutTransform->Translation = TranslateC;
			OutTransform->Scale3D = ScaleC;
		}
		/// The transform that undoes this one: rotation inverted, scale by GetSafeScaleReciprocal, translation
		/// InvRotation * (InvScale * -Translation). Exact for uniform scale.
		TTransform Inverse() const
		{
			const TQuat<T> InvRotation = Rotation.Inverse();
			const TVector<T> InvScale3D = GetSafeScaleReciprocal(Scale3D);
			const TVector<T> InvTranslation = InvRotation.RotateVector(InvScale3D * -Translation);
			return TTransform(InvRotation, InvTranslation, InvScale3D);
		}
		/// R such that R * Other == this: scale S / Other.S (safe reciprocal), rotation Other.R^-1 * R, translation
		/// Other.R^-1 (T - Other.T) / Other.S. Identity when Other's rotation is not normalised.
		TTransform GetRelativeTransform(const TTransform& Other) const
		{
			const TVector<T> SafeRecipScale3D = GetSafeScaleReciprocal(Other.Scale3D, T(UE_SMALL_NUMBER));
			if (!Other.Rotation.IsNormalized())
			{
				return Identity;
			}
			const TQuat<T> InvOther = Other.Rotation.Inverse();
			TTransform Result;
			Result.Scale3D = Scale3D * SafeRecipScale3D;
			Result.Rotation = InvOther * Rotation;
			Result.Translation = InvOther.RotateVector(Translation - Other.Translation) * SafeRecipScale3D;
			return Result;
		}
		/// Makes this relative to ParentTransform (this = this.GetRelativeTransform(Parent)).
		void SetToRelativeTransform(const TTransform& ParentTransform)
		{
			*this = GetRelativeTransform(ParentTransform);
		}

		// ---- Applying ---------------------------------------------------------------------------------------------

		/// Rotation.RotateVector(Scale3D * V) + Translation.
		TVector<T> TransformPosition(const TVector<T>& V) const
		{
			return Rotation.RotateVector(Scale3D * V) + Translation;
		}
		/// Rotation.RotateVector(V) + Translation.
		TVector<T> TransformPositionNoScale(const TVector<T>& V) const
		{
			return Rotation.RotateVector(V) + Translation;
		}
		/// Rotation.RotateVector(Scale3D * V).
		TVector<T> TransformVector(const TVector<T>& V) const { return Rotation.RotateVector(Scale3D * V); }
		/// Rotation.RotateVector(V).
		TVector<T> TransformVectorNoScale(const TVector<T>& V) const { return Rotation.RotateVector(V); }
		/// Exact inverse of TransformPosition: Rotation.UnrotateVector(V - Translation) * safe 1 / Scale3D (a scale
		/// component of magnitude <= 1e-8 gives 0 in that axis).
		TVector<T> InverseTransformPosition(const TVector<T>& V) const
		{
			return Rotation.UnrotateVector(V - Translation) * GetSafeScaleReciprocal(Scale3D);
		}
		/// Rotation.UnrotateVector(V - Translation).
		TVector<T> InverseTransformPositionNoScale(const TVector<T>& V) const
		{
			return Rotation.UnrotateVector(V - Translation);
		}
		/// Rotation.UnrotateVector(V) * safe 1 / Scale3D.
		TVector<T> InverseTransformVector(const TVector<T>& V) const
		{
			return Rotation.UnrotateVector(V) * GetSafeScaleReciprocal(Scale3D);
		}
		/// Rotation.UnrotateVector(V).
		TVector<T> InverseTransformVectorNoScale(const TVector<T>& V) const { return Rotation.UnrotateVector(V); }
		/// Rotation * Q: Q applied first, then this rotation.
		TQuat<T> TransformRotation(const TQuat<T>& Q) const { return Rotation * Q; }
		/// Rotation.Inverse() * Q.
		TQuat<T> InverseTransformRotation(const TQuat<T>& Q) const { return Rotation.Inverse() * Q; }

		// ---- Parts ------------------------------------------------------------------------------------------------

		/// Translation.
		TVector<T> GetLocation() const { return Translation; }
		/// Translation.
		const TVector<T>& GetTranslation() const { return Translation; }
		/// Rotation quaternion.
		const TQuat<T>& GetRotation() const { return Rotation; }
		/// Scale per axis.
		const TVector<T>& GetScale3D() const { return Scale3D; }
		/// Sets the translation.
		void SetLocation(const TVector<T>& Origin) { Translation = Origin; }
		/// Sets the translation.
		void SetTranslation(const TVector<T>& NewTranslation) { Translation = NewTranslation; }
		/// Sets the rotation (not normalised here).
		void SetRotation(const TQuat<T>& NewRotation) { Rotation = NewRotation; }
		/// Sets the scale.
		void SetScale3D(const TVector<T>& NewScale3D) { Scale3D = NewScale3D; }
		/// Adds to the translation.
		void AddToTranslation(const TVector<T>& DeltaTranslation) { Translation += DeltaTranslation; }
		/// Sets all three parts.
		void SetComponents(const TQuat<T>& InRotation, const TVector<T>& InTranslation, const TVector<T>& InScale3D)
		{
			Rotation = InRotation;
			Translation = InTranslation;
			Scale3D = InScale3D;
		}
		/// Resets to the identity.
		void SetIdentity() { *this = Identity; }
		/// Sets translation and scale, keeps the rotation.
		void SetTranslationAndScale3D(const TVector<T>& NewTranslation, const TVector<T>& NewScale3D)
		{
			Translation = NewTranslation;
			Scale3D = NewScale3D;
		}
		/// Rotation as a rotator.
		TRotator<T> Rotator() const { return Rotation.Rotator(); }
		/// Rotated unit axis (no scale).
		TVector<T> GetUnitAxis(EAxis::Type InAxis) const
		{
			switch (InAxis)
			{
				case EAxis::X:
					return TransformVectorNoScale(TVector<T>(1, 0, 0));
				case EAxis::Y:
					return TransformVectorNoScale(TVector<T>(0, 1, 0));
				case EAxis::Z:
					return TransformVectorNoScale(TVector<T>(0, 0, 1));
				default:
					return TVector<T>::ZeroVector;
			}
		}
		/// Rotated and scaled axis.
		TVector<T> GetScaledAxis(EAxis::Type InAxis) const
		{
			switch (InAxis)
			{
				case EAxis::X:
					return TransformVector(TVector<T>(1, 0, 0));
				case EAxis::Y:
					return TransformVector(TVector<T>(0, 1, 0));
				case EAxis::Z:
					return TransformVector(TVector<T>(0, 0, 1));
				default:
					return TVector<T>::ZeroVector;
			}
		}
		/// Largest scale magnitude.
		T GetMaximumAxisScale() const { return Scale3D.GetAbsMax(); }
		/// Smallest scale magnitude.
		T GetMinimumAxisScale() const { return Scale3D.GetAbsMin(); }
		/// Product of the scale components (negative when mirrored).
		T GetDeterminant() const { return Scale3D.X * Scale3D.Y * Scale3D.Z; }
		/// Matrix with scale: rows are the scaled rotated axes, then the translation.
		TMatrix<T> ToMatrixWithScale() const
		{
			return TMatrix<T>(GetScaledAxis(EAxis::X), GetScaledAxis(EAxis::Y), GetScaledAxis(EAxis::Z), Translation);
		}
		/// Matrix without scale.
		TMatrix<T> ToMatrixNoScale() const
		{
			return TMatrix<T>(GetUnitAxis(EAxis::X), GetUnitAxis(EAxis::Y), GetUnitAxis(EAxis::Z), Translation);
		}
		/// True when the rotation is (nearly) unit length.
		bool IsRotationNormalized() const { return Rotation.IsNormalized(); }
		/// Normalises the rotation.
		void NormalizeRotation() { Rotation.Normalize(); }
		/// True when any part holds NaN or infinity.
		bool ContainsNaN() const
		{
			return Rotation.ContainsNaN() || Translation.ContainsNaN() || Scale3D.ContainsNaN();
		}
		/// True when finite with a normalised rotation.
		bool IsValid() const { return !ContainsNaN() && Rotation.IsNormalized(); }

		/// Same rotation (sign flip allowed) within Tolerance.
		bool RotationEquals(const TTransform& Other, T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
		{
			return Rotation.Equals(Other.Rotation, Tolerance);
		}
		/// Same translation within Tolerance.
		bool TranslationEquals(const TTransform& Other, T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
		{
			return Translation.Equals(Other.Translation, Tolerance);
		}
		/// Same scale within Tolerance.
		bool Scale3DEquals(const TTransform& Other, T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
		{
			return Scale3D.Equals(Other.Scale3D, Tolerance);
		}
		/// Rotation, translation and scale all equal within Tolerance.
		bool Equals(const TTransform& Other, T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
		{
			return RotationEquals(Other, Tolerance) && TranslationEquals(Other, Tolerance) &&
				   Scale3DEquals(Other, Tolerance);
		}
		/// Rotation and translation equal within Tolerance.
		bool EqualsNoScale(const TTransform& Other, T Tolerance = T(UE_KINDA_SMALL_NUMBER)) const
		{
			return RotationEquals(Other, Tolerance) && TranslationEquals(Other, Tolerance);
		}

		/// Per component 1 / S, or 0 where |S| <= Tolerance (default UE_SMALL_NUMBER).
		static TVector<T> GetSafeScaleReciprocal(const TVector<T>& InScale, T Tolerance = T(UE_SMALL_NUMBER))
		{
			return TVector<T>(FMath::Abs(InScale.X) <= Tolerance ? T(0) : T(1) / InScale.X,
							  FMath::Abs(InScale.Y) <= Tolerance ? T(0) : T(1) / InScale.Y,
							  FMath::Abs(InScale.Z) <= Tolerance ? T(0) : T(1) / InScale.Z);
		}
		/// Text "tx,ty,tz|pitch,yaw,roll|sx,sy,sz".
		auto ToString() const
		{
			const TRotator<T> R = Rotator();
			return UE::Math::Private::FormatComponents("%f,%f,%f|%f,%f,%f|%f,%f,%f", Translation.X, Translation.Y,
													   Translation.Z, R.Pitch, R.Yaw, R.Roll, Scale3D.X, Scale3D.Y,
													   Scale3D.Z);
		}

	private:
		TQuat<T> Rotation = TQuat<T>(0, 0, 0, 1);
		TVector<T> Translation = TVector<T>(0, 0, 0);
		TVector<T> Scale3D = TVector<T>(1, 1, 1);
	};

	template <typename T>
	const TTransform<T> TTransform<T>::Identity{};
} // namespace UE::Math
