#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimationAsset.h"
#include "AnimSequenceBase.generated.h"

/// An animation with a timeline: a sequence or a montage.
UCLASS(Abstract, BlueprintType)
class ENGINE_API UAnimSequenceBase : public UAnimationAsset
{
	GENERATED_BODY()

public:
	/// Length at rate 1, seconds; negative or non-finite values read as 0. Default 0.
	UPROPERTY(EditAnywhere, Category = "Animation")
	float SequenceLength = 0.f;

	/// The asset's own rate factor (multiplies every play rate). Default 1.
	UPROPERTY(EditAnywhere, Category = "Animation")
	float RateScale = 1.f;

	/// SequenceLength, 0 when it is negative or not finite.
	virtual float GetPlayLength() const override;
};
