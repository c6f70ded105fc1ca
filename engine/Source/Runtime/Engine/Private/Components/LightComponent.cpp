#include "Components/LightComponent.h"

void ULightComponent::SetIntensity(float NewIntensity)
{
	Intensity = FMath::Max(NewIntensity, 0.f);
}

void ULightComponent::SetLightColor(FLinearColor NewLightColor, bool bSRGB)
{
	LightColor = NewLightColor.ToFColor(bSRGB);
}

FVector ULightComponent::GetDirection() const
{
	return GetForwardVector();
}

void ULightComponent::SetLightingChannels(bool bChannel0, bool bChannel1, bool bChannel2)
{
	LightingChannels.bChannel0 = bChannel0;
	LightingChannels.bChannel1 = bChannel1;
	LightingChannels.bChannel2 = bChannel2;
}
