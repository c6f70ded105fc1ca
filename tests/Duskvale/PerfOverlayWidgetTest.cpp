/*
 * Checks the overlay panel alone, by handing it rows directly and inspecting the widgets it
 * builds. The panel is created in SetUp without being shown, because its tree appears with the
 * first Show; rows set earlier leave no trace. After that, SetRows fills lines from the top,
 * reusing those already built and collapsing the surplus. The helpers walk root canvas, border,
 * vertical box and line in that order, and yield null where the shape differs, so tests assert on
 * their results before using them.
 */
#include "DuskvaleTestFixture.h"
#include "ReflectedPropertyChecks.h"

#include "TKVPerfOverlayWidget.h"
#include "Headless/GameViewportWidgets.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/HorizontalBox.h"
#include "Components/SizeBox.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

namespace
{
	// LabelColor is the fixed colour of an ordinary label. HeadingColor is passed in with the
	// heading rows and is expected on both their label and their value.
	const FLinearColor LabelColor(0.78f, 0.80f, 0.84f, 1.0f);
	const FLinearColor HeadingColor(1.0f, 0.72f, 0.25f, 1.0f);
	const FLinearColor Green(0.3f, 1.0f, 0.4f, 1.0f);
	const FLinearColor Red(1.0f, 0.3f, 0.3f, 1.0f);
	const FName Regular(TEXT("Regular"));
	const FName Bold(TEXT("Bold"));

	// Channels are compared with the float tolerance of a few representable steps, so a failure
	// names the channel that differs.
	void ExpectColor(const FLinearColor& Actual, const FLinearColor& Expected)
	{
		EXPECT_FLOAT_EQ(Actual.R, Expected.R);
		EXPECT_FLOAT_EQ(Actual.G, Expected.G);
		EXPECT_FLOAT_EQ(Actual.B, Expected.B);
		EXPECT_FLOAT_EQ(Actual.A, Expected.A);
	}

	// The defaults make an ordinary green row, so a test spells out colour and heading just where
	// they matter.
	FOverlayRow Row(const TCHAR* Label, const TCHAR* Value, const FLinearColor& Color = Green, bool bHeader = false)
	{
		FOverlayRow Result;
		Result.LabelText = Label;
		Result.ValueText = Value;
		Result.ValueColor = Color;
		Result.bHeader = bHeader;
		return Result;
	}

	// The index goes into both texts, so a line that shows another row's content is noticed: row 2
	// reads "Label 2" and "2 ms".
	TArray<FOverlayRow> NumberedRows(int32 Count)
	{
		TArray<FOverlayRow> Rows;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Rows.Add(Row(*FString::Printf(TEXT("Label %d"), Index), *FString::Printf(TEXT("%d ms"), Index)));
		}
		return Rows;
	}

	/// One line of the panel as the tree holds it.
	struct FLine
	{
		// The pointers stay null from the first place where the tree has another shape than
		// expected.
		UHorizontalBox* Box = nullptr;
		USizeBox* LabelColumn = nullptr;
		UTextBlock* Label = nullptr;
		UTextBlock* Value = nullptr;
	};
} // namespace

class FPerfOverlayWidgetTest : public FDuskvaleWorldTest
{
protected:
	// Creating the widget does not show it. Tests that need the tree call Show themselves, which
	// lets others look at the state before the build.
	void SetUp() override
	{
		FDuskvaleWorldTest::SetUp();
		ASSERT_TRUE(StartEngine());
		Panel = CreateWidget<UTKVPerfOverlayWidget>(PC(), UTKVPerfOverlayWidget::StaticClass());
		ASSERT_NE(Panel, nullptr);
	}

	/// Shows the panel as the performance subsystem does.
	void Show()
	{
		Panel->AddToViewport(1000);
		// A frame runs after adding, so the checks see the panel as it stands after a viewport
		// update.
		Frame(1.f / 60.f);
	}

	// Returns null before the first show, when there is no root, and also when the first child is
	// not a border.
	UBorder* Background() const
	{
		UCanvasPanel* Root = Cast<UCanvasPanel>(Panel->GetRootWidget());
		return Root && Root->GetChildrenCount() > 0 ? Cast<UBorder>(Root->GetChildAt(0)) : nullptr;
	}

