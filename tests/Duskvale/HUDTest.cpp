/*
 * Tests a HUD widget inside a started engine by calling its setters, stepping frames of a chosen
 * length and reading its private widgets back. The fixture creates the widget without showing it,
 * and a test calls Show before it looks at the tree, because the tree exists only from then on.
 * Setters change texts and targets, while the ticks that follow move the opacities, scales,
 * heights and the trailing boss bar. The expected values spell out the animation rates and
 * durations, so changing one of those in the widget means changing the numbers here too.
 */
#include "DuskvaleTestFixture.h"

#include "TKVDemoHUDWidget.h"
#include "Headless/GameViewportWidgets.h"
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
#include "GameFramework/PlayerController.h"

/// Reads the HUD's private widgets and animation state.
struct FTKVDemoHUDWidgetTestAccess
{
	static UTextBlock* ObjectiveTitle(UTKVDemoHUDWidget& H) { return H.ObjectiveTitle; }
	static UTextBlock* ObjectiveDetail(UTKVDemoHUDWidget& H) { return H.ObjectiveDetail; }
	static UVerticalBox* ObjectiveBox(UTKVDemoHUDWidget& H) { return H.ObjectiveBox; }
	static UTextBlock* BannerTitle(UTKVDemoHUDWidget& H) { return H.BannerTitle; }
	static UTextBlock* BannerSub(UTKVDemoHUDWidget& H) { return H.BannerSub; }
	static UVerticalBox* BannerBox(UTKVDemoHUDWidget& H) { return H.BannerBox; }
	static UVerticalBox* BossBox(UTKVDemoHUDWidget& H) { return H.BossBox; }
	static UTextBlock* BossName(UTKVDemoHUDWidget& H) { return H.BossName; }
	static UProgressBar* BossBar(UTKVDemoHUDWidget& H) { return H.BossBar; }
	static UProgressBar* BossGhost(UTKVDemoHUDWidget& H) { return H.BossGhost; }
	static UBorder* LetterTop(UTKVDemoHUDWidget& H) { return H.LetterTop; }
	static UBorder* LetterBottom(UTKVDemoHUDWidget& H) { return H.LetterBottom; }
	// Drops below zero once a banner has ended, so the sign tells a running banner from a finished
	// one.
	static float BannerAge(UTKVDemoHUDWidget& H) { return H.BannerAge; }
};

using FAccess = FTKVDemoHUDWidgetTestAccess;

namespace
{
	const FText Empty;
	FText T(const TCHAR* S)
	{
		return FText::FromString(S);
	}

	// The bars are anchored to a single row (equal minimum and maximum Y), and for such a slot the
	// Bottom offset holds the height rather than a margin. Bar must sit in a canvas panel, since
	// the cast result is used unchecked.
	float LetterHeight(UBorder* Bar)
	{
		return Cast<UCanvasPanelSlot>(Bar->Slot)->GetOffsets().Bottom;
	}
} // namespace

// Holds one HUD per test, created but not yet on screen, so that a test can also act on it before
// its widgets exist.
class FHUDTest : public FDuskvaleWorldTest
{
protected:
	void SetUp() override
	{
		FDuskvaleWorldTest::SetUp();
		// The widget needs a player controller as its owner, so the engine has to run before
		// CreateWidget. A fatal failure in SetUp makes the test framework skip the test body,
		// which can therefore use Hud without a check.
		ASSERT_TRUE(StartEngine());
		Hud = CreateWidget<UTKVDemoHUDWidget>(PC());
		ASSERT_NE(Hud, nullptr);
	}

	// Puts the HUD on screen at Z order 5, which is what builds its tree. The ASSERT leaves only
	// this helper; the calling test goes on with the failure recorded.
	void Show()
	{
		Hud->AddToViewport(5);
		ASSERT_NE(Hud->GetRootWidget(), nullptr);
	}

	UTKVDemoHUDWidget* Hud = nullptr;
};

