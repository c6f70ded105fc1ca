#include "Engine/DirectionalLight.h"

#include "Components/DirectionalLightComponent.h"

ADirectionalLight::ADirectionalLight()
{
	UDirectionalLightComponent* Component = CreateDefaultSubobject<UDirectionalLightComponent>(TEXT("LightComponent0"));
	LightComponent = Component;
	SetRootComponent(Component);
}

UDirectionalLightComponent* ADirectionalLight::GetComponent() const
{
	return Cast<UDirectionalLightComponent>(GetLightComponent());
}
