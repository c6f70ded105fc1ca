#include "Engine/World.h"

#include "Engine/GameInstance.h"
#include "Engine/Level.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/Controller.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "Physics/PhysScene.h"
#include "TickList.h"
#include "Tickable.h"
#include "TimerManager.h"
#include "UObject/Class.h"
#include "Headless/ObjectArena.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"

FWorldDelegates::FWorldTickStart FWorldDelegates::OnWorldTickStart;
FWorldDelegates::FOnWorldPostActorTick FWorldDelegates::OnWorldPostActorTick;
FWorldDelegates::FWorldCleanupEvent FWorldDelegates::OnWorldCleanup;
FWorldDelegates::FWorldEvent FWorldDelegates::OnPostWorldInitialization;
FWorldDelegates::FWorldEvent FWorldDelegates::OnWorldBeginPlay;

void FWorldDelegates::ResetForTests()
{
	OnWorldTickStart.Clear();
	OnWorldPostActorTick.Clear();
	OnWorldCleanup.Clear();
	OnPostWorldInitialization.Clear();
	OnWorldBeginPlay.Clear();
}

FActorSpawnParameters::FActorSpawnParameters()
	: bNoFail(false), bDeferConstruction(false), bAllowDuringConstructionScript(false)
{
}

UWorld::UWorld()
{
	TimerManager = new FTimerManager();
	TickList = new FWorldTickList(this);
	PhysicsScene = CreateWorldPhysicsScene(this);
}

UWorld::~UWorld()
{
	DestroyWorldPhysicsScene(PhysicsScene);
	PhysicsScene = nullptr;
	delete TickList;
	TickList = nullptr;
	delete TimerManager;
	TimerManager = nullptr;
}

UWorld* UWorld::GetWorld() const
{
	return const_cast<UWorld*>(this);
}

UWorld* UWorld::CreateWorld(EWorldType::Type InWorldType, UGameInstance* InGameInstance, FName WorldName)
{
	UWorld* World = NewObject<UWorld>(GetTransientPackage(), UWorld::StaticClass(), WorldName);
	World->WorldType = InWorldType;
	World->OwningGameInstance = InGameInstance;
	World->PersistentLevel = NewObject<ULevel>(World, ULevel::StaticClass(), FName(TEXT("PersistentLevel")));
	World->PersistentLevel->OwningWorld = World;
	// The world settings are the level's first actor, as in the engine.
	FActorSpawnParameters Params;
	Params.Name = FName(TEXT("WorldSettings"));
	Params.NameMode = ESpawnActorNameMode::Requested;
	AWorldSettings* Settings = World->SpawnActor<AWorldSettings>(AWorldSettings::StaticClass(), Params);
	World->PersistentLevel->SetWorldSettings(Settings);
	return World;
}

void UWorld::InitWorld()
{
	if (bWorldInitialized)
	{
		return;
	}
	bWorldInitialized = true;
	SubsystemCollection.Initialize(this);
	for (USubsystem* Subsystem : SubsystemCollection.GetAll())
	{
		if (UWorldSubsystem* WorldSubsystem = Cast<UWorldSubsystem>(Subsystem))
		{
			WorldSubsystem->PostInitialize();
		}
	}
	FWorldDelegates::OnPostWorldInitialization.Broadcast(this);
}

AGameModeBase* UWorld::SpawnGameMode(TSubclassOf<AGameModeBase> DefaultClass, const FString& Options, FString& OutError)
{
	UClass* GameModeClass = nullptr;
	if (AWorldSettings* Settings = GetWorldSettings(false, false))
	{
		GameModeClass = Settings->DefaultGameMode.Get();
	}
	if (!GameModeClass)
	{
		GameModeClass = DefaultClass.Get();
	}
	if (!GameModeClass)
	{
		GameModeClass = AGameModeBase::StaticClass();
	}
	FActorSpawnParameters Params;
	Params.NameMode = ESpawnActorNameMode::Requested;
	AuthorityGameMode =
		Cast<AGameModeBase>(SpawnActor(GameModeClass, (FVector const*)nullptr, (FRotator const*)nullptr, Params));
	if (!AuthorityGameMode)
	{
		OutError = FString::Printf(TEXT("could not spawn the game mode %s"), *GameModeClass->GetName());
		return nullptr;
	}
	AuthorityGameMode->InitGame(GetMapName(), Options, OutError);
	return AuthorityGameMode;
}

APlayerController* UWorld::SpawnPlayActor(const FString& Options, FString& OutError)
{
	if (!AuthorityGameMode)
	{
		return nullptr;
	}
	ULocalPlayer* LocalPlayer = OwningGameInstance ? OwningGameInstance->GetFirstGamePlayer() : nullptr;
	APlayerController* Controller = AuthorityGameMode->Login(LocalPlayer, FString(), Options, OutError);
	if (Controller)
	{
		AuthorityGameMode->PostLogin(Controller);
	}
	return Controller;
}

