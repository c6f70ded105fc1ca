#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "OverlaySlot.generated.h"

/// A child's place in an overlay: padding and alignments.
UCLASS()
class UMG_API UOverlaySlot : public UPanelSlot
{
	GENERATED_BODY()

public:
	/// Space around the child; default 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	FMargin Padding;
	/// Horizontal alignment; default Left.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	TEnumAsByte<EHorizontalAlignment> HorizontalAlignment = HAlign_Left;
	/// Vertical alignment; default Top.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	TEnumAsByte<EVerticalAlignment> VerticalAlignment = VAlign_Top;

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
