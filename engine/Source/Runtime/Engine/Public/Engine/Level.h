#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ObjectPtr.h"
#include "Level.generated.h"

class AActor;
class AWorldSettings;
class UWorld;

/// A level: the outer of its actors. A world has one persistent level.
UCLASS()
class ENGINE_API ULevel : public UObject
{
	GENERATED_BODY()

public:
	ULevel();

	/// The actors of the level in spawn order. Destroyed actors stay (garbage, skipped by the actor
	/// iterators) until the world removes them at the end of the frame.
	TArray<AActor*> Actors;

	/// The world that owns the level.
	UPROPERTY()
	TObjectPtr<UWorld> OwningWorld;

	/// Whether the level is visible (placed actors construct only in visible levels). Default true.
	UPROPERTY()
	uint8 bIsVisible : 1;

	/// The level file it was loaded from, or empty.
	FString LevelFilePath;

	/// The owning world.
	virtual UWorld* GetWorld() const override;
	/// The level's world settings actor, or null.
	AWorldSettings* GetWorldSettings(bool bChecked = true) const;
	/// Sets the world settings actor.
	void SetWorldSettings(AWorldSettings* NewWorldSettings);
	/// Whether this is its world's persistent level.
	bool IsPersistentLevel() const;
	/// Removes garbage actors from Actors (keeps order).
	void CompactActors();

private:
	UPROPERTY()
	TObjectPtr<AWorldSettings> WorldSettings;
};
