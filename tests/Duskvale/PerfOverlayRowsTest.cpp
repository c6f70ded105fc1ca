/*
 * Drives the performance overlay with simulated frames of known length and checks the text, colour
 * and order of the rows it shows. A typical test sets its inputs first (thread timings, pass
 * times, console variables or user settings), makes the overlay visible, runs frames until the
 * half-second statistics window closes, and only then reads the rows. Tests without the fixture
 * call the overlay's static helpers directly, which lets them try ties, NaN and empty strings
 * without running frames. Console variables, engine pointers and the adapter name are process-wide
 * state, so a change made in one test can be seen outside it.
 */
#include "PerfOverlayTestFixture.h"

#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "GameFramework/GameUserSettings.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformMisc.h"
#include "Headless/HeadlessViewport.h"
#include "Headless/HeadlessRenderer.h"
#include "Misc/ConfigCacheIni.h"
#include "RHI.h"
#include "TKVDemoProgressSubsystem.h"

#include <cmath>
#include <limits>
#include <optional>

namespace
{
	using FAccess = FTKVPerfOverlaySubsystemTestAccess;

	// The expected colours are written out here and not taken from the overlay, so a palette
	// change there has to be repeated here.
	const FLinearColor Red(1.0f, 0.4f, 0.35f, 1.0f);
	const FLinearColor Yellow(1.0f, 0.85f, 0.3f, 1.0f);
	const FLinearColor Green(0.45f, 1.0f, 0.5f, 1.0f);
	const FLinearColor BoundByColor(0.85f, 0.88f, 0.95f, 1.0f);
	const FLinearColor SectionColor(0.9f, 0.92f, 0.96f, 1.0f);
	const FLinearColor OtherColor(0.7f, 0.72f, 0.76f, 1.0f);
	const FLinearColor White(1.0f, 1.0f, 1.0f, 1.0f);
	const FLinearColor HeadingColor(1.0f, 0.72f, 0.25f, 1.0f);

	// Looks the variable up on every call. A pointer kept across an FMissingVariable scope would
	// refer to the object that was unregistered. The result is null while the name is not
	// registered.
	IConsoleVariable* Variable(const TCHAR* Name)
	{
		return IConsoleManager::Get().FindConsoleVariable(Name);
	}

	/// Takes a console variable away for one scope, as a renderer without it would have none, then registers it
	/// again with its default.
	class FMissingVariable
	{
	public:
		FMissingVariable(const TCHAR* InName, float InDefault, bool bInInteger)
			: Name(InName), Default(InDefault), bInteger(bInInteger)
		{
			// False means that the old value is not kept for a later registration of the same
			// name, so the variable comes back with the default and not with what a test last set.
			IConsoleManager::Get().UnregisterConsoleObject(*Name, false);
		}
		~FMissingVariable()
		{
			// The type of the default picks the overload and with it the type of the new variable.
			// An integer variable therefore needs the cast, since Default is held as a float for
			// both kinds: 4.f is registered as the integer 4.
			if (bInteger)
			{
				IConsoleManager::Get().RegisterConsoleVariable(*Name, static_cast<int32>(Default), TEXT(""),
															   ECVF_Scalability);
			}
			else
			{
				IConsoleManager::Get().RegisterConsoleVariable(*Name, Default, TEXT(""), ECVF_Scalability);
			}
		}

	private:
		FString Name;
		float Default;
		bool bInteger;
	};
} // namespace

// The statistics window ---------------------------------------------------------------------------------------

TEST_F(FPerfOverlayTest, FirstRefreshComesAfterHalfASecondAndStartsANewWindow)
{
	Overlay()->SetOverlayVisible(true);
	// With steps of 1/64 s the sums are exact in binary, so frame 32 lands on 0.5 s precisely and
	// no rounding can move the refresh by a frame.
	Frames(31, Step);
	EXPECT_TRUE(ShownRows().IsEmpty()) << "31/64 s is not a window yet";
	EXPECT_EQ(FAccess::FrameCount(*Overlay()), 31);

	Frame(Step);
	EXPECT_FALSE(ShownRows().IsEmpty());
	// The refresh clears the counter and the sums together. If one of them survived, the next
	// averages would mix two windows.
	EXPECT_EQ(FAccess::FrameCount(*Overlay()), 0);
	EXPECT_DOUBLE_EQ(FAccess::WindowTime(*Overlay()), 0.0);
	EXPECT_DOUBLE_EQ(FAccess::FrameTimeSum(*Overlay()), 0.0);
	EXPECT_DOUBLE_EQ(FAccess::GameThreadMsSum(*Overlay()), 0.0);

	// The next window is another 32 frames.
	Frames(31, Step);
	EXPECT_EQ(FAccess::FrameCount(*Overlay()), 31);
	Frame(Step);
	EXPECT_EQ(FAccess::FrameCount(*Overlay()), 0);
}

