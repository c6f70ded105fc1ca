#pragma once

#include "CoreMinimal.h"

#include <random>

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

/**
 * Random input from its own seeded generator (never the process-wide random source, so the game's draws stay as
 * they would be): keys held for a random stretch and released, sticks and triggers set for a while, mouse movement
 * every frame. Keys are the ones the demo reads: movement, jump, fire, the help panel, the overlay and quality keys,
 * the gamepad's buttons.
 */
class FRandomInputDriver : public IHeadlessInputDriver
{
public:
	explicit FRandomInputDriver(uint32 Seed) : Generator(Seed) {}
	void Drive(UWorld* World, float DeltaSeconds) override;
	/// Key presses made so far.
	int64 GetPressCount() const { return PressCount; }

private:
	std::mt19937 Generator;
	/// Seconds until the next change of held keys and analog values.
	float NextChangeIn = 0.f;
	int64 PressCount = 0;
};
