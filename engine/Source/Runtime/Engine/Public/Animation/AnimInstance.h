#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimEnums.h"
#include "Animation/AnimMontage.h"
#include "Containers/EnumAsByte.h"
#include "UObject/Object.h"
#include "AnimInstance.generated.h"

class AActor;
class APawn;
class UAnimSequenceBase;
class USkeletalMeshComponent;

/**
 * The animation logic of one skeletal mesh component (its outer). The component creates it from its anim class,
 * calls NativeInitializeAnimation once, and on each of its ticks advances the montages and then calls
 * NativeUpdateAnimation with the tick's delta. Headless: no pose is evaluated; montages keep their position, rate
 * and blend state for real, so durations, ends and stops behave as in the engine.
 *
 * Slots: each slot name plays one montage at a time; a new montage in a slot blends out the one before (with the new
 * montage's blend-in time).
 */
UCLASS(Blueprintable, Transient)
class ENGINE_API UAnimInstance : public UObject
{
	GENERATED_BODY()

public:
	/// Where root motion comes from. Default RootMotionFromMontagesOnly, as in the engine.
	TEnumAsByte<ERootMotionMode::Type> RootMotionMode = ERootMotionMode::RootMotionFromMontagesOnly;

	// Lifecycle

	/// The pawn that owns the mesh, or null when the owner is not a pawn.
	UFUNCTION(BlueprintCallable, Category = "Animation")
	APawn* TryGetPawnOwner() const;
	/// The actor that owns the mesh, or null.
	UFUNCTION(BlueprintCallable, Category = "Animation")
	AActor* GetOwningActor() const;
	/// The skeletal mesh component this instance animates (its outer), or null.
	UFUNCTION(BlueprintCallable, Category = "Animation")
	USkeletalMeshComponent* GetOwningComponent() const;

	/// Called once when the instance is made (or re-made) for its mesh. The base does nothing.
	virtual void NativeInitializeAnimation() {}
	/// Called on every animation update, after the montages advanced. The base does nothing.
	virtual void NativeUpdateAnimation(float DeltaSeconds) {}
	/// Called when the owning component begins play. The base does nothing.
	virtual void NativeBeginPlay() {}
	/// Called when the instance is replaced or its component goes away. The base does nothing.
	virtual void NativeUninitializeAnimation() {}

	/// Runs NativeInitializeAnimation and the Blueprint event.
	void InitializeAnimation();
	/// One update: montages advance by DeltaSeconds, then NativeUpdateAnimation and the Blueprint event run. With
	/// bMontagesOnly only the montages advance (a mesh that is not rendered and ticks montages only).
	void UpdateAnimation(float DeltaSeconds, bool bNeedsValidRootMotion = false, bool bMontagesOnly = false);
	/// Number of updates that ran NativeUpdateAnimation.
	int32 GetUpdateCount() const { return UpdateCount; }

	/// Blueprint hook raised by InitializeAnimation.
	UFUNCTION(BlueprintImplementableEvent, Category = "Animation")
	void BlueprintInitializeAnimation();
	/// Blueprint hook raised by every update.
	UFUNCTION(BlueprintImplementableEvent, Category = "Animation")
	void BlueprintUpdateAnimation(float DeltaTimeX);

	// Montages

