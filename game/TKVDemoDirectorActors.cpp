// The director's calls on the spiders, their spawn volumes and the boss.
#include "TKVDemoDirector.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "RampageEnemy.h"
#include "SpiderEnemy.h"
#include "SpiderSpawnVolume.h"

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

	if (!Rampage && World)
	{
		TActorIterator<ARampageEnemy> It(World);
		Rampage = It ? *It : nullptr;
	}
}

void ATKVDemoDirector::BindSceneEvents()
{
	// An object-method binding: skipped once the director is gone, and removed at end play in any case.
	SpiderDiedHandle = SpiderDiedNotification.AddUObject(this, &ATKVDemoDirector::HandleSpiderDied);
	if (Rampage)
	{
		Rampage->OnEntranceLanded.AddUniqueDynamic(this, &ATKVDemoDirector::HandleRampageLanded);
		Rampage->OnRampageDied.AddUniqueDynamic(this, &ATKVDemoDirector::HandleRampageDied);
	}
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
	return Rampage.Get();
}

USkeletalMeshComponent* ATKVDemoDirector::GetRampageMesh() const
{
	return Rampage ? Rampage->GetMesh() : nullptr;
}

bool ATKVDemoDirector::GetRampageHealth(float& OutHealth, float& OutMaxHealth) const
{
	if (Rampage)
	{
		OutHealth = Rampage->GetHealth();
		OutMaxHealth = Rampage->MaxHealth;
		return true;
	}
	return false;
}

void ATKVDemoDirector::StartRampageFight()
{
	if (Rampage)
	{
		Rampage->StartFight();
	}
}

void ATKVDemoDirector::KillRampage()
{
	// The death reaches HandleRampageDied through the boss's own broadcast.
	if (Rampage)
	{
		Rampage->Die();
	}
}

void ATKVDemoDirector::PlayRampageEntrance(const FVector& AppearAt, const FVector& WalkTo, const FVector& LeapTarget,
										   const FVector& LookAt)
{
	if (Rampage)
	{
		Rampage->PlayEntrance(AppearAt, WalkTo, LeapTarget, LookAt);
	}
}
