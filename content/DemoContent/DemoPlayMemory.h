#pragma once

#include "CoreMinimal.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "DemoPlayMemory.generated.h"

/**
 * What the autopilot remembers across the level reloads of one run: the game instance outlives its worlds, so a
 * "Play again" pressed in one world is remembered in the next, and a new run starts with nothing remembered.
 */
UCLASS()
class UDemoPlayMemory : public UGameInstanceSubsystem
{
	GENERATED_BODY()

public:
	/// "Play again" was pressed on a victory card of this run.
	bool bReplayed = false;
};
