// The health widget's "HOW TO PLAY" panel: its rows, the input-device detection that picks keyboard or gamepad
// rows, the toggle keys, the auto-hide and fade, and the move hint on its "Move" rows.
#include "PlayerHealthWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/HorizontalBox.h"
#include "Components/SizeBox.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Components/VerticalBoxSlot.h"
#include "GameFramework/PlayerController.h"
#include "InputCoreTypes.h"

namespace
{
	const FLinearColor White(1.f, 1.f, 1.f, 1.f);
	const TCHAR* const MoveAction = TEXT("Move");
	const TCHAR* const MoveAccentText = TEXT("Move   NEW");

	/// Sticks count beyond this deflection, the trigger beyond its own threshold, the mouse beyond a small delta.
	constexpr float StickThreshold = 0.3f;
	constexpr float TriggerThreshold = 0.2f;
	constexpr float MouseThreshold = 0.5f;
	/// Opacity change per second of the panel's fade.
	constexpr float HelpFadeSpeed = 3.f;

	TArray<TPair<FString, FString>> KeyboardRows()
	{
		return {
			{TEXT("W A S D"), TEXT("Move")},
			{TEXT("Mouse"), TEXT("Look / aim")},
			{TEXT("Left Mouse"), TEXT("Shoot")},
			{TEXT("Space"), TEXT("Jump")},
			{TEXT("P  /  L"), TEXT("Projectile / hitscan fire")},
			{TEXT("Tab"), TEXT("Show / hide this help")},
		};
	}

	TArray<TPair<FString, FString>> GamepadRows()
	{
		return {
			{TEXT("Left Stick"), TEXT("Move")},
			{TEXT("Right Stick"), TEXT("Look / aim")},
			{TEXT("Right Trigger"), TEXT("Shoot")},
			{TEXT("A"), TEXT("Jump")},
			{TEXT("D-pad Up / Down"), TEXT("Projectile / hitscan fire")},
			{TEXT("View (Back)"), TEXT("Show / hide this help")},
		};
	}

	bool AnyJustPressed(const APlayerController& PC, std::initializer_list<FKey> Keys)
	{
		for (const FKey& Key : Keys)
		{
			if (PC.WasInputKeyJustPressed(Key))
			{
				return true;
			}
		}
		return false;
	}
} // namespace

UTextBlock* UPlayerHealthWidget::MakeHelpText(const FString& Text, int32 Size, const FLinearColor& Color)
{
	UTextBlock* Block = WidgetTree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass());
	FSlateFontInfo Font = Block->GetFont();
	Font.Size = Size;
	Block->SetFont(Font);
	Block->SetText(FText::FromString(Text));
	Block->SetColorAndOpacity(FSlateColor(Color));
	Block->SetShadowOffset(FVector2D(1.0, 1.0));
	Block->SetShadowColorAndOpacity(FLinearColor(0.f, 0.f, 0.f, 0.8f));
	return Block;
}

UVerticalBox* UPlayerHealthWidget::BuildHelpRows(const TArray<TPair<FString, FString>>& Rows)
{
	UVerticalBox* Box = WidgetTree->ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass());
	for (const TPair<FString, FString>& Row : Rows)
	{
		UHorizontalBox* Line = WidgetTree->ConstructWidget<UHorizontalBox>(UHorizontalBox::StaticClass());
		USizeBox* KeyColumn = WidgetTree->ConstructWidget<USizeBox>(USizeBox::StaticClass());
		KeyColumn->SetWidthOverride(165.f);
		KeyColumn->AddChild(MakeHelpText(Row.Key, 13, HelpKeyColor));
		UTextBlock* Action = MakeHelpText(Row.Value, 13, White);
		Line->AddChildToHorizontalBox(KeyColumn);
		Line->AddChildToHorizontalBox(Action);
		if (Row.Value.Equals(MoveAction, ESearchCase::IgnoreCase))
		{
			MoveRows.Add(Line);
			MoveTexts.Add(Action);
		}
		if (UVerticalBoxSlot* LineSlot = Box->AddChildToVerticalBox(Line))
		{
			LineSlot->SetPadding(FMargin(0.f, 2.f, 0.f, 2.f));
		}
	}
	return Box;
}

