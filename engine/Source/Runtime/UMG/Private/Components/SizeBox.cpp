#include "Components/SizeBox.h"

#include "Components/SizeBoxSlot.h"

USizeBox::USizeBox()
	: bOverride_WidthOverride(0), bOverride_HeightOverride(0), bOverride_MinDesiredWidth(0),
	  bOverride_MinDesiredHeight(0), bOverride_MaxDesiredWidth(0), bOverride_MaxDesiredHeight(0),
	  bOverride_MinAspectRatio(0), bOverride_MaxAspectRatio(0)
{
}

void USizeBox::SetWidthOverride(float InWidthOverride)
{
	bOverride_WidthOverride = 1;
	WidthOverride = InWidthOverride;
}

void USizeBox::SetHeightOverride(float InHeightOverride)
{
	bOverride_HeightOverride = 1;
	HeightOverride = InHeightOverride;
}

void USizeBox::SetMinDesiredWidth(float InMinDesiredWidth)
{
	bOverride_MinDesiredWidth = 1;
	MinDesiredWidth = InMinDesiredWidth;
}

void USizeBox::SetMinDesiredHeight(float InMinDesiredHeight)
{
	bOverride_MinDesiredHeight = 1;
	MinDesiredHeight = InMinDesiredHeight;
}

void USizeBox::SetMaxDesiredWidth(float InMaxDesiredWidth)
{
	bOverride_MaxDesiredWidth = 1;
	MaxDesiredWidth = InMaxDesiredWidth;
}

void USizeBox::SetMaxDesiredHeight(float InMaxDesiredHeight)
{
	bOverride_MaxDesiredHeight = 1;
	MaxDesiredHeight = InMaxDesiredHeight;
}

void USizeBox::SetMinAspectRatio(float InMinAspectRatio)
{
	bOverride_MinAspectRatio = 1;
	MinAspectRatio = InMinAspectRatio;
}

void USizeBox::SetMaxAspectRatio(float InMaxAspectRatio)
{
	bOverride_MaxAspectRatio = 1;
	MaxAspectRatio = InMaxAspectRatio;
}

UClass* USizeBox::GetSlotClass() const
{
	return USizeBoxSlot::StaticClass();
}
