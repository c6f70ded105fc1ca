#include "GameFramework/Volume.h"

#include "Components/BoxComponent.h"

AVolume::AVolume()
{
	BrushComponent = CreateDefaultSubobject<UBoxComponent>(TEXT("BrushComponent"));
	BrushComponent->InitBoxExtent(FVector(100.0, 100.0, 100.0));
	BrushComponent->SetMobility(EComponentMobility::Static);
	RootComponent = BrushComponent;
}

bool AVolume::EncompassesPoint(FVector Point, float SphereRadius, float* OutDistanceToPoint) const
{
	if (!BrushComponent)
	{
		if (OutDistanceToPoint)
		{
			*OutDistanceToPoint = -1.f;
		}
		return false;
	}
	FVector Closest;
	const float Distance = BrushComponent->GetClosestPointOnCollision(Point, Closest);
	float Outside = Distance;
	if (Distance < 0.f)
	{
		// Collision off: measure against the box itself.
		const FVector Local = BrushComponent->GetComponentTransform().InverseTransformPosition(Point);
		const FVector Extent = BrushComponent->GetUnscaledBoxExtent();
		const FVector Clamped(FMath::Clamp(Local.X, -Extent.X, Extent.X), FMath::Clamp(Local.Y, -Extent.Y, Extent.Y),
							  FMath::Clamp(Local.Z, -Extent.Z, Extent.Z));
		Outside = float(FVector::Dist(BrushComponent->GetComponentTransform().TransformPosition(Clamped), Point));
	}
	if (OutDistanceToPoint)
	{
		*OutDistanceToPoint = Outside;
	}
	return Outside <= SphereRadius;
}
