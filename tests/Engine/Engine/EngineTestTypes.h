#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "Engine/GameInstance.h"
#include "GameFramework/Actor.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "Subsystems/WorldSubsystem.h"
#include "Templates/Function.h"
#include "EngineTestTypes.generated.h"

/// The order of life-cycle events the engine-layer tests record ("Name.Event").
TArray<FString>& GetEngineTestLog();
/// The index of an entry in the log, or INDEX_NONE.
int32 FindEngineTestLogEntry(const FString& Entry);

/** A ticking component that records its begin play and ticks. */
UCLASS()
class UEngineTestLogComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UEngineTestLogComponent();

	/// Ticks seen.
	int32 NumTicks = 0;

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType,
							   FActorComponentTickFunction* ThisTickFunction) override;
};

/** A ticking actor with a logging component; it can destroy itself inside its tick. */
UCLASS()
class AEngineTestActor : public AActor
{
	GENERATED_BODY()

public:
	AEngineTestActor();

	/// The root (a logging component).
	UPROPERTY()
	TObjectPtr<UEngineTestLogComponent> LogComponent;
	/// A second logging component attached to the root.
	UPROPERTY()
	TObjectPtr<UEngineTestLogComponent> ChildComponent;

	/// Whether the logging component had begun play when this actor's BeginPlay body continued.
	bool bComponentBegunPlayBeforeBody = false;
	/// Destroys itself inside its next tick.
	bool bDestroyInTick = false;
	/// Ticks seen.
	int32 NumTicks = 0;
	/// Delta seconds of the last tick.
	float LastDeltaSeconds = 0.f;
	/// Timer calls seen.
	int32 NumTimerCalls = 0;
	/// Clears the handle inside the timer callback when set.
	bool bClearTimerInCallback = false;
	/// Re-arms the timer (rate 0.5) inside the callback when set.
	bool bRearmTimerInCallback = false;
	/// The handle the timer tests use.
	FTimerHandle TestTimer;
	/// When set, the next tick spawns an actor of this class into SpawnedInTick.
	UClass* SpawnClassInTick = nullptr;
	/// The actor spawned by the tick.
	AActor* SpawnedInTick = nullptr;
	/// Runs inside every tick when set (a test's own step in this actor's tick group).
	TFunction<void()> RunInTick;
	/// The world's tick group during the last tick (TG_MAX before the first).
	ETickingGroup LastTickGroup = TG_MAX;

	virtual void OnConstruction(const FTransform& Transform) override;
	virtual void PostInitializeComponents() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaSeconds) override;

	/// The timer callback.
	void OnTestTimer();

	/// Records "Name.OnDestroyed(valid)" for OnDestroyed.
	UFUNCTION()
	void HandleDestroyed(AActor* DestroyedActor);
};

/** An actor with reflected properties for the level loader, one of them private. */
UCLASS()
class AEngineTestLevelActor : public AActor
{
	GENERATED_BODY()

public:
	AEngineTestLevelActor();

	/// A public tunable.
	UPROPERTY(EditAnywhere, Category = "Test")
	float Speed = 1.f;
	/// A reference to another placed actor.
	UPROPERTY(EditAnywhere, Category = "Test")
	TObjectPtr<AActor> Partner;
	/// The root component, for component entries.
	UPROPERTY()
	TObjectPtr<USceneComponent> Root;
	/// Whether OnConstruction ran, and the Speed it saw.
	float SpeedSeenByConstruction = -1.f;

	virtual void OnConstruction(const FTransform& Transform) override;
	/// The private value, for tests.
	int32 GetSecretValue() const { return SecretValue; }

private:
	/// A private reflected value the level file sets by name.
	UPROPERTY(EditAnywhere, Category = "Test")
	int32 SecretValue = 0;
};

/** A world subsystem that records its begin play, created only while enabled. */
UCLASS()
class UEngineTestWorldSubsystem : public UWorldSubsystem
{
	GENERATED_BODY()

public:
	/// Creation is limited to the tests that turn it on.
	static bool bEnabled;

	virtual bool ShouldCreateSubsystem(UObject* Outer) const override;
	virtual void Initialize(FSubsystemCollectionBase& Collection) override;
	virtual void Deinitialize() override;
	virtual void OnWorldBeginPlay(UWorld& InWorld) override;
};

/** A tickable world subsystem that records its ticks, created only while enabled. */
UCLASS()
class UEngineTestTickableSubsystem : public UTickableWorldSubsystem
{
	GENERATED_BODY()

public:
	/// Creation is limited to the tests that turn it on.
	static bool bEnabled;
	/// What IsTickableWhenPaused answers (default false, as the engine's).
	static bool bTickWhenPaused;

	virtual bool ShouldCreateSubsystem(UObject* Outer) const override;
	virtual void Tick(float DeltaTime) override;
	virtual bool IsTickableWhenPaused() const override { return bTickWhenPaused; }
	virtual TStatId GetStatId() const override { return TStatId(); }
};

/** A game instance subsystem that counts its life cycle. */
UCLASS()
class UEngineTestGameInstanceSubsystem : public UGameInstanceSubsystem
{
	GENERATED_BODY()

public:
	/// Survives travel: counts maps seen.
	int32 NumWorldsSeen = 0;
	/// Initialize calls in the process.
	static int32 NumInitialized;
	/// Deinitialize calls in the process.
	static int32 NumDeinitialized;

	virtual void Initialize(FSubsystemCollectionBase& Collection) override;
	virtual void Deinitialize() override;
};