TEST_F(FPerfOverlayTest, SixtiethOfASecondFramesShowSixtyFramesPerSecond)
{
	Overlay()->SetOverlayVisible(true);
	// The number of frames in the window does not matter here, as all are equally long: the
	// average is 16.67 ms, just inside the 16.7 ms limit for green.
	ASSERT_TRUE(FramesUntilRefresh(1.f / 60.f));
	const FShownRow Fps = RowNamed(TEXT("FPS"));
	const FShownRow FrameRow = RowNamed(TEXT("Frame"));
	EXPECT_EQ(Fps.Value, FString(TEXT("60")));
	EXPECT_EQ(FrameRow.Value, FString(TEXT("16.7 ms   (worst 16.7)")));
	ExpectColor(Fps.ValueColor, Green);
	ExpectColor(FrameRow.ValueColor, Green);
}

TEST_F(FPerfOverlayTest, WorstFrameIsTheLongestOfTheWindow)
{
	Overlay()->SetOverlayVisible(true);
	// The long frame sits inside the window, neither first nor last, so the maximum has to be kept
	// across the shorter frames that follow it.
	Frames(4, Step);
	Frame(1.f / 16.f);
	ASSERT_TRUE(FramesUntilRefresh());
	// 28 frames of 1/64 s and one of 1/16 s: 0.5 s in 29 frames.
	EXPECT_EQ(RowNamed(TEXT("Frame")).Value, FString(TEXT("17.2 ms   (worst 62.5)")));
	EXPECT_EQ(RowNamed(TEXT("FPS")).Value, FString(TEXT("58")));
	// The colour follows the average of 17.2 ms, which is just over 16.7. The worst frame of 62.5
	// ms would have given red.
	ExpectColor(RowNamed(TEXT("Frame")).ValueColor, Yellow);
}

// One set of inputs with the rows it must produce. FrameColor serves both the FPS and the Frame
// row, because both are judged by the average frame time.
struct FTimingCase
{
	const char* Name;
	float FrameSeconds;
	double GameMs, RenderMs, RHIMs, GpuMs;
	const TCHAR* Fps;
	const TCHAR* FrameText;
	FLinearColor FrameColor;
	FLinearColor GameColor, RenderColor, RHIColor, GpuColor;
	const TCHAR* BoundBy;
};

class FPerfOverlayTimingRowsTest : public FPerfOverlayTest, public testing::WithParamInterface<FTimingCase>
{
};

TEST_P(FPerfOverlayTimingRowsTest, RowsShowTheWindowsAverages)
{
	const FTimingCase& Case = GetParam();
	// The timings are set before the overlay is shown, so every frame of the window carries the
	// same values and each average equals its input.
	SetTimingsMs(Case.GameMs, Case.RenderMs, Case.RHIMs, Case.GpuMs);
	Overlay()->SetOverlayVisible(true);
	ASSERT_TRUE(FramesUntilRefresh(Case.FrameSeconds));

	const auto Ms = [](double Value) { return FString::Printf(TEXT("%.1f ms"), Value); };
	const FShownRow Fps = RowNamed(TEXT("FPS"));
	EXPECT_EQ(Fps.Value, FString(Case.Fps));
	ExpectColor(Fps.ValueColor, Case.FrameColor);
	const FShownRow FrameRow = RowNamed(TEXT("Frame"));
	EXPECT_EQ(FrameRow.Value, FString(Case.FrameText));
	ExpectColor(FrameRow.ValueColor, Case.FrameColor);
	struct FThreadRow
	{
		const TCHAR* Label;
		double Value;
		FLinearColor Color;
	};
	// Two rows are labelled GPU. The lookup without an index gives the timing row; the adapter
	// name in the settings is the second one.
	for (const FThreadRow& Thread : {FThreadRow{TEXT("Game thread"), Case.GameMs, Case.GameColor},
									 FThreadRow{TEXT("Render thread"), Case.RenderMs, Case.RenderColor},
									 FThreadRow{TEXT("RHI thread"), Case.RHIMs, Case.RHIColor},
									 FThreadRow{TEXT("GPU"), Case.GpuMs, Case.GpuColor}})
	{
		SCOPED_TRACE(Thread.Label);
		const FShownRow Row = RowNamed(Thread.Label);
		EXPECT_EQ(Row.Value, Ms(Thread.Value));
		ExpectColor(Row.ValueColor, Thread.Color);
	}
	const FShownRow Bound = RowNamed(TEXT("Bound by"));
	EXPECT_EQ(Bound.Value, FString(Case.BoundBy));
	ExpectColor(Bound.ValueColor, BoundByColor);
}

