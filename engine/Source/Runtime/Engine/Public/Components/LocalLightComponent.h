#pragma once

#include "CoreMinimal.h"
#include "Components/LightComponent.h"
#include "LocalLightComponent.generated.h"

/// The unit of a local light's Intensity.
UENUM(BlueprintType)
enum class ELightUnits : uint8
{
	/// The engine's legacy unit.
	Unitless,
	/// Peak luminous intensity.
	Candelas,
	/// Luminous power.
	Lumens,
	/// Exposure value at ISO 100.
	EV,
	/// Luminance (rect lights).
	Nits,
};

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

	/// The unit of Intensity (stored; nothing is converted). Default Unitless.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Light")
	ELightUnits IntensityUnits = ELightUnits::Unitless;

	/// Sets IntensityUnits.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Components|Light")
	void SetIntensityUnits(ELightUnits NewIntensityUnits) { IntensityUnits = NewIntensityUnits; }

	/// Sets AttenuationRadius (negative values become 0).
	UFUNCTION(BlueprintCallable, Category = "Rendering|Components|Light")
	void SetAttenuationRadius(float NewRadius);
};
