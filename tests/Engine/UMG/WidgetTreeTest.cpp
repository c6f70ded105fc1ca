#include "WidgetTestFixture.h"

#include "Components/Border.h"
#include "Components/BorderSlot.h"
#include "Components/Button.h"
#include "Components/ButtonSlot.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/HorizontalBox.h"
#include "Components/HorizontalBoxSlot.h"
#include "Components/Image.h"
#include "Components/Overlay.h"
#include "Components/OverlaySlot.h"
#include "Components/ProgressBar.h"
#include "Components/SizeBox.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Components/VerticalBoxSlot.h"
#include "Engine/Texture2D.h"
#include "Styling/CoreStyle.h"

class FWidgetTreeTest : public FWidgetTest
{
protected:
	void SetUp() override
	{
		FWidgetTest::SetUp();
		Owner = CreateWidget<UWidgetTestEmptyWidget>(PC(), UWidgetTestEmptyWidget::StaticClass(), TEXT("Owner"));
		ASSERT_NE(Owner, nullptr);
		Tree = Owner->WidgetTree;
	}

	template <class T>
	T* Make(const TCHAR* Name = nullptr)
	{
		return Tree->ConstructWidget<T>(T::StaticClass(), Name ? FName(Name) : NAME_None);
	}

	UWidgetTestEmptyWidget* Owner = nullptr;
	UWidgetTree* Tree = nullptr;
};

TEST_F(FWidgetTreeTest, ConstructWidgetMakesWidgetsInTheTree)
{
	UTextBlock* Named = Make<UTextBlock>(TEXT("HealthText"));
	ASSERT_NE(Named, nullptr);
	EXPECT_EQ(Named->GetOuter(), Tree);
	EXPECT_EQ(Named->GetFName(), FName(TEXT("HealthText")));
	EXPECT_EQ(Named->GetWorld(), World());
	EXPECT_EQ(Named->GetOwningPlayer(), PC());
	EXPECT_EQ(Named->GetTypedOwningUserWidget(), Owner);
	UTextBlock* Unnamed = Make<UTextBlock>();
	ASSERT_NE(Unnamed, nullptr);
	EXPECT_NE(Unnamed->GetFName(), Named->GetFName());
	EXPECT_EQ(Tree->ConstructWidget<UWidget>(UPanelWidget::StaticClass()), nullptr) << "abstract";
	EXPECT_EQ(Tree->ConstructWidget<UTextBlock>(UImage::StaticClass()), nullptr) << "not a text block";
}

TEST_F(FWidgetTreeTest, FindWidgetAndForEachWidgetWalkTheAttachedHierarchyDepthFirst)
{
	UCanvasPanel* Root = Make<UCanvasPanel>(TEXT("Root"));
	UVerticalBox* Stack = Make<UVerticalBox>(TEXT("BarStack"));
	UProgressBar* Ghost = Make<UProgressBar>(TEXT("GhostBar"));
	UProgressBar* Bar = Make<UProgressBar>(TEXT("Bar"));
	UTextBlock* Death = Make<UTextBlock>(TEXT("DeathText"));
	UTextBlock* Loose = Make<UTextBlock>(TEXT("Loose"));
	Tree->RootWidget = Root;
	Root->AddChildToCanvas(Stack);
	Stack->AddChildToVerticalBox(Ghost);
	Stack->AddChildToVerticalBox(Bar);
	Root->AddChildToCanvas(Death);

	EXPECT_EQ(Tree->FindWidget(FName(TEXT("bar"))), Bar) << "names compare case-insensitively";
	EXPECT_EQ(Tree->FindWidget<UTextBlock>(FName(TEXT("DeathText"))), Death);
	EXPECT_EQ(Tree->FindWidget(FName(TEXT("Loose"))), nullptr) << "not attached";
	EXPECT_EQ(Owner->GetWidgetFromName(TEXT("GhostBar")), Ghost);
	TArray<UWidget*> All;
	Tree->GetAllWidgets(All);
	TArray<FString> Names;
	for (UWidget* Widget : All)
	{
		Names.Add(Widget->GetName());
	}
	EXPECT_EQ(Join(Names), "Root, BarStack, GhostBar, Bar, DeathText");
	EXPECT_TRUE(Tree->RemoveWidget(Stack));
	EXPECT_EQ(Tree->FindWidget(FName(TEXT("Bar"))), nullptr);
	EXPECT_TRUE(Tree->RemoveWidget(Root));
	EXPECT_EQ(Tree->RootWidget, nullptr);
	EXPECT_FALSE(Tree->RemoveWidget(Loose));
}

