#pragma once

#include "CoreMinimal.h"
#include "Components/LightComponent.h"
#include "LocalLightComponent.generated.h"

/// A light with a position and a reach (point and spot lights).
UCLASS(Abstract)
class ENGINE_API ULocalLightComponent : public ULightComponent
{
	GENERATED_BODY()

public:
	ULocalLightComponent();

	/// Distance (cm) beyond which the light has no effect; >= 0. Default 1000.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Light")
	float AttenuationRadius = 1000.f;

	/// Sets AttenuationRadius (negative values become 0).
	UFUNCTION(BlueprintCallable, Category = "Rendering|Components|Light")
	void SetAttenuationRadius(float NewRadius);
};
