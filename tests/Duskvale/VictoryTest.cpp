/*
 * Checks the victory card in a running headless engine: its widget tree, fade-in, store link and
 * restart button. The fixture starts the engine on a map and creates the card, but the tree is
 * built only once a test calls Show, so fields set before that can shape it. Tests then read the
 * tree and the viewport, or step time with Frame and Frames and simulate clicks. Effects outside
 * the card, such as launched links, the travel request and the checkpoint, are read from the
 * platform layer, the engine and the game instance.
 */
#include "DuskvaleTestFixture.h"

#include "TKVDemoProgressSubsystem.h"
#include "TKVDemoVictoryWidget.h"
#include "Headless/GameViewportWidgets.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/Button.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "Components/SizeBox.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Components/VerticalBoxSlot.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "HAL/PlatformProcess.h"
#include "UObject/UObjectGlobals.h"

/// Reads the victory card's private widgets and state.
struct FTKVDemoVictoryWidgetTestAccess
{
	static UBorder* Card(UTKVDemoVictoryWidget& W) { return W.Card; }
	// The fade time as the card counts it, which is less than real time when a frame is long.
	static float CardAge(UTKVDemoVictoryWidget& W) { return W.CardAge; }
};

using FAccess = FTKVDemoVictoryWidgetTestAccess;

class FVictoryTest : public FDuskvaleWorldTest
{
protected:
	// A fatal failure in here keeps the test body from running, so the tests use Card without
	// checking it. The card is not shown yet, which leaves each test free to set its fields before
	// the tree is built.
	void SetUp() override
	{
		FDuskvaleWorldTest::SetUp();
		ASSERT_TRUE(StartEngine(TEXT("DuskvaleDemo")));
		Card = CreateWidget<UTKVDemoVictoryWidget>(PC());
		ASSERT_NE(Card, nullptr);
	}

	// Adding the card to the viewport is what builds its tree, so Stack and Button may be used
	// only after this call.
	void Show()
	{
		Card->AddToViewport(50);
		ASSERT_NE(Card->GetRootWidget(), nullptr);
	}

	UVerticalBox* Stack() const { return Cast<UVerticalBox>(FAccess::Card(*Card)->GetContent()); }

	// Finds the button column by type, as the first vertical box among the rows, so it works
	// whether or not a logo row shifts the indices. Index 0 is the store button and 1 the
	// play-again button. Returns null when there is no column or the child at Index is not a
	// button.
	UButton* Button(int32 Index) const
	{
		for (UWidget* Child : Stack()->GetAllChildren())
		{
			if (UVerticalBox* Column = Cast<UVerticalBox>(Child))
			{
				return Cast<UButton>(Column->GetChildAt(Index));
			}
		}
		return nullptr;
	}

	UTKVDemoVictoryWidget* Card = nullptr;
};