void UPlayerHealthWidget::BuildHelpPanel(UCanvasPanel* Root)
{
	UBorder* Panel = WidgetTree->ConstructWidget<UBorder>(UBorder::StaticClass(), TEXT("HelpPanel"));
	Panel->SetBrushColor(FLinearColor(0.f, 0.f, 0.f, 0.55f));
	Panel->SetPadding(FMargin(16.f, 12.f, 16.f, 12.f));
	UVerticalBox* Column = WidgetTree->ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass());
	Panel->SetContent(Column);

	if (UVerticalBoxSlot* TitleSlot = Column->AddChildToVerticalBox(MakeHelpText(TEXT("HOW TO PLAY"), 16, White)))
	{
		TitleSlot->SetPadding(FMargin(0.f, 0.f, 0.f, 8.f));
	}
	HelpKeyboard = BuildHelpRows(KeyboardRows());
	HelpGamepad = BuildHelpRows(GamepadRows());
	Column->AddChildToVerticalBox(HelpKeyboard);
	Column->AddChildToVerticalBox(HelpGamepad);
	HelpFooter =
		MakeHelpText(TEXT("Spiders crawl over walls and ceilings and leap at you.\nShoot them before they explode!"),
					 12, FLinearColor(1.0f, 0.55f, 0.45f, 1.0f));
	if (UVerticalBoxSlot* FooterSlot = Column->AddChildToVerticalBox(HelpFooter))
	{
		FooterSlot->SetPadding(FMargin(0.f, 10.f, 0.f, 0.f));
	}

	if (UCanvasPanelSlot* PanelSlot = Root->AddChildToCanvas(Panel))
	{
		PanelSlot->SetAnchors(FAnchors(1.f, 1.f, 1.f, 1.f));
		PanelSlot->SetAlignment(FVector2D(1.0, 1.0));
		PanelSlot->SetPosition(FVector2D(-40.0, -40.0));
		PanelSlot->SetAutoSize(true);
	}

	HelpPanel = Panel;
	bHelpVisible = true;
	HelpAlpha = 1.f;
	HelpTimer = 0.f;
	ApplyInputDeviceRows();
}