TEST_F(FWidgetTreeTest, PanelsKeepChildOrderAndLinkSlots)
{
	UCanvasPanel* Canvas = Make<UCanvasPanel>();
	UOverlay* Other = Make<UOverlay>();
	UTextBlock* A = Make<UTextBlock>(TEXT("A"));
	UTextBlock* B = Make<UTextBlock>(TEXT("B"));
	UTextBlock* C = Make<UTextBlock>(TEXT("C"));
	UCanvasPanelSlot* SlotA = Canvas->AddChildToCanvas(A);
	ASSERT_NE(SlotA, nullptr);
	Canvas->AddChild(B);
	Canvas->AddChild(C);
	EXPECT_EQ(A->Slot, SlotA);
	EXPECT_EQ(SlotA->Parent, Canvas);
	EXPECT_EQ(SlotA->Content, A);
	EXPECT_EQ(SlotA->GetOuter(), Canvas);
	EXPECT_EQ(A->GetParent(), Canvas);
	EXPECT_EQ(Canvas->GetChildrenCount(), 3);
	EXPECT_EQ(Canvas->GetChildAt(1), B);
	EXPECT_EQ(Canvas->GetChildAt(3), nullptr);
	EXPECT_EQ(Canvas->GetChildIndex(C), 2);

	// Adding elsewhere moves the child.
	UOverlaySlot* Moved = Other->AddChildToOverlay(B);
	ASSERT_NE(Moved, nullptr);
	EXPECT_EQ(B->GetParent(), Other);
	EXPECT_FALSE(Canvas->HasChild(B));
	EXPECT_EQ(Canvas->GetChildAt(1), C);

	EXPECT_TRUE(Canvas->RemoveChildAt(0));
	EXPECT_EQ(A->Slot, nullptr);
	EXPECT_EQ(A->GetParent(), nullptr);
	EXPECT_FALSE(Canvas->RemoveChildAt(5));
	C->RemoveFromParent();
	EXPECT_EQ(Canvas->GetChildrenCount(), 0);
	EXPECT_FALSE(Canvas->RemoveChild(C));
	EXPECT_EQ(Canvas->AddChild(nullptr), nullptr);
	EXPECT_EQ(Canvas->AddChild(Canvas), nullptr);
	Other->ClearChildren();
	EXPECT_FALSE(Other->HasAnyChildren());
}

TEST_F(FWidgetTreeTest, ContentWidgetsTakeOneChild)
{
	USizeBox* Box = Make<USizeBox>();
	UTextBlock* First = Make<UTextBlock>();
	UTextBlock* Second = Make<UTextBlock>();
	ASSERT_NE(Box->SetContent(First), nullptr);
	EXPECT_EQ(Box->AddChild(Second), nullptr);
	EXPECT_EQ(Box->GetContent(), First);
	Box->SetContent(Second);
	EXPECT_EQ(Box->GetContent(), Second);
	EXPECT_EQ(First->GetParent(), nullptr);
	EXPECT_EQ(Box->GetContentSlot(), Second->Slot);
	Box->SetContent(nullptr);
	EXPECT_EQ(Box->GetContent(), nullptr);

	Box->SetWidthOverride(620.f);
	Box->SetHeightOverride(52.f);
	EXPECT_TRUE(Box->bOverride_WidthOverride);
	EXPECT_EQ(Box->WidthOverride, 620.f);
	EXPECT_EQ(Box->HeightOverride, 52.f);
	Box->ClearWidthOverride();
	EXPECT_FALSE(Box->bOverride_WidthOverride);
	EXPECT_FALSE(Box->bOverride_MinDesiredWidth);
}

