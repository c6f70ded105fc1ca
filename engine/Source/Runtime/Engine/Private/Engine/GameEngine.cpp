#include "Engine/GameEngine.h"

#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Headless/LevelFile.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/WorldSettings.h"
#include "Headless/HeadlessFrameStats.h"
#include "Headless/HeadlessViewport.h"
#include "Misc/App.h"
#include "Tickable.h"
#include "TimerManager.h"
#include "UObject/Class.h"
#include "Headless/ObjectArena.h"
#include "UObject/Package.h"
#include "Headless/PropertyImport.h"

#include <nlohmann/json.hpp>

UGameEngine::UGameEngine() = default;

void UGameEngine::Init()
{
	if (GameInstance)
	{
		return;
	}
	GameWorldContext = &CreateNewWorldContext(EWorldType::Game);
	GameViewport =
		NewObject<UGameViewportClient>(this, UGameViewportClient::StaticClass(), FName(TEXT("GameViewport")));
	GameViewport->Viewport = &FHeadlessViewport::Get();
	UClass* InstanceClass = GameInstanceClass.Get() ? GameInstanceClass.Get() : UGameInstance::StaticClass();
	GameInstance = NewObject<UGameInstance>(this, InstanceClass, FName(TEXT("GameInstance")));
	if (!GameInstance)
	{
		GameInstance = NewObject<UGameInstance>(this, UGameInstance::StaticClass(), FName(TEXT("GameInstance")));
	}
	GameWorldContext->OwningGameInstance = GameInstance;
	GameInstance->SetWorldContext(GameWorldContext);
	GameInstance->Init();
}

bool UGameEngine::Start(const FString& StartupURL, FString& OutError)
{
	if (!GameInstance)
	{
		Init();
	}
	GameInstance->OnStart();
	return LoadMap(*GameWorldContext, StartupURL, OutError);
}

UWorld* UGameEngine::GetGameWorld() const
{
	return GameWorldContext ? GameWorldContext->World() : nullptr;
}

bool UGameEngine::LoadMap(FWorldContext& WorldContext, const FString& URL, FString& OutError)
{
	FString MapName = URL;
	FString Options;
	const int32 OptionsAt = URL.Find(TEXT("?"));
	if (OptionsAt != INDEX_NONE)
	{
		MapName = URL.Left(OptionsAt);
		Options = URL.Mid(OptionsAt);
	}
	MapName.TrimStartAndEndInline();

	// The old world ends before the new one starts; the game instance and its subsystems stay.
	// Its memory is reclaimed at the next frame boundary, so pointers into it held until then read as garbage.
	if (UWorld* OldWorld = WorldContext.World())
	{
		OldWorld->EndWorld(EEndPlayReason::LevelTransition);
		WorldContext.SetCurrentWorld(nullptr);
		WorldsToReclaim.Add(OldWorld);
	}

	const FString ShortName =
		MapName.IsEmpty() ? FString(TEXT("Untitled")) : FLevelFileLoader::GetShortMapName(MapName);
	UWorld* World =
		UWorld::CreateWorld((EWorldType::Type)WorldContext.WorldType.GetValue(), WorldContext.OwningGameInstance,
							MakeUniqueObjectName(GetTransientPackage(), UWorld::StaticClass(), FName(*ShortName)));
	World->SetMapName(ShortName);
	World->URLOptions = Options;
	WorldContext.SetCurrentWorld(World);
	WorldContext.LastURL = URL;
	World->InitWorld();

	bool bSuccess = true;
	LastLoadError.Empty();
	FLevelLoadResult LoadResult;
	if (!MapName.IsEmpty())
	{
		const FString LevelPath = FLevelFileLoader::ResolveLevelPath(MapName);
		LoadResult = FLevelFileLoader::LoadIntoWorld(World, LevelPath);
		if (!LoadResult.bSuccess)
		{
			bSuccess = false;
			OutError = LoadResult.Error;
			LastLoadError = LoadResult.Error;
			UE_LOG(LogTemp, Error, TEXT("LoadMap: %s"), *LoadResult.Error);
		}
	}

	FString GameError;
	AGameModeBase* GameMode = World->SpawnGameMode(DefaultGameModeClass, Options, GameError);
	if (GameMode && !LoadResult.DefaultPawnClassName.IsEmpty())
	{
		FPropertyImportContext Context;
		FString PawnError;
		const nlohmann::json Value = std::string(*LoadResult.DefaultPawnClassName);
		if (!FPropertyImport::ImportProperty(GameMode, TEXT("DefaultPawnClass"), Value, Context, PawnError))
		{
			UE_LOG(LogTemp, Warning, TEXT("LoadMap: defaultPawn %s: %s"), *LoadResult.DefaultPawnClassName, *PawnError);
		}
	}
	if (!GameError.IsEmpty())
	{
		UE_LOG(LogTemp, Error, TEXT("LoadMap: game mode: %s"), *GameError);
	}
	if (GameMode && GameError.IsEmpty())
	{
		FString LoginError;
		World->SpawnPlayActor(Options, LoginError);
		if (!LoginError.IsEmpty())
		{
			UE_LOG(LogTemp, Error, TEXT("LoadMap: login: %s"), *LoginError);
		}
	}
	World->BeginPlay();
	++NumMapLoads;
	return bSuccess;
}

