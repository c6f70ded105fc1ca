#include "TKVPerfOverlaySubsystem.h"

#include "DynamicRHI.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/GameUserSettings.h"
#include "GameFramework/PlayerController.h"
#include "GpuPassTimer.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformMisc.h"
#include "HAL/PlatformTime.h"
#include "InputCoreTypes.h"
#include "Misc/App.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Parse.h"
#include "RHI.h"
#include "RenderCore.h"
#include "RenderingThread.h"
#include "SceneViewExtension.h"
#include "TKVDemoDirector.h"
#include "TKVDemoProgressSubsystem.h"
#include "TKVPerfOverlayWidget.h"
#include "TKVScanPulseSubsystem.h"
#include "UnrealClient.h"

#include <limits>

DEFINE_LOG_CATEGORY_STATIC(LogTKVPerfOverlay, Log, All);

namespace
{
	const FLinearColor RedTiming(1.0f, 0.4f, 0.35f, 1.0f);
	const FLinearColor YellowTiming(1.0f, 0.85f, 0.3f, 1.0f);
	const FLinearColor GreenTiming(0.45f, 1.0f, 0.5f, 1.0f);
	const FLinearColor ChangedColor(0.4f, 0.85f, 1.0f, 1.0f);
	const FLinearColor BoundByColor(0.85f, 0.88f, 0.95f, 1.0f);
	const FLinearColor SectionColor(0.9f, 0.92f, 0.96f, 1.0f);
	const FLinearColor OtherColor(0.7f, 0.72f, 0.76f, 1.0f);
	const FLinearColor SettingColor(1.0f, 1.0f, 1.0f, 1.0f);
	const FLinearColor HeadingColor(1.0f, 0.72f, 0.25f, 1.0f);

	// Sections and the remainder below this many milliseconds get no row of their own.
	constexpr double MinPassRowMs = 0.05;
	constexpr int32 MaxHardwareNameChars = 36;

	const TCHAR* const ChangeLevelNames[] = {TEXT("Low"), TEXT("Medium"), TEXT("High"), TEXT("Epic")};
	const TCHAR* const ScalabilityNames[] = {TEXT("Low"), TEXT("Medium"), TEXT("High"), TEXT("Epic"),
											 TEXT("Cinematic")};
	const TCHAR* const AntiAliasingNames[] = {TEXT("None"), TEXT("FXAA"), TEXT("TAA"),
											  TEXT("MSAA"), TEXT("TSR"),  TEXT("SMAA")};

	void AddRow(TArray<FOverlayRow>& Rows, const FString& LabelText, const FString& ValueText,
				const FLinearColor& ValueColor)
	{
		FOverlayRow& Row = Rows.AddDefaulted_GetRef();
		Row.LabelText = LabelText;
		Row.ValueText = ValueText;
		Row.ValueColor = ValueColor;
	}

	void AddHeader(TArray<FOverlayRow>& Rows, const FString& LabelText, const FString& ValueText)
	{
		AddRow(Rows, LabelText, ValueText, HeadingColor);
		Rows.Last().bHeader = true;
	}

	/// Milliseconds of a span of FPlatformTime::Cycles(), in single precision as the engine's unit stats keep it.
	float CyclesToMs(uint32 Cycles)
	{
		return static_cast<float>(static_cast<double>(Cycles) * FPlatformTime::GetSecondsPerCycle() * 1000.0);
	}

	/// Round half up, saturated to int32: a huge screen percentage must not overflow the conversion.
	int32 RoundHalfUpSaturated(float Value)
	{
		const float Rounded = FMath::FloorToFloat(Value + 0.5f);
		if (!(Rounded >= 0.f))
		{
			// Not a number (0 x infinity) or negative: no pixels.
			return 0;
		}
		// 2^31 is the first float outside int32.
		return Rounded >= 2147483648.f ? std::numeric_limits<int32>::max() : static_cast<int32>(Rounded);
	}