TEST_F(FWidgetTreeTest, CanvasSlotsKeepOffsetsAsGiven)
{
	struct FCase
	{
		FAnchors Anchors;
		FVector2D Alignment;
		FMargin Offsets;
	};
	// Letterbox bars: the vertical anchors do not stretch, so the fourth offset is the height.
	const FCase Cases[] = {
		{FAnchors(0.f, 0.f, 1.f, 0.f), FVector2D(0.0, 0.0), FMargin(0.f, 0.f, 0.f, 118.8f)},
		{FAnchors(0.f, 1.f, 1.f, 1.f), FVector2D(0.0, 1.0), FMargin(0.f, 0.f, 0.f, 118.8f)},
		{FAnchors(0.5f, 0.38f), FVector2D(0.5, 0.5), FMargin(-10.f, 28.f, 620.f, 52.f)},
	};
	UCanvasPanel* Canvas = Make<UCanvasPanel>();
	for (const FCase& Case : Cases)
	{
		UCanvasPanelSlot* Slot = Canvas->AddChildToCanvas(Make<UImage>());
		EXPECT_EQ(Slot->GetOffsets(), FMargin(0.f, 0.f, 100.f, 30.f)) << "default offsets";
		Slot->SetAnchors(Case.Anchors);
		Slot->SetAlignment(Case.Alignment);
		Slot->SetOffsets(Case.Offsets);
		EXPECT_EQ(Slot->GetAnchors(), Case.Anchors);
		EXPECT_EQ(Slot->GetAlignment(), Case.Alignment);
		EXPECT_EQ(Slot->GetOffsets(), Case.Offsets);
	}
	UCanvasPanelSlot* Slot = Canvas->AddChildToCanvas(Make<UTextBlock>());
	Slot->SetPosition(FVector2D(0.0, 92.0));
	Slot->SetSize(FVector2D(620.0, 52.0));
	Slot->SetAutoSize(true);
	Slot->SetZOrder(3);
	EXPECT_EQ(Slot->GetOffsets(), FMargin(0.f, 92.f, 620.f, 52.f));
	EXPECT_EQ(Slot->GetPosition(), FVector2D(0.0, 92.0));
	EXPECT_EQ(Slot->GetSize(), FVector2D(620.0, 52.0));
	EXPECT_TRUE(Slot->GetAutoSize());
	EXPECT_EQ(Slot->GetZOrder(), 3);
}

TEST_F(FWidgetTreeTest, SlotDefaultsAndSetters)
{
	UVerticalBoxSlot* VSlot = Make<UVerticalBox>()->AddChildToVerticalBox(Make<UTextBlock>());
	EXPECT_EQ(VSlot->GetPadding(), FMargin());
	EXPECT_EQ(VSlot->GetSize().SizeRule, ESlateSizeRule::Automatic);
	EXPECT_EQ(VSlot->GetHorizontalAlignment(), HAlign_Fill);
	VSlot->SetPadding(FMargin(0.f, 6.f, 0.f, 6.f));
	VSlot->SetHorizontalAlignment(HAlign_Center);
	FSlateChildSize Fill(ESlateSizeRule::Fill);
	Fill.Value = 0.5f;
	VSlot->SetSize(Fill);
	EXPECT_EQ(VSlot->GetPadding(), FMargin(0.f, 6.f, 0.f, 6.f));
	EXPECT_EQ(VSlot->GetHorizontalAlignment(), HAlign_Center);
	EXPECT_EQ(VSlot->GetSize(), Fill);

	UHorizontalBoxSlot* HSlot = Make<UHorizontalBox>()->AddChildToHorizontalBox(Make<UTextBlock>());
	EXPECT_EQ(HSlot->GetSize().SizeRule, ESlateSizeRule::Automatic);
	EXPECT_EQ(HSlot->GetVerticalAlignment(), VAlign_Fill);

	UOverlaySlot* OSlot = Make<UOverlay>()->AddChildToOverlay(Make<UTextBlock>());
	EXPECT_EQ(OSlot->GetHorizontalAlignment(), HAlign_Left);
	EXPECT_EQ(OSlot->GetVerticalAlignment(), VAlign_Top);

	UButtonSlot* BSlot = Cast<UButtonSlot>(Make<UButton>()->SetContent(Make<UTextBlock>()));
	ASSERT_NE(BSlot, nullptr);
	EXPECT_EQ(BSlot->GetHorizontalAlignment(), HAlign_Center);
	EXPECT_EQ(BSlot->GetVerticalAlignment(), VAlign_Center);
	EXPECT_EQ(BSlot->GetPadding(), FMargin(4.f, 2.f));
}

