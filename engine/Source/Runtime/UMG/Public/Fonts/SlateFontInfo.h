#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectPtr.h"
#include "SlateFontInfo.generated.h"

class UObject;

/// The outline drawn around the glyphs of a font.
USTRUCT(BlueprintType)
struct UMG_API FFontOutlineSettings
{
	GENERATED_BODY()

	/// Outline thickness in slate units; 0 = no outline. Default 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "OutlineSettings")
	int32 OutlineSize = 0;
	/// Whether the outline keeps its own alpha instead of the fill's; default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "OutlineSettings")
	bool bSeparateFillAlpha = false;
	/// Whether drop shadows get the outline too; default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "OutlineSettings")
	bool bApplyOutlineToDropShadows = false;
	/// Outline colour; default opaque black.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "OutlineSettings")
	FLinearColor OutlineColor = FLinearColor(0.f, 0.f, 0.f, 1.f);

	/// No outline.
	FFontOutlineSettings() = default;
	/// An outline of the size and colour.
	FFontOutlineSettings(int32 InOutlineSize, FLinearColor InColor = FLinearColor(0.f, 0.f, 0.f, 1.f))
		: OutlineSize(InOutlineSize), OutlineColor(InColor)
	{
	}
	/// Every field equal.
	bool operator==(const FFontOutlineSettings& Other) const
	{
		return OutlineSize == Other.OutlineSize && bSeparateFillAlpha == Other.bSeparateFillAlpha &&
			   bApplyOutlineToDropShadows == Other.bApplyOutlineToDropShadows && OutlineColor == Other.OutlineColor;
	}
};

/// A font: the font asset (or, for the default font, none), the typeface inside it, the size in points and the
/// outline. The default font is FCoreStyle::GetDefaultFontStyle("Regular", 24): no font object, typeface "Regular".
USTRUCT(BlueprintType)
struct UMG_API FSlateFontInfo
{
	GENERATED_BODY()

	/// The font asset; null means the engine's default font. Default null.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SlateStyleRules")
	TObjectPtr<const UObject> FontObject = nullptr;
	/// A material the glyphs are drawn with; default null.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SlateStyleRules")
	TObjectPtr<UObject> FontMaterial = nullptr;
	/// The outline; default none.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SlateStyleRules")
	FFontOutlineSettings OutlineSettings;
	/// The typeface inside the font ("Regular", "Bold", "Italic", "Light"...); default "Regular".
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SlateStyleRules")
	FName TypefaceFontName = FName(TEXT("Regular"));
	/// Size in points, >= 0; default 24.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SlateStyleRules")
	float Size = 24.f;
	/// Extra space between letters in thousandths of an em; default 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SlateStyleRules")
	int32 LetterSpacing = 0;

	/// The default font at size 24.
	FSlateFontInfo() = default;
	/// A font asset with a size and typeface.
	FSlateFontInfo(const UObject* InFontObject, float InSize, const FName& InTypefaceFontName = FName(TEXT("Regular")),
				   const FFontOutlineSettings& InOutlineSettings = FFontOutlineSettings())
		: FontObject(InFontObject), OutlineSettings(InOutlineSettings), TypefaceFontName(InTypefaceFontName),
		  Size(InSize)
	{
	}

	/// Whether the font has a font object (false for the default font).
	bool HasValidFont() const { return FontObject != nullptr; }
	/// Every field equal (objects by pointer).
	bool IsIdenticalTo(const FSlateFontInfo& Other) const
	{
		return FontObject == Other.FontObject && FontMaterial == Other.FontMaterial &&
			   OutlineSettings == Other.OutlineSettings && TypefaceFontName == Other.TypefaceFontName &&
			   Size == Other.Size && LetterSpacing == Other.LetterSpacing;
	}
	/// Same as IsIdenticalTo.
	bool operator==(const FSlateFontInfo& Other) const { return IsIdenticalTo(Other); }
};