void UPlayerHealthWidget::ApplyInputDeviceRows()
{
	if (HelpKeyboard == nullptr || HelpGamepad == nullptr)
	{
		return;
	}
	HelpKeyboard->SetVisibility(bUsingGamepad ? ESlateVisibility::Collapsed : ESlateVisibility::HitTestInvisible);
	HelpGamepad->SetVisibility(bUsingGamepad ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
}

void UPlayerHealthWidget::UpdateInputDevice()
{
	const APlayerController* PC = GetOwningPlayer();
	if (PC == nullptr)
	{
		return;
	}

	const bool bStick = FMath::Abs(PC->GetInputAnalogKeyState(EKeys::Gamepad_LeftX)) > StickThreshold ||
						FMath::Abs(PC->GetInputAnalogKeyState(EKeys::Gamepad_LeftY)) > StickThreshold ||
						FMath::Abs(PC->GetInputAnalogKeyState(EKeys::Gamepad_RightX)) > StickThreshold ||
						FMath::Abs(PC->GetInputAnalogKeyState(EKeys::Gamepad_RightY)) > StickThreshold;
	// The trigger rests at 0 and only pulls positive, so its raw value is compared.
	const bool bTrigger = PC->GetInputAnalogKeyState(EKeys::Gamepad_RightTriggerAxis) > TriggerThreshold;
	const bool bGamepadButton =
		AnyJustPressed(*PC, {EKeys::Gamepad_FaceButton_Bottom, EKeys::Gamepad_FaceButton_Right,
							 EKeys::Gamepad_FaceButton_Left, EKeys::Gamepad_FaceButton_Top, EKeys::Gamepad_DPad_Up,
							 EKeys::Gamepad_DPad_Down, EKeys::Gamepad_Special_Left, EKeys::Gamepad_Special_Right});
	const bool bGamepad = bStick || bTrigger || bGamepadButton;

	float MouseX = 0.f;
	float MouseY = 0.f;
	PC->GetInputMouseDelta(MouseX, MouseY);
	const bool bMouse = FMath::Abs(MouseX) + FMath::Abs(MouseY) > MouseThreshold;
	const bool bKey = AnyJustPressed(*PC, {EKeys::W, EKeys::A, EKeys::S, EKeys::D, EKeys::SpaceBar,
										   EKeys::LeftMouseButton, EKeys::Tab, EKeys::P, EKeys::L});
	const bool bKeyboard = bMouse || bKey;

	// A frame with both kinds (or neither) says nothing about which device the player holds.
	if (bGamepad != bKeyboard)
	{
		const bool bWasGamepad = bUsingGamepad;
		bUsingGamepad = bGamepad;
		if (bUsingGamepad != bWasGamepad)
		{
			ApplyInputDeviceRows();
		}
	}

	if (PC->WasInputKeyJustPressed(EKeys::Tab) || PC->WasInputKeyJustPressed(EKeys::Gamepad_Special_Left))
	{
		bHelpVisible = !bHelpVisible;
		HelpTimer = -1.f;
	}
}

void UPlayerHealthWidget::UpdateHelpPanel(float DeltaTime)
{
	UpdateInputDevice();

	if (HelpTimer >= 0.f)
	{
		HelpTimer += DeltaTime;
		if (HelpAutoHideTime > 0.f && HelpTimer >= HelpAutoHideTime)
		{
			bHelpVisible = false;
			HelpTimer = -1.f;
		}
	}

	if (bMoveHintAccent)
	{
		MoveHintTime += DeltaTime;
		const float S = FMath::Sin(6.f * MoveHintTime);
		const float O = 0.3f * S + 0.7f;
		const FLinearColor Pulse(1.f + (HelpAccentColor.R - 1.f) * O, 1.f + (HelpAccentColor.G - 1.f) * O,
								 1.f + (HelpAccentColor.B - 1.f) * O, 1.f + (HelpAccentColor.A - 1.f) * O);
		for (UTextBlock* Text : MoveTexts)
		{
			if (Text != nullptr)
			{
				Text->SetColorAndOpacity(FSlateColor(Pulse));
			}
		}
		const float Scale = 1.03f + 0.03f * S;
		for (UWidget* Row : MoveRows)
		{
			if (Row != nullptr)
			{
				Row->SetRenderScale(FVector2D(Scale, Scale));
			}
		}
	}

	HelpAlpha = FMath::FInterpConstantTo(HelpAlpha, bHelpVisible ? 1.f : 0.f, DeltaTime, HelpFadeSpeed);
	HelpPanel->SetRenderOpacity(HelpAlpha);
	HelpPanel->SetVisibility(HelpAlpha > 0.01f ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
}

void UPlayerHealthWidget::SetHelpVisible(bool bVisible)
{
	bHelpVisible = bVisible;
	HelpTimer = -1.f;
}

void UPlayerHealthWidget::SetMoveHintVisible(bool bVisible, bool bAccent)
{
	bMoveHintAccent = bVisible && bAccent;
	MoveHintTime = 0.f;
	for (UWidget* Row : MoveRows)
	{
		if (Row != nullptr)
		{
			Row->SetVisibility(bVisible ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
		}
	}
	for (UTextBlock* Text : MoveTexts)
	{
		if (Text != nullptr)
		{
			Text->SetText(FText::FromString(bMoveHintAccent ? MoveAccentText : MoveAction));
			Text->SetColorAndOpacity(FSlateColor(White));
		}
	}
	if (bMoveHintAccent)
	{
		bHelpVisible = true;
		HelpTimer = 0.f;
	}
}
