#pragma once

#include "CoreMinimal.h"
#include "SlateWrapperTypes.generated.h"

/// Whether a widget is drawn, takes space and takes clicks.
UENUM(BlueprintType)
enum class ESlateVisibility : uint8
{
	/// Drawn, takes space, takes clicks.
	Visible,
	/// Not drawn, takes no space.
	Collapsed,
	/// Not drawn, still takes space.
	Hidden,
	/// Drawn and takes space, but neither the widget nor its children take clicks.
	HitTestInvisible UMETA(DisplayName = "Not Hit-Testable (Self & All Children)"),
	/// Drawn and takes space; the widget takes no clicks, its children may.
	SelfHitTestInvisible UMETA(DisplayName = "Not Hit-Testable (Self Only)"),
};

/// "Visible", "Collapsed", "Hidden", "HitTestInvisible" or "SelfHitTestInvisible".
UMG_API const TCHAR* LexToString(ESlateVisibility Visibility);

/// Whether a visibility is drawn (Visible, HitTestInvisible, SelfHitTestInvisible).
inline bool IsSlateVisibilityDrawn(ESlateVisibility Visibility)
{
	return Visibility == ESlateVisibility::Visible || Visibility == ESlateVisibility::HitTestInvisible ||
		   Visibility == ESlateVisibility::SelfHitTestInvisible;
}

/// How a box slot's size along the box is chosen.
UENUM(BlueprintType)
namespace ESlateSizeRule
{
	enum Type
	{
		/// The child's desired size.
		Automatic,
		/// A share of the space left, in proportion to Value.
		Fill,
	};
}

/// A box slot's size along its box: automatic, or a fill share.
USTRUCT(BlueprintType)
struct UMG_API FSlateChildSize
{
	GENERATED_BODY()

	/// The fill share when SizeRule is Fill, 0..1 by convention; default 1.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	float Value = 1.f;
	/// The rule; default Fill (box slots start Automatic).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	TEnumAsByte<ESlateSizeRule::Type> SizeRule = ESlateSizeRule::Fill;

	/// Fill with share 1.
	FSlateChildSize() = default;
	/// The rule with share 1.
	FSlateChildSize(ESlateSizeRule::Type InSizeRule) : Value(1.f), SizeRule(InSizeRule) {}

	/// Exact equality.
	bool operator==(const FSlateChildSize& Other) const { return Value == Other.Value && SizeRule == Other.SizeRule; }
};
