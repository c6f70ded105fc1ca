#include "TKVBaseActor.h"

#include "Components/StaticMeshComponent.h"
#include "Engine/HitResult.h"
#include "Engine/TextureCube.h"
#include "HAL/PlatformTime.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialInterface.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	// Parameter names, made once instead of on every write.
	const FName BackgroundColorName(TEXT("BackgroundColor"));
	const FName BackgroundCoverageName(TEXT("BackgroundCoverage"));
	const FName UseCoverageName(TEXT("UseCoverage"));
} // namespace

// The background sphere that stands in for the background chunks (SortDistanceOffset above 0) in performance mode.

namespace
{
	const TCHAR* const DefaultBackgroundMaterialPath =
		TEXT("/TKVShadows/TKVShadows/Material/M_BackgroundSphere.M_BackgroundSphere");
	/// A failed load of the default material is retried at most this often (s of platform time): the sphere's
	/// activity is asked every tick.
	constexpr double MaterialRetrySeconds = 2.0;
	/// The basic sphere mesh has a radius of 50 cm, so a scale of radius / 50.
	constexpr float SphereScalePerRadius = 0.02f;

	/// The default material, shared by every splat actor of the process, and when a failed load may be retried.
	struct FDefaultBackgroundMaterial
	{
		TWeakObjectPtr<UMaterialInterface> Material;
		double NextAttemptSeconds = 0.0;
	};

	FDefaultBackgroundMaterial& GetDefaultBackgroundMaterial()
	{
		static FDefaultBackgroundMaterial State;
		return State;
	}

	bool IsBackgroundChunk(const FTKVSplatChunk& Chunk)
	{
		return Chunk.SortDistanceOffset > 0.f;
	}
} // namespace

bool ATKVBaseActor::IsBackgroundSphereActive()
{
	if (!bPerformanceMode || !bUseBackgroundSphere || !BackgroundColorCube)
	{
		return false;
	}
	bool bHasBackgroundChunk = false;
	for (const FTKVSplatChunk& Chunk : AdditionalChunks)
	{
		bHasBackgroundChunk = bHasBackgroundChunk || IsBackgroundChunk(Chunk);
	}
	// The material is asked for last, so no load is tried unless everything else holds.
	return bHasBackgroundChunk && GetBackgroundSphereMaterial() != nullptr;
}

UMaterialInterface* ATKVBaseActor::GetBackgroundSphereMaterial()
{
	if (BackgroundSphereMaterial)
	{
		return BackgroundSphereMaterial;
	}
	FDefaultBackgroundMaterial& Default = GetDefaultBackgroundMaterial();
	const double Now = FPlatformTime::Seconds();
	if (!Default.Material.IsValid() && Now >= Default.NextAttemptSeconds)
	{
		Default.NextAttemptSeconds = Now + MaterialRetrySeconds;
		Default.Material =
			LoadObject<UMaterialInterface>(nullptr, DefaultBackgroundMaterialPath, nullptr, LOAD_NoWarn | LOAD_Quiet);
	}
	return Default.Material.Get();
}

void ATKVBaseActor::UpdateBackgroundSphere()
{
	UStaticMeshComponent* Sphere = BackgroundSphereComponent;
	if (!Sphere)
	{
		return;
	}
	bool bActive = IsBackgroundSphereActive();
	FVector Center(0.0, 0.0, 0.0);
	float Radius = 0.f;
	if (bActive)
	{
		if (BackgroundRadius > 0.f)
		{
			Center = BackgroundCenter;
			Radius = BackgroundRadius;
		}
		else
		{
			FBox Union(ForceInit);
			for (const FTKVSplatChunk& Chunk : AdditionalChunks)
			{
				if (IsBackgroundChunk(Chunk) && Chunk.LocalBounds.IsValid)
				{
					Union += Chunk.LocalBounds;
				}
			}
			if (Union.IsValid)
			{
				const FVector Extent = Union.GetExtent();
				Center = Union.GetCenter();
				Radius = FMath::Max(FMath::Max(float(Extent.X), float(Extent.Y)), float(Extent.Z));
			}
			bActive = Union.IsValid && Radius > 0.f;
		}
	}
	if (bActive)
	{
		UMaterialInterface* Material = GetBackgroundSphereMaterial();
		if (!BackgroundSphereDynamic || BackgroundSphereDynamic->Parent != Material)
		{
			BackgroundSphereDynamic = UMaterialInstanceDynamic::Create(Material, this);
		}
		if (UMaterialInstanceDynamic* Instance = BackgroundSphereDynamic)
		{
			Instance->SetTextureParameterValue(BackgroundColorName, BackgroundColorCube);
			if (BackgroundCoverageCube)
			{
				Instance->SetTextureParameterValue(BackgroundCoverageName, BackgroundCoverageCube);
			}
			Instance->SetScalarParameterValue(UseCoverageName, BackgroundCoverageCube ? 1.f : 0.f);
			if (Sphere->GetMaterial(0) != Instance)
			{
				Sphere->SetMaterial(0, Instance);
			}
		}
		// Attached to the splat component: the centre and the chunk bounds are in its space.
		FHitResult Unused;
		Sphere->K2_SetRelativeLocation(Center, false, Unused, false);
		const float Scale = Radius * SphereScalePerRadius;
		Sphere->SetRelativeScale3D(FVector(Scale, Scale, Scale));
	}
	// Only the visibility flag: hidden in game belongs to the game.
	if (Sphere->GetVisibleFlag() != bActive)
	{
		Sphere->SetVisibility(bActive, true);
	}
}
