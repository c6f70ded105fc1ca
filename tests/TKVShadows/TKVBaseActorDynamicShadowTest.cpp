/*
 * Drives the splat actor's dynamic shadow map in a small world with a pawn, a downward light and
 * spawned casters, and checks which casters are listed, when the map is placed again and when it
 * is drawn. Tests typically spawn a splat, change something, advance frames, then compare counters
 * kept by the capture component, its render target and the material instances. The counters only
 * accumulate, so expected numbers build on the earlier steps of the same test. With a long scan
 * interval, casters must exist before the first frame, since no later scan would pick them up.
 */
#include "TKVShadowsTestFixture.h"

#include "TKVBaseActor.h"
#include "TKVBaseActorTestAccess.h"
#include "Components/SceneCaptureComponent2D.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/DirectionalLight.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Materials/MaterialInstanceDynamic.h"

// The light points straight down in these tests, so the search cylinder around the light ray through the player
// is vertical: with DynamicShadowRange 2500 its radius is 2500 x 0.70710677 = 1767.767 cm.
class FDynamicShadowTest : public FSplatWorldTest
{
protected:
	// The base fixture has to run first, because the pawn and the light are placed in the world it
	// sets up. The pawn at the origin puts the axis of the search cylinder on the Z axis, so a
	// caster's distance from the ray is simply its distance in X and Y.
	void SetUp() override
	{
		FSplatWorldTest::SetUp();
		PlayerPawn()->SetActorLocation(FVector(0.0, 0.0, 0.0));
		Light = SpawnLight(FRotator(-90.0, 0.0, 0.0));
	}

	// ScanInterval sets how soon new or moved casters are noticed: 0 rescans on every tick, while
	// 1000 leaves a test with just the scan of the first tick. The two material instances are
	// supplied here so that tests can read the parameters the actor writes to them.
	ATKVBaseActor* SpawnPerformanceSplat(float ScanInterval)
	{
		return SpawnSplat(
			[this, ScanInterval](ATKVBaseActor& A)
			{
				A.bPerformanceMode = true;
				A.MI_Splat_Dynamic = MakeSavedInstance(&A);
				A.MI_PCSprite_Dynamic = MakeSavedInstance(&A);
				A.MovingObjectScanInterval = ScanInterval;
			});
	}

	/// A movable static-mesh caster at Location; without a mesh its bounds are a point.
	UStaticMeshComponent* SpawnCaster(const FVector& Location)
	{
		AStaticMeshActor* Caster = World()->SpawnActor<AStaticMeshActor>(Location, FRotator::ZeroRotator);
		UStaticMeshComponent* Mesh = Caster->GetStaticMeshComponent();
		// A static mesh actor's component isn't movable by default, and the scan takes only
		// movable components, so without this no caster would be found.
		Mesh->SetMobility(EComponentMobility::Movable);
		return Mesh;
	}

	USkeletalMeshComponent* SpawnSkinnedCaster(const FVector& Location)
	{
		AActor* Owner = World()->SpawnActor<AActor>(Location, FRotator::ZeroRotator);
		USkeletalMeshComponent* Mesh = NewObject<USkeletalMeshComponent>(Owner, FName(TEXT("Body")));
		Owner->SetRootComponent(Mesh);
		Mesh->RegisterComponent();
		// A plain AActor has no root component when it is spawned, so the spawn location has
		// nowhere to be kept. It is applied again once the mesh is the root.
		Mesh->SetWorldLocation(Location);
		return Mesh;
	}

	static int32 DynamicCaptures(const ATKVBaseActor* Actor)
	{
		return Actor->SceneCaptureComponentDynamic->GetDeferredCaptureCount();
	}

	/// Whether Component is on the dynamic capture's show-only list.
	static bool IsShown(const ATKVBaseActor* Actor, const UPrimitiveComponent* Component)
	{
		// The entries are weak pointers: one whose component has been destroyed resolves to null
		// and so can't match a live component.
		for (const TWeakObjectPtr<UPrimitiveComponent>& Entry : Actor->SceneCaptureComponentDynamic->ShowOnlyComponents)
		{
			if (Entry.Get() == Component)
			{
				return true;
			}
		}
		return false;
	}

	ADirectionalLight* Light = nullptr;
};

