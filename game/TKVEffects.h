#pragma once

#include "CoreMinimal.h"

class AActor;
class UFXSystemAsset;

/**
 * Spawns Effect once at Location and Rotation in Owner's world, unit scale, destroyed when done, activated at once,
 * not pooled: a legacy particle system as an emitter, a Niagara system as a system (with its pre-cull check). Does
 * nothing when Effect or Owner is missing or the effect is of another kind.
 */
DUSKVALE_API void SpawnEffectAt(AActor* Owner, UFXSystemAsset* Effect, const FVector& Location,
								const FRotator& Rotation);
