#include "PlayerHealthWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "Components/Overlay.h"
#include "Components/OverlaySlot.h"
#include "Components/ProgressBar.h"
#include "Components/TextBlock.h"
#include "Styling/CoreStyle.h"

namespace
{
	const FLinearColor TextShadowColor(0.f, 0.f, 0.f, 0.8f);
	const FLinearColor CrosshairOutlineColor(0.f, 0.f, 0.f, 0.75f);

	void SetFontSize(UTextBlock* Text, int32 Size)
	{
		FSlateFontInfo Font = Text->GetFont();
		Font.Size = Size;
		Text->SetFont(Font);
	}

	/// The bar colour for a health fraction: red at 0, amber at 0.5, green at 1, written in the single-precision
	/// form the look was tuned with.
	FLinearColor HealthRampColor(float F)
	{
		if (F > 0.5f)
		{
			return FLinearColor(1.7f - 1.5f * F, 0.75f + 0.100000024f * F, 0.3f * F - 0.0500000045f, 1.f);
		}
		return FLinearColor(0.9f + 0.100000024f * F, 0.1f + 1.4f * F, 0.08f + 0.0400000066f * F, 1.f);
	}
} // namespace

TSharedRef<SWidget> UPlayerHealthWidget::RebuildWidget()
{
	// The tree is built once: a later rebuild (after leaving and re-entering the viewport) keeps it.
	if (WidgetTree != nullptr && WidgetTree->RootWidget == nullptr)
	{
		UCanvasPanel* Root = WidgetTree->ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
		WidgetTree->RootWidget = Root;

		UOverlay* BarStack = WidgetTree->ConstructWidget<UOverlay>(UOverlay::StaticClass(), TEXT("BarStack"));
		if (UCanvasPanelSlot* StackSlot = Root->AddChildToCanvas(BarStack))
		{
			StackSlot->SetAnchors(FAnchors(0.f, 1.f, 0.f, 1.f));
			StackSlot->SetAlignment(FVector2D(0.0, 1.0));
			StackSlot->SetPosition(BarOffset);
			StackSlot->SetSize(BarSize);
		}

		GhostBar =
			MakeHealthBar(TEXT("GhostBar"), FLinearColor(0.f, 0.f, 0.f, 0.55f), FLinearColor(1.0f, 0.85f, 0.7f, 0.9f));
		Bar = MakeHealthBar(TEXT("Bar"), FLinearColor(0.f, 0.f, 0.f, 0.f), FLinearColor(0.2f, 0.85f, 0.25f, 1.0f));

		HealthText = WidgetTree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("HealthText"));
		SetFontSize(HealthText, 13);
		HealthText->SetShadowOffset(FVector2D(1.0, 1.0));
		HealthText->SetShadowColorAndOpacity(TextShadowColor);

		for (UWidget* Filled : {static_cast<UWidget*>(GhostBar), static_cast<UWidget*>(Bar)})
		{
			if (UOverlaySlot* FillSlot = BarStack->AddChildToOverlay(Filled))
			{
				FillSlot->SetHorizontalAlignment(HAlign_Fill);
				FillSlot->SetVerticalAlignment(VAlign_Fill);
			}
		}
		if (UOverlaySlot* TextSlot = BarStack->AddChildToOverlay(HealthText))
		{
			TextSlot->SetHorizontalAlignment(HAlign_Center);
			TextSlot->SetVerticalAlignment(VAlign_Center);
		}

		DeathText = WidgetTree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("DeathText"));
		SetFontSize(DeathText, 48);
		DeathText->SetText(FText::FromString(TEXT("YOU DIED")));
		DeathText->SetColorAndOpacity(FSlateColor(FLinearColor(1.0f, 0.9f, 0.9f, 1.0f)));
		DeathText->SetShadowOffset(FVector2D(2.0, 2.0));
		DeathText->SetVisibility(ESlateVisibility::Collapsed);
		if (UCanvasPanelSlot* DeathSlot = Root->AddChildToCanvas(DeathText))
		{
			DeathSlot->SetAnchors(FAnchors(0.5f, 0.5f, 0.5f, 0.5f));
			DeathSlot->SetAlignment(FVector2D(0.5, 0.5));
			DeathSlot->SetAutoSize(true);
		}

		if (bShowCrosshair)
		{
			BuildCrosshair(Root);
		}
		if (bShowHelp)
		{
			BuildHelpPanel(Root);
		}
		// The display never takes the mouse.
		SetVisibility(ESlateVisibility::HitTestInvisible);
	}
	return Super::RebuildWidget();
}

