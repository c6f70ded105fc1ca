#pragma once

#include "CoreMinimal.h"
#include "Components/LocalLightComponent.h"
#include "PointLightComponent.generated.h"

/// A light shining in every direction from a point.
UCLASS(BlueprintType, Blueprintable)
class ENGINE_API UPointLightComponent : public ULocalLightComponent
{
	GENERATED_BODY()

public:
	/// Radius (cm) of the light's emitting sphere; >= 0. Default 0.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Light")
	float SourceRadius = 0.f;

	/// Sets SourceRadius.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Components|Light")
	void SetSourceRadius(float NewValue) { SourceRadius = NewValue; }
};