	/// The first player controller of the world (the first entry of its list), or null.
	APlayerController* FirstPlayerController(const UWorld* World)
	{
		return World ? World->GetFirstPlayerController() : nullptr;
	}
} // namespace

UTKVPerfOverlaySubsystem::UTKVPerfOverlaySubsystem() {}

UTKVPerfOverlaySubsystem::~UTKVPerfOverlaySubsystem()
{
	if (GpuTimer)
	{
		// De-initialisation normally did this; never free the timing under a render-thread hook.
		GpuTimer->bTimingActive.exchange(false);
		FlushRenderingCommands();
		GpuTimer.Reset();
	}
}

bool UTKVPerfOverlaySubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
	return UTKVScanPulseSubsystem::ShouldCreateForWorld(Outer);
}

void UTKVPerfOverlaySubsystem::OnWorldBeginPlay(UWorld& InWorld)
{
	Super::OnWorldBeginPlay(InWorld);
	if (FParse::Param(FCommandLine::Get(), TEXT("showstats")))
	{
		SetOverlayVisible(true);
	}
}

void UTKVPerfOverlaySubsystem::Deinitialize()
{
	if (GpuTimer)
	{
		// Inactive first, then wait for the render thread, so no hook of the timing runs while it is freed.
		GpuTimer->bTimingActive.exchange(false);
		FlushRenderingCommands();
		GpuTimer.Reset();
	}
	Super::Deinitialize();
}

TStatId UTKVPerfOverlaySubsystem::GetStatId() const
{
	return TStatId();
}

void UTKVPerfOverlaySubsystem::SetOverlayVisible(bool bShow)
{
	bOverlayVisible = bShow;
	APlayerController* Controller = FirstPlayerController(GetWorld());

	if (!bShow)
	{
		if (GpuTimer)
		{
			GpuTimer->bTimingActive.exchange(false);
		}
		if (Widget)
		{
			Widget->RemoveFromParent();
		}
		return;
	}

	if (!GpuTimer)
	{
		GpuTimer = FSceneViewExtensions::NewExtension<FGpuPassTimer>();
	}
	GpuTimer->bTimingActive.exchange(true);

	if (!Widget && Controller)
	{
		Widget = CreateWidget<UTKVPerfOverlayWidget>(Controller, UTKVPerfOverlayWidget::StaticClass());
	}
	if (Widget && !Widget->IsInViewport())
	{
		Widget->AddToViewport(PanelZOrder);
	}
	ResetWindow();
}

void UTKVPerfOverlaySubsystem::Tick(float /*DeltaTime*/)
{
	if (APlayerController* Controller = FirstPlayerController(GetWorld()))
	{
		PollKeys(*Controller);
	}
	if (!bOverlayVisible)
	{
		return;
	}
	if (Widget && !Widget->IsInViewport())
	{
		Widget->AddToViewport(PanelZOrder);
	}

	const double FrameSeconds = FApp::GetDeltaTime();
	FrameTimeSum += FrameSeconds;
	WorstFrameTime = FMath::Max(WorstFrameTime, FrameSeconds);
	GameThreadMsSum += CyclesToMs(GGameThreadTime);
	RenderThreadMsSum += CyclesToMs(GRenderThreadTime);
	RHIThreadMsSum += CyclesToMs(GRHIThreadTime);
	GpuMsSum += CyclesToMs(RHIGetGPUFrameCycles(0));
	WindowTime += FrameSeconds;
	++FrameCount;

	if (WindowTime >= RefreshSeconds)
	{
		RefreshOverlay();
		WindowTime = 0.0;
	}
}

