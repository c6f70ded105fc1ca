#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Styling/ISlateStyle.h"
#include "Styling/SlateBrush.h"

/// The engine's core style: its default font and brushes.
class UMG_API FCoreStyle
{
public:
	/// The default font (no font object) with the typeface ("Regular", "Bold", "Italic", "Light"...), size in points
	/// and outline.
	static FSlateFontInfo GetDefaultFontStyle(const FName TypefaceFontName, const float Size,
											  const FFontOutlineSettings& OutlineSettings = FFontOutlineSettings());
	/// The core style set.
	static const ISlateStyle& Get();
};
