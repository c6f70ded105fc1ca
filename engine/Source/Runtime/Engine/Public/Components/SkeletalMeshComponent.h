#pragma once

#include "CoreMinimal.h"
#include "Components/SkinnedMeshComponent.h"
#include "SkeletalMeshComponent.generated.h"

class USkeletalMesh;

/// A component that draws a skeletal mesh asset. Setting the mesh resets the pose to the mesh's bone count at the
/// identity (with bReinitPose). Animation comes from the animation layer.
UCLASS(BlueprintType, Blueprintable)
class ENGINE_API USkeletalMeshComponent : public USkinnedMeshComponent
{
	GENERATED_BODY()

public:
	/// The drawn mesh; null by default.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Mesh")
	TObjectPtr<USkeletalMesh> SkeletalMeshAsset = nullptr;

	/// Replaces the mesh; with bReinitPose the pose becomes one identity transform per bone. Updates the bounds.
	UFUNCTION(BlueprintCallable, Category = "Components|SkeletalMesh")
	virtual void SetSkeletalMesh(USkeletalMesh* NewMesh, bool bReinitPose = true);
	/// Same as SetSkeletalMesh(NewMesh, true).
	void SetSkeletalMeshAsset(USkeletalMesh* NewMesh) { SetSkeletalMesh(NewMesh, true); }
	/// The drawn mesh, or null.
	USkeletalMesh* GetSkeletalMeshAsset() const { return SkeletalMeshAsset; }

	/// Bones of the mesh, else the pose's count.
	virtual int32 GetNumBones() const override;
	/// The mesh's bounds transformed by LocalToWorld (a point at the location without a mesh).
	virtual FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;

protected:
	virtual UMaterialInterface* GetMeshMaterial(int32 ElementIndex) const override;
	virtual int32 GetNumMeshMaterials() const override;
};
