#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"
#include "DemoGameMode.generated.h"

/**
 * The demo level's game mode: the player is the demo's first-person character. Every world gets the timeline that
 * tells a headless run's story; with -autoplay on the command line the autopilot plays.
 */
UCLASS(Blueprintable)
class ADemoGameMode : public AGameModeBase
{
	GENERATED_BODY()

public:
	ADemoGameMode();

	virtual void BeginPlay() override;
};
