#pragma once

#include "CoreMinimal.h"
#include "Layout/Margin.h"
#include "Styling/SlateColor.h"
#include "UObject/ObjectPtr.h"
#include "SlateBrush.generated.h"

class UObject;

/// How a brush is drawn.
UENUM(BlueprintType)
namespace ESlateBrushDrawType
{
	enum Type
	{
		/// Not drawn.
		NoDrawType,
		/// Nine-sliced by Margin.
		Box,
		/// Only the border is drawn, by Margin.
		Border,
		/// Stretched over the whole area.
		Image,
		/// A rounded box.
		RoundedBox,
	};
}

/// How a brush image repeats.
UENUM(BlueprintType)
namespace ESlateBrushTileType
{
	enum Type
	{
		/// Stretched, not tiled.
		NoTile,
		/// Tiled horizontally.
		Horizontal,
		/// Tiled vertically.
		Vertical,
		/// Tiled both ways.
		Both,
	};
}

/// How a brush draws an area: an image (texture or material, or the plain white of no resource), its size, margin
/// and tint. The default brush draws as a plain image, white, 32x32, with no resource, so a tint alone gives a flat
/// coloured box.
USTRUCT(BlueprintType)
struct UMG_API FSlateBrush
{
	GENERATED_BODY()

	/// The brush's natural size in slate units; default (32,32).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Brush")
	FVector2D ImageSize = FVector2D(32.0, 32.0);
	/// Nine-slice margins (fractions of the image) for Box and Border; default 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Brush")
	FMargin Margin;
	/// The brush's own tint; default opaque white.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Brush")
	FSlateColor TintColor;
	/// The texture or material drawn; null draws plain white. Default null.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Brush")
	TObjectPtr<UObject> ResourceObject = nullptr;
	/// A resource by name (engine style brushes); default none.
	UPROPERTY(EditAnywhere, Category = "Brush")
	FName ResourceName;
	/// How the brush is drawn; default Image.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Brush")
	TEnumAsByte<ESlateBrushDrawType::Type> DrawAs = ESlateBrushDrawType::Image;
	/// How the image repeats; default NoTile.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Brush")
	TEnumAsByte<ESlateBrushTileType::Type> Tiling = ESlateBrushTileType::NoTile;

	/// The default brush.
	FSlateBrush() = default;

	/// The resource object, or null.
	UObject* GetResourceObject() const { return ResourceObject; }
	/// Sets the resource object (a texture, material or null).
	void SetResourceObject(UObject* InResourceObject) { ResourceObject = InResourceObject; }
	/// The resource name, or NAME_None.
	const FName GetResourceName() const { return ResourceName; }
	/// The natural size in slate units.
	FVector2D GetImageSize() const { return ImageSize; }
	/// Sets the natural size.
	void SetImageSize(const FVector2D& InImageSize) { ImageSize = InImageSize; }
	/// The tint as a plain colour (the specified colour).
	FLinearColor GetTint() const { return TintColor.GetSpecifiedColor(); }
	/// Whether the brush draws at all (DrawAs is not NoDrawType).
	bool IsSet() const { return DrawAs != ESlateBrushDrawType::NoDrawType; }

	/// Every field equal (resource by pointer).
	bool operator==(const FSlateBrush& Other) const
	{
		return ImageSize == Other.ImageSize && Margin == Other.Margin && TintColor == Other.TintColor &&
			   ResourceObject == Other.ResourceObject && ResourceName == Other.ResourceName && DrawAs == Other.DrawAs &&
			   Tiling == Other.Tiling;
	}
	/// Negation of ==.
	bool operator!=(const FSlateBrush& Other) const { return !(*this == Other); }
};

/// A brush that draws nothing (the engine's FSlateNoResource).
struct UMG_API FSlateNoResource : public FSlateBrush
{
	/// A brush with DrawAs NoDrawType and size (0,0).
	FSlateNoResource()
	{
		DrawAs = ESlateBrushDrawType::NoDrawType;
		ImageSize = FVector2D(0.0, 0.0);
	}
};
