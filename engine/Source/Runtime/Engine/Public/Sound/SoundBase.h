#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "SoundBase.generated.h"

/// A playable sound asset. Headless: nothing is heard; plays are recorded (Headless/AudioRecordLog.h) and a sound
/// lasts its Duration.
UCLASS(Abstract, BlueprintType)
class ENGINE_API USoundBase : public UObject
{
	GENERATED_BODY()

public:
	/// Length in seconds, >= 0; 0 for unknown. Default 0.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sound")
	float Duration = 0.f;
	/// Whether the sound loops (never finishes on its own). Default false.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sound")
	bool bLooping = false;
	/// Volume multiplier of the asset, >= 0. Default 1.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sound")
	float VolumeMultiplier = 1.f;
	/// Pitch multiplier of the asset, > 0. Default 1.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sound")
	float PitchMultiplier = 1.f;

	/// The length in seconds (a looping sound: a very large number, as the engine reports it).
	UFUNCTION(BlueprintCallable, Category = "Sound")
	virtual float GetDuration() const;
	/// Whether the sound loops.
	virtual bool IsLooping() const { return bLooping; }
	/// Whether it can be played (always here).
	virtual bool IsPlayable() const { return true; }
};
