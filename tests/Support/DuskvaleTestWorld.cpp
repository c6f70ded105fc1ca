#include "DuskvaleTestWorld.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Headless/RenderRecordLog.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "HAL/PlatformTime.h"
#include "Headless/ProcessCaches.h"

namespace
{
	/// The latest platform-clock reading at the end of a test world (the manual clock of a test may run ahead of
	/// the real one).
	double GLatestClockReading = 0.0;
} // namespace

void FDuskvaleTestWorld::SetUp()
{
	FProcessCaches::ResetAll();
	// Tests read what the system did: the layer's records keep it (a normal run keeps nothing).
	UE::Headless::SetRecordsEnabled(true);
}

void FDuskvaleTestWorld::TearDown()
{
	StopEngine();
	GLatestClockReading = FMath::Max(GLatestClockReading, FPlatformTime::Seconds());
	FProcessCaches::ResetAll();
}

bool FDuskvaleTestWorld::StartEngine(const FString& Map, bool bExpectFailure)
{
	FEngineLoopParams Params = EngineParams;
	Params.StartupMap = Map;
	LastError.Empty();
	const bool bOk = Loop.Init(Params, &LastError);
	if (!bExpectFailure)
	{
		EXPECT_TRUE(bOk) << *LastError;
	}
	return bOk;
}

void FDuskvaleTestWorld::StopEngine()
{
	Loop.Exit();
}

void FDuskvaleTestWorld::Frame()
{
	Loop.Tick();
}

void FDuskvaleTestWorld::Frame(float DeltaSeconds)
{
	Loop.Tick(DeltaSeconds);
}

void FDuskvaleTestWorld::Frames(int32 Count)
{
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Loop.Tick();
	}
}

void FDuskvaleTestWorld::Frames(int32 Count, float DeltaSeconds)
{
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Loop.Tick(DeltaSeconds);
	}
}

bool FDuskvaleTestWorld::RunUntil(const TFunction<bool()>& Done, float MaxSeconds)
{
	// The small margin keeps a whole number of frames (2 s of 1/60 s) from rounding down to one less.
	const int32 MaxFrames = int32(MaxSeconds / Loop.GetFixedDeltaSeconds() + 1e-3f) + 1;
	for (int32 Index = 0; Index < MaxFrames; ++Index)
	{
		if (Done())
		{
			return true;
		}
		Loop.Tick();
	}
	return Done();
}

UWorld* FDuskvaleTestWorld::World() const
{
	return Loop.GetWorld();
}

UGameInstance* FDuskvaleTestWorld::GameInstance() const
{
	return Loop.GetGameInstance();
}

APlayerController* FDuskvaleTestWorld::PC() const
{
	return World() ? World()->GetFirstPlayerController() : nullptr;
}

APawn* FDuskvaleTestWorld::PlayerPawn() const
{
	return PC() ? PC()->GetPawn() : nullptr;
}

const TArray<FOnScreenMessageRecord>& FDuskvaleTestWorld::Messages() const
{
	static const TArray<FOnScreenMessageRecord> None;
	return GEngine ? GEngine->GetOnScreenMessageLog() : None;
}

TArray<FString> FDuskvaleTestWorld::MessageTexts() const
{
	TArray<FString> Texts;
	for (const FOnScreenMessageRecord& Record : Messages())
	{
		Texts.Add(Record.Message);
	}
	return Texts;
}

void FDuskvaleTestWorld::MovePlatformClock(double Seconds)
{
	if (!FPlatformTime::IsManualClock())
	{
		FPlatformTime::InstallManualClock(FMath::Max(FPlatformTime::Seconds(), GLatestClockReading));
	}
	FPlatformTime::AdvanceManualClock(FMath::Max(Seconds, 0.0));
}
