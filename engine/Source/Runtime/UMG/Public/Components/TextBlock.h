#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Fonts/SlateFontInfo.h"
#include "Framework/Text/TextLayout.h"
#include "Styling/SlateColor.h"
#include "TextBlock.generated.h"

/// A widget showing text. Defaults: the default font (typeface "Regular", size 24, no font object), opaque white,
/// shadow offset (1,1) with a transparent shadow colour (so no shadow shows until a colour is set), left justified,
/// no wrapping. Starts SelfHitTestInvisible.
UCLASS()
class UMG_API UTextBlock : public UWidget
{
	GENERATED_BODY()

public:
	UTextBlock();

	/// The text shown; default empty.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Content")
	FText Text;
	/// The text colour and opacity; default opaque white.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FSlateColor ColorAndOpacity = FSlateColor(FLinearColor(1.f, 1.f, 1.f, 1.f));
	/// The font; default FCoreStyle::GetDefaultFontStyle("Regular", 24).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FSlateFontInfo Font;
	/// The shadow's offset in slate units; default (1,1).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FVector2D ShadowOffset = FVector2D(1.0, 1.0);
	/// The shadow's colour and opacity; default transparent.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FLinearColor ShadowColorAndOpacity = FLinearColor(0.f, 0.f, 0.f, 0.f);
	/// The smallest desired width in slate units; default 0.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	float MinDesiredWidth = 0.f;
	/// How lines are justified; default Left.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Wrapping")
	TEnumAsByte<ETextJustify::Type> Justification = ETextJustify::Left;
	/// Whether the text wraps at the block's width; default false.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Wrapping")
	bool AutoWrapText = false;
	/// Wrap width in slate units when > 0; default 0.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Wrapping")
	float WrapTextAt = 0.f;

	/// Sets the text.
	virtual void SetText(FText InText) { Text = InText; }
	/// The text.
	FText GetText() const { return Text; }
	/// Sets the colour and opacity.
	void SetColorAndOpacity(FSlateColor InColorAndOpacity) { ColorAndOpacity = InColorAndOpacity; }
	/// The colour and opacity.
	const FSlateColor& GetColorAndOpacity() const { return ColorAndOpacity; }
	/// Sets the alpha of the colour.
	void SetOpacity(float InOpacity);
	/// Sets the font.
	void SetFont(FSlateFontInfo InFontInfo) { Font = InFontInfo; }
	/// The font.
	const FSlateFontInfo& GetFont() const { return Font; }
	/// Sets the shadow offset.
	void SetShadowOffset(FVector2D InShadowOffset) { ShadowOffset = InShadowOffset; }
	/// The shadow offset.
	FVector2D GetShadowOffset() const { return ShadowOffset; }
	/// Sets the shadow colour and opacity.
	void SetShadowColorAndOpacity(FLinearColor InShadowColorAndOpacity)
	{
		ShadowColorAndOpacity = InShadowColorAndOpacity;
	}
	/// The shadow colour and opacity.
	FLinearColor GetShadowColorAndOpacity() const { return ShadowColorAndOpacity; }
	/// Sets the smallest desired width.
	void SetMinDesiredWidth(float InMinDesiredWidth) { MinDesiredWidth = InMinDesiredWidth; }
	/// The smallest desired width.
	float GetMinDesiredWidth() const { return MinDesiredWidth; }
	/// Sets the justification.
	void SetJustification(ETextJustify::Type InJustification) { Justification = InJustification; }
	/// The justification.
	ETextJustify::Type GetJustification() const { return Justification; }
	/// Turns wrapping at the block's width on or off.
	void SetAutoWrapText(bool InAutoTextWrap) { AutoWrapText = InAutoTextWrap; }
	/// Whether wrapping is on.
	bool GetAutoWrapText() const { return AutoWrapText; }
	/// Sets the wrap width.
	void SetWrapTextAt(float InWrapTextAt) { WrapTextAt = InWrapTextAt; }

	virtual FString GetDumpDetails() const override;
};
