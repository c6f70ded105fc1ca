#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "MeshComponent.generated.h"

class UMaterialInstanceDynamic;
class UMaterialInterface;

/**
 * Base of components that draw a mesh with material slots. A slot's material is its override when set, else the
 * mesh asset's (subclasses answer that through GetMeshMaterial).
 */
UCLASS(Abstract)
class ENGINE_API UMeshComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	/// Per-slot overrides of the mesh's materials; null entries use the mesh's material.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rendering")
	TArray<TObjectPtr<UMaterialInterface>> OverrideMaterials;

	/// The slot's override, else the mesh's material; null for an empty or out-of-range slot.
	virtual UMaterialInterface* GetMaterial(int32 ElementIndex) const override;
	/// Overrides the slot's material (growing the override list as needed; negative indices are ignored).
	virtual void SetMaterial(int32 ElementIndex, UMaterialInterface* Material) override;
	/// Number of slots: the larger of the mesh's slot count and the override count.
	virtual int32 GetNumMaterials() const override;

	/// Every slot's material, in slot order.
	TArray<UMaterialInterface*> GetMaterials() const;
	/// Drops every override.
	void EmptyOverrideMaterials() { OverrideMaterials.Empty(); }

	/// The slot's material as a dynamic instance. With SourceMaterial, the slot is set to it first. A slot that
	/// already holds a dynamic instance returns it; otherwise a new instance of the slot's material (outer: this
	/// component) replaces it. Null for an empty slot.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	UMaterialInstanceDynamic* CreateDynamicMaterialInstance(int32 ElementIndex,
															UMaterialInterface* SourceMaterial = nullptr,
															FName OptionalName = NAME_None);

protected:
	/// The mesh asset's material for a slot (null without a mesh or slot).
	virtual UMaterialInterface* GetMeshMaterial(int32 ElementIndex) const { return nullptr; }
	/// The mesh asset's slot count (0 without a mesh).
	virtual int32 GetNumMeshMaterials() const { return 0; }
};