void UWorld::BeginPlay()
{
	if (bBegunPlay)
	{
		return;
	}
	// The level's static shapes are in: a top-down tree answers the many traces of play faster.
	PhysicsScene->OptimizeForPlay();
	// Every world subsystem begins play before any actor does.
	const TArray<USubsystem*> Subsystems = SubsystemCollection.GetAll();
	for (USubsystem* Subsystem : Subsystems)
	{
		if (UWorldSubsystem* WorldSubsystem = Cast<UWorldSubsystem>(Subsystem))
		{
			WorldSubsystem->OnWorldBeginPlay(*this);
		}
	}
	if (AWorldSettings* Settings = GetWorldSettings(false, false))
	{
		Settings->NotifyBeginPlay();
	}
	bBegunPlay = true;
	FWorldDelegates::OnWorldBeginPlay.Broadcast(this);
}

void UWorld::EndWorld(EEndPlayReason::Type Reason)
{
	if (bIsTearingDown)
	{
		return;
	}
	bIsTearingDown = true;
	if (PersistentLevel)
	{
		// Actors spawned by EndPlay handlers are not visited (the world is tearing down: spawns are refused).
		const TArray<AActor*> Actors = PersistentLevel->Actors;
		for (AActor* Actor : Actors)
		{
			if (IsValid(Actor))
			{
				Actor->RouteEndPlay(Reason);
			}
		}
	}
	FWorldDelegates::OnWorldCleanup.Broadcast(this, true, true);
	SubsystemCollection.Deinitialize();
	TimerManager->ClearAllTimers();
	TickList->Clear();
	if (OwningGameInstance)
	{
		for (ULocalPlayer* Player : OwningGameInstance->GetLocalPlayers())
		{
			if (Player)
			{
				Player->PlayerController = nullptr;
			}
		}
	}
	PlayerControllerList.Empty();
	ControllerList.Empty();
	if (PersistentLevel)
	{
		for (AActor* Actor : PersistentLevel->Actors)
		{
			if (IsValid(Actor))
			{
				Actor->SetActorIsBeingDestroyed();
				Actor->UnregisterAllComponents();
				Actor->MarkComponentsAsGarbage();
				Actor->MarkAsGarbage();
			}
		}
	}
	AuthorityGameMode = nullptr;
	// Dead from now on for every query; the memory goes back to the arena when the engine reclaims the world.
	if (PersistentLevel)
	{
		PersistentLevel->MarkAsGarbage();
	}
	MarkAsGarbage();
}

// Ticking ---------------------------------------------------------------------------------------------------

void UWorld::RunTickGroup(ETickingGroup Group, float DeltaSeconds, ELevelTick TickType)
{
	CurrentTickGroup = Group;
	TickList->RunGroup(Group, DeltaSeconds, TickType, bPaused);
	CurrentTickGroup = TG_MAX;
}

void UWorld::Tick(ELevelTick TickType, float DeltaSeconds)
{
	if (bIsTearingDown)
	{
		return;
	}
	++FrameCounter;
	TimerManager->BeginFrame();
	bInTick = true;

	const float RealDeltaSeconds = DeltaSeconds;
	float Dilated = DeltaSeconds;
	if (AWorldSettings* Settings = GetWorldSettings(false, false))
	{
		Dilated = Settings->FixupDeltaSeconds(DeltaSeconds * Settings->GetEffectiveTimeDilation(), RealDeltaSeconds);
	}
	const bool bIsPaused = IsPaused();
	RealTimeSeconds += RealDeltaSeconds;
	DeltaRealTimeSeconds = RealDeltaSeconds;
	UnpausedTimeSeconds += Dilated;
	DeltaTimeSeconds = Dilated;
	if (!bIsPaused)
	{
		TimeSeconds += Dilated;
	}

	FWorldDelegates::OnWorldTickStart.Broadcast(this, TickType, Dilated);
	// Input latches first, also while paused.
	for (int32 Index = 0; Index < PlayerControllerList.Num(); ++Index)
	{
		if (APlayerController* Controller = PlayerControllerList[Index].Get())
		{
			Controller->TickPlayerInput(Dilated, bIsPaused);
		}
	}

	const ELevelTick EffectiveTickType = bIsPaused ? LEVELTICK_PauseTick : TickType;
	const bool bTickGroups = TickType != LEVELTICK_TimeOnly;
	if (bTickGroups)
	{
		TickList->BeginFrame();
		RunTickGroup(TG_PrePhysics, Dilated, EffectiveTickType);
		RunTickGroup(TG_StartPhysics, Dilated, EffectiveTickType);
		RunTickGroup(TG_DuringPhysics, Dilated, EffectiveTickType);
		RunTickGroup(TG_EndPhysics, Dilated, EffectiveTickType);
		RunTickGroup(TG_PostPhysics, Dilated, EffectiveTickType);
	}
	if (!bIsPaused && bTickGroups)
	{
		TimerManager->Tick(Dilated);
	}
	if (bTickGroups)
	{
		FTickableGameObject::TickObjects(this, bIsPaused, Dilated);
		UpdateCameraManagers(RealDeltaSeconds);
	}
	FWorldDelegates::OnWorldPostActorTick.Broadcast(this, TickType, Dilated);
	if (bTickGroups)
	{
		RunTickGroup(TG_PostUpdateWork, Dilated, EffectiveTickType);
		RunTickGroup(TG_LastDemotable, Dilated, EffectiveTickType);
		RunTickGroup(TG_NewlySpawned, Dilated, EffectiveTickType);
		TickList->EndFrame();
	}
	bInTick = false;
	CompactActorList();
	TickList->Compact();
}

