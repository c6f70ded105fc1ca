#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"
#include "SkeletalMesh.generated.h"

class UMaterialInterface;
class USkeletalMeshSocket;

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

/// One level of detail of a skeletal mesh.
USTRUCT(BlueprintType)
struct FSkeletalMeshLODInfo
{
	GENERATED_BODY()

	/// Screen size below which the next level is used (held only).
	UPROPERTY(EditAnywhere, Category = "LOD")
	float ScreenSize = 1.f;

	bool operator==(const FSkeletalMeshLODInfo& Other) const = default;
};

/**
 * A skeletal mesh asset: its bones (by name, reference pose at the identity), local bounds, material slots, levels
 * of detail and sockets. No geometry or skinning. Asset file: { "class": "SkeletalMesh", "properties": {
 * "BoneNames": ["root", "spine"], "Materials": [ { "MaterialInterface": "/Game/M_Spider.M_Spider" } ],
 * "LODInfo": [ {}, {} ] }, "sockets": [ { "SocketName": "Hand", "BoneName": "spine", "RelativeLocation":
 * [0, 0, 10] } ] }. A socket entry needs a SocketName; its other fields default as USkeletalMeshSocket's.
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

	/// Levels of detail; an empty list counts as one level.
	UPROPERTY(EditAnywhere, Category = "LOD")
	TArray<FSkeletalMeshLODInfo> LODInfo;

	/// Number of levels of detail (at least 1).
	int32 GetLODNum() const { return LODInfo.Num() > 0 ? LODInfo.Num() : 1; }
	/// The socket of that name (case-insensitive), or null.
	USkeletalMeshSocket* FindSocket(FName InSocketName) const;
	/// Adds a socket (outer: this mesh) and returns it; a socket of the same name is replaced.
	USkeletalMeshSocket* AddSocket(FName InSocketName, FName InBoneName, const FVector& InRelativeLocation,
								   const FRotator& InRelativeRotation = FRotator(0.0, 0.0, 0.0));
	/// Every socket, in file order.
	const TArray<TObjectPtr<USkeletalMeshSocket>>& GetMeshOnlySocketList() const { return Sockets; }

	/// Reads the "sockets" list of the asset file.
	virtual bool ImportAssetFields(const nlohmann::json& AssetJson, FString& OutError) override;

	/// The material slots.
	const TArray<FSkeletalMaterial>& GetMaterials() const { return Materials; }
	/// Number of bones.
	int32 GetNumBones() const { return BoneNames.Num(); }
	/// Index of the bone of that name, or INDEX_NONE.
	int32 GetBoneIndex(FName BoneName) const { return BoneNames.IndexOfByKey(BoneName); }
	/// Local box and sphere bounds.
	FBoxSphereBounds GetBounds() const { return FBoxSphereBounds(BoundingBox); }

private:
	UPROPERTY()
	TArray<TObjectPtr<USkeletalMeshSocket>> Sockets;
};
