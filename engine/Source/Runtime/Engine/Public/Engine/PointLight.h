#pragma once

#include "CoreMinimal.h"
#include "Engine/Light.h"
#include "PointLight.generated.h"

class UPointLightComponent;

/// A placed point light: a UPointLightComponent named "LightComponent0" as its root.
UCLASS(BlueprintType)
class ENGINE_API APointLight : public ALight
{
	GENERATED_BODY()

public:
	APointLight();

	/// The point light component, or null when destroyed.
	UPointLightComponent* GetPointLightComponent() const;
};
