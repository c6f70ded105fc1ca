#pragma once

#include "CoreMinimal.h"
#include "Components/ContentWidget.h"
#include "Layout/Margin.h"
#include "Styling/SlateBrush.h"
#include "Types/SlateEnums.h"
#include "Border.generated.h"

class UMaterialInterface;
class UTexture2D;

/**
 * A content widget drawing a brush behind its content. Two colours apply and are kept apart: the brush's own tint
 * (Background.TintColor, set with the brush through SetBrush) and the border's BrushColor (SetBrushColor), which
 * multiplies it when drawn. Padding and the content alignments mirror the content slot's.
 */
UCLASS()
class UMG_API UBorder : public UContentWidget
{
	GENERATED_BODY()

public:
	UBorder();

	/// Alignment of the content horizontally; default Fill.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Content")
	TEnumAsByte<EHorizontalAlignment> HorizontalAlignment = HAlign_Fill;
	/// Alignment of the content vertically; default Fill.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Content")
	TEnumAsByte<EVerticalAlignment> VerticalAlignment = VAlign_Fill;
	/// Colour and opacity multiplied into the content; default opaque white.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Content")
	FLinearColor ContentColorAndOpacity = FLinearColor(1.f, 1.f, 1.f, 1.f);
	/// Space between the border and its content; default (4,2).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Content")
	FMargin Padding = FMargin(4.f, 2.f);
	/// The brush drawn behind the content, with its own tint; default brush (plain white).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FSlateBrush Background;
	/// The border's colour, multiplied with the brush's tint when drawn; default opaque white.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FLinearColor BrushColor = FLinearColor(1.f, 1.f, 1.f, 1.f);
	/// Scale of the border's desired size; default (1,1).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FVector2D DesiredSizeScale = FVector2D(1.0, 1.0);

	/// Sets the content colour and opacity.
	void SetContentColorAndOpacity(FLinearColor InContentColorAndOpacity)
	{
		ContentColorAndOpacity = InContentColorAndOpacity;
	}
	/// The content colour and opacity.
	FLinearColor GetContentColorAndOpacity() const { return ContentColorAndOpacity; }
	/// Sets the padding (and the content slot's).
	void SetPadding(FMargin InPadding);
	/// The padding.
	FMargin GetPadding() const { return Padding; }
	/// Sets the content's horizontal alignment (and the slot's).
	void SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment);
	/// The content's horizontal alignment.
	EHorizontalAlignment GetHorizontalAlignment() const { return HorizontalAlignment; }
	/// Sets the content's vertical alignment (and the slot's).
	void SetVerticalAlignment(EVerticalAlignment InVerticalAlignment);
	/// The content's vertical alignment.
	EVerticalAlignment GetVerticalAlignment() const { return VerticalAlignment; }
	/// Sets the border's colour (BrushColor); the brush's own tint is left alone.
	void SetBrushColor(FLinearColor InBrushColor) { BrushColor = InBrushColor; }
	/// The border's colour.
	FLinearColor GetBrushColor() const { return BrushColor; }
	/// Replaces the brush (with its tint); BrushColor is left alone.
	void SetBrush(const FSlateBrush& InBrush) { Background = InBrush; }
	/// The brush.
	const FSlateBrush& GetBrush() const { return Background; }
	/// Makes the brush draw the texture (null: plain white).
	void SetBrushFromTexture(UTexture2D* Texture);
	/// Makes the brush draw the material (null: plain white).
	void SetBrushFromMaterial(UMaterialInterface* Material);
	/// Sets the desired size scale.
	void SetDesiredSizeScale(FVector2D InScale) { DesiredSizeScale = InScale; }

protected:
	virtual UClass* GetSlotClass() const override;
	virtual void OnSlotAdded(UPanelSlot* InSlot) override;

private:
	friend class UBorderSlot;
};
