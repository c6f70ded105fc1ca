#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimInstance.h"
#include "AnimSingleNodeInstance.generated.h"

class UAnimationAsset;

/**
 * The instance a skeletal mesh uses in single-animation mode: one asset, its time, rate, looping and playing
 * flag. A non-looping animation stops at its end (IsPlaying false, time at the end); a looping one wraps.
 */
UCLASS(Transient)
class ENGINE_API UAnimSingleNodeInstance : public UAnimInstance
{
	GENERATED_BODY()

public:
	/// Sets the asset (time back to 0), looping flag and rate; does not start playing.
	void SetAnimationAsset(UAnimationAsset* NewAsset, bool bIsLooping = true, float InPlayRate = 1.f);
	/// The asset played, or null.
	UAnimationAsset* GetAnimationAsset() const { return CurrentAsset; }
	/// Starts or stops playing.
	void SetPlaying(bool bIsPlaying) { bPlaying = bIsPlaying; }
	/// Whether it plays.
	bool IsPlaying() const { return bPlaying; }
	/// Sets looping.
	void SetLooping(bool bIsLooping) { bLooping = bIsLooping; }
	/// Whether it loops.
	bool IsLooping() const { return bLooping; }
	/// Sets the play rate.
	void SetPlayRate(float InPlayRate) { PlayRate = InPlayRate; }
	/// The play rate. Default 1.
	float GetPlayRate() const { return PlayRate; }
	/// Moves to a time (clamped to the asset's length).
	void SetPosition(float InPosition, bool bFireNotifies = true);
	/// The current time, seconds.
	float GetCurrentTime() const { return CurrentTime; }
	/// The asset's length, seconds (0 without one).
	float GetLength() const;

	/// Advances the time while playing, then the base update.
	void AdvanceTime(float DeltaSeconds);

private:
	UPROPERTY(Transient)
	TObjectPtr<UAnimationAsset> CurrentAsset = nullptr;
	float CurrentTime = 0.f;
	float PlayRate = 1.f;
	bool bLooping = true;
	bool bPlaying = false;
};
