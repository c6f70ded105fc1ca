/*
 * Pins down how UPlayerInput turns injected events into per-frame state, and how FKey names
 * identify keys. Events go in through InjectKeyState, SetAnalogState and the mouse delta calls,
 * LatchFrame publishes them, and the getters then answer for that frame until the next latch. The
 * order inject, latch, read therefore matters: a key or axis read before its latch still gives the
 * old value. The mouse position differs, as it can be read as soon as it is set. The key cases
 * need no input object and check names, kinds, equality and hashing directly.
 */
#include "GameFramework/PlayerInput.h"
#include "InputCoreTypes.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
	// Each test gets its own object in the transient package, so no key state carries over from
	// one test to the next.
	UPlayerInput* MakeInput()
	{
		return NewObject<UPlayerInput>(GetTransientPackage());
	}

	// One frame of a driver script: what is injected before the frame's latch, then what the frame must read.
	struct FKeyFrame
	{
		// Applied in order, true for down and false for up. An empty list latches a frame without
		// new events, so a held key must stay held.
		std::vector<bool> Injections;
		// The level after the frame's last injection, while the two flags below record edges:
		// after a tap {true, false} the key is up, yet both edges are set.
		bool bDown;
		bool bJustPressed;
		bool bJustReleased;
	};
} // namespace

// The rows share one input object, so each expectation depends on the state left by the rows
// before it, and moving a row changes what later ones must read. Edges cannot be found by
// comparing two latched levels: {false, true} on a held key ends down as it began, yet must report
// a release and a press.
TEST(InputLatch, KeyStateFollowsTheFrameItWasInjectedBefore)
{
	// Each row is one frame; injections happen before that frame's latch.
	const std::vector<FKeyFrame> Script = {
		{{}, false, false, false},
		{{true}, true, true, false},
		{{}, true, false, false},
		{{true}, true, false, false}, // injecting the same state again is no new press
		{{false}, false, false, true},
		{{}, false, false, false},
		{{true, false}, false, true, true}, // a tap between two frames: pressed and released, key up
		{{false, true}, true, true, false}, // from up: the release is no change, then a press
		{{false, true}, true, true, true},	// released and pressed again within one frame: both, held
		{{}, true, false, false},
	};
	UPlayerInput* Input = MakeInput();
	for (size_t Frame = 0; Frame < Script.size(); ++Frame)
	{
		for (bool bDown : Script[Frame].Injections)
		{
			Input->InjectKeyState(EKeys::SpaceBar, bDown);
		}
		// The latch follows the whole row of injections, so several events fold into one frame.
		Input->LatchFrame(1.f / 60.f);
		EXPECT_EQ(Input->IsPressed(EKeys::SpaceBar), Script[Frame].bDown) << "frame " << Frame;
		EXPECT_EQ(Input->WasJustPressed(EKeys::SpaceBar), Script[Frame].bJustPressed) << "frame " << Frame;
		EXPECT_EQ(Input->WasJustReleased(EKeys::SpaceBar), Script[Frame].bJustReleased) << "frame " << Frame;
	}
}

// The release and the mouse movement arrive after the first latch, so reads before the second
// latch still see the key down, just pressed, and a zero delta. The second latch then delivers
// both together.
TEST(InputLatch, StateIsConstantWithinAFrame)
{
	UPlayerInput* Input = MakeInput();
	Input->InjectKeyState(EKeys::Tab, true);
	Input->LatchFrame(0.1f);
	// Injections after the latch belong to the next frame.
	Input->InjectKeyState(EKeys::Tab, false);
	Input->SetMouseDelta(5.f, 6.f);
	EXPECT_TRUE(Input->IsPressed(EKeys::Tab));
	EXPECT_TRUE(Input->WasJustPressed(EKeys::Tab));
	EXPECT_EQ(Input->GetMouseDelta().X, 0.0);
	Input->LatchFrame(0.1f);
	EXPECT_FALSE(Input->IsPressed(EKeys::Tab));
	EXPECT_TRUE(Input->WasJustReleased(EKeys::Tab));
	EXPECT_EQ(Input->GetMouseDelta().X, 5.0);
	EXPECT_EQ(Input->GetMouseDelta().Y, 6.0);
}

