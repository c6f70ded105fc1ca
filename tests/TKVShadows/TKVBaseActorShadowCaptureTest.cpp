#include "TKVShadowsTestFixture.h"

#include "TKVBaseActor.h"
#include "TKVBaseActorTestAccess.h"
#include "Components/SceneCaptureComponent2D.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/DirectionalLight.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Materials/MaterialInstanceDynamic.h"

namespace
{
	int32 Captures(const USceneCaptureComponent2D* Capture)
	{
		return Capture->GetDeferredCaptureCount();
	}

	FVector LightAxis(const ADirectionalLight* Light, int32 Axis)
	{
		const FQuat Q = Light->GetRootComponent()->GetComponentQuat();
		return Q.RotateVector(FVector(Axis == 0 ? 1.0 : 0.0, Axis == 1 ? 1.0 : 0.0, Axis == 2 ? 1.0 : 0.0));
	}
} // namespace

class FStaticShadowTest : public FSplatWorldTest
{
protected:
	void SetUp() override
	{
		FSplatWorldTest::SetUp();
		PlayerPawn()->SetActorLocation(FVector(0.0, 0.0, 0.0));
		Light = SpawnLight(FRotator(-50.0, 30.0, 0.0));
	}

	ATKVBaseActor* SpawnPerformanceSplat()
	{
		return SpawnSplat(
			[this](ATKVBaseActor& A)
			{
				A.bPerformanceMode = true;
				A.MI_Splat_Dynamic = MakeSavedInstance(&A);
				A.MI_PCSprite_Dynamic = MakeSavedInstance(&A);
				A.MovingObjectScanInterval = 1000.f;
			});
	}

	ADirectionalLight* Light = nullptr;
};

TEST_F(FStaticShadowTest, NormalModeReplacesAndQueuesBothCapturesEveryTick)
{
	const ATKVBaseActor* Actor = SpawnSplat();
	Frames(5);
	EXPECT_EQ(Captures(Actor->SceneCaptureComponentNear), 5);
	EXPECT_EQ(Captures(Actor->SceneCaptureComponentFar), 5);
	EXPECT_EQ(Captures(Actor->SceneCaptureComponentDynamic), 0);
	EXPECT_FALSE(Actor->SceneCaptureComponentDynamic->GetVisibleFlag());

	// Each capture stands behind the player along the light, at its own width.
	const FVector Forward = LightAxis(Light, 0);
	const FSceneCaptureRequest* Near = Actor->SceneCaptureComponentNear->GetLastCaptureRequest();
	const FSceneCaptureRequest* Far = Actor->SceneCaptureComponentFar->GetLastCaptureRequest();
	ASSERT_TRUE(Near && Far);
	EXPECT_TRUE(Near->Location.Equals(Forward * -5000.0, 1e-6));
	EXPECT_TRUE(Far->Location.Equals(Forward * -15000.0, 1e-6));
	EXPECT_FLOAT_EQ(Near->OrthoWidth, 2000.f);
	EXPECT_FLOAT_EQ(Far->OrthoWidth, 12500.f);
	EXPECT_TRUE(Near->Quat.Equals(Light->GetRootComponent()->GetComponentQuat(), 1e-12));
	// Outside performance mode nothing is hidden: the maps are redrawn every tick anyway.
	EXPECT_EQ(Near->HiddenComponents.Num(), 0);
}

