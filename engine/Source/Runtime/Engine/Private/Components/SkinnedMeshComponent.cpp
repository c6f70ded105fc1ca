#include "Components/SkinnedMeshComponent.h"

bool USkinnedMeshComponent::SetComponentSpaceTransform(int32 BoneIndex, const FTransform& InTransform)
{
	if (!ComponentSpaceTransforms.IsValidIndex(BoneIndex))
	{
		return false;
	}
	ComponentSpaceTransforms[BoneIndex] = InTransform;
	return true;
}

void USkinnedMeshComponent::ResetComponentSpaceTransforms(int32 NumBones)
{
	ComponentSpaceTransforms.Empty();
	for (int32 Index = 0; Index < NumBones; ++Index)
	{
		ComponentSpaceTransforms.Add(FTransform::Identity);
	}
}