// W is latched first so that its press edge has passed by the second frame, when the gamepad
// button's edge is fresh. A leak between keys would show as a second W press or as state on A,
// which is not injected here.
TEST(InputLatch, KeysAreIndependent)
{
	UPlayerInput* Input = MakeInput();
	Input->InjectKeyState(EKeys::W, true);
	Input->LatchFrame(0.f);
	Input->InjectKeyState(EKeys::Gamepad_FaceButton_Bottom, true);
	Input->LatchFrame(0.f);
	EXPECT_TRUE(Input->IsPressed(EKeys::W));
	EXPECT_FALSE(Input->WasJustPressed(EKeys::W));
	EXPECT_TRUE(Input->WasJustPressed(EKeys::Gamepad_FaceButton_Bottom));
	EXPECT_FALSE(Input->IsPressed(EKeys::A));
	EXPECT_FALSE(Input->WasJustPressed(EKeys::A));
}

TEST(InputLatch, MouseDeltaLastsOneFrame)
{
	UPlayerInput* Input = MakeInput();
	Input->SetMouseDelta(3.f, -2.f);
	Input->LatchFrame(0.f);
	EXPECT_EQ(Input->GetMouseDelta().X, 3.0);
	EXPECT_EQ(Input->GetMouseDelta().Y, -2.0);
	// The same delta is readable through the MouseX and MouseY keys, sign included.
	EXPECT_FLOAT_EQ(Input->GetRawKeyValue(EKeys::MouseX), 3.f);
	EXPECT_FLOAT_EQ(Input->GetRawKeyValue(EKeys::MouseY), -2.f);
	Input->LatchFrame(0.f);
	EXPECT_EQ(Input->GetMouseDelta().X, 0.0);
	EXPECT_EQ(Input->GetMouseDelta().Y, 0.0);

	// Additions accumulate until the latch; SetMouseDelta replaces.
	Input->AddMouseDelta(1.f, 1.f);
	// 1 + 2 gives 3 in X and 1 + 0.5 gives 1.5 in Y. Both sums are exact in binary floating point,
	// so plain equality is enough.
	Input->AddMouseDelta(2.f, 0.5f);
	Input->LatchFrame(0.f);
	EXPECT_EQ(Input->GetMouseDelta().X, 3.0);
	EXPECT_EQ(Input->GetMouseDelta().Y, 1.5);
	Input->AddMouseDelta(9.f, 9.f);
	// The set discards the pending 9, 9, so the latch yields 1, 2 and not 10, 11.
	Input->SetMouseDelta(1.f, 2.f);
	Input->LatchFrame(0.f);
	EXPECT_EQ(Input->GetMouseDelta().X, 1.0);
	EXPECT_EQ(Input->GetMouseDelta().Y, 2.0);
}

// A stick or trigger reports a level, so its last value must survive a latch without new events. A
// wheel step is a movement and has to fall back to 0 at the next latch, or one step would act
// again on later frames.
TEST(InputLatch, AnalogValuesPersistButWheelLastsOneFrame)
{
	UPlayerInput* Input = MakeInput();
	Input->SetAnalogState(EKeys::Gamepad_LeftX, -0.75f);
	Input->SetAnalogState(EKeys::Gamepad_RightTriggerAxis, 0.5f);
	Input->SetAnalogState(EKeys::MouseWheelAxis, 1.f);
	EXPECT_EQ(Input->GetRawKeyValue(EKeys::Gamepad_LeftX), 0.f) << "seen only from the next latch";
	Input->LatchFrame(0.f);
	EXPECT_FLOAT_EQ(Input->GetRawKeyValue(EKeys::Gamepad_LeftX), -0.75f);
	EXPECT_FLOAT_EQ(Input->GetRawKeyValue(EKeys::Gamepad_RightTriggerAxis), 0.5f);
	EXPECT_FLOAT_EQ(Input->GetRawKeyValue(EKeys::MouseWheelAxis), 1.f);
	Input->LatchFrame(0.f);
	EXPECT_FLOAT_EQ(Input->GetRawKeyValue(EKeys::Gamepad_LeftX), -0.75f);
	EXPECT_FLOAT_EQ(Input->GetRawKeyValue(EKeys::Gamepad_RightTriggerAxis), 0.5f);
	EXPECT_FLOAT_EQ(Input->GetRawKeyValue(EKeys::MouseWheelAxis), 0.f);
	Input->SetAnalogState(EKeys::Gamepad_LeftX, 0.f);
	Input->LatchFrame(0.f);
	EXPECT_FLOAT_EQ(Input->GetRawKeyValue(EKeys::Gamepad_LeftX), 0.f);
}

