#include "Components/SpotLightComponent.h"

void USpotLightComponent::SetInnerConeAngle(float NewInnerConeAngle)
{
	InnerConeAngle = FMath::Clamp(NewInnerConeAngle, 0.f, 80.f);
}

void USpotLightComponent::SetOuterConeAngle(float NewOuterConeAngle)
{
	OuterConeAngle = FMath::Clamp(NewOuterConeAngle, 1.f, 80.f);
}
