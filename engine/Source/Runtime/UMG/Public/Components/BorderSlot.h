#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "BorderSlot.generated.h"

/// The border's content slot. Its fields mirror the border's Padding and content alignments: setting either side sets
/// both.
UCLASS()
class UMG_API UBorderSlot : public UPanelSlot
{
	GENERATED_BODY()

public:
	/// Space around the child; default (4,2).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	FMargin Padding = FMargin(4.f, 2.f);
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