void UTKVPerfOverlaySubsystem::PollKeys(APlayerController& Controller)
{
	if (Controller.WasInputKeyJustPressed(EKeys::F3))
	{
		SetOverlayVisible(!bOverlayVisible);
	}

	int32 Step = 0;
	if (Controller.WasInputKeyJustPressed(EKeys::F7))
	{
		Step = 1;
	}
	else if (Controller.WasInputKeyJustPressed(EKeys::F6))
	{
		Step = -1;
	}
	if (Step == 0)
	{
		return;
	}

	int32 CurrentLevel = 2;
	if (const UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings())
	{
		CurrentLevel = Settings->GetOverallScalabilityLevel();
		if (CurrentLevel < 0 || CurrentLevel > 3)
		{
			// A custom mix of groups, or cinematic: step from the shadow quality instead.
			CurrentLevel = FMath::Clamp(Settings->GetShadowQuality(), 0, 3);
		}
	}
	// Runs at the ends too, so the note and the saved level are refreshed even when the level stays.
	ApplyQualityLevel(FMath::Clamp(CurrentLevel + Step, 0, 3));
}

void UTKVPerfOverlaySubsystem::ApplyQualityLevel(int32 Level)
{
	UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings();
	if (!Settings)
	{
		return;
	}
	Level = FMath::Clamp(Level, 0, 3);
	Settings->SetOverallScalabilityLevel(Level);
	Settings->ApplyNonResolutionSettings();
	Settings->SaveSettings();

	float Percentage = DirectorScreenPercentage(Level);
	if (Percentage > 0.f)
	{
		if (IConsoleVariable* ScreenPercentage = IConsoleManager::Get().FindConsoleVariable(TEXT("r.ScreenPercentage")))
		{
			// Set from code and unrounded ("%g"), unlike the director's rounded console command.
			ScreenPercentage->Set(*FString::Printf(TEXT("%g"), Percentage), ECVF_SetByCode);
		}
	}
	else
	{
		// Nothing prescribed: the variable stays, and the note reads as full resolution.
		Percentage = 100.f;
	}

	ChangedText = FString::Printf(TEXT("%s, %.0f%% render scale"), ChangeLevelNames[Level], Percentage);
	ChangedTime = FPlatformTime::Seconds();

	if (!bOverlayVisible)
	{
		SetOverlayVisible(true);
	}
	ResetWindow();
}

float UTKVPerfOverlaySubsystem::DirectorScreenPercentage(int32 Level) const
{
	UWorld* World = GetWorld();
	if (!World)
	{
		return 0.f;
	}
	// Only the first director counts, as it is the one whose begin play set the level's render settings.
	for (TActorIterator<ATKVDemoDirector> It(World); It; ++It)
	{
		const ATKVDemoDirector* Director = *It;
		if (!Director->bScreenPercentageFromScalability)
		{
			return Director->GameScreenPercentage;
		}
		const FVector4& PerLevel = Director->ScreenPercentagePerScalability;
		const double ByLevel[] = {PerLevel.X, PerLevel.Y, PerLevel.Z, PerLevel.W};
		return static_cast<float>(ByLevel[FMath::Clamp(Level, 0, 3)]);
	}
	return 0.f;
}

