#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineLoop.h"
#include "Engine/EngineTypes.h"
#include "Templates/Function.h"

#include <gtest/gtest.h>

class ADirectionalLight;
class APawn;
class APlayerController;
class ATKVBaseActor;
class UMaterialInstanceConstant;
class UMaterialInstanceDynamic;
class UNiagaraSystem;
class UWorld;
struct FOnScreenMessageRecord;

/// What a splat actor gets before its construction runs, as a level would carry it.
using FSplatSetup = TFunction<void(ATKVBaseActor&)>;

/// A running engine with an empty game world (game mode, player controller, pawn at the origin) and the assets a
/// splat actor draws with: a splat and a point-cloud Niagara system and a splat material instance.
class FSplatWorldTest : public testing::Test
{
protected:
	void SetUp() override;
	void TearDown() override;

	/// The game world.
	UWorld* World() const;
	/// The first player controller.
	APlayerController* Controller() const;
	/// The controller's pawn, or null.
	APawn* Pawn() const;

	/// Spawns a splat actor into InWorld (default: the game world): the constructor runs, then the main components
	/// get the test systems, then Setup, then construction (and begin play when the world has begun play).
	ATKVBaseActor* SpawnSplat(const FSplatSetup& Setup = FSplatSetup(), UWorld* InWorld = nullptr,
							  FName Name = NAME_None);
	/// Spawns a directional light with that rotation; bSun and SunIndex go to its light component.
	ADirectionalLight* SpawnLight(const FRotator& Rotation, bool bSun = false, int32 SunIndex = 0);
	/// A world of another type with a persistent level, initialised; ended by TearDown.
	UWorld* MakeWorld(EWorldType::Type WorldType, bool bBeginPlay = false);
	/// Runs frames of the fixed step.
	void Tick(int32 Frames = 1);
	/// Every on-screen message since SetUp.
	const TArray<FOnScreenMessageRecord>& Messages() const;
	/// The texts of the on-screen messages since SetUp, in order.
	TArray<FString> MessageTexts() const;
	/// A dynamic instance of the splat material owned by Owner, as a level saves it.
	UMaterialInstanceDynamic* MakeSavedInstance(UObject* Owner) const;
	/// Two chunks of simple data (offset 0 and 5), for tests that need clones.
	static void AddTwoChunks(ATKVBaseActor& Actor);

	FEngineLoop Loop;
	UNiagaraSystem* SplatSystem = nullptr;
	UNiagaraSystem* PointCloudSystem = nullptr;
	UMaterialInstanceConstant* SplatMaterial = nullptr;
	UMaterialInstanceConstant* SpriteMaterial = nullptr;
	UMaterialInstanceConstant* MeshMaterial = nullptr;
	TArray<UWorld*> ExtraWorlds;
};
