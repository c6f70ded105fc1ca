#include "TKVBaseActor.h"

#include "TKVConfigurationReports.h"
#include "TKVShadowPlacement.h"
#include "TKVSplatRules.h"
#include "Components/PrimitiveComponent.h"
#include "Components/SceneCaptureComponent2D.h"
#include "Engine/DirectionalLight.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Pawn.h"
#include "Materials/MaterialInstanceDynamic.h"

namespace
{
	// Parameter names, made once instead of on every write.
	const FName LightCameraPositionNearName(TEXT("LightCameraPositionNear"));
	const FName OrthoWidthNearName(TEXT("OrthoWidthNear"));
	const FName ShadowBiasNearName(TEXT("ShadowBiasNear"));
	const FName ShadowMaskFalloffNearName(TEXT("ShadowMaskFalloffNear"));
	const FName ShadowMaskContrastNearName(TEXT("ShadowMaskContrastNear"));
	const FName ShadowMapResolutionNearName(TEXT("ShadowMapResolutionNear"));
	const FName ShadowCenterTierTexelsName(TEXT("ShadowCenterTierTexels"));
	const FName ShadowPixelTierTexelsName(TEXT("ShadowPixelTierTexels"));
	const FName ShadowMapFarName(TEXT("ShadowMapFar"));
	const FName LightCameraPositionFarName(TEXT("LightCameraPositionFar"));
	const FName OrthoWidthFarName(TEXT("OrthoWidthFar"));
	const FName ShadowBiasFarName(TEXT("ShadowBiasFar"));
	const FName ShadowMaskFalloffFarName(TEXT("ShadowMaskFalloffFar"));
	const FName ShadowMaskContrastFarName(TEXT("ShadowMaskContrastFar"));
} // namespace

// The static near and far captures: texel-snapped placement along the light, the recapture test that keeps the
// performance-mode near map cached, and the driver that also runs the dynamic capture of moving casters.

namespace
{
	/// How far behind the captured centre each capture stands along the light (cm).
	constexpr float NearOffsetNormal = -5000.f;
	constexpr float FarOffset = -15000.f;
	constexpr float NearOffsetPerformance = -15000.f;
	/// A ShadowRange below this still gives a usable near map in performance mode (cm).
	constexpr float MinPerformanceNearWidth = 100.f;

	FLinearColor AsParameter(const FVector& V)
	{
		return FLinearColor(float(V.X), float(V.Y), float(V.Z), 1.f);
	}
} // namespace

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
	const APawn* Pawn = TKVSplatRules::GetPlayerPawn(GetWorld());
	if (!Pawn)
	{
		ReportIssueOnce(TKVConfigurationReports::NoPawnBit, TKVConfigurationReports::NoPawnText);
		return;
	}
	// A refresh request survives the ticks that stop above and is spent here. Outside performance mode every tick
	// recaptures both maps anyway.
	const bool bForce = !bPerformanceMode || bRefreshRequested;
	bRefreshRequested = false;

	const USceneComponent* LightRoot = DirectionalLight->GetRootComponent();
	const FQuat Q = LightRoot ? LightRoot->GetComponentQuat() : FQuat::Identity;
	const USceneComponent* PawnRoot = Pawn->GetRootComponent();
	const FVector P = PawnRoot ? PawnRoot->GetComponentLocation() : FVector(0.0, 0.0, 0.0);

	const float NearWidth = bPerformanceMode ? FMath::Max(ShadowRange, MinPerformanceNearWidth) : OrthoWidthNear;
	const float NearOffset = bPerformanceMode ? NearOffsetPerformance : NearOffsetNormal;
	const bool bNearCaptured =
		UpdateStaticCapture(SceneCaptureComponentNear, NearCaptureCache, NearWidth, NearOffset, Q, P, bForce);

	bool bFarCaptured = false;
	if (bPerformanceMode)
	{
		// The far slot of the materials repeats the near map in performance mode.
		FarCaptureCache.Invalidate();
	}
	else
	{
		bFarCaptured =
			UpdateStaticCapture(SceneCaptureComponentFar, FarCaptureCache, OrthoWidthFar, FarOffset, Q, P, bForce);
	}

	if (bNearCaptured || bFarCaptured)
	{
		SetShadowMaterialParams(MI_Splat_Dynamic);
		SetShadowMaterialParams(MI_PCSprite_Dynamic);
	}

	// The moving casters left out of the cached near map are drawn into the dynamic map, placed around the same
	// player, once the near map exists.
	if (!bPerformanceMode || !NearCaptureCache.bValid)
	{
		return;
	}
	if (!bDynamicShadowActive)
	{
		bDynamicShadowActive = true;
		NextMovingScanTime = 0.0;
		SetDynamicShadowMaterialParams(MI_Splat_Dynamic);
		SetDynamicShadowMaterialParams(MI_PCSprite_Dynamic);
	}
	const bool bMoved = UpdateDynamicCapturePlacement(Q, P);
	const UWorld* World = GetWorld();
	const double Now = World ? World->GetTimeSeconds() : 0.0;
	bool bRefresh = false;
	// A new near map or a moved dynamic square may bring other casters into range: scan at once.
	if (bNearCaptured || bMoved || Now >= NextMovingScanTime)
	{
		NextMovingScanTime = Now + MovingObjectScanInterval;
		ScanMovingObjects(DynamicCaptureCache);
		bRefresh = true;
	}
	UpdateDynamicShadowCapture(bRefresh, bMoved);
}

