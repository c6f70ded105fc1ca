#include "SpiderTestFixture.h"

#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Headless/RandomSource.h"
#include "SpiderCrawlMovementComponent.h"
#include "TimerManager.h"

#include <array>

namespace
{
	using FVolumeAccess = FSpiderSpawnVolumeTestAccess;

	/// The default box (1000 x 1000 x 500) standing on the floor, its centre at z 250: only the floor lies inside.
	const FVector FloorBoxCentre(0.0, 0.0, 250.0);

	class FSpiderSpawnVolumeTest : public FSpiderWorldTest
	{
	protected:
		void SetUp() override
		{
			FSpiderWorldTest::SetUp();
			AddFloor();
			PlacePlayer(FVector(2500.0, 0.0, 90.0));
		}

		bool TimerActive(const ASpiderSpawnVolume& Volume) const
		{
			return World()->GetTimerManager().IsTimerActive(FVolumeAccess::SpawnTimer(Volume));
		}

		int32 SpiderCount() const
		{
			int32 Count = 0;
			for (TActorIterator<ASpiderEnemy> It(World()); It; ++It)
			{
				++Count;
			}
			return Count;
		}
	};

	struct FBudgetCase
	{
		const char* Name;
		int32 Total;
		int32 Batch;
		/// SpawnedCount after each pass, and the pass after which the timer is stopped (1-based).
		std::vector<int32> CountAfterPass;
		int32 StopPass;
	};

	class FSpiderSpawnBudgetTest : public FSpiderSpawnVolumeTest, public testing::WithParamInterface<FBudgetCase>
	{
	};
} // namespace

