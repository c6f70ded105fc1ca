/*
 * Checks the scene capture component through the requests it records, since no picture is drawn
 * here unless a fill is installed. Each capture call stores a snapshot of the component's
 * settings; the pixels of the target are worked out later, on the first read, from the newest
 * snapshot. FCaptureWorld supplies a world with one registered capture component and no render
 * target, so cases that need a target assign their own. The last case stands apart and covers
 * looking up and setting show flags by name.
 */
#include "DuskvaleTestWorld.h"
#include <gtest/gtest.h>

#include "Components/SceneCaptureComponent2D.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

// These cases read the layer's records, which the base test world switches on.
namespace
{
	class SceneCaptureTest : public FDuskvaleTestWorld
	{
	};
} // namespace

namespace
{
	struct FCaptureWorld
	{
		UWorld* World = nullptr;
		AActor* Owner = nullptr;
		USceneCaptureComponent2D* Capture = nullptr;

		FCaptureWorld()
		{
			World = UWorld::CreateWorld(EWorldType::Game);
			Owner = World->SpawnActor<AActor>();
			Capture = NewObject<USceneCaptureComponent2D>(Owner, FName(TEXT("SceneCaptureComponentNear")));
			// The capture is the root component, so moving it in world space sets the placement
			// directly, with no parent transform in between.
			Owner->SetRootComponent(Capture);
			Capture->RegisterComponent();
		}
	};
} // namespace

TEST_F(SceneCaptureTest, EachRequestKeepsThePlacementWidthAndShowOnlyListOfItsMoment)
{
	FCaptureWorld Setup;
	USceneCaptureComponent2D* Capture = Setup.Capture;
	UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(Setup.Owner);
	Target->InitAutoFormat(256, 256);
	Capture->TextureTarget = Target;
	Capture->ProjectionType = ECameraProjectionMode::Orthographic;
	Capture->PrimitiveRenderMode = PRM_UseShowOnlyList;

	AStaticMeshActor* Caster = Setup.World->SpawnActor<AStaticMeshActor>();
	UStaticMeshComponent* CasterMesh = Caster->GetStaticMeshComponent();

	Capture->SetWorldLocationAndRotation(FVector(100.0, 0.0, -5000.0), FRotator(-90.0, 0.0, 0.0));
	Capture->OrthoWidth = 2000.f;
	Capture->ShowOnlyComponent(CasterMesh);
	Capture->CaptureSceneDeferred();

	// Placement, width and list all change between requests. A record that pointed back at the
	// component instead of copying would now show 300 and 4000 in the first entry as well.
	Capture->SetWorldLocation(FVector(300.0, 0.0, -5000.0));
	Capture->OrthoWidth = 4000.f;
	Capture->ClearShowOnlyComponents();
	Capture->CaptureSceneDeferred();
	Capture->CaptureScene();

	// The total counts both kinds: two deferred and one immediate make three.
	EXPECT_EQ(Capture->GetDeferredCaptureCount(), 2);
	EXPECT_EQ(Capture->GetImmediateCaptureCount(), 1);
	EXPECT_EQ(Capture->GetCaptureRequestCount(), 3);

	// Records are in call order, oldest first.
	const TRenderRecordLog<FSceneCaptureRequest>& Requests = Capture->GetCaptureRequests();
	ASSERT_EQ(Requests.Num(), 3);
	EXPECT_TRUE(Requests[0].Location.Equals(FVector(100.0, 0.0, -5000.0), 1e-9));
	EXPECT_FLOAT_EQ(Requests[0].OrthoWidth, 2000.f);
	EXPECT_TRUE(Requests[0].bOrthographic);
	ASSERT_EQ(Requests[0].ShowOnlyComponents.Num(), 1);
	EXPECT_EQ(Requests[0].ShowOnlyComponents[0].Get(), CasterMesh);
	EXPECT_EQ(Requests[0].TextureTarget.Get(), Target);
	EXPECT_FALSE(Requests[0].bImmediate);
	EXPECT_TRUE(Requests[0].bWouldRender);

	EXPECT_TRUE(Requests[1].Location.Equals(FVector(300.0, 0.0, -5000.0), 1e-9));
	EXPECT_FLOAT_EQ(Requests[1].OrthoWidth, 4000.f);
	EXPECT_EQ(Requests[1].ShowOnlyComponents.Num(), 0);
	EXPECT_TRUE(Requests[2].bImmediate);

	// Without a texel fill nothing is computed or allocated.
	EXPECT_FALSE(Target->HasPendingCapture());
	EXPECT_FALSE(Target->HasAllocatedPixels());
}

TEST_F(SceneCaptureTest, HiddenCapturesAndMissingTargetsAreStillRecorded)
{
	FCaptureWorld Setup;
	// The capture is hidden and also has no target. The request is still logged, with bWouldRender
	// telling that it would draw nothing.
	Setup.Capture->SetVisibility(false, true);
	Setup.Capture->CaptureSceneDeferred();
	// The getter returns null when there are no records, so this has to stop the test before the
	// dereferences below.
	ASSERT_NE(Setup.Capture->GetLastCaptureRequest(), nullptr);
	EXPECT_FALSE(Setup.Capture->GetLastCaptureRequest()->bWouldRender);
	EXPECT_EQ(Setup.Capture->GetLastCaptureRequest()->TextureTarget.Get(), nullptr);
	Setup.Capture->ResetCaptureRecords();
	EXPECT_EQ(Setup.Capture->GetCaptureRequestCount(), 0);
	// After a reset the last request is null again, so callers have to check it.
	EXPECT_EQ(Setup.Capture->GetLastCaptureRequest(), nullptr);
}