	UVerticalBox* Column() const
	{
		UBorder* Border = Background();
		return Border ? Cast<UVerticalBox>(Border->GetContent()) : nullptr;
	}

	// Gives -1 when there is no column, so a missing tree cannot pass for an empty one, which
	// gives 0.
	int32 LineCount() const
	{
		UVerticalBox* Box = Column();
		return Box ? Box->GetChildrenCount() : -1;
	}

	// Box is filled in even when the line does not hold exactly two children, but the other
	// pointers then stay null. Checking Label therefore covers the path from the column down to
	// the text.
	FLine Line(int32 Index) const
	{
		FLine Result;
		UVerticalBox* Box = Column();
		Result.Box = Box ? Cast<UHorizontalBox>(Box->GetChildAt(Index)) : nullptr;
		if (Result.Box == nullptr || Result.Box->GetChildrenCount() != 2)
		{
			return Result;
		}
		Result.LabelColumn = Cast<USizeBox>(Result.Box->GetChildAt(0));
		Result.Label = Result.LabelColumn ? Cast<UTextBlock>(Result.LabelColumn->GetContent()) : nullptr;
		Result.Value = Cast<UTextBlock>(Result.Box->GetChildAt(1));
		return Result;
	}

	UTKVPerfOverlayWidget* Panel = nullptr;
};

TEST_F(FPerfOverlayWidgetTest, TreeIsBuiltInCodeOnFirstShow)
{
	// Creation alone builds nothing; the root appears with the first show.
	EXPECT_EQ(Panel->GetRootWidget(), nullptr);
	Show();
	int32 ZOrder = 0;
	ASSERT_TRUE(UE::UMG::FViewport::Get().GetZOrder(Panel, ZOrder));
	EXPECT_EQ(ZOrder, 1000);
	EXPECT_EQ(Panel->GetVisibility(), ESlateVisibility::HitTestInvisible);

	UCanvasPanel* Root = Cast<UCanvasPanel>(Panel->GetRootWidget());
	ASSERT_NE(Root, nullptr);
	EXPECT_EQ(Root->GetFName(), FName(TEXT("Root")));
	ASSERT_EQ(Root->GetChildrenCount(), 1);

	UBorder* Border = Background();
	ASSERT_NE(Border, nullptr);
	ExpectColor(Border->GetBrush().TintColor.GetSpecifiedColor(), FLinearColor(0.f, 0.f, 0.f, 0.62f));
	EXPECT_EQ(Border->GetBrush().DrawAs, ESlateBrushDrawType::Box);
	// With no resource object the background is a plain tinted box, so the panel needs no texture
	// asset.
	EXPECT_EQ(Border->GetBrush().GetResourceObject(), nullptr);
	EXPECT_EQ(Border->GetPadding(), FMargin(12.f, 8.f, 14.f, 10.f));

	UCanvasPanelSlot* PanelSlot = Cast<UCanvasPanelSlot>(Border->Slot);
	ASSERT_NE(PanelSlot, nullptr);
	// Equal minimum and maximum anchors at zero pin the panel to the top-left corner instead of
	// stretching it. The position is then an offset of 16 units from that corner, and the
	// automatic size lets the panel grow with its lines.
	EXPECT_EQ(PanelSlot->GetAnchors().Minimum, FVector2D(0.0, 0.0));
	EXPECT_EQ(PanelSlot->GetAnchors().Maximum, FVector2D(0.0, 0.0));
	EXPECT_EQ(PanelSlot->GetAlignment(), FVector2D(0.0, 0.0));
	EXPECT_EQ(PanelSlot->GetPosition(), FVector2D(16.0, 16.0));
	EXPECT_TRUE(PanelSlot->GetAutoSize());

	ASSERT_NE(Column(), nullptr);
	EXPECT_EQ(LineCount(), 0);
}

