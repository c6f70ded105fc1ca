#pragma once

#include "CoreMinimal.h"

class FSceneViewFamily;

/// One view of a view family, as the renderer sees it.
class FSceneView
{
public:
	/// The family rendering this view (null until added to one).
	const FSceneViewFamily* Family = nullptr;
	/// The view renders for a scene capture component. Default false.
	bool bIsSceneCapture = false;
	/// The view renders a reflection capture. Default false.
	bool bIsReflectionCapture = false;
	/// The view renders a planar reflection. Default false.
	bool bIsPlanarReflection = false;
};

/// A set of views rendered together: the main viewport's family, or one per scene capture.
class FSceneViewFamily
{
public:
	/// The views, in render order; entries may be null.
	TArray<const FSceneView*> Views;
	/// The renderer's frame number when this family was rendered.
	uint32 FrameNumber = 0;
};