// The frame lengths are binary fractions, which keeps the averages exact: 1/32 s is 31.25 ms, a
// tie that prints as 31.2 because the even digit wins. The GPU is named when it reaches 85% of the
// frame: 27.5 ms passes 26.56 in YellowGpu, while 10 ms is far below 53.1 in SlowFrameRenderBound,
// where the longest thread is named instead. The case names become part of the test names, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
	Windows, FPerfOverlayTimingRowsTest,
	testing::Values(FTimingCase{"AllGreenGpuBound", 1.f / 64.f, 10.0, 12.0, 0.0, 14.0, TEXT("64"),
								TEXT("15.6 ms   (worst 15.6)"), Green, Green, Green, Green, Green, TEXT("GPU")},
					FTimingCase{"SlowFrameRenderBound", 1.f / 16.f, 20.25, 40.5, 5.0, 10.0, TEXT("16"),
								TEXT("62.5 ms   (worst 62.5)"), Red, Yellow, Red, Green, Green, TEXT("Render thread")},
					FTimingCase{"GameBound", 1.f / 64.f, 15.0, 5.0, 3.0, 4.0, TEXT("64"),
								TEXT("15.6 ms   (worst 15.6)"), Green, Green, Green, Green, Green, TEXT("Game thread")},
					FTimingCase{"RHIBound", 1.f / 32.f, 2.0, 3.0, 34.5, 1.0, TEXT("32"), TEXT("31.2 ms   (worst 31.2)"),
								Yellow, Green, Green, Red, Green, TEXT("RHI thread")},
					FTimingCase{"YellowGpu", 1.f / 32.f, 1.0, 1.0, 1.0, 27.5, TEXT("32"),
								TEXT("31.2 ms   (worst 31.2)"), Yellow, Green, Green, Green, Yellow, TEXT("GPU")}),
	[](const testing::TestParamInfo<FTimingCase>& Info) { return std::string(Info.param.Name); });

TEST(FPerfOverlayColorTest, TimingColourThresholdsBelongToTheLowerColour)
{
	struct FCase
	{
		double Ms;
		FLinearColor Expected;
	};
	// The values straddle both limits by 0.01 ms. NaN compares false with everything, so it stays
	// green only while the function asks whether a time is above a limit; asking whether it is at
	// most the limit would send NaN to red.
	const FCase Cases[] = {{0.0, Green}, {16.7, Green}, {16.71, Yellow}, {33.4, Yellow},
						   {33.41, Red}, {1000.0, Red}, {-1.0, Green},	 {std::nan(""), Green}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Ms);
		const FLinearColor Actual = UTKVPerfOverlaySubsystem::TimingColor(Case.Ms);
		EXPECT_FLOAT_EQ(Actual.R, Case.Expected.R);
		EXPECT_FLOAT_EQ(Actual.G, Case.Expected.G);
		EXPECT_FLOAT_EQ(Actual.B, Case.Expected.B);
		EXPECT_FLOAT_EQ(Actual.A, Case.Expected.A);
	}
}

