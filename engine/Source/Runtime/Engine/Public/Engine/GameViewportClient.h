#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "GameViewportClient.generated.h"

class FViewport;

/// The engine's client of the game window: the game engine makes one at start-up (GEngine->GameViewport).
UCLASS(Transient)
class ENGINE_API UGameViewportClient : public UObject
{
	GENERATED_BODY()

public:
	/// The window's viewport, or null while there is none. Headless: the one process-wide window.
	FViewport* Viewport = nullptr;
};
