#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "Components/SlateWrapperTypes.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "VerticalBoxSlot.generated.h"

/// A child's place in a vertical box: padding, size rule and alignments.
UCLASS()
class UMG_API UVerticalBoxSlot : public UPanelSlot
{
	GENERATED_BODY()

public:
	/// Space around the child; default 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	FMargin Padding;
	/// Size along the box; default Automatic.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	FSlateChildSize Size = FSlateChildSize(ESlateSizeRule::Automatic);
	/// Horizontal alignment; default Fill.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	TEnumAsByte<EHorizontalAlignment> HorizontalAlignment = HAlign_Fill;
	/// Vertical alignment; default Fill.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	TEnumAsByte<EVerticalAlignment> VerticalAlignment = VAlign_Fill;

	/// Sets the padding.
	void SetPadding(FMargin InPadding) { Padding = InPadding; }
	/// The padding.
	FMargin GetPadding() const { return Padding; }
	/// Sets the size rule and share.
	void SetSize(FSlateChildSize InSize) { Size = InSize; }
	/// The size rule and share.
	FSlateChildSize GetSize() const { return Size; }
	/// Sets the horizontal alignment.
	void SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment)
	{
		HorizontalAlignment = InHorizontalAlignment;
	}
	/// The horizontal alignment.
	EHorizontalAlignment GetHorizontalAlignment() const { return HorizontalAlignment; }
	/// Sets the vertical alignment.
	void SetVerticalAlignment(EVerticalAlignment InVerticalAlignment) { VerticalAlignment = InVerticalAlignment; }
	/// The vertical alignment.
	EVerticalAlignment GetVerticalAlignment() const { return VerticalAlignment; }
};