// No frame runs in this test, so the card is seen exactly as built, with the fade still at opacity
// 0.
TEST_F(FVictoryTest, CardStackTopToBottomWithoutLogo)
{
	Show();
	EXPECT_EQ(Card->GetVisibility(), ESlateVisibility::SelfHitTestInvisible) << "the card's children take clicks";
	UCanvasPanel* Root = Cast<UCanvasPanel>(Card->GetRootWidget());
	ASSERT_NE(Root, nullptr);
	EXPECT_EQ(Root->GetFName(), FName(TEXT("Root")));
	EXPECT_EQ(Root->GetRenderOpacity(), 0.f);
	ASSERT_EQ(Root->GetChildrenCount(), 2);

	UBorder* Dim = Cast<UBorder>(Root->GetChildAt(0));
	ASSERT_NE(Dim, nullptr);
	// Anchors from 0 to 1 on both axes with zero offsets stretch the dimming layer over the whole
	// canvas, whatever its size.
	EXPECT_EQ(Cast<UCanvasPanelSlot>(Dim->Slot)->GetAnchors(), FAnchors(0.f, 0.f, 1.f, 1.f));
	EXPECT_EQ(Cast<UCanvasPanelSlot>(Dim->Slot)->GetOffsets(), FMargin(0.f, 0.f, 0.f, 0.f));
	EXPECT_EQ(Dim->GetBrush().GetTint(), FLinearColor(0.f, 0.f, 0.f, 0.55f));

	UBorder* Frame = FAccess::Card(*Card);
	ASSERT_EQ(Root->GetChildAt(1), Frame);
	UCanvasPanelSlot* FrameSlot = Cast<UCanvasPanelSlot>(Frame->Slot);
	// A point anchor in the middle together with an alignment of 0.5 centres the frame, and
	// auto-size lets the rows and the padding decide its extent.
	EXPECT_EQ(FrameSlot->GetAnchors(), FAnchors(0.5f, 0.5f, 0.5f, 0.5f));
	EXPECT_EQ(FrameSlot->GetAlignment(), FVector2D(0.5, 0.5));
	EXPECT_TRUE(FrameSlot->GetAutoSize());
	EXPECT_EQ(Frame->GetBrush().GetTint(), FLinearColor(0.035f, 0.035f, 0.04f, 0.92f));
	EXPECT_EQ(Frame->GetPadding(), FMargin(56.f, 40.f, 56.f, 40.f));

	struct FRow
	{
		const TCHAR* Text; // null: the button column
		float Size;
		const TCHAR* Typeface;
		FLinearColor Color;
		FMargin Padding;
	};
	const FRow Rows[] = {
		{TEXT("CONGRATULATIONS"), 46.f, TEXT("Bold"), FLinearColor(1.f, 0.84f, 0.38f, 1.f),
		 FMargin(0.f, 0.f, 0.f, 0.f)},
		{TEXT("You defeated Rampage"), 18.f, TEXT("Regular"), FLinearColor(0.9f, 0.9f, 0.9f, 1.f),
		 FMargin(0.f, 2.f, 0.f, 0.f)},
		{TEXT("POWERED BY"), 12.f, TEXT("Bold"), FLinearColor(0.65f, 0.65f, 0.65f, 1.f), FMargin(0.f, 14.f, 0.f, 0.f)},
		{TEXT("TKV Rerovez"), 34.f, TEXT("Bold"), FLinearColor(1.f, 1.f, 1.f, 1.f), FMargin(0.f, 0.f, 0.f, 0.f)},
		{TEXT("Gaussian splatting with real-time shadows in Unreal Engine"), 14.f, TEXT("Regular"),
		 FLinearColor(0.8f, 0.8f, 0.8f, 1.f), FMargin(0.f, 4.f, 0.f, 0.f)},
		{nullptr, 0.f, nullptr, FLinearColor(), FMargin(0.f, 26.f, 0.f, 0.f)},
		{UTKVDemoVictoryWidget::StoreLinkText, 11.f, TEXT("Regular"), FLinearColor(0.55f, 0.6f, 0.75f, 1.f),
		 FMargin(0.f, 8.f, 0.f, 0.f)},
	};
	// A mismatch has to stop the test here, because the loop below indexes both Rows and the stack
	// from 0 to 6.
	ASSERT_EQ(Stack()->GetChildrenCount(), 7);
	for (int32 Index = 0; Index < 7; ++Index)
	{
		const FRow& Row = Rows[Index];
		UWidget* Child = Stack()->GetChildAt(Index);
		UVerticalBoxSlot* Slot = Cast<UVerticalBoxSlot>(Child->Slot);
		EXPECT_EQ(Slot->GetHorizontalAlignment(), HAlign_Center) << Index;
		EXPECT_EQ(Slot->GetPadding(), Row.Padding) << Index;
		if (!Row.Text)
		{
			// This row has no text or font of its own, so only its slot and type are checked; the
			// labels and colours of its buttons follow after the loop.
			EXPECT_NE(Cast<UVerticalBox>(Child), nullptr);
			continue;
		}
		UTextBlock* Text = Cast<UTextBlock>(Child);
		ASSERT_NE(Text, nullptr) << Index;
		EXPECT_EQ(Text->GetText().ToString(), Row.Text);
		EXPECT_EQ(Text->GetFont().Size, Row.Size) << Row.Text;
		EXPECT_EQ(Text->GetFont().TypefaceFontName, FName(Row.Typeface)) << Row.Text;
		EXPECT_EQ(Text->GetColorAndOpacity().GetSpecifiedColor(), Row.Color) << Row.Text;
	}
	EXPECT_FALSE(FString(UTKVDemoVictoryWidget::StoreLinkText).Contains(TEXT("://")));

	struct FButtonRow
	{
		const TCHAR* Label;
		FLinearColor Color;
	};
	const FButtonRow Buttons[] = {{TEXT("Get TKV Rerovez on Fab"), FLinearColor(0.12f, 0.45f, 0.95f, 1.f)},
								  {TEXT("Play again"), FLinearColor(0.22f, 0.22f, 0.24f, 1.f)}};
	for (int32 Index = 0; Index < 2; ++Index)
	{
		UButton* B = Button(Index);
		ASSERT_NE(B, nullptr);
		EXPECT_EQ(Cast<UTextBlock>(B->GetContent())->GetText().ToString(), Buttons[Index].Label);
		EXPECT_EQ(B->GetStyle().Normal.GetTint(), Buttons[Index].Color);
		// Exactly one handler, since a second binding would run the click action twice.
		EXPECT_EQ(B->OnClicked.GetInvocationListSizeForTests(), 1);
	}
	// What a player sees in the viewport, top to bottom.
	TArray<FString> Shown;
	// Seven rows give eight lines, because the button row contributes two labels; this also checks
	// where the labels fall among the other texts. The lines count as visible although the root's
	// opacity is still 0.
	for (const UE::UMG::FWidgetTextLine& Line : UE::UMG::FViewport::Get().CollectTexts())
	{
		if (Line.bVisible)
		{
			Shown.Add(Line.Text);
		}
	}
	EXPECT_EQ(Shown, (TArray<FString>{
						 TEXT("CONGRATULATIONS"), TEXT("You defeated Rampage"), TEXT("POWERED BY"), TEXT("TKV Rerovez"),
						 TEXT("Gaussian splatting with real-time shadows in Unreal Engine"),
						 TEXT("Get TKV Rerovez on Fab"), TEXT("Play again"), UTKVDemoVictoryWidget::StoreLinkText}));
	// Hovering multiplies the colour by 1.25 without clamping, so blue 0.95 becomes 1.1875.
	// Pressing multiplies by 0.8, alpha included, so alpha 1 becomes 0.8.
	EXPECT_NEAR(Button(0)->GetStyle().Hovered.GetTint().B, 1.1875f, 1e-6);
	EXPECT_NEAR(Button(0)->GetStyle().Pressed.GetTint().A, 0.8f, 1e-6);
}

