#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "SizeBoxSlot.generated.h"

/// The size box's content slot: padding and alignments.
UCLASS()
class UMG_API USizeBoxSlot : public UPanelSlot
{
	GENERATED_BODY()

public:
	/// Space around the child; default 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	FMargin Padding;
	/// Horizontal alignment; default Fill.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	TEnumAsByte<EHorizontalAlignment> HorizontalAlignment = HAlign_Fill;
	/// Vertical alignment; default Fill.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	TEnumAsByte<EVerticalAlignment> VerticalAlignment = VAlign_Fill;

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
