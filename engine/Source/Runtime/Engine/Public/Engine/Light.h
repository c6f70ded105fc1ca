#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Light.generated.h"

class ULightComponent;

/// Base of the placed light actors. Its light component is its root.
UCLASS(Abstract)
class ENGINE_API ALight : public AActor
{
	GENERATED_BODY()

public:
	/// The light component; null when the actor has none or it was destroyed (tests destroy it to model a light
	/// without a component).
	ULightComponent* GetLightComponent() const;

	/// Sets the light's brightness (no effect without a light component).
	UFUNCTION(BlueprintCallable, Category = "Rendering|Lighting")
	void SetBrightness(float NewBrightness);
	/// The light's brightness; 0 without a light component.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Lighting")
	float GetBrightness() const;

protected:
	/// The light component the subclass made in its constructor.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Light")
	TObjectPtr<ULightComponent> LightComponent = nullptr;
};
