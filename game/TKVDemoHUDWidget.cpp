#include "TKVDemoHUDWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Overlay.h"
#include "Components/OverlaySlot.h"
#include "Components/ProgressBar.h"
#include "Components/SizeBox.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Components/VerticalBoxSlot.h"
#include "TKVDemoWidgetKit.h"

namespace
{
	constexpr float MaxAnimationStep = 0.1f;
	constexpr float BannerFadeIn = 0.35f;
	constexpr float BannerFadeOut = 0.6f;
	constexpr float BannerStartScale = 1.08f;
	constexpr float LetterboxSpeed = 1.6f;
	constexpr float LetterboxHeightFraction = 0.11f;
	constexpr float LetterboxVisibleAlpha = 0.001f;
	constexpr float PopDecay = 1.5f;
	constexpr float PopScale = 0.12f;
	constexpr float GhostHold = 0.35f;
	constexpr float GhostSpeed = 0.5f;

	void CentreInBox(UVerticalBox* Box, UWidget* Child, const FMargin& Padding = FMargin(0.f))
	{
		if (!Box || !Child)
		{
			return;
		}
		if (UVerticalBoxSlot* Slot = Box->AddChildToVerticalBox(Child))
		{
			Slot->SetHorizontalAlignment(HAlign_Center);
			Slot->SetPadding(Padding);
		}
	}

	void FillOverlay(UOverlay* Overlay, UWidget* Child)
	{
		if (!Overlay || !Child)
		{
			return;
		}
		if (UOverlaySlot* Slot = Overlay->AddChildToOverlay(Child))
		{
			Slot->SetHorizontalAlignment(HAlign_Fill);
			Slot->SetVerticalAlignment(VAlign_Fill);
		}
	}
} // namespace

UTKVDemoHUDWidget::UTKVDemoHUDWidget() {}

UTKVDemoHUDWidget::~UTKVDemoHUDWidget() {}

TSharedRef<SWidget> UTKVDemoHUDWidget::RebuildWidget()
{
	if (WidgetTree && !WidgetTree->RootWidget)
	{
		BuildTree();
		SetVisibility(ESlateVisibility::HitTestInvisible);
	}
	return Super::RebuildWidget();
}

void UTKVDemoHUDWidget::BuildTree()
{
	using namespace TKVDemoWidgetKit;

	UCanvasPanel* Root = WidgetTree->ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), FName(TEXT("Root")));
	WidgetTree->RootWidget = Root;

	// Canvas children draw in creation order: the bars first, so every text stays readable over them.
	LetterTop = MakeLetterboxBar(*this, Root, true);
	LetterBottom = MakeLetterboxBar(*this, Root, false);

	ObjectiveBox = WidgetTree->ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass());
	if (UCanvasPanelSlot* Slot = Root->AddChildToCanvas(ObjectiveBox))
	{
		Slot->SetAnchors(FAnchors(0.5f, 0.f, 0.5f, 0.f));
		Slot->SetAlignment(FVector2D(0.5, 0.0));
		Slot->SetPosition(FVector2D(0.0, 28.0));
		Slot->SetAutoSize(true);
	}
	ObjectiveTitle = MakeText(WidgetTree, FString(), 20, FLinearColor(1.f, 0.82f, 0.35f, 1.f), true);
	ObjectiveDetail = MakeText(WidgetTree, FString(), 14, FLinearColor(0.92f, 0.92f, 0.92f, 1.f), false);
	CentreInBox(ObjectiveBox, ObjectiveTitle);
	CentreInBox(ObjectiveBox, ObjectiveDetail);

	BossBox = WidgetTree->ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass());
	if (UCanvasPanelSlot* Slot = Root->AddChildToCanvas(BossBox))
	{
		Slot->SetAnchors(FAnchors(0.5f, 0.f, 0.5f, 0.f));
		Slot->SetAlignment(FVector2D(0.5, 0.0));
		Slot->SetPosition(FVector2D(0.0, 92.0));
		Slot->SetSize(FVector2D(620.0, 52.0));
		Slot->SetAutoSize(false);
	}
	BossBox->SetVisibility(ESlateVisibility::Collapsed);
	BossName = MakeText(WidgetTree, TEXT("RAMPAGE"), 16, FLinearColor(1.f, 0.9f, 0.85f, 1.f), true);
	CentreInBox(BossBox, BossName);
	USizeBox* BarFrame = WidgetTree->ConstructWidget<USizeBox>(USizeBox::StaticClass());
	BarFrame->SetWidthOverride(620.f);
	BarFrame->SetHeightOverride(18.f);
	UOverlay* BarStack = WidgetTree->ConstructWidget<UOverlay>(UOverlay::StaticClass());
	BarFrame->SetContent(BarStack);
	CentreInBox(BossBox, BarFrame, FMargin(0.f, 4.f, 0.f, 0.f));
	// The trailing bar first, so the red bar draws over it and only the recent damage shows pale.
	BossGhost = MakeBar(WidgetTree, FLinearColor(0.f, 0.f, 0.f, 0.6f), FLinearColor(1.f, 0.9f, 0.75f, 0.85f));
	BossBar = MakeBar(WidgetTree, FLinearColor(0.f, 0.f, 0.f, 0.f), FLinearColor(0.85f, 0.12f, 0.08f, 1.f));
	FillOverlay(BarStack, BossGhost);
	FillOverlay(BarStack, BossBar);
	if (BossBar)
	{
		// The tick moves only the trailing bar, so a health set before the build must reach the red bar here, or
		// it would show full over a lower trailing bar until the next hit.
		BossBar->SetPercent(BossFraction);
	}

	BannerBox = WidgetTree->ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass());
	if (UCanvasPanelSlot* Slot = Root->AddChildToCanvas(BannerBox))
	{
		Slot->SetAnchors(FAnchors(0.5f, 0.38f, 0.5f, 0.38f));
		Slot->SetAlignment(FVector2D(0.5, 0.5));
		Slot->SetAutoSize(true);
	}
	BannerBox->SetRenderOpacity(0.f);
	BannerTitle = MakeText(WidgetTree, FString(), 54, FLinearColor(1.f, 0.95f, 0.9f, 1.f), true);
	BannerSub = MakeText(WidgetTree, FString(), 18, FLinearColor(1.f, 0.82f, 0.35f, 1.f), false);
	CentreInBox(BannerBox, BannerTitle);
	CentreInBox(BannerBox, BannerSub);
}