	/// Plays a montage in its slot (stopping every other montage with bStopAllMontages, else the one in its slot)
	/// from InTimeToStartMontageAt (clamped to its length). Returns its length or its duration (length / rate) as
	/// asked; 0 when it cannot play (null, no length, rate 0).
	UFUNCTION(BlueprintCallable, Category = "Animation|Montage")
	float Montage_Play(UAnimMontage* MontageToPlay, float InPlayRate = 1.f,
					   EMontagePlayReturnType ReturnValueType = EMontagePlayReturnType::MontageLength,
					   float InTimeToStartMontageAt = 0.f, bool bStopAllMontages = true);
	/// Stops a montage (null: every montage), blending out for InBlendOutTime seconds.
	UFUNCTION(BlueprintCallable, Category = "Animation|Montage")
	void Montage_Stop(float InBlendOutTime, const UAnimMontage* Montage = nullptr);
	/// Pauses a montage (null: every montage).
	UFUNCTION(BlueprintCallable, Category = "Animation|Montage")
	void Montage_Pause(const UAnimMontage* Montage = nullptr);
	/// Resumes a paused montage (null: every montage).
	UFUNCTION(BlueprintCallable, Category = "Animation|Montage")
	void Montage_Resume(const UAnimMontage* Montage);
	/// Whether the montage is active (not blending out) and not paused; null: IsAnyMontagePlaying.
	UFUNCTION(BlueprintPure, Category = "Animation|Montage")
	bool Montage_IsPlaying(const UAnimMontage* Montage) const;
	/// Whether the montage (null: any) is active: playing or paused, but not blending out.
	UFUNCTION(BlueprintPure, Category = "Animation|Montage")
	bool Montage_IsActive(const UAnimMontage* Montage) const;
	/// The active montage's position in seconds (null: the current active montage); 0 when not active.
	UFUNCTION(BlueprintPure, Category = "Animation|Montage")
	float Montage_GetPosition(const UAnimMontage* Montage) const;
	/// Moves an active montage to a position (clamped to its length).
	UFUNCTION(BlueprintCallable, Category = "Animation|Montage")
	void Montage_SetPosition(const UAnimMontage* Montage, float NewPosition);
	/// The active montage's play rate (null: the current active montage); 0 when not active.
	UFUNCTION(BlueprintPure, Category = "Animation|Montage")
	float Montage_GetPlayRate(const UAnimMontage* Montage) const;
	/// Sets an active montage's play rate (null: every active montage).
	UFUNCTION(BlueprintCallable, Category = "Animation|Montage")
	void Montage_SetPlayRate(const UAnimMontage* Montage, float NewPlayRate = 1.f);
	/// Whether any montage is playing, one blending out included.
	UFUNCTION(BlueprintPure, Category = "Animation|Montage")
	bool IsAnyMontagePlaying() const;
	/// The most recently started active montage, or null.
	UFUNCTION(BlueprintPure, Category = "Animation|Montage")
	UAnimMontage* GetCurrentActiveMontage() const;
	/// The active (not blending out) instance of a montage (null: the current active montage), or null. See
	/// FAnimMontageInstance.
	FAnimMontageInstance* GetActiveInstanceForMontage(const UAnimMontage* Montage) const;
	/// The instance of a montage, one blending out included, or null.
	FAnimMontageInstance* GetInstanceForMontage(const UAnimMontage* Montage) const;
	/// Every montage instance, those blending out included, oldest first.
	const TArray<FAnimMontageInstance>& GetMontageInstances() const { return MontageInstances; }

	/// Plays a sequence once or LoopCount times (at least 1) in SlotNodeName through a new montage (outer: this
	/// instance) with the given blend times, rate, blend-out trigger time and start. Null for a null asset or a
	/// montage asset (play montages with Montage_Play). Replaces the montage playing in that slot.
	UFUNCTION(BlueprintCallable, Category = "Animation|Montage")
	UAnimMontage* PlaySlotAnimationAsDynamicMontage(UAnimSequenceBase* Asset, FName SlotNodeName,
													float BlendInTime = 0.25f, float BlendOutTime = 0.25f,
													float InPlayRate = 1.f, int32 LoopCount = 1,
													float BlendOutTriggerTime = -1.f,
													float InTimeToStartMontageAt = 0.f);
	/// Stops the montages playing in a slot (NAME_None: in every slot), blending out for InBlendOutTime seconds.
	UFUNCTION(BlueprintCallable, Category = "Animation|Montage")
	void StopSlotAnimation(float InBlendOutTime = 0.25f, FName SlotNodeName = NAME_None);
	/// Whether a dynamic montage of Asset plays in the slot.
	UFUNCTION(BlueprintPure, Category = "Animation|Montage")
	bool IsPlayingSlotAnimation(const UAnimSequenceBase* Asset, FName SlotNodeName) const;

	// Root motion

	/// Sets where root motion comes from (held and read back; nothing is extracted).
	UFUNCTION(BlueprintCallable, Category = "Animation|RootMotion")
	void SetRootMotionMode(TEnumAsByte<ERootMotionMode::Type> Value);
	/// The root-motion mode.
	TEnumAsByte<ERootMotionMode::Type> GetRootMotionMode() const { return RootMotionMode; }

protected:
	/// Advances the montages by DeltaSeconds: ends, automatic blend-outs and finished blend-outs.
	void UpdateMontages(float DeltaSeconds);

private:
	/// Starts the blend-out of one instance.
	static void StopInstance(FAnimMontageInstance& Instance, float BlendOutTime);
	/// Stops the instances whose montage plays in the slot.
	void StopSlot(FName SlotName, float BlendOutTime);

	TArray<FAnimMontageInstance> MontageInstances;
	int32 UpdateCount = 0;
};