TEST_F(FStaticShadowTest, PerformanceModeRecapturesOnlyWhenTheLightOrThePlayerMovedEnough)
{
	ATKVBaseActor* Actor = SpawnPerformanceSplat();
	Frame();
	ASSERT_EQ(Captures(Actor->SceneCaptureComponentNear), 1);
	EXPECT_EQ(Captures(Actor->SceneCaptureComponentFar), 0);
	EXPECT_FLOAT_EQ(Actor->SceneCaptureComponentNear->OrthoWidth, 8000.f);
	Frames(3);
	EXPECT_EQ(Captures(Actor->SceneCaptureComponentNear), 1);

	const FVector Forward = LightAxis(Light, 0);
	const FVector Right = LightAxis(Light, 1);
	const FVector Up = LightAxis(Light, 2);
	const FRotator BaseRotation = Light->GetActorRotation();
	struct FRow
	{
		const char* What;
		FVector PawnLocation;
		double LightYawStep;
		float ShadowRange;
		bool bRefresh;
		bool bRecapture;
	};
	// ShadowRange 8000 x ShadowRecaptureDistance 0.25: 2000 cm sideways; ShadowRecaptureAngle 0.5 degrees.
	const FRow Rows[] = {
		{"still", FVector::ZeroVector, 0.0, 8000.f, false, false},
		{"1999 right", Right * 1999.0, 0.0, 8000.f, false, false},
		{"2001 right", Right * 2001.0, 0.0, 8000.f, false, true},
		{"1999 up", Up * -1999.0, 0.0, 8000.f, false, false},
		{"2001 up", Up * -2001.0, 0.0, 8000.f, false, true},
		{"far along the light", Forward * 50000.0, 0.0, 8000.f, false, false},
		{"along the light and 1999 sideways", Forward * -30000.0 + Right * 1999.0, 0.0, 8000.f, false, false},
		{"light 0.4 degrees", FVector::ZeroVector, 0.4, 8000.f, false, false},
		{"light 0.6 degrees", FVector::ZeroVector, 0.6, 8000.f, false, true},
		{"width edited", FVector::ZeroVector, 0.0, 8001.f, false, true},
		{"refresh", FVector::ZeroVector, 0.0, 8000.f, true, true},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.What);
		const int32 Before = Captures(Actor->SceneCaptureComponentNear);
		PlayerPawn()->SetActorLocation(Row.PawnLocation);
		Light->SetActorRotation(BaseRotation + FRotator(0.0, Row.LightYawStep, 0.0));
		Actor->ShadowRange = Row.ShadowRange;
		if (Row.bRefresh)
		{
			Actor->RefreshShadow();
		}
		Frame();
		EXPECT_EQ(Captures(Actor->SceneCaptureComponentNear), Before + (Row.bRecapture ? 1 : 0));
		Frame();
		EXPECT_EQ(Captures(Actor->SceneCaptureComponentNear), Before + (Row.bRecapture ? 1 : 0));

		// Back to the start, captured there again.
		PlayerPawn()->SetActorLocation(FVector::ZeroVector);
		Light->SetActorRotation(BaseRotation);
		Actor->ShadowRange = 8000.f;
		Actor->RefreshShadow();
		const int32 AtRefresh = Captures(Actor->SceneCaptureComponentNear);
		Frame();
		// The refresh is carried out once: one capture now, none at the next frame.
		EXPECT_EQ(Captures(Actor->SceneCaptureComponentNear), AtRefresh + 1);
		Frame();
		EXPECT_EQ(Captures(Actor->SceneCaptureComponentNear), AtRefresh + 1);
		// Centred on the player at the origin again, the capture behind it along the light.
		const FSceneCaptureRequest* Request = Actor->SceneCaptureComponentNear->GetLastCaptureRequest();
		ASSERT_NE(Request, nullptr);
		EXPECT_TRUE(Request->Location.Equals(Forward * -15000.0, 1e-6)) << *Request->Location.ToString();
	}
	EXPECT_EQ(Captures(Actor->SceneCaptureComponentFar), 0);
}