TEST(FPerfOverlayBoundByTest, TiesGoToTheGpuThenTheGameThenTheRenderThread)
{
	struct FCase
	{
		double Frame, Game, Render, RHI, Gpu;
		const TCHAR* Expected;
	};
	// The first rule compares the GPU with the frame, the second compares it with the threads. In
	// the last case 9 ms is well short of 0.85 x 40 = 34, so the GPU wins only through the tie.
	// With all zeros the GPU wins as well, since 0 reaches 85% of 0.
	const FCase Cases[] = {
		{20.0, 5.0, 5.0, 5.0, 18.0, TEXT("GPU")},			// 18 >= 0.85 x 20
		{20.0, 12.0, 12.0, 0.0, 10.0, TEXT("Game thread")}, // tie of game and render
		{20.0, 6.0, 8.0, 8.0, 5.0, TEXT("Render thread")},	// tie of render and RHI
		{20.0, 6.0, 7.0, 8.0, 5.0, TEXT("RHI thread")},
		{0.0, 0.0, 0.0, 0.0, 0.0, TEXT("GPU")},
		{40.0, 9.0, 9.0, 9.0, 9.0, TEXT("GPU")}, // the GPU ties the largest thread
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_STREQ(UTKVPerfOverlaySubsystem::BoundBy(Case.Frame, Case.Game, Case.Render, Case.RHI, Case.Gpu),
					 Case.Expected)
			<< Case.Frame << " " << Case.Game << " " << Case.Render << " " << Case.RHI << " " << Case.Gpu;
	}
}

// Layout and the GPU passes -----------------------------------------------------------------------------------

TEST_F(FPerfOverlayTest, RowsComeInTheirFixedOrderAndPassesMeasureAtFirst)
{
	Overlay()->SetOverlayVisible(true);
	// One frame of half a second: the refresh comes before the renderer has drawn with the timing.
	Frame(0.5f);
	const TArray<FShownRow> Rows = ShownRows();
	const TCHAR* const Labels[] = {
		TEXT("PERFORMANCE"),	   TEXT("FPS"),			  TEXT("Frame"),	   TEXT("Game thread"),
		TEXT("Render thread"),	   TEXT("RHI thread"),	  TEXT("GPU"),		   TEXT("Bound by"),
		TEXT("GPU PASSES"),		   TEXT("SETTINGS"),	  TEXT("Scalability"), TEXT("Render resolution"),
		TEXT("Output resolution"), TEXT("Anti-aliasing"), TEXT("GPU"),		   TEXT("CPU")};
	// Fatal on a mismatch, because the loop below uses the same index for both arrays.
	ASSERT_EQ(Rows.Num(), static_cast<int32>(UE_ARRAY_COUNT(Labels)));
	for (int32 Index = 0; Index < Rows.Num(); ++Index)
	{
		SCOPED_TRACE(Labels[Index]);
		EXPECT_EQ(Rows[Index].Label, FString(Labels[Index]));
		// The headings are PERFORMANCE, GPU PASSES and SETTINGS. The last two are adjacent because
		// no pass has been measured yet.
		const bool bHeading = Index == 0 || Index == 8 || Index == 9;
		EXPECT_EQ(Rows[Index].bHeading, bHeading);
		if (bHeading)
		{
			ExpectColor(Rows[Index].ValueColor, HeadingColor);
		}
		// From index 10 on come the values of the settings section, which are plain white whatever
		// they say.
		if (Index >= 10)
		{
			ExpectColor(Rows[Index].ValueColor, White);
		}
	}
	EXPECT_EQ(Rows[0].Value, FString(TEXT("F3 hide   F6/F7 quality -/+")));
	EXPECT_EQ(Rows[8].Value, FString(TEXT("measuring...")));
	EXPECT_EQ(Rows[9].Value, FString());
	EXPECT_EQ(Rows[1].Value, FString(TEXT("2"))) << "one frame of 500 ms";
	ExpectColor(Rows[1].ValueColor, Red);
}

TEST_F(FPerfOverlayTest, WithoutTimestampQueriesPassesAreNotSupported)
{
	GSupportsTimestampRenderQueries = false;
	Overlay()->SetOverlayVisible(true);
	ASSERT_TRUE(FramesUntilRefresh());
	// The second refresh shows that the text lasts once more frames have been drawn, unlike the
	// "measuring..." of a first window.
	ASSERT_TRUE(FramesUntilRefresh());
	EXPECT_EQ(RowNamed(TEXT("GPU PASSES")).Value, FString(TEXT("not supported")));
	// These are the same 16 rows as in the fixed layout: the heading remains, with nothing between
	// it and SETTINGS.
	EXPECT_EQ(ShownRows().Num(), 16) << "no section and no remainder rows";
}