bool ATKVBaseActor::UpdateStaticCapture(USceneCaptureComponent2D* Capture, FShadowCaptureCache& Cache,
										float CaptureWidth, float LightOffset, const FQuat& LightRotation,
										const FVector& PlayerLocation, bool bForce)
{
	if (!Capture)
	{
		return false;
	}
	const FVector Forward = LightRotation.RotateVector(FVector(1.0, 0.0, 0.0));

	// A width change is detected by exact equality: any edit of the width recaptures.
	if (!bForce && Cache.bValid && CaptureWidth == Cache.OrthoWidth)
	{
		const double Dot = LightRotation | Cache.Rotation;
		const double Angle = FMath::Acos(FMath::Clamp(2.0 * Dot * Dot - 1.0, -1.0, 1.0));
		if (Angle <= double(FMath::DegreesToRadians(ShadowRecaptureAngle)))
		{
			// Only sideways movement matters: moving along the light keeps the same square of the scene.
			const FVector V = PlayerLocation - Cache.Center;
			const FVector Lateral = V - Forward * FVector::DotProduct(V, Forward);
			if (Lateral.Size() <= double(CaptureWidth * ShadowRecaptureDistance))
			{
				return false;
			}
		}
	}

	const UTextureRenderTarget2D* Target = Capture->TextureTarget;
	const float Resolution = FMath::Max(Target ? Target->GetSurfaceWidth() : 1.f, 1.f);
	const float Texel = CaptureWidth / Resolution;
	const FVector Center = TKVShadowPlacement::SnapToLightTexels(LightRotation, PlayerLocation, double(Texel));

	Capture->SetWorldLocationAndRotation(Center + Forward * double(LightOffset), LightRotation);
	Capture->OrthoWidth = CaptureWidth;
	UpdateHiddenMovables(Capture);
	Capture->CaptureSceneDeferred();

	Cache.Center = Center;
	Cache.Rotation = LightRotation;
	Cache.OrthoWidth = CaptureWidth;
	Cache.bValid = true;
	return true;
}

