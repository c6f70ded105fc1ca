#include "NiagaraFunctionLibrary.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/WorldSettings.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "Headless/ProcessCaches.h"

namespace
{
	TRenderRecordLog<FNiagaraSpawnRecord>& GetMutableSpawnRecords()
	{
		static TRenderRecordLog<FNiagaraSpawnRecord> Records;
		return Records;
	}

	/// A component with the spawn's flags; PlaceSpawnedEffect places, registers and activates it.
	UNiagaraComponent* MakeSpawnedComponent(UObject* Outer, UNiagaraSystem* System, bool bAutoDestroy,
											ENCPoolMethod PoolingMethod)
	{
		UNiagaraComponent* Component = NewObject<UNiagaraComponent>(Outer);
		Component->bAutoActivate = false;
		Component->SetAutoDestroy(bAutoDestroy);
		Component->PoolingMethod = PoolingMethod;
		Component->SetAsset(System);
		return Component;
	}
} // namespace

UNiagaraComponent* UNiagaraFunctionLibrary::SpawnSystemAtLocation(const UObject* WorldContextObject,
																  UNiagaraSystem* SystemTemplate, FVector Location,
																  FRotator Rotation, FVector Scale, bool bAutoDestroy,
																  bool bAutoActivate, ENCPoolMethod PoolingMethod,
																  bool bPreCullCheck)
{
	UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
	FNiagaraSpawnRecord Record;
	static_cast<FEffectSpawnRecord&>(Record) =
		FEffectSpawnRecord::AtLocation(World, Location, Rotation, Scale, bAutoDestroy, bAutoActivate);
	Record.System = SystemTemplate;
	Record.PoolingMethod = PoolingMethod;
	Record.bPreCullCheck = bPreCullCheck;

	UNiagaraComponent* Component = nullptr;
	if (SystemTemplate && World)
	{
		// As the engine does: effects spawned at a location belong to the world's settings actor, so they tick
		// and end with the world like any actor's component.
		AWorldSettings* Settings = World->GetWorldSettings(false, false);
		UObject* Outer = Settings ? static_cast<UObject*>(Settings) : static_cast<UObject*>(World);
		Component = MakeSpawnedComponent(Outer, SystemTemplate, bAutoDestroy, PoolingMethod);
		PlaceSpawnedEffect(Component, Record);
	}
	Record.Component = Component;
	GetMutableSpawnRecords().Add(Record);
	return Component;
}

UNiagaraComponent* UNiagaraFunctionLibrary::SpawnSystemAttached(UNiagaraSystem* SystemTemplate,
																USceneComponent* AttachToComponent,
																FName AttachPointName, FVector Location,
																FRotator Rotation, EAttachLocation::Type LocationType,
																bool bAutoDestroy, bool bAutoActivate,
																ENCPoolMethod PoolingMethod, bool bPreCullCheck)
{
	return SpawnSystemAttached(SystemTemplate, AttachToComponent, AttachPointName, Location, Rotation,
							   FVector(1.0, 1.0, 1.0), LocationType, bAutoDestroy, PoolingMethod, bAutoActivate,
							   bPreCullCheck);
}

UNiagaraComponent*
UNiagaraFunctionLibrary::SpawnSystemAttached(UNiagaraSystem* SystemTemplate, USceneComponent* AttachToComponent,
											 FName AttachPointName, FVector Location, FRotator Rotation, FVector Scale,
											 EAttachLocation::Type LocationType, bool bAutoDestroy,
											 ENCPoolMethod PoolingMethod, bool bAutoActivate, bool bPreCullCheck)
{
	FNiagaraSpawnRecord Record;
	static_cast<FEffectSpawnRecord&>(Record) = FEffectSpawnRecord::Attached(
		AttachToComponent, AttachPointName, Location, Rotation, Scale, LocationType, bAutoDestroy, bAutoActivate);
	Record.System = SystemTemplate;
	Record.PoolingMethod = PoolingMethod;
	Record.bPreCullCheck = bPreCullCheck;

	UNiagaraComponent* Component = nullptr;
	if (SystemTemplate && AttachToComponent)
	{
		// Unlike the legacy effect, a Niagara system attaches to a parent outside any world too (unregistered).
		AActor* Owner = AttachToComponent->GetOwner();
		UWorld* World = Record.World.Get();
		UObject* Outer = Owner ? static_cast<UObject*>(Owner) : static_cast<UObject*>(World);
		Component = MakeSpawnedComponent(Outer ? Outer : static_cast<UObject*>(AttachToComponent), SystemTemplate,
										 bAutoDestroy, PoolingMethod);
		PlaceSpawnedEffect(Component, Record);
	}
	Record.Component = Component;
	GetMutableSpawnRecords().Add(Record);
	return Component;
}

const TRenderRecordLog<FNiagaraSpawnRecord>& UNiagaraFunctionLibrary::GetSpawnRecords()
{
	return GetMutableSpawnRecords();
}

void UNiagaraFunctionLibrary::ResetSpawnRecords()
{
	GetMutableSpawnRecords().Reset();
}

namespace
{
	// Part of the one reset of the layer (FProcessCaches::ResetAll).
	FProcessCacheReset GNiagaraSpawnRecordsReset(TEXT("NiagaraSpawnRecords"),
												 []() { UNiagaraFunctionLibrary::ResetSpawnRecords(); });
} // namespace
