#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "LightComponentBase.generated.h"

/// Base of every light. Lights do not illuminate anything in the headless layer: their settings are held for the
/// code that reads them (the splat actor reads the sun's direction and flags).
UCLASS(Abstract)
class ENGINE_API ULightComponentBase : public USceneComponent
{
	GENERATED_BODY()

public:
	ULightComponentBase();

	/// Brightness in the light's units (lux for directional lights, candela otherwise); >= 0. Default 10 (local
	/// lights 5000, the engine's default).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Light")
	float Intensity = 10.f;

	/// The light's colour (sRGB); default white.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Light")
	FColor LightColor = FColor(255, 255, 255, 255);

	/// Whether the light casts shadows. Default true.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Light")
	bool CastShadows = true;

	/// Whether the light affects the world at all. Default true.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Light")
	bool bAffectsWorld = true;

	/// Sets CastShadows.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Components|Light")
	void SetCastShadows(bool bNewValue) { CastShadows = bNewValue; }

	/// The light's colour as linear RGB.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Components|Light")
	FLinearColor GetLightColor() const;
};
