#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "CharacterTestTypes.generated.h"

class UBoxComponent;

/// A block of level geometry for the character tests: a box that blocks everything.
UCLASS()
class ACharacterTestBox : public AActor
{
	GENERATED_BODY()

public:
	ACharacterTestBox();

	UPROPERTY()
	TObjectPtr<UBoxComponent> Box;
};
