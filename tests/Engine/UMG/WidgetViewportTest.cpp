/*
 * Drives user widgets through creation, viewport add and remove, ticking, text dumps and world
 * travel, on a fixture that supplies the player controller, world, loop and viewport. The tests
 * read two kinds of evidence: counters on the test widget, such as NumRebuilds and NumTicks, and a
 * shared log whose entries show the order of events across widgets. A widget is created first,
 * built when it is added to the viewport or to a built panel, and ticked by Loop.Tick. Since the
 * log collects entries from creation onwards, tests that look only at ticks empty it or filter it
 * first.
 */
#include "WidgetTestFixture.h"

#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/ProgressBar.h"
#include "Components/TextBlock.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "GameFramework/WorldSettings.h"
#include "Headless/ObjectArena.h"

TEST_F(FWidgetTest, CreateWidgetInitializesOnceAndBuildsNothing)
{
	UWidgetTestUserWidget* Widget = MakeWidget(TEXT("Hud"));
	ASSERT_NE(Widget, nullptr);
	EXPECT_EQ(Widget->NumInitialized, 1);
	// CreateWidget has already initialized the widget, so a direct second call returns false and
	// the counter stays at 1.
	EXPECT_FALSE(Widget->Initialize());
	EXPECT_EQ(Widget->NumInitialized, 1);
	EXPECT_EQ(Widget->NumRebuilds, 0);
	EXPECT_EQ(Widget->NumConstructs, 0);
	// Creation stops short of the build: the tree object exists and belongs to the widget, but it
	// has no root until the widget is shown.
	ASSERT_NE(Widget->WidgetTree, nullptr);
	EXPECT_EQ(Widget->WidgetTree->GetOuter(), Widget);
	EXPECT_EQ(Widget->GetRootWidget(), nullptr);
	EXPECT_EQ(Widget->GetOwningPlayer(), PC());
	EXPECT_EQ(Widget->GetWorld(), World());
	EXPECT_EQ(Widget->GetGameInstance(), Loop.GetGameInstance());
	EXPECT_EQ(Widget->GetOwningPlayerPawn(), PC()->GetPawn());
	EXPECT_EQ(Widget->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
	EXPECT_FALSE(Widget->IsInViewport());
}

TEST_F(FWidgetTest, CreateWidgetRefusesBadClassesAndOwners)
{
	EXPECT_EQ(CreateWidget<UUserWidget>(PC(), nullptr), nullptr);
	EXPECT_EQ(CreateWidget<UUserWidget>(PC(), UUserWidget::StaticClass()), nullptr) << "abstract class";
	// The null needs a typed variable, because the owner's type selects the form of CreateWidget
	// and a bare nullptr carries no such type.
	APlayerController* NoOwner = nullptr;
	EXPECT_EQ(CreateWidget<UWidgetTestUserWidget>(NoOwner), nullptr);
	// The class argument is checked at run time against the template type. UWidgetTestEmptyWidget
	// is a valid widget class, but it is no UWidgetTestUserWidget, so the result is null rather
	// than a wrongly typed pointer.
	EXPECT_EQ(CreateWidget<UWidgetTestUserWidget>(PC(), UWidgetTestEmptyWidget::StaticClass()), nullptr)
		<< "not a WidgetT";
	// A world or a game instance can own a widget too; with no class argument, the template type
	// itself is created.
	UWidgetTestEmptyWidget* FromWorld = CreateWidget<UWidgetTestEmptyWidget>(World());
	ASSERT_NE(FromWorld, nullptr);
	EXPECT_EQ(FromWorld->GetWorld(), World());
	UWidgetTestEmptyWidget* FromInstance = CreateWidget<UWidgetTestEmptyWidget>(Loop.GetGameInstance());
	ASSERT_NE(FromInstance, nullptr);
	EXPECT_EQ(FromInstance->GetGameInstance(), Loop.GetGameInstance());
}

TEST_F(FWidgetTest, RebuildRunsWhenTheWidgetIsShownAndKeepsTheCodeBuiltTree)
{
	UWidgetTestUserWidget* Widget = MakeWidget(TEXT("Hud"));
	Widget->AddToViewport(5);
	EXPECT_TRUE(Widget->IsInViewport());
	EXPECT_EQ(Widget->NumRebuilds, 1);
	EXPECT_EQ(Widget->NumConstructs, 1);
	EXPECT_FALSE(Widget->bInViewportAtConstruct) << "the engine builds before it adds";
	// The first entry comes from MakeWidget and the other three from AddToViewport, in this fixed
	// order.
	EXPECT_EQ(Join(GetWidgetTestLog()), "Hud.Initialized, Hud.Rebuild, Hud.PreConstruct, Hud.Construct");
	UWidget* Root = Widget->GetRootWidget();
	ASSERT_NE(Root, nullptr);
	EXPECT_EQ(Root->GetFName(), FName(TEXT("Root")));
	EXPECT_EQ(Root->GetOuter(), Widget->WidgetTree);

	// A second add while shown changes nothing.
	Widget->AddToViewport(50);
	EXPECT_EQ(Widget->NumRebuilds, 1);
	// The start value differs from both 5 and 50, so a call that left the out parameter untouched
	// could not pass.
	int32 ZOrder = -1;
	ASSERT_TRUE(Viewport().GetZOrder(Widget, ZOrder));
	EXPECT_EQ(ZOrder, 5);

	Widget->GetTitle()->SetText(FText::FromString(TEXT("Kept")));
	Widget->RemoveFromParent();
	EXPECT_FALSE(Widget->IsInViewport());
	EXPECT_EQ(Widget->NumDestructs, 1);
	// Removal destructs the widget but leaves its tree in place, which is what lets the next add
	// reuse the same root and the text set above.
	EXPECT_EQ(Widget->GetRootWidget(), Root);

	// Shown again: the engine builds the underlying widget again, on the same tree, with what was set.
	Widget->AddToViewport(5);
	EXPECT_EQ(Widget->NumRebuilds, 2);
	EXPECT_EQ(Widget->NumConstructs, 2);
	EXPECT_EQ(Widget->GetRootWidget(), Root);
	// The two children are the title and the bar. A second build that filled the canvas again
	// would give 4.
	EXPECT_EQ(Cast<UCanvasPanel>(Root)->GetChildrenCount(), 2);
	EXPECT_EQ(Widget->GetTitle()->GetText().ToString(), TEXT("Kept"));
}

TEST_F(FWidgetTest, FieldsSetBeforeTheBuildAreKept)
{
	// A tree filled before the first add is the tree's root: the module's build step leaves it alone.
	UWidgetTestUserWidget* Widget = MakeWidget(TEXT("Early"));
	UTextBlock* Text = Widget->WidgetTree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("Title"));
	// Setting the root before AddToViewport is what makes the build step keep this tree; set
	// afterwards, it would come too late for that check.
	Widget->WidgetTree->RootWidget = Text;
	Text->SetText(FText::FromString(TEXT("Before")));
	Text->SetRenderOpacity(0.25f);
	Widget->AddToViewport();
	EXPECT_EQ(Widget->GetRootWidget(), Text);
	EXPECT_EQ(Widget->GetTitle()->GetText().ToString(), TEXT("Before"));
	EXPECT_EQ(Text->GetRenderOpacity(), 0.25f);
	// No bar exists because the step that would have created one beside the title was skipped.
	EXPECT_EQ(Widget->GetBar(), nullptr);
}

