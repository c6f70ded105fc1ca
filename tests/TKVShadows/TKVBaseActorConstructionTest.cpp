/*
 * Checks the state a splat actor has after its constructor, after OnConstruction and after
 * BeginPlay. The constructor builds the component tree and the capture settings, also on the class
 * default object, which has no world. The first construction in an editor-type world makes the
 * dynamic material instances and hands them to the Niagara components, while a game world skips
 * this. BeginPlay then looks for a light, reapplies part of the capture settings and reads the
 * capture widths only if the editor step took place. Values set in the spawn callback are in place
 * before these steps run.
 */
#include "TKVShadowsTestFixture.h"

#include "TKVBaseActor.h"
#include "TKVBaseActorTestAccess.h"
#include "Components/DirectionalLightComponent.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "Components/SceneCaptureComponent2D.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/DirectionalLight.h"
#include "Engine/Level.h"
#include "Engine/StaticMesh.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Materials/MaterialInstanceDynamic.h"

namespace
{
	// Show flags that must be off on all three captures. FlagsOn lists the ones that must be on
	// for geometry to reach the depth image.
	const char* const FlagsOff[] = {"Bloom",
									"LocalExposure",
									"AntiAliasing",
									"TemporalAA",
									"AmbientCubemap",
									"EyeAdaptation",
									"GlobalIllumination",
									"AmbientOcclusion",
									"Decals",
									"MotionBlur",
									"ToneCurve",
									"ReflectionEnvironment",
									"ScreenSpaceReflections",
									"LumenReflections",
									"TexturedLightProfiles",
									"LightFunctions",
									"DynamicShadows",
									"Particles",
									"Translucency",
									"Lighting",
									"DeferredLighting",
									"LightShafts",
									"Atmosphere",
									"Cloud",
									"SkyLighting",
									"DistanceFieldAO",
									"LumenGlobalIllumination",
									"VolumetricFog"};
	const char* const FlagsOn[] = {"SkeletalMeshes", "StaticMeshes", "Landscape", "BSP"};

	void ExpectShadowShowFlags(const USceneCaptureComponent2D* Capture)
	{
		for (const char* Name : FlagsOff)
		{
			bool bFound = false;
			EXPECT_FALSE(Capture->ShowFlags.GetFlagByName(Name, &bFound)) << Name << " on " << *Capture->GetName();
			// Without this check a misspelt or unknown name could pass as a flag that is off.
			EXPECT_TRUE(bFound) << Name;
		}
		for (const char* Name : FlagsOn)
		{
			EXPECT_TRUE(Capture->ShowFlags.GetFlagByName(Name)) << Name << " on " << *Capture->GetName();
		}
	}

	void ExpectComponentTree(const ATKVBaseActor* Actor)
	{
		// A fatal failure ends only this helper, not the test that called it. It still protects
		// the dereferences that follow.
		ASSERT_NE(Actor->GetRootComponent(), nullptr);
		EXPECT_EQ(Actor->GetRootComponent()->GetFName(), FName(TEXT("RootComponent")));
		const USceneComponent* Root = Actor->GetRootComponent();
		struct FExpected
		{
			const USceneComponent* Component;
			const char* Name;
			const USceneComponent* Parent;
		};
		const FExpected Tree[] = {
			{Actor->GSNiagaraComponent, "GSNiagaraComponent", Root},
			{Actor->PCNiagaraComponent, "PCNiagaraComponent", Root},
			{Actor->SceneCaptureComponentNear, "SceneCaptureComponentNear", Root},
			{Actor->SceneCaptureComponentFar, "SceneCaptureComponentFar", Root},
			{Actor->SceneCaptureComponentDynamic, "SceneCaptureComponentDynamic", Root},
			{Actor->BackgroundSphereComponent, "BackgroundSphereComponent", Actor->GSNiagaraComponent},
		};
		for (const FExpected& Row : Tree)
		{
			ASSERT_NE(Row.Component, nullptr) << Row.Name;
			EXPECT_EQ(Row.Component->GetFName(), FName(Row.Name));
			EXPECT_EQ(Row.Component->GetAttachParent(), Row.Parent) << Row.Name;
			EXPECT_EQ(Row.Component->GetOuter(), Actor) << Row.Name;
		}
	}
} // namespace

