#pragma once

#include "CoreMinimal.h"
#include "Sound/SoundBase.h"
#include "SoundWave.generated.h"

/// A recorded sound. Asset file: { "class": "SoundWave", "properties": { "Duration": 1.25 } }.
UCLASS(BlueprintType)
class ENGINE_API USoundWave : public USoundBase
{
	GENERATED_BODY()

public:
	/// Channels of the recording (stored). Default 1.
	UPROPERTY(EditAnywhere, Category = "Info")
	int32 NumChannels = 1;
	/// Sample rate in Hz (stored). Default 44100.
	UPROPERTY(EditAnywhere, Category = "Info")
	int32 SampleRate = 44100;
};
