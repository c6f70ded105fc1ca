#include "Components/Border.h"

#include "Components/BorderSlot.h"
#include "Engine/Texture2D.h"
#include "Materials/MaterialInterface.h"

UBorder::UBorder() {}

void UBorder::SetPadding(FMargin InPadding)
{
	Padding = InPadding;
	if (UBorderSlot* BorderSlot = Cast<UBorderSlot>(GetContentSlot()))
	{
		BorderSlot->Padding = InPadding;
	}
}

void UBorder::SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment)
{
	HorizontalAlignment = InHorizontalAlignment;
	if (UBorderSlot* BorderSlot = Cast<UBorderSlot>(GetContentSlot()))
	{
		BorderSlot->HorizontalAlignment = InHorizontalAlignment;
	}
}

void UBorder::SetVerticalAlignment(EVerticalAlignment InVerticalAlignment)
{
	VerticalAlignment = InVerticalAlignment;
	if (UBorderSlot* BorderSlot = Cast<UBorderSlot>(GetContentSlot()))
	{
		BorderSlot->VerticalAlignment = InVerticalAlignment;
	}
}

void UBorder::SetBrushFromTexture(UTexture2D* Texture)
{
	Background.SetResourceObject(Texture);
}

void UBorder::SetBrushFromMaterial(UMaterialInterface* Material)
{
	Background.SetResourceObject(Material);
}

UClass* UBorder::GetSlotClass() const
{
	return UBorderSlot::StaticClass();
}

void UBorder::OnSlotAdded(UPanelSlot* InSlot)
{
	// The new content takes the border's layout, as the engine's border copies its fields into its slot.
	if (UBorderSlot* BorderSlot = Cast<UBorderSlot>(InSlot))
	{
		BorderSlot->Padding = Padding;
		BorderSlot->HorizontalAlignment = HorizontalAlignment;
		BorderSlot->VerticalAlignment = VerticalAlignment;
	}
}
