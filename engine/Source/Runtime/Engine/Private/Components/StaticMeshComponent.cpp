#include "Components/StaticMeshComponent.h"

#include "Headless/Collision/CollisionGeometry.h"
#include "Engine/StaticMesh.h"

bool UStaticMeshComponent::SetStaticMesh(UStaticMesh* NewMesh)
{
	if (NewMesh == StaticMesh)
	{
		return false;
	}
	StaticMesh = NewMesh;
	UpdateBounds();
	RecreatePhysicsState();
	return true;
}

bool UStaticMeshComponent::GetCollisionGeometry(FCollisionGeometry& OutGeometry, FCollisionPose& OutPose) const
{
	if (!StaticMesh)
	{
		return false;
	}
	const FStaticMeshSimpleCollision& Simple = StaticMesh->GetSimpleCollision();
	const FTransform& Transform = GetComponentTransform();
	const FVector Scale = Transform.GetScale3D();
	switch (Simple.Shape)
	{
		case EStaticMeshCollisionShape::Box:
			OutGeometry = FCollisionGeometry::MakeScaledBox(Simple.BoxExtent, Scale);
			break;
		case EStaticMeshCollisionShape::Sphere:
			OutGeometry = FCollisionGeometry::MakeScaledSphere(Simple.Radius, Scale);
			break;
		case EStaticMeshCollisionShape::Capsule:
			OutGeometry = FCollisionGeometry::MakeScaledCapsule(Simple.Radius, Simple.HalfHeight, Scale);
			break;
		default:
			return false;
	}
	OutPose = FCollisionPose(Transform.GetRotation().GetNormalized(), Transform.TransformPosition(Simple.Center));
	return true;
}

FBoxSphereBounds UStaticMeshComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	if (!StaticMesh)
	{
		return FBoxSphereBounds(LocalToWorld.GetLocation(), FVector(0.0, 0.0, 0.0), 0.0);
	}
	return StaticMesh->GetBounds().TransformBy(LocalToWorld);
}

UMaterialInterface* UStaticMeshComponent::GetMeshMaterial(int32 ElementIndex) const
{
	return StaticMesh ? StaticMesh->GetMaterial(ElementIndex) : nullptr;
}

int32 UStaticMeshComponent::GetNumMeshMaterials() const
{
	return StaticMesh ? StaticMesh->GetStaticMaterials().Num() : 0;
}