bool UGameEngine::TickWorldTravel(FWorldContext& WorldContext)
{
	if (WorldContext.TravelURL.IsEmpty())
	{
		return false;
	}
	const FString URL = WorldContext.TravelURL;
	WorldContext.TravelURL.Empty();
	FString Error;
	if (!LoadMap(WorldContext, URL, Error))
	{
		UE_LOG(LogTemp, Error, TEXT("Travel to %s failed: %s"), *URL, *Error);
	}
	return true;
}

void UGameEngine::ReclaimEndedWorlds()
{
	const TArray<UWorld*> Worlds = WorldsToReclaim;
	WorldsToReclaim.Empty();
	for (UWorld* World : Worlds)
	{
		FObjectArena::ReclaimObjectsWithin(World);
	}
}

void UGameEngine::Tick(float DeltaSeconds, bool bIdleMode)
{
	const uint64 StartCycles = FHeadlessFrameStats::MeasureCycles();
	// Everything this frame reads as "last frame" is published before anything ticks.
	FHeadlessFrameStats::PublishFrame(LastFrameCycles);
	FApp::SetDeltaTime(DeltaSeconds);
	++FrameCounter;
	ReclaimEndedWorlds();
	if (GameWorldContext)
	{
		// A pending OpenLevel is carried out here, at the frame boundary.
		TickWorldTravel(*GameWorldContext);
	}
	UWorld* World = GetGameWorld();
	FHeadlessFrame::OnFrameBegin.Broadcast(World, DeltaSeconds);
	if (World)
	{
		World->Tick(LEVELTICK_All, DeltaSeconds);
	}
	if (GameInstance)
	{
		GameInstance->GetTimerManager().BeginFrame();
		GameInstance->GetTimerManager().Tick(DeltaSeconds);
	}
	FTickableGameObject::TickObjects(nullptr, false, DeltaSeconds);
	TickOnScreenMessages(DeltaSeconds);
	FHeadlessFrame::OnPostWorldTick.Broadcast(GetGameWorld(), DeltaSeconds);
	LastFrameCycles = static_cast<uint32>(FHeadlessFrameStats::MeasureCycles() - StartCycles);
}

void UGameEngine::PreExit()
{
	if (GameWorldContext)
	{
		if (UWorld* World = GameWorldContext->World())
		{
			World->EndWorld(EEndPlayReason::Quit);
			GameWorldContext->SetCurrentWorld(nullptr);
			WorldsToReclaim.Add(World);
		}
		ReclaimEndedWorlds();
		GameWorldContext->TravelURL.Empty();
	}
	if (GameInstance)
	{
		GameInstance->Shutdown();
	}
}