TEST_F(FPerfOverlayWidgetTest, ShowingAgainKeepsTheTreeAndItsLines)
{
	Show();
	Panel->SetRows(NumberedRows(3));
	// The root and the first line are kept as pointers, since a rebuilt tree could look the same
	// and still be made of new widgets.
	UWidget* Root = Panel->GetRootWidget();
	const FLine First = Line(0);

	Panel->RemoveFromParent();
	// The frame between removal and showing again keeps them from falling into one update.
	Frame(1.f / 60.f);
	EXPECT_FALSE(Panel->IsInViewport());
	Show();

	EXPECT_TRUE(Panel->IsInViewport());
	EXPECT_EQ(Panel->GetRootWidget(), Root);
	// Building twice would add a second border under the same root, which this count would reveal.
	EXPECT_EQ(Cast<UCanvasPanel>(Root)->GetChildrenCount(), 1);
	EXPECT_EQ(LineCount(), 3);
	EXPECT_EQ(Line(0).Label, First.Label);
	EXPECT_EQ(Line(0).Label->GetText().ToString(), FString(TEXT("Label 0")));
	EXPECT_EQ(Panel->GetVisibility(), ESlateVisibility::HitTestInvisible);
}

TEST_F(FPerfOverlayWidgetTest, RowsBeforeTheBuildShowNothingUntilTheNextRefresh)
{
	// Rows given before the tree exists are dropped, not stored: four rows go in here, yet the
	// column is empty after Show. The caller has to send them again.
	Panel->SetRows(NumberedRows(4));
	EXPECT_EQ(Panel->GetRootWidget(), nullptr);

	Show();
	EXPECT_EQ(LineCount(), 0);

	Panel->SetRows(NumberedRows(4));
	EXPECT_EQ(LineCount(), 4);
	EXPECT_EQ(Line(3).Label->GetText().ToString(), FString(TEXT("Label 3")));
}

TEST_F(FPerfOverlayWidgetTest, LineIsALabelColumnThenABoldValue)
{
	Show();
	Panel->SetRows(NumberedRows(1));
	const FLine Built = Line(0);
	ASSERT_NE(Built.Box, nullptr);
	ASSERT_NE(Built.LabelColumn, nullptr);
	ASSERT_NE(Built.Label, nullptr);
	ASSERT_NE(Built.Value, nullptr);
	EXPECT_FLOAT_EQ(Built.LabelColumn->GetWidthOverride(), 200.f);
	// The line is found from its label through the size box.
	EXPECT_EQ(Built.Label->GetParent(), Built.LabelColumn);
	EXPECT_EQ(Built.LabelColumn->GetParent(), Built.Box);

	for (UTextBlock* Text : {Built.Label, Built.Value})
	{
		EXPECT_FLOAT_EQ(Text->GetFont().Size, 10.f);
		EXPECT_EQ(Text->GetShadowOffset(), FVector2D(1.0, 1.0));
		ExpectColor(Text->GetShadowColorAndOpacity(), FLinearColor(0.f, 0.f, 0.f, 0.9f));
	}
	// The value is bold even on an ordinary row, while the label turns bold on headings alone.
	EXPECT_EQ(Built.Value->GetFont().TypefaceFontName, Bold);
	EXPECT_EQ(Built.Label->GetFont().TypefaceFontName, Regular);
}

