#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Styling/SlateBrush.h"
#include "Image.generated.h"

class UMaterialInterface;
class UTexture2D;

/// A widget drawing a brush. Its ColorAndOpacity multiplies the brush's own tint when drawn; both are kept.
UCLASS()
class UMG_API UImage : public UWidget
{
	GENERATED_BODY()

public:
	/// The brush; default brush (plain white, 32x32).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FSlateBrush Brush;
	/// Colour and opacity multiplied with the brush; default opaque white.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FLinearColor ColorAndOpacity = FLinearColor(1.f, 1.f, 1.f, 1.f);
	/// Whether the desired size is overridden (DesiredSizeOverride counts); default false.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	bool bHasDesiredSizeOverride = false;
	/// The desired size in slate units while bHasDesiredSizeOverride; default (0,0).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FVector2D DesiredSizeOverride = FVector2D(0.0, 0.0);

	/// Sets the colour and opacity.
	void SetColorAndOpacity(FLinearColor InColorAndOpacity) { ColorAndOpacity = InColorAndOpacity; }
	/// The colour and opacity.
	FLinearColor GetColorAndOpacity() const { return ColorAndOpacity; }
	/// Sets the alpha of ColorAndOpacity.
	void SetOpacity(float InOpacity) { ColorAndOpacity.A = InOpacity; }
	/// Replaces the brush.
	void SetBrush(const FSlateBrush& InBrush) { Brush = InBrush; }
	/// The brush.
	const FSlateBrush& GetBrush() const { return Brush; }
	/// Sets the brush's own tint.
	void SetBrushTintColor(FSlateColor TintColor) { Brush.TintColor = TintColor; }
	/// Sets the brush's natural size.
	void SetDesiredSizeOverride(FVector2D DesiredSize);
	/// Makes the brush draw Texture; with bMatchSize the brush takes the texture's size in texels ((0,0) for null).
	void SetBrushFromTexture(UTexture2D* Texture, bool bMatchSize = false);
	/// Makes the brush draw Material.
	void SetBrushFromMaterial(UMaterialInterface* Material);
	/// Sets the brush's resource object (texture, material or null).
	void SetBrushResourceObject(UObject* ResourceObject) { Brush.SetResourceObject(ResourceObject); }
};
