#include "Components/SphereComponent.h"

#include "Headless/Collision/CollisionGeometry.h"

USphereComponent::USphereComponent() {}

void USphereComponent::SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps)
{
	SphereRadius = FMath::Max(0.f, InSphereRadius);
	OnShapeChanged();
}

float USphereComponent::GetShapeScale() const
{
	const FVector Scale = GetComponentTransform().GetScale3D();
	return float(FMath::Min(FMath::Abs(Scale.X), FMath::Min(FMath::Abs(Scale.Y), FMath::Abs(Scale.Z))));
}

FBoxSphereBounds USphereComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	const FVector Scale = LocalToWorld.GetScale3D();
	const double Radius =
		double(SphereRadius) * FMath::Min(FMath::Abs(Scale.X), FMath::Min(FMath::Abs(Scale.Y), FMath::Abs(Scale.Z)));
	return FBoxSphereBounds(LocalToWorld.GetLocation(), FVector(Radius), Radius);
}

bool USphereComponent::GetCollisionGeometry(FCollisionGeometry& OutGeometry, FCollisionPose& OutPose) const
{
	const FTransform& Transform = GetComponentTransform();
	OutGeometry = FCollisionGeometry::MakeScaledSphere(SphereRadius, Transform.GetScale3D());
	OutPose = FCollisionPose(Transform.GetRotation().GetNormalized(), Transform.GetLocation());
	return true;
}