TEST_F(FSplatWorldTest, ConstructorBuildsTheComponentTreeOnInstancesAndTheClassDefault)
{
	const ATKVBaseActor* Actor = SpawnSplat();
	ASSERT_NE(Actor, nullptr);
	ExpectComponentTree(Actor);
	EXPECT_TRUE(Actor->PrimaryActorTick.bCanEverTick);

	// The constructor also runs for the class default object. It must give the same tree there
	// without relying on a world.
	const ATKVBaseActor* Default = GetDefault<ATKVBaseActor>();
	ASSERT_NE(Default, nullptr);
	EXPECT_EQ(Default->GetWorld(), nullptr);
	ExpectComponentTree(Default);
}

TEST_F(FSplatWorldTest, StaticCapturesRenderSceneDepthOnRequestIntoThePluginTargets)
{
	const ATKVBaseActor* Actor = SpawnSplat();
	struct FRow
	{
		const USceneCaptureComponent2D* Capture;
		float Width;
		const char* TargetName;
	};
	// The two static captures share every setting but the width and the target, so one loop covers
	// both.
	const FRow Rows[] = {
		{Actor->SceneCaptureComponentNear, 2000.f, "RT_ShadowMapNearBase"},
		{Actor->SceneCaptureComponentFar, 12500.f, "RT_ShadowMapFarBase"},
	};
	for (const FRow& Row : Rows)
	{
		const USceneCaptureComponent2D* Capture = Row.Capture;
		EXPECT_EQ(Capture->OrthoWidth, Row.Width);
		EXPECT_EQ(Capture->ProjectionType, ECameraProjectionMode::Orthographic);
		EXPECT_FALSE(Capture->bAutoCalculateOrthoPlanes);
		EXPECT_EQ(Capture->CaptureSource, SCS_SceneDepth);
		EXPECT_EQ(Capture->PrimitiveRenderMode, PRM_RenderScenePrimitives);
		// With this and capture on movement both off, the depth image is renewed only when code
		// asks for it.
		EXPECT_FALSE(Capture->bCaptureEveryFrame);
		EXPECT_FALSE(Capture->bCaptureOnMovement);
		EXPECT_TRUE(Capture->bAlwaysPersistRenderingState);
		// Fatal, because the next check reads the name through this pointer.
		ASSERT_NE(Capture->TextureTarget, nullptr) << Row.TargetName;
		EXPECT_EQ(Capture->TextureTarget->GetName(), FString(Row.TargetName));
		ExpectShadowShowFlags(Capture);
	}
}

TEST_F(FSplatWorldTest, DynamicCaptureDrawsOnlyItsListAndStartsHidden)
{
	const USceneCaptureComponent2D* Dynamic = SpawnSplat()->SceneCaptureComponentDynamic;
	// Unlike the static captures, which render the whole scene, this one draws nothing that has
	// not been put on its list.
	EXPECT_EQ(Dynamic->PrimitiveRenderMode, PRM_UseShowOnlyList);
	EXPECT_EQ(Dynamic->CaptureSource, SCS_SceneDepth);
	EXPECT_EQ(Dynamic->OrthoWidth, 2000.f);
	EXPECT_EQ(Dynamic->ProjectionType, ECameraProjectionMode::Orthographic);
	EXPECT_FALSE(Dynamic->bAutoCalculateOrthoPlanes);
	EXPECT_FALSE(Dynamic->bCaptureEveryFrame);
	EXPECT_FALSE(Dynamic->bCaptureOnMovement);
	EXPECT_TRUE(Dynamic->bAlwaysPersistRenderingState);
	// No target is assigned by the constructor, in contrast to the near and far captures.
	EXPECT_EQ(Dynamic->TextureTarget, nullptr);
	EXPECT_FALSE(Dynamic->GetVisibleFlag());
	ExpectShadowShowFlags(Dynamic);
}

