#include "Engine/Light.h"

#include "Components/LightComponent.h"

ULightComponent* ALight::GetLightComponent() const
{
	return IsValid(LightComponent) ? LightComponent.Get() : nullptr;
}

void ALight::SetBrightness(float NewBrightness)
{
	if (ULightComponent* Component = GetLightComponent())
	{
		Component->SetIntensity(NewBrightness);
	}
}

float ALight::GetBrightness() const
{
	const ULightComponent* Component = GetLightComponent();
	return Component ? Component->Intensity : 0.f;
}
