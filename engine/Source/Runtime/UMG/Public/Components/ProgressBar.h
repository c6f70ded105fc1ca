#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Styling/SlateTypes.h"
#include "ProgressBar.generated.h"

/// Which way a progress bar fills.
UENUM(BlueprintType)
namespace EProgressBarFillType
{
	enum Type
	{
		/// From the left edge.
		LeftToRight,
		/// From the right edge.
		RightToLeft,
		/// From the centre out horizontally.
		FillFromCenter,
		/// From the centre out horizontally (alias kept by the engine).
		FillFromCenterHorizontal,
		/// From the centre out vertically.
		FillFromCenterVertical,
		/// From the top.
		TopToBottom,
		/// From the bottom.
		BottomToTop,
	};
}

/// A bar filled to a fraction (Percent) with a fill colour over its style's brushes.
UCLASS()
class UMG_API UProgressBar : public UWidget
{
	GENERATED_BODY()

public:
	/// The brushes; default style (default brushes).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Style")
	FProgressBarStyle WidgetStyle;
	/// The filled fraction, 0..1 by convention (stored as given); default 0.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Progress")
	float Percent = 0.f;
	/// Which way the bar fills; default LeftToRight.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Progress")
	TEnumAsByte<EProgressBarFillType::Type> BarFillType = EProgressBarFillType::LeftToRight;
	/// Whether the bar shows unknown progress (marquee); default false.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Progress")
	bool bIsMarquee = false;
	/// Padding between the background and the fill; default (0,0).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Progress")
	FVector2D BorderPadding = FVector2D(0.0, 0.0);
	/// The fill's colour and opacity; default opaque white.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FLinearColor FillColorAndOpacity = FLinearColor(1.f, 1.f, 1.f, 1.f);

	/// Sets the filled fraction (stored as given).
	void SetPercent(float InPercent) { Percent = InPercent; }
	/// The filled fraction.
	float GetPercent() const { return Percent; }
	/// Sets the fill colour and opacity.
	void SetFillColorAndOpacity(FLinearColor InColor) { FillColorAndOpacity = InColor; }
	/// The fill colour and opacity.
	FLinearColor GetFillColorAndOpacity() const { return FillColorAndOpacity; }
	/// Sets the marquee mode.
	void SetIsMarquee(bool InbIsMarquee) { bIsMarquee = InbIsMarquee; }
	/// Sets the fill direction.
	void SetBarFillType(EProgressBarFillType::Type InBarFillType) { BarFillType = InBarFillType; }
	/// The fill direction.
	EProgressBarFillType::Type GetBarFillType() const { return BarFillType; }
	/// Replaces the style.
	void SetWidgetStyle(const FProgressBarStyle& InStyle) { WidgetStyle = InStyle; }
	/// The style.
	const FProgressBarStyle& GetWidgetStyle() const { return WidgetStyle; }

	virtual FString GetDumpDetails() const override;
};
