#include "Headless/EffectSpawn.h"

#include "Components/SceneComponent.h"
#include "Engine/World.h"

FEffectSpawnRecord FEffectSpawnRecord::AtLocation(UWorld* InWorld, const FVector& InLocation,
												  const FRotator& InRotation, const FVector& InScale,
												  bool bInAutoDestroy, bool bInAutoActivate)
{
	FEffectSpawnRecord Spawn;
	Spawn.World = InWorld;
	Spawn.Location = InLocation;
	Spawn.Rotation = InRotation;
	Spawn.Scale = InScale;
	Spawn.bAutoDestroy = bInAutoDestroy;
	Spawn.bAutoActivate = bInAutoActivate;
	return Spawn;
}

FEffectSpawnRecord FEffectSpawnRecord::Attached(USceneComponent* InParent, FName InAttachPointName,
												const FVector& InLocation, const FRotator& InRotation,
												const FVector& InScale, EAttachLocation::Type InLocationType,
												bool bInAutoDestroy, bool bInAutoActivate)
{
	FEffectSpawnRecord Spawn = AtLocation(InParent ? InParent->GetWorld() : nullptr, InLocation, InRotation, InScale,
										  bInAutoDestroy, bInAutoActivate);
	Spawn.AttachedTo = InParent;
	Spawn.AttachPointName = InAttachPointName;
	Spawn.LocationType = InLocationType;
	Spawn.bAttached = true;
	return Spawn;
}

void PlaceSpawnedEffect(USceneComponent* Component, const FEffectSpawnRecord& Spawn)
{
	UWorld* World = Spawn.World.Get();
	auto Register = [Component, World]
	{
		if (World)
		{
			Component->RegisterComponentWithWorld(World);
		}
	};
	if (!Spawn.bAttached)
	{
		Component->SetAbsolute(true, true, true);
		Component->SetWorldLocationAndRotation(Spawn.Location, Spawn.Rotation);
		Component->SetRelativeScale3D(Spawn.Scale);
		Register();
	}
	else
	{
		Component->SetupAttachment(Spawn.AttachedTo.Get(), Spawn.AttachPointName);
		if (Spawn.LocationType == EAttachLocation::KeepWorldPosition)
		{
			Register();
			Component->SetWorldLocationAndRotation(Spawn.Location, Spawn.Rotation);
		}
		else
		{
			Component->SetRelativeLocationAndRotation(Spawn.Location, Spawn.Rotation);
			Register();
		}
		Component->SetRelativeScale3D(Spawn.Scale);
	}
	if (Spawn.bAutoActivate)
	{
		Component->Activate(true);
	}
}
