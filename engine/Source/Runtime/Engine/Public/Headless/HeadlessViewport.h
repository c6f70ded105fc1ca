#pragma once

#include "CoreMinimal.h"
#include "UnrealClient.h"

/**
 * The headless game window: one process-wide viewport that the game engine's viewport client points at and whose
 * size the UMG viewport reports. Nothing is drawn; the size is what a player's window would be. Game thread.
 */
class ENGINE_API FHeadlessViewport : public FViewport
{
public:
	/// The process-wide window.
	static FHeadlessViewport& Get();

	/// Sets the size in pixels; negative parts become 0.
	void SetSize(int32 InSizeX, int32 InSizeY);
	/// Back to 1920x1080.
	void ResetForTests() { SetSize(1920, 1080); }

private:
	FHeadlessViewport() { ResetForTests(); }
};
