#include "Camera/CameraTypes.h"

void FMinimalViewInfo::BlendViewInfo(const FMinimalViewInfo& Other, float Weight)
{
	Location = FMath::Lerp(Location, Other.Location, double(Weight));
	const FRotator DeltaAng = (Other.Rotation - Rotation).GetNormalized();
	Rotation = Rotation + DeltaAng * Weight;
	FOV = FMath::Lerp(FOV, Other.FOV, Weight);
	AspectRatio = FMath::Lerp(AspectRatio, Other.AspectRatio, Weight);
	bConstrainAspectRatio |= Other.bConstrainAspectRatio;
}

bool FMinimalViewInfo::Equals(const FMinimalViewInfo& Other) const
{
	return Location == Other.Location && Rotation == Other.Rotation && FOV == Other.FOV;
}
