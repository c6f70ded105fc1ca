#include "Particles/ParticleSystemComponent.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/WorldSettings.h"
#include "Particles/ParticleSystem.h"
#include "Headless/ProcessCaches.h"

namespace
{
	TRenderRecordLog<FParticleSpawnRecord>& GetMutableSpawnRecords()
	{
		static TRenderRecordLog<FParticleSpawnRecord> Records;
		return Records;
	}

	UObject* SpawnOuterFor(UWorld* World)
	{
		// As the engine does: effects spawned at a location belong to the world's settings actor, so they
		// tick and end with the world like any actor's component.
		AWorldSettings* Settings = World ? World->GetWorldSettings(false, false) : nullptr;
		return Settings ? static_cast<UObject*>(Settings) : static_cast<UObject*>(World);
	}

	/// A component with the spawn's flags; PlaceSpawnedEffect places, registers and activates it.
	UParticleSystemComponent* MakeSpawnedComponent(UObject* Outer, UParticleSystem* Template, bool bAutoDestroy,
												   EPSCPoolMethod PoolingMethod)
	{
		UParticleSystemComponent* Component = NewObject<UParticleSystemComponent>(Outer);
		Component->bAutoActivate = false;
		Component->bAutoDestroy = bAutoDestroy;
		Component->PoolingMethod = PoolingMethod;
		Component->Template = Template;
		return Component;
	}
} // namespace

UParticleSystemComponent::UParticleSystemComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	bAutoActivate = true;
	SetCollisionProfileName(FName(TEXT("NoCollision")), false);
}

void UParticleSystemComponent::SetTemplate(UParticleSystem* NewTemplate)
{
	if (NewTemplate == Template)
	{
		return;
	}
	const bool bWasActive = IsActive();
	Template = NewTemplate;
	if (bWasActive)
	{
		Activate(true);
	}
}

UFXSystemAsset* UParticleSystemComponent::GetFXSystemAsset() const
{
	return Template;
}

void UParticleSystemComponent::Activate(bool bReset)
{
	if (!Template)
	{
		return;
	}
	if (IsActive() && !bReset)
	{
		return;
	}
	Super::Activate(true);
	Age = 0.f;
	bCompleting = false;
	bCompleted = false;
}

void UParticleSystemComponent::Deactivate()
{
	if (!IsActive())
	{
		return;
	}
	Super::Deactivate();
	bCompleting = true;
	// Completing needs one more tick, which the base deactivation has just switched off.
	SetComponentTickEnabled(true);
}

void UParticleSystemComponent::DeactivateImmediate()
{
	if (!IsActive() && !bCompleting)
	{
		return;
	}
	if (IsActive())
	{
		Super::Deactivate();
	}
	Complete();
}

void UParticleSystemComponent::TickEffect(float DeltaSeconds)
{
	if (bCompleting)
	{
		Complete();
		return;
	}
	if (!IsActive())
	{
		return;
	}
	Age += DeltaSeconds;
	if (Template && Template->SystemLifetime > 0.f && Age >= Template->SystemLifetime)
	{
		Super::Deactivate();
		Complete();
	}
}

void UParticleSystemComponent::TickComponent(float DeltaTime, ELevelTick TickType,
											 FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	TickEffect(DeltaTime);
}

void UParticleSystemComponent::Complete()
{
	bCompleting = false;
	bCompleted = true;
	SetComponentTickEnabled(false);
	OnSystemFinished.Broadcast(this);
	if (bAutoDestroy || PoolingMethod == EPSCPoolMethod::AutoRelease)
	{
		DestroyComponent();
	}
}

FParticleSysParam& UParticleSystemComponent::FindOrAddParameter(FName ParameterName, int32 ParamType)
{
	for (FParticleSysParam& Param : InstanceParameters)
	{
		if (Param.Name == ParameterName)
		{
			Param.ParamType = ParamType;
			return Param;
		}
	}
	const int32 AddedIndex = InstanceParameters.AddDefaulted();
	FParticleSysParam& Added = InstanceParameters[AddedIndex];
	Added.Name = ParameterName;
	Added.ParamType = ParamType;
	return Added;
}

void UParticleSystemComponent::SetFloatParameter(FName ParameterName, float Param)
{
	FindOrAddParameter(ParameterName, 0).Scalar = Param;
}

