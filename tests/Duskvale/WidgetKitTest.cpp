/*
 * Checks the helper functions that build the demo's text blocks, progress bars, letterbox bars and
 * buttons, and then the whole trees of the HUD and the victory card. The fixture starts the engine
 * and creates a HUD widget whose widget tree serves as the outer for the pieces under test. Most
 * tests call one helper, compare the style and slot of the result with literal values, and end
 * with the null argument for which the helper returns null. Text blocks and progress bars come
 * back without a parent, while letterbox bars and buttons are added to the panel passed in.
 */
#include "DuskvaleTestFixture.h"

#include "TKVDemoHUDWidget.h"
#include "TKVDemoVictoryWidget.h"
#include "TKVDemoWidgetKit.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/Button.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/ProgressBar.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Components/VerticalBoxSlot.h"
#include "GameFramework/PlayerController.h"

namespace
{
	// For colours that come out of a multiplication, where float rounding rules out an exact
	// comparison. Colours that are passed through unchanged are compared with EXPECT_EQ instead.
	void ExpectColorNear(const FLinearColor& Actual, const FLinearColor& Expected)
	{
		EXPECT_NEAR(Actual.R, Expected.R, 1e-6);
		EXPECT_NEAR(Actual.G, Expected.G, 1e-6);
		EXPECT_NEAR(Actual.B, Expected.B, 1e-6);
		EXPECT_NEAR(Actual.A, Expected.A, 1e-6);
	}
} // namespace

class FWidgetKitTest : public FDuskvaleWorldTest
{
protected:
	void SetUp() override
	{
		FDuskvaleWorldTest::SetUp();
		ASSERT_TRUE(StartEngine());
		// Any user widget owns a tree; the HUD is one that is never shown here, so its own tree stays empty.
		Owner = CreateWidget<UTKVDemoHUDWidget>(PC());
		ASSERT_NE(Owner, nullptr);
		ASSERT_NE(Owner->WidgetTree, nullptr);
	}

	// Supplies the widget tree that the helpers construct into. Its own content is built only when
	// it is added to the viewport, which the last test does.
	UTKVDemoHUDWidget* Owner = nullptr;
};

TEST_F(FWidgetKitTest, TextIsCentredShadowedAndUsesTheDefaultFont)
{
	struct FCase
	{
		bool bBold;
		int32 Size;
		const TCHAR* Typeface;
	};
	// The two cases switch weight and size together: bold at 46 and regular at 14. The integer
	// size has to arrive unchanged in the font's float size.
	for (const FCase& Case : {FCase{true, 46, TEXT("Bold")}, FCase{false, 14, TEXT("Regular")}})
	{
		const FLinearColor Color(0.9f, 0.8f, 0.7f, 0.6f);
		UTextBlock* Text = TKVDemoWidgetKit::MakeText(Owner->WidgetTree, TEXT("Hello"), Case.Size, Color, Case.bBold);
		ASSERT_NE(Text, nullptr);
		EXPECT_EQ(Text->GetOuter(), Owner->WidgetTree);
		EXPECT_EQ(Text->GetParent(), nullptr) << "returned unparented";
		EXPECT_EQ(Text->GetText().ToString(), TEXT("Hello"));
		EXPECT_EQ(Text->GetFont().TypefaceFontName, FName(Case.Typeface));
		EXPECT_EQ(Text->GetFont().Size, static_cast<float>(Case.Size));
		EXPECT_EQ(Text->GetFont().FontObject, FSlateFontInfo().FontObject) << "the text block's default font object";
		EXPECT_EQ(Text->GetColorAndOpacity().GetSpecifiedColor(), Color);
		EXPECT_TRUE(Text->GetColorAndOpacity().IsColorSpecified());
		EXPECT_EQ(Text->GetShadowOffset(), FVector2D(1.5, 1.5));
		EXPECT_EQ(Text->GetShadowColorAndOpacity(), FLinearColor(0.f, 0.f, 0.f, 0.85f));
		EXPECT_EQ(Text->GetJustification(), ETextJustify::Center);
	}
	// Without a tree there is no outer to construct in, so the result is null and the caller has
	// to expect that.
	EXPECT_EQ(TKVDemoWidgetKit::MakeText(nullptr, TEXT("x"), 10, FLinearColor::White, true), nullptr);
}