TEST_F(FStaticShadowTest, PlacementSnapsTheSidewaysPositionToWholeTexels)
{
	struct FRow
	{
		const char* What;
		int32 TargetSide; // 0: no render target
		bool bPerformance;
		float ShadowRange;
		float ExpectedWidth;
	};
	const FRow Rows[] = {
		{"default 2048 target", 2048, false, 8000.f, 2000.f},
		{"64 texels", 64, false, 8000.f, 2000.f},
		{"1 texel: multiples of the full width", 1, false, 8000.f, 2000.f},
		{"no target: as 1 texel", 0, false, 8000.f, 2000.f},
		{"performance width", 64, true, 8000.f, 8000.f},
		{"performance width at least 100", 64, true, 50.f, 100.f},
	};
	const FVector Player(1234.5, -987.25, 321.0);
	PlayerPawn()->SetActorLocation(Player);
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.What);
		ATKVBaseActor* Actor = SpawnSplat(
			[&](ATKVBaseActor& A)
			{
				A.bPerformanceMode = Row.bPerformance;
				A.ShadowRange = Row.ShadowRange;
				UTextureRenderTarget2D* Target = nullptr;
				if (Row.TargetSide > 0)
				{
					Target = NewObject<UTextureRenderTarget2D>(&A);
					Target->InitAutoFormat(Row.TargetSide, Row.TargetSide);
				}
				A.SceneCaptureComponentNear->TextureTarget = Target;
			});
		Frame();
		const FSceneCaptureRequest* Near = Actor->SceneCaptureComponentNear->GetLastCaptureRequest();
		ASSERT_NE(Near, nullptr);
		EXPECT_FLOAT_EQ(Near->OrthoWidth, Row.ExpectedWidth);
		const double Texel = double(Row.ExpectedWidth / float(FMath::Max(Row.TargetSide, 1)));
		const FVector Forward = LightAxis(Light, 0);
		// The capture stands behind the centre of the captured square along the light.
		const double Offset = Row.bPerformance ? -15000.0 : -5000.0;
		const FVector Center = Near->Location - Forward * Offset;
		for (const FVector& Axis : {LightAxis(Light, 1), LightAxis(Light, 2)})
		{
			const double Along = FVector::DotProduct(Center, Axis);
			EXPECT_NEAR(Along / Texel, FMath::RoundToDouble(Along / Texel), 1e-6);
			EXPECT_LE(FMath::Abs(Along - FVector::DotProduct(Player, Axis)), Texel * 0.5 + 1e-6);
		}
		// The component along the light is never snapped.
		EXPECT_NEAR(FVector::DotProduct(Center, Forward), FVector::DotProduct(Player, Forward), 1e-6);
		Actor->Destroy();
	}
}

TEST_F(FStaticShadowTest, MaterialParametersFollowTheMode)
{
	UTextureRenderTarget2D* FarDefault = nullptr;
	for (const bool bPerformance : {false, true})
	{
		SCOPED_TRACE(bPerformance ? "performance" : "normal");
		ATKVBaseActor* Actor = SpawnSplat(
			[&](ATKVBaseActor& A)
			{
				A.bPerformanceMode = bPerformance;
				A.MI_Splat_Dynamic = MakeSavedInstance(&A);
				A.MI_PCSprite_Dynamic = MakeSavedInstance(&A);
				A.MI_PCMesh_Dynamic = MakeSavedInstance(&A);
				FarDefault = NewObject<UTextureRenderTarget2D>(&A);
				A.DefaultShadowMapFar = FarDefault;
				A.ShadowRange = 6000.f;
			});
		Frame();
		UTextureRenderTarget2D* NearTarget = Actor->SceneCaptureComponentNear->TextureTarget;
		ASSERT_NE(NearTarget, nullptr);
		const FVector NearLocation = Actor->SceneCaptureComponentNear->GetComponentLocation();
		const FVector FarLocation =
			bPerformance ? NearLocation : Actor->SceneCaptureComponentFar->GetComponentLocation();
		struct FScalar
		{
			const TCHAR* Name;
			float Normal;
			float Performance;
		};
		const FScalar Scalars[] = {
			{TEXT("OrthoWidthNear"), 2000.f, 6000.f},
			{TEXT("ShadowBiasNear"), 8.f, 8.f},
			{TEXT("ShadowMaskFalloffNear"), 0.9f, 0.9f},
			{TEXT("ShadowMaskContrastNear"), 2.f, 2.f},
			{TEXT("ShadowMapResolutionNear"), 2048.f, 2048.f},
			{TEXT("ShadowCenterTierTexels"), 2.f, 2.f},
			{TEXT("ShadowPixelTierTexels"), 6.f, 6.f},
			{TEXT("OrthoWidthFar"), 12500.f, 6000.f},
			{TEXT("ShadowBiasFar"), 30.f, 8.f},
			{TEXT("ShadowMaskFalloffFar"), 0.9f, 0.9f},
			{TEXT("ShadowMaskContrastFar"), 2.f, 2.f},
		};
		for (UMaterialInstanceDynamic* Instance : {Actor->MI_Splat_Dynamic.Get(), Actor->MI_PCSprite_Dynamic.Get()})
		{
			for (const FScalar& Scalar : Scalars)
			{
				EXPECT_FLOAT_EQ(Instance->K2_GetScalarParameterValue(Scalar.Name),
								bPerformance ? Scalar.Performance : Scalar.Normal)
					<< Scalar.Name;
			}
			EXPECT_EQ(Instance->K2_GetTextureParameterValue(TEXT("ShadowMapFar")),
					  bPerformance ? static_cast<UTexture*>(NearTarget) : static_cast<UTexture*>(FarDefault));
			EXPECT_EQ(Instance->GetParameterWriteCount(TEXT("ShadowMapNear")), 0);
			const FLinearColor Near = Instance->K2_GetVectorParameterValue(TEXT("LightCameraPositionNear"));
			const FLinearColor Far = Instance->K2_GetVectorParameterValue(TEXT("LightCameraPositionFar"));
			EXPECT_TRUE(FVector(Near.R, Near.G, Near.B).Equals(NearLocation, 1e-2));
			EXPECT_TRUE(FVector(Far.R, Far.G, Far.B).Equals(FarLocation, 1e-2));
			EXPECT_FLOAT_EQ(Near.A, 1.f);
		}
		// The point-mesh instance takes no shadow parameters.
		EXPECT_EQ(Actor->MI_PCMesh_Dynamic->GetParameterWriteCount(TEXT("OrthoWidthNear")), 0);

		// Written again only when something was captured.
		const int32 Writes = Actor->MI_Splat_Dynamic->GetParameterWriteCount(TEXT("OrthoWidthNear"));
		Frame();
		EXPECT_EQ(Actor->MI_Splat_Dynamic->GetParameterWriteCount(TEXT("OrthoWidthNear")),
				  Writes + (bPerformance ? 0 : 1));
		Actor->Destroy();
	}
}

