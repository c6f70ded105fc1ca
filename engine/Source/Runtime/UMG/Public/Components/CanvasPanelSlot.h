#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "Layout/Margin.h"
#include "Widgets/Layout/Anchors.h"
#include "CanvasPanelSlot.generated.h"

/// A canvas slot's layout: offsets from the anchors, the anchors, and the alignment (pivot) of the child.
USTRUCT(BlueprintType)
struct UMG_API FAnchorData
{
	GENERATED_BODY()

	/// Left/Top: position from the anchors; Right/Bottom: size on axes whose anchors do not stretch, else the
	/// distance from the maximum anchor. Stored as given. Default (0,0,100,30).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	FMargin Offsets = FMargin(0.f, 0.f, 100.f, 30.f);
	/// The anchors; default the top-left point.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	FAnchors Anchors;
	/// The point of the child placed at the position, as a fraction of its size; default (0,0).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	FVector2D Alignment = FVector2D(0.0, 0.0);

	/// Every field equal.
	bool operator==(const FAnchorData& Other) const
	{
		return Offsets == Other.Offsets && Anchors == Other.Anchors && Alignment == Other.Alignment;
	}
};

/// A child's place on a canvas: anchors, offsets (position and size), alignment, auto size and z-order. No layout
/// pass reads these; they are kept as set.
UCLASS()
class UMG_API UCanvasPanelSlot : public UPanelSlot
{
	GENERATED_BODY()

public:
	/// Offsets, anchors and alignment.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	FAnchorData LayoutData;
	/// Whether the child takes its desired size instead of the size offsets; default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	bool bAutoSize = false;
	/// Draw order among the canvas's children (higher on top; equal values keep child order); default 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout")
	int32 ZOrder = 0;

	/// Sets the whole layout.
	void SetLayout(const FAnchorData& InLayoutData) { LayoutData = InLayoutData; }
	/// The whole layout.
	FAnchorData GetLayout() const { return LayoutData; }
	/// Sets Offsets.Left and Offsets.Top.
	void SetPosition(FVector2D InPosition);
	/// (Offsets.Left, Offsets.Top).
	FVector2D GetPosition() const { return FVector2D(LayoutData.Offsets.Left, LayoutData.Offsets.Top); }
	/// Sets Offsets.Right and Offsets.Bottom.
	void SetSize(FVector2D InSize);
	/// (Offsets.Right, Offsets.Bottom).
	FVector2D GetSize() const { return FVector2D(LayoutData.Offsets.Right, LayoutData.Offsets.Bottom); }
	/// Sets the offsets as given (Left, Top, Right, Bottom).
	void SetOffsets(FMargin InOffset) { LayoutData.Offsets = InOffset; }
	/// The offsets.
	FMargin GetOffsets() const { return LayoutData.Offsets; }
	/// Sets the anchors.
	void SetAnchors(FAnchors InAnchors) { LayoutData.Anchors = InAnchors; }
	/// The anchors.
	FAnchors GetAnchors() const { return LayoutData.Anchors; }
	/// Sets the anchors' minimum.
	void SetMinimum(FVector2D InMinimumAnchors) { LayoutData.Anchors.Minimum = InMinimumAnchors; }
	/// Sets the anchors' maximum.
	void SetMaximum(FVector2D InMaximumAnchors) { LayoutData.Anchors.Maximum = InMaximumAnchors; }
	/// Sets the alignment.
	void SetAlignment(FVector2D InAlignment) { LayoutData.Alignment = InAlignment; }
	/// The alignment.
	FVector2D GetAlignment() const { return LayoutData.Alignment; }
	/// Sets auto size.
	void SetAutoSize(bool InbAutoSize) { bAutoSize = InbAutoSize; }
	/// Whether auto size is on.
	bool GetAutoSize() const { return bAutoSize; }
	/// Sets the z-order.
	void SetZOrder(int32 InZOrder) { ZOrder = InZOrder; }
	/// The z-order.
	int32 GetZOrder() const { return ZOrder; }
};
