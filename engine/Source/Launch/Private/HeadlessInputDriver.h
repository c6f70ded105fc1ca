#pragma once

#include "CoreMinimal.h"

class UWorld;

/// Plays the headless run through the first player controller's per-frame input, before each frame. The demo's
/// autopilot (-autoplay) is one such player, spawned by the game mode; the random-input driver is another, for
/// soak and fault runs that need no plan.
class IHeadlessInputDriver
{
public:
	virtual ~IHeadlessInputDriver() = default;
	/// Sets the input of World's first player controller for the next frame (nothing without one).
	virtual void Drive(UWorld* World, float DeltaSeconds) = 0;
};
