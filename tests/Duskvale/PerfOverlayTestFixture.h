#pragma once

#include "DuskvaleTestFixture.h"

#include "TKVPerfOverlaySubsystem.h"
#include "InputCoreTypes.h"

#include <initializer_list>

class FGpuPassTimer;
class UTKVPerfOverlayWidget;

/// The overlay's private state, for what no output shows (the statistics window, the objects it holds).
struct FTKVPerfOverlaySubsystemTestAccess
{
	static UTKVPerfOverlayWidget* Widget(const UTKVPerfOverlaySubsystem& Overlay) { return Overlay.Widget; }
	static FGpuPassTimer* Timer(const UTKVPerfOverlaySubsystem& Overlay) { return Overlay.GpuTimer.Get(); }
	static TWeakPtr<FGpuPassTimer, ESPMode::ThreadSafe> WeakTimer(const UTKVPerfOverlaySubsystem& Overlay)
	{
		return Overlay.GpuTimer;
	}
	static bool IsVisible(const UTKVPerfOverlaySubsystem& Overlay) { return Overlay.bOverlayVisible; }
	static int32 FrameCount(const UTKVPerfOverlaySubsystem& Overlay) { return Overlay.FrameCount; }
	static double WindowTime(const UTKVPerfOverlaySubsystem& Overlay) { return Overlay.WindowTime; }
	static double FrameTimeSum(const UTKVPerfOverlaySubsystem& Overlay) { return Overlay.FrameTimeSum; }
	static double GameThreadMsSum(const UTKVPerfOverlaySubsystem& Overlay) { return Overlay.GameThreadMsSum; }
	static const FString& ChangedText(const UTKVPerfOverlaySubsystem& Overlay) { return Overlay.ChangedText; }
};

/// One line of the panel as the player sees it.
struct FShownRow
{
	FString Label;
	FString Value;
	FLinearColor ValueColor;
	/// Drawn as a heading (bold label).
	bool bHeading = false;
};

/**
 * An empty game world with its player controller and the overlay subsystem. Frame statistics are fixed by the test
 * (SetTimingsMs), the platform clock is manual (starting at 1000 s) and frames are 1/64 s, so 32 frames make one
 * statistics window exactly.
 */
class FPerfOverlayTest : public FDuskvaleWorldTest
{
protected:
	static constexpr float Step = 1.f / 64.f;

	void SetUp() override;
	void TearDown() override;

	UTKVPerfOverlaySubsystem* Overlay() const;
	UTKVPerfOverlayWidget* Panel() const;

	/// Fixes the published thread and GPU times, milliseconds.
	static void SetTimingsMs(double GameMs, double RenderMs, double RHIMs, double GpuMs);
	/// Holds Keys down for one frame of Step (they were up before), then releases them.
	void PressInOneFrame(std::initializer_list<FKey> Keys);
	/// Frames of DeltaSeconds until the overlay refreshes (its window starts over after gathering), each waiting for
	/// the render thread; false when none came within MaxFrames.
	bool FramesUntilRefresh(float DeltaSeconds = Step, int32 MaxFrames = 400);

	/// The lines the panel shows (collapsed ones left out), top to bottom; empty without a panel.
	TArray<FShownRow> ShownRows() const;
	/// The shown row with Label (the Nth of that label, counting from 0); fails the test when missing.
	FShownRow RowNamed(const TCHAR* Label, int32 Nth = 0) const;
	/// Whether a row with Label is shown.
	bool HasRow(const TCHAR* Label) const;

	/// Expects two colours to be equal channel by channel.
	static void ExpectColor(const FLinearColor& Actual, const FLinearColor& Expected);
};
