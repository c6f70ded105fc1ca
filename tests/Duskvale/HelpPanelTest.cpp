/*
 * Drives a UPlayerHealthWidget through simulated frames and checks its help panel: layout, the
 * switch between keyboard and gamepad rows, fading, auto-hide and the pulsing move hint. The
 * fixture starts the engine and creates the widget but leaves it off the viewport, so that a test
 * can set properties first and then call Show. Input is injected into the player controller, a
 * frame is run, and the result is read from the widget or through WAccess. Times are counted in
 * whole frames, so each expected value follows from frame count times step length.
 */
#include "HealthTestFixture.h"
#include "TableTests.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/HorizontalBox.h"
#include "Components/SizeBox.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Components/VerticalBoxSlot.h"
#include "GameFramework/PlayerController.h"
#include "InputCoreTypes.h"

#include <functional>

namespace
{
	using WAccess = FPlayerHealthWidgetTestAccess;
	constexpr float Dt = 1.f / 60.f;

	FString TextOf(UWidget* Widget)
	{
		// A null widget or one of another class gives an empty string, so a wrong widget shows up
		// as a text mismatch and not as a crash.
		const UTextBlock* Text = Cast<UTextBlock>(Widget);
		return Text ? Text->GetText().ToString() : FString();
	}

	/// The key and action texts of a row set.
	TArray<FString> RowTexts(UWidget* Rows)
	{
		TArray<FString> Out;
		const UVerticalBox* Box = Cast<UVerticalBox>(Rows);
		// An empty result cannot equal the six-row lists it is compared with, so a missing box
		// fails the test.
		if (Box == nullptr)
		{
			return Out;
		}
		for (UWidget* Row : Box->GetAllChildren())
		{
			const UHorizontalBox* Line = Cast<UHorizontalBox>(Row);
			if (Line == nullptr || Line->GetChildrenCount() != 2)
			{
				// A malformed row keeps its place in the list, so the rows after it still line up
				// with the expected ones and the failure points at the right index.
				Out.Add(TEXT("<bad row>"));
				continue;
			}
			const USizeBox* KeyBox = Cast<USizeBox>(Line->GetChildAt(0));
			// Joins both texts with a bar, so the row for jumping becomes "Space|Jump" and one
			// comparison covers key and action together.
			Out.Add((KeyBox ? TextOf(KeyBox->GetContent()) : FString(TEXT("<no key>"))) + TEXT("|") +
					TextOf(Line->GetChildAt(1)));
		}
		return Out;
	}
} // namespace

class FHelpPanelTest : public FHealthWorldTest
{
protected:
	void SetUp() override
	{
		FHealthWorldTest::SetUp();
		// The world must be running before PC() can supply the controller that owns the widget. A
		// fatal failure in SetUp makes gtest skip the test body, so the tests can use Widget
		// without checking it again.
		ASSERT_TRUE(StartEngine());
		PlayerHealth()->HealthWidgetClass = nullptr;
		Widget = CreateWidget<UPlayerHealthWidget>(PC(), UPlayerHealthWidget::StaticClass());
		ASSERT_NE(Widget, nullptr);
	}

	// Kept out of SetUp because HelpAutoHideTime, HelpAccentColor, bShowHelp and the owning player
	// are set by some tests before the widget reaches the viewport.
	void Show() { Widget->AddToViewport(10); }

