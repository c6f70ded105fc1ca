#include "InputCoreTypes.h"

namespace
{
	enum EKeyFlags : uint8
	{
		KeyFlag_Gamepad = 1 << 0,
		KeyFlag_MouseButton = 1 << 1,
		KeyFlag_Analog = 1 << 2,
	};

	struct FKeyDetails
	{
		const TCHAR* Name;
		const TCHAR* DisplayName;
		uint8 Flags;
	};

	// One row per key EKeys lists, in declaration order. Kept as plain text so the table is ready before any
	// static constructor runs; the name lookup below is built from it on first use.
	constexpr FKeyDetails GKeyTable[] = {
		{TEXT("MouseX"), TEXT("Mouse X"), KeyFlag_Analog},
		{TEXT("MouseY"), TEXT("Mouse Y"), KeyFlag_Analog},
		{TEXT("Mouse2D"), TEXT("Mouse XY 2D-Axis"), KeyFlag_Analog},
		{TEXT("MouseScrollUp"), TEXT("Mouse Wheel Up"), 0},
		{TEXT("MouseScrollDown"), TEXT("Mouse Wheel Down"), 0},
		{TEXT("MouseWheelAxis"), TEXT("Mouse Wheel Axis"), KeyFlag_Analog},
		{TEXT("LeftMouseButton"), TEXT("Left Mouse Button"), KeyFlag_MouseButton},
		{TEXT("RightMouseButton"), TEXT("Right Mouse Button"), KeyFlag_MouseButton},
		{TEXT("MiddleMouseButton"), TEXT("Middle Mouse Button"), KeyFlag_MouseButton},
		{TEXT("ThumbMouseButton"), TEXT("Thumb Mouse Button"), KeyFlag_MouseButton},
		{TEXT("ThumbMouseButton2"), TEXT("Thumb Mouse Button 2"), KeyFlag_MouseButton},
		{TEXT("BackSpace"), TEXT("Backspace"), 0},
		{TEXT("Tab"), TEXT("Tab"), 0},
		{TEXT("Enter"), TEXT("Enter"), 0},
		{TEXT("Pause"), TEXT("Pause"), 0},
		{TEXT("CapsLock"), TEXT("Caps Lock"), 0},
		{TEXT("Escape"), TEXT("Escape"), 0},
		{TEXT("SpaceBar"), TEXT("Space Bar"), 0},
		{TEXT("PageUp"), TEXT("Page Up"), 0},
		{TEXT("PageDown"), TEXT("Page Down"), 0},
		{TEXT("End"), TEXT("End"), 0},
		{TEXT("Home"), TEXT("Home"), 0},
		{TEXT("Left"), TEXT("Left"), 0},
		{TEXT("Up"), TEXT("Up"), 0},
		{TEXT("Right"), TEXT("Right"), 0},
		{TEXT("Down"), TEXT("Down"), 0},
		{TEXT("Insert"), TEXT("Insert"), 0},
		{TEXT("Delete"), TEXT("Delete"), 0},
		{TEXT("Zero"), TEXT("0"), 0},
		{TEXT("One"), TEXT("1"), 0},
		{TEXT("Two"), TEXT("2"), 0},
		{TEXT("Three"), TEXT("3"), 0},
		{TEXT("Four"), TEXT("4"), 0},
		{TEXT("Five"), TEXT("5"), 0},
		{TEXT("Six"), TEXT("6"), 0},
		{TEXT("Seven"), TEXT("7"), 0},
		{TEXT("Eight"), TEXT("8"), 0},
		{TEXT("Nine"), TEXT("9"), 0},
		{TEXT("A"), TEXT("A"), 0},
		{TEXT("B"), TEXT("B"), 0},
		{TEXT("C"), TEXT("C"), 0},
		{TEXT("D"), TEXT("D"), 0},
		{TEXT("E"), TEXT("E"), 0},
		{TEXT("F"), TEXT("F"), 0},
		{TEXT("G"), TEXT("G"), 0},
		{TEXT("H"), TEXT("H"), 0},
		{TEXT("I"), TEXT("I"), 0},
		{TEXT("J"), TEXT("J"), 0},
		{TEXT("K"), TEXT("K"), 0},
		{TEXT("L"), TEXT("L"), 0},
		{TEXT("M"), TEXT("M"), 0},
		{TEXT("N"), TEXT("N"), 0},
		{TEXT("O"), TEXT("O"), 0},
		{TEXT("P"), TEXT("P"), 0},
		{TEXT("Q"), TEXT("Q"), 0},
		{TEXT("R"), TEXT("R"), 0},
		{TEXT("S"), TEXT("S"), 0},
		{TEXT("T"), TEXT("T"), 0},
		{TEXT("U"), TEXT("U"), 0},
		{TEXT("V"), TEXT("V"), 0},
		{TEXT("W"), TEXT("W"), 0},
		{TEXT("X"), TEXT("X"), 0},
		{TEXT("Y"), TEXT("Y"), 0},
		{TEXT("Z"), TEXT("Z"), 0},
		{TEXT("F1"), TEXT("F1"), 0},
		{TEXT("F2"), TEXT("F2"), 0},
		{TEXT("F3"), TEXT("F3"), 0},
		{TEXT("F4"), TEXT("F4"), 0},
		{TEXT("F5"), TEXT("F5"), 0},
		{TEXT("F6"), TEXT("F6"), 0},
		{TEXT("F7"), TEXT("F7"), 0},
		{TEXT("F8"), TEXT("F8"), 0},
		{TEXT("F9"), TEXT("F9"), 0},
		{TEXT("F10"), TEXT("F10"), 0},
		{TEXT("F11"), TEXT("F11"), 0},
		{TEXT("F12"), TEXT("F12"), 0},
		{TEXT("LeftShift"), TEXT("Left Shift"), 0},
		{TEXT("RightShift"), TEXT("Right Shift"), 0},
		{TEXT("LeftControl"), TEXT("Left Ctrl"), 0},
		{TEXT("RightControl"), TEXT("Right Ctrl"), 0},
		{TEXT("LeftAlt"), TEXT("Left Alt"), 0},
		{TEXT("RightAlt"), TEXT("Right Alt"), 0},
		{TEXT("Gamepad_Left2D"), TEXT("Gamepad Left Thumbstick 2D-Axis"), KeyFlag_Gamepad | KeyFlag_Analog},
		{TEXT("Gamepad_LeftX"), TEXT("Gamepad Left Thumbstick X-Axis"), KeyFlag_Gamepad | KeyFlag_Analog},
		{TEXT("Gamepad_LeftY"), TEXT("Gamepad Left Thumbstick Y-Axis"), KeyFlag_Gamepad | KeyFlag_Analog},
		{TEXT("Gamepad_Right2D"), TEXT("Gamepad Right Thumbstick 2D-Axis"), KeyFlag_Gamepad | KeyFlag_Analog},
		{TEXT("Gamepad_RightX"), TEXT("Gamepad Right Thumbstick X-Axis"), KeyFlag_Gamepad | KeyFlag_Analog},
		{TEXT("Gamepad_RightY"), TEXT("Gamepad Right Thumbstick Y-Axis"), KeyFlag_Gamepad | KeyFlag_Analog},
		{TEXT("Gamepad_LeftTriggerAxis"), TEXT("Gamepad Left Trigger Axis"), KeyFlag_Gamepad | KeyFlag_Analog},
		{TEXT("Gamepad_RightTriggerAxis"), TEXT("Gamepad Right Trigger Axis"), KeyFlag_Gamepad | KeyFlag_Analog},
		{TEXT("Gamepad_LeftThumbstick"), TEXT("Gamepad Left Thumbstick Button"), KeyFlag_Gamepad},
		{TEXT("Gamepad_RightThumbstick"), TEXT("Gamepad Right Thumbstick Button"), KeyFlag_Gamepad},
		{TEXT("Gamepad_Special_Left"), TEXT("Gamepad Special Left"), KeyFlag_Gamepad},
		{TEXT("Gamepad_Special_Right"), TEXT("Gamepad Special Right"), KeyFlag_Gamepad},
		{TEXT("Gamepad_FaceButton_Bottom"), TEXT("Gamepad Face Button Bottom"), KeyFlag_Gamepad},
		{TEXT("Gamepad_FaceButton_Right"), TEXT("Gamepad Face Button Right"), KeyFlag_Gamepad},
		{TEXT("Gamepad_FaceButton_Left"), TEXT("Gamepad Face Button Left"), KeyFlag_Gamepad},
		{TEXT("Gamepad_FaceButton_Top"), TEXT("Gamepad Face Button Top"), KeyFlag_Gamepad},
		{TEXT("Gamepad_LeftShoulder"), TEXT("Gamepad Left Shoulder"), KeyFlag_Gamepad},
		{TEXT("Gamepad_RightShoulder"), TEXT("Gamepad Right Shoulder"), KeyFlag_Gamepad},
		{TEXT("Gamepad_LeftTrigger"), TEXT("Gamepad Left Trigger"), KeyFlag_Gamepad},
		{TEXT("Gamepad_RightTrigger"), TEXT("Gamepad Right Trigger"), KeyFlag_Gamepad},
		{TEXT("Gamepad_DPad_Up"), TEXT("Gamepad D-pad Up"), KeyFlag_Gamepad},
		{TEXT("Gamepad_DPad_Down"), TEXT("Gamepad D-pad Down"), KeyFlag_Gamepad},
		{TEXT("Gamepad_DPad_Right"), TEXT("Gamepad D-pad Right"), KeyFlag_Gamepad},
		{TEXT("Gamepad_DPad_Left"), TEXT("Gamepad D-pad Left"), KeyFlag_Gamepad},
		{TEXT("Gamepad_LeftStick_Up"), TEXT("Gamepad Left Thumbstick Up"), KeyFlag_Gamepad},
		{TEXT("Gamepad_LeftStick_Down"), TEXT("Gamepad Left Thumbstick Down"), KeyFlag_Gamepad},
		{TEXT("Gamepad_LeftStick_Right"), TEXT("Gamepad Left Thumbstick Right"), KeyFlag_Gamepad},
		{TEXT("Gamepad_LeftStick_Left"), TEXT("Gamepad Left Thumbstick Left"), KeyFlag_Gamepad},
		{TEXT("Gamepad_RightStick_Up"), TEXT("Gamepad Right Thumbstick Up"), KeyFlag_Gamepad},
		{TEXT("Gamepad_RightStick_Down"), TEXT("Gamepad Right Thumbstick Down"), KeyFlag_Gamepad},
		{TEXT("Gamepad_RightStick_Right"), TEXT("Gamepad Right Thumbstick Right"), KeyFlag_Gamepad},
		{TEXT("Gamepad_RightStick_Left"), TEXT("Gamepad Right Thumbstick Left"), KeyFlag_Gamepad},
	};

