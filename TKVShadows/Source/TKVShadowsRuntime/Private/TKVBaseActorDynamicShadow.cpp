#include "TKVBaseActor.h"

#include "TKVShadowPlacement.h"
#include "TKVSplatRules.h"
#include "Components/PrimitiveComponent.h"
#include "Components/SceneCaptureComponent2D.h"
#include "Engine/Texture.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Materials/MaterialInstanceDynamic.h"

namespace
{
	// Parameter names, made once instead of on every write.
	const FName UseDynamicShadowMapName(TEXT("UseDynamicShadowMap"));
	const FName DynamicShadowMapName(TEXT("DynamicShadowMap"));
	const FName DynamicLightCameraPositionName(TEXT("DynamicLightCameraPosition"));
	const FName DynamicOrthoWidthName(TEXT("DynamicOrthoWidth"));
} // namespace

// The performance-mode capture of moving shadow casters: a square around the player along the light that draws
// only the casters on its show-only list, re-rendered only when one of them moved, changed pose or went away.

namespace
{
	/// The dynamic capture's width never drops below this (cm).
	constexpr float MinDynamicWidth = 100.f;
	/// How far behind the centre the capture stands along the light (cm).
	constexpr double DynamicOffsetPerformance = -15000.0;
	constexpr double DynamicOffsetNormal = -5000.0;
	/// Per quaternion component: a smaller light turn keeps the placement.
	constexpr double PlacementRotationTolerance = 1e-5;
	/// Per signature value: smaller caster changes do not re-render the map.
	constexpr double CasterChangeTolerance = 0.01;
	/// Half the diagonal of the capture square per unit of width: a caster whose bounds reach this far from the
	/// light ray through the centre can throw a shadow into the square.
	constexpr float SearchRadiusPerWidth = 0.70710677f;
	/// Texels where no caster is drawn keep this depth (cm), far behind everything.
	constexpr float EmptyDepth = 1e9f;
} // namespace

int32 ATKVBaseActor::GetDynamicShadowSide() const
{
	// Clamped to what the engine can allocate: a mistyped resolution must not ask for a huge texture, and the
	// target's width must compare equal to it so the target is not re-made every tick.
	return FMath::Clamp(DynamicShadowResolution, 1, int32(GetMax2DTextureDimension()));
}

bool ATKVBaseActor::UpdateDynamicCapturePlacement(const FQuat& LightRotation, const FVector& PlayerLocation)
{
	USceneCaptureComponent2D* Capture = SceneCaptureComponentDynamic;
	if (!Capture)
	{
		return false;
	}
	const float Width = FMath::Max(DynamicShadowRange, MinDynamicWidth);
	const double Texel = double(Width) / double(GetDynamicShadowSide());
	const FVector Forward = LightRotation.RotateVector(FVector(1.0, 0.0, 0.0));
	const FVector Center = TKVShadowPlacement::SnapToLightTexels(LightRotation, PlayerLocation, Texel);

	if (DynamicCaptureCache.bValid && Width == DynamicCaptureCache.OrthoWidth &&
		TKVShadowPlacement::IsSameRotation(LightRotation, DynamicCaptureCache.Rotation, PlacementRotationTolerance) &&
		FVector::DistSquared(Center, DynamicCaptureCache.Center) < Texel * Texel * 0.25)
	{
		return false;
	}

	DynamicCaptureCache.Center = Center;
	DynamicCaptureCache.Rotation = LightRotation;
	DynamicCaptureCache.OrthoWidth = Width;
	DynamicCaptureCache.bValid = true;
	const double Offset = bPerformanceMode ? DynamicOffsetPerformance : DynamicOffsetNormal;
	Capture->SetWorldLocationAndRotation(Center + Forward * Offset, LightRotation);
	Capture->OrthoWidth = Width;
	SetDynamicShadowMaterialParams(MI_Splat_Dynamic);
	SetDynamicShadowMaterialParams(MI_PCSprite_Dynamic);
	return true;
}