struct FPassCase
{
	const char* Name;
	/// The GPU frame time the engine reports, milliseconds.
	double GpuMs;
	/// The remainder row's value, or null for none.
	const TCHAR* Other;
	/// Share column of the first section (1.5 ms of captures).
	const TCHAR* CaptureShare;
};

class FPerfOverlayPassRowsTest : public FPerfOverlayTest, public testing::WithParamInterface<FPassCase>
{
};

// Checks the pass rows by their position after the heading, so a missing, extra or reordered row
// fails even when the texts are right.
TEST_P(FPerfOverlayPassRowsTest, SectionsAboveAFiftiethOfAMillisecondThenTheRemainder)
{
	const FPassCase& Case = GetParam();
	// One shadow capture, then a main view whose depth of field takes 0.049 ms: too little for a row, but it is
	// still subtracted from the remainder. 12.049 ms in all.
	FHeadlessRenderSettings Render;
	// The renderer takes microseconds while the rows show milliseconds: 1500 here becomes " 1.50".
	// The settings must be in place before the first frame, or the window would include frames
	// drawn with other pass times.
	Render.CaptureFamilies = 1;
	Render.CaptureMicroseconds = 1500;
	Render.PrepassMicroseconds = 2000;
	Render.BasePassMicroseconds = 3000;
	Render.LightingMicroseconds = 4000;
	Render.DepthOfFieldMicroseconds = 49;
	Render.UpscaleMicroseconds = 1000;
	Render.TonemapMicroseconds = 500;
	FHeadlessRenderer::SetSettings(Render);
	// Only the GPU time matters to the pass rows. It is the whole from which the remainder is
	// taken and the base of each percentage.
	SetTimingsMs(1.0, 1.0, 0.0, Case.GpuMs);

	Overlay()->SetOverlayVisible(true);
	ASSERT_TRUE(FramesUntilRefresh());
	const TArray<FShownRow> Rows = ShownRows();
	int32 Heading = INDEX_NONE;
	for (int32 Index = 0; Index < Rows.Num(); ++Index)
	{
		if (Rows[Index].Label == TEXT("GPU PASSES"))
		{
			Heading = Index;
		}
	}
	ASSERT_NE(Heading, INDEX_NONE);
	EXPECT_EQ(Rows[Heading].Value, FString(TEXT("ms")));

	const double Gpu = Case.GpuMs;
	// The widths pad short numbers so that the columns line up: 2 ms of 14 ms gives " 2.00
	// 14%".
	const auto Line = [Gpu](double Ms) { return FString::Printf(TEXT("%5.2f   %3.0f%%"), Ms, Ms / Gpu * 100.0); };
	struct FExpected
	{
		FString Label;
		FString Value;
		FLinearColor Color;
	};
	TArray<FExpected> Expected = {
		{TEXT("Scene captures (TKV shadow)"), FString::Printf(TEXT(" 1.50   %s%%"), Case.CaptureShare), SectionColor},
		{TEXT("Setup + depth prepass"), Line(2.0), SectionColor},
		{TEXT("Base pass (opaque)"), Line(3.0), SectionColor},
		{TEXT("Lighting + translucency (splats)"), Line(4.0), SectionColor},
		{TEXT("TSR upscale"), Line(1.0), SectionColor},
		{TEXT("Post: bloom, tonemap"), Line(0.5), SectionColor},
	};
	// A null Other means that no remainder row may appear, and the SETTINGS check at the end then
	// expects that heading one row earlier.
	if (Case.Other)
	{
		Expected.Add({TEXT("Other (UI, sim, present)"), FString(Case.Other), OtherColor});
	}
	// Keeps the indexing below in range, counting one more row for the SETTINGS heading.
	ASSERT_GE(Rows.Num(), Heading + 1 + Expected.Num() + 1);
	for (int32 Index = 0; Index < Expected.Num(); ++Index)
	{
		const FShownRow& Row = Rows[Heading + 1 + Index];
		SCOPED_TRACE(*Expected[Index].Label);
		EXPECT_EQ(Row.Label, Expected[Index].Label);
		EXPECT_EQ(Row.Value, Expected[Index].Value);
		ExpectColor(Row.ValueColor, Expected[Index].Color);
		EXPECT_FALSE(Row.bHeading);
	}
	// With SETTINGS directly after the expected rows, there is no room for a depth of field row or
	// an unwanted remainder.
	EXPECT_EQ(Rows[Heading + 1 + Expected.Num()].Label, FString(TEXT("SETTINGS")));
}

