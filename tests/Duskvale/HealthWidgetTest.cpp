/*
 * Tests the player health widget: its tree, the bar's colour and readout, and the pale ghost bar
 * that trails behind a loss. Most tests create their own widget through MakeShown and feed it with
 * SetHealth; the last one lets the player's health component create the widget and drives it with
 * real damage. The bar and the text change within the call, while the ghost moves only as frames
 * are stepped, so its tests count frames against a hold of 0.4 s and a fall of 0.6 per second.
 */
#include "HealthTestFixture.h"

#include "Headless/GameViewportWidgets.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "Components/Overlay.h"
#include "Components/OverlaySlot.h"
#include "Components/ProgressBar.h"
#include "Components/TextBlock.h"
#include "GameFramework/PlayerController.h"

namespace
{
	using WAccess = FPlayerHealthWidgetTestAccess;

	void ExpectColor(const FLinearColor& Actual, const FLinearColor& Expected, float Tolerance = 1e-6f)
	{
		EXPECT_NEAR(Actual.R, Expected.R, Tolerance);
		EXPECT_NEAR(Actual.G, Expected.G, Tolerance);
		EXPECT_NEAR(Actual.B, Expected.B, Tolerance);
		EXPECT_NEAR(Actual.A, Expected.A, Tolerance);
	}

	// Null when the widget is null, has no slot, or sits in a panel other than a canvas.
	UCanvasPanelSlot* CanvasSlot(UWidget* Widget)
	{
		return Widget ? Cast<UCanvasPanelSlot>(Widget->Slot) : nullptr;
	}
} // namespace

// Starts the engine for each test and keeps the player's component from making a widget, so the
// one under test is the only one.
class FHealthWidgetTest : public FHealthWorldTest
{
protected:
	void SetUp() override
	{
		FHealthWorldTest::SetUp();
		ASSERT_TRUE(StartEngine());
		// The player's own component would add a second widget; these tests make theirs.
		PlayerHealth()->HealthWidgetClass = nullptr;
	}

	/// A widget for the player, configured by Setup before it is shown.
	template <class TSetup>
	UPlayerHealthWidget* MakeShown(TSetup&& Setup)
	{
		// Setup runs between creation and AddToViewport because the tree is built when the widget
		// is shown; flags that choose its parts have to be set by then. The null check uses
		// EXPECT, as ASSERT can't be used in a function that returns a value.
		UPlayerHealthWidget* Widget = CreateWidget<UPlayerHealthWidget>(PC(), UPlayerHealthWidget::StaticClass());
		EXPECT_NE(Widget, nullptr);
		if (Widget != nullptr)
		{
			Setup(*Widget);
			Widget->AddToViewport(10);
		}
		return Widget;
	}

	UPlayerHealthWidget* MakeShown()
	{
		return MakeShown([](UPlayerHealthWidget&) {});
	}
};