TEST_F(FSplatWorldTest, BackgroundSphereIsAnUncollidedHiddenEngineSphere)
{
	const UStaticMeshComponent* Sphere = SpawnSplat()->BackgroundSphereComponent;
	ASSERT_NE(Sphere->GetStaticMesh(), nullptr);
	EXPECT_EQ(Sphere->GetStaticMesh()->GetName(), FString(TEXT("Sphere")));
	EXPECT_EQ(Sphere->GetCollisionProfileName(), FName(TEXT("NoCollision")));
	EXPECT_FALSE(Sphere->GetGenerateOverlapEvents());
	EXPECT_FALSE(Sphere->CastShadow);
	EXPECT_FALSE(Sphere->bReceivesDecals);
	EXPECT_FALSE(Sphere->bAffectDistanceFieldLighting);
	// Translucent objects with a lower priority are drawn earlier, so -1000 puts the sphere behind
	// anything left at the default of 0.
	EXPECT_EQ(Sphere->TranslucencySortPriority, -1000);
	// Only the visibility flag hides the sphere. Since hidden-in-game is off, setting that one
	// flag is enough to show it.
	EXPECT_FALSE(Sphere->GetVisibleFlag());
	EXPECT_FALSE(Sphere->bHiddenInGame);
}

TEST_F(FSplatWorldTest, MaterialInstancesAreMadeOnlyByTheFirstConstructionInAnEditorWorld)
{
	struct FRow
	{
		EWorldType::Type WorldType;
		bool bMakesInstances;
	};
	// Editor, play-in-editor and preview worlds all count as editor worlds here; only the game
	// world makes no instances.
	const FRow Rows[] = {
		{EWorldType::Editor, true},
		{EWorldType::PIE, true},
		{EWorldType::EditorPreview, true},
		{EWorldType::Game, false},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(int32(Row.WorldType));
		UWorld* Target = MakeWorld(Row.WorldType);
		UTextureRenderTarget2D* NearMap = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
		UTextureRenderTarget2D* FarMap = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
		ATKVBaseActor* Actor = SpawnSplat(
			[&](ATKVBaseActor& A)
			{
				// All three parents and both shadow maps are supplied, so in the game row the
				// world type is the only reason for missing instances.
				A.MI_SplatBase = SplatMaterial;
				A.MI_PCSpriteBase = SpriteMaterial;
				A.MI_PCMeshBase = MeshMaterial;
				A.DefaultShadowMapNear = NearMap;
				A.DefaultShadowMapFar = FarMap;
				// Mesh drawing is chosen, which must arrive as bMesh true and bSprite false: the
				// two are opposites of one setting.
				A.UseMesh = true;
			},
			Target);
		ASSERT_NE(Actor, nullptr);
		EXPECT_EQ(FTKVBaseActorTestAccess::EditorInitialized(*Actor), Row.bMakesInstances);
		// The pending flag is cleared in every world, including the game world where no instance
		// was made.
		EXPECT_FALSE(FTKVBaseActorTestAccess::NeedsMaterialSetup(*Actor));
		if (!Row.bMakesInstances)
		{
			EXPECT_EQ(Actor->MI_Splat_Dynamic, nullptr);
			EXPECT_EQ(Actor->MI_PCSprite_Dynamic, nullptr);
			EXPECT_EQ(Actor->MI_PCMesh_Dynamic, nullptr);
			// A write count of 0 shows that the variable was never touched, which reading its
			// value could not prove.
			EXPECT_EQ(Actor->GSNiagaraComponent->GetVariableWriteCount(TEXT("Material")), 0);
			// "bMesh" and "bSprite" belong to the game during play: a packaged construction leaves them alone.
			EXPECT_EQ(Actor->PCNiagaraComponent->GetVariableWriteCount(TEXT("bMesh")), 0);
			EXPECT_EQ(Actor->PCNiagaraComponent->GetVariableWriteCount(TEXT("bSprite")), 0);
			// The rest looks into the instances, which are null in this row.
			continue;
		}
		const UMaterialInstanceDynamic* Splat = Actor->MI_Splat_Dynamic;
		ASSERT_NE(Splat, nullptr);
		EXPECT_EQ(Splat->Parent, SplatMaterial);
		// The actor is the outer, so the instance belongs to it and not to the transient package.
		EXPECT_EQ(Splat->GetOuter(), Actor);
		ASSERT_NE(Actor->MI_PCSprite_Dynamic, nullptr);
		EXPECT_EQ(Actor->MI_PCSprite_Dynamic->Parent, SpriteMaterial);
		ASSERT_NE(Actor->MI_PCMesh_Dynamic, nullptr);
		EXPECT_EQ(Actor->MI_PCMesh_Dynamic->Parent, MeshMaterial);

		UMaterialInterface* Material = nullptr;
		// Fatal at each read, because a failed lookup could leave Material with the result of the
		// previous one.
		ASSERT_TRUE(Actor->GSNiagaraComponent->GetVariableMaterial(TEXT("Material"), Material));
		EXPECT_EQ(Material, Splat);
		ASSERT_TRUE(Actor->PCNiagaraComponent->GetVariableMaterial(TEXT("SpriteMaterial"), Material));
		EXPECT_EQ(Material, Actor->MI_PCSprite_Dynamic);
		ASSERT_TRUE(Actor->PCNiagaraComponent->GetVariableMaterial(TEXT("MeshMaterial"), Material));
		EXPECT_EQ(Material, Actor->MI_PCMesh_Dynamic);
		bool bValue = false;
		ASSERT_TRUE(Actor->PCNiagaraComponent->GetVariableBool(TEXT("bMesh"), bValue));
		EXPECT_TRUE(bValue);
		ASSERT_TRUE(Actor->PCNiagaraComponent->GetVariableBool(TEXT("bSprite"), bValue));
		EXPECT_FALSE(bValue);

		// The splat and sprite instances receive both shadow maps. The mesh instance is left out
		// here and checked below for having received none.
		for (UMaterialInstanceDynamic* Instance : {Actor->MI_Splat_Dynamic.Get(), Actor->MI_PCSprite_Dynamic.Get()})
		{
			UTexture* Texture = nullptr;
			ASSERT_TRUE(
				Instance->GetTextureParameterValue(FHashedMaterialParameterInfo(TEXT("ShadowMapNear")), Texture));
			EXPECT_EQ(Texture, NearMap);
			ASSERT_TRUE(
				Instance->GetTextureParameterValue(FHashedMaterialParameterInfo(TEXT("ShadowMapFar")), Texture));
			EXPECT_EQ(Texture, FarMap);
		}
		EXPECT_EQ(Actor->MI_PCMesh_Dynamic->GetParameterWriteCount(TEXT("ShadowMapNear")), 0);

		// Later constructions keep the instances: they are saved with the level.
		UMaterialInstanceDynamic* First = Actor->MI_Splat_Dynamic;
		Actor->OnConstruction(Actor->GetActorTransform());
		// The same pointer is expected, not merely an equal instance, so parameter values set on
		// it in the meantime are not lost.
		EXPECT_EQ(Actor->MI_Splat_Dynamic, First);
	}
}

