#include "Components/SceneCaptureComponent2D.h"

#include "Engine/TextureRenderTarget2D.h"
#include "SceneCaptureDepthFill.h"

namespace
{
	USceneCaptureComponent2D::FCaptureFill& GetCaptureFill()
	{
		static USceneCaptureComponent2D::FCaptureFill Fill;
		return Fill;
	}
} // namespace

void USceneCaptureComponent2D::CaptureSceneDeferred()
{
	RequestCapture(false);
}

void USceneCaptureComponent2D::CaptureScene()
{
	RequestCapture(true);
}

void USceneCaptureComponent2D::SetCaptureFill(FCaptureFill InFill)
{
	GetCaptureFill() = MoveTemp(InFill);
}

bool USceneCaptureComponent2D::HasCaptureFill()
{
	return static_cast<bool>(GetCaptureFill());
}

void USceneCaptureComponent2D::RequestCapture(bool bImmediate)
{
	FSceneCaptureRequest Request;
	FillCommonRequest(Request, bImmediate);
	Request.OrthoWidth = OrthoWidth;
	Request.FOVAngle = FOVAngle;
	Request.bOrthographic = ProjectionType == ECameraProjectionMode::Orthographic;
	Request.TextureTarget = TextureTarget;
	RecordRequest(Request);

	// Texels are left for the first read: frames that never look at the target pay nothing.
	UTextureRenderTarget2D* Target = TextureTarget;
	if (!Target || !Request.bWouldRender)
	{
		return;
	}
	if (HasCaptureFill())
	{
		FCaptureFill Fill = GetCaptureFill();
		Target->SetPendingCapture([Request, Fill](UTextureRenderTarget2D& InTarget) { Fill(Request, InTarget); });
	}
	else if (SceneCaptureDepthFill::AppliesTo(Request))
	{
		Target->SetPendingCapture([Request](UTextureRenderTarget2D& InTarget)
								  { SceneCaptureDepthFill::Fill(Request, InTarget); });
	}
}
