#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "UObject/WeakObjectPtrTemplates.h"

class USceneComponent;
class UWorld;

/// One call of an effect spawn function (legacy particles or Niagara) as it was asked: the part the spawn records of
/// both share, and what PlaceSpawnedEffect works from.
struct FEffectSpawnRecord
{
	/// The world spawned into (null when none was found).
	TWeakObjectPtr<UWorld> World;
	/// The parent of an attached spawn, else null.
	TWeakObjectPtr<USceneComponent> AttachedTo;
	/// The socket of an attached spawn.
	FName AttachPointName;
	/// Location as passed (world, or relative for attached spawns).
	FVector Location = FVector(0.0, 0.0, 0.0);
	/// Rotation as passed.
	FRotator Rotation = FRotator(0.0, 0.0, 0.0);
	/// Scale as passed.
	FVector Scale = FVector(1.0, 1.0, 1.0);
	/// The attach rule of an attached spawn.
	EAttachLocation::Type LocationType = EAttachLocation::KeepRelativeOffset;
	/// Flags as passed.
	bool bAutoDestroy = true;
	/// Flags as passed.
	bool bAutoActivate = true;
	/// True for the attached spawn functions.
	bool bAttached = false;

	/// A spawn at a world placement.
	static FEffectSpawnRecord AtLocation(UWorld* InWorld, const FVector& InLocation, const FRotator& InRotation,
										 const FVector& InScale, bool bInAutoDestroy, bool bInAutoActivate);
	/// A spawn attached to a component (its world, if any, is the parent's).
	static FEffectSpawnRecord Attached(USceneComponent* InParent, FName InAttachPointName, const FVector& InLocation,
									   const FRotator& InRotation, const FVector& InScale,
									   EAttachLocation::Type InLocationType, bool bInAutoDestroy, bool bInAutoActivate);
};

/**
 * Places a component a spawn function made (outer, asset and flags set, its own auto-activation off so that
 * registering does not start it before it is placed), registers it with the spawn's world when there is one, and
 * activates it when the spawn asks for it. At a location: absolute, at the world placement. Attached: under the
 * parent and socket; KeepWorldPosition takes Location and Rotation as world values (set once registered), every
 * other rule as relative ones (set before).
 */
ENGINE_API void PlaceSpawnedEffect(USceneComponent* Component, const FEffectSpawnRecord& Spawn);
