#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Engine/EngineTypes.h"
#include "Headless/EffectSpawn.h"
#include "Headless/RenderRecordLog.h"
#include "NiagaraCommon.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "NiagaraFunctionLibrary.generated.h"

class UNiagaraComponent;
class UNiagaraSystem;
class USceneComponent;
class UWorld;

/// One call of the Niagara spawn functions.
struct FNiagaraSpawnRecord : FEffectSpawnRecord
{
	/// The system passed (null allowed).
	TWeakObjectPtr<UNiagaraSystem> System;
	/// The component made, or null.
	TWeakObjectPtr<UNiagaraComponent> Component;
	/// Pool method as passed.
	ENCPoolMethod PoolingMethod = ENCPoolMethod::None;
	/// Flag as passed (no culling happens headless).
	bool bPreCullCheck = true;
};

/// Spawns Niagara systems as the engine's library does. Every call is recorded for tests.
UCLASS()
class NIAGARA_API UNiagaraFunctionLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/// Spawns a system at a world location: a new component owned by the world's settings actor, registered, with
	/// the flags given, and activated when bAutoActivate. Null for a null system or no world. O(1).
	UFUNCTION(BlueprintCallable, Category = "Niagara", meta = (WorldContext = "WorldContextObject"))
	static UNiagaraComponent* SpawnSystemAtLocation(const UObject* WorldContextObject, UNiagaraSystem* SystemTemplate,
													FVector Location, FRotator Rotation = FRotator(0.0, 0.0, 0.0),
													FVector Scale = FVector(1.0, 1.0, 1.0), bool bAutoDestroy = true,
													bool bAutoActivate = true,
													ENCPoolMethod PoolingMethod = ENCPoolMethod::None,
													bool bPreCullCheck = true);

	/// Spawns a system attached to a component (owned by the parent's actor). KeepWorldPosition takes Location and
	/// Rotation as world values, the other rules as relative ones. Null for a null system or parent.
	UFUNCTION(BlueprintCallable, Category = "Niagara")
	static UNiagaraComponent* SpawnSystemAttached(UNiagaraSystem* SystemTemplate, USceneComponent* AttachToComponent,
												  FName AttachPointName, FVector Location, FRotator Rotation,
												  EAttachLocation::Type LocationType, bool bAutoDestroy,
												  bool bAutoActivate = true,
												  ENCPoolMethod PoolingMethod = ENCPoolMethod::None,
												  bool bPreCullCheck = true);

	/// SpawnSystemAttached with a scale.
	static UNiagaraComponent* SpawnSystemAttached(UNiagaraSystem* SystemTemplate, USceneComponent* AttachToComponent,
												  FName AttachPointName, FVector Location, FRotator Rotation,
												  FVector Scale, EAttachLocation::Type LocationType, bool bAutoDestroy,
												  ENCPoolMethod PoolingMethod, bool bAutoActivate = true,
												  bool bPreCullCheck = true);

	/// Every spawn call since the last reset (the most recent 4096), oldest first. Process-wide.
	static const TRenderRecordLog<FNiagaraSpawnRecord>& GetSpawnRecords();
	/// Forgets the spawn records.
	static void ResetSpawnRecords();
};