TEST_F(FWidgetTreeTest, BorderKeepsBrushTintAndBrushColorApart)
{
	UBorder* Border = Make<UBorder>();
	EXPECT_EQ(Border->GetBrushColor(), FLinearColor::White);
	EXPECT_EQ(Border->GetPadding(), FMargin(4.f, 2.f));

	FSlateBrush Flat;
	Flat.TintColor = FSlateColor(FLinearColor(0.f, 0.f, 0.f, 0.6f));
	Border->SetBrush(Flat);
	EXPECT_EQ(Border->GetBrush().TintColor.GetSpecifiedColor(), FLinearColor(0.f, 0.f, 0.f, 0.6f));
	EXPECT_EQ(Border->GetBrushColor(), FLinearColor::White) << "the brush does not touch the border colour";

	Border->SetBrushColor(FLinearColor(0.1f, 0.2f, 0.3f, 0.9f));
	EXPECT_EQ(Border->GetBrushColor(), FLinearColor(0.1f, 0.2f, 0.3f, 0.9f));
	EXPECT_EQ(Border->Background.TintColor.GetSpecifiedColor(), FLinearColor(0.f, 0.f, 0.f, 0.6f))
		<< "nor the colour the brush";

	// Padding and alignments mirror the content slot both ways.
	Border->SetPadding(FMargin(56.f, 40.f, 56.f, 40.f));
	UBorderSlot* Slot = Cast<UBorderSlot>(Border->SetContent(Make<UTextBlock>()));
	ASSERT_NE(Slot, nullptr);
	EXPECT_EQ(Slot->GetPadding(), FMargin(56.f, 40.f, 56.f, 40.f));
	Slot->SetHorizontalAlignment(HAlign_Center);
	EXPECT_EQ(Border->GetHorizontalAlignment(), HAlign_Center);
	Border->SetVerticalAlignment(VAlign_Bottom);
	EXPECT_EQ(Slot->GetVerticalAlignment(), VAlign_Bottom);
}

