#include "TKVPerfOverlayWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/HorizontalBox.h"
#include "Components/SizeBox.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"

namespace
{
	const FLinearColor PanelColor(0.f, 0.f, 0.f, 0.62f);
	const FLinearColor LabelColor(0.78f, 0.80f, 0.84f, 1.0f);
	const FLinearColor HeadingColor(1.0f, 0.72f, 0.25f, 1.0f);
	const FLinearColor TextShadowColor(0.f, 0.f, 0.f, 0.9f);
	constexpr float LabelWidth = 200.f;
	constexpr int32 RowFontSize = 10;

	FName Typeface(bool bBold)
	{
		return bBold ? FName(TEXT("Bold")) : FName(TEXT("Regular"));
	}
} // namespace

TSharedRef<SWidget> UTKVPerfOverlayWidget::RebuildWidget()
{
	// Built once: showing the panel again after it was hidden keeps the tree and its lines.
	if (WidgetTree != nullptr && WidgetTree->RootWidget == nullptr)
	{
		UCanvasPanel* Root = WidgetTree->ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
		WidgetTree->RootWidget = Root;

		UBorder* Panel = WidgetTree->ConstructWidget<UBorder>(UBorder::StaticClass());
		FSlateBrush Background;
		Background.TintColor = FSlateColor(PanelColor);
		Background.DrawAs = ESlateBrushDrawType::Box;
		Panel->SetBrush(Background);
		Panel->SetPadding(FMargin(12.f, 8.f, 14.f, 10.f));
		if (UCanvasPanelSlot* PanelSlot = Root->AddChildToCanvas(Panel))
		{
			PanelSlot->SetAnchors(FAnchors(0.f, 0.f, 0.f, 0.f));
			PanelSlot->SetAlignment(FVector2D(0.0, 0.0));
			PanelSlot->SetPosition(FVector2D(16.0, 16.0));
			PanelSlot->SetAutoSize(true);
		}

		RowBox = WidgetTree->ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass());
		Panel->SetContent(RowBox);
	}
	// The panel sits over the game and must never catch the pointer.
	SetVisibility(ESlateVisibility::HitTestInvisible);
	return Super::RebuildWidget();
}

UTextBlock* UTKVPerfOverlayWidget::MakeRowText(int32 Size, bool bBold)
{
	UTextBlock* Text = WidgetTree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass());
	FSlateFontInfo Font = Text->GetFont();
	Font.Size = static_cast<float>(Size);
	Font.TypefaceFontName = Typeface(bBold);
	Text->SetFont(Font);
	Text->SetShadowOffset(FVector2D(1.0, 1.0));
	Text->SetShadowColorAndOpacity(TextShadowColor);
	return Text;
}

void UTKVPerfOverlayWidget::SetRows(const TArray<FOverlayRow>& Rows)
{
	if (RowBox == nullptr || WidgetTree == nullptr)
	{
		return;
	}

	while (Labels.Num() < Rows.Num())
	{
		UHorizontalBox* Line = WidgetTree->ConstructWidget<UHorizontalBox>(UHorizontalBox::StaticClass());
		USizeBox* LabelColumn = WidgetTree->ConstructWidget<USizeBox>(USizeBox::StaticClass());
		LabelColumn->SetWidthOverride(LabelWidth);
		UTextBlock* Label = MakeRowText(RowFontSize, false);
		LabelColumn->SetContent(Label);
		Line->AddChildToHorizontalBox(LabelColumn);
		UTextBlock* Value = MakeRowText(RowFontSize, true);
		Line->AddChildToHorizontalBox(Value);
		RowBox->AddChildToVerticalBox(Line);
		Labels.Add(Label);
		Values.Add(Value);
	}

	for (int32 Index = 0; Index < Labels.Num(); ++Index)
	{
		UTextBlock* Label = Labels[Index];
		if (Label == nullptr)
		{
			continue;
		}
		// The line is the label's size box's parent; lines are collapsed, never destroyed.
		UWidget* Line = Label->GetParent() ? Label->GetParent()->GetParent() : nullptr;
		if (Index >= Rows.Num())
		{
			if (Line != nullptr)
			{
				Line->SetVisibility(ESlateVisibility::Collapsed);
			}
			continue;
		}

		const FOverlayRow& Row = Rows[Index];
		if (Line != nullptr)
		{
			Line->SetVisibility(ESlateVisibility::HitTestInvisible);
		}
		Label->SetText(FText::FromString(Row.LabelText));
		Label->SetColorAndOpacity(FSlateColor(Row.bHeader ? HeadingColor : LabelColor));
		FSlateFontInfo Font = Label->GetFont();
		Font.TypefaceFontName = Typeface(Row.bHeader);
		Label->SetFont(Font);
		if (UTextBlock* Value = Values.IsValidIndex(Index) ? Values[Index].Get() : nullptr)
		{
			Value->SetText(FText::FromString(Row.ValueText));
			Value->SetColorAndOpacity(FSlateColor(Row.ValueColor));
		}
	}
}
