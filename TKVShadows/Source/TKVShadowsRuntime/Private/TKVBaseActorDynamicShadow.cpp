#include "TKVBaseActor.h"

#include "Components/SceneCaptureComponent2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Materials/MaterialInstanceDynamic.h"

// The performance-mode capture of moving shadow casters. Stopping it and its material parameters are here; the
// placement, the scan for casters and the change-driven capture are still to be written, so the dynamic shadow
// never starts and its capture stays hidden.

bool ATKVBaseActor::UpdateDynamicCapturePlacement(const FQuat& Q, const FVector& P)
{
	return false;
}

void ATKVBaseActor::ScanMovingObjects(const FShadowCaptureCache& Cache)
{
	MovingComponents.Empty();
}

void ATKVBaseActor::UpdateDynamicShadowCapture(bool bRefresh, bool bForce) {}

void ATKVBaseActor::StopDynamicShadow()
{
	USceneCaptureComponent2D* Capture = SceneCaptureComponentDynamic;
	// Called every tick while shadows are off: stopping a stopped shadow must cost nothing and write nothing.
	if (!bDynamicShadowActive && (!Capture || !Capture->GetVisibleFlag()))
	{
		return;
	}
	MovingComponents.Empty();
	if (Capture)
	{
		Capture->ShowOnlyComponents.Empty();
		if (Capture->GetVisibleFlag())
		{
			Capture->SetVisibility(false, true);
		}
	}
	bDynamicHadObjects = false;
	DynamicCaptureCache.Invalidate();
	LastMovingTransforms.Empty();
	LastMovingPoseSums.Empty();
	bDynamicShadowActive = false;
	// The render target is kept for the next start.
	SetDynamicShadowMaterialParams(MI_Splat_Dynamic);
	SetDynamicShadowMaterialParams(MI_PCSprite_Dynamic);
}

void ATKVBaseActor::SetDynamicShadowMaterialParams(UMaterialInstanceDynamic* MID)
{
	if (!MID)
	{
		return;
	}
	const bool bUseDynamicMap = bDynamicShadowActive && DynamicShadowMap;
	MID->SetScalarParameterValue(TEXT("UseDynamicShadowMap"), bUseDynamicMap ? 1.f : 0.f);
	if (!bUseDynamicMap)
	{
		return;
	}
	MID->SetTextureParameterValue(TEXT("DynamicShadowMap"), DynamicShadowMap);
	if (const USceneCaptureComponent2D* Capture = SceneCaptureComponentDynamic)
	{
		const FVector Location = Capture->GetComponentLocation();
		MID->SetVectorParameterValue(TEXT("DynamicLightCameraPosition"),
									 FLinearColor(float(Location.X), float(Location.Y), float(Location.Z), 1.f));
		MID->SetScalarParameterValue(TEXT("DynamicOrthoWidth"), Capture->OrthoWidth);
	}
}
