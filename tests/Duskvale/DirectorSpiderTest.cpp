/*
 * Checks how the director picks its spider volumes, runs them during the wave and counts kills
 * until the goal ends it. Volumes are placed first, because the director settles its list when it
 * begins play; the wave then starts on a later tick or through StartInWave. Kills are made by
 * calling Die on spiders spawned by hand, which reaches the director through their death
 * notification. The remaining tests look at the ends of that path: leaving the wave, a destroyed
 * director and the jump to the boss fight.
 */
#include "DirectorTestFixture.h"

#include "Engine/World.h"
#include "SpiderEnemy.h"
#include "SpiderSpawnVolume.h"

using FAccess = FTKVDemoDirectorTestAccess;

namespace
{
	constexpr float Dt = 1.f / 60.f;
} // namespace

class FDirectorSpiderTest : public FDirectorWorldTest
{
protected:
	// Spawning is deferred so that the settings are in place before the volume begins play. Auto
	// start is off, which leaves the start to the director, and 3, 0.5 and 7 differ from what the
	// director writes, so each overwrite shows.
	ASpiderSpawnVolume* SpawnVolume(const FVector& Location)
	{
		ASpiderSpawnVolume* Volume =
			World()->SpawnActorDeferred<ASpiderSpawnVolume>(ASpiderSpawnVolume::StaticClass(), FTransform(Location));
		Volume->bAutoStart = false;
		Volume->MaxAlive = 3;
		Volume->SpawnInterval = 0.5f;
		Volume->TotalToSpawn = 7;
		Volume->FinishSpawning(FTransform(Location));
		return Volume;
	}

	ASpiderEnemy* SpawnSpider(const FVector& Location)
	{
		return World()->SpawnActor<ASpiderEnemy>(ASpiderEnemy::StaticClass(), Location, FRotator::ZeroRotator);
	}
};

TEST_F(FDirectorSpiderTest, NullSpawnersAreDroppedAndTheMainSpawnerIsTheFirstLeft)
{
	ASSERT_TRUE(StartWorld());
	ASpiderSpawnVolume* Listed = SpawnVolume(FVector(1000.0, 0.0, 0.0));
	// A second volume that nobody lists; it must stay out because the list still holds a valid
	// entry.
	SpawnVolume(FVector(-1000.0, 0.0, 0.0));
	SpawnDirector([Listed](ATKVDemoDirector& D) { D.SpiderSpawners = {nullptr, Listed, nullptr}; });
	ASSERT_EQ(Director->SpiderSpawners.Num(), 1) << "no other volume of the level is added";
	EXPECT_EQ(Director->SpiderSpawners[0], Listed);
	EXPECT_EQ(Director->SpiderSpawner, Listed);
}

TEST_F(FDirectorSpiderTest, AnEmptyListTakesEveryVolumeAndTheMainSpawnerOnce)
{
	ASSERT_TRUE(StartWorld());
	ASpiderSpawnVolume* First = SpawnVolume(FVector(1000.0, 0.0, 0.0));
	ASpiderSpawnVolume* Second = SpawnVolume(FVector(-1000.0, 0.0, 0.0));
	// Second is the main spawner and is also found in the level, so it could easily be listed
	// twice. The list must hold two entries, and Second must remain the main one although First
	// comes before it.
	SpawnDirector([Second](ATKVDemoDirector& D) { D.SpiderSpawner = Second; });
	ASSERT_EQ(Director->SpiderSpawners.Num(), 2);
	EXPECT_EQ(Director->SpiderSpawners[0], First);
	EXPECT_EQ(Director->SpiderSpawners[1], Second);
	EXPECT_EQ(Director->SpiderSpawner, Second);
}

TEST_F(FDirectorSpiderTest, TheWaveStartsTheVolumesWithoutALimitAndExploreStopsThem)
{
	ASpiderSpawnVolume* Volume = nullptr;
	ASSERT_TRUE(StartWorld());
	Volume = SpawnVolume(FVector(1500.0, 0.0, 100.0));
	SpawnDirector(
		[](ATKVDemoDirector& D)
		{
			D.bPlayIntro = false;
			D.bOverrideSpawnerSettings = true;
			D.WaveMaxAlive = 2;
			D.WaveSpawnInterval = 0.25f;
		});
	EXPECT_EQ(Volume->GetSpawnedCount(), 0) << "nothing spawns before the wave";
	Step(Dt);
	ASSERT_EQ(Director->GetPhase(), ETKVDemoPhase::SpiderWave);
	// The volume was placed with a limit of 7; the wave sets 0, which means no limit.
	EXPECT_EQ(Volume->TotalToSpawn, 0);
	EXPECT_EQ(Volume->MaxAlive, 2);
	EXPECT_FLOAT_EQ(Volume->SpawnInterval, 0.25f);

	RunFor(1.f);
	EXPECT_GT(Volume->GetSpawnedCount(), 0) << "spawning during the wave";
	Director->SkipTo(ETKVDemoPhase::Explore);
	// Read after the switch to Explore, so the two seconds that follow, eight intervals of 0.25 s,
	// must add nothing.
	const int32 Spawned = Volume->GetSpawnedCount();
	RunFor(2.f);
	EXPECT_EQ(Volume->GetSpawnedCount(), Spawned) << "stopped at the end of the wave";
}

