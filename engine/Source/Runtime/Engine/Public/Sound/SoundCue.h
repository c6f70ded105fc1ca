#pragma once

#include "CoreMinimal.h"
#include "Sound/SoundBase.h"
#include "SoundCue.generated.h"

/// A sound built from other sounds. Its graph is not modelled: it plays as one sound of its own Duration. Asset
/// file: { "class": "SoundCue", "properties": { "Duration": 0.8 } }.
UCLASS(BlueprintType)
class ENGINE_API USoundCue : public USoundBase
{
	GENERATED_BODY()
};
