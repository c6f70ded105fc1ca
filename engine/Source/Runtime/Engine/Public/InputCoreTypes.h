#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.generated.h"

/**
 * One input key, named as the engine names it ("SpaceBar", "Gamepad_LeftX", "MouseX"). A key is only its name:
 * two keys are equal when their names are (case-insensitive, as FName is). Keys not listed in EKeys are allowed
 * and compare by name, but IsValid() is false for them.
 */
USTRUCT(BlueprintType)
struct ENGINE_API FKey
{
	GENERATED_BODY()

	/// The invalid key (name None).
	FKey() = default;
	/// A key by its engine name; cost: one name lookup.
	FKey(const FName InName) : KeyName(InName) {}
	/// A key by its engine name given as text.
	FKey(const TCHAR* InName) : KeyName(FName(InName)) {}

	/// True when the key is one of the keys EKeys lists.
	bool IsValid() const;
	/// The key's engine name ("LeftMouseButton").
	FName GetFName() const { return KeyName; }
	/// The key's engine name as a string.
	FString ToString() const { return KeyName.ToString(); }
	/// A readable name ("Left Mouse Button"); the engine name for keys EKeys does not list.
	FText GetDisplayName(bool bLongDisplayName = true) const;
	/// True for gamepad buttons, sticks and triggers.
	bool IsGamepadKey() const;
	/// True for mouse buttons (not the mouse axes or the wheel).
	bool IsMouseButton() const;
	/// True for keys that carry an analog value (sticks, triggers, mouse axes, wheel).
	bool IsAnalog() const;
	/// True for one-dimensional axis keys (same set as IsAnalog here).
	bool IsAxis1D() const { return IsAnalog(); }
	/// True for keys that are pressed and released rather than moved.
	bool IsDigital() const { return !IsAnalog(); }

	friend bool operator==(const FKey& A, const FKey& B) { return A.KeyName == B.KeyName; }
	friend bool operator!=(const FKey& A, const FKey& B) { return !(A == B); }
	/// Orders keys by name (lexical, case-insensitive), for sorted containers.
	friend bool operator<(const FKey& A, const FKey& B) { return A.KeyName.Compare(B.KeyName) < 0; }
	/// Hash of the key's name.
	friend uint32 GetTypeHash(const FKey& Key) { return GetTypeHash(Key.KeyName); }

private:
	UPROPERTY()
	FName KeyName;
};

/** The keys of keyboard, mouse and gamepad, spelt as the engine spells them. */
struct ENGINE_API EKeys
{
	static const FKey AnyKey;
	static const FKey Invalid;

	static const FKey MouseX;
	static const FKey MouseY;
	static const FKey Mouse2D;
	static const FKey MouseScrollUp;
	static const FKey MouseScrollDown;
	static const FKey MouseWheelAxis;
	static const FKey LeftMouseButton;
	static const FKey RightMouseButton;
	static const FKey MiddleMouseButton;
	static const FKey ThumbMouseButton;
	static const FKey ThumbMouseButton2;

	static const FKey BackSpace;
	static const FKey Tab;
	static const FKey Enter;
	static const FKey Pause;
	static const FKey CapsLock;
	static const FKey Escape;
	static const FKey SpaceBar;
	static const FKey PageUp;
	static const FKey PageDown;
	static const FKey End;
	static const FKey Home;
	static const FKey Left;
	static const FKey Up;
	static const FKey Right;
	static const FKey Down;
	static const FKey Insert;
	static const FKey Delete;

	static const FKey Zero;
	static const FKey One;
	static const FKey Two;
	static const FKey Three;
	static const FKey Four;
	static const FKey Five;
	static const FKey Six;
	static const FKey Seven;
	static const FKey Eight;
	static const FKey Nine;

	static const FKey A;
	static const FKey B;
	static const FKey C;
	static const FKey D;
	static const FKey E;
	static const FKey F;
	static const FKey G;
	static const FKey H;
	static const FKey I;
	static const FKey J;
	static const FKey K;
	static const FKey L;
	static const FKey M;
	static const FKey N;
	static const FKey O;
	static const FKey P;
	static const FKey Q;
	static const FKey R;
	static const FKey S;
	static const FKey T;
	static const FKey U;
	static const FKey V;
	static const FKey W;
	static const FKey X;
	static const FKey Y;
	static const FKey Z;

	static const FKey F1;
	static const FKey F2;
	static const FKey F3;
	static const FKey F4;
	static const FKey F5;
	static const FKey F6;
	static const FKey F7;
	static const FKey F8;
	static const FKey F9;
	static const FKey F10;
	static const FKey F11;
	static const FKey F12;

	static const FKey LeftShift;
	static const FKey RightShift;
	static const FKey LeftControl;
	static const FKey RightControl;
	static const FKey LeftAlt;
	static const FKey RightAlt;

	static const FKey Gamepad_Left2D;
	static const FKey Gamepad_LeftX;
	static const FKey Gamepad_LeftY;
	static const FKey Gamepad_Right2D;
	static const FKey Gamepad_RightX;
	static const FKey Gamepad_RightY;
	static const FKey Gamepad_LeftTriggerAxis;
	static const FKey Gamepad_RightTriggerAxis;

	static const FKey Gamepad_LeftThumbstick;
	static const FKey Gamepad_RightThumbstick;
	static const FKey Gamepad_Special_Left;
	static const FKey Gamepad_Special_Right;
	static const FKey Gamepad_FaceButton_Bottom;
	static const FKey Gamepad_FaceButton_Right;
	static const FKey Gamepad_FaceButton_Left;
	static const FKey Gamepad_FaceButton_Top;
	static const FKey Gamepad_LeftShoulder;
	static const FKey Gamepad_RightShoulder;
	static const FKey Gamepad_LeftTrigger;
	static const FKey Gamepad_RightTrigger;
	static const FKey Gamepad_DPad_Up;
	static const FKey Gamepad_DPad_Down;
	static const FKey Gamepad_DPad_Right;
	static const FKey Gamepad_DPad_Left;
	static const FKey Gamepad_LeftStick_Up;
	static const FKey Gamepad_LeftStick_Down;
	static const FKey Gamepad_LeftStick_Right;
	static const FKey Gamepad_LeftStick_Left;
	static const FKey Gamepad_RightStick_Up;
	static const FKey Gamepad_RightStick_Down;
	static const FKey Gamepad_RightStick_Right;
	static const FKey Gamepad_RightStick_Left;

	/// Every key listed above (AnyKey and Invalid excepted), in declaration order; built on first use.
	static const TArray<FKey>& GetAllKeys();
};