TEST_F(FHealthWidgetTest, TreeIsBuiltOnceInDrawOrder)
{
	UPlayerHealthWidget* Widget = MakeShown();
	UCanvasPanel* Root = Cast<UCanvasPanel>(Widget->GetRootWidget());
	ASSERT_NE(Root, nullptr);
	EXPECT_EQ(Root->GetFName(), FName(TEXT("Root")));
	EXPECT_EQ(Widget->GetVisibility(), ESlateVisibility::HitTestInvisible);
	// Bar stack, death text, five outlines, five pieces, help panel.
	ASSERT_EQ(Root->GetChildrenCount(), 13);

	UOverlay* Stack = Cast<UOverlay>(Root->GetChildAt(0));
	ASSERT_NE(Stack, nullptr);
	EXPECT_EQ(Stack->GetFName(), FName(TEXT("BarStack")));
	UCanvasPanelSlot* StackSlot = CanvasSlot(Stack);
	ASSERT_NE(StackSlot, nullptr);
	// Anchor and pivot are both the bottom left corner, so the position puts the stack 40 in from
	// the left edge and 40 up from the bottom, whatever the screen size.
	EXPECT_EQ(StackSlot->GetAnchors().Minimum, FVector2D(0.0, 1.0));
	EXPECT_EQ(StackSlot->GetAnchors().Maximum, FVector2D(0.0, 1.0));
	EXPECT_EQ(StackSlot->GetAlignment(), FVector2D(0.0, 1.0));
	EXPECT_EQ(StackSlot->GetPosition(), FVector2D(40.0, -40.0));
	EXPECT_EQ(StackSlot->GetSize(), FVector2D(380.0, 22.0));
	ASSERT_EQ(Stack->GetChildrenCount(), 3);
	// The ghost lies beneath the bar and the readout on top of both. The ghost also carries the
	// dark backing, while the bar's background is transparent, which lets the ghost show where the
	// bar has emptied.
	EXPECT_EQ(Stack->GetChildAt(0), WAccess::GhostBar(*Widget));
	EXPECT_EQ(Stack->GetChildAt(1), WAccess::Bar(*Widget));
	EXPECT_EQ(Stack->GetChildAt(2), WAccess::HealthText(*Widget));
	const UOverlaySlot* TextSlot = Cast<UOverlaySlot>(WAccess::HealthText(*Widget)->Slot);
	ASSERT_NE(TextSlot, nullptr);
	EXPECT_EQ(TextSlot->GetHorizontalAlignment(), HAlign_Center);
	EXPECT_EQ(TextSlot->GetVerticalAlignment(), VAlign_Center);
	for (UWidget* Filled :
		 {static_cast<UWidget*>(WAccess::GhostBar(*Widget)), static_cast<UWidget*>(WAccess::Bar(*Widget))})
	{
		const UOverlaySlot* FillSlot = Cast<UOverlaySlot>(Filled->Slot);
		ASSERT_NE(FillSlot, nullptr);
		EXPECT_EQ(FillSlot->GetHorizontalAlignment(), HAlign_Fill);
		EXPECT_EQ(FillSlot->GetVerticalAlignment(), VAlign_Fill);
	}

	UProgressBar* Ghost = WAccess::GhostBar(*Widget);
	EXPECT_EQ(Ghost->GetFName(), FName(TEXT("GhostBar")));
	ExpectColor(Ghost->GetWidgetStyle().BackgroundImage.TintColor.GetSpecifiedColor(),
				FLinearColor(0.f, 0.f, 0.f, 0.55f));
	ExpectColor(Ghost->GetWidgetStyle().FillImage.TintColor.GetSpecifiedColor(), FLinearColor(1.f, 1.f, 1.f, 1.f));
	ExpectColor(Ghost->GetFillColorAndOpacity(), FLinearColor(1.0f, 0.85f, 0.7f, 0.9f));
	EXPECT_EQ(Ghost->GetPercent(), 1.f);
	UProgressBar* Bar = WAccess::Bar(*Widget);
	EXPECT_EQ(Bar->GetFName(), FName(TEXT("Bar")));
	ExpectColor(Bar->GetWidgetStyle().BackgroundImage.TintColor.GetSpecifiedColor(), FLinearColor(0.f, 0.f, 0.f, 0.f));
	ExpectColor(Bar->GetWidgetStyle().FillImage.TintColor.GetSpecifiedColor(), FLinearColor(1.f, 1.f, 1.f, 1.f));
	ExpectColor(Bar->GetFillColorAndOpacity(), FLinearColor(0.2f, 0.85f, 0.25f, 1.0f));
	EXPECT_EQ(Bar->GetPercent(), 1.f);

	UTextBlock* Readout = WAccess::HealthText(*Widget);
	EXPECT_EQ(Readout->GetFName(), FName(TEXT("HealthText")));
	EXPECT_EQ(Readout->GetFont().Size, 13);
	EXPECT_EQ(Readout->GetShadowOffset(), FVector2D(1.0, 1.0));
	ExpectColor(Readout->GetShadowColorAndOpacity(), FLinearColor(0.f, 0.f, 0.f, 0.8f));
	// The readout stays empty until the first SetHealth, although both bars already stand at full.
	EXPECT_TRUE(Readout->GetText().IsEmpty());

	UTextBlock* Death = WAccess::DeathText(*Widget);
	EXPECT_EQ(Root->GetChildAt(1), Death);
	EXPECT_EQ(Death->GetFName(), FName(TEXT("DeathText")));
	EXPECT_EQ(Death->GetText().ToString(), FString(TEXT("YOU DIED")));
	EXPECT_EQ(Death->GetFont().Size, 48);
	EXPECT_EQ(Death->GetVisibility(), ESlateVisibility::Collapsed);
	ExpectColor(Death->GetColorAndOpacity().GetSpecifiedColor(), FLinearColor(1.0f, 0.9f, 0.9f, 1.0f));
	EXPECT_EQ(Death->GetShadowOffset(), FVector2D(2.0, 2.0));
	EXPECT_TRUE(CanvasSlot(Death)->GetAutoSize());
	EXPECT_EQ(CanvasSlot(Death)->GetAnchors().Minimum, FVector2D(0.5, 0.5));
	EXPECT_EQ(CanvasSlot(Death)->GetAnchors().Maximum, FVector2D(0.5, 0.5));
	EXPECT_EQ(CanvasSlot(Death)->GetAlignment(), FVector2D(0.5, 0.5));

	// Crosshair: arms up, down, left, right and the dot; outlines first, grown by the outline on each side.
	const FVector2D Centers[] = {FVector2D(0.0, -13.0), FVector2D(0.0, 13.0), FVector2D(-13.0, 0.0),
								 FVector2D(13.0, 0.0), FVector2D(0.0, 0.0)};
	const FVector2D Sizes[] = {FVector2D(3.0, 12.0), FVector2D(3.0, 12.0), FVector2D(12.0, 3.0), FVector2D(12.0, 3.0),
							   FVector2D(3.0, 3.0)};
	for (int32 Piece = 0; Piece < 5; ++Piece)
	{
		SCOPED_TRACE(Piece);
		// Children 2 to 6 are the outlines and 7 to 11 the pieces in the same order. Adding all
		// outlines first keeps one piece's outline from covering another piece.
		UImage* Outline = Cast<UImage>(Root->GetChildAt(2 + Piece));
		UImage* Fill = Cast<UImage>(Root->GetChildAt(7 + Piece));
		ASSERT_NE(Outline, nullptr);
		ASSERT_NE(Fill, nullptr);
		EXPECT_EQ(CanvasSlot(Fill)->GetPosition(), Centers[Piece]);
		EXPECT_EQ(CanvasSlot(Fill)->GetSize(), Sizes[Piece]);
		EXPECT_EQ(CanvasSlot(Outline)->GetPosition(), Centers[Piece]);
		// Outline and piece share a centre, so 3 more in each dimension shows as a rim of 1.5 on
		// every side.
		EXPECT_EQ(CanvasSlot(Outline)->GetSize(), Sizes[Piece] + FVector2D(3.0, 3.0));
		EXPECT_EQ(CanvasSlot(Fill)->GetAnchors().Minimum, FVector2D(0.5, 0.5));
		EXPECT_EQ(CanvasSlot(Fill)->GetAlignment(), FVector2D(0.5, 0.5));
		ExpectColor(Fill->GetColorAndOpacity(), FLinearColor(0.2f, 1.0f, 0.35f, 1.0f));
		ExpectColor(Outline->GetColorAndOpacity(), FLinearColor(0.f, 0.f, 0.f, 0.75f));
	}
	EXPECT_EQ(Root->GetChildAt(12), WAccess::HelpPanel(*Widget));

	// A second build keeps the same tree.
	Widget->RemoveFromParent();
	// Showing the widget again must reuse the tree; a second build would double the children or
	// leave the stored pointers on the old ones.
	Widget->AddToViewport(10);
	EXPECT_EQ(Widget->GetRootWidget(), Root);
	EXPECT_EQ(Root->GetChildrenCount(), 13);
}