TEST_F(FDynamicShadowTest, TheScanTakesOnlyVisibleMovableCastersNearTheLightRayOfOtherActors)
{
	// With an interval of 0 each frame scans again, so one frame is enough for a row's caster to
	// be judged.
	ATKVBaseActor* Actor = SpawnPerformanceSplat(0.f);
	struct FRow
	{
		const char* What;
		FVector Location;
		TFunction<void(UStaticMeshComponent&)> Change;
		bool bShown;
	};
	UStaticMesh* Cube = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Cube.Cube"));
	ASSERT_NE(Cube, nullptr);
	// The first row must be a shown caster: it causes the first capture, and later rows need a
	// request to read even when theirs is refused. The cube rows work with its bounding sphere,
	// radius 50 x sqrt(3) = 86.6 cm: 1847 - 86.6 = 1760.4 lies inside 1767.767, while 1857 - 86.6
	// = 1770.4 lies outside.
	const FRow Rows[] = {
		{"movable near the ray", FVector(500.0, 0.0, 0.0), nullptr, true},
		{"static", FVector(500.0, 0.0, 0.0), [](UStaticMeshComponent& C) { C.SetMobility(EComponentMobility::Static); },
		 false},
		{"stationary", FVector(500.0, 0.0, 0.0),
		 [](UStaticMeshComponent& C) { C.SetMobility(EComponentMobility::Stationary); }, false},
		{"unregistered", FVector(500.0, 0.0, 0.0), [](UStaticMeshComponent& C) { C.UnregisterComponent(); }, false},
		{"invisible", FVector(500.0, 0.0, 0.0), [](UStaticMeshComponent& C) { C.SetVisibility(false); }, false},
		{"hidden in game", FVector(500.0, 0.0, 0.0), [](UStaticMeshComponent& C) { C.SetHiddenInGame(true); }, false},
		{"hidden in scene capture", FVector(500.0, 0.0, 0.0),
		 [](UStaticMeshComponent& C) { C.bHiddenInSceneCapture = true; }, false},
		{"point bounds just inside", FVector(1767.0, 0.0, 0.0), nullptr, true},
		{"point bounds just outside", FVector(0.0, -1769.0, 0.0), nullptr, false},
		{"far along the ray", FVector(100.0, 100.0, -90000.0), nullptr, true},
		{"bounds reaching in", FVector(1767.0 + 80.0, 0.0, 0.0),
		 [Cube](UStaticMeshComponent& C) { C.SetStaticMesh(Cube); }, true},
		{"bounds not reaching in", FVector(1767.0 + 90.0, 0.0, 0.0),
		 [Cube](UStaticMeshComponent& C) { C.SetStaticMesh(Cube); }, false},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.What);
		UStaticMeshComponent* Caster = SpawnCaster(Row.Location);
		if (Row.Change)
		{
			Row.Change(*Caster);
		}
		Frame();
		EXPECT_EQ(IsShown(Actor, Caster), Row.bShown);
		// The list on the component and the list used by the last capture are checked separately,
		// since a caster could be listed without the map having been drawn with it.
		const FSceneCaptureRequest* Last = Actor->SceneCaptureComponentDynamic->GetLastCaptureRequest();
		ASSERT_NE(Last, nullptr);
		bool bInLastCapture = false;
		for (const TWeakObjectPtr<UPrimitiveComponent>& Entry : Last->ShowOnlyComponents)
		{
			bInLastCapture = bInLastCapture || Entry.Get() == Caster;
		}
		EXPECT_EQ(bInLastCapture, Row.bShown);
		Caster->GetOwner()->Destroy();
		// This extra frame lets the actor drop the destroyed caster, so that the next row starts
		// with an empty scene.
		Frame();
	}
	// The actor's own components are never casters of its dynamic map.
	for (const TWeakObjectPtr<UPrimitiveComponent>& Entry : Actor->SceneCaptureComponentDynamic->ShowOnlyComponents)
	{
		EXPECT_NE(Entry->GetOwner(), Actor);
	}
}

