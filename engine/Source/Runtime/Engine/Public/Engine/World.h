#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ObjectPtr.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Templates/SubclassOf.h"
#include "Templates/Function.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Subsystems/WorldSubsystem.h"
#include "Subsystems/SubsystemCollection.h"
#include "GameFramework/Actor.h"
#include "WorldCollision.h"
#include "World.generated.h"

class AController;
class UMaterialParameterCollection;
class UMaterialParameterCollectionInstance;
class AGameModeBase;
class APlayerController;
class AWorldSettings;
class FPhysScene;
class FTimerManager;
class FWorldTickList;
class UGameInstance;
class ULevel;
class UWorld;

/// Iterates the world's player controllers (weak pointers) in join order.
using FConstPlayerControllerIterator = TArray<TWeakObjectPtr<APlayerController>>::TConstIterator;
/// Iterates the world's controllers (weak pointers) in join order.
using FConstControllerIterator = TArray<TWeakObjectPtr<AController>>::TConstIterator;

/// The name handling of a spawn.
enum class ESpawnActorNameMode : uint8
{
	/// The name must be free; a taken name fails the spawn (null, with a log line).
	Required_Fatal,
	/// The name must be free; a taken name fails the spawn with an error line.
	Required_ErrorAndReturnNull,
	/// The name must be free; a taken name fails the spawn silently.
	Required_ReturnNull,
	/// The name is a wish: a taken name gets a unique suffix.
	Requested,
};

/// Parameters of UWorld::SpawnActor.
struct ENGINE_API FActorSpawnParameters
{
	FActorSpawnParameters();

	/// The actor's name; NAME_None makes a unique one from the class name.
	FName Name;
	/// A template actor (accepted; not used).
	AActor* Template = nullptr;
	/// The owner.
	AActor* Owner = nullptr;
	/// The instigating pawn.
	APawn* Instigator = nullptr;
	/// The level to spawn into; null = the persistent level.
	ULevel* OverrideLevel = nullptr;
	/// What to do when the actor would collide (recorded on the actor; the collision code decides).
	ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined;
	/// Spawns even when the name is taken (a unique name is made). Default false.
	uint8 bNoFail : 1;
	/// Leaves construction to FinishSpawning (SpawnActorDeferred). Default false.
	uint8 bDeferConstruction : 1;
	/// Accepted and ignored. Default false.
	uint8 bAllowDuringConstructionScript : 1;
	/// Name handling. Default Required_Fatal (a taken name fails; never aborts the process here).
	ESpawnActorNameMode NameMode = ESpawnActorNameMode::Required_Fatal;
	/// Flags for the new object. Default RF_Transactional.
	EObjectFlags ObjectFlags = RF_Transactional;
};

/// Process-wide world notifications.
class ENGINE_API FWorldDelegates
{
public:
	DECLARE_MULTICAST_DELEGATE_ThreeParams(FWorldTickStart, UWorld*, ELevelTick, float);
	DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnWorldPostActorTick, UWorld*, ELevelTick, float);
	DECLARE_MULTICAST_DELEGATE_ThreeParams(FWorldCleanupEvent, UWorld*, bool /*bSessionEnded*/,
										   bool /*bCleanupResources*/);
	DECLARE_MULTICAST_DELEGATE_OneParam(FWorldEvent, UWorld*);

	/// Start of UWorld::Tick, before any tick group (world, tick type, dilated step).
	static FWorldTickStart OnWorldTickStart;
	/// After the camera managers, before TG_PostUpdateWork.
	static FOnWorldPostActorTick OnWorldPostActorTick;
	/// The world is being cleaned up (travel, shut-down): widgets of the world leave the viewport here.
	static FWorldCleanupEvent OnWorldCleanup;
	/// A new world finished initialization (subsystems created, before the level loads).
	static FWorldEvent OnPostWorldInitialization;
	/// The world's BeginPlay has run.
	static FWorldEvent OnWorldBeginPlay;
	/// Removes every binding (tests between worlds).
	static void ResetForTests();
};

/// A world: the persistent level with its actors, the clocks, ticking, timers and world subsystems.
///
/// Frame (Tick): world time advances by the dilated step; then TG_PrePhysics, TG_StartPhysics,
/// TG_DuringPhysics, TG_EndPhysics, TG_PostPhysics; then timers; then tickable world subsystems (creation
/// order); then the player controllers' camera managers; then TG_PostUpdateWork and TG_LastDemotable;
/// then destroyed actors leave the actor list.
UCLASS()
class ENGINE_API UWorld : public UObject
{
	GENERATED_BODY()

public:
	UWorld();
	virtual ~UWorld() override;