void ATKVBaseActor::UpdateHiddenMovables(USceneCaptureComponent2D* Capture)
{
	if (!Capture)
	{
		return;
	}
	Capture->HiddenComponents.Empty();
	UWorld* World = GetWorld();
	if (!bPerformanceMode || !World)
	{
		return;
	}
	// The cached map holds only what stays put; the moving objects go to the dynamic map.
	TArray<UPrimitiveComponent*> Primitives;
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		AActor* Actor = *It;
		if (Actor == this)
		{
			continue;
		}
		Actor->GetComponents(Primitives);
		for (UPrimitiveComponent* Primitive : Primitives)
		{
			if (TKVSplatRules::IsLive(Primitive) && Primitive->Mobility == EComponentMobility::Movable)
			{
				Capture->HiddenComponents.Add(Primitive);
			}
		}
	}
}

void ATKVBaseActor::SetShadowMaterialParams(UMaterialInstanceDynamic* MID)
{
	if (!MID)
	{
		return;
	}
	const USceneCaptureComponent2D* Near = SceneCaptureComponentNear;
	const USceneCaptureComponent2D* Far = SceneCaptureComponentFar;
	const float PerformanceWidth = FMath::Max(ShadowRange, MinPerformanceNearWidth);

	if (Near)
	{
		MID->SetVectorParameterValue(LightCameraPositionNearName, AsParameter(Near->GetComponentLocation()));
	}
	MID->SetScalarParameterValue(OrthoWidthNearName, bPerformanceMode ? PerformanceWidth : OrthoWidthNear);
	MID->SetScalarParameterValue(ShadowBiasNearName, ShadowBiasNear);
	MID->SetScalarParameterValue(ShadowMaskFalloffNearName, ShadowMaskFalloffNear);
	MID->SetScalarParameterValue(ShadowMaskContrastNearName, ShadowMaskContrastNear);
	UTextureRenderTarget2D* NearTarget = Near ? Near->TextureTarget.Get() : nullptr;
	MID->SetScalarParameterValue(ShadowMapResolutionNearName, NearTarget ? NearTarget->GetSurfaceWidth() : 1.f);
	MID->SetScalarParameterValue(ShadowCenterTierTexelsName, ShadowCenterTierTexels);
	MID->SetScalarParameterValue(ShadowPixelTierTexelsName, ShadowPixelTierTexels);

	// In performance mode the far slot repeats the near map, so the materials need no second code path.
	if (bPerformanceMode)
	{
		if (NearTarget)
		{
			MID->SetTextureParameterValue(ShadowMapFarName, NearTarget);
		}
		if (Near)
		{
			MID->SetVectorParameterValue(LightCameraPositionFarName, AsParameter(Near->GetComponentLocation()));
		}
		MID->SetScalarParameterValue(OrthoWidthFarName, PerformanceWidth);
		MID->SetScalarParameterValue(ShadowBiasFarName, ShadowBiasNear);
		MID->SetScalarParameterValue(ShadowMaskFalloffFarName, ShadowMaskFalloffNear);
		MID->SetScalarParameterValue(ShadowMaskContrastFarName, ShadowMaskContrastNear);
		return;
	}
	// Without a far map of its own the slot takes the far capture's target: after performance mode it would
	// otherwise keep the near map while the far placement below describes the far capture.
	UTextureRenderTarget2D* FarMap =
		DefaultShadowMapFar ? DefaultShadowMapFar.Get() : (Far ? Far->TextureTarget.Get() : nullptr);
	if (FarMap)
	{
		MID->SetTextureParameterValue(ShadowMapFarName, FarMap);
	}
	if (Far)
	{
		MID->SetVectorParameterValue(LightCameraPositionFarName, AsParameter(Far->GetComponentLocation()));
	}
	MID->SetScalarParameterValue(OrthoWidthFarName, OrthoWidthFar);
	MID->SetScalarParameterValue(ShadowBiasFarName, ShadowBiasFar);
	MID->SetScalarParameterValue(ShadowMaskFalloffFarName, ShadowMaskFalloffFar);
	MID->SetScalarParameterValue(ShadowMaskContrastFarName, ShadowMaskContrastFar);
}