TEST_F(FDynamicShadowTest, AStillSceneCapturesOnTheFirstTwoTicksOfTheFirstActivationAndOnceAfterARestart)
{
	SpawnCaster(FVector(300.0, 200.0, 0.0));
	ATKVBaseActor* Actor = SpawnPerformanceSplat(0.25f);
	Frame();
	EXPECT_EQ(DynamicCaptures(Actor), 1);
	// Making the render target invalidated the placement, so the second tick places and draws again.
	Frame();
	EXPECT_EQ(DynamicCaptures(Actor), 2);
	Frames(40);
	// The scan repeats during these frames but finds the same caster in the same place, which is
	// no reason to draw.
	EXPECT_EQ(DynamicCaptures(Actor), 2);
	UTextureRenderTarget2D* Target = Actor->SceneCaptureComponentDynamic->TextureTarget;
	ASSERT_NE(Target, nullptr);
	EXPECT_EQ(Target->GetClampedSizeX(), 1024);
	EXPECT_EQ(Target->RenderTargetFormat, RTF_R32f);
	// A texel that no caster covers keeps this clear value, so the map needs a very large depth
	// here rather than zero.
	EXPECT_FLOAT_EQ(Target->ClearColor.R, 1e9f);
	EXPECT_EQ(Target->GetUpdateResourceImmediateCount(), 1);

	// Shadows off stops the feature but keeps the target; back on, it is reused and one capture follows.
	Actor->bShadow = false;
	Frame();
	EXPECT_FALSE(Actor->SceneCaptureComponentDynamic->GetVisibleFlag());
	EXPECT_EQ(FTKVBaseActorTestAccess::MovingComponents(*Actor).Num(), 0);
	EXPECT_EQ(Actor->SceneCaptureComponentDynamic->ShowOnlyComponents.Num(), 0);
	EXPECT_FLOAT_EQ(Actor->MI_Splat_Dynamic->K2_GetScalarParameterValue(TEXT("UseDynamicShadowMap")), 0.f);
	EXPECT_FLOAT_EQ(Actor->MI_PCSprite_Dynamic->K2_GetScalarParameterValue(TEXT("UseDynamicShadowMap")), 0.f);
	Actor->bShadow = true;
	Frames(5);
	// Two captures before plus one now. The first activation took two because creating the target
	// invalidated the placement; this time the target already exists, so the second draw doesn't
	// occur.
	EXPECT_EQ(DynamicCaptures(Actor), 3);
	EXPECT_EQ(Actor->SceneCaptureComponentDynamic->TextureTarget, Target);
	EXPECT_EQ(Actor->MI_Splat_Dynamic->K2_GetTextureParameterValue(TEXT("DynamicShadowMap")), Target);
}

TEST_F(FDynamicShadowTest, NoCasterFromTheStartMeansNoCaptureAndAClearMap)
{
	ATKVBaseActor* Actor = SpawnPerformanceSplat(0.25f);
	Frames(30);
	EXPECT_EQ(DynamicCaptures(Actor), 0);
	EXPECT_EQ(Actor->SceneCaptureComponentDynamic->ShowOnlyComponents.Num(), 0);
	UTextureRenderTarget2D* Target = Actor->SceneCaptureComponentDynamic->TextureTarget;
	ASSERT_NE(Target, nullptr);
	FLinearColor Texel;
	// The middle texel of the 1024 map holds the clear value although nothing was ever captured,
	// so creating the target is enough to clear it.
	ASSERT_TRUE(Target->ReadPixel(512, 512, Texel));
	EXPECT_FLOAT_EQ(Texel.R, 1e9f);
}

TEST_F(FDynamicShadowTest, ParametersExposeTheMapOnlyWhileTheFeatureRuns)
{
	ATKVBaseActor* Actor = SpawnPerformanceSplat(0.25f);
	Frame();
	const USceneCaptureComponent2D* Capture = Actor->SceneCaptureComponentDynamic;
	for (UMaterialInstanceDynamic* Instance : {Actor->MI_Splat_Dynamic.Get(), Actor->MI_PCSprite_Dynamic.Get()})
	{
		EXPECT_FLOAT_EQ(Instance->K2_GetScalarParameterValue(TEXT("UseDynamicShadowMap")), 1.f);
		EXPECT_EQ(Instance->K2_GetTextureParameterValue(TEXT("DynamicShadowMap")), Capture->TextureTarget);
		EXPECT_FLOAT_EQ(Instance->K2_GetScalarParameterValue(TEXT("DynamicOrthoWidth")), 2500.f);
		const FLinearColor Position = Instance->K2_GetVectorParameterValue(TEXT("DynamicLightCameraPosition"));
		// The pawn stands at the origin and the light points down, so the light camera sits 15000
		// cm straight above it.
		EXPECT_TRUE(FVector(Position.R, Position.G, Position.B).Equals(FVector(0.0, 0.0, 15000.0), 1e-3));
		EXPECT_FLOAT_EQ(Position.A, 1.f);
	}
}