void UWorld::TickTickableSubsystems(float DeltaSeconds, bool bIsPaused)
{
	FTickableGameObject::TickObjects(this, bIsPaused, DeltaSeconds);
}

void UWorld::UpdateCameraManagers(float RealDeltaSeconds)
{
	for (int32 Index = 0; Index < PlayerControllerList.Num(); ++Index)
	{
		APlayerController* Controller = PlayerControllerList[Index].Get();
		if (Controller && !Controller->IsPendingKillPending())
		{
			Controller->UpdateCameraManager(RealDeltaSeconds);
		}
	}
}

float UWorld::GetGravityZ() const
{
	const AWorldSettings* Settings = GetWorldSettings(false, false);
	return Settings ? Settings->GetGravityZ() : GetDefaultGravityZ();
}

// Spawning --------------------------------------------------------------------------------------------------

AActor* UWorld::SpawnActor(UClass* Class, FVector const* Location, FRotator const* Rotation,
						   const FActorSpawnParameters& SpawnParameters)
{
	FTransform Transform;
	if (Location)
	{
		Transform.SetLocation(*Location);
	}
	if (Rotation)
	{
		Transform.SetRotation(Rotation->Quaternion());
	}
	return SpawnActor(Class, &Transform, SpawnParameters);
}

AActor* UWorld::SpawnActor(UClass* Class, FTransform const* UserTransformPtr,
						   const FActorSpawnParameters& SpawnParameters)
{
	if (!Class)
	{
		UE_LOG(LogTemp, Warning, TEXT("SpawnActor failed: no class"));
		return nullptr;
	}
	if (!Class->IsChildOf(AActor::StaticClass()))
	{
		UE_LOG(LogTemp, Warning, TEXT("SpawnActor failed: %s is not an actor class"), *Class->GetName());
		return nullptr;
	}
	if (Class->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogTemp, Warning, TEXT("SpawnActor failed: %s is abstract"), *Class->GetName());
		return nullptr;
	}
	if (bIsTearingDown)
	{
		return nullptr;
	}
	ULevel* Level = SpawnParameters.OverrideLevel ? SpawnParameters.OverrideLevel : PersistentLevel.Get();
	if (!Level)
	{
		return nullptr;
	}
	const FTransform Transform = UserTransformPtr ? *UserTransformPtr : FTransform::Identity;
	if (SpawnRefusalHook && !SpawnRefusalHook(Class, Transform, SpawnParameters))
	{
		return nullptr;
	}
	FName NewName = SpawnParameters.Name;
	if (NewName != NAME_None && StaticFindObjectFast(nullptr, Level, NewName))
	{
		if (SpawnParameters.NameMode == ESpawnActorNameMode::Requested || SpawnParameters.bNoFail)
		{
			NewName = MakeUniqueObjectName(Level, Class, NewName);
		}
		else
		{
			if (SpawnParameters.NameMode != ESpawnActorNameMode::Required_ReturnNull)
			{
				UE_LOG(LogTemp, Error, TEXT("SpawnActor failed: an object named %s already exists in %s"),
					   *NewName.ToString(), *Level->GetName());
			}
			return nullptr;
		}
	}
	AActor* Actor = NewObject<AActor>(Level, Class, NewName, SpawnParameters.ObjectFlags);
	if (!Actor)
	{
		return nullptr;
	}
	Level->Actors.Add(Actor);
	if (SpawnParameters.SpawnCollisionHandlingOverride != ESpawnActorCollisionHandlingMethod::Undefined)
	{
		Actor->SpawnCollisionHandlingMethod = SpawnParameters.SpawnCollisionHandlingOverride;
	}
	Actor->PostSpawnInitialize(Transform, SpawnParameters.Owner, SpawnParameters.Instigator,
							   SpawnParameters.bDeferConstruction);
	return IsValid(Actor) ? Actor : nullptr;
}