TEST_F(FHUDTest, TreeIsBuiltOnFirstShowInDrawOrder)
{
	EXPECT_EQ(Hud->GetRootWidget(), nullptr) << "nothing is built at creation";
	Show();
	int32 ZOrder = -1;
	EXPECT_TRUE(UE::UMG::FViewport::Get().GetZOrder(Hud, ZOrder));
	EXPECT_EQ(ZOrder, 5);
	EXPECT_EQ(Hud->GetVisibility(), ESlateVisibility::HitTestInvisible);

	UCanvasPanel* Root = Cast<UCanvasPanel>(Hud->GetRootWidget());
	ASSERT_NE(Root, nullptr);
	EXPECT_EQ(Root->GetFName(), FName(TEXT("Root")));
	// Canvas children with equal Z order draw in child order, so this list runs from back to
	// front: the banner comes last and covers the rest.
	const TArray<UWidget*> Expected = {FAccess::LetterTop(*Hud), FAccess::LetterBottom(*Hud),
									   FAccess::ObjectiveBox(*Hud), FAccess::BossBox(*Hud), FAccess::BannerBox(*Hud)};
	ASSERT_EQ(Root->GetChildrenCount(), Expected.Num());
	for (int32 Index = 0; Index < Expected.Num(); ++Index)
	{
		ASSERT_NE(Expected[Index], nullptr) << Index;
		EXPECT_EQ(Root->GetChildAt(Index), Expected[Index]) << Index;
	}

	// Anchors are fractions of the canvas, alignment is the widget's own pivot as a fraction of
	// its size, and position is the offset between the two. An anchor and pivot of 0.5 in X
	// therefore centre a box whatever its width.
	struct FPlacement
	{
		UWidget* Widget;
		FAnchors Anchors;
		FVector2D Alignment;
		FVector2D Position;
		bool bAutoSize;
	};
	const FPlacement Placements[] = {
		{FAccess::ObjectiveBox(*Hud), FAnchors(0.5f, 0.f, 0.5f, 0.f), FVector2D(0.5, 0.0), FVector2D(0.0, 28.0), true},
		{FAccess::BossBox(*Hud), FAnchors(0.5f, 0.f, 0.5f, 0.f), FVector2D(0.5, 0.0), FVector2D(0.0, 92.0), false},
		{FAccess::BannerBox(*Hud), FAnchors(0.5f, 0.38f, 0.5f, 0.38f), FVector2D(0.5, 0.5), FVector2D(0.0, 0.0), true},
	};
	for (const FPlacement& Placement : Placements)
	{
		UCanvasPanelSlot* Slot = Cast<UCanvasPanelSlot>(Placement.Widget->Slot);
		ASSERT_NE(Slot, nullptr);
		EXPECT_EQ(Slot->GetAnchors(), Placement.Anchors);
		EXPECT_EQ(Slot->GetAlignment(), Placement.Alignment);
		EXPECT_EQ(Slot->GetPosition(), Placement.Position);
		EXPECT_EQ(Slot->GetAutoSize(), Placement.bAutoSize);
	}
	// Each letterbox bar at its own edge (the kit's top and bottom forms).
	for (UBorder* Bar : {FAccess::LetterTop(*Hud), FAccess::LetterBottom(*Hud)})
	{
		// Serves as both the anchor row and the vertical pivot. With 0 the top bar hangs from the
		// upper edge, with 1 the bottom bar stands on the lower one, so a growing height always
		// extends towards the middle of the screen.
		const double Edge = Bar == FAccess::LetterTop(*Hud) ? 0.0 : 1.0;
		UCanvasPanelSlot* Slot = Cast<UCanvasPanelSlot>(Bar->Slot);
		ASSERT_NE(Slot, nullptr);
		EXPECT_EQ(Slot->GetAnchors().Minimum, FVector2D(0.0, Edge));
		EXPECT_EQ(Slot->GetAnchors().Maximum, FVector2D(1.0, Edge));
		EXPECT_EQ(Slot->GetAlignment(), FVector2D(0.0, Edge));
		EXPECT_EQ(Bar->GetRenderOpacity(), 0.f);
	}
	// The boss box has a fixed size instead of fitting its content: the 18 high bar and its 4 of
	// padding leave 30 of the 52 for the name.
	EXPECT_EQ(Cast<UCanvasPanelSlot>(FAccess::BossBox(*Hud)->Slot)->GetSize(), FVector2D(620.0, 52.0));
	EXPECT_EQ(FAccess::BossBox(*Hud)->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(FAccess::BannerBox(*Hud)->GetRenderOpacity(), 0.f);

	// Texts: size, typeface, colour and their centred slots.
	struct FTextCase
	{
		UTextBlock* Text;
		UVerticalBox* Box;
		int32 Index;
		const TCHAR* Shown;
		float Size;
		const TCHAR* Typeface;
		FLinearColor Color;
	};
	// Only the boss name has a text from the start; the other four stay empty until a setter fills
	// them.
	const FTextCase Texts[] = {
		{FAccess::ObjectiveTitle(*Hud), FAccess::ObjectiveBox(*Hud), 0, TEXT(""), 20.f, TEXT("Bold"),
		 FLinearColor(1.f, 0.82f, 0.35f, 1.f)},
		{FAccess::ObjectiveDetail(*Hud), FAccess::ObjectiveBox(*Hud), 1, TEXT(""), 14.f, TEXT("Regular"),
		 FLinearColor(0.92f, 0.92f, 0.92f, 1.f)},
		{FAccess::BossName(*Hud), FAccess::BossBox(*Hud), 0, TEXT("RAMPAGE"), 16.f, TEXT("Bold"),
		 FLinearColor(1.f, 0.9f, 0.85f, 1.f)},
		{FAccess::BannerTitle(*Hud), FAccess::BannerBox(*Hud), 0, TEXT(""), 54.f, TEXT("Bold"),
		 FLinearColor(1.f, 0.95f, 0.9f, 1.f)},
		{FAccess::BannerSub(*Hud), FAccess::BannerBox(*Hud), 1, TEXT(""), 18.f, TEXT("Regular"),
		 FLinearColor(1.f, 0.82f, 0.35f, 1.f)},
	};
	for (const FTextCase& Case : Texts)
	{
		ASSERT_NE(Case.Text, nullptr);
		EXPECT_EQ(Case.Box->GetChildAt(Case.Index), Case.Text);
		EXPECT_EQ(Cast<UVerticalBoxSlot>(Case.Text->Slot)->GetHorizontalAlignment(), HAlign_Center);
		EXPECT_EQ(Case.Text->GetText().ToString(), Case.Shown);
		EXPECT_EQ(Case.Text->GetFont().Size, Case.Size);
		EXPECT_EQ(Case.Text->GetFont().TypefaceFontName, FName(Case.Typeface));
		EXPECT_EQ(Case.Text->GetColorAndOpacity().GetSpecifiedColor(), Case.Color);
	}

	// The bar frame: a 620x18 size box under the name holding the trailing bar, then the red bar on top.
	USizeBox* Frame = Cast<USizeBox>(FAccess::BossBox(*Hud)->GetChildAt(1));
	ASSERT_NE(Frame, nullptr);
	EXPECT_EQ(Frame->GetWidthOverride(), 620.f);
	EXPECT_EQ(Frame->GetHeightOverride(), 18.f);
	EXPECT_EQ(Cast<UVerticalBoxSlot>(Frame->Slot)->GetPadding(), FMargin(0.f, 4.f, 0.f, 0.f));
	EXPECT_EQ(Cast<UVerticalBoxSlot>(Frame->Slot)->GetHorizontalAlignment(), HAlign_Center);
	UOverlay* Stack = Cast<UOverlay>(Frame->GetContent());
	ASSERT_NE(Stack, nullptr);
	// Overlay children draw in order, so the pale bar must be child 0. The red bar then covers it,
	// and only the part between the two fractions shows as recent loss.
	ASSERT_EQ(Stack->GetChildrenCount(), 2);
	EXPECT_EQ(Stack->GetChildAt(0), FAccess::BossGhost(*Hud));
	EXPECT_EQ(Stack->GetChildAt(1), FAccess::BossBar(*Hud));
	for (UWidget* Bar : {Stack->GetChildAt(0), Stack->GetChildAt(1)})
	{
		EXPECT_EQ(Cast<UOverlaySlot>(Bar->Slot)->GetHorizontalAlignment(), HAlign_Fill);
		EXPECT_EQ(Cast<UOverlaySlot>(Bar->Slot)->GetVerticalAlignment(), VAlign_Fill);
	}
	EXPECT_EQ(FAccess::BossGhost(*Hud)->GetFillColorAndOpacity(), FLinearColor(1.f, 0.9f, 0.75f, 0.85f));
	// The dark backing belongs to the lower bar. The red bar's own background is fully
	// transparent, as otherwise it would hide the pale bar beneath its empty part.
	EXPECT_EQ(FAccess::BossGhost(*Hud)->GetWidgetStyle().BackgroundImage.GetTint(), FLinearColor(0.f, 0.f, 0.f, 0.6f));
	EXPECT_EQ(FAccess::BossBar(*Hud)->GetFillColorAndOpacity(), FLinearColor(0.85f, 0.12f, 0.08f, 1.f));
	EXPECT_EQ(FAccess::BossBar(*Hud)->GetWidgetStyle().BackgroundImage.GetTint(), FLinearColor(0.f, 0.f, 0.f, 0.f));
}

TEST_F(FHUDTest, ViewportShowsTheObjectiveAndBossTexts)
{
	Show();
	Hud->SetObjective(T(TEXT("Kill the spiders")), T(TEXT("3 / 12")));
	Hud->SetBossVisible(true, T(TEXT("RAMPAGE")));
	Frame(0.05f);
	// CollectTexts also returns lines that are hidden or empty, such as the banner's unset texts,
	// so these are filtered out first. The remaining order follows the tree: objective title,
	// objective detail, boss name.
	TArray<FString> Shown;
	for (const UE::UMG::FWidgetTextLine& Line : UE::UMG::FViewport::Get().CollectTexts())
	{
		if (Line.bVisible && !Line.Text.IsEmpty())
		{
			Shown.Add(Line.Text);
		}
	}
	EXPECT_EQ(Shown, (TArray<FString>{TEXT("Kill the spiders"), TEXT("3 / 12"), TEXT("RAMPAGE")}));
	EXPECT_TRUE(UE::UMG::FViewport::Get().DumpText().Contains(TEXT("Kill the spiders")));
}

TEST_F(FHUDTest, BannerFadesInHoldsAndFadesOut)
{
	Show();
	Hud->ShowBanner(T(TEXT("AREA CLEAR")), T(TEXT("The way up is open")), 2.6f);
	EXPECT_EQ(FAccess::BannerTitle(*Hud)->GetText().ToString(), TEXT("AREA CLEAR"));
	// Frame counts from the call of ShowBanner, not from the previous sample.
	struct FSample
	{
		int32 Frame;
		float Opacity;
		float Scale;
	};
	// Frames of 0.05 s; samples clear of the 0.35 s, 2.95 s and 3.55 s boundaries.
	const FSample Samples[] = {{2, 0.1f / 0.35f, 1.08f - 0.08f * (0.1f / 0.35f)},
							   {4, 0.2f / 0.35f, 1.08f - 0.08f * (0.2f / 0.35f)},
							   {20, 1.f, 1.f},
							   {58, 1.f, 1.f},
							   {64, 1.f - 0.25f / 0.6f, 1.f},
							   {70, 1.f - 0.55f / 0.6f, 1.f},
							   {72, 0.f, 1.f}};
	int32 Done = 0;
	for (const FSample& Sample : Samples)
	{
		// Steps only the difference to the last sample, which keeps the frame numbers in the table
		// absolute.
		Frames(Sample.Frame - Done, 0.05f);
		Done = Sample.Frame;
		EXPECT_NEAR(FAccess::BannerBox(*Hud)->GetRenderOpacity(), Sample.Opacity, 1e-4) << Sample.Frame;
		EXPECT_NEAR(FAccess::BannerBox(*Hud)->GetRenderTransform().Scale.X, Sample.Scale, 1e-4) << Sample.Frame;
		EXPECT_EQ(FAccess::BannerBox(*Hud)->GetRenderTransform().Scale.X,
				  FAccess::BannerBox(*Hud)->GetRenderTransform().Scale.Y);
	}
	EXPECT_LT(FAccess::BannerAge(*Hud), 0.f) << "the banner has ended";
	// Ticks after the end must leave the banner hidden rather than start it again.
	Frames(5, 0.05f);
	EXPECT_EQ(FAccess::BannerBox(*Hud)->GetRenderOpacity(), 0.f);
}

TEST_F(FHUDTest, SecondBannerRestartsFromZero)
{
	Show();
	Hud->ShowBanner(T(TEXT("ONE")), Empty, 2.6f);
	// One second in, the first banner is in its hold and fully opaque, so a restart shows up as a
	// clear drop in opacity.
	Frames(20, 0.05f);
	ASSERT_NEAR(FAccess::BannerBox(*Hud)->GetRenderOpacity(), 1.f, 1e-6);
	Hud->ShowBanner(T(TEXT("TWO")), T(TEXT("sub")), 1.f);
	Frame(0.05f);
	// One frame after the second call the opacity is 0.05 / 0.35 = 0.143. The new banner starts
	// its own fade-in instead of taking over the full opacity of the first.
	EXPECT_NEAR(FAccess::BannerBox(*Hud)->GetRenderOpacity(), 0.05f / 0.35f, 1e-5);
	EXPECT_EQ(FAccess::BannerTitle(*Hud)->GetText().ToString(), TEXT("TWO"));
	EXPECT_EQ(FAccess::BannerSub(*Hud)->GetText().ToString(), TEXT("sub"));
}

TEST_F(FHUDTest, LetterboxEasesInWhileTheObjectiveFadesAndBack)
{
	Show();
	UBorder* Top = FAccess::LetterTop(*Hud);
	UBorder* Bottom = FAccess::LetterBottom(*Hud);
	Frame(0.05f);
	EXPECT_EQ(Top->GetRenderOpacity(), 0.f);
	EXPECT_EQ(LetterHeight(Top), 0.f);

	Hud->SetLetterbox(true);
	// Frames counts on from the previous sample here, so the second entry is reached after 13
	// frames in total.
	struct FSample
	{
		int32 Frames;
		float Alpha;
	};
	// 1.6 per second: 0.25 s gives 0.4; 0.65 s is past the 0.625 s it takes.
	for (const FSample& Sample : {FSample{5, 0.4f}, FSample{8, 1.f}})
	{
		Frames(Sample.Frames, 0.05f);
		// The height follows a smoothstep of the linear alpha: 0.4 gives 2.2 * 0.16 = 0.352, and
		// so 41.8 of the full 118.8. The objective fades with the plain alpha, not the eased one.
		const float Eased = (3.f - 2.f * Sample.Alpha) * Sample.Alpha * Sample.Alpha;
		for (UBorder* Bar : {Top, Bottom})
		{
			EXPECT_NEAR(LetterHeight(Bar), 0.11f * 1080.f * Eased, 1e-3) << Sample.Alpha;
			// Opacity is not eased: a bar is fully opaque as soon as it has some height, and only
			// its height animates.
			EXPECT_EQ(Bar->GetRenderOpacity(), 1.f);
		}
		EXPECT_NEAR(FAccess::ObjectiveBox(*Hud)->GetRenderOpacity(), 1.f - Sample.Alpha, 1e-5);
	}
	EXPECT_NEAR(LetterHeight(Top), 118.8f, 1e-3);

	Hud->SetLetterbox(false);
	Frames(5, 0.05f);
	// Lowering runs at the same 1.6 per second, so 0.25 s takes alpha from 1 to 0.6. The
	// smoothstep of 0.6 is 1.8 * 0.36 = 0.648, a height of about 77.
	EXPECT_NEAR(LetterHeight(Bottom), 0.11f * 1080.f * (3.f - 1.2f) * 0.36f, 1e-3);
	EXPECT_EQ(Bottom->GetRenderOpacity(), 1.f);
	// Another 0.4 s would take alpha to -0.04. The exact zeros below hold because it stops at 0.
	Frames(8, 0.05f);
	EXPECT_EQ(LetterHeight(Bottom), 0.f);
	EXPECT_EQ(Bottom->GetRenderOpacity(), 0.f) << "hidden again once lowered";
	EXPECT_EQ(FAccess::ObjectiveBox(*Hud)->GetRenderOpacity(), 1.f);
}

TEST_F(FHUDTest, BossTrailingBarWaitsThenFalls)
{
	Show();
	Hud->SetBossVisible(true, T(TEXT("RAMPAGE")));
	EXPECT_EQ(FAccess::BossBox(*Hud)->GetVisibility(), ESlateVisibility::HitTestInvisible);
	// Full health is reported first, so that the next call is a drop from 1 to 0.5 and starts the
	// trailing bar's wait.
	Hud->SetBossHealth(600.f, 600.f);
	Hud->SetBossHealth(300.f, 600.f);
	EXPECT_EQ(FAccess::BossBar(*Hud)->GetPercent(), 0.5f) << "the red bar drops at once";
	struct FSample
	{
		int32 Frame;
		float Ghost;
	};
	// Frames of 0.04 s: the wait ends between frame 8 (0.32 s) and 9 (0.36 s); then 0.02 per frame.
	const FSample Samples[] = {{1, 1.f}, {8, 1.f}, {9, 0.98f}, {20, 0.76f}, {35, 0.5f}};
	int32 Done = 0;
	for (const FSample& Sample : Samples)
	{
		Frames(Sample.Frame - Done, 0.04f);
		Done = Sample.Frame;
		EXPECT_NEAR(FAccess::BossGhost(*Hud)->GetPercent(), Sample.Ghost, 1e-4) << Sample.Frame;
	}

	// A second drop while waiting restarts the wait.
	Hud->SetBossHealth(240.f, 600.f);
	Frames(5, 0.04f);
	// The first drop has used 0.2 s of its wait by now. Without a restart the wait would end 4
	// frames later and the bar would already be falling at the check below; with it, 8 frames
	// (0.32 s) leave the bar at 0.5 and the ninth takes it to 0.48.
	Hud->SetBossHealth(120.f, 600.f);
	Frames(8, 0.04f);
	EXPECT_NEAR(FAccess::BossGhost(*Hud)->GetPercent(), 0.5f, 1e-4);
	Frame(0.04f);
	EXPECT_NEAR(FAccess::BossGhost(*Hud)->GetPercent(), 0.48f, 1e-4);

	// A rise lifts the trailing bar with it on the next tick.
	Hud->SetBossHealth(540.f, 600.f);
	EXPECT_EQ(FAccess::BossBar(*Hud)->GetPercent(), 0.9f);
	Frame(0.04f);
	EXPECT_NEAR(FAccess::BossGhost(*Hud)->GetPercent(), 0.9f, 1e-6);

	// Victory: (0, 1) empties both, the pale one after its wait and fall; Max <= 0 is empty too.
	Hud->SetBossHealth(0.f, 1.f);
	EXPECT_EQ(FAccess::BossBar(*Hud)->GetPercent(), 0.f);
	// From 0.9 the bar needs 9 frames to its first step and 45 steps in all, so it is empty at
	// frame 53; 60 leaves some room.
	Frames(60, 0.04f);
	EXPECT_EQ(FAccess::BossGhost(*Hud)->GetPercent(), 0.f);
	// A maximum of zero must give an empty bar instead of a division by zero.
	Hud->SetBossHealth(10.f, 0.f);
	EXPECT_EQ(FAccess::BossBar(*Hud)->GetPercent(), 0.f);
	Hud->SetBossVisible(false, T(TEXT("RAMPAGE")));
	EXPECT_EQ(FAccess::BossBox(*Hud)->GetVisibility(), ESlateVisibility::Collapsed);
}

TEST_F(FHUDTest, ObjectivePopsOnlyOnANewTitle)
{
	Show();
	UTextBlock* Title = FAccess::ObjectiveTitle(*Hud);
	// The box still has the default visibility here; the first SetObjective is what makes it
	// ignore the mouse.
	EXPECT_EQ(FAccess::ObjectiveBox(*Hud)->GetVisibility(), ESlateVisibility::Visible);
	Hud->SetObjective(T(TEXT("Kill the spiders")), T(TEXT("0 / 12")));
	EXPECT_EQ(FAccess::ObjectiveBox(*Hud)->GetVisibility(), ESlateVisibility::HitTestInvisible);
	Frame(0.05f);
	// A new title jumps to 1.12 and sinks back in a straight line, losing 1.5 of the pop per
	// second. One frame of 0.05 s leaves 1 + 0.12 * 0.925 = 1.111.
	EXPECT_NEAR(Title->GetRenderTransform().Scale.X, 1.f + 0.12f * (1.f - 1.5f * 0.05f), 1e-5);
	Frames(14, 0.05f);
	EXPECT_EQ(Title->GetRenderTransform().Scale.X, 1.f) << "back to 1 within 0.667 s";

	Hud->SetObjective(T(TEXT("Kill the spiders")), T(TEXT("1 / 12")));
	Frame(0.05f);
	EXPECT_EQ(Title->GetRenderTransform().Scale.X, 1.f) << "same title, new detail: no pop";
	EXPECT_EQ(FAccess::ObjectiveDetail(*Hud)->GetText().ToString(), TEXT("1 / 12"));

	Hud->SetObjective(T(TEXT("Find the relic")), Empty);
	Frame(0.05f);
	EXPECT_GT(Title->GetRenderTransform().Scale.X, 1.1f);

	// The title alone decides whether the box shows, so a detail without a title stays hidden.
	Hud->SetObjective(Empty, T(TEXT("detail alone")));
	EXPECT_EQ(FAccess::ObjectiveBox(*Hud)->GetVisibility(), ESlateVisibility::Collapsed);
}

TEST_F(FHUDTest, LongFramesAdvanceEveryAnimationByAtMostATenth)
{
	Show();
	Hud->ShowBanner(T(TEXT("X")), Empty, 2.f);
	Hud->SetLetterbox(true);
	Hud->SetObjective(T(TEXT("A")), Empty);
	Hud->SetBossHealth(300.f, 600.f);
	// A step is capped at 0.1 s, so this half second counts as 0.1 for every animation. The
	// letterbox alpha becomes 0.16 and the objective 0.84, while the title's pop loses 0.15.
	// Uncapped, the banner would already be past its fade-in.
	Frame(0.5f);
	EXPECT_NEAR(FAccess::BannerBox(*Hud)->GetRenderOpacity(), 0.1f / 0.35f, 1e-5);
	EXPECT_NEAR(FAccess::ObjectiveBox(*Hud)->GetRenderOpacity(), 1.f - 0.16f, 1e-5);
	EXPECT_NEAR(FAccess::ObjectiveTitle(*Hud)->GetRenderTransform().Scale.X, 1.f + 0.12f * 0.85f, 1e-5);
	// The trailing bar's 0.35 s wait counts capped steps too: it ends in the fourth long frame, which then moves
	// the bar by one capped step.
	Frames(2, 0.5f);
	EXPECT_EQ(FAccess::BossGhost(*Hud)->GetPercent(), 1.f);
	Frame(0.5f);
	// Three long frames count as 0.3 s, still inside the 0.35 s wait. The fourth reaches 0.4 s and
	// moves the bar by 0.5 per second * 0.1 s, to 0.95.
	EXPECT_NEAR(FAccess::BossGhost(*Hud)->GetPercent(), 1.f - 0.5f * 0.1f, 1e-4);
}

// Pins which calls survive being made too early. Numbers and flags kept in the HUD itself (banner
// age, letterbox target, boss fraction) take effect once the tree exists; whatever would be
// written straight into a child widget, such as a text or the boss box's visibility, is gone, and
// the built defaults show instead.
TEST_F(FHUDTest, SettersBeforeTheTreeKeepTheirStateAndLoseTheirTexts)
{
	Hud->SetObjective(T(TEXT("Lost")), T(TEXT("Lost too")));
	Hud->ShowBanner(T(TEXT("Lost banner")), Empty, 2.f);
	Hud->SetLetterbox(true);
	Hud->SetBossVisible(true, T(TEXT("Lost name")));
	Hud->SetBossHealth(300.f, 600.f);
	Show();
	EXPECT_EQ(FAccess::ObjectiveTitle(*Hud)->GetText().ToString(), TEXT(""));
	EXPECT_EQ(FAccess::BossName(*Hud)->GetText().ToString(), TEXT("RAMPAGE"));
	EXPECT_EQ(FAccess::BossBox(*Hud)->GetVisibility(), ESlateVisibility::Collapsed);
	Frame(0.05f);
	EXPECT_NEAR(FAccess::BannerBox(*Hud)->GetRenderOpacity(), 0.05f / 0.35f, 1e-5) << "the banner runs";
	EXPECT_NEAR(FAccess::ObjectiveBox(*Hud)->GetRenderOpacity(), 1.f - 0.08f, 1e-5) << "the letterbox rises";
	EXPECT_EQ(FAccess::BossBar(*Hud)->GetPercent(), 0.5f) << "the red bar shows the kept fraction once built";
	// The bar needs 0.35 s of waiting and 1 s of falling to get from 1 to 0.5. The 31 frames since
	// Show make 1.55 s, enough for both.
	Frames(30, 0.05f);
	EXPECT_NEAR(FAccess::BossGhost(*Hud)->GetPercent(), 0.5f, 1e-4) << "the trailing bar follows the kept fraction";
}