TEST_F(FVictoryTest, LogoFrameOnlyWhenTheLogoIsSetBeforeTheFirstShow)
{
	UTexture2D* Logo = LoadObject<UTexture2D>(nullptr, TEXT("/Game/TKVDemo/T_TKVLogo.T_TKVLogo"));
	ASSERT_NE(Logo, nullptr);
	Card->Logo = Logo;
	Show();
	// The logo row goes in at index 2, below the subtitle, and moves "POWERED BY" and the rows
	// after it down by one.
	ASSERT_EQ(Stack()->GetChildrenCount(), 8);
	USizeBox* LogoFrame = Cast<USizeBox>(Stack()->GetChildAt(2));
	ASSERT_NE(LogoFrame, nullptr);
	EXPECT_EQ(LogoFrame->GetWidthOverride(), 128.f);
	EXPECT_EQ(LogoFrame->GetHeightOverride(), 128.f);
	EXPECT_EQ(Cast<UVerticalBoxSlot>(LogoFrame->Slot)->GetPadding(), FMargin(0.f, 28.f, 0.f, 0.f));
	UImage* Image = Cast<UImage>(LogoFrame->GetContent());
	ASSERT_NE(Image, nullptr);
	EXPECT_EQ(Image->GetBrush().GetResourceObject(), Logo);
	// The brush takes the texture but keeps its default size; the 128 x 128 override of the size
	// box decides how large the logo appears.
	EXPECT_EQ(Image->GetBrush().GetImageSize(), FSlateBrush().GetImageSize()) << "the texture's size is not matched";
	EXPECT_EQ(Cast<UTextBlock>(Stack()->GetChildAt(3))->GetText().ToString(), TEXT("POWERED BY"));

	// A logo given after the card was built changes nothing.
	UTKVDemoVictoryWidget* Late = CreateWidget<UTKVDemoVictoryWidget>(PC());
	// Seven rows after adding, removing and adding again show that the first tree is reused: the
	// late logo is ignored and no row is built twice.
	Late->AddToViewport(50);
	Late->Logo = Logo;
	Late->RemoveFromParent();
	Late->AddToViewport(50);
	EXPECT_EQ(Cast<UVerticalBox>(FAccess::Card(*Late)->GetContent())->GetChildrenCount(), 7);
}

