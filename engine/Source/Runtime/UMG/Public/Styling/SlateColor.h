#pragma once

#include "CoreMinimal.h"
#include "SlateColor.generated.h"

/// Where a slate colour takes its value from.
UENUM(BlueprintType)
enum class ESlateColorStylingMode : uint8
{
	/// The colour given (SpecifiedColor).
	UseColor_Specified,
	/// The style's colour table (kept as the specified colour here).
	UseColor_ColorTable,
	/// The inherited foreground colour.
	UseColor_Foreground,
	/// The inherited subdued foreground colour.
	UseColor_Foreground_Subdued,
};

/// A colour that is either given or inherited from the foreground colour of the parent widget.
USTRUCT(BlueprintType)
struct UMG_API FSlateColor
{
	GENERATED_BODY()

	/// The given colour; default opaque white.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Color")
	FLinearColor SpecifiedColor = FLinearColor(1.f, 1.f, 1.f, 1.f);
	/// Where the colour comes from; default UseColor_Specified.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Color")
	ESlateColorStylingMode ColorUseRule = ESlateColorStylingMode::UseColor_Specified;

	/// Opaque white, specified.
	FSlateColor() = default;
	/// The given colour, specified.
	FSlateColor(const FLinearColor& InColor) : SpecifiedColor(InColor) {}

	/// The given colour (whatever the rule: there is no inherited colour headless).
	const FLinearColor& GetSpecifiedColor() const { return SpecifiedColor; }
	/// Whether the colour is the given one (not inherited).
	bool IsColorSpecified() const { return ColorUseRule == ESlateColorStylingMode::UseColor_Specified; }
	/// The colour a parent would pass down; the specified colour, or DefaultColor when inherited.
	FLinearColor GetColor(const FLinearColor& DefaultColor = FLinearColor(1.f, 1.f, 1.f, 1.f)) const
	{
		return IsColorSpecified() ? SpecifiedColor : DefaultColor;
	}
	/// The inherited foreground colour.
	static FSlateColor UseForeground()
	{
		FSlateColor Color;
		Color.ColorUseRule = ESlateColorStylingMode::UseColor_Foreground;
		return Color;
	}
	/// The inherited subdued foreground colour.
	static FSlateColor UseSubduedForeground()
	{
		FSlateColor Color;
		Color.ColorUseRule = ESlateColorStylingMode::UseColor_Foreground_Subdued;
		return Color;
	}
	/// Same rule and, for specified colours, the same colour.
	bool operator==(const FSlateColor& Other) const
	{
		return ColorUseRule == Other.ColorUseRule && (!IsColorSpecified() || SpecifiedColor == Other.SpecifiedColor);
	}
	/// Negation of ==.
	bool operator!=(const FSlateColor& Other) const { return !(*this == Other); }
};
