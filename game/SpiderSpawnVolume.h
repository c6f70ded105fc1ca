#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "SpiderSpawnVolume.generated.h"

class ASpiderEnemy;
class UBoxComponent;

/**
 * A placed box that feeds spiders into the level: on a looping timer it keeps up to MaxAlive of its own spiders
 * alive, optionally stops after TotalToSpawn, and places each new spider on a random floor, wall or ceiling inside
 * the box, away from the player and facing roughly toward the player. It never ticks.
 */
UCLASS()
class DUSKVALE_API ASpiderSpawnVolume : public AActor
{
	GENERATED_BODY()

public:
	ASpiderSpawnVolume();
	virtual ~ASpiderSpawnVolume() override;

	/// The spawn region (its extent, rotation and scale all count).
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Spawn")
	TObjectPtr<UBoxComponent> Box;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spawn")
	TSubclassOf<ASpiderEnemy> SpiderClass;

	/// Most spawned spiders alive at once.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spawn")
	int32 MaxAlive = 20;

	/// Total spawn budget; 0 or less means unlimited.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spawn")
	int32 TotalToSpawn = 0;

	/// Seconds between spawn passes (taken at the next StartSpawning).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spawn")
	float SpawnInterval = 0.5f;

	/// Spawn attempts per pass.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spawn")
	int32 SpawnBatch = 1;

	/// Start at begin play.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spawn")
	bool bAutoStart = true;

	/// Delay of the automatic start, seconds.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spawn")
	float StartDelay = 0.f;

	/// No spawn point closer than this to the player pawn, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spawn")
	float MinDistanceFromPlayer = 600.f;

	/// When above 0, passes are skipped while the player pawn is farther than this from the volume (or absent), cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spawn")
	float ActivationDistance = 0.f;

	/// Only surfaces whose normal faces the box centre.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spawn")
	bool bOnlyFacesTowardCenter = true;

	/// Only points visible from the box centre.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spawn")
	bool bRequireVisibleFromCenter = true;

	/// Relative share of downward search rays.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spawn")
	float FloorWeight = 1.f;

	/// Relative share of horizontal search rays.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spawn")
	float WallWeight = 1.f;

	/// Relative share of upward search rays.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spawn")
	float CeilingWeight = 1.f;

	/// (Re)starts the looping spawn timer: a pass every SpawnInterval seconds, the first at the next timer tick.
	UFUNCTION(BlueprintCallable, Category = "Spawn")
	void StartSpawning();

	/// Stops the spawn timer; spiders already spawned are untouched.
	UFUNCTION(BlueprintCallable, Category = "Spawn")
	void StopSpawning();

	/// One spawn attempt, not limited by MaxAlive or TotalToSpawn; the spider or null.
	UFUNCTION(BlueprintCallable, Category = "Spawn")
	ASpiderEnemy* SpawnOne();

	/// Spawned spiders that still exist (an exploded spider counts until it is destroyed 0.1 s later).
	UFUNCTION(BlueprintPure, Category = "Spawn")
	int32 GetAliveCount() const { return AliveSpiders.Num(); }

	/// Successful spawns so far (never reset).
	UFUNCTION(BlueprintPure, Category = "Spawn")
	int32 GetSpawnedCount() const { return SpawnedCount; }

	virtual void BeginPlay() override;

private:
	friend struct FSpiderSpawnVolumeTestAccess;

	UFUNCTION()
	void HandleSpiderDestroyed(AActor* DestroyedActor);

	/// One pass of the spawn timer.
	void SpawnTick();
	/// A random crawlable-looking surface point inside the box (up to 48 tries): its location and normal.
	bool FindSpawnPoint(FVector& OutLocation, FVector& OutNormal) const;

	TArray<TWeakObjectPtr<ASpiderEnemy>> AliveSpiders;
	int32 SpawnedCount = 0;
	FTimerHandle SpawnTimer;
};
