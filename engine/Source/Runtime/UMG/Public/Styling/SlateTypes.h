#pragma once

#include "CoreMinimal.h"
#include "Layout/Margin.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateColor.h"
#include "SlateTypes.generated.h"

/// How a button looks in each of its states.
USTRUCT(BlueprintType)
struct UMG_API FButtonStyle
{
	GENERATED_BODY()

	/// Brush while idle; default brush.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FSlateBrush Normal;
	/// Brush while the pointer is over the button; default brush.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FSlateBrush Hovered;
	/// Brush while pressed; default brush.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FSlateBrush Pressed;
	/// Brush while disabled; default brush.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FSlateBrush Disabled;
	/// Foreground (content) colour while idle; default inherited.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FSlateColor NormalForeground = FSlateColor::UseForeground();
	/// Foreground colour while hovered; default inherited.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FSlateColor HoveredForeground = FSlateColor::UseForeground();
	/// Foreground colour while pressed; default inherited.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FSlateColor PressedForeground = FSlateColor::UseForeground();
	/// Foreground colour while disabled; default inherited.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FSlateColor DisabledForeground = FSlateColor::UseForeground();
	/// Padding around the content while idle; default 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FMargin NormalPadding;
	/// Padding around the content while pressed; default 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FMargin PressedPadding;

	/// Default brushes, no padding.
	FButtonStyle() = default;

	/// Sets Normal; returns this style.
	FButtonStyle& SetNormal(const FSlateBrush& InNormal)
	{
		Normal = InNormal;
		return *this;
	}
	/// Sets Hovered; returns this style.
	FButtonStyle& SetHovered(const FSlateBrush& InHovered)
	{
		Hovered = InHovered;
		return *this;
	}
	/// Sets Pressed; returns this style.
	FButtonStyle& SetPressed(const FSlateBrush& InPressed)
	{
		Pressed = InPressed;
		return *this;
	}
	/// Sets Disabled; returns this style.
	FButtonStyle& SetDisabled(const FSlateBrush& InDisabled)
	{
		Disabled = InDisabled;
		return *this;
	}
	/// Sets NormalPadding; returns this style.
	FButtonStyle& SetNormalPadding(const FMargin& InPadding)
	{
		NormalPadding = InPadding;
		return *this;
	}
	/// Sets PressedPadding; returns this style.
	FButtonStyle& SetPressedPadding(const FMargin& InPadding)
	{
		PressedPadding = InPadding;
		return *this;
	}
	/// The engine's default button style.
	static const FButtonStyle& GetDefault();
};

/// How a progress bar looks.
USTRUCT(BlueprintType)
struct UMG_API FProgressBarStyle
{
	GENERATED_BODY()

	/// Brush behind the fill; default brush.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FSlateBrush BackgroundImage;
	/// Brush of the filled part; default brush.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FSlateBrush FillImage;
	/// Brush of the marquee (unknown progress); default brush.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	FSlateBrush MarqueeImage;
	/// Whether the fill animates; default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	bool EnableFillAnimation = false;

	/// Default brushes.
	FProgressBarStyle() = default;

	/// Sets BackgroundImage; returns this style.
	FProgressBarStyle& SetBackgroundImage(const FSlateBrush& InBrush)
	{
		BackgroundImage = InBrush;
		return *this;
	}
	/// Sets FillImage; returns this style.
	FProgressBarStyle& SetFillImage(const FSlateBrush& InBrush)
	{
		FillImage = InBrush;
		return *this;
	}
	/// Sets MarqueeImage; returns this style.
	FProgressBarStyle& SetMarqueeImage(const FSlateBrush& InBrush)
	{
		MarqueeImage = InBrush;
		return *this;
	}
	/// The engine's default progress bar style.
	static const FProgressBarStyle& GetDefault();
};