void UTKVDemoHUDWidget::SetObjective(const FText& Title, const FText& Detail)
{
	if (ObjectiveTitle && !ObjectiveTitle->GetText().EqualTo(Title))
	{
		ObjectivePop = 1.f;
	}
	if (ObjectiveTitle)
	{
		ObjectiveTitle->SetText(Title);
	}
	if (ObjectiveDetail)
	{
		ObjectiveDetail->SetText(Detail);
	}
	if (ObjectiveBox)
	{
		// The detail alone never shows the box.
		ObjectiveBox->SetVisibility(Title.IsEmpty() ? ESlateVisibility::Collapsed : ESlateVisibility::HitTestInvisible);
	}
}

void UTKVDemoHUDWidget::ShowBanner(const FText& Title, const FText& Subtitle, float HoldTime)
{
	if (BannerTitle)
	{
		BannerTitle->SetText(Title);
	}
	if (BannerSub)
	{
		BannerSub->SetText(Subtitle);
	}
	BannerHoldTime = HoldTime;
	BannerAge = 0.f;
}

void UTKVDemoHUDWidget::SetLetterbox(bool bOn)
{
	LetterboxTarget = bOn ? 1.f : 0.f;
}

void UTKVDemoHUDWidget::SetBossVisible(bool bVisible, const FText& Name)
{
	if (BossName)
	{
		BossName->SetText(Name);
	}
	if (BossBox)
	{
		BossBox->SetVisibility(bVisible ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
	}
}

void UTKVDemoHUDWidget::SetBossHealth(float Current, float Max)
{
	const float Fraction = Max > 0.f ? FMath::Clamp(Current / Max, 0.f, 1.f) : 0.f;
	if (Fraction < BossFraction)
	{
		// Only a drop restarts the hold; a rise or the same value leaves the trailing bar's timing alone.
		GhostWait = GhostHold;
	}
	BossFraction = Fraction;
	if (BossBar)
	{
		BossBar->SetPercent(Fraction);
	}
}

void UTKVDemoHUDWidget::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	const float Dt = FMath::Min(InDeltaTime, MaxAnimationStep);

	if (BannerAge >= 0.f && BannerBox)
	{
		BannerAge += Dt;
		const float FadeIn = FMath::Clamp(BannerAge / BannerFadeIn, 0.f, 1.f);
		const float FadeOut = FMath::Clamp((BannerAge - BannerFadeIn - BannerHoldTime) / BannerFadeOut, 0.f, 1.f);
		BannerBox->SetRenderOpacity((1.f - FadeOut) * FadeIn);
		const float Scale = BannerStartScale + (1.f - BannerStartScale) * FadeIn;
		BannerBox->SetRenderScale(FVector2D(Scale, Scale));
		if (FadeOut >= 1.f)
		{
			BannerAge = -1.f;
		}
	}

	LetterboxAlpha = FMath::FInterpConstantTo(LetterboxAlpha, LetterboxTarget, Dt, LetterboxSpeed);
	const float Eased = FMath::Clamp(LetterboxAlpha, 0.f, 1.f);
	const float Smooth = (3.f - 2.f * Eased) * Eased * Eased;
	const float Height = static_cast<float>(MyGeometry.GetLocalSize().Y);
	for (UBorder* Bar : {LetterTop.Get(), LetterBottom.Get()})
	{
		UCanvasPanelSlot* Slot = Bar ? Cast<UCanvasPanelSlot>(Bar->Slot) : nullptr;
		if (!Slot)
		{
			continue;
		}
		// The vertical anchors do not stretch, so the bottom offset is the bar's height.
		Slot->SetOffsets(FMargin(0.f, 0.f, 0.f, LetterboxHeightFraction * Height * Smooth));
		Bar->SetRenderOpacity(LetterboxAlpha <= LetterboxVisibleAlpha ? 0.f : 1.f);
	}
	if (ObjectiveBox)
	{
		ObjectiveBox->SetRenderOpacity(1.f - LetterboxAlpha);
	}

	ObjectivePop = FMath::Max(ObjectivePop - PopDecay * Dt, 0.f);
	if (ObjectiveTitle)
	{
		const float Scale = 1.f + PopScale * ObjectivePop;
		ObjectiveTitle->SetRenderScale(FVector2D(Scale, Scale));
	}

	GhostWait -= Dt;
	if (GhostWait <= 0.f)
	{
		GhostFraction = FMath::FInterpConstantTo(GhostFraction, BossFraction, Dt, GhostSpeed);
	}
	// The pale bar never shows less than the red one: a rise lifts it at once.
	GhostFraction = FMath::Max(GhostFraction, BossFraction);
	if (BossGhost)
	{
		BossGhost->SetPercent(GhostFraction);
	}
}