void UTKVPerfOverlaySubsystem::RefreshOverlay()
{
	if (!Widget || FrameCount == 0)
	{
		return;
	}

	const double Count = static_cast<double>(FrameCount);
	const double FrameMs = FrameTimeSum / Count * 1000.0;
	const double Fps = FrameMs > 0.0 ? 1000.0 / FrameMs : 0.0;
	const double WorstMs = WorstFrameTime * 1000.0;
	const double GameMs = GameThreadMsSum / Count;
	const double RenderMs = RenderThreadMsSum / Count;
	const double RHIMs = RHIThreadMsSum / Count;
	const double GpuMs = GpuMsSum / Count;

	TArray<FOverlayRow> Rows;
	AddHeader(Rows, TEXT("PERFORMANCE"), TEXT("F3 hide   F6/F7 quality -/+"));
	if (!ChangedText.IsEmpty() && FPlatformTime::Seconds() - ChangedTime < ChangeNoteSeconds)
	{
		AddRow(Rows, TEXT("Changed to"), ChangedText, ChangedColor);
	}
	// The frame-rate row takes its colour from the frame time, not from the rate.
	AddRow(Rows, TEXT("FPS"), FString::Printf(TEXT("%.0f"), Fps), TimingColor(FrameMs));
	AddRow(Rows, TEXT("Frame"), FString::Printf(TEXT("%.1f ms   (worst %.1f)"), FrameMs, WorstMs),
		   TimingColor(FrameMs));
	AddRow(Rows, TEXT("Game thread"), FString::Printf(TEXT("%.1f ms"), GameMs), TimingColor(GameMs));
	AddRow(Rows, TEXT("Render thread"), FString::Printf(TEXT("%.1f ms"), RenderMs), TimingColor(RenderMs));
	AddRow(Rows, TEXT("RHI thread"), FString::Printf(TEXT("%.1f ms"), RHIMs), TimingColor(RHIMs));
	AddRow(Rows, TEXT("GPU"), FString::Printf(TEXT("%.1f ms"), GpuMs), TimingColor(GpuMs));
	AddRow(Rows, TEXT("Bound by"), BoundBy(FrameMs, GameMs, RenderMs, RHIMs, GpuMs), BoundByColor);
	AddGpuPassRows(Rows, GpuMs);
	AddSettingsRows(Rows);

	Widget->SetRows(Rows);

	// Looked up once per process, at the first refresh that builds rows.
	static const bool bLogStats = FParse::Param(FCommandLine::Get(), TEXT("logstats"));
	if (bLogStats)
	{
		UE_LOG(LogTKVPerfOverlay, Log, TEXT("%s"), *ComposeRowDump(Rows));
	}

	const double KeptWindowTime = WindowTime;
	ResetWindow();
	WindowTime = KeptWindowTime;
}

void UTKVPerfOverlaySubsystem::AddGpuPassRows(TArray<FOverlayRow>& Rows, double GpuMs) const
{
	double Averages[FGpuPassTimer::NumSections] = {};
	const int32 Resolved = GpuTimer ? GpuTimer->ConsumeAverages(Averages) : 0;

	const TCHAR* Heading = TEXT("ms");
	if (Resolved < 1)
	{
		Heading = GSupportsTimestampRenderQueries ? TEXT("measuring...") : TEXT("not supported");
	}
	AddHeader(Rows, TEXT("GPU PASSES"), Heading);
	if (Resolved < 1)
	{
		return;
	}

	const auto Share = [GpuMs](double Ms) { return GpuMs > 0.0 ? Ms / GpuMs * 100.0 : 0.0; };
	// The remainder subtracts every section, also those too small for a row of their own.
	double SectionSum = 0.0;
	for (int32 Section = 0; Section < FGpuPassTimer::NumSections; ++Section)
	{
		const double Ms = Averages[Section];
		SectionSum += Ms;
		if (Ms >= MinPassRowMs)
		{
			AddRow(Rows, FGpuPassTimer::GetSectionLabel(Section),
				   FString::Printf(TEXT("%5.2f   %3.0f%%"), Ms, Share(Ms)), SectionColor);
		}
	}
	const double OtherMs = GpuMs - SectionSum;
	if (OtherMs >= MinPassRowMs)
	{
		AddRow(Rows, TEXT("Other (UI, sim, present)"),
			   FString::Printf(TEXT("%5.2f   %3.0f%%"), OtherMs, Share(OtherMs)), OtherColor);
	}
}

