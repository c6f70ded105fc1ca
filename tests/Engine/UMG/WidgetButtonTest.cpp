#include "WidgetTestFixture.h"

#include "Components/Button.h"
#include "Components/CanvasPanel.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"

class FWidgetButtonTest : public FWidgetTest
{
protected:
	void SetUp() override
	{
		FWidgetTest::SetUp();
		Card = CreateWidget<UWidgetTestEmptyWidget>(PC(), UWidgetTestEmptyWidget::StaticClass(), TEXT("Card"));
		Root = Card->WidgetTree->ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
		Card->WidgetTree->RootWidget = Root;
		Stack = Card->WidgetTree->ConstructWidget<UVerticalBox>();
		Root->AddChild(Stack);
		Button = Card->WidgetTree->ConstructWidget<UButton>();
		Stack->AddChild(Button);
		Button->SetContent(Card->WidgetTree->ConstructWidget<UTextBlock>());
		Target = NewObject<UWidgetTestClickTarget>();
		Button->OnClicked.AddDynamic(Target, &UWidgetTestClickTarget::HandleClicked);
		Button->OnPressed.AddDynamic(Target, &UWidgetTestClickTarget::HandlePressed);
		Button->OnReleased.AddDynamic(Target, &UWidgetTestClickTarget::HandleReleased);
		Button->OnHovered.AddDynamic(Target, &UWidgetTestClickTarget::HandleHovered);
		Button->OnUnhovered.AddDynamic(Target, &UWidgetTestClickTarget::HandleUnhovered);
		Card->AddToViewport(50);
		GetWidgetTestLog().Empty();
	}

public:
	UWidgetTestEmptyWidget* Card = nullptr;
	UCanvasPanel* Root = nullptr;
	UVerticalBox* Stack = nullptr;
	UButton* Button = nullptr;
	UWidgetTestClickTarget* Target = nullptr;
};

TEST_F(FWidgetButtonTest, ClickRaisesTheEventsInThePlayersOrder)
{
	EXPECT_TRUE(Button->SimulateClick());
	EXPECT_EQ(Join(GetWidgetTestLog()), "Button.Hovered, Button.Pressed, Button.Released, Button.Clicked");
	EXPECT_TRUE(Button->IsHovered());
	EXPECT_FALSE(Button->IsPressed());
	GetWidgetTestLog().Empty();
	EXPECT_TRUE(Button->SimulateClick());
	EXPECT_EQ(Join(GetWidgetTestLog()), "Button.Pressed, Button.Released, Button.Clicked") << "already hovered";

	// Leaving while held drops the press.
	GetWidgetTestLog().Empty();
	Button->SimulatePress();
	Button->SimulateHover(false);
	EXPECT_FALSE(Button->SimulateRelease());
	EXPECT_EQ(Join(GetWidgetTestLog()), "Button.Pressed, Button.Unhovered");
}

TEST_F(FWidgetButtonTest, BroadcastingOnClickedCallsTheBindings)
{
	Button->OnClicked.Broadcast();
	EXPECT_EQ(Join(GetWidgetTestLog()), "Button.Clicked");
}

TEST_F(FWidgetButtonTest, ClicksLandOnlyWhereAPlayerCouldClick)
{
	struct FCase
	{
		const char* What;
		TFunction<void(FWidgetButtonTest&)> Setup;
	};
	const FCase Cases[] = {
		{"disabled button", [](FWidgetButtonTest& T) { T.Button->SetIsEnabled(false); }},
		{"disabled parent", [](FWidgetButtonTest& T) { T.Stack->SetIsEnabled(false); }},
		{"button not hit-testable",
		 [](FWidgetButtonTest& T) { T.Button->SetVisibility(ESlateVisibility::SelfHitTestInvisible); }},
		{"parent hit-test invisible",
		 [](FWidgetButtonTest& T) { T.Root->SetVisibility(ESlateVisibility::HitTestInvisible); }},
		{"user widget collapsed", [](FWidgetButtonTest& T) { T.Card->SetVisibility(ESlateVisibility::Collapsed); }},
		{"parent hidden", [](FWidgetButtonTest& T) { T.Stack->SetVisibility(ESlateVisibility::Hidden); }},
		{"not in the viewport", [](FWidgetButtonTest& T) { T.Card->RemoveFromParent(); }},
	};
	for (const FCase& Case : Cases)
	{
		Case.Setup(*this);
		EXPECT_FALSE(Button->SimulateClick()) << Case.What;
		EXPECT_EQ(GetWidgetTestLog().Num(), 0) << Case.What;
		// Undo for the next case.
		Button->SetIsEnabled(true);
		Stack->SetIsEnabled(true);
		Button->SetVisibility(ESlateVisibility::Visible);
		Root->SetVisibility(ESlateVisibility::Visible);
		Stack->SetVisibility(ESlateVisibility::Visible);
		Card->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		if (!Card->IsInViewport())
		{
			Card->AddToViewport(50);
		}
	}
	// A self-hit-test-invisible parent lets its children take clicks.
	Root->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	EXPECT_TRUE(Button->SimulateClick());
}

TEST_F(FWidgetButtonTest, BindingsToDestroyedObjectsAreSkipped)
{
	Target->MarkAsGarbage();
	EXPECT_TRUE(Button->SimulateClick());
	EXPECT_EQ(GetWidgetTestLog().Num(), 0);
}
