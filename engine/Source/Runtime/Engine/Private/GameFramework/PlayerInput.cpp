#include "GameFramework/PlayerInput.h"

void UPlayerInput::InjectKeyState(const FKey& Key, bool bDown)
{
	FKeyState& State = KeyStates.FindOrAdd(Key);
	if (State.bInjectedDown == bDown)
	{
		return;
	}
	State.bInjectedDown = bDown;
	if (bDown)
	{
		State.bPressedSinceLatch = true;
	}
	else
	{
		State.bReleasedSinceLatch = true;
	}
}

void UPlayerInput::SetAnalogState(const FKey& Key, float Value)
{
	FKeyState& State = KeyStates.FindOrAdd(Key);
	if (IsPerFrameAxis(Key))
	{
		State.InjectedValue += Value;
	}
	else
	{
		State.InjectedValue = Value;
	}
	State.bHasInjectedValue = true;
}

void UPlayerInput::SetMouseDelta(float DeltaX, float DeltaY)
{
	PendingMouseDelta = FVector2D(DeltaX, DeltaY);
}

void UPlayerInput::AddMouseDelta(float DeltaX, float DeltaY)
{
	PendingMouseDelta += FVector2D(DeltaX, DeltaY);
}

void UPlayerInput::SetMousePosition(float X, float Y)
{
	MousePosition = FVector2D(X, Y);
	bHasMousePosition = true;
}

void UPlayerInput::FlushPressedKeys()
{
	for (auto& Pair : KeyStates)
	{
		FKeyState& State = Pair.Value;
		if (State.bInjectedDown)
		{
			State.bInjectedDown = false;
			State.bReleasedSinceLatch = true;
		}
		State.InjectedValue = 0.f;
		State.bHasInjectedValue = true;
	}
	PendingMouseDelta = FVector2D(0.0, 0.0);
}

void UPlayerInput::LatchFrame(float DeltaSeconds)
{
	++FrameNumber;
	for (auto& Pair : KeyStates)
	{
		const bool bPerFrame = IsPerFrameAxis(Pair.Key);
		FKeyState& State = Pair.Value;
		const bool bWasDown = State.bDown;
		State.bDown = State.bInjectedDown;
		State.bJustPressed = State.bPressedSinceLatch;
		State.bJustReleased = State.bReleasedSinceLatch;
		State.bPressedSinceLatch = false;
		State.bReleasedSinceLatch = false;
		// Held time counts from the frame the key went down, so a key pressed this frame reads 0.
		State.TimeDown = (State.bDown && bWasDown && !State.bJustPressed) ? State.TimeDown + DeltaSeconds : 0.f;

		if (bPerFrame)
		{
			State.Value = State.InjectedValue;
			State.InjectedValue = 0.f;
			State.bHasInjectedValue = false;
		}
		else if (State.bHasInjectedValue)
		{
			State.Value = State.InjectedValue;
		}
	}
	FrameMouseDelta = PendingMouseDelta;
	PendingMouseDelta = FVector2D(0.0, 0.0);
}

void UPlayerInput::ResetAll()
{
	KeyStates.Empty();
	PendingMouseDelta = FVector2D(0.0, 0.0);
	FrameMouseDelta = FVector2D(0.0, 0.0);
	bHasMousePosition = false;
}

bool UPlayerInput::IsPerFrameAxis(const FKey& Key)
{
	return Key == EKeys::MouseX || Key == EKeys::MouseY || Key == EKeys::MouseWheelAxis;
}

const UPlayerInput::FKeyState* UPlayerInput::FindState(const FKey& Key) const
{
	return KeyStates.Find(Key);
}

bool UPlayerInput::IsPressed(const FKey& Key) const
{
	const FKeyState* State = FindState(Key);
	return State && State->bDown;
}

bool UPlayerInput::WasJustPressed(const FKey& Key) const
{
	const FKeyState* State = FindState(Key);
	return State && State->bJustPressed;
}

bool UPlayerInput::WasJustReleased(const FKey& Key) const
{
	const FKeyState* State = FindState(Key);
	return State && State->bJustReleased;
}

float UPlayerInput::GetTimeDown(const FKey& Key) const
{
	const FKeyState* State = FindState(Key);
	return State && State->bDown ? State->TimeDown : 0.f;
}

float UPlayerInput::GetRawKeyValue(const FKey& Key) const
{
	// The mouse axes report the frame's mouse movement, whichever way the driver gave it.
	if (Key == EKeys::MouseX || Key == EKeys::MouseY)
	{
		const FKeyState* State = FindState(Key);
		const float Axis = float(Key == EKeys::MouseX ? FrameMouseDelta.X : FrameMouseDelta.Y);
		return Axis + (State ? State->Value : 0.f);
	}
	const FKeyState* State = FindState(Key);
	if (State == nullptr)
	{
		return 0.f;
	}
	if (Key.IsAnalog())
	{
		return State->Value;
	}
	return State->bDown ? 1.f : State->Value;
}

FVector2D UPlayerInput::GetMouseDelta() const
{
	return FVector2D(GetRawKeyValue(EKeys::MouseX), GetRawKeyValue(EKeys::MouseY));
}

bool UPlayerInput::GetMousePosition(float& OutX, float& OutY) const
{
	if (!bHasMousePosition)
	{
		return false;
	}
	OutX = float(MousePosition.X);
	OutY = float(MousePosition.Y);
	return true;
}
