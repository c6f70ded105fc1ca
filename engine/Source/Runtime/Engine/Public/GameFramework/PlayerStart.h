#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "PlayerStart.generated.h"

/** Where a player's pawn starts: the game mode spawns the default pawn here, facing this actor's yaw. */
UCLASS(Blueprintable, ClassGroup = Common)
class ENGINE_API APlayerStart : public AActor
{
	GENERATED_BODY()

public:
	APlayerStart();

	/// Tag a travel portal can name to pick this start; None matches any.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Object)
	FName PlayerStartTag;
};
