#pragma once

#include "CoreMinimal.h"

/// The space a widget was given this frame. Headless: there is no layout pass, so every widget is handed the root
/// geometry of the viewport (its size in slate units at scale 1, positioned at the origin).
struct UMG_API FGeometry
{
	/// An empty geometry (size 0, scale 1).
	FGeometry() = default;

	/// A root geometry of the given local size (slate units), at the origin, with the given scale.
	static FGeometry MakeRoot(const FVector2D& InLocalSize, float InScale = 1.f)
	{
		FGeometry Geometry;
		Geometry.Size = InLocalSize;
		Geometry.Scale = InScale;
		return Geometry;
	}

	/// The widget's size in its own (slate) units.
	FVector2D GetLocalSize() const { return Size; }
	/// The size in screen pixels (local size times scale).
	FVector2D GetAbsoluteSize() const { return Size * (double)Scale; }
	/// The top-left corner in screen pixels; always the origin here.
	FVector2D GetAbsolutePosition() const { return AbsolutePosition; }
	/// Slate units to pixels; default 1.
	float GetAccumulatedLayoutTransform_Scale() const { return Scale; }

	/// Local size in slate units.
	FVector2D Size = FVector2D(0.0, 0.0);
	/// Slate units to pixels; default 1.
	float Scale = 1.f;
	/// Top-left corner in screen pixels; default the origin.
	FVector2D AbsolutePosition = FVector2D(0.0, 0.0);
};
