#pragma once

#include "CoreMinimal.h"
#include "Components/PointLightComponent.h"
#include "SpotLightComponent.generated.h"

/// A light shining in a cone along its forward axis.
UCLASS(BlueprintType, Blueprintable)
class ENGINE_API USpotLightComponent : public UPointLightComponent
{
	GENERATED_BODY()

public:
	/// Half-angle (degrees) of the fully lit inner cone, [0, 80]. Default 0.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Light")
	float InnerConeAngle = 0.f;

	/// Half-angle (degrees) of the cone's edge, [1, 80]. Default 44.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Light")
	float OuterConeAngle = 44.f;

	/// Sets InnerConeAngle, clamped to [0, 80].
	UFUNCTION(BlueprintCallable, Category = "Rendering|Components|Light")
	void SetInnerConeAngle(float NewInnerConeAngle);

	/// Sets OuterConeAngle, clamped to [1, 80].
	UFUNCTION(BlueprintCallable, Category = "Rendering|Components|Light")
	void SetOuterConeAngle(float NewOuterConeAngle);
};