void ATKVBaseActor::ScanMovingObjects(const FShadowCaptureCache& Cache)
{
	MovingComponents.Empty();
	UWorld* World = GetWorld();
	if (!World || !Cache.bValid)
	{
		return;
	}
	const FVector Direction = Cache.Rotation.RotateVector(FVector(1.0, 0.0, 0.0));
	const float Radius = Cache.OrthoWidth * SearchRadiusPerWidth;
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
			if (!TKVSplatRules::IsLive(Primitive) || Primitive->Mobility != EComponentMobility::Movable ||
				!Primitive->IsRegistered() || !Primitive->IsVisible() || Primitive->bHiddenInGame ||
				Primitive->bHiddenInSceneCapture)
			{
				continue;
			}
			// Distance of the bounds from the light ray through the centre: anything closer can shadow the square.
			const FVector V = Primitive->Bounds.Origin - Cache.Center;
			const FVector Off = V - Direction * FVector::DotProduct(V, Direction);
			if (Off.Size() <= double(Radius) + Primitive->Bounds.SphereRadius)
			{
				MovingComponents.Add(Primitive);
			}
		}
	}
}

void ATKVBaseActor::UpdateDynamicShadowCapture(bool bRefresh, bool bForce)
{
	USceneCaptureComponent2D* Capture = SceneCaptureComponentDynamic;
	if (!Capture)
	{
		return;
	}
	const int32 Side = GetDynamicShadowSide();
	if (!DynamicShadowMap || DynamicShadowMap->SizeX != Side)
	{
		UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(this);
		Target->RenderTargetFormat = RTF_R32f;
		Target->ClearColor = FLinearColor(EmptyDepth, EmptyDepth, EmptyDepth, 1.f);
		Target->InitAutoFormat(uint32(Side), uint32(Side));
		Target->UpdateResourceImmediate(true);
		Capture->TextureTarget = Target;
		DynamicShadowMap = Target;
		// A new target holds nothing yet: place and draw again.
		DynamicCaptureCache.Invalidate();
		SetDynamicShadowMaterialParams(MI_Splat_Dynamic);
		SetDynamicShadowMaterialParams(MI_PCSprite_Dynamic);
		bForce = true;
	}
	if (!Capture->GetVisibleFlag())
	{
		Capture->SetVisibility(true, true);
		bForce = true;
	}
	if (bRefresh)
	{
		Capture->ShowOnlyComponents = MovingComponents;
	}

	TArray<FTransform> Transforms;
	TArray<FVector4> PoseSums;
	Transforms.Reserve(Capture->ShowOnlyComponents.Num());
	PoseSums.Reserve(Capture->ShowOnlyComponents.Num());
	for (int32 Index = 0; Index < Capture->ShowOnlyComponents.Num();)
	{
		const UPrimitiveComponent* Caster = Capture->ShowOnlyComponents[Index].Get();
		if (!Caster)
		{
			// A caster destroyed since the scan: draw the map once more without it, and drop it so that the
			// following ticks do not count it as gone again.
			bForce = true;
			Capture->ShowOnlyComponents.RemoveAt(Index);
			continue;
		}
		Transforms.Add(Caster->GetComponentTransform());
		PoseSums.Add(TKVShadowPlacement::ComputePoseSums(*Caster));
		++Index;
	}

	bool bChanged =
		bForce || Transforms.Num() != LastMovingTransforms.Num() || PoseSums.Num() != LastMovingPoseSums.Num();
	for (int32 Index = 0; !bChanged && Index < Transforms.Num(); ++Index)
	{
		bChanged = TKVShadowPlacement::HasCasterChanged(LastMovingTransforms[Index], LastMovingPoseSums[Index],
														Transforms[Index], PoseSums[Index], CasterChangeTolerance);
	}

	const bool bHasCasters = Capture->ShowOnlyComponents.Num() > 0;
	// An empty list is drawn once more, to clear the casters that left, and then no more.
	if (bChanged && (bHasCasters || bDynamicHadObjects))
	{
		Capture->CaptureSceneDeferred();
		bDynamicHadObjects = bHasCasters;
	}
	LastMovingTransforms = MoveTemp(Transforms);
	LastMovingPoseSums = MoveTemp(PoseSums);
}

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
	MID->SetScalarParameterValue(UseDynamicShadowMapName, bUseDynamicMap ? 1.f : 0.f);
	if (!bUseDynamicMap)
	{
		return;
	}
	MID->SetTextureParameterValue(DynamicShadowMapName, DynamicShadowMap);
	if (const USceneCaptureComponent2D* Capture = SceneCaptureComponentDynamic)
	{
		const FVector Location = Capture->GetComponentLocation();
		MID->SetVectorParameterValue(DynamicLightCameraPositionName,
									 FLinearColor(float(Location.X), float(Location.Y), float(Location.Z), 1.f));
		MID->SetScalarParameterValue(DynamicOrthoWidthName, Capture->OrthoWidth);
	}
}
