#include "Engine/StaticMesh.h"

#include "Materials/MaterialInterface.h"

DEFINE_LOG_CATEGORY_STATIC(LogStaticMesh, Log, All);

FBoxSphereBounds UStaticMesh::GetBounds() const
{
	return FBoxSphereBounds(BoundingBox);
}

UMaterialInterface* UStaticMesh::GetMaterial(int32 MaterialIndex) const
{
	return StaticMaterials.IsValidIndex(MaterialIndex) ? StaticMaterials[MaterialIndex].MaterialInterface.Get()
													   : nullptr;
}

bool UStaticMesh::Validate()
{
	bool bValid = true;
	if (!BoundingBox.IsValid || BoundingBox.Min.X > BoundingBox.Max.X || BoundingBox.Min.Y > BoundingBox.Max.Y ||
		BoundingBox.Min.Z > BoundingBox.Max.Z)
	{
		UE_LOG(LogStaticMesh, Warning, TEXT("%s: bounding box is empty or inverted; using a point at the origin."),
			   *GetPathName());
		BoundingBox = FBox(FVector(0.0, 0.0, 0.0), FVector(0.0, 0.0, 0.0));
		bValid = false;
	}

	FStaticMeshSimpleCollision& Shape = SimpleCollision;
	const TCHAR* Problem = nullptr;
	switch (Shape.Shape)
	{
		case EStaticMeshCollisionShape::None:
			break;
		case EStaticMeshCollisionShape::Box:
			if (!(Shape.BoxExtent.X >= 0.0 && Shape.BoxExtent.Y >= 0.0 && Shape.BoxExtent.Z >= 0.0))
			{
				Problem = TEXT("box extent must be finite and >= 0");
			}
			break;
		case EStaticMeshCollisionShape::Sphere:
			if (!(Shape.Radius >= 0.f) || !FMath::IsFinite(Shape.Radius))
			{
				Problem = TEXT("sphere radius must be finite and >= 0");
			}
			break;
		case EStaticMeshCollisionShape::Capsule:
			if (!(Shape.Radius >= 0.f) || !FMath::IsFinite(Shape.Radius) || !(Shape.HalfHeight >= Shape.Radius) ||
				!FMath::IsFinite(Shape.HalfHeight))
			{
				Problem = TEXT("capsule needs a finite radius >= 0 and a half height >= the radius");
			}
			break;
	}
	if (Problem)
	{
		UE_LOG(LogStaticMesh, Warning, TEXT("%s: bad simple collision (%s); the mesh has no collision shape."),
			   *GetPathName(), Problem);
		Shape = FStaticMeshSimpleCollision();
		bValid = false;
	}
	return bValid;
}

void UStaticMesh::PostLoad()
{
	Super::PostLoad();
	Validate();
}