TEST_F(FHealthWidgetTest, OptionalPartsAreLeftOut)
{
	struct FCase
	{
		bool bCrosshair;
		bool bHelp;
		int32 Children;
	};
	// The bar stack and the death text are present in every case. The crosshair adds ten children,
	// the help panel one.
	const FCase Cases[] = {{true, true, 13}, {false, true, 3}, {true, false, 12}, {false, false, 2}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << "crosshair " << Case.bCrosshair << " help " << Case.bHelp);
		UPlayerHealthWidget* Widget = MakeShown(
			[&Case](UPlayerHealthWidget& W)
			{
				W.bShowCrosshair = Case.bCrosshair;
				W.bShowHelp = Case.bHelp;
			});
		UCanvasPanel* Root = Cast<UCanvasPanel>(Widget->GetRootWidget());
		ASSERT_NE(Root, nullptr);
		EXPECT_EQ(Root->GetChildrenCount(), Case.Children);
		EXPECT_EQ(WAccess::HelpPanel(*Widget) != nullptr, Case.bHelp);
		// Ticks the widget with parts missing, so an update that touches an absent panel without a
		// check would fail here.
		Frames(2, 0.1f);
		Widget->RemoveFromParent();
	}
}

TEST_F(FHealthWidgetTest, BarColourAndReadoutFollowHealth)
{
	struct FCase
	{
		float Current;
		float Max;
		float Percent;
		FLinearColor Color;
		const TCHAR* Text;
	};
	// The colour blends from red at 0 through yellow at 0.5 to green at 1. At 0.7 it is 0.4 of the
	// way from yellow to green, so red is 0.95 - 0.4 * 0.75 = 0.65. The readout rounds up, so 0.3
	// health still reads 1 and a maximum of 100.5 reads 101. The bar is limited to 0 to 1, but the
	// text shows the numbers as given; a maximum of zero or less empties the bar.
	const FCase Cases[] = {
		{100.f, 100.f, 1.f, FLinearColor(0.2f, 0.85f, 0.25f, 1.f), TEXT("100 / 100")},
		{70.f, 100.f, 0.7f, FLinearColor(0.65f, 0.82f, 0.16f, 1.f), TEXT("70 / 100")},
		{50.f, 100.f, 0.5f, FLinearColor(0.95f, 0.8f, 0.1f, 1.f), TEXT("50 / 100")},
		{0.f, 100.f, 0.f, FLinearColor(0.9f, 0.1f, 0.08f, 1.f), TEXT("0 / 100")},
		{0.3f, 100.f, 0.003f, FLinearColor(0.9003f, 0.1042f, 0.08012f, 1.f), TEXT("1 / 100")},
		{99.5f, 100.f, 0.995f, FLinearColor(1.7f - 1.5f * 0.995f, 0.75f + 0.1f * 0.995f, 0.3f * 0.995f - 0.05f, 1.f),
		 TEXT("100 / 100")},
		{50.f, 100.5f, 50.f / 100.5f,
		 FLinearColor(0.9f + 0.1f * (50.f / 100.5f), 0.1f + 1.4f * (50.f / 100.5f), 0.08f + 0.04f * (50.f / 100.5f),
					  1.f),
		 TEXT("50 / 101")},
		{150.f, 100.f, 1.f, FLinearColor(0.2f, 0.85f, 0.25f, 1.f), TEXT("150 / 100")},
		{50.f, 0.f, 0.f, FLinearColor(0.9f, 0.1f, 0.08f, 1.f), TEXT("50 / 0")},
		{50.f, -10.f, 0.f, FLinearColor(0.9f, 0.1f, 0.08f, 1.f), TEXT("50 / -10")},
	};
	UPlayerHealthWidget* Widget = MakeShown();
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << Case.Current << " of " << Case.Max);
		// No frame is stepped here: bar, colour and text have to be right as soon as the call
		// returns.
		Widget->SetHealth(Case.Current, Case.Max);
		EXPECT_NEAR(WAccess::Bar(*Widget)->GetPercent(), Case.Percent, 1e-6f);
		ExpectColor(WAccess::Bar(*Widget)->GetFillColorAndOpacity(), Case.Color, 2e-5f);
		EXPECT_EQ(WAccess::HealthText(*Widget)->GetText().ToString(), FString(Case.Text));
	}
}

