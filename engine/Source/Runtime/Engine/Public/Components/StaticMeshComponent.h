#pragma once

#include "CoreMinimal.h"
#include "Components/MeshComponent.h"
#include "StaticMeshComponent.generated.h"

class UStaticMesh;

/// A component that draws a static mesh asset. Its bounds are the mesh's bounds under the component's transform
/// (a point at its location without a mesh); the collision layer takes its shape from the mesh.
UCLASS(BlueprintType, Blueprintable)
class ENGINE_API UStaticMeshComponent : public UMeshComponent
{
	GENERATED_BODY()

public:
	/// The drawn mesh; null by default. Set it through SetStaticMesh at run time.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "StaticMesh")
	TObjectPtr<UStaticMesh> StaticMesh = nullptr;

	/// Replaces the mesh and updates the bounds and the collision shape; false (nothing changes) when it is already
	/// the mesh.
	UFUNCTION(BlueprintCallable, Category = "Components|StaticMesh")
	virtual bool SetStaticMesh(UStaticMesh* NewMesh);
	/// The drawn mesh, or null.
	UStaticMesh* GetStaticMesh() const { return StaticMesh; }

	/// The mesh's bounds transformed by LocalToWorld.
	virtual FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;
	/// The mesh's simple collision shape under the component's transform (its centre transformed, the shape scaled
	/// as the shape components scale theirs); false without a mesh or with no simple collision.
	virtual bool GetCollisionGeometry(FCollisionGeometry& OutGeometry, FCollisionPose& OutPose) const override;

protected:
	virtual UMaterialInterface* GetMeshMaterial(int32 ElementIndex) const override;
	virtual int32 GetNumMeshMaterials() const override;
};
