#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"
#include "DefaultPawn.generated.h"

/**
 * The pawn a game mode spawns when it names no other: a plain pawn with a scene root. (The engine's default pawn
 * also flies with a floating movement component; movement arrives with the layer's pawn movement.)
 */
UCLASS()
class ENGINE_API ADefaultPawn : public APawn
{
	GENERATED_BODY()

public:
	ADefaultPawn();
};
