#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character.h"
#include "NavigationTestTypes.generated.h"

/// A walking pawn driven by an AI controller, spawned or placed (radius 34, height 176 for navigation).
UCLASS()
class ANavigationTestAgent : public ACharacter
{
	GENERATED_BODY()

public:
	ANavigationTestAgent();
};