TEST_F(FWidgetTest, ViewportKeepsZOrderStableAndTicksInThatOrderWithTheUndilatedStep)
{
	struct FCase
	{
		const TCHAR* Name;
		int32 ZOrder;
	};
	// Sorting is by ZOrder, and equal values keep the order of adding: -1, 5, 10, 10, 50, 1000
	// gives Back, Hud, Health, Second10, Victory, Overlay, with Health ahead of Second10 because
	// it was added first.
	const FCase Cases[] = {{TEXT("Health"), 10},	{TEXT("Hud"), 5},		{TEXT("Victory"), 50},
						   {TEXT("Overlay"), 1000}, {TEXT("Second10"), 10}, {TEXT("Back"), -1}};
	for (const FCase& Case : Cases)
	{
		MakeWidget(Case.Name)->AddToViewport(Case.ZOrder);
	}
	TArray<FString> Order;
	for (UUserWidget* Widget : Viewport().GetWidgets())
	{
		Order.Add(Widget->GetName());
	}
	EXPECT_EQ(Join(Order), "Back, Hud, Health, Second10, Victory, Overlay");

	// With a dilation of 0.25 and a step of 1/60 s, the world advances 1/240 s while the widgets
	// still receive 1/60 s, so interface animation keeps its speed in slow motion.
	World()->GetWorldSettings()->SetTimeDilation(0.25f);
	Viewport().SetViewportSize(FVector2D(1280.0, 720.0));
	// Drops the entries from creating and building the six widgets, so that the log holds ticks
	// alone.
	GetWidgetTestLog().Empty();
	const float Step = 1.f / 60.f;
	Loop.Tick(Step);
	EXPECT_EQ(Join(GetWidgetTestLog()), "Back.Tick, Hud.Tick, Health.Tick, Second10.Tick, Victory.Tick, Overlay.Tick");
	EXPECT_FLOAT_EQ(World()->GetDeltaSeconds(), Step * 0.25f);
	for (UUserWidget* Widget : Viewport().GetWidgets())
	{
		const UWidgetTestUserWidget* Test = Cast<UWidgetTestUserWidget>(Widget);
		// Compared exactly, unlike the world's delta above: the step is handed on untouched,
		// whereas the dilated one is the result of a multiplication.
		EXPECT_EQ(Test->LastDeltaTime, Step) << *Test->GetName();
		EXPECT_EQ(Test->LastGeometrySize, FVector2D(1280.0, 720.0)) << *Test->GetName();
	}
}

