#include "Engine/BlockingVolume.h"

#include "Components/BoxComponent.h"

ABlockingVolume::ABlockingVolume()
{
	GetBrushComponent()->SetCollisionProfileName(FName(TEXT("InvisibleWall")));
}
