#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimSequenceBase.h"
#include "UObject/ObjectPtr.h"
#include "AnimMontage.generated.h"

/// A blend of a fixed time (the montage's blend in and out).
USTRUCT(BlueprintType)
struct FAlphaBlend
{
	GENERATED_BODY()

	/// Blend time, seconds (at least 0). Default 0.25.
	UPROPERTY(EditAnywhere, Category = "Blend")
	float BlendTime = 0.25f;

	FAlphaBlend() = default;
	explicit FAlphaBlend(float InBlendTime) : BlendTime(InBlendTime < 0.f ? 0.f : InBlendTime) {}

	/// The blend time, seconds.
	float GetBlendTime() const { return BlendTime; }
	/// Sets the blend time (negative reads as 0).
	void SetBlendTime(float InBlendTime) { BlendTime = InBlendTime < 0.f ? 0.f : InBlendTime; }

	bool operator==(const FAlphaBlend& Other) const = default;
};

class UAnimMontage;

/**
 * One playing montage of an animation instance: position, rate and blend state. Pointers to instances stay valid
 * until the owning animation instance next starts, stops or advances a montage.
 */
struct ENGINE_API FAnimMontageInstance
{
	/// The montage played.
	TObjectPtr<UAnimMontage> Montage = nullptr;
	/// Position in the montage, seconds.
	float Position = 0.f;
	/// Play rate (multiplied by the montage's RateScale when advancing).
	float PlayRate = 1.f;
	/// Blend-in time it started with, seconds.
	float BlendInTime = 0.f;
	/// Blend-out time it stops (or will stop) with, seconds.
	float BlendOutTime = 0.f;
	/// Seconds of blend-out left; meaningful while bBlendingOut.
	float BlendOutRemaining = 0.f;
	/// Whether it is paused (position and blends hold).
	bool bPaused = false;
	/// Whether it was stopped (by a call or the automatic blend-out) and is blending out.
	bool bBlendingOut = false;
	/// Whether it reached its end with the automatic blend-out off and holds its last frame.
	bool bHoldingAtEnd = false;

	/// Position in the montage, seconds.
	float GetPosition() const { return Position; }
	/// Play rate.
	float GetPlayRate() const { return PlayRate; }
	/// Active means not stopped: a montage blending out is no longer active.
	bool IsActive() const { return Montage != nullptr && !bBlendingOut; }
	/// Playing means not paused; a montage blending out still plays.
	bool IsPlaying() const { return Montage != nullptr && !bPaused; }
	/// Stopped means blending out.
	bool IsStopped() const { return bBlendingOut; }
};

/**
 * A montage: animation played through a named slot of the animation graph, with blend in and out. Montages made
 * by PlaySlotAnimationAsDynamicMontage wrap one sequence played LoopCount times, so their length is the
 * sequence's length times the loop count. Asset file: { "class": "AnimMontage", "properties": { "SequenceLength":
 * 1.5, "SlotName": "UpperBody" } }.
 */
UCLASS(BlueprintType)
class ENGINE_API UAnimMontage : public UAnimSequenceBase
{
	GENERATED_BODY()

public:
	/// Blend in when played.
	UPROPERTY(EditAnywhere, Category = "BlendOption")
	FAlphaBlend BlendIn;

	/// Blend out when stopped or ending.
	UPROPERTY(EditAnywhere, Category = "BlendOption")
	FAlphaBlend BlendOut;

	/// Time before the end at which the automatic blend-out starts; negative means the blend-out time. Default -1.
	UPROPERTY(EditAnywhere, Category = "BlendOption")
	float BlendOutTriggerTime = -1.f;

	/// When true the montage blends out by itself at its end; when false it holds its last frame, still playing,
	/// until stopped. Default true.
	UPROPERTY(EditAnywhere, Category = "BlendOption")
	bool bEnableAutoBlendOut = true;

	/// The slot the montage plays in. Default "DefaultSlot".
	UPROPERTY(EditAnywhere, Category = "Montage")
	FName SlotName = FName(TEXT("DefaultSlot"));

	/// For a dynamic montage, the sequence it wraps; else null.
	UPROPERTY(VisibleAnywhere, Category = "Montage")
	TObjectPtr<UAnimSequenceBase> SourceAnimation = nullptr;

	/// For a dynamic montage, how often the wrapped sequence plays (at least 1). Default 1.
	UPROPERTY(VisibleAnywhere, Category = "Montage")
	int32 LoopCount = 1;

	/// The slot the montage plays in.
	FName GetGroupSlotName() const { return SlotName; }
	/// A montage asset's own length; a dynamic montage's is its sequence's length times LoopCount.
	virtual float GetPlayLength() const override;
	/// Seconds before the end at which the automatic blend-out starts: BlendOutTriggerTime, or the blend-out time
	/// when negative.
	float GetAutoBlendOutTriggerTime() const
	{
		return BlendOutTriggerTime >= 0.f ? BlendOutTriggerTime : BlendOut.GetBlendTime();
	}
};