TEST_F(FWidgetTest, WidgetsRemovedDuringThePassAreSkippedAndAddedOnesWaitAFrame)
{
	UWidgetTestUserWidget* First = MakeWidget(TEXT("First"));
	UWidgetTestUserWidget* Removed = MakeWidget(TEXT("Removed"));
	UWidgetTestUserWidget* Added = MakeWidget(TEXT("Added"));
	First->AddToViewport(0);
	Removed->AddToViewport(1);
	First->TickHook = [Removed, Added](UWidgetTestUserWidget* Self)
	{
		// The counter is raised before the hook runs, so it reads 1 during the first tick. On the
		// second tick it reads 2 and the hook does nothing.
		if (Self->NumTicks == 1)
		{
			Removed->RemoveFromParent();
			Added->AddToViewport(2);
		}
	};
	GetWidgetTestLog().Empty();
	Loop.Tick();
	EXPECT_EQ(Join(WidgetLogWith(TEXT(".Tick"))), "First.Tick");
	EXPECT_EQ(Removed->NumTicks, 0);
	EXPECT_EQ(Removed->NumDestructs, 1);
	Loop.Tick();
	// The log was not emptied between the frames, so the first First.Tick is from the earlier one.
	// Added joins only now, after First because of its higher ZOrder.
	EXPECT_EQ(Join(WidgetLogWith(TEXT(".Tick"))), "First.Tick, First.Tick, Added.Tick");
}

TEST_F(FWidgetTest, CollapsedAndHiddenWidgetsDoNotTick)
{
	struct FCase
	{
		ESlateVisibility Visibility;
		int32 ExpectedTicks;
	};
	// The hit-test settings concern input only, so those widgets tick like a visible one; Hidden
	// and Collapsed both stop the tick.
	const FCase Cases[] = {{ESlateVisibility::Visible, 1},
						   {ESlateVisibility::SelfHitTestInvisible, 1},
						   {ESlateVisibility::HitTestInvisible, 1},
						   {ESlateVisibility::Hidden, 0},
						   {ESlateVisibility::Collapsed, 0}};
	// Filled in the order of Cases, so one index finds both a widget and its expected count below.
	TArray<UWidgetTestUserWidget*> Widgets;
	for (const FCase& Case : Cases)
	{
		UWidgetTestUserWidget* Widget = MakeWidget(LexToString(Case.Visibility));
		Widget->SetVisibility(Case.Visibility);
		Widget->AddToViewport();
		Widgets.Add(Widget);
	}
	Loop.Tick();
	for (int32 Index = 0; Index < Widgets.Num(); ++Index)
	{
		EXPECT_EQ(Widgets[Index]->NumTicks, Cases[Index].ExpectedTicks) << LexToString(Cases[Index].Visibility);
	}
}

