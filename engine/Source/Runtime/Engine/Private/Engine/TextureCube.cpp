#include "Engine/TextureCube.h"

int32 UTextureCube::GetSizeX() const
{
	return FMath::Clamp(Size, 0, int32(GetMax2DTextureDimension()));
}
