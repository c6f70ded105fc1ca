#include "TKVBaseActor.h"

#include "Components/StaticMeshComponent.h"
#include "Materials/MaterialInterface.h"

// The background sphere that stands in for the background chunks in performance mode. Still to be written: until
// then the sphere is never active, so it stays hidden and the background chunks stay as the chunk mirror leaves them.

bool ATKVBaseActor::IsBackgroundSphereActive()
{
	return false;
}

UMaterialInterface* ATKVBaseActor::GetBackgroundSphereMaterial()
{
	return BackgroundSphereMaterial;
}

void ATKVBaseActor::UpdateBackgroundSphere()
{
	UStaticMeshComponent* Sphere = BackgroundSphereComponent;
	if (!Sphere)
	{
		return;
	}
	const bool bActive = IsBackgroundSphereActive();
	// Only the visibility flag: hidden in game belongs to the game.
	if (Sphere->GetVisibleFlag() != bActive)
	{
		Sphere->SetVisibility(bActive, true);
	}
}