// Digital keys answer through the same raw value getter as axes, 1 while down and 0 once the
// release is latched, so a caller can read both kinds alike.
TEST(InputLatch, DigitalKeysReadOneWhileHeld)
{
	UPlayerInput* Input = MakeInput();
	Input->InjectKeyState(EKeys::LeftMouseButton, true);
	Input->LatchFrame(0.f);
	EXPECT_FLOAT_EQ(Input->GetRawKeyValue(EKeys::LeftMouseButton), 1.f);
	Input->InjectKeyState(EKeys::LeftMouseButton, false);
	Input->LatchFrame(0.f);
	EXPECT_FLOAT_EQ(Input->GetRawKeyValue(EKeys::LeftMouseButton), 0.f);
}

// The step of the latch that delivers the press is not counted: after the first 0.25 the time is
// still 0, and two more latches make 0.25 + 0.25 = 0.5. The latched release sets it back to 0.
TEST(InputLatch, TimeDownCountsFromTheFrameAfterThePress)
{
	UPlayerInput* Input = MakeInput();
	Input->InjectKeyState(EKeys::E, true);
	Input->LatchFrame(0.25f);
	EXPECT_FLOAT_EQ(Input->GetTimeDown(EKeys::E), 0.f);
	Input->LatchFrame(0.25f);
	Input->LatchFrame(0.25f);
	EXPECT_FLOAT_EQ(Input->GetTimeDown(EKeys::E), 0.5f);
	Input->InjectKeyState(EKeys::E, false);
	Input->LatchFrame(0.25f);
	EXPECT_FLOAT_EQ(Input->GetTimeDown(EKeys::E), 0.f);
}

// A flush acts like a pending release: the key reads down until the next latch, which then also
// reports the release edge, so code waiting for WasJustReleased gets its signal. The held axis
// drops to 0 at that same latch.
TEST(InputLatch, FlushReleasesHeldKeysNextFrame)
{
	UPlayerInput* Input = MakeInput();
	Input->InjectKeyState(EKeys::D, true);
	Input->SetAnalogState(EKeys::Gamepad_LeftY, 1.f);
	Input->LatchFrame(0.f);
	Input->FlushPressedKeys();
	EXPECT_TRUE(Input->IsPressed(EKeys::D));
	Input->LatchFrame(0.f);
	EXPECT_FALSE(Input->IsPressed(EKeys::D));
	EXPECT_TRUE(Input->WasJustReleased(EKeys::D));
	EXPECT_FLOAT_EQ(Input->GetRawKeyValue(EKeys::Gamepad_LeftY), 0.f);
}

// The return value tells whether a position is known, so a caller must test it before using X and
// Y. No latch is needed between setting and reading.
TEST(InputLatch, MousePositionUnknownUntilSet)
{
	UPlayerInput* Input = MakeInput();
	float X = -1.f;
	float Y = -1.f;
	EXPECT_FALSE(Input->GetMousePosition(X, Y));
	Input->SetMousePosition(640.f, 360.f);
	ASSERT_TRUE(Input->GetMousePosition(X, Y));
	EXPECT_EQ(X, 640.f);
	EXPECT_EQ(Y, 360.f);
}