TEST_F(FStaticShadowTest, PerformanceModeHidesEveryOtherActorsMovablePrimitivesFromTheNearMap)
{
	AStaticMeshActor* Wall = World()->SpawnActor<AStaticMeshActor>();
	Wall->GetStaticMeshComponent()->SetMobility(EComponentMobility::Static);
	AStaticMeshActor* Crate = World()->SpawnActor<AStaticMeshActor>();
	Crate->GetStaticMeshComponent()->SetMobility(EComponentMobility::Movable);
	ATKVBaseActor* Actor = SpawnPerformanceSplat();
	Frame();
	const FSceneCaptureRequest* Near = Actor->SceneCaptureComponentNear->GetLastCaptureRequest();
	ASSERT_NE(Near, nullptr);
	TArray<const UPrimitiveComponent*> Hidden;
	for (const TWeakObjectPtr<UPrimitiveComponent>& Entry : Near->HiddenComponents)
	{
		Hidden.Add(Entry.Get());
		EXPECT_NE(Entry->GetOwner(), Actor);
		EXPECT_EQ(Entry->Mobility, EComponentMobility::Movable);
	}
	EXPECT_TRUE(Hidden.Contains(Crate->GetStaticMeshComponent()));
	EXPECT_FALSE(Hidden.Contains(Wall->GetStaticMeshComponent()));
}

TEST_F(FStaticShadowTest, SwitchingPerformanceModeOnDuringPlayRecapturesAndStartsTheDynamicShadowInOneTick)
{
	ATKVBaseActor* Actor = SpawnSplat([this](ATKVBaseActor& A) { A.MI_Splat_Dynamic = MakeSavedInstance(&A); });
	Frames(2);
	ASSERT_TRUE(Actor->SceneCaptureComponentFar->GetVisibleFlag());
	const int32 FarBefore = Captures(Actor->SceneCaptureComponentFar);

	Actor->bPerformanceMode = true;
	Frame();
	EXPECT_FALSE(Actor->SceneCaptureComponentFar->GetVisibleFlag());
	EXPECT_FALSE(FTKVBaseActorTestAccess::FarCaptureCache(*Actor).bValid);
	EXPECT_EQ(Captures(Actor->SceneCaptureComponentNear), 3);
	EXPECT_EQ(Captures(Actor->SceneCaptureComponentFar), FarBefore);
	ASSERT_NE(Actor->SceneCaptureComponentNear->GetLastCaptureRequest(), nullptr);
	EXPECT_FLOAT_EQ(Actor->SceneCaptureComponentNear->GetLastCaptureRequest()->OrthoWidth, 8000.f);
	EXPECT_TRUE(Actor->SceneCaptureComponentDynamic->GetVisibleFlag());
	EXPECT_FLOAT_EQ(Actor->MI_Splat_Dynamic->K2_GetScalarParameterValue(TEXT("UseDynamicShadowMap")), 1.f);

	// And off again: the dynamic shadow stops and the far map comes back.
	Actor->bPerformanceMode = false;
	Frame();
	EXPECT_FALSE(Actor->SceneCaptureComponentDynamic->GetVisibleFlag());
	EXPECT_TRUE(Actor->SceneCaptureComponentFar->GetVisibleFlag());
	EXPECT_EQ(Captures(Actor->SceneCaptureComponentFar), FarBefore + 1);
	EXPECT_FLOAT_EQ(Actor->MI_Splat_Dynamic->K2_GetScalarParameterValue(TEXT("UseDynamicShadowMap")), 0.f);
}