void UParticleSystemComponent::SetVectorParameter(FName ParameterName, FVector Param)
{
	FindOrAddParameter(ParameterName, 1).Vector = Param;
}

void UParticleSystemComponent::SetColorParameter(FName ParameterName, FLinearColor Param)
{
	FindOrAddParameter(ParameterName, 2).Color = Param;
}

void UParticleSystemComponent::SetActorParameter(FName ParameterName, AActor* Param)
{
	FindOrAddParameter(ParameterName, 3).Actor = Param;
}

void UParticleSystemComponent::SetBoolParameter(FName ParameterName, bool Param)
{
	FindOrAddParameter(ParameterName, 4).Scalar = Param ? 1.f : 0.f;
}

void UParticleSystemComponent::SetIntParameter(FName ParameterName, int Param)
{
	FindOrAddParameter(ParameterName, 5).Scalar = static_cast<float>(Param);
}

const FParticleSysParam* UParticleSystemComponent::FindInstanceParameter(FName ParameterName) const
{
	for (const FParticleSysParam& Param : InstanceParameters)
	{
		if (Param.Name == ParameterName)
		{
			return &Param;
		}
	}
	return nullptr;
}

UParticleSystemComponent*
UParticleSystemComponent::SpawnEmitterAtLocation(const UObject* WorldContextObject, UParticleSystem* EmitterTemplate,
												 FVector Location, FRotator Rotation, FVector Scale, bool bAutoDestroy,
												 EPSCPoolMethod PoolingMethod, bool bAutoActivateSystem)
{
	UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
	FParticleSpawnRecord Record;
	static_cast<FEffectSpawnRecord&>(Record) =
		FEffectSpawnRecord::AtLocation(World, Location, Rotation, Scale, bAutoDestroy, bAutoActivateSystem);
	Record.Template = EmitterTemplate;
	Record.PoolingMethod = PoolingMethod;

	UParticleSystemComponent* Component = nullptr;
	if (EmitterTemplate && World)
	{
		Component = MakeSpawnedComponent(SpawnOuterFor(World), EmitterTemplate, bAutoDestroy, PoolingMethod);
		PlaceSpawnedEffect(Component, Record);
	}
	Record.Component = Component;
	GetMutableSpawnRecords().Add(Record);
	return Component;
}

UParticleSystemComponent*
UParticleSystemComponent::SpawnEmitterAttached(UParticleSystem* EmitterTemplate, USceneComponent* AttachToComponent,
											   FName AttachPointName, FVector Location, FRotator Rotation,
											   FVector Scale, EAttachLocation::Type LocationType, bool bAutoDestroy,
											   EPSCPoolMethod PoolingMethod, bool bAutoActivate)
{
	FParticleSpawnRecord Record;
	static_cast<FEffectSpawnRecord&>(Record) = FEffectSpawnRecord::Attached(
		AttachToComponent, AttachPointName, Location, Rotation, Scale, LocationType, bAutoDestroy, bAutoActivate);
	Record.Template = EmitterTemplate;
	Record.PoolingMethod = PoolingMethod;

	UWorld* World = Record.World.Get();
	UParticleSystemComponent* Component = nullptr;
	if (EmitterTemplate && AttachToComponent && World)
	{
		AActor* Owner = AttachToComponent->GetOwner();
		Component = MakeSpawnedComponent(Owner ? static_cast<UObject*>(Owner) : SpawnOuterFor(World), EmitterTemplate,
										 bAutoDestroy, PoolingMethod);
		PlaceSpawnedEffect(Component, Record);
	}
	Record.Component = Component;
	GetMutableSpawnRecords().Add(Record);
	return Component;
}

const TRenderRecordLog<FParticleSpawnRecord>& UParticleSystemComponent::GetSpawnRecords()
{
	return GetMutableSpawnRecords();
}

void UParticleSystemComponent::ResetSpawnRecords()
{
	GetMutableSpawnRecords().Reset();
}

namespace
{
	// Part of the one reset of the layer (FProcessCaches::ResetAll).
	FProcessCacheReset GParticleSpawnRecordsReset(TEXT("ParticleSpawnRecords"),
												  []() { UParticleSystemComponent::ResetSpawnRecords(); });
} // namespace
