#include "Components/BoxComponent.h"

#include "Headless/Collision/CollisionGeometry.h"

UBoxComponent::UBoxComponent() {}

void UBoxComponent::SetBoxExtent(FVector InBoxExtent, bool bUpdateOverlaps)
{
	BoxExtent = InBoxExtent.ComponentMax(FVector::ZeroVector);
	OnShapeChanged();
}

FVector UBoxComponent::GetScaledBoxExtent() const
{
	const FVector Scale = GetComponentTransform().GetScale3D();
	return FVector(BoxExtent.X * FMath::Abs(Scale.X), BoxExtent.Y * FMath::Abs(Scale.Y),
				   BoxExtent.Z * FMath::Abs(Scale.Z));
}

FBoxSphereBounds UBoxComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	return FBoxSphereBounds(FBox(-BoxExtent, BoxExtent)).TransformBy(LocalToWorld);
}

bool UBoxComponent::GetCollisionGeometry(FCollisionGeometry& OutGeometry, FCollisionPose& OutPose) const
{
	const FTransform& Transform = GetComponentTransform();
	OutGeometry = FCollisionGeometry::MakeScaledBox(BoxExtent, Transform.GetScale3D());
	OutPose = FCollisionPose(Transform.GetRotation().GetNormalized(), Transform.GetLocation());
	return true;
}
