#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"
#include "StaticMesh.generated.h"

class UMaterialInterface;

/// The simple collision shape a static mesh carries (one per mesh in this layer).
UENUM(BlueprintType)
enum class EStaticMeshCollisionShape : uint8
{
	/// No simple collision.
	None,
	/// An axis-aligned box in mesh space: Center and BoxExtent.
	Box,
	/// A sphere: Center and Radius.
	Sphere,
	/// A capsule along the mesh's Z axis: Center, Radius and HalfHeight (centre to cap tip, at least Radius).
	Capsule,
};

/// A static mesh's simple collision, in mesh space (cm), before the component's scale.
USTRUCT(BlueprintType)
struct FStaticMeshSimpleCollision
{
	GENERATED_BODY()

	/// Which shape; default none.
	UPROPERTY(EditAnywhere, Category = "Collision")
	EStaticMeshCollisionShape Shape = EStaticMeshCollisionShape::None;

	/// Centre of the shape in mesh space; default the origin.
	UPROPERTY(EditAnywhere, Category = "Collision")
	FVector Center = FVector(0.0, 0.0, 0.0);

	/// Box half extents, each >= 0.
	UPROPERTY(EditAnywhere, Category = "Collision")
	FVector BoxExtent = FVector(0.0, 0.0, 0.0);

	/// Sphere or capsule radius, >= 0.
	UPROPERTY(EditAnywhere, Category = "Collision")
	float Radius = 0.f;

	/// Capsule half height including the cap, >= Radius.
	UPROPERTY(EditAnywhere, Category = "Collision")
	float HalfHeight = 0.f;

	/// Member-wise equality.
	bool operator==(const FStaticMeshSimpleCollision& Other) const = default;
};

/// One material slot of a mesh.
USTRUCT(BlueprintType)
struct FStaticMaterial
{
	GENERATED_BODY()

	/// The slot's material; may be null.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Material")
	TObjectPtr<UMaterialInterface> MaterialInterface = nullptr;

	/// The slot's name.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Material")
	FName MaterialSlotName;

	/// Member-wise equality.
	bool operator==(const FStaticMaterial& Other) const = default;
};

/**
 * A static mesh asset: a name, local bounds, material slots and an optional simple collision shape (read by the
 * collision layer). No geometry is held. Asset file: { "class": "StaticMesh", "properties": { "BoundingBox":
 * { "Min": [-50,-50,-50], "Max": [50,50,50] }, "SimpleCollision": { "Shape": "Sphere", "Radius": 50 } } }.
 * Bad shape data (negative sizes, a capsule shorter than its radius) is logged with the asset's name and the shape
 * becomes None.
 */
UCLASS(BlueprintType)
class ENGINE_API UStaticMesh : public UObject
{
	GENERATED_BODY()

public:
	/// Local bounding box (cm); default the unit-less point box at the origin (valid).
	UPROPERTY(EditAnywhere, Category = "StaticMesh")
	FBox BoundingBox = FBox(FVector(0.0, 0.0, 0.0), FVector(0.0, 0.0, 0.0));

	/// The material slots in slot order.
	UPROPERTY(EditAnywhere, Category = "StaticMesh")
	TArray<FStaticMaterial> StaticMaterials;

	/// The simple collision shape; default none.
	UPROPERTY(EditAnywhere, Category = "Collision")
	FStaticMeshSimpleCollision SimpleCollision;

	/// Local box and sphere bounds.
	FBoxSphereBounds GetBounds() const;
	/// Local bounding box.
	FBox GetBoundingBox() const { return BoundingBox; }
	/// The material slots.
	const TArray<FStaticMaterial>& GetStaticMaterials() const { return StaticMaterials; }
	/// The material of a slot, or null for an empty or missing slot.
	UMaterialInterface* GetMaterial(int32 MaterialIndex) const;
	/// The simple collision shape.
	const FStaticMeshSimpleCollision& GetSimpleCollision() const { return SimpleCollision; }

	/// Checks the collision shape and bounds; logs the asset's name and the problem, resets a bad shape to None.
	/// False when something was wrong.
	bool Validate();

	virtual void PostLoad() override;
};
