/*
 * Tests the background sphere that stands in for a splat actor's background chunks: when it shows,
 * where it sits and how large it is, what its material instance carries, and how a failed load of
 * the default material is retried. The fixture describes an actor with everything the sphere
 * needs, and a callback per case takes away or replaces part of it. The asset files and the
 * platform clock are shared by the whole process, so the fixture moves the clock past any earlier
 * retry wait before a test spawns its actor.
 */
#include "TKVShadowsTestFixture.h"
#include "TableTests.h"

#include "TKVBaseActor.h"
#include "NiagaraComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/TextureCube.h"
#include "HAL/PlatformTime.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Headless/AssetFiles.h"
#include "UObject/Package.h"

#include <cmath>

namespace
{
	const TCHAR* const DefaultMaterialPath =
		TEXT("/TKVShadows/TKVShadows/Material/M_BackgroundSphere.M_BackgroundSphere");
	/// How long a failed default load waits before the next try, platform seconds.
	constexpr double MaterialRetrySeconds = 2.0;

	// A SortOffset above 0 makes the chunk a background one; at 0 it is an ordinary chunk that the
	// sphere neither replaces nor measures.
	FTKVSplatChunk Chunk(float SortOffset, const FBox& Bounds)
	{
		FTKVSplatChunk Result;
		Result.SortDistanceOffset = SortOffset;
		Result.LocalBounds = Bounds;
		return Result;
	}

	const FBox UnitBox(FVector(-100.0, -100.0, -100.0), FVector(100.0, 100.0, 100.0));
} // namespace

class FBackgroundSphereTest : public FSplatWorldTest
{
protected:
	void SetUp() override
	{
		FSplatWorldTest::SetUp();
		// A failed load of the default material is retried only after some platform time, process-wide: move past
		// a wait that an earlier test began.
		MovePlatformClock(MaterialRetrySeconds);
		ColorCube = NewObject<UTextureCube>(GetTransientPackage(), TEXT("TC_Background"));
		CoverageCube = NewObject<UTextureCube>(GetTransientPackage(), TEXT("TC_Coverage"));
	}

	/// Everything the sphere needs, plus Change.
	ATKVBaseActor* SpawnBackground(const TFunction<void(ATKVBaseActor&)>& Change = nullptr)
	{
		return SpawnSplat(
			[&](ATKVBaseActor& A)
			{
				A.bPerformanceMode = true;
				A.BackgroundColorCube = ColorCube;
				// Chunk 0 is ordinary and chunk 1 is background; the tests rely on these indices,
				// which ChunkGSComponents shares.
				A.AdditionalChunks = {Chunk(0.f, UnitBox), Chunk(5.f, UnitBox)};
				// Runs last, so a case can override anything set above. An empty function, as in
				// the "everything" row, changes nothing.
				if (Change)
				{
					Change(A);
				}
			});
	}

	// Null when slot 0 holds no material or one that is not a dynamic instance.
	static UMaterialInstanceDynamic* SphereInstance(const ATKVBaseActor* Actor)
	{
		return Cast<UMaterialInstanceDynamic>(Actor->BackgroundSphereComponent->GetMaterial(0));
	}

	UTextureCube* ColorCube = nullptr;
	UTextureCube* CoverageCube = nullptr;
};

namespace
{
	struct FStandInRow
	{
		const char* What;
		TFunction<void(ATKVBaseActor&)> Change;
		bool bActive;
	};
	// The first row meets every condition and each later row breaks exactly one, so a failure
	// points at the condition that was ignored. The last row removes the asset itself and leaves
	// the actor's settings alone.
	const FStandInRow StandInRows[] = {
		{"everything", nullptr, true},
		{"performance mode off", [](ATKVBaseActor& A) { A.bPerformanceMode = false; }, false},
		{"sphere not allowed", [](ATKVBaseActor& A) { A.bUseBackgroundSphere = false; }, false},
		{"no colour cube", [](ATKVBaseActor& A) { A.BackgroundColorCube = nullptr; }, false},
		{"no background chunk", [](ATKVBaseActor& A) { A.AdditionalChunks[1].SortDistanceOffset = 0.f; }, false},
		{"no default material", [](ATKVBaseActor&) { FAssetFiles::RemoveAsset(DefaultMaterialPath); }, false},
	};

	void PrintTo(const FStandInRow& Case, std::ostream* Out)
	{
		*Out << Case.What;
	}
} // namespace

class FBackgroundSphereStandInTest : public FBackgroundSphereTest, public testing::WithParamInterface<FStandInRow>
{
};