bool UWorld::DestroyActor(AActor* Actor, bool bNetForce, bool bShouldModifyLevel)
{
	if (!Actor)
	{
		return false;
	}
	if (Actor->GetWorld() != this)
	{
		return false;
	}
	if (Actor->IsPendingKillPending())
	{
		return true;
	}
	Actor->SetActorIsBeingDestroyed();
	// EndPlay and OnDestroyed run while weak pointers to the actor still resolve.
	Actor->Destroyed();
	TArray<AActor*> Attached;
	Actor->GetAttachedActors(Attached);
	for (AActor* Child : Attached)
	{
		Child->DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);
	}
	Actor->DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);
	for (AActor* Child : TArray<AActor*>(Actor->GetChildren()))
	{
		Child->SetOwner(nullptr);
	}
	Actor->SetOwner(nullptr);
	Actor->RegisterAllActorTickFunctions(false, true);
	Actor->UnregisterAllComponents();
	GetTimerManager().ClearAllTimersForObject(Actor);
	Actor->MarkComponentsAsGarbage();
	Actor->MarkAsGarbage();
	return true;
}

// Actors and controllers ------------------------------------------------------------------------------------

AWorldSettings* UWorld::GetWorldSettings(bool bCheckStreamingPersistent, bool bChecked) const
{
	return PersistentLevel ? PersistentLevel->GetWorldSettings(bChecked) : nullptr;
}

void UWorld::AddController(AController* Controller)
{
	if (!Controller)
	{
		return;
	}
	for (const TWeakObjectPtr<AController>& Existing : ControllerList)
	{
		if (Existing.Get() == Controller)
		{
			return;
		}
	}
	ControllerList.Add(Controller);
	if (APlayerController* PlayerController = Cast<APlayerController>(Controller))
	{
		PlayerControllerList.Add(PlayerController);
	}
}

void UWorld::RemoveController(AController* Controller)
{
	for (int32 Index = ControllerList.Num() - 1; Index >= 0; --Index)
	{
		AController* Existing = ControllerList[Index].Get();
		if (Existing == Controller || !Existing)
		{
			ControllerList.RemoveAt(Index);
		}
	}
	for (int32 Index = PlayerControllerList.Num() - 1; Index >= 0; --Index)
	{
		APlayerController* Existing = PlayerControllerList[Index].Get();
		if (Existing == (AController*)Controller || !Existing)
		{
			PlayerControllerList.RemoveAt(Index);
		}
	}
}

APlayerController* UWorld::GetFirstPlayerController() const
{
	for (const TWeakObjectPtr<APlayerController>& Controller : PlayerControllerList)
	{
		if (APlayerController* Live = Controller.Get())
		{
			return Live;
		}
	}
	return nullptr;
}

AActor* UWorld::FindActorByName(FName ActorName) const
{
	if (!PersistentLevel)
	{
		return nullptr;
	}
	for (AActor* Actor : PersistentLevel->Actors)
	{
		if (IsValid(Actor) && !Actor->IsPendingKillPending() && Actor->GetFName() == ActorName)
		{
			return Actor;
		}
	}
	return nullptr;
}

void UWorld::CompactActorList()
{
	if (PersistentLevel)
	{
		PersistentLevel->CompactActors();
	}
}

// Services --------------------------------------------------------------------------------------------------

UWorldSubsystem* UWorld::GetSubsystemBase(TSubclassOf<UWorldSubsystem> SubsystemClass) const
{
	return Cast<UWorldSubsystem>(SubsystemCollection.GetSubsystemInternal(SubsystemClass.Get()));
}

UMaterialParameterCollectionInstance*
UWorld::GetParameterCollectionInstance(const UMaterialParameterCollection* Collection) const
{
	return FindOrCreateParameterCollectionInstance(const_cast<UWorld*>(this), Collection);
}

FString UWorld::GetMapName() const
{
	return MapName.IsEmpty() ? GetName() : MapName;
}

bool UWorld::IsGameWorld() const
{
	return WorldType == EWorldType::Game || WorldType == EWorldType::PIE || WorldType == EWorldType::GamePreview ||
		   WorldType == EWorldType::GameRPC;
}

bool UWorld::IsEditorWorld() const
{
	return WorldType == EWorldType::Editor || WorldType == EWorldType::EditorPreview || WorldType == EWorldType::PIE;
}

bool UWorld::IsPreviewWorld() const
{
	return WorldType == EWorldType::EditorPreview || WorldType == EWorldType::GamePreview;
}
