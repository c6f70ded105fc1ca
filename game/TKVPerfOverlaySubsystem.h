#pragma once

#include "CoreMinimal.h"
#include "Subsystems/WorldSubsystem.h"
#include "Templates/SharedPointer.h"
#include "TKVPerfOverlaySubsystem.generated.h"

class APlayerController;
class FGpuPassTimer;
class UTKVPerfOverlayWidget;

/// One line of the performance panel.
struct FOverlayRow
{
	/// Left column text.
	FString LabelText;
	/// Right column text; may be empty (a heading without a value).
	FString ValueText;
	/// Colour of the value text.
	FLinearColor ValueColor = FLinearColor(1.f, 1.f, 1.f, 1.f);
	/// A section heading: its label is shown bold in the heading colour.
	bool bHeader = false;
};

/**
 * The built-in performance panel and quality switch of a game or play-in-editor world. Each frame it polls, on the
 * world's first player controller, F3 (show or hide the panel), F6 and F7 (overall scalability one step down or up,
 * with the screen percentage the demo director prescribes for the level). While the panel is shown it averages
 * frame, thread and GPU times over windows of at least 0.5 s and then rewrites the panel: timings, what bounds the
 * frame, the GPU pass breakdown and the quality settings. It keeps ticking while the game is paused.
 */
UCLASS()
class DUSKVALE_API UTKVPerfOverlaySubsystem : public UTickableWorldSubsystem
{
	GENERATED_BODY()

public:
	/// Z-order of the panel in the viewport: above every other widget of the demo.
	static constexpr int32 PanelZOrder = 1000;
	/// The statistics window: the panel is rewritten once this much application time has been gathered.
	static constexpr double RefreshSeconds = 0.5;
	/// How long the "Changed to" row stays after a quality change, seconds of real time.
	static constexpr double ChangeNoteSeconds = 4.0;

	UTKVPerfOverlaySubsystem();
	/// Releases the GPU pass timing if de-initialisation did not.
	virtual ~UTKVPerfOverlaySubsystem() override;

	/// True only for a game or play-in-editor world (the demo's world subsystems share one test).
	virtual bool ShouldCreateSubsystem(UObject* Outer) const override;
	/// Shows the panel at once when the command line holds "showstats".
	virtual void OnWorldBeginPlay(UWorld& InWorld) override;
	/// Switches the GPU pass timing off, waits for the render thread and releases the timing. The panel widget
	/// stays where it is (it leaves the screen with its world).
	virtual void Deinitialize() override;

	/// Keys, quality steps, statistics and the refresh every RefreshSeconds. DeltaTime is not used: the window
	/// counts the application's frame time, which neither pause nor time dilation changes.
	virtual void Tick(float DeltaTime) override;
	virtual TStatId GetStatId() const override;
	/// True: the panel keeps updating while the game is paused.
	virtual bool IsTickableWhenPaused() const override { return true; }

	/// Shows the panel (making the GPU pass timing and the widget when missing, switching the timing on and
	/// starting a new window) or hides it (timing off, widget off screen; both kept, the window kept as it is).
	void SetOverlayVisible(bool bShow);
	/// Sets and saves the overall scalability level Level (0 low to 3 epic), sets r.ScreenPercentage from the first
	/// director's settings, notes the change on the panel and shows it. Nothing without a game user settings object.
	void ApplyQualityLevel(int32 Level);
	/// Builds every row from the window's statistics, hands them to the panel and starts a new window (the window's
	/// time excepted). Nothing, and the window kept, without a widget or with no frame gathered.
	void RefreshOverlay();

	/// The colour of a timing value in milliseconds: red above 33.4, yellow above 16.7, green otherwise.
	static FLinearColor TimingColor(double Milliseconds);
	/// What bounds the frame, in milliseconds: "GPU", "Game thread", "Render thread" or "RHI thread"; ties go to
	/// the GPU first, then the game thread, then the render thread.
	static const TCHAR* BoundBy(double FrameMs, double GameMs, double RenderMs, double RHIMs, double GpuMs);
	/// The processor's name as the panel shows it: surrounding whitespace removed, then the first 36 characters.
	static FString PanelCpuName(const FString& CpuBrand);
	/// The "logstats" line of a set of rows: "<prefix><label>: <value> | " per row, the prefix a new line and two
	/// spaces for a heading.
	static FString ComposeRowDump(const TArray<FOverlayRow>& Rows);

private:
	friend struct FTKVPerfOverlaySubsystemTestAccess;

	void ResetWindow();
	/// The quality steps of one frame's keys (F7 before F6).
	void PollKeys(APlayerController& Controller);
	/// Screen percentage the first director prescribes for Level; 0 without a director.
	float DirectorScreenPercentage(int32 Level) const;
	void AddGpuPassRows(TArray<FOverlayRow>& Rows, double GpuMs) const;
	void AddSettingsRows(TArray<FOverlayRow>& Rows) const;

	/// The panel; made the first time it is shown while a player controller exists.
	UPROPERTY(Instanced)
	TObjectPtr<UTKVPerfOverlayWidget> Widget;

	/// Made the first time the panel is shown, released at de-initialisation.
	TSharedPtr<FGpuPassTimer, ESPMode::ThreadSafe> GpuTimer;

	/// The panel is meant to be on screen and statistics are being gathered.
	bool bOverlayVisible = false;
	/// Text of the last quality change, for the "Changed to" row.
	FString ChangedText;
	/// FPlatformTime::Seconds() when ChangedText was set.
	double ChangedTime = 0.0;

	// The statistics window: seconds for the frame times, milliseconds for the thread and GPU sums.
	double WindowTime = 0.0;
	double FrameTimeSum = 0.0;
	double WorstFrameTime = 0.0;
	int32 FrameCount = 0;
	double GameThreadMsSum = 0.0;
	double RenderThreadMsSum = 0.0;
	double RHIThreadMsSum = 0.0;
	double GpuMsSum = 0.0;
};
