#include "Components/SkeletalMeshComponent.h"

#include "Engine/SkeletalMesh.h"

void USkeletalMeshComponent::SetSkeletalMesh(USkeletalMesh* NewMesh, bool bReinitPose)
{
	SkeletalMeshAsset = NewMesh;
	if (bReinitPose)
	{
		ResetComponentSpaceTransforms(NewMesh ? NewMesh->GetNumBones() : 0);
	}
	UpdateBounds();
}

int32 USkeletalMeshComponent::GetNumBones() const
{
	return SkeletalMeshAsset ? SkeletalMeshAsset->GetNumBones() : Super::GetNumBones();
}

FBoxSphereBounds USkeletalMeshComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	if (!SkeletalMeshAsset)
	{
		return FBoxSphereBounds(LocalToWorld.GetLocation(), FVector(0.0, 0.0, 0.0), 0.0);
	}
	return SkeletalMeshAsset->GetBounds().TransformBy(LocalToWorld);
}

UMaterialInterface* USkeletalMeshComponent::GetMeshMaterial(int32 ElementIndex) const
{
	if (!SkeletalMeshAsset || !SkeletalMeshAsset->GetMaterials().IsValidIndex(ElementIndex))
	{
		return nullptr;
	}
	return SkeletalMeshAsset->GetMaterials()[ElementIndex].MaterialInterface;
}

int32 USkeletalMeshComponent::GetNumMeshMaterials() const
{
	return SkeletalMeshAsset ? SkeletalMeshAsset->GetMaterials().Num() : 0;
}
