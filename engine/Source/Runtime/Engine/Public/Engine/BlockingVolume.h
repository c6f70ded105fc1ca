#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Volume.h"
#include "BlockingVolume.generated.h"

/// An invisible wall: a static WorldStatic box with the engine's "InvisibleWall" profile (blocks everything but the
/// Visibility channel).
UCLASS(BlueprintType)
class ENGINE_API ABlockingVolume : public AVolume
{
	GENERATED_BODY()

public:
	ABlockingVolume();
};
