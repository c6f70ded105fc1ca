#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Info.generated.h"

/** An actor that only holds information (game mode, world settings): no shape, not placed by hand. */
UCLASS(Abstract, NotBlueprintable)
class ENGINE_API AInfo : public AActor
{
	GENERATED_BODY()

public:
	AInfo();
};
