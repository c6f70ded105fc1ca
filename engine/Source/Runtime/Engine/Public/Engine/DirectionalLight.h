#pragma once

#include "CoreMinimal.h"
#include "Engine/Light.h"
#include "DirectionalLight.generated.h"

class UDirectionalLightComponent;

/// A placed sun: a UDirectionalLightComponent named "LightComponent0" as its root. A light "without a light
/// component" is made by destroying that component (GetLightComponent then answers null).
UCLASS(BlueprintType)
class ENGINE_API ADirectionalLight : public ALight
{
	GENERATED_BODY()

public:
	ADirectionalLight();

	/// The directional light component, or null when destroyed.
	UDirectionalLightComponent* GetComponent() const;
};
