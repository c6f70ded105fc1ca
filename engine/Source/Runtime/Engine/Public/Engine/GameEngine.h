#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "Engine/Engine.h"
#include "GameEngine.generated.h"

class UGameInstance;
class UWorld;

/// The engine of a game: one game world context, its game instance, map loading and travel.
UCLASS(Config = Engine, Transient)
class ENGINE_API UGameEngine : public UEngine
{
	GENERATED_BODY()

public:
	UGameEngine();

	/// The game instance (created by Init).
	UPROPERTY()
	TObjectPtr<UGameInstance> GameInstance;

	/// Creates the game world context and the game instance (class GameInstanceClass) and runs its Init.
	virtual void Init();
	/// Loads the start-up map (see LoadMap). Returns false with OutError on a bad level.
	bool Start(const FString& StartupURL, FString& OutError);
	/// One frame: pending travel, the frame-begin hook, the world tick, on-screen message ageing, world-less
	/// tickables, the post-world hook (widgets) with the undilated step.
	virtual void Tick(float DeltaSeconds, bool bIdleMode = false);
	/// Ends the current world (EEndPlayReason::Quit), shuts the game instance down.
	virtual void PreExit();

	/// Replaces the context's world with a new one for the map: ends the old world (LevelTransition; its memory
	/// is reclaimed at the next frame boundary),
	/// creates the world and its subsystems, loads the level file, spawns the game mode and the player, and
	/// begins play. URL is "Map" or "Map?Options" where Map is an asset path (/Game/Maps/X), a level file
	/// path, a bare name searched in content/Maps, or empty for an empty world. Returns false with OutError
	/// (and leaves an empty world) when the level file is bad.
	bool LoadMap(FWorldContext& WorldContext, const FString& URL, FString& OutError);
	/// Carries out the context's pending travel, if any. Returns whether a travel happened.
	bool TickWorldTravel(FWorldContext& WorldContext);
	/// The game world, or null.
	UWorld* GetGameWorld() const;
	/// The game world context.
	FWorldContext* GetGameWorldContext() const { return GameWorldContext; }
	/// The number of completed map loads (tests).
	int32 GetNumMapLoads() const { return NumMapLoads; }
	/// The error of the last failed map load, or empty.
	const FString& GetLastLoadError() const { return LastLoadError; }

private:
	/// Frees the memory of worlds ended by travel (next frame boundary) or shut-down.
	void ReclaimEndedWorlds();

	FWorldContext* GameWorldContext = nullptr;
	TArray<UWorld*> WorldsToReclaim;
	int32 NumMapLoads = 0;
	FString LastLoadError;
	/// What the last Tick took, published as the next frame's game-thread time.
	uint32 LastFrameCycles = 0;
};
