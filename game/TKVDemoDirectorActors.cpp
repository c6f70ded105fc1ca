// The director's calls on the spiders, their spawn volumes and the boss.
#include "TKVDemoDirector.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "TKVDemoDirectorShared.h"

#if TKV_DIRECTOR_WITH_SPIDERS
#include "SpiderEnemy.h"
#include "SpiderSpawnVolume.h"
#endif
#if TKV_DIRECTOR_WITH_BOSS
#include "RampageEnemy.h"
#endif

void ATKVDemoDirector::FindSpawnVolumesAndBoss()
{
	UWorld* World = GetWorld();
	SpiderSpawners.RemoveAll([](const TObjectPtr<ASpiderSpawnVolume>& Volume) { return Volume == nullptr; });
#if TKV_DIRECTOR_WITH_SPIDERS
	if (SpiderSpawners.IsEmpty() && World)
	{
		for (TActorIterator<ASpiderSpawnVolume> It(World); It; ++It)
		{
			SpiderSpawners.Add(*It);
		}
	}
#endif
	if (SpiderSpawner)
	{
		SpiderSpawners.AddUnique(SpiderSpawner);
	}
	else if (!SpiderSpawners.IsEmpty())
	{
		SpiderSpawner = SpiderSpawners[0];
	}

#if TKV_DIRECTOR_WITH_BOSS
	if (!Rampage && World)
	{
		TActorIterator<ARampageEnemy> It(World);
		Rampage = It ? *It : nullptr;
	}
#else
	(void)World;
#endif
}

void ATKVDemoDirector::BindSceneEvents()
{
#if TKV_DIRECTOR_WITH_SPIDERS
	// An object-method binding: skipped once the director is gone, and removed at end play in any case.
	SpiderDiedHandle = ASpiderEnemy::SpiderDiedNotification.AddUObject(this, &ATKVDemoDirector::HandleSpiderDied);
#endif
#if TKV_DIRECTOR_WITH_BOSS
	if (Rampage)
	{
		Rampage->OnEntranceLanded.AddUniqueDynamic(this, &ATKVDemoDirector::HandleRampageLanded);
		Rampage->OnRampageDied.AddUniqueDynamic(this, &ATKVDemoDirector::HandleRampageDied);
	}
#endif
}

void ATKVDemoDirector::UnbindSceneEvents()
{
#if TKV_DIRECTOR_WITH_SPIDERS
	ASpiderEnemy::SpiderDiedNotification.Remove(SpiderDiedHandle);
#endif
	SpiderDiedHandle.Reset();
}

void ATKVDemoDirector::StartSpawnVolumes()
{
#if TKV_DIRECTOR_WITH_SPIDERS
	for (ASpiderSpawnVolume* Volume : SpiderSpawners)
	{
		if (!Volume)
		{
			continue;
		}
		if (bOverrideSpawnerSettings)
		{
			Volume->MaxAlive = WaveMaxAlive;
			Volume->SpawnInterval = WaveSpawnInterval;
		}
		// 0: no limit; the wave ends on kills, not on a spawn count.
		Volume->TotalToSpawn = 0;
		Volume->StartSpawning();
	}
#endif
}

void ATKVDemoDirector::StopSpawnVolumes()
{
#if TKV_DIRECTOR_WITH_SPIDERS
	for (ASpiderSpawnVolume* Volume : SpiderSpawners)
	{
		if (Volume)
		{
			Volume->StopSpawning();
		}
	}
#endif
}

void ATKVDemoDirector::KillAllSpiders()
{
#if TKV_DIRECTOR_WITH_SPIDERS
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	// Collected first: a bursting spider may change the world's actor list.
	TArray<ASpiderEnemy*> Spiders;
	for (TActorIterator<ASpiderEnemy> It(World); It; ++It)
	{
		Spiders.Add(*It);
	}
	for (ASpiderEnemy* Spider : Spiders)
	{
		if (IsValid(Spider))
		{
			Spider->Explode(false);
		}
	}
#endif
}

AActor* ATKVDemoDirector::GetRampageActor() const
{
#if TKV_DIRECTOR_WITH_BOSS
	return Rampage.Get();
#else
	return nullptr;
#endif
}

USkeletalMeshComponent* ATKVDemoDirector::GetRampageMesh() const
{
#if TKV_DIRECTOR_WITH_BOSS
	return Rampage ? Rampage->GetMesh() : nullptr;
#else
	return nullptr;
#endif
}

bool ATKVDemoDirector::GetRampageHealth(float& OutHealth, float& OutMaxHealth) const
{
#if TKV_DIRECTOR_WITH_BOSS
	if (Rampage)
	{
		OutHealth = Rampage->GetHealth();
		OutMaxHealth = Rampage->MaxHealth;
		return true;
	}
#endif
	(void)OutHealth;
	(void)OutMaxHealth;
	return false;
}

void ATKVDemoDirector::StartRampageFight()
{
#if TKV_DIRECTOR_WITH_BOSS
	if (Rampage)
	{
		Rampage->StartFight();
	}
#endif
}

void ATKVDemoDirector::KillRampage()
{
#if TKV_DIRECTOR_WITH_BOSS
	// The death reaches HandleRampageDied through the boss's own broadcast.
	if (Rampage)
	{
		Rampage->Die();
	}
#endif
}

void ATKVDemoDirector::PlayRampageEntrance(const FVector& AppearAt, const FVector& WalkTo, const FVector& LeapTarget,
										   const FVector& LookAt)
{
#if TKV_DIRECTOR_WITH_BOSS
	if (Rampage)
	{
		Rampage->PlayEntrance(AppearAt, WalkTo, LeapTarget, LookAt);
	}
#else
	(void)AppearAt;
	(void)WalkTo;
	(void)LeapTarget;
	(void)LookAt;
#endif
}