TEST_F(FStaticShadowTest, RefreshSurvivesTicksWithoutAPawnAndForcesOneRecaptureAndAScan)
{
	ATKVBaseActor* Actor = SpawnPerformanceSplat();
	Frames(2);
	ASSERT_EQ(Captures(Actor->SceneCaptureComponentNear), 1);
	const double ScanTime = FTKVBaseActorTestAccess::NextMovingScanTime(*Actor);

	APawn* Player = PlayerPawn();
	PC()->UnPossess();
	Actor->RefreshShadow();
	Frames(2);
	EXPECT_TRUE(FTKVBaseActorTestAccess::RefreshRequested(*Actor));
	EXPECT_EQ(Captures(Actor->SceneCaptureComponentNear), 1);

	PC()->Possess(Player);
	Frame();
	EXPECT_EQ(Captures(Actor->SceneCaptureComponentNear), 2);
	// The new near map counts as a reason to look for casters again, long before the scan interval.
	const double NextScan = FTKVBaseActorTestAccess::NextMovingScanTime(*Actor);
	EXPECT_GT(NextScan, ScanTime);
	EXPECT_DOUBLE_EQ(NextScan, World()->GetTimeSeconds() + Actor->MovingObjectScanInterval);
	Frames(3);
	EXPECT_EQ(Captures(Actor->SceneCaptureComponentNear), 2);
}

TEST_F(FStaticShadowTest, TheFarSlotLeavesTheNearMapWhenPerformanceModeEnds)
{
	struct FRow
	{
		const char* What;
		bool bDefaultFarMap;
	};
	for (const FRow& Row : {FRow{"with a far map of its own", true}, FRow{"without one", false}})
	{
		SCOPED_TRACE(Row.What);
		UTextureRenderTarget2D* DefaultFar = nullptr;
		ATKVBaseActor* Actor = SpawnSplat(
			[&](ATKVBaseActor& A)
			{
				A.MI_Splat_Dynamic = MakeSavedInstance(&A);
				if (Row.bDefaultFarMap)
				{
					DefaultFar = NewObject<UTextureRenderTarget2D>(&A);
					A.DefaultShadowMapFar = DefaultFar;
				}
			});
		UTexture* const NearTarget = Actor->SceneCaptureComponentNear->TextureTarget;
		UTexture* const FarTarget = Actor->SceneCaptureComponentFar->TextureTarget;
		ASSERT_TRUE(NearTarget && FarTarget && NearTarget != FarTarget);
		UTexture* const Expected = Row.bDefaultFarMap ? static_cast<UTexture*>(DefaultFar) : FarTarget;
		UMaterialInstanceDynamic* Instance = Actor->MI_Splat_Dynamic;

		Frame();
		EXPECT_EQ(Instance->K2_GetTextureParameterValue(TEXT("ShadowMapFar")), Expected);
		Actor->bPerformanceMode = true;
		Frame();
		EXPECT_EQ(Instance->K2_GetTextureParameterValue(TEXT("ShadowMapFar")), NearTarget);
		// Back in normal mode the far placement is written again, so the far slot must hold the far map with it.
		Actor->bPerformanceMode = false;
		Frame();
		EXPECT_EQ(Instance->K2_GetTextureParameterValue(TEXT("ShadowMapFar")), Expected);
		EXPECT_FLOAT_EQ(Instance->K2_GetScalarParameterValue(TEXT("OrthoWidthFar")), 12500.f);
		Actor->Destroy();
	}
}