TEST_F(FWidgetKitTest, BarStartsFullOverFlatBrushes)
{
	const FLinearColor Background(0.f, 0.f, 0.f, 0.6f);
	const FLinearColor Fill(1.f, 0.9f, 0.75f, 0.85f);
	UProgressBar* Bar = TKVDemoWidgetKit::MakeBar(Owner->WidgetTree, Background, Fill);
	ASSERT_NE(Bar, nullptr);
	EXPECT_EQ(Bar->GetParent(), nullptr);
	EXPECT_EQ(Bar->GetPercent(), 1.f);
	EXPECT_EQ(Bar->GetFillColorAndOpacity(), Fill);
	const FProgressBarStyle& Style = Bar->GetWidgetStyle();
	EXPECT_EQ(Style.BackgroundImage.GetTint(), Background);
	// The fill colour is held by the widget, which multiplies it with the brush tint. The brush
	// therefore stays white; tinting it as well would apply the colour twice, turning a green of
	// 0.9 into 0.81.
	EXPECT_EQ(Style.FillImage.GetTint(), FLinearColor(1.f, 1.f, 1.f, 1.f));
	EXPECT_EQ(Style.BackgroundImage.GetResourceObject(), nullptr) << "flat: no image";
	EXPECT_EQ(Style.FillImage.GetResourceObject(), nullptr);
	EXPECT_EQ(Style.MarqueeImage, FProgressBarStyle().MarqueeImage) << "the marquee stays as it was";
}

TEST_F(FWidgetKitTest, LetterboxBarsPinToTheirEdgeWithZeroHeightAndNoOpacity)
{
	UCanvasPanel* Root = Owner->WidgetTree->ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass());
	struct FCase
	{
		bool bTop;
		float Edge;
	};
	// Edge is the vertical anchor and also the vertical alignment. At 0 the bar hangs from the top
	// and grows downwards; at 1 it stands on the bottom edge and grows upwards.
	for (const FCase& Case : {FCase{true, 0.f}, FCase{false, 1.f}})
	{
		UBorder* Bar = TKVDemoWidgetKit::MakeLetterboxBar(*Owner, Root, Case.bTop);
		ASSERT_NE(Bar, nullptr);
		EXPECT_EQ(Bar->GetParent(), Root);
		UCanvasPanelSlot* Slot = Cast<UCanvasPanelSlot>(Bar->Slot);
		ASSERT_NE(Slot, nullptr);
		EXPECT_EQ(Slot->GetAnchors().Minimum, FVector2D(0.0, Case.Edge));
		EXPECT_EQ(Slot->GetAnchors().Maximum, FVector2D(1.0, Case.Edge));
		EXPECT_EQ(Slot->GetAlignment(), FVector2D(0.0, Case.Edge));
		// The anchors stretch only along X, so left and right are margins while the last value is
		// the height. All zeros mean full width and no height.
		EXPECT_EQ(Slot->GetOffsets(), FMargin(0.f, 0.f, 0.f, 0.f));
		EXPECT_EQ(Bar->GetRenderOpacity(), 0.f);
		EXPECT_EQ(Bar->GetBrush().GetTint(), FLinearColor(0.f, 0.f, 0.f, 1.f));
	}
	// Both bars were added to the same canvas by the helper itself; without a canvas it returns
	// null.
	EXPECT_EQ(Root->GetChildrenCount(), 2);
	EXPECT_EQ(TKVDemoWidgetKit::MakeLetterboxBar(*Owner, nullptr, true), nullptr);
}

