#pragma once

#include "CoreMinimal.h"
#include "Engine/Light.h"
#include "SpotLight.generated.h"

class USpotLightComponent;

/// A placed spot light: a USpotLightComponent named "LightComponent0" as its root.
UCLASS(BlueprintType)
class ENGINE_API ASpotLight : public ALight
{
	GENERATED_BODY()

public:
	ASpotLight();

	/// The spot light component, or null when destroyed.
	USpotLightComponent* GetSpotLightComponent() const;
};