	const FKeyDetails* FindKeyDetails(const FName Name)
	{
		static const TMap<FName, int32> Lookup = []()
		{
			TMap<FName, int32> Map;
			for (int32 Index = 0; Index < int32(UE_ARRAY_COUNT(GKeyTable)); ++Index)
			{
				Map.Add(FName(GKeyTable[Index].Name), Index);
			}
			return Map;
		}();
		const int32* Found = Lookup.Find(Name);
		return Found ? &GKeyTable[*Found] : nullptr;
	}

	bool HasFlag(const FName Name, const uint8 Flag)
	{
		const FKeyDetails* Details = FindKeyDetails(Name);
		return Details && (Details->Flags & Flag) != 0;
	}
} // namespace

bool FKey::IsValid() const
{
	return KeyName != NAME_None && FindKeyDetails(KeyName) != nullptr;
}

FText FKey::GetDisplayName(bool bLongDisplayName) const
{
	const FKeyDetails* Details = FindKeyDetails(KeyName);
	return FText::FromString(Details ? FString(Details->DisplayName) : KeyName.ToString());
}

bool FKey::IsGamepadKey() const
{
	return HasFlag(KeyName, KeyFlag_Gamepad);
}

bool FKey::IsMouseButton() const
{
	return HasFlag(KeyName, KeyFlag_MouseButton);
}

