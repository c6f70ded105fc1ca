#include "TKVDemoWidgetKit.h"

#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/Button.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/ProgressBar.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Components/VerticalBoxSlot.h"

namespace TKVDemoWidgetKit
{
	FSlateBrush MakeFlatBrush(const FLinearColor& Color)
	{
		FSlateBrush Brush;
		Brush.TintColor = FSlateColor(Color);
		return Brush;
	}

	UTextBlock* MakeText(UWidgetTree* Tree, const FString& Text, int32 Size, const FLinearColor& Color, bool bBold)
	{
		UTextBlock* Block = Tree ? Tree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass()) : nullptr;
		if (!Block)
		{
			return nullptr;
		}
		// Only the typeface and size change: the font object stays the text block's default.
		FSlateFontInfo Font = Block->GetFont();
		Font.Size = static_cast<float>(Size);
		Font.TypefaceFontName = FName(bBold ? TEXT("Bold") : TEXT("Regular"));
		Block->SetFont(Font);
		Block->SetText(FText::FromString(Text));
		Block->SetColorAndOpacity(FSlateColor(Color));
		Block->SetShadowOffset(FVector2D(1.5, 1.5));
		Block->SetShadowColorAndOpacity(FLinearColor(0.f, 0.f, 0.f, 0.85f));
		Block->SetJustification(ETextJustify::Center);
		return Block;
	}

	UProgressBar* MakeBar(UWidgetTree* Tree, const FLinearColor& Background, const FLinearColor& Fill)
	{
		UProgressBar* Bar = Tree ? Tree->ConstructWidget<UProgressBar>(UProgressBar::StaticClass()) : nullptr;
		if (!Bar)
		{
			return nullptr;
		}
		FProgressBarStyle Style = Bar->GetWidgetStyle();
		Style.BackgroundImage = MakeFlatBrush(Background);
		// A white fill brush, so the fill colour alone decides the bar's colour.
		Style.FillImage = MakeFlatBrush(FLinearColor(1.f, 1.f, 1.f, 1.f));
		Bar->SetWidgetStyle(Style);
		Bar->SetFillColorAndOpacity(Fill);
		Bar->SetPercent(1.f);
		return Bar;
	}

	UBorder* MakeLetterboxBar(UUserWidget& Owner, UCanvasPanel* Root, bool bTop)
	{
		UWidgetTree* Tree = Owner.WidgetTree;
		UBorder* Bar = (Tree && Root) ? Tree->ConstructWidget<UBorder>(UBorder::StaticClass()) : nullptr;
		if (!Bar)
		{
			return nullptr;
		}
		Bar->SetBrush(MakeFlatBrush(FLinearColor(0.f, 0.f, 0.f, 1.f)));
		if (UCanvasPanelSlot* Slot = Root->AddChildToCanvas(Bar))
		{
			const float Edge = bTop ? 0.f : 1.f;
			// Stretched across the width at one edge; the owner's tick sets the height through the bottom offset.
			Slot->SetAnchors(FAnchors(0.f, Edge, 1.f, Edge));
			Slot->SetAlignment(FVector2D(0.0, Edge));
			Slot->SetOffsets(FMargin(0.f, 0.f, 0.f, 0.f));
		}
		Bar->SetRenderOpacity(0.f);
		return Bar;
	}

	UButton* MakeButton(UUserWidget& Owner, const FString& Label, const FLinearColor& Color, UVerticalBox* Box)
	{
		UWidgetTree* Tree = Owner.WidgetTree;
		UButton* Button = (Tree && Box) ? Tree->ConstructWidget<UButton>(UButton::StaticClass()) : nullptr;
		if (!Button)
		{
			return nullptr;
		}
		FButtonStyle Style = Button->GetStyle();
		// Scaled on all four channels: an opaque colour gives a hovered alpha of 1.25.
		Style.Normal = MakeFlatBrush(Color);
		Style.Hovered = MakeFlatBrush(Color * 1.25f);
		Style.Pressed = MakeFlatBrush(Color * 0.8f);
		// The label sinks by one unit while pressed.
		Style.NormalPadding = FMargin(28.f, 10.f, 28.f, 10.f);
		Style.PressedPadding = FMargin(28.f, 11.f, 28.f, 9.f);
		Button->SetStyle(Style);
		Button->SetContent(MakeText(Tree, Label, 16, FLinearColor(1.f, 1.f, 1.f, 1.f), true));
		if (UVerticalBoxSlot* Slot = Box->AddChildToVerticalBox(Button))
		{
			Slot->SetHorizontalAlignment(HAlign_Fill);
			Slot->SetPadding(FMargin(0.f, 6.f, 0.f, 6.f));
		}
		return Button;
	}
} // namespace TKVDemoWidgetKit