TEST_F(FWidgetKitTest, ButtonTintsScaleEveryChannelAndTheLabelSinksWhenPressed)
{
	UVerticalBox* Box = Owner->WidgetTree->ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass());
	struct FCase
	{
		FLinearColor Color;
		FLinearColor Hovered;
		FLinearColor Pressed;
	};
	// Expected tints are the colour times 1.25 for hover and times 0.8 for pressed, alpha
	// included: 0.45 gives 0.5625 and 0.36, alpha 1 gives 1.25 and 0.8. Values above 1 are not
	// clamped.
	const FCase Cases[] = {
		{FLinearColor(0.12f, 0.45f, 0.95f, 1.f), FLinearColor(0.15f, 0.5625f, 1.1875f, 1.25f),
		 FLinearColor(0.096f, 0.36f, 0.76f, 0.8f)},
		{FLinearColor(0.22f, 0.22f, 0.24f, 1.f), FLinearColor(0.275f, 0.275f, 0.3f, 1.25f),
		 FLinearColor(0.176f, 0.176f, 0.192f, 0.8f)},
	};
	for (const FCase& Case : Cases)
	{
		UButton* Button = TKVDemoWidgetKit::MakeButton(*Owner, TEXT("Play again"), Case.Color, Box);
		ASSERT_NE(Button, nullptr);
		const FButtonStyle& Style = Button->GetStyle();
		EXPECT_EQ(Style.Normal.GetTint(), Case.Color);
		ExpectColorNear(Style.Hovered.GetTint(), Case.Hovered);
		ExpectColorNear(Style.Pressed.GetTint(), Case.Pressed);
		EXPECT_EQ(Style.Disabled, FButtonStyle().Disabled) << "the disabled brush is left as it was";
		EXPECT_EQ(Style.NormalPadding, FMargin(28.f, 10.f, 28.f, 10.f));
		// Pressing moves one unit of padding from the bottom to the top. The sum stays 10 + 10 =
		// 11 + 9 = 20, so the label sinks by one unit while the button keeps its height.
		EXPECT_EQ(Style.PressedPadding, FMargin(28.f, 11.f, 28.f, 9.f));
		UTextBlock* Label = Cast<UTextBlock>(Button->GetContent());
		ASSERT_NE(Label, nullptr);
		EXPECT_EQ(Label->GetText().ToString(), TEXT("Play again"));
		EXPECT_EQ(Label->GetFont().Size, 16.f);
		EXPECT_EQ(Label->GetFont().TypefaceFontName, FName(TEXT("Bold")));
		EXPECT_EQ(Label->GetColorAndOpacity().GetSpecifiedColor(), FLinearColor(1.f, 1.f, 1.f, 1.f));
		UVerticalBoxSlot* Slot = Cast<UVerticalBoxSlot>(Button->Slot);
		ASSERT_NE(Slot, nullptr);
		EXPECT_EQ(Button->GetParent(), Box);
		// Fill makes the buttons of one column equally wide, whatever the length of their labels.
		EXPECT_EQ(Slot->GetHorizontalAlignment(), HAlign_Fill);
		EXPECT_EQ(Slot->GetPadding(), FMargin(0.f, 6.f, 0.f, 6.f));
	}
	// The box collects one button from each pass of the loop. A null box gives null rather than an
	// unparented button.
	EXPECT_EQ(Box->GetChildrenCount(), 2);
	EXPECT_EQ(TKVDemoWidgetKit::MakeButton(*Owner, TEXT("x"), FLinearColor::White, nullptr), nullptr);
}

TEST_F(FWidgetKitTest, BuiltTreesNameOnlyTheirRootAndOwnEveryWidget)
{
	UTKVDemoVictoryWidget* Card = CreateWidget<UTKVDemoVictoryWidget>(PC());
	ASSERT_NE(Card, nullptr);
	// Both casts are needed so that the list has one element type.
	for (UUserWidget* Widget : {static_cast<UUserWidget*>(Owner), static_cast<UUserWidget*>(Card)})
	{
		// Showing the widget builds its tree; before this call there would be nothing to walk.
		Widget->AddToViewport(0);
		TArray<UWidget*> All;
		Widget->WidgetTree->GetAllWidgets(All);
		// Guards the loop below against passing on an empty or barely built tree. The card without
		// a logo has at least 15 widgets: root, dimming layer, frame and stack, seven rows, two
		// buttons and their two labels.
		ASSERT_GT(All.Num(), 10) << *Widget->GetName();
		EXPECT_EQ(All[0], Widget->GetRootWidget());
		EXPECT_EQ(All[0]->GetFName(), FName(TEXT("Root")));
		for (UWidget* Child : All)
		{
			// Nested widgets too have the tree itself as their outer, not the panel that holds
			// them.
			EXPECT_EQ(Child->GetOuter(), Widget->WidgetTree) << *Child->GetName();
			if (Child != All[0])
			{
				// Without an explicit name the engine makes "<class>_<n>".
				EXPECT_TRUE(
					Child->GetName().StartsWith(Child->GetClass()->GetName() + TEXT("_"), ESearchCase::CaseSensitive))
					<< *Child->GetName();
			}
		}
	}
}
