#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Volume.h"
#include "NavMeshBoundsVolume.generated.h"

/// Marks the space the navigation system builds its nav mesh in: the box of the volume. Its brush collides with
/// nothing.
UCLASS()
class NAVIGATIONSYSTEM_API ANavMeshBoundsVolume : public AVolume
{
	GENERATED_BODY()

public:
	ANavMeshBoundsVolume();
};
