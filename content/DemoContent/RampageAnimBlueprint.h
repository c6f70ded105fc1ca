#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimInstance.h"
#include "RampageAnimBlueprint.generated.h"

/**
 * Stands in for the boss's animation Blueprint, Rampage_AnimBlueprint, whose generated class it is: the locomotion
 * inputs its graph reads each update, and the slots its graph blends montages through. The boss plays every
 * slot animation in "UpperBody"; "DefaultSlot" carries full-body montages.
 */
UCLASS()
class URampageAnimBlueprint : public UAnimInstance
{
	GENERATED_BODY()

public:
	URampageAnimBlueprint();

	/// The montage slots the graph has.
	UPROPERTY(VisibleDefaultsOnly, BlueprintReadOnly, Category = "Rampage|Graph")
	TArray<FName> GraphSlots;

	/// The pawn's horizontal speed, cm/s: the locomotion blend's input.
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Rampage|Graph")
	float Speed = 0.f;

	/// The pawn's movement is falling (the entrance leap): the graph holds its in-air pose.
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Rampage|Graph")
	bool bIsInAir = false;

	/// Whether the graph has a slot of that name, so that a montage played there shows.
	bool HasGraphSlot(FName SlotName) const { return GraphSlots.Contains(SlotName); }

	virtual void NativeUpdateAnimation(float DeltaSeconds) override;
};
