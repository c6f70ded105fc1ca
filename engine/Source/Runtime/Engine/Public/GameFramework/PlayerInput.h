#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "UObject/Object.h"
#include "PlayerInput.generated.h"

/**
 * Per-frame input state of one player. A driver (a test, the demo's autopilot) injects key states, analog values
 * and mouse movement at any time; LatchFrame, called once at the start of each frame, turns what was injected
 * since the previous latch into this frame's state, which stays fixed for the whole frame:
 * - a key is down this frame when its last injected state is down;
 * - it was just pressed when it went down at least once since the previous latch (a press and release between
 *   two latches reads as pressed and released in the same frame, with the key up);
 * - analog values persist until injected again, except the per-frame axes (MouseX, MouseY, MouseWheelAxis),
 *   which hold only the movement injected since the previous latch and read 0 in a frame without any.
 */
UCLASS(Transient)
class ENGINE_API UPlayerInput : public UObject
{
	GENERATED_BODY()

public:
	// Driver side

	/// Sets a key down or up; seen from the next LatchFrame. Repeating the same state changes nothing.
	void InjectKeyState(const FKey& Key, bool bDown);
	/// Sets an analog value (stick, trigger, wheel); seen from the next LatchFrame. Per-frame axes accumulate
	/// until the latch consumes them.
	void SetAnalogState(const FKey& Key, float Value);
	/// Replaces the mouse movement (pixels) to report in the next frame.
	void SetMouseDelta(float DeltaX, float DeltaY);
	/// Adds mouse movement (pixels) to report in the next frame.
	void AddMouseDelta(float DeltaX, float DeltaY);
	/// Sets the cursor position in viewport pixels; persists.
	void SetMousePosition(float X, float Y);
	/// Releases every key that is down (seen from the next latch), and zeroes every analog value.
	void FlushPressedKeys();
	/// Starts a frame: latches everything injected since the previous call. DeltaSeconds advances the time keys
	/// have been held.
	void LatchFrame(float DeltaSeconds);
	/// Forgets all state, as a fresh player.
	void ResetAll();

	// Frame side: constant between two latches

	/// True while the key is down this frame.
	bool IsPressed(const FKey& Key) const;
	/// True only in the frame the key went down.
	bool WasJustPressed(const FKey& Key) const;
	/// True only in the frame the key went up.
	bool WasJustReleased(const FKey& Key) const;
	/// Seconds the key has been held, counted from the frame it went down (0 in that frame and when up).
	float GetTimeDown(const FKey& Key) const;
	/// Analog value this frame; for digital keys 1 while down, else 0.
	float GetRawKeyValue(const FKey& Key) const;
	/// This frame's mouse movement in pixels (SetMouseDelta plus any MouseX/MouseY analog injection).
	FVector2D GetMouseDelta() const;
	/// The cursor position; false until a driver set one.
	bool GetMousePosition(float& OutX, float& OutY) const;
	/// Number of latches so far (frames of input).
	int64 GetFrameNumber() const { return FrameNumber; }

private:
	struct FKeyState
	{
		// Driver side, since the previous latch.
		bool bInjectedDown = false;
		bool bPressedSinceLatch = false;
		bool bReleasedSinceLatch = false;
		float InjectedValue = 0.f;
		bool bHasInjectedValue = false;
		// Frame side.
		bool bDown = false;
		bool bJustPressed = false;
		bool bJustReleased = false;
		float Value = 0.f;
		float TimeDown = 0.f;
	};

	static bool IsPerFrameAxis(const FKey& Key);
	const FKeyState* FindState(const FKey& Key) const;

	TMap<FKey, FKeyState> KeyStates;
	FVector2D PendingMouseDelta = FVector2D(0.0, 0.0);
	FVector2D FrameMouseDelta = FVector2D(0.0, 0.0);
	FVector2D MousePosition = FVector2D(0.0, 0.0);
	bool bHasMousePosition = false;
	int64 FrameNumber = 0;
};
