#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"
#include "SkeletalMesh.generated.h"

class UMaterialInterface;

/// One material slot of a skeletal mesh.
USTRUCT(BlueprintType)
struct FSkeletalMaterial
{
	GENERATED_BODY()

	/// The slot's material; may be null.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Material")
	TObjectPtr<UMaterialInterface> MaterialInterface = nullptr;

	/// The slot's name.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Material")
	FName MaterialSlotName;

	/// Member-wise equality.
	bool operator==(const FSkeletalMaterial& Other) const = default;
};

/**
 * A skeletal mesh asset: its bones (by name, reference pose at the identity), local bounds and material slots. No
 * geometry or skinning. Asset file: { "class": "SkeletalMesh", "properties": { "BoneNames": ["root", "spine"],
 * "Materials": [ { "MaterialInterface": "/Game/M_Spider.M_Spider" } ] } }.
 */
UCLASS(BlueprintType)
class ENGINE_API USkeletalMesh : public UObject
{
	GENERATED_BODY()

public:
	/// Bone names in bone-index order; bone 0 is the root.
	UPROPERTY(EditAnywhere, Category = "SkeletalMesh")
	TArray<FName> BoneNames;

	/// Local bounding box (cm).
	UPROPERTY(EditAnywhere, Category = "SkeletalMesh")
	FBox BoundingBox = FBox(FVector(0.0, 0.0, 0.0), FVector(0.0, 0.0, 0.0));

	/// Material slots in slot order.
	UPROPERTY(EditAnywhere, Category = "SkeletalMesh")
	TArray<FSkeletalMaterial> Materials;

	/// The material slots.
	const TArray<FSkeletalMaterial>& GetMaterials() const { return Materials; }
	/// Number of bones.
	int32 GetNumBones() const { return BoneNames.Num(); }
	/// Index of the bone of that name, or INDEX_NONE.
	int32 GetBoneIndex(FName BoneName) const { return BoneNames.IndexOfByKey(BoneName); }
	/// Local box and sphere bounds.
	FBoxSphereBounds GetBounds() const { return FBoxSphereBounds(BoundingBox); }
};
