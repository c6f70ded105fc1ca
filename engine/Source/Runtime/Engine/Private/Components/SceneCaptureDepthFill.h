#pragma once

#include "CoreMinimal.h"

struct FSceneCaptureRequest;
class UTextureRenderTarget2D;

/**
 * The layer's stand-in for an orthographic scene-depth render: each texel of the target gets, in its R channel,
 * the distance in cm along the capture's forward axis from the capture's plane to the first surface of a drawn
 * primitive (A 1, G and B 0). Texels that see nothing keep the target's clear colour.
 *
 * The view: forward is the capture's X axis, texel columns run along its Y axis (right) and rows down its Z axis
 * (top row at +Z), over OrthoWidth x OrthoWidth * SizeY / SizeX cm centred on the capture; rays start on the capture
 * plane (nothing behind it is drawn) and reach MaxDepth.
 *
 * Drawn: the registered, visible, not hidden-in-game, not hidden-in-scene-capture primitive components of the
 * request's world; only the show-only list in PRM_UseShowOnlyList, else all but the hidden list. Shapes: a static
 * mesh's simple collision (its bounding box without one; show flag StaticMeshes), a skinned mesh's mesh bounds as a
 * box (show flag SkeletalMeshes), each under the component's transform with the collision kernel's scale rules.
 * Closed shapes a ray starts inside are not drawn (their faces point away, as back faces are culled).
 *
 * The scene is taken as it stands when the fill runs (the first read after the request), while the placement, width
 * and lists are the request's own. Cost: one ray per covered texel per primitive.
 */
namespace SceneCaptureDepthFill
{
	/// Deepest depth drawn (cm).
	constexpr double MaxDepth = 1.0e7;

	/// Whether the built-in depth fill renders this request: orthographic and scene depth.
	bool AppliesTo(const FSceneCaptureRequest& Request);

	/// Renders Request into Target as described above.
	void Fill(const FSceneCaptureRequest& Request, UTextureRenderTarget2D& Target);
} // namespace SceneCaptureDepthFill
