#include "Components/DirectionalLightComponent.h"

UDirectionalLightComponent::UDirectionalLightComponent()
{
	Intensity = 10.f;
}

void UDirectionalLightComponent::SetAtmosphereSunLightIndex(int32 NewValue)
{
	AtmosphereSunLightIndex = FMath::Clamp(NewValue, 0, 1);
}