	/// One frame with the input that Press sets up, then the input released and one quiet frame (which must change
	/// nothing). Returns after the input frame's state was recorded in the out parameters.
	void InputFrame(const std::function<void(APlayerController&)>& Press, bool& bOutGamepad, bool& bOutWanted)
	{
		APlayerController& Controller = *PC();
		Press(Controller);
		Frame(Dt);
		// Read before the input is released: these values are the test's result and also what the
		// quiet frame is compared with.
		bOutGamepad = Widget->IsUsingGamepad();
		bOutWanted = WAccess::IsHelpWanted(*Widget);
		// The axes are put back to zero one by one and the flush releases the keys, so the next
		// frame sees no input at all. An axis left at 1 would make that frame another input frame.
		// A row that uses a further axis needs it added here.
		for (const FKey& Key : {EKeys::Gamepad_LeftX, EKeys::Gamepad_LeftY, EKeys::Gamepad_RightX,
								EKeys::Gamepad_RightY, EKeys::Gamepad_RightTriggerAxis})
		{
			Controller.SetAnalogState(Key, 0.f);
		}
		Controller.FlushPressedKeys();
		Frame(Dt);
		// The last device has to stick when nothing is pressed; otherwise the rows would flip back
		// as soon as the player lets go.
		EXPECT_EQ(Widget->IsUsingGamepad(), bOutGamepad) << "a quiet frame changed the device";
		EXPECT_EQ(WAccess::IsHelpWanted(*Widget), bOutWanted) << "a quiet frame toggled the panel";
	}

	UPlayerHealthWidget* Widget = nullptr;
};