// The sections add up to 12.049 ms. 14 leaves 1.951, which is 14%; 12.109 leaves 0.06, which is
// shown although its share rounds to 0%; 12.089 leaves 0.04, which gets no row. If the hidden
// section were not subtracted, that last remainder would be 0.089 and would show. At 10 ms the
// sections exceed the whole and the negative rest is dropped.
INSTANTIATE_TEST_SUITE_P(Remainders, FPerfOverlayPassRowsTest,
						 testing::Values(FPassCase{"TwoMillisecondsOfOther", 14.0, TEXT(" 1.95    14%"), TEXT(" 11")},
										 // 0.06 is left only because the hidden 0.049 ms section is subtracted.
										 FPassCase{"SmallRemainderCountsHiddenSections", 12.109, TEXT(" 0.06     0%"),
												   TEXT(" 12")},
										 FPassCase{"RemainderBelowTheLimit", 12.089, nullptr, TEXT(" 12")},
										 FPassCase{"NegativeRemainder", 10.0, nullptr, TEXT(" 15")}),
						 [](const testing::TestParamInfo<FPassCase>& Info) { return std::string(Info.param.Name); });

// Settings ----------------------------------------------------------------------------------------------------

TEST_F(FPerfOverlayTest, ScalabilityRowNamesTheLevelAndTheAutomaticChoice)
{
	struct FCase
	{
		int32 Level;
		bool bCustom;
		bool bKey;
		float GpuIndex;
		const TCHAR* Expected;
	};
	// The automatic note needs both the stored key and a GPU index above zero. Medium has the key
	// but no index, and the first Low has an index but no key, so neither shows it.
	const FCase Cases[] = {
		{3, false, true, 100.f, TEXT("Epic   (auto, GPU index 100)")},
		{2, false, true, 43.f, TEXT("High   (auto, GPU index 43)")},
		{1, false, true, 0.f, TEXT("Medium")},
		{0, false, false, 43.f, TEXT("Low")},
		{0, false, false, 0.f, TEXT("Low")},
		{4, false, true, 43.f, TEXT("Cinematic   (auto, GPU index 43)")},
		{2, true, false, 43.f, TEXT("Custom")},
	};
	Overlay()->SetOverlayVisible(true);
	UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings();
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Expected);
		Settings->SetOverallScalabilityLevel(Case.Level);
		if (Case.bCustom)
		{
			// Moves one quality group away from the overall level, so no single level describes
			// the settings any more. The value must differ from Case.Level, hence 1 when the level
			// is already 0.
			Settings->SetShadowQuality(Case.Level == 0 ? 1 : 0);
		}
		Settings->LastGPUBenchmarkResult = Case.GpuIndex;
		// Written for every case, false included, so that a key left by the case before cannot add
		// the note.
		GConfig->SetBool(UTKVDemoProgressSubsystem::ConfigSection, UTKVDemoProgressSubsystem::AutoDetectedKey,
						 Case.bKey, GGameUserSettingsIni);
		ASSERT_TRUE(FramesUntilRefresh());
		EXPECT_EQ(RowNamed(TEXT("Scalability")).Value, FString(Case.Expected));
	}
}

TEST_F(FPerfOverlayTest, AutomaticNoteStaysAfterALaterQualityStep)
{
	// F6 lowers the quality, here ending at High. The note tells of the stored detection and its
	// index, and a manual step clears neither.
	PressInOneFrame({EKeys::F6});
	ASSERT_TRUE(FramesUntilRefresh());
	EXPECT_EQ(RowNamed(TEXT("Scalability")).Value, FString(TEXT("High   (auto, GPU index 100)")));
}