	/// Creates a world with its persistent level and world settings (no subsystems, no begin play).
	static UWorld* CreateWorld(EWorldType::Type InWorldType, UGameInstance* InGameInstance = nullptr,
							   FName WorldName = NAME_None);

	/// The kind of world. Default None.
	TEnumAsByte<EWorldType::Type> WorldType = EWorldType::None;

	/// The persistent level.
	UPROPERTY()
	TObjectPtr<ULevel> PersistentLevel;

	/// The game mode (game worlds), or null.
	UPROPERTY()
	TObjectPtr<AGameModeBase> AuthorityGameMode;

	/// Whether BeginPlay has run.
	bool bBegunPlay = false;

	/// The options of the URL the world was opened with ("?a=b" parts).
	FString URLOptions;

	/// This world.
	virtual UWorld* GetWorld() const override;

	// Set-up and teardown --------------------------------------------------------------------------------

	/// Creates the world subsystems (ShouldCreateSubsystem, Initialize) and fires OnPostWorldInitialization.
	void InitWorld();
	/// Spawns the game mode: the world settings' DefaultGameMode, else the default class given, else
	/// AGameModeBase. Calls InitGame. Returns the game mode or null.
	AGameModeBase* SpawnGameMode(TSubclassOf<AGameModeBase> DefaultClass, const FString& Options, FString& OutError);
	/// Logs in the local player: Login, then PostLogin (which spawns the pawn). Returns the controller or null.
	APlayerController* SpawnPlayActor(const FString& Options, FString& OutError);
	/// Begins play: world subsystems' OnWorldBeginPlay, then every actor's BeginPlay in spawn order.
	void BeginPlay();
	/// Whether BeginPlay has run.
	bool HasBegunPlay() const { return bBegunPlay; }
	/// Ends play of every actor with the reason (reverse spawn order is not used: spawn order), fires
	/// OnWorldCleanup, deinitializes the world subsystems, clears timers, and marks every object of the
	/// world garbage. Then the memory goes back to the object arena.
	void EndWorld(EEndPlayReason::Type Reason);
	/// Whether EndWorld has started.
	bool IsTearingDown() const { return bIsTearingDown; }

	// Ticking --------------------------------------------------------------------------------------------

	/// Runs one frame with an undilated step in seconds (see the class comment for the order).
	void Tick(ELevelTick TickType, float DeltaSeconds);
	/// The tick list (registration of tick functions).
	FWorldTickList& GetTickList() const { return *TickList; }
	/// The frame number: 0 before the first tick, incremented at the start of each Tick.
	uint64 GetFrameCounter() const { return FrameCounter; }
	/// Whether a tick group is running now.
	bool IsInTick() const { return bInTick; }
	/// The tick group running now (TG_MAX outside of one).
	ETickingGroup GetCurrentTickGroup() const { return CurrentTickGroup; }

	// Clocks ---------------------------------------------------------------------------------------------

	/// Game time in seconds: the sum of dilated, unpaused frame steps (double).
	double GetTimeSeconds() const { return TimeSeconds; }
	/// Real time in seconds: the sum of undilated frame steps, paused or not.
	double GetRealTimeSeconds() const { return RealTimeSeconds; }
	/// Dilated time in seconds that also runs while paused.
	double GetUnpausedTimeSeconds() const { return UnpausedTimeSeconds; }
	/// Audio time (same as game time here).
	double GetAudioTimeSeconds() const { return TimeSeconds; }
	/// The dilated step of the current frame in seconds (also while paused).
	float GetDeltaSeconds() const { return DeltaTimeSeconds; }
	/// The undilated step of the current frame in seconds.
	float GetRealDeltaSeconds() const { return DeltaRealTimeSeconds; }
	/// Game time elapsed since a moment.
	double TimeSince(double Time) const { return TimeSeconds - Time; }
	/// Real time elapsed since a moment.
	double RealTimeSince(double Time) const { return RealTimeSeconds - Time; }
	/// Sets the game clock (tests).
	void SetTimeSeconds(double NewTimeSeconds) { TimeSeconds = NewTimeSeconds; }
	/// Whether the game is paused.
	bool IsPaused() const { return bPaused; }
	/// Pauses or resumes the game (the layer's setter; UGameplayStatics::SetGamePaused calls it).
	void SetGamePaused(bool bInPaused) { bPaused = bInPaused; }
	/// The gravity along Z in cm/s^2: the world settings' value (default -980).
	float GetGravityZ() const;
	/// The default gravity (-980).
	float GetDefaultGravityZ() const { return -980.f; }