// The kinds are separate flags, not one category. Gamepad_LeftX is both gamepad and analog,
// Gamepad_RightTrigger is digital beside the analog Gamepad_RightTriggerAxis, and MouseX is analog
// without being a mouse button.
TEST(InputKeys, NamesAndKindsAsTheEngineSpellsThem)
{
	struct FRow
	{
		const FKey* Key;
		const char* Name;
		bool bGamepad;
		bool bMouseButton;
		bool bAnalog;
	};
	const FRow Rows[] = {
		{&EKeys::SpaceBar, "SpaceBar", false, false, false},
		{&EKeys::Zero, "Zero", false, false, false},
		{&EKeys::F7, "F7", false, false, false},
		{&EKeys::LeftMouseButton, "LeftMouseButton", false, true, false},
		{&EKeys::MouseX, "MouseX", false, false, true},
		{&EKeys::MouseWheelAxis, "MouseWheelAxis", false, false, true},
		{&EKeys::Gamepad_LeftX, "Gamepad_LeftX", true, false, true},
		{&EKeys::Gamepad_RightTriggerAxis, "Gamepad_RightTriggerAxis", true, false, true},
		{&EKeys::Gamepad_RightTrigger, "Gamepad_RightTrigger", true, false, false},
		{&EKeys::Gamepad_FaceButton_Bottom, "Gamepad_FaceButton_Bottom", true, false, false},
		{&EKeys::Gamepad_Special_Left, "Gamepad_Special_Left", true, false, false},
		{&EKeys::Gamepad_DPad_Up, "Gamepad_DPad_Up", true, false, false},
		{&EKeys::Gamepad_LeftThumbstick, "Gamepad_LeftThumbstick", true, false, false},
	};
	for (const FRow& Row : Rows)
	{
		EXPECT_EQ(Row.Key->ToString(), FString(Row.Name));
		EXPECT_TRUE(Row.Key->IsValid()) << Row.Name;
		EXPECT_EQ(Row.Key->IsGamepadKey(), Row.bGamepad) << Row.Name;
		EXPECT_EQ(Row.Key->IsMouseButton(), Row.bMouseButton) << Row.Name;
		EXPECT_EQ(Row.Key->IsAnalog(), Row.bAnalog) << Row.Name;
		EXPECT_EQ(FKey(Row.Name), *Row.Key) << "a key made from its name is the same key";
	}
}

// An FKey can be built from a name that no known key has, so IsValid must reject NoSuchKey as well
// as the default-constructed key.
TEST(InputKeys, IdentityIsTheName)
{
	EXPECT_EQ(FKey(TEXT("spacebar")), EKeys::SpaceBar) << "names compare without case";
	EXPECT_NE(EKeys::A, EKeys::B);
	EXPECT_FALSE(FKey().IsValid());
	EXPECT_FALSE(FKey(TEXT("NoSuchKey")).IsValid());
	// Equal keys must hash alike, or a TMap lookup could miss an entry when the key was built from
	// text.
	EXPECT_EQ(GetTypeHash(FKey(TEXT("Tab"))), GetTypeHash(EKeys::Tab));
	EXPECT_EQ(EKeys::LeftMouseButton.GetDisplayName().ToString(), FString(TEXT("Left Mouse Button")));

	TMap<FKey, int32> Map;
	Map.Add(EKeys::W, 1);
	// This key equals EKeys::W, so the Add replaces the value 1 with 2 and the map keeps one
	// entry.
	Map.Add(FKey(TEXT("W")), 2);
	EXPECT_EQ(Map.Num(), 1);
	EXPECT_EQ(*Map.Find(EKeys::W), 2);
}

// The set drops duplicates, so equal counts at the end prove that no name is listed twice. FName
// comparison ignores case, so two names differing in case alone would be caught as well.
TEST(InputKeys, EveryListedKeyIsValidAndUnique)
{
	const TArray<FKey>& AllKeys = EKeys::GetAllKeys();
	// A loose lower bound: without it an empty list would pass the loop and the final comparison
	// of 0 with 0.
	EXPECT_GT(AllKeys.Num(), 100);
	TSet<FName> Names;
	for (const FKey& Key : AllKeys)
	{
		EXPECT_TRUE(Key.IsValid()) << *Key.ToString();
		Names.Add(Key.GetFName());
	}
	EXPECT_EQ(Names.Num(), AllKeys.Num());
}
