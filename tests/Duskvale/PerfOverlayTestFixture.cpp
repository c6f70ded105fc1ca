/*
 * Runs the overlay inside a small test world on a hand-set clock with fixed thread and GPU times,
 * so that its numbers can be predicted. A test fixes timings or presses keys, advances frames
 * until the statistics window empties, and then reads the text back from the widget tree. The row
 * helpers walk that tree afresh on each call, so a result is a copy that does not follow later
 * refreshes. The subsystem and widget are also looked up anew instead of being stored, and come
 * back null when the world or panel is absent.
 */
#include "PerfOverlayTestFixture.h"

#include "TKVPerfOverlayWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Border.h"
#include "Components/CanvasPanel.h"
#include "Components/HorizontalBox.h"
#include "Components/SizeBox.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "HAL/PlatformTime.h"
#include "Headless/HeadlessFrameStats.h"
#include "RenderingThread.h"

void FPerfOverlayTest::SetUp()
{
	FDuskvaleWorldTest::SetUp();
	// The clock and the timings are set before the engine starts, so startup already runs on them.
	FPlatformTime::InstallManualClock(1000.0);
	SetTimingsMs(0.0, 0.0, 0.0, 0.0);
	ASSERT_TRUE(StartEngine());
	ASSERT_NE(Overlay(), nullptr);
	ASSERT_NE(PC(), nullptr);
}

void FPerfOverlayTest::TearDown()
{
	// Stopping the engine first waits for the render thread (the overlay's de-initialisation), so the reset that
	// follows finds no render frame still running.
	StopEngine();
	FDuskvaleWorldTest::TearDown();
}

UTKVPerfOverlaySubsystem* FPerfOverlayTest::Overlay() const
{
	return World() ? World()->GetSubsystem<UTKVPerfOverlaySubsystem>() : nullptr;
}

UTKVPerfOverlayWidget* FPerfOverlayTest::Panel() const
{
	return Overlay() ? FTKVPerfOverlaySubsystemTestAccess::Widget(*Overlay()) : nullptr;
}

// Adding 0.5 before the cast rounds to the nearest cycle: 16.7 ms becomes 16,700,000. A uint32
// holds about 4294 ms, so larger or negative times do not fit.
void FPerfOverlayTest::SetTimingsMs(double GameMs, double RenderMs, double RHIMs, double GpuMs)
{
	// One cycle is one nanosecond.
	const auto Cycles = [](double Ms) { return static_cast<uint32>(Ms * 1e6 + 0.5); };
	FHeadlessFrameTimings Timings;
	Timings.GameThreadCycles = Cycles(GameMs);
	Timings.RenderThreadCycles = Cycles(RenderMs);
	Timings.RHIThreadCycles = Cycles(RHIMs);
	Timings.GPUFrameCycles = Cycles(GpuMs);
	FHeadlessFrameStats::SetFixedTimings(Timings);
}

void FPerfOverlayTest::PressInOneFrame(std::initializer_list<FKey> Keys)
{
	// Keys go down together before the frame, so a combination is seen as one press. They go up
	// after it, ready for another press.
	for (const FKey& Key : Keys)
	{
		PC()->InjectKeyState(Key, true);
	}
	Frame(Step);
	for (const FKey& Key : Keys)
	{
		PC()->InjectKeyState(Key, false);
	}
}

bool FPerfOverlayTest::FramesUntilRefresh(float DeltaSeconds, int32 MaxFrames)
{
	// With the defaults this gives up after 400 / 64 = 6.25 s of game time.
	for (int32 Index = 0; Index < MaxFrames; ++Index)
	{
		Frame(DeltaSeconds);
		// The render thread keeps pace, so the GPU timing has resolved what it can by the refresh.
		FlushRenderingCommands();
		// Each gathering frame counts itself before a refresh empties the window.
		if (FTKVPerfOverlaySubsystemTestAccess::FrameCount(*Overlay()) == 0)
		{
			return true;
		}
	}
	return false;
}

TArray<FShownRow> FPerfOverlayTest::ShownRows() const
{
	TArray<FShownRow> Rows;
	UTKVPerfOverlayWidget* Widget = Panel();
	UCanvasPanel* Root = Widget ? Cast<UCanvasPanel>(Widget->GetRootWidget()) : nullptr;
	UBorder* Border = Root && Root->GetChildrenCount() > 0 ? Cast<UBorder>(Root->GetChildAt(0)) : nullptr;
	UVerticalBox* Column = Border ? Cast<UVerticalBox>(Border->GetContent()) : nullptr;
	if (!Column)
	{
		return Rows;
	}
	for (int32 Index = 0; Index < Column->GetChildrenCount(); ++Index)
	{
		UHorizontalBox* Line = Cast<UHorizontalBox>(Column->GetChildAt(Index));
		// Collapsed lines keep their old text, so reading them would report rows the player cannot
		// see.
		if (!Line || Line->GetVisibility() == ESlateVisibility::Collapsed || Line->GetChildrenCount() != 2)
		{
			continue;
		}
		USizeBox* LabelColumn = Cast<USizeBox>(Line->GetChildAt(0));
		UTextBlock* Label = LabelColumn ? Cast<UTextBlock>(LabelColumn->GetContent()) : nullptr;
		UTextBlock* Value = Cast<UTextBlock>(Line->GetChildAt(1));
		if (!Label || !Value)
		{
			continue;
		}
		FShownRow& Row = Rows.AddDefaulted_GetRef();
		Row.Label = Label->GetText().ToString();
		Row.Value = Value->GetText().ToString();
		Row.ValueColor = Value->GetColorAndOpacity().GetSpecifiedColor();
		Row.bHeading = Label->GetFont().TypefaceFontName == FName(TEXT("Bold"));
	}
	return Rows;
}

FShownRow FPerfOverlayTest::RowNamed(const TCHAR* Label, int32 Nth) const
{
	int32 Seen = 0;
	for (const FShownRow& Row : ShownRows())
	{
		// Seen advances on a matching label alone. For Nth = 1 the first match compares 0 and
		// moves on, the second compares 1 and is returned.
		if (Row.Label == Label && Seen++ == Nth)
		{
			return Row;
		}
	}
	// The failure is not fatal: the caller carries on with an empty row.
	ADD_FAILURE() << "no row \"" << Label << "\" (#" << Nth << ")";
	return FShownRow();
}

bool FPerfOverlayTest::HasRow(const TCHAR* Label) const
{
	for (const FShownRow& Row : ShownRows())
	{
		if (Row.Label == Label)
		{
			return true;
		}
	}
	return false;
}

void FPerfOverlayTest::ExpectColor(const FLinearColor& Actual, const FLinearColor& Expected)
{
	EXPECT_FLOAT_EQ(Actual.R, Expected.R);
	EXPECT_FLOAT_EQ(Actual.G, Expected.G);
	EXPECT_FLOAT_EQ(Actual.B, Expected.B);
	EXPECT_FLOAT_EQ(Actual.A, Expected.A);
}
