#include "Engine/PointLight.h"

#include "Components/PointLightComponent.h"

APointLight::APointLight()
{
	UPointLightComponent* Component = CreateDefaultSubobject<UPointLightComponent>(TEXT("LightComponent0"));
	LightComponent = Component;
	SetRootComponent(Component);
}

UPointLightComponent* APointLight::GetPointLightComponent() const
{
	return Cast<UPointLightComponent>(GetLightComponent());
}
