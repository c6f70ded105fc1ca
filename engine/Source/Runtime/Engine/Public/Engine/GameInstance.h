#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "Subsystems/SubsystemCollection.h"
#include "GameInstance.generated.h"

class APlayerController;
class ULocalPlayer;
class FTimerManager;
class UEngine;
class UWorld;
struct FWorldContext;

/// The game's top object: created once by the engine, it outlives every world (level changes included)
/// together with its subsystems.
UCLASS(Config = Game, Blueprintable)
class ENGINE_API UGameInstance : public UObject
{
	GENERATED_BODY()

public:
	UGameInstance();

	/// Creates the game instance's subsystems. Overrides call Super::Init().
	virtual void Init();
	/// Deinitializes the subsystems. Overrides call Super::Shutdown().
	virtual void Shutdown();
	/// Called when the engine starts (after Init, before the first level).
	virtual void OnStart() {}
	/// The current world, or null between worlds.
	virtual UWorld* GetWorld() const override;
	/// The engine.
	UEngine* GetEngine() const;
	/// The world context the game instance plays in.
	FWorldContext* GetWorldContext() const { return WorldContext; }
	/// Sets the world context (the engine does).
	void SetWorldContext(FWorldContext* InContext) { WorldContext = InContext; }
	/// The first player controller of the current world (or of World), or null.
	APlayerController* GetFirstLocalPlayerController(const UWorld* World = nullptr) const;
	/// The game instance's timer manager (runs on the undilated engine step; survives level changes).
	FTimerManager& GetTimerManager() const { return *TimerManager; }

	/// The game instance subsystem of class T (or derived), or null.
	template <class T>
	T* GetSubsystem() const
	{
		return SubsystemCollection.GetSubsystem<T>(T::StaticClass());
	}
	/// The game instance subsystem of class T of GameInstance, or null.
	template <class T>
	static T* GetSubsystem(const UGameInstance* GameInstance)
	{
		return GameInstance ? GameInstance->GetSubsystem<T>() : nullptr;
	}
	/// A subsystem by class, or null.
	UGameInstanceSubsystem* GetSubsystemBase(TSubclassOf<UGameInstanceSubsystem> SubsystemClass) const;
	/// Every game instance subsystem of class T, in creation order.
	template <class T>
	TArray<T*> GetSubsystemArray() const
	{
		return SubsystemCollection.GetSubsystemArray<T>(T::StaticClass());
	}
	/// The local players (one, created by Init; kept across level changes).
	const TArray<ULocalPlayer*>& GetLocalPlayers() const { return LocalPlayers; }
	/// The first local player, or null.
	ULocalPlayer* GetFirstGamePlayer() const { return LocalPlayers.Num() > 0 ? LocalPlayers[0] : nullptr; }
	/// Whether Init has run and Shutdown has not.
	bool IsInitialized() const { return bInitialized; }

	virtual ~UGameInstance() override;

private:
	FSubsystemCollection<UGameInstanceSubsystem> SubsystemCollection;
	TArray<ULocalPlayer*> LocalPlayers;
	FWorldContext* WorldContext = nullptr;
	FTimerManager* TimerManager = nullptr;
	bool bInitialized = false;
};