TEST_F(FVictoryTest, CardFadesInAndRisesOverEightTenths)
{
	Show();
	struct FSample
	{
		int32 Frames;
		float Opacity;
		float Offset;
	};
	// Frames of 0.05 s: 0.4 s is halfway in the eased fade, 0.8 s and later fully shown.
	const FSample Samples[] = {{8, 0.5f, 15.f}, {8, 1.f, 0.f}, {20, 1.f, 0.f}};
	// The samples add up: 8, 16 and 36 frames, or 0.4 s, 0.8 s and 1.8 s. With u = age / 0.8 the
	// opacity is u * u * (3 - 2 * u), so u = 0.5 gives 0.25 * 2 = 0.5. The offsets fit 30 * (1 -
	// opacity): 15 at the halfway point, 0 at the end.
	for (const FSample& Sample : Samples)
	{
		Frames(Sample.Frames, 0.05f);
		EXPECT_NEAR(Card->GetRootWidget()->GetRenderOpacity(), Sample.Opacity, 1e-5);
		const FWidgetTransform& Transform = FAccess::Card(*Card)->GetRenderTransform();
		EXPECT_NEAR(Transform.Translation.Y, Sample.Offset, 1e-4);
		EXPECT_EQ(Transform.Translation.X, 0.0);
		EXPECT_EQ(Transform.Scale, FVector2D(1.0, 1.0));
		EXPECT_EQ(Transform.Shear, FVector2D(0.0, 0.0));
		EXPECT_EQ(Transform.Angle, 0.f);
	}
}

// One frame adds at most a tenth of a second to the fade, so a single long frame cannot skip most
// of it. Here 0.5 s counts as 0.1 s, and 0.1 / 0.8 gives the u used below.
TEST_F(FVictoryTest, LongFrameAdvancesTheFadeByATenth)
{
	Show();
	Frame(0.5f);
	EXPECT_NEAR(FAccess::CardAge(*Card), 0.1f, 1e-6);
	// u = 0.125: (3 - 0.25) * 0.015625.
	EXPECT_NEAR(Card->GetRootWidget()->GetRenderOpacity(), 0.04296875f, 1e-6);
}

TEST_F(FVictoryTest, StoreButtonOpensOnlyWebLinks)
{
	Show();
	// One second of frames takes the card past its 0.8 s fade before the first click.
	Frames(20, 0.05f);
	struct FCase
	{
		const TCHAR* URL;
		bool bLaunched;
	};
	// The scheme is matched without regard to case, but it has to be complete and start at the
	// first character, so a leading space or "httpsx" is refused.
	const FCase Cases[] = {
		{TEXT("https://www.fab.com/listings/tkv-rerovez"), true},
		{TEXT("HTTP://example.com/page"), true},
		{TEXT("file:///etc/passwd"), false},
		{TEXT("C:\\Windows\\System32\\calc.exe"), false},
		{TEXT("/usr/bin/xterm"), false},
		{TEXT("javascript:alert(1)"), false},
		{TEXT(" https://www.fab.com"), false},
		{TEXT("httpsx://www.fab.com"), false},
		{TEXT(""), false},
		// A web scheme with no host, or with characters that could end the link inside the launcher's command.
		{TEXT("https://"), false},
		{TEXT("http:///etc/passwd"), false},
		{TEXT("https://www.fab.com/a b"), false},
		{TEXT("https://www.fab.com/\" & calc"), false},
		{TEXT("https://www.fab.com/\tx"), false},
		{TEXT("https://www.fab.com/x|y"), false},
		{TEXT("https://www.fab.com/search?q=TKV%20Rerovez&sort=1#top"), true},
	};
	for (const FCase& Case : Cases)
	{
		// Cleared for each case, so the count below belongs to this click alone.
		FPlatformProcess::ClearLaunchedURLs();
		// The link is read at the click, not when the tree is built, which lets one shown card
		// serve all the cases.
		Card->FabURL = Case.URL;
		// The click has to succeed even for a refused link; the refusal shows only as an empty
		// launch list.
		ASSERT_TRUE(Button(0)->SimulateClick()) << Case.URL;
		const TArray<FLaunchedURL> Launched = FPlatformProcess::GetLaunchedURLs();
		ASSERT_EQ(Launched.Num(), Case.bLaunched ? 1 : 0) << Case.URL;
		if (Case.bLaunched)
		{
			EXPECT_EQ(Launched[0].URL, Case.URL);
			EXPECT_EQ(Launched[0].Parms, TEXT(""));
		}
	}
}