TEST_F(FSplatWorldTest, MaterialSetUpNeedsAVisibleLevelBothPointCloudParentsAndBothShadowMaps)
{
	UWorld* Hidden = MakeWorld(EWorldType::Editor);
	// Must be set before the spawn, since spawning already runs the first construction.
	Hidden->PersistentLevel->bIsVisible = false;
	ATKVBaseActor* InHiddenLevel = SpawnSplat([&](ATKVBaseActor& A) { A.MI_SplatBase = SplatMaterial; }, Hidden);
	// A repeated construction does not get round the condition while the level stays invisible.
	InHiddenLevel->OnConstruction(InHiddenLevel->GetActorTransform());
	EXPECT_FALSE(FTKVBaseActorTestAccess::EditorInitialized(*InHiddenLevel));
	EXPECT_EQ(InHiddenLevel->MI_Splat_Dynamic, nullptr);

	UWorld* Editor = MakeWorld(EWorldType::Editor);
	// Two pairs are left half complete: a sprite parent without a mesh parent, and a near shadow
	// map without a far one.
	ATKVBaseActor* Partial = SpawnSplat(
		[&](ATKVBaseActor& A)
		{
			A.MI_SplatBase = SplatMaterial;
			A.MI_PCSpriteBase = SpriteMaterial;
			A.DefaultShadowMapNear = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
		},
		Editor);
	// The splat instance depends on its own parent only, so the gaps in the two pairs do not
	// prevent it.
	ASSERT_NE(Partial->MI_Splat_Dynamic, nullptr);
	// The sprite parent was given, yet there is no sprite instance: the point-cloud instances are
	// made together or not at all.
	EXPECT_EQ(Partial->MI_PCSprite_Dynamic, nullptr);
	EXPECT_EQ(Partial->MI_PCMesh_Dynamic, nullptr);
	// The near map alone is not passed on, because the shadow maps too are set only as a pair.
	EXPECT_EQ(Partial->MI_Splat_Dynamic->GetParameterWriteCount(TEXT("ShadowMapNear")), 0);
	EXPECT_EQ(Partial->PCNiagaraComponent->GetVariableWriteCount(TEXT("SpriteMaterial")), 0);
}

