#pragma once

#include "CoreMinimal.h"
#include "Margin.generated.h"

/// Space around a widget or inside a panel, in slate units. Stored as given: no layout pass reads it here.
USTRUCT(BlueprintType)
struct UMG_API FMargin
{
	GENERATED_BODY()

	/// Space on the left; default 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	float Left = 0.f;
	/// Space on the top; default 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	float Top = 0.f;
	/// Space on the right (a canvas slot's width when its anchors do not stretch); default 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	float Right = 0.f;
	/// Space on the bottom (a canvas slot's height when its anchors do not stretch); default 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Appearance")
	float Bottom = 0.f;

	/// No margin.
	FMargin() = default;
	/// The same margin on every side.
	FMargin(float UniformMargin) : Left(UniformMargin), Top(UniformMargin), Right(UniformMargin), Bottom(UniformMargin)
	{
	}
	/// Horizontal margin left and right, vertical margin top and bottom.
	FMargin(float Horizontal, float Vertical) : Left(Horizontal), Top(Vertical), Right(Horizontal), Bottom(Vertical) {}
	/// Horizontal (X) and vertical (Y) margins from a vector.
	FMargin(const FVector2D& InMargin)
		: Left((float)InMargin.X), Top((float)InMargin.Y), Right((float)InMargin.X), Bottom((float)InMargin.Y)
	{
	}
	/// Each side given.
	FMargin(float InLeft, float InTop, float InRight, float InBottom)
		: Left(InLeft), Top(InTop), Right(InRight), Bottom(InBottom)
	{
	}

	/// Left + Right and Top + Bottom.
	FVector2D GetDesiredSize() const { return FVector2D(Left + Right, Top + Bottom); }
	/// Left + Right.
	float GetTotalSpaceAlong_Horizontal() const { return Left + Right; }
	/// Top + Bottom.
	float GetTotalSpaceAlong_Vertical() const { return Top + Bottom; }

	/// Side-wise sum.
	FMargin operator+(const FMargin& Other) const
	{
		return FMargin(Left + Other.Left, Top + Other.Top, Right + Other.Right, Bottom + Other.Bottom);
	}
	/// Side-wise difference.
	FMargin operator-(const FMargin& Other) const
	{
		return FMargin(Left - Other.Left, Top - Other.Top, Right - Other.Right, Bottom - Other.Bottom);
	}
	/// Every side scaled.
	FMargin operator*(float Scale) const { return FMargin(Left * Scale, Top * Scale, Right * Scale, Bottom * Scale); }
	/// Exact side-wise equality.
	bool operator==(const FMargin& Other) const
	{
		return Left == Other.Left && Top == Other.Top && Right == Other.Right && Bottom == Other.Bottom;
	}
	/// Exact side-wise inequality.
	bool operator!=(const FMargin& Other) const { return !(*this == Other); }
	/// "(Left=..,Top=..,Right=..,Bottom=..)".
	FString ToString() const
	{
		return FString::Printf(TEXT("(Left=%g,Top=%g,Right=%g,Bottom=%g)"), Left, Top, Right, Bottom);
	}
};
