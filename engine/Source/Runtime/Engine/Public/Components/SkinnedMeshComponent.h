#pragma once

#include "CoreMinimal.h"
#include "Components/MeshComponent.h"
#include "SkinnedMeshComponent.generated.h"

/// When a skinned mesh updates its pose relative to being seen.
UENUM(BlueprintType)
enum class EVisibilityBasedAnimTickOption : uint8
{
	AlwaysTickPoseAndRefreshBones,
	AlwaysTickPose,
	OnlyTickMontagesWhenNotRendered,
	OnlyTickPoseWhenRendered,
};

/**
 * Base of meshes deformed by bones. It holds the current component-space bone transforms (one per bone, in bone
 * order); animation writes them, and so can tests through SetComponentSpaceTransforms. No skinning is computed.
 */
UCLASS(Abstract)
class ENGINE_API USkinnedMeshComponent : public UMeshComponent
{
	GENERATED_BODY()

public:
	/// When the pose is updated; held for the animation layer. Default always tick pose and refresh bones.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Optimization")
	EVisibilityBasedAnimTickOption VisibilityBasedAnimTickOption =
		EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones;

	/// Whether animation may update less often far away; held only. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Optimization")
	bool bEnableUpdateRateOptimizations = false;

	/// The current bone transforms in component space, in bone order; empty until a mesh or a pose is set.
	const TArray<FTransform>& GetComponentSpaceTransforms() const { return ComponentSpaceTransforms; }
	/// Replaces the current bone transforms (animation, tests); any count is accepted.
	void SetComponentSpaceTransforms(const TArray<FTransform>& InTransforms)
	{
		ComponentSpaceTransforms = InTransforms;
	}
	/// Sets one bone's transform; false for an index outside the current pose.
	bool SetComponentSpaceTransform(int32 BoneIndex, const FTransform& InTransform);
	/// Number of bone transforms held.
	int32 GetNumComponentSpaceTransforms() const { return ComponentSpaceTransforms.Num(); }
	/// Number of bones of the mesh (the pose's count without a mesh).
	virtual int32 GetNumBones() const { return ComponentSpaceTransforms.Num(); }

protected:
	/// Resets the pose to NumBones identity transforms.
	void ResetComponentSpaceTransforms(int32 NumBones);

private:
	TArray<FTransform> ComponentSpaceTransforms;
};