bool FKey::IsAnalog() const
{
	return HasFlag(KeyName, KeyFlag_Analog);
}

const TArray<FKey>& EKeys::GetAllKeys()
{
	static const TArray<FKey> AllKeys = []()
	{
		TArray<FKey> Keys;
		for (const FKeyDetails& Details : GKeyTable)
		{
			Keys.Add(FKey(Details.Name));
		}
		return Keys;
	}();
	return AllKeys;
}

const FKey EKeys::AnyKey(TEXT("AnyKey"));
const FKey EKeys::Invalid;

const FKey EKeys::MouseX(TEXT("MouseX"));
const FKey EKeys::MouseY(TEXT("MouseY"));
const FKey EKeys::Mouse2D(TEXT("Mouse2D"));
const FKey EKeys::MouseScrollUp(TEXT("MouseScrollUp"));
const FKey EKeys::MouseScrollDown(TEXT("MouseScrollDown"));
const FKey EKeys::MouseWheelAxis(TEXT("MouseWheelAxis"));
const FKey EKeys::LeftMouseButton(TEXT("LeftMouseButton"));
const FKey EKeys::RightMouseButton(TEXT("RightMouseButton"));
const FKey EKeys::MiddleMouseButton(TEXT("MiddleMouseButton"));
const FKey EKeys::ThumbMouseButton(TEXT("ThumbMouseButton"));
const FKey EKeys::ThumbMouseButton2(TEXT("ThumbMouseButton2"));
const FKey EKeys::BackSpace(TEXT("BackSpace"));
const FKey EKeys::Tab(TEXT("Tab"));
const FKey EKeys::Enter(TEXT("Enter"));
const FKey EKeys::Pause(TEXT("Pause"));
const FKey EKeys::CapsLock(TEXT("CapsLock"));
const FKey EKeys::Escape(TEXT("Escape"));
const FKey EKeys::SpaceBar(TEXT("SpaceBar"));
const FKey EKeys::PageUp(TEXT("PageUp"));
const FKey EKeys::PageDown(TEXT("PageDown"));
const FKey EKeys::End(TEXT("End"));
const FKey EKeys::Home(TEXT("Home"));
const FKey EKeys::Left(TEXT("Left"));
const FKey EKeys::Up(TEXT("Up"));
const FKey EKeys::Right(TEXT("Right"));
const FKey EKeys::Down(TEXT("Down"));
const FKey EKeys::Insert(TEXT("Insert"));
const FKey EKeys::Delete(TEXT("Delete"));
const FKey EKeys::Zero(TEXT("Zero"));
const FKey EKeys::One(TEXT("One"));
const FKey EKeys::Two(TEXT("Two"));
const FKey EKeys::Three(TEXT("Three"));
const FKey EKeys::Four(TEXT("Four"));
const FKey EKeys::Five(TEXT("Five"));
const FKey EKeys::Six(TEXT("Six"));
const FKey EKeys::Seven(TEXT("Seven"));
const FKey EKeys::Eight(TEXT("Eight"));
const FKey EKeys::Nine(TEXT("Nine"));
const FKey EKeys::A(TEXT("A"));
const FKey EKeys::B(TEXT("B"));
const FKey EKeys::C(TEXT("C"));
const FKey EKeys::D(TEXT("D"));
const FKey EKeys::E(TEXT("E"));
const FKey EKeys::F(TEXT("F"));
const FKey EKeys::G(TEXT("G"));
const FKey EKeys::H(TEXT("H"));
const FKey EKeys::I(TEXT("I"));
const FKey EKeys::J(TEXT("J"));
const FKey EKeys::K(TEXT("K"));
const FKey EKeys::L(TEXT("L"));
const FKey EKeys::M(TEXT("M"));
const FKey EKeys::N(TEXT("N"));
const FKey EKeys::O(TEXT("O"));
const FKey EKeys::P(TEXT("P"));
const FKey EKeys::Q(TEXT("Q"));
const FKey EKeys::R(TEXT("R"));
const FKey EKeys::S(TEXT("S"));
const FKey EKeys::T(TEXT("T"));
const FKey EKeys::U(TEXT("U"));
const FKey EKeys::V(TEXT("V"));
const FKey EKeys::W(TEXT("W"));
const FKey EKeys::X(TEXT("X"));
const FKey EKeys::Y(TEXT("Y"));
const FKey EKeys::Z(TEXT("Z"));
const FKey EKeys::F1(TEXT("F1"));
const FKey EKeys::F2(TEXT("F2"));
const FKey EKeys::F3(TEXT("F3"));
const FKey EKeys::F4(TEXT("F4"));
const FKey EKeys::F5(TEXT("F5"));
const FKey EKeys::F6(TEXT("F6"));
const FKey EKeys::F7(TEXT("F7"));
const FKey EKeys::F8(TEXT("F8"));
const FKey EKeys::F9(TEXT("F9"));
const FKey EKeys::F10(TEXT("F10"));
const FKey EKeys::F11(TEXT("F11"));
const FKey EKeys::F12(TEXT("F12"));
const FKey EKeys::LeftShift(TEXT("LeftShift"));
const FKey EKeys::RightShift(TEXT("RightShift"));
const FKey EKeys::LeftControl(TEXT("LeftControl"));
const FKey EKeys::RightControl(TEXT("RightControl"));
const FKey EKeys::LeftAlt(TEXT("LeftAlt"));
const FKey EKeys::RightAlt(TEXT("RightAlt"));
const FKey EKeys::Gamepad_Left2D(TEXT("Gamepad_Left2D"));
const FKey EKeys::Gamepad_LeftX(TEXT("Gamepad_LeftX"));
const FKey EKeys::Gamepad_LeftY(TEXT("Gamepad_LeftY"));
const FKey EKeys::Gamepad_Right2D(TEXT("Gamepad_Right2D"));
const FKey EKeys::Gamepad_RightX(TEXT("Gamepad_RightX"));
const FKey EKeys::Gamepad_RightY(TEXT("Gamepad_RightY"));
const FKey EKeys::Gamepad_LeftTriggerAxis(TEXT("Gamepad_LeftTriggerAxis"));
const FKey EKeys::Gamepad_RightTriggerAxis(TEXT("Gamepad_RightTriggerAxis"));
const FKey EKeys::Gamepad_LeftThumbstick(TEXT("Gamepad_LeftThumbstick"));
const FKey EKeys::Gamepad_RightThumbstick(TEXT("Gamepad_RightThumbstick"));
const FKey EKeys::Gamepad_Special_Left(TEXT("Gamepad_Special_Left"));
const FKey EKeys::Gamepad_Special_Right(TEXT("Gamepad_Special_Right"));
const FKey EKeys::Gamepad_FaceButton_Bottom(TEXT("Gamepad_FaceButton_Bottom"));
const FKey EKeys::Gamepad_FaceButton_Right(TEXT("Gamepad_FaceButton_Right"));
const FKey EKeys::Gamepad_FaceButton_Left(TEXT("Gamepad_FaceButton_Left"));
const FKey EKeys::Gamepad_FaceButton_Top(TEXT("Gamepad_FaceButton_Top"));
const FKey EKeys::Gamepad_LeftShoulder(TEXT("Gamepad_LeftShoulder"));
const FKey EKeys::Gamepad_RightShoulder(TEXT("Gamepad_RightShoulder"));
const FKey EKeys::Gamepad_LeftTrigger(TEXT("Gamepad_LeftTrigger"));
const FKey EKeys::Gamepad_RightTrigger(TEXT("Gamepad_RightTrigger"));
const FKey EKeys::Gamepad_DPad_Up(TEXT("Gamepad_DPad_Up"));
const FKey EKeys::Gamepad_DPad_Down(TEXT("Gamepad_DPad_Down"));
const FKey EKeys::Gamepad_DPad_Right(TEXT("Gamepad_DPad_Right"));
const FKey EKeys::Gamepad_DPad_Left(TEXT("Gamepad_DPad_Left"));
const FKey EKeys::Gamepad_LeftStick_Up(TEXT("Gamepad_LeftStick_Up"));
const FKey EKeys::Gamepad_LeftStick_Down(TEXT("Gamepad_LeftStick_Down"));
const FKey EKeys::Gamepad_LeftStick_Right(TEXT("Gamepad_LeftStick_Right"));
const FKey EKeys::Gamepad_LeftStick_Left(TEXT("Gamepad_LeftStick_Left"));
const FKey EKeys::Gamepad_RightStick_Up(TEXT("Gamepad_RightStick_Up"));
const FKey EKeys::Gamepad_RightStick_Down(TEXT("Gamepad_RightStick_Down"));
const FKey EKeys::Gamepad_RightStick_Right(TEXT("Gamepad_RightStick_Right"));
const FKey EKeys::Gamepad_RightStick_Left(TEXT("Gamepad_RightStick_Left"));