TEST_F(FPerfOverlayTest, ResolutionRowsFollowTheViewportAndTheScreenPercentage)
{
	struct FCase
	{
		int32 Width, Height;
		const TCHAR* Percentage;
		bool bViewport;
		bool bClient;
		const TCHAR* Render;
		const TCHAR* Output;
	};
	// Render sizes are rounded, not cut: 67% of 1920x1080 is 1286.4 by 723.6 and shows as
	// 1286x724. Zero and negative percentages count as 100. Without a viewport or a client both
	// sizes are 0x0, but the percentage is still shown. The long number is the float nearest to
	// 1e30, printed in full.
	const FCase Cases[] = {
		{1920, 1080, TEXT("67"), true, true, TEXT("1286x724  (67%)"), TEXT("1920x1080")},
		{1280, 720, TEXT("50"), true, true, TEXT("640x360  (50%)"), TEXT("1280x720")},
		{1920, 1080, TEXT("0"), true, true, TEXT("1920x1080  (100%)"), TEXT("1920x1080")},
		{1920, 1080, TEXT("-20"), true, true, TEXT("1920x1080  (100%)"), TEXT("1920x1080")},
		{1920, 1080, TEXT("57.5"), true, true, TEXT("1104x621  (58%)"), TEXT("1920x1080")},
		{1920, 1080, TEXT("67"), false, true, TEXT("0x0  (67%)"), TEXT("0x0")},
		{1920, 1080, TEXT("67"), true, false, TEXT("0x0  (67%)"), TEXT("0x0")},
		// A huge percentage saturates the render size instead of overflowing it.
		{1920, 1080, TEXT("1e30"), true, true, TEXT("2147483647x2147483647  (1000000015047466219876688855040%)"),
		 TEXT("1920x1080")},
	};
	Overlay()->SetOverlayVisible(true);
	// Both pointers are kept in locals, because the loop clears the engine's own copies for some
	// cases and needs the originals to put back.
	UGameViewportClient* Client = GEngine->GameViewport;
	ASSERT_NE(Client, nullptr);
	FViewport* Window = Client->Viewport;
	ASSERT_NE(Window, nullptr);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Render);
		FHeadlessViewport::Get().SetSize(Case.Width, Case.Height);
		// Console priority outranks scalability, so applying a quality level cannot replace the
		// value under test.
		Variable(TEXT("r.ScreenPercentage"))->Set(Case.Percentage, ECVF_SetByConsole);
		Client->Viewport = Case.bViewport ? Window : nullptr;
		GEngine->GameViewport = Case.bClient ? Client : nullptr;
		ASSERT_TRUE(FramesUntilRefresh());
		EXPECT_EQ(RowNamed(TEXT("Render resolution")).Value, FString(Case.Render));
		EXPECT_EQ(RowNamed(TEXT("Output resolution")).Value, FString(Case.Output));
		// Restored in every pass, so the next case starts from a complete engine and viewport.
		Client->Viewport = Window;
		GEngine->GameViewport = Client;
	}
	FHeadlessViewport::Get().ResetForTests();
}

TEST_F(FPerfOverlayTest, MissingScreenPercentageReadsAsFullResolution)
{
	{
		// The inner scope ends before the last check, which can then see that the destructor has
		// registered the variable again.
		FMissingVariable Missing(TEXT("r.ScreenPercentage"), 100.f, false);
		// Applying a level has to cope with the missing variable too: the "Changed to" row reports
		// a scale of 100%, in agreement with the resolution row.
		Overlay()->ApplyQualityLevel(1);
		ASSERT_TRUE(FramesUntilRefresh());
		EXPECT_EQ(RowNamed(TEXT("Render resolution")).Value, FString(TEXT("1920x1080  (100%)")));
		EXPECT_EQ(RowNamed(TEXT("Changed to")).Value, FString(TEXT("Medium, 100% render scale")));
	}
	EXPECT_NE(Variable(TEXT("r.ScreenPercentage")), nullptr);
}