void UTKVPerfOverlaySubsystem::AddSettingsRows(TArray<FOverlayRow>& Rows) const
{
	AddHeader(Rows, TEXT("SETTINGS"), FString());

	FString Scalability(TEXT("?"));
	if (const UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings())
	{
		const int32 Level = Settings->GetOverallScalabilityLevel();
		Scalability = Level >= 0 && Level <= 4 ? ScalabilityNames[Level] : TEXT("Custom");
		// A failed read counts as not detected.
		bool bAutoDetected = false;
		GConfig->GetBool(UTKVDemoProgressSubsystem::ConfigSection, UTKVDemoProgressSubsystem::AutoDetectedKey,
						 bAutoDetected, GGameUserSettingsIni);
		if (bAutoDetected && Settings->LastGPUBenchmarkResult > 0.f)
		{
			Scalability += FString::Printf(TEXT("   (auto, GPU index %.0f)"), Settings->LastGPUBenchmarkResult);
		}
	}
	AddRow(Rows, TEXT("Scalability"), Scalability, SettingColor);

	float Percentage = 100.f;
	if (const IConsoleVariable* ScreenPercentage =
			IConsoleManager::Get().FindConsoleVariable(TEXT("r.ScreenPercentage")))
	{
		const float Value = ScreenPercentage->GetFloat();
		Percentage = Value > 0.f ? Value : 100.f;
	}
	FIntPoint Output(0, 0);
	if (GEngine && GEngine->GameViewport && GEngine->GameViewport->Viewport)
	{
		Output = GEngine->GameViewport->Viewport->GetSizeXY();
	}
	// In single precision, halves up, as the renderer sizes its view.
	const int32 RenderX = RoundHalfUpSaturated(static_cast<float>(Output.X) * Percentage / 100.f);
	const int32 RenderY = RoundHalfUpSaturated(static_cast<float>(Output.Y) * Percentage / 100.f);
	AddRow(Rows, TEXT("Render resolution"), FString::Printf(TEXT("%dx%d  (%.0f%%)"), RenderX, RenderY, Percentage),
		   SettingColor);
	AddRow(Rows, TEXT("Output resolution"), FString::Printf(TEXT("%dx%d"), Output.X, Output.Y), SettingColor);

	FString AntiAliasing(TEXT("None"));
	if (const IConsoleVariable* Method = IConsoleManager::Get().FindConsoleVariable(TEXT("r.AntiAliasingMethod")))
	{
		const int32 Value = Method->GetInt();
		AntiAliasing = Value >= 0 && Value <= 5 ? AntiAliasingNames[Value] : TEXT("?");
	}
	AddRow(Rows, TEXT("Anti-aliasing"), AntiAliasing, SettingColor);

	AddRow(Rows, TEXT("GPU"), GRHIAdapterName.Left(MaxHardwareNameChars), SettingColor);
	AddRow(Rows, TEXT("CPU"), PanelCpuName(FPlatformMisc::GetCPUBrand()), SettingColor);
}

void UTKVPerfOverlaySubsystem::ResetWindow()
{
	WindowTime = 0.0;
	FrameTimeSum = 0.0;
	WorstFrameTime = 0.0;
	FrameCount = 0;
	GameThreadMsSum = 0.0;
	RenderThreadMsSum = 0.0;
	RHIThreadMsSum = 0.0;
	GpuMsSum = 0.0;
}

FLinearColor UTKVPerfOverlaySubsystem::TimingColor(double Milliseconds)
{
	if (Milliseconds > 33.4)
	{
		return RedTiming;
	}
	if (Milliseconds > 16.7)
	{
		return YellowTiming;
	}
	return GreenTiming;
}

const TCHAR* UTKVPerfOverlaySubsystem::BoundBy(double FrameMs, double GameMs, double RenderMs, double RHIMs,
											   double GpuMs)
{
	if (GpuMs >= 0.85 * FrameMs || GpuMs >= FMath::Max(RenderMs, FMath::Max(GameMs, RHIMs)))
	{
		return TEXT("GPU");
	}
	if (GameMs >= FMath::Max(RHIMs, RenderMs))
	{
		return TEXT("Game thread");
	}
	if (RenderMs >= RHIMs)
	{
		return TEXT("Render thread");
	}
	return TEXT("RHI thread");
}

FString UTKVPerfOverlaySubsystem::PanelCpuName(const FString& CpuBrand)
{
	return CpuBrand.TrimStartAndEnd().Left(MaxHardwareNameChars);
}

FString UTKVPerfOverlaySubsystem::ComposeRowDump(const TArray<FOverlayRow>& Rows)
{
	FString Line;
	for (const FOverlayRow& Row : Rows)
	{
		Line +=
			FString::Printf(TEXT("%s%s: %s | "), Row.bHeader ? TEXT("\n  ") : TEXT(""), *Row.LabelText, *Row.ValueText);
	}
	return Line;
}
