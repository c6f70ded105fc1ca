#include "Engine/SpotLight.h"

#include "Components/SpotLightComponent.h"

ASpotLight::ASpotLight()
{
	USpotLightComponent* Component = CreateDefaultSubobject<USpotLightComponent>(TEXT("LightComponent0"));
	LightComponent = Component;
	SetRootComponent(Component);
}

USpotLightComponent* ASpotLight::GetSpotLightComponent() const
{
	return Cast<USpotLightComponent>(GetLightComponent());
}
