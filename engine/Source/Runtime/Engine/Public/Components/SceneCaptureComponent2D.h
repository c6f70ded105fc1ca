#pragma once

#include "CoreMinimal.h"
#include "Components/SceneCaptureComponent.h"
#include "Camera/CameraTypes.h"
#include "Templates/Function.h"
#include "SceneCaptureComponent2D.generated.h"

class UTextureRenderTarget2D;

/**
 * Captures the scene from one plane into a 2D render target. CaptureSceneDeferred and CaptureScene record the
 * request (placement, width, target, show-only list at that moment); no texels are computed at request time. A
 * request of a visible capture in a world leaves a pending capture on its target, run only when something reads
 * the target's texels: the process-wide texel fill when one is installed (SetCaptureFill), else, for orthographic
 * scene-depth captures, the layer's depth render (the depth in cm from the capture plane to the first drawn
 * primitive along the capture's forward axis, in R; texels that see nothing keep the clear colour; the scene as it
 * stands at that first read). Other captures leave their targets untouched.
 */
UCLASS(BlueprintType, Blueprintable)
class ENGINE_API USceneCaptureComponent2D : public USceneCaptureComponent
{
	GENERATED_BODY()

public:
	/// Computes a request's texels into its target (installed by the layer's depth fill).
	using FCaptureFill = TFunction<void(const FSceneCaptureRequest& Request, UTextureRenderTarget2D& Target)>;

	/// Perspective or orthographic; default perspective.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Projection")
	TEnumAsByte<ECameraProjectionMode::Type> ProjectionType = ECameraProjectionMode::Perspective;

	/// Horizontal field of view in degrees, (0, 180); default 90.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Projection")
	float FOVAngle = 90.f;

	/// Width of the orthographic view in cm; default 512.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Projection")
	float OrthoWidth = 512.f;

	/// Whether the orthographic near and far planes follow OrthoWidth; held only. Default true.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Projection")
	bool bAutoCalculateOrthoPlanes = true;

	/// The render target written; null by default (requests are still recorded).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SceneCapture")
	TObjectPtr<UTextureRenderTarget2D> TextureTarget = nullptr;

	/// Requests a capture at the next frame: counted and recorded with the current state. O(show-only list).
	UFUNCTION(BlueprintCallable, Category = "Rendering|SceneCapture")
	void CaptureSceneDeferred();

	/// Captures now: recorded like CaptureSceneDeferred, flagged immediate.
	UFUNCTION(BlueprintCallable, Category = "Rendering|SceneCapture")
	void CaptureScene();

	/// Installs the process-wide texel fill (an empty function removes it, restoring the built-in depth render).
	static void SetCaptureFill(FCaptureFill InFill);
	/// Whether a texel fill is installed.
	static bool HasCaptureFill();

private:
	void RequestCapture(bool bImmediate);
};
