#include "Components/LightComponentBase.h"

ULightComponentBase::ULightComponentBase()
{
	// Placed lights are stationary in the engine: they never take part in the movable-object scans.
	Mobility = EComponentMobility::Stationary;
}

FLinearColor ULightComponentBase::GetLightColor() const
{
	return FLinearColor(LightColor);
}