TEST_F(FWidgetTest, NestedUserWidgetsBuildAndTickWithTheirParent)
{
	UWidgetTestUserWidget* Outer = MakeWidget(TEXT("Outer"));
	Outer->AddToViewport();
	// Created after Outer was built, so Inner enters a live tree. It takes its owning player from
	// the widget that owns the tree.
	UWidgetTestUserWidget* Inner =
		Outer->WidgetTree->ConstructWidget<UWidgetTestUserWidget>(UWidgetTestUserWidget::StaticClass(), TEXT("Inner"));
	ASSERT_NE(Inner, nullptr);
	EXPECT_EQ(Inner->GetOuter(), Outer->WidgetTree);
	EXPECT_EQ(Inner->GetOwningPlayer(), PC());
	EXPECT_EQ(Inner->NumInitialized, 1);
	Outer->GetCanvas()->AddChildToCanvas(Inner);
	EXPECT_EQ(Inner->NumConstructs, 1) << "a built panel builds what it is given";
	GetWidgetTestLog().Empty();
	Loop.Tick();
	EXPECT_EQ(Join(WidgetLogWith(TEXT(".Tick"))), "Outer.Tick, Inner.Tick");
	Inner->RemoveFromParent();
	EXPECT_EQ(Inner->NumDestructs, 1);
	Loop.Tick();
	// The count is still 1 from the frame before the removal: a nested widget taken out of its
	// panel no longer ticks with the parent.
	EXPECT_EQ(Inner->NumTicks, 1);
}

TEST_F(FWidgetTest, DumpShowsEachWidgetWithItsTypeNameVisibilityAndText)
{
	UWidgetTestUserWidget* Hud = MakeWidget(TEXT("Hud"));
	Hud->AddToViewport(5);
	// The quotes and the line break exercise the escaping, which keeps each widget on one line of
	// the dump.
	Hud->GetTitle()->SetText(FText::FromString(TEXT("Find the \"exit\"\nnow")));
	Hud->GetBar()->SetPercent(0.75f);
	Hud->GetBar()->SetRenderOpacity(0.5f);
	Hud->GetBar()->SetIsEnabled(false);
	UWidgetTestEmptyWidget* Card =
		CreateWidget<UWidgetTestEmptyWidget>(PC(), UWidgetTestEmptyWidget::StaticClass(), TEXT("Card"));
	Card->SetVisibility(ESlateVisibility::Collapsed);
	Card->AddToViewport(50);
	Viewport().SetViewportSize(FVector2D(1280.0, 720.0));

	// Each tree level indents by two spaces. Opacity and the disabled mark appear only where they
	// differ from the default, so the title shows neither. A collapsed widget is still listed.
	EXPECT_EQ(std::string(*Viewport().DumpText()),
			  "Viewport 1280x720, 2 widgets\n"
			  "[z=5] WidgetTestUserWidget \"Hud\" SelfHitTestInvisible\n"
			  "  CanvasPanel \"Root\" Visible\n"
			  "    TextBlock \"Title\" SelfHitTestInvisible text=\"Find the \\\"exit\\\"\\nnow\"\n"
			  "    ProgressBar \"Bar\" Visible opacity=0.500 disabled percent=0.750\n"
			  "[z=50] WidgetTestEmptyWidget \"Card\" Collapsed\n");
}

TEST_F(FWidgetTest, TextWatcherReportsNewChangedAndRemovedTexts)
{
	UE::UMG::FWidgetTextWatcher Watcher;
	UWidgetTestUserWidget* Hud = MakeWidget(TEXT("Hud"));
	Hud->AddToViewport();
	// The first poll reports every text found as new and remembers it, so the poll right after it
	// returns nothing.
	TArray<UE::UMG::FWidgetTextLine> Changes = Watcher.Poll();
	ASSERT_EQ(Changes.Num(), 1);
	EXPECT_EQ(Changes[0].Path, TEXT("Hud/Root/Title"));
	EXPECT_EQ(Changes[0].Text, TEXT("Built"));
	EXPECT_TRUE(Changes[0].bVisible);
	EXPECT_EQ(Watcher.Poll().Num(), 0);

	// Texts compare case-sensitively: a change of case is a change on screen.
	Hud->GetTitle()->SetText(FText::FromString(TEXT("BUILT")));
	Changes = Watcher.Poll();
	ASSERT_EQ(Changes.Num(), 1);
	EXPECT_EQ(Changes[0].Text, TEXT("BUILT"));

	// Only the parent panel changes here. The title's own visibility and text stay the same, yet
	// it is reported, since what counts is whether the text can be seen.
	Hud->GetCanvas()->SetVisibility(ESlateVisibility::Hidden);
	Changes = Watcher.Poll();
	ASSERT_EQ(Changes.Num(), 1);
	EXPECT_FALSE(Changes[0].bVisible);

	Hud->RemoveFromParent();
	Changes = Watcher.Poll();
	ASSERT_EQ(Changes.Num(), 1);
	EXPECT_TRUE(Changes[0].bRemoved);
	EXPECT_EQ(Changes[0].Path, TEXT("Hud/Root/Title"));
}

