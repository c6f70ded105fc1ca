#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "LocalPlayer.generated.h"

class APlayerController;
class UWorld;

/** The player sitting at this machine: ties a player controller to a controller id. */
UCLASS(Transient)
class ENGINE_API ULocalPlayer : public UObject
{
	GENERATED_BODY()

public:
	/// The player's controller in the current world (null between worlds).
	UPROPERTY(Transient)
	TObjectPtr<APlayerController> PlayerController;

	/// Input device index; 0 for the first player.
	int32 GetControllerId() const { return ControllerId; }
	/// Sets the input device index.
	void SetControllerId(int32 NewControllerId) { ControllerId = NewControllerId; }
	/// The player's controller (the world argument is accepted for the engine's signature).
	APlayerController* GetPlayerController(const UWorld* InWorld) const { return PlayerController; }

private:
	int32 ControllerId = 0;
};