TEST_F(FPerfOverlayWidgetTest, RowsShowTextColourAndTypeface)
{
	struct FCase
	{
		FOverlayRow Row;
		FName LabelTypeface;
		FLinearColor LabelColour;
	};
	// The heading flag decides how the label looks: a heading label is bold and takes the row's
	// own colour, an ordinary one keeps LabelColor even when its value is red. Empty labels and
	// empty values are included because such rows must still get their line.
	const FCase Cases[] = {
		{Row(TEXT("FPS"), TEXT("60"), Green), Regular, LabelColor},
		{Row(TEXT("Frame"), TEXT("40.0 ms (worst 52.1)"), Red), Regular, LabelColor},
		{Row(TEXT("PERFORMANCE"), TEXT("F3 hide   F6/F7 quality -/+"), HeadingColor, true), Bold, HeadingColor},
		{Row(TEXT("SETTINGS"), TEXT(""), HeadingColor, true), Bold, HeadingColor},
		{Row(TEXT(""), TEXT("no label"), Green), Regular, LabelColor},
	};
	TArray<FOverlayRow> Rows;
	for (const FCase& Case : Cases)
	{
		Rows.Add(Case.Row);
	}
	Show();
	Panel->SetRows(Rows);

	ASSERT_EQ(LineCount(), static_cast<int32>(UE_ARRAY_COUNT(Cases)));
	for (int32 Index = 0; Index < LineCount(); ++Index)
	{
		// The trace names the row by its label, so a failure inside the loop can be told apart
		// from the others.
		SCOPED_TRACE(*Cases[Index].Row.LabelText);
		const FCase& Case = Cases[Index];
		const FLine Shown = Line(Index);
		ASSERT_NE(Shown.Label, nullptr);
		ASSERT_NE(Shown.Value, nullptr);
		EXPECT_EQ(Shown.Box->GetVisibility(), ESlateVisibility::HitTestInvisible);
		EXPECT_EQ(Shown.Label->GetText().ToString(), Case.Row.LabelText);
		ExpectColor(Shown.Label->GetColorAndOpacity().GetSpecifiedColor(), Case.LabelColour);
		EXPECT_EQ(Shown.Label->GetFont().TypefaceFontName, Case.LabelTypeface);
		EXPECT_FLOAT_EQ(Shown.Label->GetFont().Size, 10.f);
		EXPECT_EQ(Shown.Value->GetText().ToString(), Case.Row.ValueText);
		// An empty value must come out as an empty text, not as some placeholder.
		EXPECT_EQ(Shown.Value->GetText().IsEmpty(), Case.Row.ValueText.IsEmpty());
		ExpectColor(Shown.Value->GetColorAndOpacity().GetSpecifiedColor(), Case.Row.ValueColor);
		EXPECT_EQ(Shown.Value->GetFont().TypefaceFontName, Bold);
	}
}

TEST_F(FPerfOverlayWidgetTest, ReusedLineTakesTheNewRowsLook)
{
	Show();
	// A heading goes first so that the line carries a bold, coloured label and a value. The
	// ordinary row after it must undo each of these, as the same widgets are used again.
	Panel->SetRows({Row(TEXT("GPU PASSES"), TEXT("ms"), HeadingColor, true)});
	Panel->SetRows({Row(TEXT("Shadows"), TEXT(""), Red)});

	const FLine Shown = Line(0);
	ASSERT_NE(Shown.Label, nullptr);
	EXPECT_EQ(Shown.Label->GetText().ToString(), FString(TEXT("Shadows")));
	EXPECT_EQ(Shown.Label->GetFont().TypefaceFontName, Regular);
	ExpectColor(Shown.Label->GetColorAndOpacity().GetSpecifiedColor(), LabelColor);
	EXPECT_TRUE(Shown.Value->GetText().IsEmpty());
	ExpectColor(Shown.Value->GetColorAndOpacity().GetSpecifiedColor(), Red);
	EXPECT_FLOAT_EQ(Shown.Label->GetFont().Size, 10.f);
}

