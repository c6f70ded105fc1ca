#include "TKVShadowPlacement.h"

#include "Components/PrimitiveComponent.h"
#include "Components/SkinnedMeshComponent.h"

namespace TKVShadowPlacement
{
	namespace
	{
		double SnapToGrid(double Value, double Texel)
		{
			return FMath::FloorToDouble((Value + Texel * 0.5) / Texel) * Texel;
		}

		bool IsWithin(const FVector& A, const FVector& B, double Tolerance)
		{
			return FMath::Abs(A.X - B.X) <= Tolerance && FMath::Abs(A.Y - B.Y) <= Tolerance &&
				   FMath::Abs(A.Z - B.Z) <= Tolerance;
		}

		bool IsWithin(const FQuat& A, const FQuat& B, double Tolerance)
		{
			return FMath::Abs(A.X - B.X) <= Tolerance && FMath::Abs(A.Y - B.Y) <= Tolerance &&
				   FMath::Abs(A.Z - B.Z) <= Tolerance && FMath::Abs(A.W - B.W) <= Tolerance;
		}
	} // namespace

	FVector SnapToLightTexels(const FQuat& LightRotation, const FVector& P, double Texel)
	{
		const FVector Forward = LightRotation.RotateVector(FVector(1.0, 0.0, 0.0));
		const FVector Right = LightRotation.RotateVector(FVector(0.0, 1.0, 0.0));
		const FVector Up = LightRotation.RotateVector(FVector(0.0, 0.0, 1.0));
		double A = FVector::DotProduct(P, Right);
		double C = FVector::DotProduct(P, Up);
		const double F = FVector::DotProduct(P, Forward);
		if (Texel != 0.0 && FMath::IsFinite(Texel))
		{
			A = SnapToGrid(A, Texel);
			C = SnapToGrid(C, Texel);
		}
		return Right * A + Up * C + Forward * F;
	}

	bool IsSameRotation(const FQuat& A, const FQuat& B, double Tolerance)
	{
		return IsWithin(A, B, Tolerance) || IsWithin(FQuat(-A.X, -A.Y, -A.Z, -A.W), B, Tolerance);
	}

	FVector4 ComputePoseSums(const UPrimitiveComponent& Component)
	{
		FVector4 Sums(0.0, 0.0, 0.0, 0.0);
		const USkinnedMeshComponent* Skinned = Cast<USkinnedMeshComponent>(&Component);
		if (!Skinned)
		{
			return Sums;
		}
		const TArray<FTransform>& Bones = Skinned->GetComponentSpaceTransforms();
		for (int32 Index = 0; Index < Bones.Num(); ++Index)
		{
			const FVector T = Bones[Index].GetTranslation();
			// Weighted by the bone's number, so that two bones trading places still change the sums.
			const double K = double(Index + 1);
			Sums.X += T.X;
			Sums.Y += T.Y;
			Sums.Z += T.Z;
			Sums.W += K * (T.X + 2.0 * T.Y + 3.0 * T.Z);
		}
		return Sums;
	}

	bool HasCasterChanged(const FTransform& Old, const FVector4& OldPose, const FTransform& New,
						  const FVector4& NewPose, double Tolerance)
	{
		if (!IsWithin(Old.GetTranslation(), New.GetTranslation(), Tolerance) ||
			!IsWithin(Old.GetScale3D(), New.GetScale3D(), Tolerance) ||
			!IsSameRotation(New.GetRotation(), Old.GetRotation(), Tolerance))
		{
			return true;
		}
		return FMath::Abs(OldPose.X - NewPose.X) > Tolerance || FMath::Abs(OldPose.Y - NewPose.Y) > Tolerance ||
			   FMath::Abs(OldPose.Z - NewPose.Z) > Tolerance || FMath::Abs(OldPose.W - NewPose.W) > Tolerance;
	}
} // namespace TKVShadowPlacement