TEST_F(FVictoryTest, DefaultLinkIsAWebLinkWhoseShortFormTheCardPrints)
{
	const FString Default = GetDefault<UTKVDemoVictoryWidget>()->FabURL;
	EXPECT_EQ(Default, UTKVDemoVictoryWidget::DefaultFabURL);
	EXPECT_TRUE(UTKVDemoVictoryWidget::IsLaunchableStoreLink(Default));
	// The link line is the default without its scheme (and the "www." a reader need not type).
	FString Short = Default;
	Short.RemoveFromStart(TEXT("https://"));
	Short.RemoveFromStart(TEXT("www."));
	EXPECT_EQ(Short, UTKVDemoVictoryWidget::StoreLinkText);

	// The link line stays fixed when the director copies another link in before the first show.
	Card->FabURL = TEXT("https://example.com/other");
	Show();
	UTextBlock* LinkLine = Cast<UTextBlock>(Stack()->GetChildAt(Stack()->GetChildrenCount() - 1));
	ASSERT_NE(LinkLine, nullptr);
	EXPECT_EQ(LinkLine->GetText().ToString(), UTKVDemoVictoryWidget::StoreLinkText);
}

TEST_F(FVictoryTest, PlayAgainClearsTheCheckpointAndReopensTheLevel)
{
	Show();
	UTKVDemoProgressSubsystem* Progress = GameInstance()->GetSubsystem<UTKVDemoProgressSubsystem>();
	ASSERT_NE(Progress, nullptr);
	// The subsystem belongs to the game instance and outlives the level, so reloading the map
	// alone would leave the checkpoint at 1. The button has to clear it.
	Progress->Checkpoint = 1;
	// Cursor shown and input limited to the UI, so that the click has something to undo.
	PC()->bShowMouseCursor = true;
	PC()->SetInputMode(FInputModeUIOnly());
	UWorld* OldWorld = World();
	const int32 LoadsBefore = Cast<UGameEngine>(GEngine)->GetNumMapLoads();

	ASSERT_TRUE(Button(1)->SimulateClick());
	EXPECT_EQ(Progress->Checkpoint, 0);
	EXPECT_FALSE(PC()->bShowMouseCursor);
	EXPECT_EQ(PC()->GetCurrentInputMode(), EInputModeKind::GameOnly);
	// The click only records the travel in the world context; the next frame carries it out.
	EXPECT_EQ(GEngine->GetWorldContextFromWorld(OldWorld)->TravelURL, TEXT("DuskvaleDemo"));
	EXPECT_EQ(World(), OldWorld) << "the travel waits for the frame boundary";

	Frame(1.f / 60.f);
	// From here on OldWorld and Card serve only as values to compare, because the travel has
	// replaced their level.
	EXPECT_NE(World(), OldWorld);
	EXPECT_EQ(Cast<UGameEngine>(GEngine)->GetNumMapLoads(), LoadsBefore + 1);
	EXPECT_EQ(GameInstance()->GetSubsystem<UTKVDemoProgressSubsystem>(), Progress);
	EXPECT_EQ(Progress->Checkpoint, 0);
	// The new level's director may have put up its HUD already; the old card is gone.
	EXPECT_FALSE(UE::UMG::FViewport::Get().Contains(Card)) << "the old level's card left with its world";
}

TEST_F(FVictoryTest, PlayAgainWithoutAnOwnerStillReopensTheLevel)
{
	// With no owning player there is no controller whose cursor and input mode could be restored,
	// and the travel must be requested all the same. No frame follows, so only the request is
	// checked.
	Card->SetOwningPlayer(nullptr);
	Show();
	ASSERT_TRUE(Button(1)->SimulateClick());
	EXPECT_EQ(GEngine->GetWorldContextFromWorld(World())->TravelURL, TEXT("DuskvaleDemo"));
}