TEST_F(FSplatWorldTest, BeginPlayFindsTheSunLightOrTheFirstLight)
{
	enum class ELight
	{
		Plain,
		Sun0,
		Sun1,
		NoComponent
	};
	struct FRow
	{
		const char* Name;
		TArray<ELight> Lights;
		// Index into Lights of the light that should be found, or -1 for none.
		int32 Expected;
	};
	// A sun at index 0 wins wherever it stands. Failing that the first light is taken, even one
	// without a component: {NoComponent, Plain} gives 0, while {NoComponent, Sun0} gives 1.
	const FRow Rows[] = {
		{"no light", {}, -1},
		{"one light", {ELight::Plain}, 0},
		{"second is the sun at index 0", {ELight::Plain, ELight::Sun0}, 1},
		{"a sun at index 1 only", {ELight::Plain, ELight::Sun1}, 0},
		{"first has no light component", {ELight::NoComponent, ELight::Plain}, 0},
		{"a sun after a light without component", {ELight::NoComponent, ELight::Sun0}, 1},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Name);
		TArray<ADirectionalLight*> Lights;
		for (ELight Kind : Row.Lights)
		{
			ADirectionalLight* Light =
				SpawnLight(FRotator(-45.0, 0.0, 0.0), Kind != ELight::Plain, Kind == ELight::Sun1 ? 1 : 0);
			if (Kind == ELight::NoComponent)
			{
				Light->GetComponent()->DestroyComponent();
			}
			Lights.Add(Light);
		}
		// The lights must exist before this call, because the search takes place during BeginPlay.
		const ATKVBaseActor* Actor = SpawnSplat();
		EXPECT_EQ(Actor->DirectionalLight.Get(), Row.Expected < 0 ? nullptr : Lights[Row.Expected]);
		for (ADirectionalLight* Light : Lights)
		{
			// A light left behind would be found by the next row and shift its result.
			Light->Destroy();
		}
		// The actor is still alive, so this frame also ticks it after the lights of its row are
		// gone.
		Frame();
	}
}