TEST_F(FPerfOverlayWidgetTest, LinesGrowCollapseAndShowAgain)
{
	struct FStep
	{
		// Rows is how many rows are passed in and Lines how many children the column must then
		// have, collapsed ones included. Going from 20 rows to 18 keeps 20 lines with the last two
		// collapsed; 21 rows add one more; 0 rows collapse all 21; 5 rows bring back the first
		// five.
		int32 Rows;
		int32 Lines;
	};
	// Lines are never destroyed: they accumulate up to the most rows ever shown.
	const FStep Steps[] = {{20, 20}, {18, 20}, {21, 21}, {0, 21}, {5, 21}};
	Show();
	// Labels seen so far, by line index, carried across the steps to prove that growing and
	// shrinking keep the same widgets.
	TArray<UTextBlock*> Known;
	for (const FStep& Step : Steps)
	{
		SCOPED_TRACE(Step.Rows);
		Panel->SetRows(NumberedRows(Step.Rows));
		ASSERT_EQ(LineCount(), Step.Lines);
		for (int32 Index = 0; Index < Step.Lines; ++Index)
		{
			const FLine Shown = Line(Index);
			ASSERT_NE(Shown.Label, nullptr);
			// Lines built earlier are the same widgets.
			if (Index < Known.Num())
			{
				EXPECT_EQ(Shown.Label, Known[Index]);
			}
			else
			{
				Known.Add(Shown.Label);
			}
			const bool bShown = Index < Step.Rows;
			EXPECT_EQ(Shown.Box->GetVisibility(),
					  bShown ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
			// Text is compared on shown lines alone, because a collapsed line may keep what it
			// last showed.
			if (bShown)
			{
				EXPECT_EQ(Shown.Label->GetText().ToString(), FString::Printf(TEXT("Label %d"), Index));
				EXPECT_EQ(Shown.Value->GetText().ToString(), FString::Printf(TEXT("%d ms"), Index));
			}
		}
	}
}

TEST_F(FPerfOverlayWidgetTest, ViewportShowsOnlyTheCurrentRows)
{
	Show();
	Panel->SetRows(NumberedRows(3));
	Panel->SetRows({Row(TEXT("FPS"), TEXT("60")), Row(TEXT("Bound by"), TEXT("GPU"), Red)});
	Frames(3, 1.f / 60.f);

	TArray<FString> Visible;
	TArray<FString> Hidden;
	for (const UE::UMG::FWidgetTextLine& Text : UE::UMG::FViewport::Get().CollectTexts())
	{
		(Text.bVisible ? Visible : Hidden).Add(Text.Text);
	}
	// Texts come line by line, the label before its value.
	EXPECT_EQ(Visible, (TArray<FString>{TEXT("FPS"), TEXT("60"), TEXT("Bound by"), TEXT("GPU")}));
	// The third line still holds its old text after the shorter update. It is merely collapsed,
	// which is why it turns up here and not among the visible texts.
	EXPECT_EQ(Hidden, (TArray<FString>{TEXT("Label 2"), TEXT("2 ms")}));
	EXPECT_TRUE(UE::UMG::FViewport::Get().DumpText().Contains(TEXT("Bound by")));
}

TEST_F(FPerfOverlayWidgetTest, LinesAreHeldByPrivateInstancedProperties)
{
	// The first set marks the fields as private and as references to instanced objects. The second
	// covers editing and Blueprint access.
	const EPropertyFlags Held = CPF_NativeAccessSpecifierPrivate | CPF_InstancedReference;
	const EPropertyFlags Hidden = CPF_Edit | CPF_BlueprintVisible;
	ExpectOwnProperties(
		UTKVPerfOverlayWidget::StaticClass(),
		{{TEXT("RowBox"), Held, Hidden}, {TEXT("Labels"), Held, Hidden}, {TEXT("Values"), Held, Hidden}});
	const TArray<FProperty*>& Properties = UTKVPerfOverlayWidget::StaticClass()->GetOwnProperties();
	// The properties are taken by position below, so their number and order matter: box, labels,
	// values.
	ASSERT_EQ(Properties.Num(), 3);

	Show();
	Panel->SetRows(NumberedRows(4));
	// Shrinking from four rows to two must leave four entries in both arrays, because they stand
	// for the lines built and not for the rows shown.
	Panel->SetRows(NumberedRows(2));
	const FObjectPropertyBase* RowBox = CastField<FObjectPropertyBase>(Properties[0]);
	ASSERT_NE(RowBox, nullptr);
	EXPECT_EQ(RowBox->GetObjectPropertyValue_InContainer(Panel), Column());
	using FTexts = TArray<TObjectPtr<UTextBlock>>;
	// This reads the property's memory directly as an array of object pointers, so the alias has
	// to match the type the widget declares.
	const FTexts& Labels = *Properties[1]->ContainerPtrToValuePtr<FTexts>(Panel);
	const FTexts& Values = *Properties[2]->ContainerPtrToValuePtr<FTexts>(Panel);
	ASSERT_EQ(Labels.Num(), 4);
	ASSERT_EQ(Values.Num(), 4);
	for (int32 Index = 0; Index < 4; ++Index)
	{
		EXPECT_EQ(Labels[Index], Line(Index).Label);
		EXPECT_EQ(Values[Index], Line(Index).Value);
	}
}
