#include "Components/CapsuleComponent.h"

#include "Headless/Collision/CollisionGeometry.h"

UCapsuleComponent::UCapsuleComponent() {}

void UCapsuleComponent::InitCapsuleSize(float InRadius, float InHalfHeight)
{
	CapsuleRadius = FMath::Max(0.f, InRadius);
	CapsuleHalfHeight = FMath::Max(CapsuleRadius, InHalfHeight);
}

void UCapsuleComponent::SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps)
{
	InitCapsuleSize(InRadius, InHalfHeight);
	OnShapeChanged();
}

float UCapsuleComponent::GetShapeScale() const
{
	const FVector Scale = GetComponentTransform().GetScale3D();
	return float(FMath::Min(FMath::Abs(Scale.X), FMath::Min(FMath::Abs(Scale.Y), FMath::Abs(Scale.Z))));
}

float UCapsuleComponent::GetScaledCapsuleRadius() const
{
	return float(
		FCollisionGeometry::MakeScaledCapsule(CapsuleRadius, CapsuleHalfHeight, GetComponentTransform().GetScale3D())
			.Radius);
}

float UCapsuleComponent::GetScaledCapsuleHalfHeight() const
{
	return float(
		FCollisionGeometry::MakeScaledCapsule(CapsuleRadius, CapsuleHalfHeight, GetComponentTransform().GetScale3D())
			.HalfHeight);
}

FBoxSphereBounds UCapsuleComponent::CalcBounds(const FTransform& LocalToWorld) const
{
	const FCollisionGeometry Geometry =
		FCollisionGeometry::MakeScaledCapsule(CapsuleRadius, CapsuleHalfHeight, LocalToWorld.GetScale3D());
	FVector Min;
	FVector Max;
	CollisionComputeBounds(
		Geometry, FCollisionPose(LocalToWorld.GetRotation().GetNormalized(), LocalToWorld.GetLocation()), Min, Max);
	return FBoxSphereBounds(FBox(Min, Max));
}

bool UCapsuleComponent::GetCollisionGeometry(FCollisionGeometry& OutGeometry, FCollisionPose& OutPose) const
{
	const FTransform& Transform = GetComponentTransform();
	OutGeometry = FCollisionGeometry::MakeScaledCapsule(CapsuleRadius, CapsuleHalfHeight, Transform.GetScale3D());
	OutPose = FCollisionPose(Transform.GetRotation().GetNormalized(), Transform.GetLocation());
	return true;
}
