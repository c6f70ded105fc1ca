#pragma once

#include "CoreMinimal.h"
#include "Components/LightComponent.h"
#include "DirectionalLightComponent.generated.h"

/// A light from infinitely far away (the sun), shining along the component's forward axis.
UCLASS(BlueprintType, Blueprintable)
class ENGINE_API UDirectionalLightComponent : public ULightComponent
{
	GENERATED_BODY()

public:
	UDirectionalLightComponent();

	/// Whether the sky atmosphere takes this light as a sun. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "AtmosphereAndCloud")
	bool bAtmosphereSunLight = false;

	/// Which atmosphere sun this light is (0 or 1). Default 0.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "AtmosphereAndCloud")
	int32 AtmosphereSunLightIndex = 0;

	/// Sets bAtmosphereSunLight.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Components|Light")
	void SetAtmosphereSunLight(bool bNewValue) { bAtmosphereSunLight = bNewValue; }

	/// Sets AtmosphereSunLightIndex, clamped to [0, 1].
	UFUNCTION(BlueprintCallable, Category = "Rendering|Components|Light")
	void SetAtmosphereSunLightIndex(int32 NewValue);

	/// Whether this light is the atmosphere's sun of that index.
	bool IsUsedAsAtmosphereSunLight(int32 Index = 0) const
	{
		return bAtmosphereSunLight && AtmosphereSunLightIndex == Index;
	}
};
