#include "HeadlessInputDriver.h"

#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "InputCoreTypes.h"

namespace
{
	const FKey& PickKey(std::mt19937& Generator)
	{
		static const FKey* const Keys[] = {
			&EKeys::W,
			&EKeys::A,
			&EKeys::S,
			&EKeys::D,
			&EKeys::SpaceBar,
			&EKeys::LeftMouseButton,
			&EKeys::LeftMouseButton,
			&EKeys::Tab,
			&EKeys::F3,
			&EKeys::F6,
			&EKeys::F7,
			&EKeys::Gamepad_FaceButton_Bottom,
			&EKeys::Gamepad_RightTrigger,
			&EKeys::Gamepad_Special_Left,
		};
		std::uniform_int_distribution<size_t> Pick(0, sizeof(Keys) / sizeof(Keys[0]) - 1);
		return *Keys[Pick(Generator)];
	}
} // namespace

void FRandomInputDriver::Drive(UWorld* World, float DeltaSeconds)
{
	APlayerController* PC = World ? World->GetFirstPlayerController() : nullptr;
	if (!PC)
	{
		return;
	}
	std::uniform_real_distribution<float> Unit(0.f, 1.f);
	std::uniform_real_distribution<float> Signed(-1.f, 1.f);
	// A mouse hand that never rests: some movement every frame, now and then a fast flick.
	const float Flick = Unit(Generator) < 0.02f ? 40.f : 4.f;
	PC->SetMouseDelta(Signed(Generator) * Flick, Signed(Generator) * Flick * 0.5f);

	NextChangeIn -= DeltaSeconds;
	if (NextChangeIn > 0.f)
	{
		return;
	}
	NextChangeIn = 0.05f + Unit(Generator) * 0.6f;
	// Let go of everything now and then, so that held keys and just-pressed edges both occur.
	if (Unit(Generator) < 0.3f)
	{
		PC->FlushPressedKeys();
	}
	const int32 Changes = 1 + static_cast<int32>(Unit(Generator) * 3.f);
	for (int32 Change = 0; Change < Changes; ++Change)
	{
		const bool bDown = Unit(Generator) < 0.6f;
		PC->InjectKeyState(PickKey(Generator), bDown);
		PressCount += bDown ? 1 : 0;
	}
	if (Unit(Generator) < 0.25f)
	{
		PC->SetAnalogState(EKeys::Gamepad_LeftX, Signed(Generator));
		PC->SetAnalogState(EKeys::Gamepad_LeftY, Signed(Generator));
		PC->SetAnalogState(EKeys::Gamepad_RightX, Signed(Generator) * 0.5f);
		PC->SetAnalogState(EKeys::Gamepad_RightY, Signed(Generator) * 0.3f);
		PC->SetAnalogState(EKeys::Gamepad_RightTriggerAxis, Unit(Generator));
	}
}
