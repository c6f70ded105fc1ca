#include "Components/CanvasPanelSlot.h"

void UCanvasPanelSlot::SetPosition(FVector2D InPosition)
{
	LayoutData.Offsets.Left = (float)InPosition.X;
	LayoutData.Offsets.Top = (float)InPosition.Y;
}

void UCanvasPanelSlot::SetSize(FVector2D InSize)
{
	LayoutData.Offsets.Right = (float)InSize.X;
	LayoutData.Offsets.Bottom = (float)InSize.Y;
}
