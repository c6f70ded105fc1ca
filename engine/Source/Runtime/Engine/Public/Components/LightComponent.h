#pragma once

#include "CoreMinimal.h"
#include "Components/LightComponentBase.h"
#include "Engine/EngineTypes.h"
#include "LightComponent.generated.h"

/// A light that shines along or from its component: its direction is the component's forward (X) axis.
UCLASS(Abstract)
class ENGINE_API ULightComponent : public ULightComponentBase
{
	GENERATED_BODY()

public:
	/// Colour temperature in kelvin, used when bUseTemperature; default 6500.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Light")
	float Temperature = 6500.f;

	/// Whether Temperature tints the light. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Light")
	bool bUseTemperature = false;

	/// The lighting channels the light affects. Default channel 0.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Light")
	FLightingChannels LightingChannels;

	/// Sets the three lighting channels the light affects.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Components|Light")
	void SetLightingChannels(bool bChannel0, bool bChannel1, bool bChannel2);

	/// Sets Intensity (negative values become 0).
	UFUNCTION(BlueprintCallable, Category = "Rendering|Components|Light")
	void SetIntensity(float NewIntensity);

	/// Sets the light's colour; bSRGB converts it to the stored sRGB colour the way the engine does.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Components|Light")
	void SetLightColor(FLinearColor NewLightColor, bool bSRGB = true);

	/// Sets Temperature.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Components|Light")
	void SetTemperature(float NewTemperature) { Temperature = NewTemperature; }

	/// The direction the light travels in world space: the component's forward vector.
	FVector GetDirection() const;
};
