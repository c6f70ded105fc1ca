#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectPtr.h"
#include "Templates/SubclassOf.h"
#include "Engine/EngineTypes.h"

class AGameModeBase;
class UGameEngine;
class UGameInstance;
class UWorld;

/// Asks the running engine loop to stop after the current frame (the executable polls it). Reason is logged.
ENGINE_API void RequestEngineExit(const FString& ReasonString);
/// Whether an exit was requested since the loop started.
ENGINE_API bool IsEngineExitRequested();

/// What FEngineLoop::Init starts with.
struct ENGINE_API FEngineLoopParams
{
	/// The start-up map: an asset path (/Game/Maps/DuskvaleDemo), a level file path, a bare name searched in
	/// content/Maps, or empty for an empty world.
	FString StartupMap;
	/// Options appended to the start-up URL ("a=b?c").
	FString Options;
	/// The game instance class; null = UGameInstance.
	UClass* GameInstanceClass = nullptr;
	/// The game mode class for maps that name none; null = AGameModeBase.
	UClass* DefaultGameModeClass = nullptr;
	/// The fixed frame step in seconds. Default 1/60.
	float FixedDeltaSeconds = 1.f / 60.f;
};

/// The headless frame driver the executable and the tests share.
///
/// Init: creates GEngine (a UGameEngine), the game instance with its subsystems, and loads the start-up map
/// (world start as UGameEngine::LoadMap). Tick: one frame (pending travel at the frame boundary, input hook,
/// world tick, post-world hook with the undilated step). Exit: ends the world (Quit), shuts the game
/// instance down, clears GEngine and the process-wide frame hooks, and reclaims the objects.
class ENGINE_API FEngineLoop
{
public:
	FEngineLoop();
	~FEngineLoop();
	FEngineLoop(const FEngineLoop&) = delete;
	FEngineLoop& operator=(const FEngineLoop&) = delete;

	/// Starts the engine. Returns false with OutError when the start-up map is bad (the engine then runs an
	/// empty world; call Exit either way).
	bool Init(const FEngineLoopParams& Params, FString* OutError = nullptr);
	/// One frame of the fixed step.
	void Tick();
	/// One frame of DeltaSeconds (undilated).
	void Tick(float DeltaSeconds);
	/// Runs NumFrames fixed-step frames.
	void TickFrames(int32 NumFrames);
	/// Shuts down (idempotent; the destructor calls it).
	void Exit();

	/// The engine, or null before Init / after Exit.
	UGameEngine* GetEngine() const { return Engine; }
	/// The current game world, or null.
	UWorld* GetWorld() const;
	/// The game instance, or null.
	UGameInstance* GetGameInstance() const;
	/// Frames run since Init.
	uint64 GetFrameCount() const { return FrameCount; }
	/// Whether a quit was requested (RequestEngineExit).
	bool IsExitRequested() const { return IsEngineExitRequested(); }
	/// The fixed step in seconds.
	float GetFixedDeltaSeconds() const { return FixedDeltaSeconds; }

private:
	UGameEngine* Engine = nullptr;
	float FixedDeltaSeconds = 1.f / 60.f;
	uint64 FrameCount = 0;
};