TEST_F(FSplatWorldTest, BeginPlayKeepsALightThatIsAlreadySet)
{
	ADirectionalLight* Chosen = SpawnLight(FRotator::ZeroRotator);
	// This is the light the search would pick, so keeping Chosen proves that the search is skipped
	// when a light is set.
	SpawnLight(FRotator::ZeroRotator, true, 0);
	const ATKVBaseActor* Actor = SpawnSplat([&](ATKVBaseActor& A) { A.DirectionalLight = Chosen; });
	EXPECT_EQ(Actor->DirectionalLight.Get(), Chosen);
}

TEST_F(FSplatWorldTest, BeginPlayTakesCaptureWidthsOnlyAfterAnEditorConstruction)
{
	struct FRow
	{
		EWorldType::Type WorldType;
		float ExpectedNear;
		float ExpectedFar;
	};
	// Both rows set the same widths on the captures. In the game world they are ignored and the
	// actor keeps its own 2000 and 12500.
	const FRow Rows[] = {
		{EWorldType::PIE, 3000.f, 9000.f},
		{EWorldType::Game, 2000.f, 12500.f},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(int32(Row.WorldType));
		UWorld* Target = MakeWorld(Row.WorldType, true);
		const ATKVBaseActor* Actor = SpawnSplat(
			[](ATKVBaseActor& A)
			{
				// Both widths differ from the defaults, so the result shows which source was used.
				A.SceneCaptureComponentNear->OrthoWidth = 3000.f;
				A.SceneCaptureComponentFar->OrthoWidth = 9000.f;
			},
			Target);
		EXPECT_EQ(Actor->OrthoWidthNear, Row.ExpectedNear);
		EXPECT_EQ(Actor->OrthoWidthFar, Row.ExpectedFar);
	}
}

TEST_F(FSplatWorldTest, BeginPlayReappliesCaptureSettingsAndRecordsTheSystems)
{
	const ATKVBaseActor* Actor = SpawnSplat(
		[](ATKVBaseActor& A)
		{
			for (USceneCaptureComponent2D* Capture :
				 {A.SceneCaptureComponentNear.Get(), A.SceneCaptureComponentFar.Get(),
				  A.SceneCaptureComponentDynamic.Get()})
			{
				// These values contradict what the constructor set, as a saved level might. Bloom
				// stands for the flags that must be off and BSP for those that must be on, so both
				// directions of the correction are tested.
				Capture->bCaptureOnMovement = true;
				Capture->bCaptureEveryFrame = true;
				Capture->ShowFlags.SetBloom(true);
				Capture->ShowFlags.SetBSP(false);
			}
		});
	for (const USceneCaptureComponent2D* Capture :
		 {Actor->SceneCaptureComponentNear.Get(), Actor->SceneCaptureComponentFar.Get(),
		  Actor->SceneCaptureComponentDynamic.Get()})
	{
		EXPECT_FALSE(Capture->bCaptureOnMovement);
		// Left as saved.
		EXPECT_TRUE(Capture->bCaptureEveryFrame);
		ExpectShadowShowFlags(Capture);
	}
	EXPECT_EQ(Actor->GaussianSplatingNiagaraSystem, SplatSystem);
	EXPECT_EQ(Actor->PointCloudNiagaraSystem, PointCloudSystem);
	// BeginPlay fills neither cache, so no earlier capture can be taken as still current.
	EXPECT_FALSE(FTKVBaseActorTestAccess::NearCaptureCache(*Actor).bValid);
	EXPECT_FALSE(FTKVBaseActorTestAccess::FarCaptureCache(*Actor).bValid);
	// A zero vector is no direction, so no real light direction equals it.
	EXPECT_EQ(FTKVBaseActorTestAccess::LastLightDirection(*Actor), FVector(0.0, 0.0, 0.0));
}

