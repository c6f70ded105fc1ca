#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "ButtonSlot.generated.h"

/// The button's content slot: padding and alignments of the button's content.
UCLASS()
class UMG_API UButtonSlot : public UPanelSlot
{
	GENERATED_BODY()

public:
	/// Space around the child; default (4,2).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	FMargin Padding = FMargin(4.f, 2.f);
	/// Horizontal alignment; default Center.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	TEnumAsByte<EHorizontalAlignment> HorizontalAlignment = HAlign_Center;
	/// Vertical alignment; default Center.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	TEnumAsByte<EVerticalAlignment> VerticalAlignment = VAlign_Center;

	/// Sets the padding.
	void SetPadding(FMargin InPadding);
	/// The padding.
	FMargin GetPadding() const { return Padding; }
	/// Sets the horizontal alignment.
	void SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment);
	/// The horizontal alignment.
	EHorizontalAlignment GetHorizontalAlignment() const { return HorizontalAlignment; }
	/// Sets the vertical alignment.
	void SetVerticalAlignment(EVerticalAlignment InVerticalAlignment);
	/// The vertical alignment.
	EVerticalAlignment GetVerticalAlignment() const { return VerticalAlignment; }
};
