#pragma once

#include "CoreMinimal.h"
#include "Engine/Scene.h"

/** How a camera projects: with perspective or orthographically. */
namespace ECameraProjectionMode
{
	enum Type : int
	{
		Perspective,
		Orthographic,
	};
}

/** A camera's view: where it is, where it looks and how wide. What the camera manager caches each frame. */
struct FMinimalViewInfo
{
	/// World location, cm.
	FVector Location = FVector::ZeroVector;
	/// World rotation, degrees.
	FRotator Rotation = FRotator::ZeroRotator;
	/// Horizontal field of view, degrees. Default 90.
	float FOV = 90.f;
	/// Width over height. Default 16:9.
	float AspectRatio = 1.7777778f;
	/// Letterbox to AspectRatio. Default false.
	bool bConstrainAspectRatio = false;
	/// Weight of PostProcessSettings, 0..1. Default 1.
	float PostProcessBlendWeight = 1.f;
	/// The view's post-process settings (blendables).
	FPostProcessSettings PostProcessSettings;

	/// Moves this view toward Other by Weight (0 keeps this, 1 gives Other): location and field of view linearly,
	/// rotation along the shortest way per axis.
	void BlendViewInfo(const FMinimalViewInfo& Other, float Weight);
	/// True when location, rotation and field of view match.
	bool Equals(const FMinimalViewInfo& Other) const;
};