TEST_F(SceneCaptureTest, AnInstalledFillRunsOnlyWhenTheTargetIsRead)
{
	FCaptureWorld Setup;
	UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(Setup.Owner);
	Target->RenderTargetFormat = RTF_R32f;
	Target->InitAutoFormat(8, 8);
	Setup.Capture->TextureTarget = Target;
	Setup.Capture->OrthoWidth = 123.f;

	int32 Fills = 0;
	float SeenWidth = 0.f;
	// The fill is set on the class, not on one component, so it outlasts this case unless removed.
	// It also captures locals by reference and must be gone before they leave scope.
	USceneCaptureComponent2D::SetCaptureFill(
		[&Fills, &SeenWidth](const FSceneCaptureRequest& Request, UTextureRenderTarget2D& InTarget)
		{
			++Fills;
			SeenWidth = Request.OrthoWidth;
			InTarget.FillPixels(FLinearColor(7.f, 0.f, 0.f, 1.f));
		});
	Setup.Capture->CaptureSceneDeferred();
	Setup.Capture->OrthoWidth = 456.f;
	Setup.Capture->CaptureSceneDeferred();
	// Two requests are waiting, with widths 123 and 456, but a request alone does not run the
	// fill.
	EXPECT_EQ(Fills, 0);

	FLinearColor Texel;
	// This read triggers the fill. The texel (3, 3) lies inside the 8 by 8 target, and the value 7
	// must come back without being clamped to 1.
	ASSERT_TRUE(Target->ReadPixel(3, 3, Texel));
	USceneCaptureComponent2D::SetCaptureFill(nullptr);
	EXPECT_EQ(Fills, 1);			   // only the newest request is resolved
	EXPECT_FLOAT_EQ(SeenWidth, 456.f); // with its own width
	EXPECT_FLOAT_EQ(Texel.R, 7.f);
}

TEST_F(SceneCaptureTest, ShowFlagsByNameWithGameDefaults)
{
	FEngineShowFlags Flags(ESFIM_Game);
	const TCHAR* TurnedOff[] = {TEXT("Bloom"),
								TEXT("LocalExposure"),
								TEXT("AntiAliasing"),
								TEXT("TemporalAA"),
								TEXT("AmbientCubemap"),
								TEXT("EyeAdaptation"),
								TEXT("GlobalIllumination"),
								TEXT("AmbientOcclusion"),
								TEXT("Decals"),
								TEXT("MotionBlur"),
								TEXT("ToneCurve"),
								TEXT("ReflectionEnvironment"),
								TEXT("ScreenSpaceReflections"),
								TEXT("LumenReflections"),
								TEXT("TexturedLightProfiles"),
								TEXT("LightFunctions"),
								TEXT("DynamicShadows"),
								TEXT("Particles"),
								TEXT("Translucency"),
								TEXT("Lighting"),
								TEXT("DeferredLighting"),
								TEXT("LightShafts"),
								TEXT("Atmosphere"),
								TEXT("Cloud"),
								TEXT("SkyLighting"),
								TEXT("DistanceFieldAO"),
								TEXT("LumenGlobalIllumination"),
								TEXT("VolumetricFog")};
	const TCHAR* KeptOn[] = {TEXT("SkeletalMeshes"), TEXT("StaticMeshes"), TEXT("Landscape"), TEXT("BSP")};
	for (const TCHAR* Name : TurnedOff)
	{
		// A lookup returns false both for a flag that is off and for an unknown name; bFound tells
		// the two apart.
		bool bFound = false;
		EXPECT_TRUE(Flags.GetFlagByName(Name, &bFound)) << Name; // on in game views
		EXPECT_TRUE(bFound) << Name;
	}
	EXPECT_FALSE(Flags.GetFlagByName(TEXT("Wireframe")));

	Flags.SetBloom(false);
	Flags.SetLighting(false);
	Flags.SetVolumetricFog(false);
	// Names match regardless of case, and the typed setters, the named lookup and the Lighting
	// field all show the same state.
	EXPECT_FALSE(Flags.GetFlagByName(TEXT("bloom")));
	EXPECT_FALSE(Flags.Lighting);
	EXPECT_FALSE(Flags.GetFlagByName(TEXT("VolumetricFog")));
	for (const TCHAR* Name : KeptOn)
	{
		// The return value says that the name was known, not what the flag was before; an unknown
		// name gives false below.
		EXPECT_TRUE(Flags.SetFlagByName(Name, true)) << Name;
		EXPECT_TRUE(Flags.GetFlagByName(Name)) << Name;
	}

	// Starts as true so the check proves that the lookup writes false for an unknown name.
	bool bFound = true;
	EXPECT_FALSE(Flags.GetFlagByName(TEXT("NoSuchFlag"), &bFound));
	EXPECT_FALSE(bFound);
	EXPECT_FALSE(Flags.SetFlagByName(TEXT("NoSuchFlag"), true));
	// Looking up "bsp" and turning the index back into a name yields the registered spelling,
	// "BSP".
	EXPECT_EQ(FEngineShowFlags::FindNameByIndex(static_cast<uint32>(FEngineShowFlags::FindIndexByName(TEXT("bsp")))),
			  FString(TEXT("BSP")));
}