TEST_F(FDynamicShadowTest, ThePlacementMovesOnlyByHalfATexelOrMoreOrWithTheLightOrWidth)
{
	ATKVBaseActor* Actor = SpawnPerformanceSplat(1000.f);
	// The first tick creates the target and the second places the map again because of it. Both
	// must be over before writes are counted, or the "still" row would see a move.
	Frames(2);
	// 2500 cm over 1024 texels: 2.44 cm a texel.
	const FRotator Base = Light->GetActorRotation();
	struct FRow
	{
		const char* What;
		FVector Pawn;
		double Yaw;
		float Range;
		bool bMoved;
	};
	// Half a texel is 1.22 cm. Sideways, 1 cm rounds back to texel 0 and 2 cm rounds to the next
	// one at 2.44 cm. Along the light, the same two distances fall below and above the half-texel
	// threshold.
	const FRow Rows[] = {
		{"still", FVector(0.0, 0.0, 0.0), 0.0, 2500.f, false},
		{"1 cm sideways stays on the texel", FVector(1.0, 0.0, 0.0), 0.0, 2500.f, false},
		{"2 cm sideways snaps to the next texel", FVector(2.0, 0.0, 0.0), 0.0, 2500.f, true},
		{"1 cm along the light", FVector(0.0, 0.0, -1.0), 0.0, 2500.f, false},
		{"2 cm along the light", FVector(0.0, 0.0, -2.0), 0.0, 2500.f, true},
		{"light turned 0.0005 degrees", FVector(0.0, 0.0, 0.0), 0.0005, 2500.f, false},
		{"light turned 0.005 degrees", FVector(0.0, 0.0, 0.0), 0.005, 2500.f, true},
		{"range edited", FVector(0.0, 0.0, 0.0), 0.0, 2600.f, true},
		{"range below 100 counts as 100", FVector(0.0, 0.0, 0.0), 0.0, 50.f, true},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.What);
		// The write count of the camera position stands in for "the placement moved". It is read
		// anew for each row, because restoring the base state below may itself have caused a
		// write.
		const int32 Before = Actor->MI_Splat_Dynamic->GetParameterWriteCount(TEXT("DynamicLightCameraPosition"));
		PlayerPawn()->SetActorLocation(Row.Pawn);
		Light->SetActorRotation(Base + FRotator(0.0, Row.Yaw, 0.0));
		Actor->DynamicShadowRange = Row.Range;
		Frame();
		EXPECT_EQ(Actor->MI_Splat_Dynamic->GetParameterWriteCount(TEXT("DynamicLightCameraPosition")),
				  Before + (Row.bMoved ? 1 : 0));
		EXPECT_FLOAT_EQ(Actor->SceneCaptureComponentDynamic->OrthoWidth, FMath::Max(Row.Range, 100.f));
		PlayerPawn()->SetActorLocation(FVector(0.0, 0.0, 0.0));
		Light->SetActorRotation(Base);
		Actor->DynamicShadowRange = 2500.f;
		// The frame after restoring brings the placement back to the base, so each row is measured
		// from the same start and not from the row before.
		Frame();
	}
}

