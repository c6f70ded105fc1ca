#pragma once

#include "CoreMinimal.h"
#include "Anchors.generated.h"

/// Where a canvas slot is anchored in its parent, as fractions of the parent's size (0 = left/top, 1 = right/bottom).
/// Minimum and Maximum equal on an axis anchor a point; different values stretch the slot along that axis.
USTRUCT(BlueprintType)
struct UMG_API FAnchors
{
	GENERATED_BODY()

	/// The top-left anchor fraction; default (0,0).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Anchors")
	FVector2D Minimum = FVector2D(0.0, 0.0);
	/// The bottom-right anchor fraction; default (0,0).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Anchors")
	FVector2D Maximum = FVector2D(0.0, 0.0);

	/// Anchored at the top-left corner.
	FAnchors() = default;
	/// A point anchor at (UnifiedAnchor, UnifiedAnchor).
	FAnchors(float UnifiedAnchor) : Minimum(UnifiedAnchor, UnifiedAnchor), Maximum(UnifiedAnchor, UnifiedAnchor) {}
	/// A point anchor at (Horizontal, Vertical).
	FAnchors(float Horizontal, float Vertical) : Minimum(Horizontal, Vertical), Maximum(Horizontal, Vertical) {}
	/// Minimum (MinX, MinY), Maximum (MaxX, MaxY).
	FAnchors(float MinX, float MinY, float MaxX, float MaxY) : Minimum(MinX, MinY), Maximum(MaxX, MaxY) {}

	/// Whether the anchors stretch horizontally (Minimum.X != Maximum.X).
	bool IsStretchedHorizontal() const { return Minimum.X != Maximum.X; }
	/// Whether the anchors stretch vertically (Minimum.Y != Maximum.Y).
	bool IsStretchedVertical() const { return Minimum.Y != Maximum.Y; }
	/// Exact equality of both corners.
	bool operator==(const FAnchors& Other) const { return Minimum == Other.Minimum && Maximum == Other.Maximum; }
	/// Exact inequality.
	bool operator!=(const FAnchors& Other) const { return !(*this == Other); }
};