TEST_F(FSpiderSpawnVolumeTest, DefaultsAndTheBox)
{
	ASpiderSpawnVolume* Volume = SpawnVolume(FloorBoxCentre);
	EXPECT_EQ(Volume->GetRootComponent(), Volume->Box);
	EXPECT_EQ(Volume->Box->GetUnscaledBoxExtent(), FVector(500.0, 500.0, 250.0));
	EXPECT_EQ(Volume->Box->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
	EXPECT_EQ(Volume->Box->ShapeColor, FColor(255, 120, 0, 255));
	EXPECT_EQ(Volume->SpiderClass.Get(), ASpiderEnemy::StaticClass());
	EXPECT_EQ(Volume->MaxAlive, 20);
	EXPECT_TRUE(GetDefault<ASpiderSpawnVolume>()->bAutoStart);
	EXPECT_FALSE(Volume->PrimaryActorTick.bCanEverTick);
}

TEST_F(FSpiderSpawnVolumeTest, SpidersArePlacedOnTheFloorInsideTheBoxFacingThePlayer)
{
	ASpiderSpawnVolume* Volume = SpawnVolume(FloorBoxCentre);
	for (int32 Index = 0; Index < 8; ++Index)
	{
		ASpiderEnemy* Spider = Volume->SpawnOne();
		ASSERT_NE(Spider, nullptr);
		const FVector At = Spider->GetActorLocation();
		EXPECT_LE(FMath::Abs(At.X), 505.0);
		EXPECT_LE(FMath::Abs(At.Y), 505.0);
		EXPECT_NEAR(At.Z, 30.5, 0.5) << "attached to the floor it was placed 40 cm above";
		EXPECT_EQ(Spider->GetOwner(), Volume);
		EXPECT_EQ(Spider->CrawlMovement->MoveMode, ESpiderMoveMode::Crawl);
		const FVector ToPlayer = (PlayerPawn()->GetActorLocation() - At) * FVector(1.0, 1.0, 0.0);
		const double Cosine = Spider->GetActorForwardVector() | ToPlayer.GetSafeNormal();
		EXPECT_GE(Cosine, FMath::Cos(FMath::DegreesToRadians(20.0)) - 1e-6);
	}
	EXPECT_EQ(Volume->GetSpawnedCount(), 8);
	EXPECT_EQ(Volume->GetAliveCount(), 8);
}

TEST_F(FSpiderSpawnVolumeTest, ABoxWithNoSurfaceInsideSpawnsNothing)
{
	ASpiderSpawnVolume* Volume = SpawnVolume(FVector(0.0, 0.0, 2000.0));
	FVector X;
	FVector N;
	EXPECT_FALSE(FVolumeAccess::FindSpawnPoint(*Volume, X, N));
	EXPECT_EQ(Volume->SpawnOne(), nullptr);
	EXPECT_EQ(Volume->GetSpawnedCount(), 0);
	EXPECT_EQ(SpiderCount(), 0);
}

TEST_F(FSpiderSpawnVolumeTest, PointsNearThePlayerAreRejected)
{
	FMath::RandInit(3);
	ASpiderSpawnVolume* Volume = SpawnVolume(FloorBoxCentre);
	PlacePlayer(FVector(500.0, 0.0, 90.0));
	Volume->MinDistanceFromPlayer = 5000.f;
	EXPECT_EQ(Volume->SpawnOne(), nullptr);
	Volume->MinDistanceFromPlayer = 600.f;
	ASpiderEnemy* Spider = Volume->SpawnOne();
	ASSERT_NE(Spider, nullptr);
	EXPECT_GE(FVector::Dist(Spider->GetActorLocation() - FVector(0.0, 0.0, 30.5), PlayerPawn()->GetActorLocation()),
			  600.0 - 1.0);
}

TEST_F(FSpiderSpawnVolumeTest, WithAllWeightsZeroOnlyCeilingRaysAreCast)
{
	ASpiderSpawnVolume* Volume = SpawnVolume(FloorBoxCentre);
	Volume->FloorWeight = 0.f;
	Volume->WallWeight = 0.f;
	Volume->CeilingWeight = 0.f;
	EXPECT_EQ(Volume->SpawnOne(), nullptr) << "no ceiling inside the box";
	AddBox(FVector(0.0, 0.0, 450.0), FVector(600.0, 600.0, 20.0));
	ASpiderEnemy* Spider = Volume->SpawnOne();
	ASSERT_NE(Spider, nullptr);
	EXPECT_LT(Spider->CrawlMovement->SurfaceNormal.Z, -0.9);
}

TEST_F(FSpiderSpawnVolumeTest, AConstantRandomSourceEndsInTheFixedFacing)
{
	// Floor rays only, the player straight above the spawn point: the facing is left to the random loop, which a
	// source stuck near 0.5 would never leave.
	ASpiderSpawnVolume* Volume = SpawnVolume(FloorBoxCentre);
	Volume->WallWeight = 0.f;
	Volume->CeilingWeight = 0.f;
	// Exactly above the point the constant draws give.
	const double Offset = 500.0 * double(2.f * (16384.f / 32767.f) - 1.f);
	PlacePlayer(FVector(Offset, Offset, 900.0));
	std::vector<int32> Constant(5000, 16384);
	UE::Random::FScriptedRandom Script(Constant);
	ASpiderEnemy* Spider = Volume->SpawnOne();
	ASSERT_NE(Spider, nullptr);
	EXPECT_LT(Spider->GetActorForwardVector().X, -0.99) << "N x (0, 1, 0) on a floor";
}

namespace
{
	/// The random facing: the first triple drawn (x, y, z raw values) and the forward axis the spider ends with.
	struct FFacingCase
	{
		const char* Name;
		std::array<int32, 3> FirstTriple;
		FVector Forward;
	};

	class FSpiderSpawnFacingTest : public FSpiderSpawnVolumeTest, public testing::WithParamInterface<FFacingCase>
	{
	};

	constexpr int32 Half = 16384;							  // 2r - 1 is (nearly) 0
	constexpr int32 Most = UE::Random::RawForFraction(0.95);  // 2r - 1 is 0.9
	constexpr int32 Least = UE::Random::RawForFraction(0.05); // 2r - 1 is -0.9
} // namespace

TEST_P(FSpiderSpawnFacingTest, TheFirstAcceptedRandomDirectionDecides)
{
	const FFacingCase& Case = GetParam();
	// Floor rays only, the player straight above the spawn point, so the facing is left to the random direction.
	ASpiderSpawnVolume* Volume = SpawnVolume(FloorBoxCentre);
	Volume->WallWeight = 0.f;
	Volume->CeilingWeight = 0.f;
	const double Offset = 500.0 * double(2.f * (float(Half) / 32767.f) - 1.f);
	PlacePlayer(FVector(Offset, Offset, 900.0));
	// Search: z, y, x, ray kind; the facing's angle; the first triple; then a second triple along -Y that only a
	// loop going on past the first accepted draw would reach.
	UE::Random::FScriptedRandom Script({Half, Half, Half, Half, Half, Case.FirstTriple[0], Case.FirstTriple[1],
										Case.FirstTriple[2], Half, Least, Half});
	ASpiderEnemy* Spider = Volume->SpawnOne();
	ASSERT_NE(Spider, nullptr);
	EXPECT_GT(Spider->GetActorForwardVector() | Case.Forward, 0.99)
		<< TCHAR_TO_UTF8(*Spider->GetActorForwardVector().ToString());
}

INSTANTIATE_TEST_SUITE_P(
	Draws, FSpiderSpawnFacingTest,
	testing::Values(
		// (0, 0, 0.9) lies along the floor's normal: its projection vanishes and N x (0, 1, 0) takes over.
		FFacingCase{"AlongTheNormalTakesTheFixedFacing", {Half, Half, Most}, FVector(-1.0, 0.0, 0.0)},
		// (0.9, 0, 0): x is the first draw.
		FFacingCase{"DrawnXThenYThenZ", {Most, Half, Half}, FVector(1.0, 0.0, 0.0)}),
	[](const testing::TestParamInfo<FFacingCase>& Info) { return std::string(Info.param.Name); });

TEST_F(FSpiderSpawnVolumeTest, TheDefaultsTopUpOneSpiderEveryHalfSecondUpToTheLimit)
{
	ASpiderSpawnVolume* Volume = SpawnVolume(FloorBoxCentre);
	Volume->MaxAlive = 3;
	Volume->StartSpawning();
	// A timer set between frames starts counting at the next timer tick: its zero first delay ends at the one after.
	Frames(2);
	EXPECT_EQ(Volume->GetAliveCount(), 1);
	Frames(31);
	EXPECT_EQ(Volume->GetAliveCount(), 2);
	Frames(62);
	EXPECT_EQ(Volume->GetAliveCount(), 3);
	EXPECT_EQ(Volume->GetSpawnedCount(), 3);
	// Destroying one makes room at the next pass.
	TActorIterator<ASpiderEnemy> It(World());
	ASSERT_TRUE(static_cast<bool>(It));
	It->Destroy();
	EXPECT_EQ(Volume->GetAliveCount(), 2);
	Frames(32);
	EXPECT_EQ(Volume->GetAliveCount(), 3);
	EXPECT_EQ(Volume->GetSpawnedCount(), 4);
	Volume->StopSpawning();
	Frames(60);
	EXPECT_EQ(Volume->GetSpawnedCount(), 4);
	EXPECT_EQ(SpiderCount(), 3) << "stopping removes no spider";
}

TEST_P(FSpiderSpawnBudgetTest, TheBudgetStopsTheTimer)
{
	const FBudgetCase& Case = GetParam();
	ASpiderSpawnVolume* Volume = SpawnVolume(FloorBoxCentre);
	Volume->TotalToSpawn = Case.Total;
	Volume->SpawnBatch = Case.Batch;
	Volume->StartSpawning();
	for (int32 Pass = 1; Pass <= int32(Case.CountAfterPass.size()); ++Pass)
	{
		FVolumeAccess::SpawnTick(*Volume);
		EXPECT_EQ(Volume->GetSpawnedCount(), Case.CountAfterPass[Pass - 1]) << "pass " << Pass;
		EXPECT_EQ(TimerActive(*Volume), Pass < Case.StopPass) << "pass " << Pass;
	}
}

INSTANTIATE_TEST_SUITE_P(Budgets, FSpiderSpawnBudgetTest,
						 testing::Values(FBudgetCase{"FiveByThree", 5, 3, {3, 5}, 2},
										 FBudgetCase{"FiveByOne", 5, 1, {1, 2, 3, 4, 5, 5}, 6},
										 FBudgetCase{"Unlimited", 0, 2, {2, 4, 6}, 99}),
						 [](const testing::TestParamInfo<FBudgetCase>& Info) { return std::string(Info.param.Name); });

TEST_F(FSpiderSpawnVolumeTest, AnExplodedSpiderCountsUntilItIsDestroyed)
{
	ASpiderSpawnVolume* Volume = SpawnVolume(FloorBoxCentre);
	ASpiderEnemy* Spider = Volume->SpawnOne();
	ASSERT_NE(Spider, nullptr);
	Spider->Explode(false);
	Frame();
	EXPECT_EQ(Volume->GetAliveCount(), 1);
	Frames(8);
	EXPECT_EQ(Volume->GetAliveCount(), 0);
	EXPECT_EQ(Volume->GetSpawnedCount(), 1);
}

TEST_F(FSpiderSpawnVolumeTest, StopSpawningDoesNotCancelADelayedAutomaticStart)
{
	ASpiderSpawnVolume* Volume = SpawnVolume(FloorBoxCentre, true, 0.5f);
	Volume->StopSpawning();
	Frames(20);
	EXPECT_EQ(Volume->GetSpawnedCount(), 0);
	Frames(20);
	EXPECT_EQ(Volume->GetSpawnedCount(), 1);
}

TEST_F(FSpiderSpawnVolumeTest, AnActivationDistanceWaitsForThePlayer)
{
	ASpiderSpawnVolume* Volume = SpawnVolume(FloorBoxCentre);
	Volume->ActivationDistance = 1000.f;
	FVolumeAccess::SpawnTick(*Volume);
	EXPECT_EQ(Volume->GetSpawnedCount(), 0);
	PlacePlayer(FVector(900.0, 0.0, 90.0));
	FVolumeAccess::SpawnTick(*Volume);
	EXPECT_EQ(Volume->GetSpawnedCount(), 1);
}

namespace
{
	/// One scripted search try: the draws z, y, x, ray kind and (wall rays) angle, and the geometry it meets.
	struct FSearchCase
	{
		const char* Name;
		std::vector<int32> FirstTry;
		/// Blocks added: centre and half extent.
		std::vector<std::pair<FVector, FVector>> Blocks;
		FVector PlayerAt;
		bool bAccepted;
	};

	class FSpiderSpawnSearchTest : public FSpiderSpawnVolumeTest, public testing::WithParamInterface<FSearchCase>
	{
	};

	constexpr int32 Mid = 16384; // 2r - 1 is (nearly) 0; r * 3 is 1.5 (a wall ray)
	constexpr int32 Top = 32767; // 2r - 1 is 1; r * 3 is 3 (a ceiling ray)
	const FVector FarPlayer(2500.0, 0.0, 90.0);
} // namespace

TEST_P(FSpiderSpawnSearchTest, EachRuleRejectsItsHit)
{
	const FSearchCase& Case = GetParam();
	ASpiderSpawnVolume* Volume = SpawnVolume(FloorBoxCentre);
	for (const auto& [Centre, Extent] : Case.Blocks)
	{
		AddBox(Centre, Extent);
	}
	PlacePlayer(Case.PlayerAt);
	// The first try as given; the other 47 cast ceiling rays from the middle of the box's +X face into nothing.
	std::vector<int32> Script = Case.FirstTry;
	for (int32 Try = 1; Try < 48; ++Try)
	{
		Script.insert(Script.end(), {Mid, Mid, Top, Top});
	}
	UE::Random::FScriptedRandom Scripted(Script);
	FVector X;
	FVector N;
	EXPECT_EQ(FVolumeAccess::FindSpawnPoint(*Volume, X, N), Case.bAccepted);
	if (!Case.bAccepted)
	{
		EXPECT_EQ(UE::Random::GetScriptRemaining(), 0) << "all 48 tries ran";
	}
}

INSTANTIATE_TEST_SUITE_P(Rules, FSpiderSpawnSearchTest,
						 testing::Values(FSearchCase{"FloorBelowTheCentre", {Mid, Mid, Mid, 0}, {}, FarPlayer, true},
										 FSearchCase{"WallJustInside",
													 {Mid, Mid, Mid, Mid, 0},
													 {{FVector(554.0, 0.0, 250.0), FVector(50.0, 600.0, 300.0)}},
													 FarPlayer,
													 true},
										 FSearchCase{"WallOutsideBeyondFive",
													 {Mid, Mid, Mid, Mid, 0},
													 {{FVector(560.0, 0.0, 250.0), FVector(50.0, 600.0, 300.0)}},
													 FarPlayer,
													 false},
										 FSearchCase{
											 "NearThePlayer", {Mid, Mid, Mid, 0}, {}, FVector(0.0, 0.0, 90.0), false},
										 FSearchCase{"FacingAway",
													 {Top, Mid, Mid, 0},
													 {{FVector(0.0, 0.0, 410.0), FVector(50.0, 50.0, 10.0)}},
													 FarPlayer,
													 false},
										 FSearchCase{"HiddenFromTheCentre",
													 {Mid, Mid, Top, 0},
													 {{FVector(250.0, 0.0, 130.0), FVector(20.0, 20.0, 20.0)}},
													 FarPlayer,
													 false}),
						 [](const testing::TestParamInfo<FSearchCase>& Info) { return std::string(Info.param.Name); });