TEST_F(FPerfOverlayTest, AntiAliasingRowNamesTheMethod)
{
	struct FCase
	{
		const TCHAR* Value;
		const TCHAR* Expected;
	};
	// Values on either side of the known range, 6 and -1, give a question mark and must not be
	// used to index a table of names.
	const FCase Cases[] = {{TEXT("0"), TEXT("None")}, {TEXT("1"), TEXT("FXAA")}, {TEXT("2"), TEXT("TAA")},
						   {TEXT("3"), TEXT("MSAA")}, {TEXT("4"), TEXT("TSR")},	 {TEXT("5"), TEXT("SMAA")},
						   {TEXT("6"), TEXT("?")},	  {TEXT("-1"), TEXT("?")}};
	Overlay()->SetOverlayVisible(true);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Value);
		Variable(TEXT("r.AntiAliasingMethod"))->Set(Case.Value, ECVF_SetByConsole);
		ASSERT_TRUE(FramesUntilRefresh());
		EXPECT_EQ(RowNamed(TEXT("Anti-aliasing")).Value, FString(Case.Expected));
	}
	// Declared after the loop, which still needs the variable. A missing variable reads as method
	// 0, hence None, and not as the default of 4, which would be TSR.
	FMissingVariable Missing(TEXT("r.AntiAliasingMethod"), 4.f, true);
	ASSERT_TRUE(FramesUntilRefresh());
	EXPECT_EQ(RowNamed(TEXT("Anti-aliasing")).Value, FString(TEXT("None")));
}

TEST_F(FPerfOverlayTest, HardwareNamesAreCutToThirtySixCharacters)
{
	// The name has 40 characters: ten digits and 26 small letters make up the 36 that are kept,
	// and ABCD is cut off.
	GRHIAdapterName = TEXT("0123456789abcdefghijklmnopqrstuvwxyzABCD");
	Overlay()->SetOverlayVisible(true);
	ASSERT_TRUE(FramesUntilRefresh());
	EXPECT_EQ(RowNamed(TEXT("GPU"), 1).Value, FString(TEXT("0123456789abcdefghijklmnopqrstuvwxyz")));
	// The processor differs between machines, so the expected text comes from the same helper; the
	// next test checks that helper against fixed strings. The check for an empty value keeps two
	// empty strings from passing as equal.
	EXPECT_EQ(RowNamed(TEXT("CPU")).Value, UTKVPerfOverlaySubsystem::PanelCpuName(FPlatformMisc::GetCPUBrand()));
	EXPECT_FALSE(RowNamed(TEXT("CPU")).Value.IsEmpty());
}

TEST(FPerfOverlayNameTest, CpuNameIsTrimmedThenCut)
{
	struct FCase
	{
		const TCHAR* Brand;
		const TCHAR* Expected;
	};
	// Trimming has to come first: in the first case the two leading spaces would otherwise use up
	// two of the 36 characters and the text would end at "3". The second name has 35 characters
	// and stays whole. Tabs are trimmed like spaces.
	const FCase Cases[] = {
		{TEXT("  Intel(R) Core(TM) i7-9700K CPU @ 3.60GHz  "), TEXT("Intel(R) Core(TM) i7-9700K CPU @ 3.6")},
		{TEXT("AMD Ryzen 9 5950X 16-Core Processor"), TEXT("AMD Ryzen 9 5950X 16-Core Processor")},
		{TEXT("\tshort\t"), TEXT("short")},
		{TEXT(""), TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UTKVPerfOverlaySubsystem::PanelCpuName(Case.Brand), FString(Case.Expected)) << Case.Brand;
	}
}

TEST(FPerfOverlayDumpTest, RowDumpPutsHeadingsOnNewLines)
{
	TArray<FOverlayRow> Rows;
	const auto Add = [&Rows](const TCHAR* Label, const TCHAR* Value, bool bHeader)
	{
		// The reference is valid only until the array grows again, so the row is filled before the
		// next Add.
		FOverlayRow& Row = Rows.AddDefaulted_GetRef();
		Row.LabelText = Label;
		Row.ValueText = Value;
		Row.bHeader = bHeader;
	};
	Add(TEXT("PERFORMANCE"), TEXT("F3 hide   F6/F7 quality -/+"), true);
	Add(TEXT("FPS"), TEXT("60"), false);
	Add(TEXT("SETTINGS"), TEXT(""), true);
	Add(TEXT("CPU"), TEXT("x"), false);
	// Every row ends with the separator, the last one included, and a heading is preceded by a
	// line break and two spaces. An empty value still gets its colon and space, which leaves two
	// spaces after "SETTINGS:".
	EXPECT_EQ(UTKVPerfOverlaySubsystem::ComposeRowDump(Rows),
			  FString(TEXT("\n  PERFORMANCE: F3 hide   F6/F7 quality -/+ | FPS: 60 | \n  SETTINGS:  | CPU: x | ")));
	EXPECT_EQ(UTKVPerfOverlaySubsystem::ComposeRowDump({}), FString());
}
