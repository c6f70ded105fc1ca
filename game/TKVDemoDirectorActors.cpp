// The director's calls on the spiders, their spawn volumes and the boss.
#include "TKVDemoDirector.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "TKVDemoDirectorShared.h"

#include "SpiderEnemy.h"
#include "SpiderSpawnVolume.h"
#if TKV_DIRECTOR_WITH_BOSS
#include "RampageEnemy.h"
#endif

void ATKVDemoDirector::FindSpawnVolumesAndBoss()
{
	UWorld* World = GetWorld();
	SpiderSpawners.RemoveAll([](const TObjectPtr<ASpiderSpawnVolume>& Volume) { return Volume == nullptr; });
	if (SpiderSpawners.IsEmpty() && World)
	{
		for (TActorIterator<ASpiderSpawnVolume> It(World); It; ++It)
		{
			SpiderSpawners.Add(*It);
		}
	}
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
#endif
}

void ATKVDemoDirector::BindSceneEvents()
{
	// An object-method binding: skipped once the director is gone, and removed at end play in any case.
	SpiderDiedHandle = SpiderDiedNotification.AddUObject(this, &ATKVDemoDirector::HandleSpiderDied);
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
	SpiderDiedNotification.Remove(SpiderDiedHandle);
	SpiderDiedHandle.Reset();
}

void ATKVDemoDirector::StartSpawnVolumes()
{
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
}

void ATKVDemoDirector::StopSpawnVolumes()
{
	for (ASpiderSpawnVolume* Volume : SpiderSpawners)
	{
		if (Volume)
		{
			Volume->StopSpawning();
		}
	}
}

void ATKVDemoDirector::KillAllSpiders()
{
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
