#include "Components/BorderSlot.h"

#include "Components/Border.h"

// The border and its slot hold the same three fields; each setter writes both sides directly (no call back), so
// either can be read afterwards.

void UBorderSlot::SetPadding(FMargin InPadding)
{
	Padding = InPadding;
	if (UBorder* Border = Cast<UBorder>(Parent.Get()))
	{
		Border->Padding = InPadding;
	}
}

void UBorderSlot::SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment)
{
	HorizontalAlignment = InHorizontalAlignment;
	if (UBorder* Border = Cast<UBorder>(Parent.Get()))
	{
		Border->HorizontalAlignment = InHorizontalAlignment;
	}
}

void UBorderSlot::SetVerticalAlignment(EVerticalAlignment InVerticalAlignment)
{
	VerticalAlignment = InVerticalAlignment;
	if (UBorder* Border = Cast<UBorder>(Parent.Get()))
	{
		Border->VerticalAlignment = InVerticalAlignment;
	}
}