TEST_F(FDynamicShadowTest, OnlyRealChangesOfAShownCasterRedrawTheMap)
{
	UStaticMeshComponent* Caster = SpawnCaster(FVector(300.0, 0.0, 100.0));
	USkeletalMeshComponent* Body = SpawnSkinnedCaster(FVector(-300.0, 0.0, 100.0));
	// Two bones with different transforms are needed for the later row in which they trade places.
	Body->SetComponentSpaceTransforms({FTransform(FVector(0.0, 0.0, 10.0)), FTransform(FVector(0.0, 5.0, 40.0))});
	ATKVBaseActor* Actor = SpawnPerformanceSplat(0.25f);
	Frames(3);
	ASSERT_EQ(DynamicCaptures(Actor), 2);
	ASSERT_EQ(FTKVBaseActorTestAccess::LastMovingTransforms(*Actor).Num(), 2);

	struct FRow
	{
		const char* What;
		TFunction<void()> Change;
		bool bRedraw;
	};
	const FQuat Turned = FQuat(FRotator(10.0, 20.0, 30.0));
	// The caster is turned before the base count is taken, so that the sign-flip row changes
	// nothing but the sign: a quaternion and its negation describe the same rotation.
	Caster->SetWorldRotation(Turned);
	Frame();
	const int32 Base = DynamicCaptures(Actor);
	// The rows build on each other and nothing is reset between them, so their order matters. Of
	// the offsets and scales tried, 0.005 is ignored and 0.02 redraws.
	const FRow Rows[] = {
		{"nothing", [] {}, false},
		{"moved 0.005", [&] { Caster->AddWorldOffset(FVector(0.005, 0.0, 0.0)); }, false},
		{"moved 0.02", [&] { Caster->AddWorldOffset(FVector(0.0, 0.02, 0.0)); }, true},
		{"scaled 0.005", [&] { Caster->SetWorldScale3D(FVector(1.005, 1.0, 1.0)); }, false},
		{"scaled 0.02", [&] { Caster->SetWorldScale3D(FVector(1.0, 1.0, 1.02)); }, true},
		{"quaternion sign flip", [&] { Caster->SetWorldRotation(FQuat(-Turned.X, -Turned.Y, -Turned.Z, -Turned.W)); },
		 false},
		{"turned", [&] { Caster->SetWorldRotation(FQuat(FRotator(12.0, 20.0, 30.0))); }, true},
		// W weighs bone k by k, so a small move of the first bone stays small in every sum.
		{"bone moved 0.003", [&] { Body->SetComponentSpaceTransform(0, FTransform(FVector(0.003, 0.0, 10.0))); },
		 false},
		{"bone moved 0.02", [&] { Body->SetComponentSpaceTransform(1, FTransform(FVector(0.0, 5.0, 40.02))); }, true},
		{"bones traded places",
		 [&] {
			 // Trading places leaves a plain sum of the bones unchanged: Z is 10 + 40.02 either
			 // way. Weighting by bone index tells them apart, since with weights one apart the Z
			 // sum shifts by 30.02.
			 Body->SetComponentSpaceTransforms(
				 {FTransform(FVector(0.0, 5.0, 40.02)), FTransform(FVector(0.003, 0.0, 10.0))});
		 },
		 true},
	};
	int32 Expected = Base;
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.What);
		Row.Change();
		Frame();
		Expected += Row.bRedraw ? 1 : 0;
		EXPECT_EQ(DynamicCaptures(Actor), Expected);
		Frame();
		// The second frame shows that a redraw also stores the new state: otherwise the same
		// change would be found again and drawn on each tick.
		EXPECT_EQ(DynamicCaptures(Actor), Expected);
	}
	EXPECT_EQ(FTKVBaseActorTestAccess::LastMovingPoseSums(*Actor).Num(), 2);
}

TEST_F(FDynamicShadowTest, TheLastCasterLeavingClearsTheMapOnceThenNothing)
{
	UStaticMeshComponent* Caster = SpawnCaster(FVector(300.0, 0.0, 0.0));
	ATKVBaseActor* Actor = SpawnPerformanceSplat(0.f);
	Frames(3);
	ASSERT_EQ(DynamicCaptures(Actor), 2);
	ASSERT_EQ(Actor->SceneCaptureComponentDynamic->GetLastCaptureRequest()->ShowOnlyComponents.Num(), 1);
	// 5000 cm is well beyond the 1767.767 cm radius, so the next scan drops the caster although it
	// still exists.
	Caster->SetWorldLocation(FVector(5000.0, 0.0, 0.0));
	Frame();
	EXPECT_EQ(DynamicCaptures(Actor), 3);
	// The third capture has an empty show-only list: drawing nothing is how the old silhouette is
	// removed from the map.
	EXPECT_EQ(Actor->SceneCaptureComponentDynamic->GetLastCaptureRequest()->ShowOnlyComponents.Num(), 0);
	Frames(10);
	EXPECT_EQ(DynamicCaptures(Actor), 3);
}