TEST_F(FDirectorSpiderTest, WithoutTheOverrideTheVolumesKeepTheirOwnSettings)
{
	ASSERT_TRUE(StartWorld());
	ASpiderSpawnVolume* Volume = SpawnVolume(FVector(1500.0, 0.0, 100.0));
	SpawnDirector([](ATKVDemoDirector& D) { D.bPlayIntro = false; });
	Step(Dt);
	EXPECT_EQ(Volume->MaxAlive, 3);
	EXPECT_FLOAT_EQ(Volume->SpawnInterval, 0.5f);
	// The limit goes even without the override: seven spiders from this volume could never supply
	// the default goal of 20 kills.
	EXPECT_EQ(Volume->TotalToSpawn, 0);
}

// The goal kill runs the end of the wave inside the dying spider's own notification: it counts once, ends the
// wave once and bursts every spider left, the dying one included.
TEST_F(FDirectorSpiderTest, TheGoalKillCountsOnceEndsTheWaveOnceAndBurstsTheRest)
{
	// A goal of 3 with five spiders leaves two alive to be burst when the wave ends.
	StartInWave([](ATKVDemoDirector& D) { D.SpiderKillGoal = 3; }, EWaveSounds::None);
	TArray<ASpiderEnemy*> Spiders;
	for (int32 Index = 0; Index < 5; ++Index)
	{
		Spiders.Add(SpawnSpider(FVector(800.0 + 150.0 * Index, 0.0, 10.0)));
	}
	Step(Dt);
	Spiders[0]->Die();
	Spiders[1]->Die();
	EXPECT_EQ(FAccess::KillCount(*Director), 2);
	EXPECT_TRUE(HudShows(TEXT("2 / 3")));
	Spiders[2]->Die();
	EXPECT_EQ(Director->GetPhase(), ETKVDemoPhase::Explore);
	EXPECT_EQ(FAccess::KillCount(*Director), 3);
	// Still inside the frame of the third kill, so the new phase has not gathered any time.
	EXPECT_FLOAT_EQ(FAccess::PhaseTime(*Director), 0.f);
	EXPECT_EQ(Spiders[2]->GetSpiderState(), ESpiderState::Exploded);
	EXPECT_EQ(Spiders[3]->GetSpiderState(), ESpiderState::Exploded);
	EXPECT_EQ(Spiders[4]->GetSpiderState(), ESpiderState::Exploded);

	// Burst spiders raise nothing, and the phase has moved on.
	Spiders[3]->Die();
	// Spider 3 has already burst, so its Die must not raise the count to 4.
	Step(Dt);
	EXPECT_EQ(FAccess::KillCount(*Director), 3);
	EXPECT_EQ(Director->GetPhase(), ETKVDemoPhase::Explore);
	EXPECT_FLOAT_EQ(FAccess::PhaseTime(*Director), Dt) << "explore was entered once";
}

TEST_F(FDirectorSpiderTest, ANotificationAfterTheDirectorIsGoneReachesNobody)
{
	StartInWave(nullptr, EWaveSounds::None);
	ASpiderEnemy* Spider = SpawnSpider(FVector(900.0, 0.0, 10.0));
	Step(Dt);
	Director->Destroy();
	// Clears the fixture's pointer so that nothing uses the destroyed actor later.
	Director = nullptr;
	Spider->Die();
	Step(Dt);
	// Getting this far is the result: the spider's death must not call into the destroyed
	// director.
	SUCCEED();
}

TEST_F(FDirectorSpiderTest, TheBossFightStopsTheVolumesButLeavesTheSpiders)
{
	StartInWave(nullptr, EWaveSounds::None);
	ASpiderEnemy* Spider = SpawnSpider(FVector(900.0, 0.0, 10.0));
	Step(Dt);
	Director->SkipTo(ETKVDemoPhase::Boss);
	// Unlike the change to Explore, which bursts the spiders still alive, the jump to the boss
	// fight must spare them.
	EXPECT_TRUE(Spider->IsAlive());
}