TEST_F(FSplatWorldTest, TunablesThatNoBehaviourPinsStartAtTheirDocumentedDefaults)
{
	// The class default object is read, because a spawned actor could already have been changed by
	// the fixture, construction or BeginPlay.
	const ATKVBaseActor* Actor = GetDefault<ATKVBaseActor>();
	struct FRow
	{
		const char* Name;
		double Actual;
		double Expected;
	};
	// Integers and booleans are widened to double so that one table can hold them all; false is 0
	// and true is 1.
	const FRow Rows[] = {
		{"ShadowOpacity", Actor->ShadowOpacity, 1.0},
		{"DirectionalStrength", Actor->DirectionalStrength, 1.0},
		{"MovingObjectScanInterval", Actor->MovingObjectScanInterval, 0.25},
		{"BackgroundCubeSize", double(Actor->BackgroundCubeSize), 2048.0},
		{"BackgroundRadius", Actor->BackgroundRadius, 0.0},
		{"PointCloudScaleFactor", Actor->PointCloudScaleFactor, 1.0},
		{"ChunkSortGap", Actor->ChunkSortGap, 0.0},
		{"bReorderChunksForCamera", double(Actor->bReorderChunksForCamera), 0.0},
		{"bHideBackgroundChunks", double(Actor->bHideBackgroundChunks), 0.0},
		{"bCullWithSplatBounds", double(Actor->bCullWithSplatBounds), 1.0},
		{"bUseBackgroundSphere", double(Actor->bUseBackgroundSphere), 1.0},
		{"ShadowMaskContrastFar", Actor->ShadowMaskContrastFar, 2.0},
	};
	for (const FRow& Row : Rows)
	{
		// Both sides are narrowed to float, so a member stored as float is not compared with
		// digits it cannot hold.
		EXPECT_FLOAT_EQ(float(Row.Actual), float(Row.Expected)) << Row.Name;
	}
	EXPECT_EQ(Actor->ShadowColor, FLinearColor(0.f, 0.f, 0.f, 1.f));
	EXPECT_EQ(Actor->BackgroundCenter, FVector(0.0, 0.0, 0.0));
	EXPECT_EQ(Actor->MinBoundsPos, FVector3f(-1.f, -1.f, -1.f));
	EXPECT_EQ(Actor->MaxBoundsPos, FVector3f(1.f, 1.f, 1.f));
	// The bounds start out unset, which differs from a valid box of size zero.
	EXPECT_FALSE(Actor->SplatBounds.IsValid);

	const FTKVSplatChunk Chunk;
	EXPECT_EQ(Chunk.TextureWidth, 1);
	EXPECT_EQ(Chunk.TextureHeight, 1);
	EXPECT_EQ(Chunk.SplatCount, 0);
	EXPECT_EQ(Chunk.MinBoundsPos, FVector3f(-1.f, -1.f, -1.f));
	EXPECT_EQ(Chunk.MaxBoundsPos, FVector3f(1.f, 1.f, 1.f));
	EXPECT_FALSE(Chunk.LocalBounds.IsValid);
	EXPECT_EQ(Chunk.SortDistanceOffset, 0.f);
	// A child that is a leaf holds the bitwise complement of its slot, so slot 0 is stored as -1
	// and slot 1 as -2, while values from 0 up are node indices.
	const FTKVChunkSplit Split;
	EXPECT_EQ(Split.PlaneNormal, FVector3f(1.f, 0.f, 0.f));
	EXPECT_EQ(Split.PlaneDistance, 0.f);
	// Both children default to a leaf holding slot 0.
	EXPECT_EQ(Split.Back, -1);
	EXPECT_EQ(Split.Front, -1);
	const FShadowCaptureCache Cache;
	EXPECT_FALSE(Cache.bValid);
	EXPECT_EQ(Cache.OrthoWidth, 0.f);
	// A tolerance of 0 leaves no room for rounding.
	EXPECT_TRUE(Cache.Rotation.Equals(FQuat::Identity, 0.0));
	EXPECT_EQ(Cache.Center, FVector(0.0, 0.0, 0.0));
}