TEST_P(FBackgroundSphereStandInTest, TheSphereStandsInOnlyWhenEverythingIsThere)
{
	const FStandInRow& Case = GetParam();
	ATKVBaseActor* Actor = SpawnBackground(Case.Change);
	EXPECT_EQ(Actor->BackgroundSphereComponent->GetVisibleFlag(), Case.bActive);
	// The sphere is switched through its visible flag alone, so this one stays false in every row.
	EXPECT_FALSE(Actor->BackgroundSphereComponent->bHiddenInGame);
	// The background chunk's clones give way to the sphere, every tick.
	Frame();
	// Read back from the actor because one row sets this offset to 0 in its Change.
	const bool bBackgroundChunk = Actor->AdditionalChunks[1].SortDistanceOffset > 0.f;
	EXPECT_EQ(Actor->ChunkGSComponents[1]->GetVisibleFlag(), !(Case.bActive && bBackgroundChunk));
	EXPECT_TRUE(Actor->ChunkGSComponents[0]->GetVisibleFlag());
}

INSTANTIATE_TEST_SUITE_P(Rows, FBackgroundSphereStandInTest, testing::ValuesIn(StandInRows),
						 [](const testing::TestParamInfo<FStandInRow>& Info) { return TestNameOf(Info.param.What); });

TEST_F(FBackgroundSphereTest, PlacementComesFromTheRadiusOrTheBackgroundChunks)
{
	struct FRow
	{
		const char* What;
		TFunction<void(ATKVBaseActor&)> Change;
		bool bVisible;
		FVector Location;
		double Scale;
	};
	// A scale of 1 stands for a radius of 50: the explicit radius of 1000 gives 1000 / 50 = 20.
	// That row also shows that a given radius brings its own centre, since the chunk boxes are
	// centred on the origin.
	const FRow Rows[] = {
		{"explicit radius",
		 [](ATKVBaseActor& A)
		 {
			 A.BackgroundRadius = 1000.f;
			 A.BackgroundCenter = FVector(0.0, 0.0, 500.0);
		 },
		 true, FVector(0.0, 0.0, 500.0), 20.0},
		{"union of the background chunks",
		 [](ATKVBaseActor& A)
		 {
			 // The chunk with offset 0 is left out despite its size, and the uninitialised box is
			 // skipped. The other two join to X -100..400, Y and Z -100..100: centre (150, 0, 0)
			 // and largest half-extent 250, so the scale is 250 / 50 = 5.
			 A.AdditionalChunks = {Chunk(0.f, FBox(FVector(-5000.0), FVector(5000.0))), Chunk(5.f, UnitBox),
								   Chunk(1.f, FBox(FVector(0.0, 0.0, 0.0), FVector(400.0, 100.0, 100.0))),
								   Chunk(2.f, FBox(ForceInit))};
		 },
		 true, FVector(150.0, 0.0, 0.0), 5.0},
		{"no valid background bounds",
		 [](ATKVBaseActor& A) {
			 A.AdditionalChunks = {Chunk(0.f, UnitBox), Chunk(5.f, FBox(ForceInit))};
		 },
		 false, FVector(0.0), 1.0},
		{"flat background bounds",
		 [](ATKVBaseActor& A) { A.AdditionalChunks = {Chunk(5.f, FBox(FVector(10.0), FVector(10.0)))}; }, false,
		 FVector(0.0), 1.0},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.What);
		ATKVBaseActor* Actor = SpawnBackground(Row.Change);
		const UStaticMeshComponent* Sphere = Actor->BackgroundSphereComponent;
		EXPECT_EQ(Sphere->GetVisibleFlag(), Row.bVisible);
		// The hidden rows expect the origin and a scale of 1, so unusable bounds must not reach
		// the transform; the flat box would otherwise give a scale of 0.
		EXPECT_TRUE(Sphere->GetRelativeLocation().Equals(Row.Location, 1e-6));
		EXPECT_TRUE(Sphere->GetRelativeScale3D().Equals(FVector(Row.Scale), 1e-6));
		Actor->Destroy();
	}
}