TEST_F(FWidgetTest, WorldEndTakesItsWidgetsOutOfTheViewport)
{
	UWidgetTestUserWidget* Hud = MakeWidget(TEXT("Hud"));
	Hud->AddToViewport(5);
	// Travel may destroy the widget, so after the tick it is reached only through this weak
	// pointer; Hud itself may dangle by then.
	const TWeakObjectPtr<UWidgetTestUserWidget> WeakHud(Hud);
	GEngine->SetClientTravel(World(), TEXT("?Again=1"), TRAVEL_Absolute);
	EXPECT_TRUE(Hud->IsInViewport()) << "travel waits for the frame boundary";
	Loop.Tick();
	EXPECT_EQ(Viewport().Num(), 0);
	if (WeakHud.IsValid())
	{
		EXPECT_EQ(WeakHud->NumDestructs, 1);
	}
	// The log outlives the widget, so this proves a single destruct even when the object is
	// already gone.
	EXPECT_EQ(Join(WidgetLogWith(TEXT(".Destruct"))), "Hud.Destruct");

	// The viewport works on in the new world.
	UWidgetTestUserWidget* Next = MakeWidget(TEXT("Next"));
	Next->AddToViewport();
	Loop.Tick();
	EXPECT_EQ(Next->NumTicks, 1);
}

TEST_F(FWidgetTest, ViewportRecordsPlacementCalls)
{
	UWidgetTestUserWidget* Widget = MakeWidget(TEXT("Placed"));
	EXPECT_EQ(Widget->GetAnchorsInViewport(), FAnchors(0.f, 0.f, 1.f, 1.f));
	Widget->SetPositionInViewport(FVector2D(40.0, 60.0), false);
	Widget->SetDesiredSizeInViewport(FVector2D(300.0, 200.0));
	Widget->SetAlignmentInViewport(FVector2D(0.5, 0.5));
	const FUserWidgetViewportLayout& Layout = Widget->GetViewportLayout();
	// Position fills left and top, size fills right and bottom: (40, 60) and (300, 200) give 40,
	// 60, 300, 200. With the anchors reduced to one point, the last two are a width and a height,
	// not insets.
	EXPECT_EQ(Layout.Offsets, FMargin(40.f, 60.f, 300.f, 200.f));
	EXPECT_EQ(Layout.Anchors, FAnchors(0.f, 0.f));
	EXPECT_EQ(Layout.Alignment, FVector2D(0.5, 0.5));
	EXPECT_FALSE(Layout.bRemoveDPIScale);
	EXPECT_TRUE(Widget->AddToPlayerScreen(3));
	EXPECT_TRUE(Widget->IsInViewport());
}

// A widget the player's controller owned lives in the game instance, as in the engine, but nothing of the ended
// world may use it: it goes with that world (its tree too), so reopening the level again and again keeps the object
// count flat instead of adding every widget tree each time.
TEST_F(FWidgetTest, WidgetsOfAnEndedWorldAreReclaimedAtTheNextLevel)
{
	const FString Level = WriteLevel(TEXT(R"({ "actors": [] })"));
	int32 ObjectsAfterFirstTravel = 0;
	for (int32 Round = 0; Round < 4; ++Round)
	{
		UWidgetTestUserWidget* Widget = MakeWidget(*FString::Printf(TEXT("Round%d"), Round));
		ASSERT_NE(Widget, nullptr);
		Widget->AddToViewport();
		const TWeakObjectPtr<UWidgetTestUserWidget> Weak(Widget);
		GEngine->SetClientTravel(World(), *Level, TRAVEL_Absolute);
		Loop.Tick();
		Loop.Tick();
		EXPECT_FALSE(Weak.IsValid()) << Round;
		EXPECT_EQ(Viewport().GetWidgets().Num(), 0) << Round;
		if (Round == 0)
		{
			// The baseline is taken after one full travel, so one-time allocations of the first
			// round do not count as growth. The three later rounds must not end above it.
			ObjectsAfterFirstTravel = FObjectArena::GetObjectCount();
		}
	}
	EXPECT_LE(FObjectArena::GetObjectCount(), ObjectsAfterFirstTravel);
}
