#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "AnimationAsset.generated.h"

/// Base of every animation asset (sequences, montages). Headless: no curves or poses, only timing.
UCLASS(Abstract, BlueprintType)
class ENGINE_API UAnimationAsset : public UObject
{
	GENERATED_BODY()

public:
	/// Seconds the asset plays for at rate 1; 0 for the base.
	UFUNCTION(BlueprintPure, Category = "Animation")
	virtual float GetPlayLength() const { return 0.f; }
};