TEST_F(FBackgroundSphereTest, TheMaterialInstanceCarriesTheCubesAndFollowsTheChosenMaterial)
{
	ATKVBaseActor* Actor = SpawnBackground();
	UMaterialInstanceDynamic* Instance = SphereInstance(Actor);
	ASSERT_NE(Instance, nullptr);
	EXPECT_EQ(Instance->Parent->GetPathName(), FString(DefaultMaterialPath));
	EXPECT_EQ(Instance->GetOuter(), Actor);
	EXPECT_EQ(Instance->K2_GetTextureParameterValue(TEXT("BackgroundColor")), ColorCube);
	EXPECT_FLOAT_EQ(Instance->K2_GetScalarParameterValue(TEXT("UseCoverage")), 0.f);
	// With no coverage cube the parameter is not written at all, not even with null.
	EXPECT_EQ(Instance->GetParameterWriteCount(TEXT("BackgroundCoverage")), 0);

	// Same material: the instance stays and takes the coverage cube.
	Actor->BackgroundCoverageCube = CoverageCube;
	// Construction is run by hand so that the changed property reaches the sphere.
	Actor->OnConstruction(Actor->GetActorTransform());
	EXPECT_EQ(SphereInstance(Actor), Instance);
	EXPECT_EQ(Instance->K2_GetTextureParameterValue(TEXT("BackgroundCoverage")), CoverageCube);
	EXPECT_FLOAT_EQ(Instance->K2_GetScalarParameterValue(TEXT("UseCoverage")), 1.f);

	// Without the coverage cube again, the old one is left on the instance; only the switch says so.
	Actor->BackgroundCoverageCube = nullptr;
	Actor->OnConstruction(Actor->GetActorTransform());
	EXPECT_EQ(Instance->K2_GetTextureParameterValue(TEXT("BackgroundCoverage")), CoverageCube);
	EXPECT_FLOAT_EQ(Instance->K2_GetScalarParameterValue(TEXT("UseCoverage")), 0.f);

	// Another material: a new instance of it.
	UMaterial* Override = NewObject<UMaterial>(GetTransientPackage(), TEXT("M_OtherBackground"));
	Actor->BackgroundSphereMaterial = Override;
	Actor->OnConstruction(Actor->GetActorTransform());
	UMaterialInstanceDynamic* Replaced = SphereInstance(Actor);
	ASSERT_NE(Replaced, nullptr);
	EXPECT_NE(Replaced, Instance);
	EXPECT_EQ(Replaced->Parent, Override);

	// Performance mode off at the next update: hidden, instance kept.
	Actor->bPerformanceMode = false;
	Actor->OnConstruction(Actor->GetActorTransform());
	EXPECT_FALSE(Actor->BackgroundSphereComponent->GetVisibleFlag());
	EXPECT_EQ(SphereInstance(Actor), Replaced);
}

TEST_F(FBackgroundSphereTest, AFailedDefaultLoadIsRetriedAtMostEveryTwoSecondsOfPlatformTime)
{
	// Whole seconds from here on (the set-up moved the clock past any earlier wait), so the retry times compare
	// exactly.
	const double Start = std::ceil(FPlatformTime::Seconds());
	// Works because the fixture has already installed the manual clock. Rounding up also keeps the
	// clock from stepping back.
	FPlatformTime::SetManualSeconds(Start);
	// Must come before the spawn, so that the very first load fails and starts the wait.
	FAssetFiles::RemoveAsset(DefaultMaterialPath);
	ATKVBaseActor* Actor = SpawnBackground();
	// Construction and begin play both ask; only the first loads.
	EXPECT_EQ(FAssetFiles::GetLoadAttemptCount(DefaultMaterialPath), 1);
	EXPECT_FALSE(Actor->BackgroundSphereComponent->GetVisibleFlag());

	UMaterial* Material = nullptr;
	struct FRow
	{
		/// Platform seconds since the first load.
		double Seconds;
		bool bMakeAvailable;
		// Load attempts in total once this row's frame has run, the one at construction included.
		int32 Attempts;
		bool bChunkHidden;
	};
	// The failed try at 2.0 starts a new wait, so the asset that appears at 3.0 is not noticed
	// until 4.0. From then on the count stays at 3, because a loaded material is kept.
	const FRow Rows[] = {
		{1.9, false, 1, false}, {2.0, false, 2, false}, {3.0, true, 2, false},	 {3.99, false, 2, false},
		{4.0, false, 3, true},	{6.0, false, 3, true},	{100.0, false, 3, true},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Seconds);
		if (Row.bMakeAvailable)
		{
			Material = FAssetFiles::CreateAsset<UMaterial>(DefaultMaterialPath);
		}
		// Frame() does not move the manual clock, so the tick sees exactly this time.
		FPlatformTime::SetManualSeconds(Start + Row.Seconds);
		Frame();
		EXPECT_EQ(FAssetFiles::GetLoadAttemptCount(DefaultMaterialPath), Row.Attempts);
		EXPECT_EQ(Actor->ChunkGSComponents[1]->GetVisibleFlag(), !Row.bChunkHidden);
	}
	ASSERT_NE(Material, nullptr);

	// The loaded default is shared by every splat actor: a second one loads nothing.
	ATKVBaseActor* Second = SpawnBackground();
	EXPECT_EQ(FAssetFiles::GetLoadAttemptCount(DefaultMaterialPath), 3);
	ASSERT_NE(SphereInstance(Second), nullptr);
	EXPECT_EQ(SphereInstance(Second)->Parent, Material);
	EXPECT_TRUE(Second->BackgroundSphereComponent->GetVisibleFlag());
	// The first one's sphere only follows at its next update.
	EXPECT_FALSE(Actor->BackgroundSphereComponent->GetVisibleFlag());
}
