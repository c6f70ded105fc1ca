#include "GameFramework/DefaultPawn.h"

#include "Components/SceneComponent.h"

ADefaultPawn::ADefaultPawn()
{
	RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("CollisionComponent"));
	BaseEyeHeight = 0.f;
}