TEST_F(FHelpPanelTest, PanelHoldsBothRowSetsAndShowsTheKeyboardOnes)
{
	// No frame runs in this test, so everything below has to be in place as soon as the widget is
	// on the viewport.
	Show();
	UBorder* Panel = Cast<UBorder>(WAccess::HelpPanel(*Widget));
	ASSERT_NE(Panel, nullptr);
	EXPECT_EQ(Panel->GetFName(), FName(TEXT("HelpPanel")));
	EXPECT_EQ(Panel->GetBrushColor(), FLinearColor(0.f, 0.f, 0.f, 0.55f));
	EXPECT_EQ(Panel->GetPadding(), FMargin(16.f, 12.f, 16.f, 12.f));
	const UCanvasPanelSlot* PanelSlot = Cast<UCanvasPanelSlot>(Panel->Slot);
	ASSERT_NE(PanelSlot, nullptr);
	// Anchors and alignment at (1, 1) pin the panel's bottom right corner to that of the screen,
	// and the position of -40 then moves it 40 units inwards on both axes. With auto size the
	// panel grows up and to the left.
	EXPECT_EQ(PanelSlot->GetAnchors().Minimum, FVector2D(1.0, 1.0));
	EXPECT_EQ(PanelSlot->GetAnchors().Maximum, FVector2D(1.0, 1.0));
	EXPECT_EQ(PanelSlot->GetAlignment(), FVector2D(1.0, 1.0));
	EXPECT_EQ(PanelSlot->GetPosition(), FVector2D(-40.0, -40.0));
	EXPECT_TRUE(PanelSlot->GetAutoSize());

	const UVerticalBox* Column = Cast<UVerticalBox>(Panel->GetContent());
	ASSERT_NE(Column, nullptr);
	ASSERT_EQ(Column->GetChildrenCount(), 4);
	EXPECT_EQ(TextOf(Column->GetChildAt(0)), FString(TEXT("HOW TO PLAY")));
	EXPECT_EQ(Cast<UTextBlock>(Column->GetChildAt(0))->GetFont().Size, 16);
	EXPECT_EQ(Cast<UVerticalBoxSlot>(Column->GetChildAt(0)->Slot)->GetPadding(), FMargin(0.f, 0.f, 0.f, 8.f));
	// Both row sets sit in the column at the same time, between title and footer. Changing the
	// device swaps their visibility and builds nothing.
	EXPECT_EQ(Column->GetChildAt(1), WAccess::HelpKeyboard(*Widget));
	EXPECT_EQ(Column->GetChildAt(2), WAccess::HelpGamepad(*Widget));
	EXPECT_EQ(Column->GetChildAt(3), WAccess::HelpFooter(*Widget));
	EXPECT_EQ(TextOf(WAccess::HelpFooter(*Widget)),
			  FString(TEXT("Spiders crawl over walls and ceilings and leap at you.\nShoot them before they explode!")));
	EXPECT_EQ(Cast<UVerticalBoxSlot>(Column->GetChildAt(3)->Slot)->GetPadding(), FMargin(0.f, 10.f, 0.f, 0.f));

	const TArray<FString> Keyboard = {TEXT("W A S D|Move"),
									  TEXT("Mouse|Look / aim"),
									  TEXT("Left Mouse|Shoot"),
									  TEXT("Space|Jump"),
									  TEXT("P  /  L|Projectile / hitscan fire"),
									  TEXT("Tab|Show / hide this help")};
	// Same order of actions as the keyboard list, so the panel reads the same when the device
	// changes.
	const TArray<FString> Gamepad = {TEXT("Left Stick|Move"),
									 TEXT("Right Stick|Look / aim"),
									 TEXT("Right Trigger|Shoot"),
									 TEXT("A|Jump"),
									 TEXT("D-pad Up / Down|Projectile / hitscan fire"),
									 TEXT("View (Back)|Show / hide this help")};
	EXPECT_EQ(RowTexts(WAccess::HelpKeyboard(*Widget)), Keyboard);
	EXPECT_EQ(RowTexts(WAccess::HelpGamepad(*Widget)), Gamepad);

	const UHorizontalBox* FirstRow =
		Cast<UHorizontalBox>(Cast<UVerticalBox>(WAccess::HelpKeyboard(*Widget))->GetChildAt(0));
	// The key text sits in a box of fixed width, which makes the action texts of all rows start at
	// the same x.
	const USizeBox* KeyBox = Cast<USizeBox>(FirstRow->GetChildAt(0));
	EXPECT_EQ(KeyBox->GetWidthOverride(), 165.f);
	const UTextBlock* Key = Cast<UTextBlock>(KeyBox->GetContent());
	EXPECT_EQ(Key->GetColorAndOpacity().GetSpecifiedColor(), FLinearColor(1.0f, 0.8f, 0.25f, 1.0f));
	EXPECT_EQ(Key->GetFont().Size, 13);
	EXPECT_EQ(Cast<UVerticalBoxSlot>(FirstRow->Slot)->GetPadding(), FMargin(0.f, 2.f, 0.f, 2.f));

	// Every help text: size, colour and the same dark drop shadow.
	struct FTextCase
	{
		const TCHAR* Name;
		const UTextBlock* Text;
		int32 Size;
		FLinearColor Color;
	};
	const FTextCase Texts[] = {
		{TEXT("title"), Cast<UTextBlock>(Column->GetChildAt(0)), 16, FLinearColor(1.f, 1.f, 1.f, 1.f)},
		{TEXT("key"), Key, 13, FLinearColor(1.0f, 0.8f, 0.25f, 1.0f)},
		{TEXT("action"), Cast<UTextBlock>(FirstRow->GetChildAt(1)), 13, FLinearColor(1.f, 1.f, 1.f, 1.f)},
		{TEXT("footer"), WAccess::HelpFooter(*Widget), 12, FLinearColor(1.0f, 0.55f, 0.45f, 1.0f)},
	};
	for (const FTextCase& Case : Texts)
	{
		SCOPED_TRACE(Case.Name);
		// The casts in the table give null for a widget of another class, so this has to come
		// before the pointer is used.
		ASSERT_NE(Case.Text, nullptr);
		EXPECT_EQ(Case.Text->GetFont().Size, Case.Size);
		EXPECT_EQ(Case.Text->GetColorAndOpacity().GetSpecifiedColor(), Case.Color);
		EXPECT_EQ(Case.Text->GetShadowOffset(), FVector2D(1.0, 1.0));
		EXPECT_EQ(Case.Text->GetShadowColorAndOpacity(), FLinearColor(0.f, 0.f, 0.f, 0.8f));
	}

	// There is one move row in each set, the keyboard one first. SetMoveHintVisible works on both,
	// so the hint is right whichever set is showing.
	const TArray<UWidget*> MoveRows = WAccess::MoveRows(*Widget);
	ASSERT_EQ(MoveRows.Num(), 2);
	EXPECT_EQ(MoveRows[0], FirstRow);
	EXPECT_EQ(WAccess::MoveTexts(*Widget).Num(), 2);

	// HitTestInvisible draws the rows but lets the mouse through, while Collapsed also gives up
	// the space, so the hidden set leaves no gap above the footer.
	EXPECT_EQ(WAccess::HelpKeyboard(*Widget)->GetVisibility(), ESlateVisibility::HitTestInvisible);
	EXPECT_EQ(WAccess::HelpGamepad(*Widget)->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_FALSE(Widget->IsUsingGamepad());
}

namespace
{
	struct FInputCase
	{
		const char* Name;
		// Device in use before the tested frame. True makes the test push the left stick first,
		// since the widget starts on keyboard.
		bool bStartGamepad;
		std::function<void(APlayerController&)> Press;
		bool bGamepad;
		// True if the frame should flip the wanted state of the panel, which is true at the start
		// of each case.
		bool bToggled;
	};
	// The rows come in pairs around each limit, which itself does not count. Mouse movement is the
	// sum of both absolute deltas: 0.25 + 0.25 = 0.5 is ignored, 0.3 + 0.3 = 0.6 switches,
	// although the signed sum is 0 and neither axis alone passes 0.5. Sticks count in both
	// directions beyond 0.3. The trigger has to be above 0.2, so -0.5 does nothing.
	const FInputCase InputRows[] = {
		{"mouse within half a unit", true, [](APlayerController& P) { P.SetMouseDelta(0.25f, -0.25f); }, true, false},
		{"mouse beyond half a unit", true, [](APlayerController& P) { P.SetMouseDelta(0.3f, -0.3f); }, false, false},
		{"stick resting at 0.3", false, [](APlayerController& P) { P.SetAnalogState(EKeys::Gamepad_LeftX, 0.3f); },
		 false, false},
		{"stick past 0.3", false, [](APlayerController& P) { P.SetAnalogState(EKeys::Gamepad_LeftY, 0.31f); }, true,
		 false},
		{"stick pushed the other way", false,
		 [](APlayerController& P) { P.SetAnalogState(EKeys::Gamepad_RightX, -0.5f); }, true, false},
		{"right stick down", false, [](APlayerController& P) { P.SetAnalogState(EKeys::Gamepad_RightY, -0.9f); }, true,
		 false},
		{"trigger at 0.2", false, [](APlayerController& P) { P.SetAnalogState(EKeys::Gamepad_RightTriggerAxis, 0.2f); },
		 false, false},
		{"trigger past 0.2", false,
		 [](APlayerController& P) { P.SetAnalogState(EKeys::Gamepad_RightTriggerAxis, 0.21f); }, true, false},
		{"negative trigger", false,
		 [](APlayerController& P) { P.SetAnalogState(EKeys::Gamepad_RightTriggerAxis, -0.5f); }, false, false},
		{"face button", false, [](APlayerController& P) { P.InjectKeyState(EKeys::Gamepad_FaceButton_Bottom, true); },
		 true, false},
		{"d-pad", false, [](APlayerController& P) { P.InjectKeyState(EKeys::Gamepad_DPad_Down, true); }, true, false},
		{"menu button", false, [](APlayerController& P) { P.InjectKeyState(EKeys::Gamepad_Special_Right, true); }, true,
		 false},
		{"unlisted gamepad button", false,
		 [](APlayerController& P) { P.InjectKeyState(EKeys::Gamepad_LeftShoulder, true); }, false, false},
		{"movement key", true, [](APlayerController& P) { P.InjectKeyState(EKeys::W, true); }, false, false},
		{"fire key", true, [](APlayerController& P) { P.InjectKeyState(EKeys::L, true); }, false, false},
		{"mouse button", true, [](APlayerController& P) { P.InjectKeyState(EKeys::LeftMouseButton, true); }, false,
		 false},
		{"mouse and gamepad button together, from keyboard", false,
		 [](APlayerController& P)
		 {
			 // Both kinds of input in one frame cancel out and the device stays as it was. The
			 // next row repeats this from gamepad, which shows that neither kind simply wins.
			 P.SetMouseDelta(3.f, 0.f);
			 P.InjectKeyState(EKeys::Gamepad_FaceButton_Bottom, true);
		 },
		 false, false},
		{"mouse and gamepad button together, from gamepad", true,
		 [](APlayerController& P)
		 {
			 P.SetMouseDelta(3.f, 0.f);
			 P.InjectKeyState(EKeys::Gamepad_FaceButton_Bottom, true);
		 },
		 true, false},
		{"Tab shows keyboard rows and toggles", true, [](APlayerController& P) { P.InjectKeyState(EKeys::Tab, true); },
		 false, true},
		{"view button shows gamepad rows and toggles", false,
		 [](APlayerController& P) { P.InjectKeyState(EKeys::Gamepad_Special_Left, true); }, true, true},
		{"both toggle keys: one toggle, device kept", false,
		 [](APlayerController& P)
		 {
			 // Two separate toggles would end at "wanted" again, so the expected false shows that
			 // the pair counts as one.
			 P.InjectKeyState(EKeys::Tab, true);
			 P.InjectKeyState(EKeys::Gamepad_Special_Left, true);
		 },
		 false, true},
	};

	// gtest finds this by argument-dependent lookup and prints the case name on failure in place
	// of the raw bytes of the struct.
	void PrintTo(const FInputCase& Case, std::ostream* Out)
	{
		*Out << Case.Name;
	}
} // namespace

class FHelpPanelInputTest : public FHelpPanelTest, public testing::WithParamInterface<FInputCase>
{
};

TEST_P(FHelpPanelInputTest, OnlyOneKindOfInputInAFrameSwitchesTheRows)
{
	const FInputCase& Case = GetParam();
	Show();
	bool bGamepad = false;
	bool bWanted = true;
	if (Case.bStartGamepad)
	{
		// Full deflection is well past the 0.3 limit, so this moves the widget to gamepad.
		// InputFrame also zeroes the stick, so the tested frame holds nothing but the row's own
		// input.
		InputFrame([](APlayerController& P) { P.SetAnalogState(EKeys::Gamepad_LeftX, 1.f); }, bGamepad, bWanted);
		ASSERT_TRUE(bGamepad);
	}
	ASSERT_TRUE(WAccess::IsHelpWanted(*Widget));
	InputFrame(Case.Press, bGamepad, bWanted);
	EXPECT_EQ(bGamepad, Case.bGamepad);
	// The panel starts out wanted, so a toggle has to leave false here.
	EXPECT_EQ(bWanted, !Case.bToggled);
	EXPECT_EQ(WAccess::HelpKeyboard(*Widget)->GetVisibility(),
			  Case.bGamepad ? ESlateVisibility::Collapsed : ESlateVisibility::HitTestInvisible);
	EXPECT_EQ(WAccess::HelpGamepad(*Widget)->GetVisibility(),
			  Case.bGamepad ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
	// A negative timer means that auto-hide is off. A toggle by hand turns it off, while a mere
	// change of device leaves the timer counting.
	EXPECT_EQ(WAccess::HelpTimer(*Widget) < 0.f, Case.bToggled);
}

INSTANTIATE_TEST_SUITE_P(Rows, FHelpPanelInputTest, testing::ValuesIn(InputRows), FRowName());

TEST_F(FHelpPanelTest, ToggleFadesInAThirdOfASecondAndStopsAutoHide)
{
	constexpr float Step = 0.1f;
	Show();
	PC()->InjectKeyState(EKeys::Tab, true);
	Frame(Step);
	PC()->InjectKeyState(EKeys::Tab, false);
	UWidget* Panel = WAccess::HelpPanel(*Widget);
	EXPECT_FALSE(WAccess::IsHelpWanted(*Widget));
	// Opacity moves by 3 per second, so one frame of 0.1 s takes it from 1 to 0.7 and two more
	// take it to 0.1.
	EXPECT_NEAR(Panel->GetRenderOpacity(), 0.7f, 1e-6f);
	Frame(Step);
	Frame(Step);
	EXPECT_NEAR(Panel->GetRenderOpacity(), 0.1f, 1e-5f);
	EXPECT_EQ(Panel->GetVisibility(), ESlateVisibility::HitTestInvisible);
	// The fourth step would reach -0.2 and is clamped, which is why the next line can compare with
	// exactly 0. The panel collapses at zero opacity and not earlier.
	Frame(Step);
	EXPECT_EQ(Panel->GetRenderOpacity(), 0.f);
	EXPECT_EQ(Panel->GetVisibility(), ESlateVisibility::Collapsed);

	// Shown again by hand, it never hides by itself.
	PC()->InjectKeyState(EKeys::Tab, true);
	Frame(Step);
	PC()->InjectKeyState(EKeys::Tab, false);
	// 300 frames of 0.1 s are 30 s, long enough for the fade in and for the automatic hiding to
	// show itself if it were still on.
	Frames(300, Step);
	EXPECT_TRUE(WAccess::IsHelpWanted(*Widget));
	EXPECT_EQ(Panel->GetRenderOpacity(), 1.f);
	EXPECT_EQ(Panel->GetVisibility(), ESlateVisibility::HitTestInvisible);
}

namespace
{
	struct FAutoHideCase
	{
		float AutoHide;
		bool bHidesAfterTwentySeconds;
	};
	// Zero and negative times switch auto-hide off, and 25 s is not reached within the 20 s run.
	const FAutoHideCase AutoHideRows[] = {{10.f, true}, {0.f, false}, {-1.f, false}, {25.f, false}};

	void PrintTo(const FAutoHideCase& Case, std::ostream* Out)
	{
		*Out << Case.AutoHide;
	}
} // namespace

class FHelpPanelAutoHideTest : public FHelpPanelTest, public testing::WithParamInterface<FAutoHideCase>
{
};

TEST_P(FHelpPanelAutoHideTest, AutoHideAfterItsTime)
{
	const FAutoHideCase& Case = GetParam();
	Widget->HelpAutoHideTime = Case.AutoHide;
	Show();
	if (Case.AutoHide == 10.f)
	{
		// 33 frames of 0.3 s make 9.9 s, just short of the limit, and the next frame brings 10.2
		// s. Coarse steps keep float error far away from the boundary.
		Frames(33, 0.3f);
		EXPECT_TRUE(WAccess::IsHelpWanted(*Widget)) << "9.9 s";
		Frame(0.3f);
		EXPECT_FALSE(WAccess::IsHelpWanted(*Widget)) << "10.2 s";
		// Hiding sets the timer to -1, so it does not fire a second time.
		EXPECT_EQ(WAccess::HelpTimer(*Widget), -1.f);
	}
	Frames(200, 0.1f);
	EXPECT_EQ(WAccess::IsHelpWanted(*Widget), !Case.bHidesAfterTwentySeconds);
	EXPECT_EQ(WAccess::HelpPanel(*Widget)->GetVisibility(),
			  Case.bHidesAfterTwentySeconds ? ESlateVisibility::Collapsed : ESlateVisibility::HitTestInvisible);
}

INSTANTIATE_TEST_SUITE_P(Rows, FHelpPanelAutoHideTest, testing::ValuesIn(AutoHideRows),
						 [](const testing::TestParamInfo<FAutoHideCase>& Info) {
							 // The index keeps the names unique even if two rows share the same
							 // whole number of seconds.
							 return TestNameOf(std::to_string(Info.index) + "_after_" +
											   std::to_string(int(Info.param.AutoHide)));
						 });

TEST_F(FHelpPanelTest, SetHelpVisibleStopsAutoHide)
{
	Show();
	Widget->SetHelpVisible(true);
	// 15 s pass, more than the default time, which the accent test below sees run out within 10.4
	// s. Asking for a panel that is already showing therefore still stops the timer.
	Frames(150, 0.1f);
	EXPECT_TRUE(WAccess::IsHelpWanted(*Widget));
	Widget->SetHelpVisible(false);
	Frames(5, 0.1f);
	EXPECT_EQ(WAccess::HelpPanel(*Widget)->GetVisibility(), ESlateVisibility::Collapsed);
}

TEST_F(FHelpPanelTest, AccentedMoveHintPulsesAndBringsThePanelBack)
{
	// A translucent accent: the pulse blends all four channels from white toward it.
	const FLinearColor Accent(0.3f, 0.85f, 1.0f, 0.5f);
	Widget->HelpAccentColor = Accent;
	Show();
	Widget->SetHelpVisible(false);
	// Half a second covers the fade of a third of a second, so the panel is fully gone before the
	// hint arrives.
	Frames(5, 0.1f);

	Widget->SetMoveHintVisible(true, true);
	EXPECT_TRUE(WAccess::IsHelpWanted(*Widget));
	// SetHelpVisible(false) had stopped auto-hide; the accented hint starts it over from zero, so
	// the panel comes back for a full period and then leaves again.
	EXPECT_EQ(WAccess::HelpTimer(*Widget), 0.f);
	const TArray<UTextBlock*> Texts = WAccess::MoveTexts(*Widget);
	const TArray<UWidget*> Rows = WAccess::MoveRows(*Widget);
	ASSERT_EQ(Texts.Num(), 2);
	for (UTextBlock* Text : Texts)
	{
		EXPECT_EQ(Text->GetText().ToString(), FString(TEXT("Move   NEW")));
	}

	constexpr float Step = 0.05f;
	Frame(Step);
	// The phase starts at the hint and not at Show, as half a second has already passed by now.
	// After one frame S = sin(0.3) = 0.2955 and the blend O = 0.7887, so red is 1 - 0.7 * 0.7887 =
	// 0.448. O swings between 0.4 and 1, so the text does not return to plain white during the
	// pulse.
	const float S = FMath::Sin(6.f * Step);
	const float O = 0.3f * S + 0.7f;
	const FLinearColor Expected(1.f + (Accent.R - 1.f) * O, 1.f + (Accent.G - 1.f) * O, 1.f + (Accent.B - 1.f) * O,
								1.f + (Accent.A - 1.f) * O);
	for (int32 Index = 0; Index < 2; ++Index)
	{
		const FLinearColor Color = Texts[Index]->GetColorAndOpacity().GetSpecifiedColor();
		EXPECT_NEAR(Color.R, Expected.R, 1e-6f);
		EXPECT_NEAR(Color.G, Expected.G, 1e-6f);
		EXPECT_NEAR(Color.B, Expected.B, 1e-6f);
		EXPECT_NEAR(Color.A, Expected.A, 1e-6f);
		// The scale runs from 1 to 1.06, here 1.0389, so a row is never drawn smaller than its
		// normal size.
		EXPECT_NEAR(Rows[Index]->GetRenderTransform().Scale.X, 1.03f + 0.03f * S, 1e-6f);
		EXPECT_NEAR(Rows[Index]->GetRenderTransform().Scale.Y, 1.03f + 0.03f * S, 1e-6f);
	}
	// The panel fades back in and auto-hides again after its time.
	Frames(7, Step);
	// Eight frames since the hint give 8 * 0.05 * 3 = 1.2, clamped to full opacity.
	EXPECT_EQ(WAccess::HelpPanel(*Widget)->GetRenderOpacity(), 1.f);
	Frames(200, Step);
	EXPECT_FALSE(WAccess::IsHelpWanted(*Widget));

	// Without accent: plain white "Move", no more pulse.
	Widget->SetMoveHintVisible(true, false);
	// Running frames after the setter shows that the tick no longer repaints the texts.
	Frames(10, Step);
	for (UTextBlock* Text : Texts)
	{
		EXPECT_EQ(Text->GetText().ToString(), FString(TEXT("Move")));
		EXPECT_EQ(Text->GetColorAndOpacity().GetSpecifiedColor(), FLinearColor(1.f, 1.f, 1.f, 1.f));
	}
	for (UWidget* Row : Rows)
	{
		EXPECT_EQ(Row->GetVisibility(), ESlateVisibility::HitTestInvisible);
	}
}

TEST_F(FHelpPanelTest, HiddenMoveHintTakesNoAccentAndLeavesThePanel)
{
	Show();
	Widget->SetHelpVisible(false);
	Widget->SetMoveHintVisible(false, true);
	// The accent is dropped together with the hint, so a request for both does not reopen the
	// panel.
	EXPECT_FALSE(WAccess::IsMoveHintAccented(*Widget));
	EXPECT_FALSE(WAccess::IsHelpWanted(*Widget));
	for (UWidget* Row : WAccess::MoveRows(*Widget))
	{
		EXPECT_EQ(Row->GetVisibility(), ESlateVisibility::Collapsed);
	}
	for (UTextBlock* Text : WAccess::MoveTexts(*Widget))
	{
		EXPECT_EQ(Text->GetText().ToString(), FString(TEXT("Move")));
	}
	Widget->SetMoveHintVisible(true, false);
	for (UWidget* Row : WAccess::MoveRows(*Widget))
	{
		EXPECT_EQ(Row->GetVisibility(), ESlateVisibility::HitTestInvisible);
	}
	// Showing the plain hint brings back its rows but not the panel; that takes the accent.
	EXPECT_FALSE(WAccess::IsHelpWanted(*Widget));
}

TEST_F(FHelpPanelTest, WithoutAnOwningPlayerNoDetectionButTheFadeGoesOn)
{
	Widget->SetOwningPlayer(nullptr);
	Show();
	// Either input would change the widget's state if it were read, so the unchanged flags below
	// show that detection is skipped without a player.
	PC()->InjectKeyState(EKeys::Tab, true);
	PC()->SetAnalogState(EKeys::Gamepad_LeftX, 1.f);
	Frame(0.1f);
	EXPECT_TRUE(WAccess::IsHelpWanted(*Widget));
	EXPECT_FALSE(Widget->IsUsingGamepad());
	Widget->SetHelpVisible(false);
	// 4 * 0.1 * 3 = 1.2, so the fade runs to its end: the fade must not depend on the early exit
	// for a missing player.
	Frames(4, 0.1f);
	EXPECT_EQ(WAccess::HelpPanel(*Widget)->GetVisibility(), ESlateVisibility::Collapsed);
}

TEST_F(FHelpPanelTest, WithoutThePanelTheSettersOnlyStoreFlags)
{
	// Has to be set before Show, which is when the panel would be built.
	Widget->bShowHelp = false;
	Show();
	EXPECT_EQ(WAccess::HelpPanel(*Widget), nullptr);
	PC()->SetAnalogState(EKeys::Gamepad_LeftX, 1.f);
	PC()->InjectKeyState(EKeys::Gamepad_Special_Left, true);
	Frame(0.1f);
	EXPECT_FALSE(Widget->IsUsingGamepad());
	// The view button was pressed as well, yet the flag keeps its starting value: without a panel
	// no input is looked at.
	EXPECT_TRUE(WAccess::IsHelpWanted(*Widget));
	Widget->SetMoveHintVisible(true, true);
	EXPECT_TRUE(WAccess::IsMoveHintAccented(*Widget));
	EXPECT_TRUE(WAccess::MoveRows(*Widget).IsEmpty());
	Widget->SetHelpVisible(false);
	// These frames run the tick with the wanted flag cleared and no panel to fade.
	Frames(3, 0.1f);
	EXPECT_FALSE(WAccess::IsHelpWanted(*Widget));
}
