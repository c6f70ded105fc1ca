#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "AudioComponent.generated.h"

class USoundBase;

/// The shape of a volume fade (stored; fades are linear here).
UENUM(BlueprintType)
enum class EAudioFaderCurve : uint8
{
	Linear,
	Logarithmic,
	SCurve,
	Sin,
};

/// OnAudioFinished: the sound ended (its duration ran out, a fade-out ended, or Stop).
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnAudioFinished);

/// A playing instance of a sound. Headless: plays, stops and volume changes are recorded in the audio record log;
/// a playing component ticks its play time and finishes when the sound's duration has run out (never for looping
/// or zero-length sounds), or when a fade-out ends. Auto-destroying components destroy themselves when finished.
UCLASS(BlueprintType, Blueprintable, meta = (BlueprintSpawnableComponent))
class ENGINE_API UAudioComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UAudioComponent();

	/// The sound played. Default null.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Sound")
	TObjectPtr<USoundBase> Sound;
	/// Volume multiplier, >= 0. Default 1.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sound")
	float VolumeMultiplier = 1.f;
	/// Pitch multiplier, > 0. Default 1.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sound")
	float PitchMultiplier = 1.f;
	/// Destroy the component when the sound finishes. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sound")
	uint8 bAutoDestroy : 1;
	/// A user-interface sound (2D, plays while paused; stored). Default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sound")
	uint8 bIsUISound : 1;
	/// Whether the sound is placed in the world (false: 2D). Default true.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sound")
	uint8 bAllowSpatialization : 1;
	/// Stop when the attach parent's owner is destroyed (stored). Default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sound")
	uint8 bStopWhenOwnerDestroyed : 1;

	/// Fired when playing ends.
	UPROPERTY(BlueprintAssignable)
	FOnAudioFinished OnAudioFinished;

	/// Sets the sound; a playing component restarts with it.
	UFUNCTION(BlueprintCallable, Category = "Audio|Components|Audio")
	void SetSound(USoundBase* NewSound);
	/// Starts playing from StartTime s (restarts when playing). Nothing without a sound.
	UFUNCTION(BlueprintCallable, Category = "Audio|Components|Audio")
	virtual void Play(float StartTime = 0.f);
	/// Stops playing (recorded; OnAudioFinished fires). Nothing when not playing.
	UFUNCTION(BlueprintCallable, Category = "Audio|Components|Audio")
	virtual void Stop();
	/// Plays, the volume rising from 0 to FadeVolumeLevel over FadeInDuration s.
	UFUNCTION(BlueprintCallable, Category = "Audio|Components|Audio")
	virtual void FadeIn(float FadeInDuration, float FadeVolumeLevel = 1.f, float StartTime = 0.f,
						EAudioFaderCurve FadeCurve = EAudioFaderCurve::Linear);
	/// Fades to FadeVolumeLevel over FadeOutDuration s, then stops (at once for a duration <= 0).
	UFUNCTION(BlueprintCallable, Category = "Audio|Components|Audio")
	virtual void FadeOut(float FadeOutDuration, float FadeVolumeLevel,
						 EAudioFaderCurve FadeCurve = EAudioFaderCurve::Linear);
	/// Moves the fade level to AdjustVolumeLevel over AdjustVolumeDuration s, keeps playing.
	UFUNCTION(BlueprintCallable, Category = "Audio|Components|Audio")
	virtual void AdjustVolume(float AdjustVolumeDuration, float AdjustVolumeLevel,
							  EAudioFaderCurve FadeCurve = EAudioFaderCurve::Linear);
	/// Sets VolumeMultiplier (recorded).
	UFUNCTION(BlueprintCallable, Category = "Audio|Components|Audio")
	void SetVolumeMultiplier(float NewVolumeMultiplier);
	/// Sets PitchMultiplier (recorded).
	UFUNCTION(BlueprintCallable, Category = "Audio|Components|Audio")
	void SetPitchMultiplier(float NewPitchMultiplier);
	/// Whether the sound is playing.
	UFUNCTION(BlueprintCallable, Category = "Audio|Components|Audio")
	bool IsPlaying() const { return bIsPlaying; }
	/// Seconds played since the last Play, including its start time.
	float GetPlayTime() const { return PlayTime; }
	/// The fade level now, [0, 1] or the level faded to.
	float GetFadeVolume() const { return FadeCurrent; }

	virtual void Activate(bool bReset = false) override;
	virtual void Deactivate() override;
	virtual void TickComponent(float DeltaTime, enum ELevelTick TickType,
							   FActorComponentTickFunction* ThisTickFunction) override;

private:
	void Record(uint8 Kind, float Value, float FadeDuration) const;
	void Finish();

	bool bIsPlaying = false;
	bool bStopAfterFade = false;
	float PlayTime = 0.f;
	float FadeStart = 1.f;
	float FadeTarget = 1.f;
	float FadeCurrent = 1.f;
	float FadeDuration = 0.f;
	float FadeElapsed = 0.f;
};
