#pragma once

#include "CoreMinimal.h"

class UPrimitiveComponent;

/// Placement and change rules shared by the static and the dynamic shadow captures.
namespace TKVShadowPlacement
{
	/// The player location P with its sideways components (along the light's right and up axes) snapped to a grid
	/// of Texel cm in the light's frame; the component along the light is kept. No snapping for a texel of 0 or not
	/// finite. The captured square therefore only ever moves sideways in whole texels.
	FVector SnapToLightTexels(const FQuat& LightRotation, const FVector& P, double Texel);

	/// Whether every component of A is within Tolerance of B's, or every component of -A is (the same rotation).
	bool IsSameRotation(const FQuat& A, const FQuat& B, double Tolerance);

	/// The pose sums of a caster: for a skinned mesh over its component-space bone translations k = 1..n,
	/// (sum x, sum y, sum z, sum k * (x + 2y + 3z)); zeros for every other component. They move when the pose does,
	/// without comparing every bone.
	FVector4 ComputePoseSums(const UPrimitiveComponent& Component);

	/// Whether a caster's state moved by more than Tolerance: any translation or scale component, the rotation per
	/// component (a sign flip is no change), or any pose sum.
	bool HasCasterChanged(const FTransform& Old, const FVector4& OldPose, const FTransform& New,
						  const FVector4& NewPose, double Tolerance);
} // namespace TKVShadowPlacement