UProgressBar* UPlayerHealthWidget::MakeHealthBar(FName Name, const FLinearColor& BackgroundColor,
												 const FLinearColor& FillColor)
{
	UProgressBar* NewBar = WidgetTree->ConstructWidget<UProgressBar>(UProgressBar::StaticClass(), Name);
	FProgressBarStyle Style = NewBar->GetWidgetStyle();
	FSlateBrush Background = *FCoreStyle::Get().GetDefaultBrush();
	Background.TintColor = FSlateColor(BackgroundColor);
	FSlateBrush Fill = *FCoreStyle::Get().GetDefaultBrush();
	Fill.TintColor = FSlateColor(FLinearColor(1.f, 1.f, 1.f, 1.f));
	Style.BackgroundImage = Background;
	Style.FillImage = Fill;
	NewBar->SetWidgetStyle(Style);
	NewBar->SetFillColorAndOpacity(FillColor);
	NewBar->SetPercent(1.f);
	return NewBar;
}

void UPlayerHealthWidget::BuildCrosshair(UCanvasPanel* Root)
{
	struct FPiece
	{
		FVector2D Center;
		FVector2D Size;
	};
	const float ArmCenter = CrosshairArmLength * 0.5f + CrosshairGap;
	const FVector2D Directions[] = {FVector2D(0.0, -1.0), FVector2D(0.0, 1.0), FVector2D(-1.0, 0.0),
									FVector2D(1.0, 0.0)};
	TArray<FPiece> Pieces;
	for (const FVector2D& Direction : Directions)
	{
		const bool bHorizontal = Direction.X != 0.0;
		const FVector2D Size = bHorizontal ? FVector2D(CrosshairArmLength, CrosshairThickness)
										   : FVector2D(CrosshairThickness, CrosshairArmLength);
		Pieces.Add({Direction * ArmCenter, Size});
	}
	Pieces.Add({FVector2D(0.0, 0.0), FVector2D(CrosshairThickness, CrosshairThickness)});

	auto AddPiece = [this, Root](const FVector2D& Center, const FVector2D& Size, const FLinearColor& Color)
	{
		UImage* Image = WidgetTree->ConstructWidget<UImage>(UImage::StaticClass());
		Image->SetBrush(*FCoreStyle::Get().GetDefaultBrush());
		Image->SetColorAndOpacity(Color);
		if (UCanvasPanelSlot* PieceSlot = Root->AddChildToCanvas(Image))
		{
			PieceSlot->SetAnchors(FAnchors(0.5f, 0.5f, 0.5f, 0.5f));
			PieceSlot->SetAlignment(FVector2D(0.5, 0.5));
			PieceSlot->SetPosition(Center);
			PieceSlot->SetSize(Size);
		}
	};
	// All outlines first, so no outline is drawn over a neighbouring piece.
	const FVector2D Grow(2.0 * CrosshairOutline, 2.0 * CrosshairOutline);
	for (const FPiece& Piece : Pieces)
	{
		AddPiece(Piece.Center, Piece.Size + Grow, CrosshairOutlineColor);
	}
	for (const FPiece& Piece : Pieces)
	{
		AddPiece(Piece.Center, Piece.Size, CrosshairColor);
	}
}

void UPlayerHealthWidget::SetHealth(float Current, float Max)
{
	const float F = Max > 0.f ? FMath::Clamp(Current / Max, 0.f, 1.f) : 0.f;
	if (LastHealth >= 0.f && Current < LastHealth)
	{
		GhostHoldTimer = GhostDelay;
	}
	BarFraction = F;
	if (F > GhostFraction)
	{
		GhostFraction = F;
	}
	LastHealth = Current;

	if (Bar != nullptr)
	{
		Bar->SetPercent(F);
		Bar->SetFillColorAndOpacity(HealthRampColor(F));
	}
	if (HealthText != nullptr)
	{
		// Ceiling so that a sliver of health never reads as 0 while the player is alive.
		HealthText->SetText(
			FText::FromString(FString::Printf(TEXT("%d / %d"), FMath::CeilToInt(Current), FMath::RoundToInt(Max))));
	}
}

void UPlayerHealthWidget::ShowDeath()
{
	if (DeathText != nullptr)
	{
		DeathText->SetVisibility(ESlateVisibility::HitTestInvisible);
	}
}

void UPlayerHealthWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);

	// The ghost holds or falls in a frame, never both.
	if (GhostHoldTimer > 0.f)
	{
		GhostHoldTimer -= InDeltaTime;
	}
	else if (GhostFraction > BarFraction)
	{
		GhostFraction = FMath::Max(GhostFraction - InDeltaTime * GhostSpeed, BarFraction);
	}
	if (GhostBar != nullptr)
	{
		GhostBar->SetPercent(GhostFraction);
	}

	if (HelpPanel == nullptr)
	{
		return;
	}
	UpdateHelpPanel(InDeltaTime);
}
