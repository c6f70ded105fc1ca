#pragma once

#include "CoreMinimal.h"
#include "DuskvaleTestWorld.h"
#include "Engine/EngineTypes.h"
#include "Templates/Function.h"

class ADirectionalLight;
class ATKVBaseActor;
class UMaterialInstanceConstant;
class UMaterialInstanceDynamic;
class UNiagaraSystem;
class UWorld;

/// What a splat actor gets before its construction runs, as a level would carry it.
using FSplatSetup = TFunction<void(ATKVBaseActor&)>;

/// A running engine with an empty game world (game mode, player controller, pawn at the origin) and the assets a
/// splat actor draws with: a splat and a point-cloud Niagara system and a splat material instance.
class FSplatWorldTest : public FDuskvaleTestWorld
{
protected:
	void SetUp() override;
	void TearDown() override;

	/// Spawns a splat actor into InWorld (default: the game world): the constructor runs, then the main components
	/// get the test systems, then Setup, then construction (and begin play when the world has begun play).
	ATKVBaseActor* SpawnSplat(const FSplatSetup& Setup = FSplatSetup(), UWorld* InWorld = nullptr,
							  FName Name = NAME_None);
	/// Spawns a directional light with that rotation; bSun and SunIndex go to its light component.
	ADirectionalLight* SpawnLight(const FRotator& Rotation, bool bSun = false, int32 SunIndex = 0);
	/// A world of another type with a persistent level, initialised; ended by TearDown.
	UWorld* MakeWorld(EWorldType::Type WorldType, bool bBeginPlay = false);
	/// A dynamic instance of the splat material owned by Owner, as a level saves it.
	UMaterialInstanceDynamic* MakeSavedInstance(UObject* Owner) const;
	/// Two chunks of simple data (offset 0 and 5), for tests that need clones.
	static void AddTwoChunks(ATKVBaseActor& Actor);

	UNiagaraSystem* SplatSystem = nullptr;
	UNiagaraSystem* PointCloudSystem = nullptr;
	UMaterialInstanceConstant* SplatMaterial = nullptr;
	UMaterialInstanceConstant* SpriteMaterial = nullptr;
	UMaterialInstanceConstant* MeshMaterial = nullptr;
	TArray<UWorld*> ExtraWorlds;
};
