#include "Components/LocalLightComponent.h"

ULocalLightComponent::ULocalLightComponent()
{
	Intensity = 5000.f;
}

void ULocalLightComponent::SetAttenuationRadius(float NewRadius)
{
	AttenuationRadius = FMath::Max(NewRadius, 0.f);
}