TEST_F(FDynamicShadowTest, ACasterDestroyedBetweenScansForcesExactlyOneMoreCapture)
{
	UStaticMeshComponent* Doomed = SpawnCaster(FVector(300.0, 0.0, 0.0));
	UStaticMeshComponent* Staying = SpawnCaster(FVector(-300.0, 0.0, 0.0));
	// No scan before the end of the test: only the show-only list knows the casters.
	ATKVBaseActor* Actor = SpawnPerformanceSplat(1000.f);
	Frames(3);
	ASSERT_EQ(DynamicCaptures(Actor), 2);
	ASSERT_EQ(Actor->SceneCaptureComponentDynamic->ShowOnlyComponents.Num(), 2);

	Doomed->GetOwner()->Destroy();
	// No scan is due in these frames, so the destroyed caster must be noticed from its dead entry
	// in the show-only list. That entry is removed and one capture redraws the map without it.
	Frames(10);
	EXPECT_EQ(DynamicCaptures(Actor), 3);
	ASSERT_EQ(Actor->SceneCaptureComponentDynamic->ShowOnlyComponents.Num(), 1);
	EXPECT_EQ(Actor->SceneCaptureComponentDynamic->ShowOnlyComponents[0].Get(), Staying);
	EXPECT_EQ(Actor->SceneCaptureComponentDynamic->GetLastCaptureRequest()->ShowOnlyComponents.Num(), 1);

	// The last one going the same way also clears the map exactly once.
	Staying->GetOwner()->Destroy();
	Frames(10);
	EXPECT_EQ(DynamicCaptures(Actor), 4);
	EXPECT_EQ(Actor->SceneCaptureComponentDynamic->GetLastCaptureRequest()->ShowOnlyComponents.Num(), 0);
	// The cleared map stays cleared: nothing more is drawn.
	Frames(10);
	EXPECT_EQ(DynamicCaptures(Actor), 4);
}

TEST_F(FDynamicShadowTest, TheRenderTargetSideFollowsTheResolutionWithinTheEnginesLimit)
{
	struct FRow
	{
		int32 Resolution;
		int32 Side;
	};
	// Values below 1 become 1 and values above 16384 become 16384. Rows with equal sides stand
	// next to each other on purpose, so that the reuse check below has pairs to compare.
	const FRow Rows[] = {{1, 1}, {0, 1}, {-5, 1}, {512, 512}, {16384, 16384}, {100000, 16384}};
	ATKVBaseActor* Actor = SpawnPerformanceSplat(0.25f);
	UTextureRenderTarget2D* Previous = nullptr;
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Resolution);
		Actor->DynamicShadowResolution = Row.Resolution;
		Frame();
		UTextureRenderTarget2D* Target = Actor->SceneCaptureComponentDynamic->TextureTarget;
		ASSERT_NE(Target, nullptr);
		EXPECT_EQ(Target->GetClampedSizeX(), Row.Side);
		EXPECT_EQ(Target->GetClampedSizeY(), Row.Side);
		// A clamped side compares equal to the target, so the target is made once, not every tick.
		Frames(3);
		EXPECT_EQ(Actor->SceneCaptureComponentDynamic->TextureTarget, Target);
		EXPECT_EQ(Target->GetUpdateResourceImmediateCount(), 1);
		// A new resolution that clamps to the side already in use must not make another target:
		// going from 1 to 0 to -5, or from 16384 to 100000, keeps the same object.
		if (Previous && Previous->GetClampedSizeX() == Row.Side)
		{
			EXPECT_EQ(Target, Previous);
		}
		Previous = Target;
	}
	// A 1 x 1 map snaps the square to whole widths.
	Actor->DynamicShadowResolution = 1;
	// One texel now spans the full 2500 cm. 1300 / 2500 = 0.52 rounds up to one step and -1200 /
	// 2500 = -0.48 rounds to none, so the two coordinates test both sides of the rounding.
	PlayerPawn()->SetActorLocation(FVector(1300.0, -1200.0, 0.0));
	Frame();
	// Light straight down: right is +Y and up is +X, so (1300, -1200) snaps to (2500, 0); the light camera stands
	// 15000 cm above the centre.
	const FLinearColor Position =
		Actor->MI_Splat_Dynamic->K2_GetVectorParameterValue(TEXT("DynamicLightCameraPosition"));
	const FVector Camera(Position.R, Position.G, Position.B);
	EXPECT_TRUE(Camera.Equals(FVector(2500.0, 0.0, 15000.0), 1e-3)) << *Camera.ToString();
}
