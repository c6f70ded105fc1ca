#include "Headless/EngineLoop.h"

#include "CoreGlobals.h"

#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "UObject/Class.h"
#include "Headless/ObjectArena.h"
#include "UObject/Package.h"

namespace
{
	bool GEngineExitRequested = false;
}

void RequestEngineExit(const FString& ReasonString)
{
	UE_LOG(LogTemp, Log, TEXT("Exit requested: %s"), *ReasonString);
	GEngineExitRequested = true;
}

bool IsEngineExitRequested()
{
	return GEngineExitRequested;
}

FEngineLoop::FEngineLoop() = default;

FEngineLoop::~FEngineLoop()
{
	Exit();
}

bool FEngineLoop::Init(const FEngineLoopParams& Params, FString* OutError)
{
	Exit();
	GEngineExitRequested = false;
	FrameCount = 0;
	FixedDeltaSeconds = Params.FixedDeltaSeconds > 0.f ? Params.FixedDeltaSeconds : 1.f / 60.f;

	Engine = NewObject<UGameEngine>(GetTransientPackage(), UGameEngine::StaticClass(), FName(TEXT("GameEngine")));
	GEngine = Engine;
	if (Params.GameInstanceClass && Params.GameInstanceClass->IsChildOf(UGameInstance::StaticClass()))
	{
		Engine->GameInstanceClass = Params.GameInstanceClass;
	}
	if (Params.DefaultGameModeClass && Params.DefaultGameModeClass->IsChildOf(AGameModeBase::StaticClass()))
	{
		Engine->DefaultGameModeClass = Params.DefaultGameModeClass;
	}
	Engine->Init();

	FString URL = Params.StartupMap;
	if (!Params.Options.IsEmpty())
	{
		URL += Params.Options.StartsWith(TEXT("?")) ? Params.Options : FString(TEXT("?")) + Params.Options;
	}
	FString Error;
	const bool bSuccess = Engine->Start(URL, Error);
	if (!bSuccess && OutError)
	{
		*OutError = Error;
	}
	return bSuccess;
}

void FEngineLoop::Tick()
{
	Tick(FixedDeltaSeconds);
}

void FEngineLoop::Tick(float DeltaSeconds)
{
	if (!Engine)
	{
		return;
	}
	Engine->Tick(DeltaSeconds);
	++FrameCount;
	// The engine's process-wide frame number, read by code that has no engine loop at hand.
	++GFrameCounter;
}

void FEngineLoop::TickFrames(int32 NumFrames)
{
	for (int32 Frame = 0; Frame < NumFrames; ++Frame)
	{
		Tick();
	}
}

void FEngineLoop::Exit()
{
	if (!Engine)
	{
		return;
	}
	Engine->PreExit();
	UGameEngine* OldEngine = Engine;
	Engine = nullptr;
	if (GEngine == OldEngine)
	{
		GEngine = nullptr;
	}
	FObjectArena::ReclaimObjectsWithin(OldEngine);
	FrameCount = 0;
}

UWorld* FEngineLoop::GetWorld() const
{
	return Engine ? Engine->GetGameWorld() : nullptr;
}

UGameInstance* FEngineLoop::GetGameInstance() const
{
	return Engine ? Engine->GameInstance.Get() : nullptr;
}
