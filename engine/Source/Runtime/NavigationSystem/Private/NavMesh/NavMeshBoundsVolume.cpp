#include "NavMesh/NavMeshBoundsVolume.h"

#include "Components/BoxComponent.h"

ANavMeshBoundsVolume::ANavMeshBoundsVolume()
{
	if (UBoxComponent* Brush = GetBrushComponent())
	{
		// Bounds only: the box must neither block nor end up in the nav mesh as geometry.
		Brush->SetCollisionEnabled(ECollisionEnabled::NoCollision);
		Brush->SetCanEverAffectNavigation(false);
	}
}
