#include "Components/ShapeComponent.h"

UShapeComponent::UShapeComponent() : ShapeColor(223, 149, 157, 255), bDrawOnlyIfSelected(false), bDynamicObstacle(false)
{
	SetCollisionProfileName(FName(TEXT("OverlapAllDynamic")));
	bHiddenInGame = true;
}

void UShapeComponent::OnShapeChanged()
{
	UpdateBounds();
	RecreatePhysicsState();
}