	// Spawning -------------------------------------------------------------------------------------------

	/// Spawns an actor of Class at the transform. Constructs it (level as outer), places the root (root
	/// relative transform composed with the spawn transform), registers components, runs OnConstruction,
	/// initializes components, PostInitializeComponents and, when the world has begun play, BeginPlay,
	/// before returning. Returns null when: Class is null, abstract or not an actor class; the world is
	/// tearing down; the requested name is taken (unless NameMode is Requested or bNoFail); the spawn
	/// refusal hook refuses.
	AActor* SpawnActor(UClass* Class, FTransform const* Transform,
					   const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	/// SpawnActor at a location and rotation (null pointers: origin / zero).
	AActor* SpawnActor(UClass* Class, FVector const* Location = nullptr, FRotator const* Rotation = nullptr,
					   const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	/// Typed SpawnActor of T's class.
	template <class T>
	T* SpawnActor(const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(
			SpawnActor(T::StaticClass(), (FVector const*)nullptr, (FRotator const*)nullptr, SpawnParameters));
	}
	/// Typed SpawnActor of T's class at a location and rotation.
	template <class T>
	T* SpawnActor(FVector const& Location, FRotator const& Rotation,
				  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(T::StaticClass(), &Location, &Rotation, SpawnParameters));
	}
	/// Typed SpawnActor of a class at a location and rotation (null class: T's class is not used: null).
	template <class T>
	T* SpawnActor(UClass* Class, FVector const& Location, FRotator const& Rotation,
				  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class, &Location, &Rotation, SpawnParameters));
	}
	/// Typed SpawnActor of a class at a transform.
	template <class T>
	T* SpawnActor(UClass* Class, FTransform const& Transform,
				  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class, &Transform, SpawnParameters));
	}
	/// Typed SpawnActor of a class at the origin.
	template <class T>
	T* SpawnActor(UClass* Class, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class, (FVector const*)nullptr, (FRotator const*)nullptr, SpawnParameters));
	}
	/// Spawns without running construction: call FinishSpawning on the result.
	template <class T>
	T* SpawnActorDeferred(
		UClass* Class, FTransform const& Transform, AActor* Owner = nullptr, APawn* Instigator = nullptr,
		ESpawnActorCollisionHandlingMethod CollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined)
	{
		FActorSpawnParameters Params;
		Params.Owner = Owner;
		Params.Instigator = Instigator;
		Params.SpawnCollisionHandlingOverride = CollisionHandlingOverride;
		Params.bDeferConstruction = true;
		return Cast<T>(SpawnActor(Class, &Transform, Params));
	}
	/// Destroys an actor: EndPlay (Destroyed), OnDestroyed, detach, unregister components, mark garbage.
	/// Safe during ticks and callbacks; the actor leaves the actor list at the end of the frame. Returns true
	/// when destroyed or already being destroyed; false for null or an actor of another world.
	bool DestroyActor(AActor* Actor, bool bNetForce = false, bool bShouldModifyLevel = true);
	/// Test hook: return false to refuse a spawn (collision handling or "the engine refuses").
	TFunction<bool(UClass* /*Class*/, const FTransform& /*Transform*/, const FActorSpawnParameters& /*Params*/)>
		SpawnRefusalHook;

	// Actors and controllers -----------------------------------------------------------------------------

	/// The persistent level.
	ULevel* GetCurrentLevel() const { return PersistentLevel; }
	/// The persistent level.
	ULevel* GetPersistentLevel() const { return PersistentLevel; }
	/// The world settings actor.
	AWorldSettings* GetWorldSettings(bool bCheckStreamingPersistent = false, bool bChecked = true) const;
	/// The game mode, or null.
	AGameModeBase* GetAuthGameMode() const { return AuthorityGameMode; }
	/// The game mode cast to T, or null.
	template <class T>
	T* GetAuthGameMode() const
	{
		return Cast<T>(GetAuthGameMode());
	}
	/// Adds a controller (player controllers join the player controller list, in order).
	void AddController(AController* Controller);
	/// Removes a controller.
	void RemoveController(AController* Controller);
	/// The first player controller (the local player's), or null.
	APlayerController* GetFirstPlayerController() const;
	/// The first player controller cast to T, or null.
	template <class T>
	T* GetFirstPlayerController() const
	{
		return Cast<T>(GetFirstPlayerController());
	}
	/// The player controllers in the order they joined: `for (FConstPlayerControllerIterator It =
	/// World->GetPlayerControllerIterator(); It; ++It)`.
	FConstPlayerControllerIterator GetPlayerControllerIterator() const
	{
		return PlayerControllerList.CreateConstIterator();
	}
	/// Every controller in the order they joined.
	FConstControllerIterator GetControllerIterator() const { return ControllerList.CreateConstIterator(); }
	/// The player controllers in the order they joined.
	const TArray<TWeakObjectPtr<APlayerController>>& GetPlayerControllerList() const { return PlayerControllerList; }
	/// The number of player controllers.
	int32 GetNumPlayerControllers() const { return PlayerControllerList.Num(); }
	/// Every controller in the order they joined.
	const TArray<TWeakObjectPtr<AController>>& GetControllerList() const { return ControllerList; }
	/// Finds a live actor by name in the persistent level, or null.
	AActor* FindActorByName(FName ActorName) const;
	/// Removes destroyed actors from the actor list (done at the end of every frame).
	void CompactActorList();

	// Services -------------------------------------------------------------------------------------------

	/// The world's timer manager.
	FTimerManager& GetTimerManager() const { return *TimerManager; }
	/// The game instance, or null.
	UGameInstance* GetGameInstance() const { return OwningGameInstance; }
	/// The game instance cast to T, or null.
	template <class T>
	T* GetGameInstance() const
	{
		return Cast<T>(GetGameInstance());
	}
	/// Sets the game instance.
	void SetGameInstance(UGameInstance* NewGI) { OwningGameInstance = NewGI; }
	/// The world subsystem of class T (or derived), or null.
	template <class T>
	T* GetSubsystem() const
	{
		return SubsystemCollection.GetSubsystem<T>(T::StaticClass());
	}
	/// The world subsystem of class T in World, or null for a null world.
	template <class T>
	static T* GetSubsystem(const UWorld* World)
	{
		return World ? World->GetSubsystem<T>() : nullptr;
	}
	/// A world subsystem by class, or null.
	UWorldSubsystem* GetSubsystemBase(TSubclassOf<UWorldSubsystem> SubsystemClass) const;
	/// Every world subsystem of class T, in creation order.
	template <class T>
	TArray<T*> GetSubsystemArray() const
	{
		return SubsystemCollection.GetSubsystemArray<T>(T::StaticClass());
	}
	/// Every world subsystem in creation order.
	const TArray<USubsystem*>& GetAllSubsystems() const { return SubsystemCollection.GetAll(); }
	/// The world's instance of a material parameter collection (created on first use), or null.
	UMaterialParameterCollectionInstance*
	GetParameterCollectionInstance(const UMaterialParameterCollection* Collection) const;
	/// The map's short name (the level file's base name), or the world's name.
	FString GetMapName() const;
	/// Sets the map name.
	void SetMapName(const FString& InMapName) { MapName = InMapName; }
	/// Whether this is a game world (Game or PIE).
	bool IsGameWorld() const;
	/// Whether this is an editor world (Editor, EditorPreview).
	bool IsEditorWorld() const;
	/// Whether this is a preview world (EditorPreview, GamePreview).
	bool IsPreviewWorld() const;
	/// Whether hidden-in-game flags apply (game worlds).
	bool UsesGameHiddenFlags() const { return IsGameWorld(); }
	/// Whether play-in-editor.
	bool IsPlayInEditor() const { return WorldType == EWorldType::PIE; }

	// Collision queries ----------------------------------------------------------------------------------
	// Channel queries: a component counts by the lesser of its response to the channel and the query's response
	// (ResponseParam) to its object type: block stops the query, overlap is a touch (multi queries and overlaps),
	// ignore skips it. Object-type queries test only the component's object type against the mask; every match
	// blocks. Components whose collision has no query part, or whose actor's collision is off, are never found;
	// Params' ignored actors and components are skipped. A line trace that starts inside a shape hits it at Time 0
	// with bStartPenetrating (Normal = -trace direction) unless Params.bFindInitialOverlaps is false. Sweeps with a
	// nearly zero shape are line traces. None of them allocates except to grow the caller's result array.

	/// The world's collision scene (shapes of registered primitives); never null.
	FPhysScene* GetPhysicsScene() const { return PhysicsScene; }
	/// Whether a line trace on the channel hits anything that blocks. Cost O(log n + k).
	bool LineTraceTestByChannel(
		const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	/// Whether a line trace hits any component of the object types.
	bool
	LineTraceTestByObjectType(const FVector& Start, const FVector& End,
							  const FCollisionObjectQueryParams& ObjectQueryParams,
							  const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;
	/// The nearest blocking hit of a line trace on the channel into OutHit (Time 1, TraceEnd location when none);
	/// returns OutHit.bBlockingHit.
	bool LineTraceSingleByChannel(
		FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	/// The nearest hit of a line trace among components of the object types.
	bool
	LineTraceSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End,
								const FCollisionObjectQueryParams& ObjectQueryParams,
								const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;
	/// Every touch before the nearest block, then that block, by time, into OutHits; returns whether it blocked.
	bool LineTraceMultiByChannel(
		TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	/// Whether a swept shape on the channel hits anything that blocks.
	bool SweepTestByChannel(
		const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel,
		const FCollisionShape& CollisionShape,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	/// The nearest blocking hit of a shape swept from Start to End at Rot on the channel; returns bBlockingHit.
	bool SweepSingleByChannel(
		FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel,
		const FCollisionShape& CollisionShape,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	/// The nearest hit of a swept shape among components of the object types.
	bool SweepSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot,
								 const FCollisionObjectQueryParams& ObjectQueryParams,
								 const FCollisionShape& CollisionShape,
								 const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;
	/// Touches then the nearest block of a swept shape on the channel; returns whether it blocked.
	bool SweepMultiByChannel(
		TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, const FQuat& Rot,
		ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	/// Whether the shape at Pos overlaps anything that blocks on the channel (resting contact is no overlap).
	bool OverlapBlockingTestByChannel(
		const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	/// Whether the shape at Pos overlaps anything that blocks or overlaps on the channel.
	bool OverlapAnyTestByChannel(
		const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	/// Whether the shape at Pos overlaps any component of the object types.
	bool
	OverlapAnyTestByObjectType(const FVector& Pos, const FQuat& Rot,
							   const FCollisionObjectQueryParams& ObjectQueryParams,
							   const FCollisionShape& CollisionShape,
							   const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;
	/// Every component the shape at Pos overlaps on the channel (blocking or overlapping) into OutOverlaps, in
	/// tree order; returns whether any blocks.
	bool OverlapMultiByChannel(
		TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel,
		const FCollisionShape& CollisionShape,
		const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam,
		const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	/// Every component of the object types the shape at Pos overlaps (each a blocking result); returns whether any.
	bool OverlapMultiByObjectType(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot,
								  const FCollisionObjectQueryParams& ObjectQueryParams,
								  const FCollisionShape& CollisionShape,
								  const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;

private:
	friend class AActor;
	friend class FLevelFileLoader;

	void RunTickGroup(ETickingGroup Group, float DeltaSeconds, ELevelTick TickType);
	void TickTickableSubsystems(float DeltaSeconds, bool bIsPaused);
	void UpdateCameraManagers(float RealDeltaSeconds);

	UPROPERTY()
	TObjectPtr<UGameInstance> OwningGameInstance;

	FSubsystemCollection<UWorldSubsystem> SubsystemCollection;
	TArray<TWeakObjectPtr<APlayerController>> PlayerControllerList;
	TArray<TWeakObjectPtr<AController>> ControllerList;
	FTimerManager* TimerManager = nullptr;
	FWorldTickList* TickList = nullptr;
	FPhysScene* PhysicsScene = nullptr;
	FString MapName;
	double TimeSeconds = 0.0;
	double RealTimeSeconds = 0.0;
	double UnpausedTimeSeconds = 0.0;
	float DeltaTimeSeconds = 0.f;
	float DeltaRealTimeSeconds = 0.f;
	uint64 FrameCounter = 0;
	ETickingGroup CurrentTickGroup = TG_MAX;
	bool bPaused = false;
	bool bInTick = false;
	bool bIsTearingDown = false;
	bool bWorldInitialized = false;
};
