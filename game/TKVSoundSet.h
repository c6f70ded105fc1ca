#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectPtr.h"

class UObject;
class USoundBase;

/**
 * Fills Set with the sounds "/Game/TKVDemo/Audio/<Name>.<Name>", Name = "<BaseName>_01" to "<BaseName>_<Count>"
 * (two digits), or BaseName alone when Count < 1. Appends; missing sounds are skipped, so later members move up.
 * Only inside a constructor: it goes through the constructor-time asset finder. One lookup per member.
 */
DUSKVALE_API void LoadSoundSet(TArray<TObjectPtr<USoundBase>>& Set, const FString& BaseName, int32 Count);

/**
 * Plays one member of Set, picked at random, at Location with the volume multiplier Volume and a pitch drawn
 * uniformly from [PitchMin, PitchMax]. Draws nothing for an empty set; one draw (the pick) when the pick is null,
 * WorldContext is null or Volume <= 0, which then play nothing; two draws (pick, pitch) when it plays.
 */
DUSKVALE_API void PlayRandomSound(const UObject* WorldContext, const TArray<TObjectPtr<USoundBase>>& Set,
								  const FVector& Location, float Volume, float PitchMin, float PitchMax);