TEST_F(FHealthWidgetTest, GhostHoldsThenFallsToTheBar)
{
	constexpr float Dt = 0.03f;
	UPlayerHealthWidget* Widget = MakeShown();
	UProgressBar* Ghost = WAccess::GhostBar(*Widget);
	// The first report holds nothing, even below full health.
	Widget->SetHealth(100.f, 100.f);
	// This loss starts the hold only because a report came before it. As the first report it would
	// let the ghost fall at once.
	Widget->SetHealth(70.f, 100.f);
	EXPECT_FLOAT_EQ(WAccess::Bar(*Widget)->GetPercent(), 0.7f);

	// 0.4 s of hold: 14 frames of 0.03 s, during which the ghost stays full.
	for (int32 FrameIndex = 1; FrameIndex <= 14; ++FrameIndex)
	{
		Frame(Dt);
		ASSERT_EQ(Ghost->GetPercent(), 1.f) << "frame " << FrameIndex;
	}
	// Then it falls 0.6 per second: 0.3 of the bar in 0.5 s (17 frames).
	for (int32 FrameIndex = 1; FrameIndex <= 16; ++FrameIndex)
	{
		Frame(Dt);
		ASSERT_NEAR(Ghost->GetPercent(), 1.f - 0.018f * FrameIndex, 1e-5f) << "frame " << FrameIndex;
	}
	Frame(Dt);
	EXPECT_FLOAT_EQ(Ghost->GetPercent(), 0.7f);
	Frames(5, Dt);
	EXPECT_FLOAT_EQ(Ghost->GetPercent(), 0.7f);
}

