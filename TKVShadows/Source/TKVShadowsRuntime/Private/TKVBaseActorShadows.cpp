#include "TKVBaseActor.h"

#include "TKVConfigurationReports.h"
#include "TKVSplatRules.h"
#include "Components/SceneCaptureComponent2D.h"
#include "Engine/DirectionalLight.h"
#include "Materials/MaterialInstanceDynamic.h"

// The static near and far captures. What is here is the part of the driver that holds whether or not the captures
// are placed: the performance-mode switch, the light and pawn checks with their reports, and the refresh request.
// The texel-snapped placement, the recapture test, the hidden movables and the shadow material parameters are
// still to be written; until then no static capture is placed or queued.

void ATKVBaseActor::UpdateShadowCaptures()
{
	if (bPerformanceMode != bLastPerformanceMode)
	{
		bLastPerformanceMode = bPerformanceMode;
		NearCaptureCache.Invalidate();
		FarCaptureCache.Invalidate();
		StopDynamicShadow();
	}
	if (!DirectionalLight)
	{
		ReportIssueOnce(TKVConfigurationReports::NoLightBit, TKVConfigurationReports::NoLightText);
		return;
	}
	// The maps follow the player: without a pawn there is nothing to centre them on.
	if (!TKVSplatRules::GetPlayerPawn(GetWorld()))
	{
		ReportIssueOnce(TKVConfigurationReports::NoPawnBit, TKVConfigurationReports::NoPawnText);
		return;
	}
	// A refresh request survives the ticks that stop above and is spent here: it forces the next placement of
	// both static captures.
	bRefreshRequested = false;
}

bool ATKVBaseActor::UpdateStaticCapture(USceneCaptureComponent2D* Capture, FShadowCaptureCache& Cache, float W, float B,
										const FQuat& Q, const FVector& P, bool bForce)
{
	return false;
}

void ATKVBaseActor::UpdateHiddenMovables(USceneCaptureComponent2D* Capture)
{
	if (Capture)
	{
		Capture->HiddenComponents.Empty();
	}
}

void ATKVBaseActor::SetShadowMaterialParams(UMaterialInstanceDynamic* MID) {}