TEST_F(FWidgetTreeTest, LeafWidgetDefaultsAreTheEnginesAndSettersStoreAsGiven)
{
	UTextBlock* Text = Make<UTextBlock>();
	EXPECT_EQ(Text->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
	EXPECT_EQ(Text->GetFont().TypefaceFontName, FName(TEXT("Regular")));
	EXPECT_EQ(Text->GetFont().Size, 24.f);
	EXPECT_EQ(Text->GetFont().FontObject, nullptr);
	EXPECT_EQ(Text->GetColorAndOpacity().GetSpecifiedColor(), FLinearColor::White);
	EXPECT_EQ(Text->GetShadowOffset(), FVector2D(1.0, 1.0));
	EXPECT_EQ(Text->GetShadowColorAndOpacity().A, 0.f);
	EXPECT_EQ(Text->GetJustification(), ETextJustify::Left);
	Text->SetFont(FCoreStyle::GetDefaultFontStyle(TEXT("Bold"), 54.f));
	Text->SetShadowOffset(FVector2D(1.5, 1.5));
	Text->SetShadowColorAndOpacity(FLinearColor(0.f, 0.f, 0.f, 0.85f));
	Text->SetJustification(ETextJustify::Center);
	Text->SetColorAndOpacity(FSlateColor(FLinearColor(1.f, 0.8f, 0.2f, 1.f)));
	EXPECT_EQ(Text->Font.TypefaceFontName, FName(TEXT("Bold")));
	EXPECT_EQ(Text->Font.Size, 54.f);
	EXPECT_EQ(Text->ShadowOffset, FVector2D(1.5, 1.5));
	EXPECT_EQ(Text->ShadowColorAndOpacity, FLinearColor(0.f, 0.f, 0.f, 0.85f));
	EXPECT_EQ(Text->Justification, ETextJustify::Center);
	EXPECT_EQ(Text->ColorAndOpacity.GetSpecifiedColor(), FLinearColor(1.f, 0.8f, 0.2f, 1.f));

	UProgressBar* Bar = Make<UProgressBar>();
	EXPECT_EQ(Bar->GetPercent(), 0.f);
	FProgressBarStyle Style = Bar->GetWidgetStyle();
	Style.FillImage.TintColor = FSlateColor(FLinearColor::Red);
	Bar->SetWidgetStyle(Style);
	Bar->SetFillColorAndOpacity(FLinearColor(0.5f, 0.f, 0.f, 1.f));
	Bar->SetPercent(1.25f);
	EXPECT_EQ(Bar->WidgetStyle.FillImage.TintColor.GetSpecifiedColor(), FLinearColor::Red);
	EXPECT_EQ(Bar->GetFillColorAndOpacity(), FLinearColor(0.5f, 0.f, 0.f, 1.f));
	EXPECT_EQ(Bar->GetPercent(), 1.25f) << "stored as given";

	UWidget* Widget = Make<UImage>();
	FWidgetTransform Transform(FVector2D(0.0, -30.0), FVector2D(1.08, 1.08), FVector2D(0.0, 0.0), 0.f);
	Widget->SetRenderTransform(Transform);
	EXPECT_EQ(Widget->GetRenderTransform(), Transform);
	Widget->SetRenderScale(FVector2D(1.06, 1.06));
	Widget->SetRenderTransformAngle(12.f);
	Widget->SetRenderTranslation(FVector2D(3.0, 4.0));
	EXPECT_EQ(Widget->RenderTransform.Scale, FVector2D(1.06, 1.06));
	EXPECT_EQ(Widget->GetRenderTransformAngle(), 12.f);
	EXPECT_EQ(Widget->RenderTransform.Translation, FVector2D(3.0, 4.0));
	EXPECT_EQ(Widget->GetRenderTransformPivot(), FVector2D(0.5, 0.5));
	Widget->SetRenderOpacity(0.f);
	EXPECT_EQ(Widget->GetRenderOpacity(), 0.f);
	Widget->SetVisibility(ESlateVisibility::Hidden);
	EXPECT_FALSE(Widget->IsVisible());
	Widget->SetVisibility(ESlateVisibility::HitTestInvisible);
	EXPECT_TRUE(Widget->IsVisible());
}

TEST_F(FWidgetTreeTest, ImageBrushFromTextureTakesItsSizeOnlyWhenAsked)
{
	UTexture2D* Texture = NewObject<UTexture2D>();
	Texture->SizeX = 64;
	Texture->SizeY = 32;
	UImage* Image = Make<UImage>();
	EXPECT_EQ(Image->GetBrush().GetImageSize(), FVector2D(32.0, 32.0));
	Image->SetBrushFromTexture(Texture);
	EXPECT_EQ(Image->GetBrush().GetResourceObject(), Texture);
	EXPECT_EQ(Image->GetBrush().GetImageSize(), FVector2D(32.0, 32.0));
	Image->SetBrushFromTexture(Texture, true);
	EXPECT_EQ(Image->GetBrush().GetImageSize(), FVector2D(64.0, 32.0));
	Image->SetBrushFromTexture(nullptr, true);
	EXPECT_EQ(Image->GetBrush().GetResourceObject(), nullptr);
	EXPECT_EQ(Image->GetBrush().GetImageSize(), FVector2D(0.0, 0.0));

	Image->SetColorAndOpacity(FLinearColor(1.f, 0.f, 0.f, 1.f));
	Image->SetOpacity(0.4f);
	EXPECT_EQ(Image->GetColorAndOpacity(), FLinearColor(1.f, 0.f, 0.f, 0.4f));
	EXPECT_EQ(Image->GetBrush().TintColor.GetSpecifiedColor(), FLinearColor::White) << "the brush tint is separate";
}