TEST_F(FHealthWidgetTest, NewLossRestartsTheHoldAndGainsLiftTheGhost)
{
	constexpr float Dt = 0.03f;
	UPlayerHealthWidget* Widget = MakeShown();
	UProgressBar* Ghost = WAccess::GhostBar(*Widget);
	Widget->SetHealth(100.f, 100.f);
	Widget->SetHealth(50.f, 100.f);
	// 14 frames of hold and 6 of falling put the ghost near 0.892, clearly between its start and
	// the bar at 0.5.
	Frames(20, Dt);
	const float Falling = Ghost->GetPercent();
	EXPECT_LT(Falling, 1.f);
	EXPECT_GT(Falling, 0.5f);

	// A loss during the fall freezes the ghost where it is for a full new hold; it does not jump
	// back to full. It moves again on the fifteenth frame.
	Widget->SetHealth(40.f, 100.f);
	Frames(14, Dt);
	EXPECT_FLOAT_EQ(Ghost->GetPercent(), Falling);
	Frame(Dt);
	EXPECT_LT(Ghost->GetPercent(), Falling);

	// The ghost is near 0.874 by now, below the new 0.9. SetHealth raises the stored fraction at
	// once, and the progress bar takes it over on the next frame.
	Widget->SetHealth(90.f, 100.f);
	EXPECT_FLOAT_EQ(WAccess::GhostFraction(*Widget), 0.9f);
	Frame(Dt);
	EXPECT_FLOAT_EQ(Ghost->GetPercent(), 0.9f);
}

// Before the widget is shown, SetHealth still stores its fraction, while ShowDeath has nothing to
// act on and leaves no trace: the death text is collapsed after the build and has to be asked for
// again.
TEST_F(FHealthWidgetTest, CallsBeforeTheTreeExistUpdateTheFractions)
{
	UPlayerHealthWidget* Widget = CreateWidget<UPlayerHealthWidget>(PC(), UPlayerHealthWidget::StaticClass());
	ASSERT_NE(Widget, nullptr);
	Widget->SetHealth(60.f, 100.f);
	Widget->ShowDeath();
	Widget->SetHelpVisible(false);
	Widget->SetMoveHintVisible(true, true);
	EXPECT_FLOAT_EQ(WAccess::BarFraction(*Widget), 0.6f);
	EXPECT_EQ(WAccess::GhostFraction(*Widget), 1.f);

	Widget->AddToViewport(10);
	// The ghost was never held: it falls from full at once.
	Frame(0.1f);
	// A first report starts no hold, so a single frame of 0.1 s already takes off 0.6 * 0.1.
	EXPECT_NEAR(WAccess::GhostBar(*Widget)->GetPercent(), 1.f - 0.06f, 1e-6f);
	EXPECT_EQ(WAccess::DeathText(*Widget)->GetVisibility(), ESlateVisibility::Collapsed);
	Widget->ShowDeath();
	EXPECT_EQ(WAccess::DeathText(*Widget)->GetVisibility(), ESlateVisibility::HitTestInvisible);
}

TEST_F(FHealthWidgetTest, DamageInTheWorldShowsOnThePlayersWidget)
{
	// Undoes what SetUp switched off. The component makes its widget during the next frame and
	// reports full health to it, so the damage below is a second report and does start the hold.
	PlayerHealth()->HealthWidgetClass = UPlayerHealthWidget::StaticClass();
	Frame(1.f / 60.f);
	UPlayerHealthWidget* Widget = PlayerHealth()->GetHealthWidget();
	ASSERT_NE(Widget, nullptr);
	EXPECT_EQ(WAccess::HealthText(*Widget)->GetText().ToString(), FString(TEXT("100 / 100")));
	Damage(Player(), 35.f);
	EXPECT_EQ(WAccess::HealthText(*Widget)->GetText().ToString(), FString(TEXT("65 / 100")));
	EXPECT_FLOAT_EQ(WAccess::Bar(*Widget)->GetPercent(), 0.65f);
	// Six frames of 0.07 s hold the ghost (0.4 s), the next six let it fall at 0.6 per second.
	Frames(12, 0.07f);
	// Six falling frames take off 0.252, leaving the ghost at 0.748, still above the bar at 0.65.
	EXPECT_NEAR(WAccess::GhostBar(*Widget)->GetPercent(), 1.f - 6.f * 0.07f * 0.6f, 1e-5f);
	// More damage than the 65 health left: the readout stops at 0 instead of going negative, and
	// the death text appears within the same call.
	Damage(Player(), 100.f);
	EXPECT_EQ(WAccess::HealthText(*Widget)->GetText().ToString(), FString(TEXT("0 / 100")));
	EXPECT_EQ(WAccess::DeathText(*Widget)->GetVisibility(), ESlateVisibility::HitTestInvisible);
}
