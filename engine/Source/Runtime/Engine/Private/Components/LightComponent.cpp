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
