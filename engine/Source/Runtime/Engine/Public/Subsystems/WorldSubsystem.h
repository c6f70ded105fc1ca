#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "Subsystems/Subsystem.h"
#include "Engine/EngineTypes.h"
#include "Tickable.h"
#include "WorldSubsystem.generated.h"

class UWorld;

/// A subsystem with the lifetime of a world. Created when the world initializes (before the level loads).
UCLASS(Abstract)
class ENGINE_API UWorldSubsystem : public USubsystem
{
	GENERATED_BODY()

public:
	UWorldSubsystem();

	/// The owning world.
	virtual UWorld* GetWorld() const override;
	/// The owning world, checked.
	UWorld& GetWorldRef() const;
	/// Creates only for world types DoesSupportWorldType accepts. Outer is the world.
	virtual bool ShouldCreateSubsystem(UObject* Outer) const override;
	/// Called by the world's BeginPlay before any actor's BeginPlay (creation order).
	virtual void OnWorldBeginPlay(UWorld& InWorld) {}
	/// Called after every world subsystem is initialized.
	virtual void PostInitialize() {}
	/// Called when the world's components are updated (start of play).
	virtual void OnWorldComponentsUpdated(UWorld& World) {}

protected:
	/// Game, Editor and PIE worlds by default.
	virtual bool DoesSupportWorldType(const EWorldType::Type WorldType) const;
};

/// A world subsystem ticked every frame after the timers (see UWorld's frame order), in creation order.
UCLASS(Abstract)
class ENGINE_API UTickableWorldSubsystem : public UWorldSubsystem, public FTickableGameObject
{
	GENERATED_BODY()

public:
	UTickableWorldSubsystem();

	/// The world.
	virtual UWorld* GetTickableGameObjectWorld() const override;
	/// Never for the class default object; else Conditional (IsTickable is asked).
	virtual ETickableTickType GetTickableTickType() const override;
	/// Whether initialized (ticks between Initialize and Deinitialize).
	virtual bool IsTickable() const override;
	/// Per-frame update with the dilated step. Overrides need not call the base.
	virtual void Tick(float DeltaTime) override {}
	/// Statistics are not collected.
	virtual TStatId GetStatId() const override { return TStatId(); }
	virtual void Initialize(FSubsystemCollectionBase& Collection) override;
	virtual void Deinitialize() override;
};
