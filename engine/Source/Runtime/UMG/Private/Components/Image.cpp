#include "Components/Image.h"

#include "Engine/Texture2D.h"
#include "Materials/MaterialInterface.h"

void UImage::SetDesiredSizeOverride(FVector2D DesiredSize)
{
	bHasDesiredSizeOverride = true;
	DesiredSizeOverride = DesiredSize;
}

void UImage::SetBrushFromTexture(UTexture2D* Texture, bool bMatchSize)
{
	Brush.SetResourceObject(Texture);
	if (!bMatchSize)
	{
		return;
	}
	if (Texture)
	{
		Brush.ImageSize = FVector2D((double)Texture->GetSizeX(), (double)Texture->GetSizeY());
	}
	else
	{
		Brush.ImageSize = FVector2D(0.0, 0.0);
	}
}

void UImage::SetBrushFromMaterial(UMaterialInterface* Material)
{
	Brush.SetResourceObject(Material);
}
