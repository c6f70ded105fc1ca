#pragma once

#include "CoreMinimal.h"
#include "CrawlTestFixture.h"
#include "SpiderEnemy.h"
#include "SpiderSpawnVolume.h"
#include "UObject/Object.h"

#include "SpiderTestFixture.generated.h"

class AHealthTestCharacter;
class UPlayerHealthComponent;

/// Records the spiders' state changes and deaths, and can burst every spider inside the death notification as the
/// director does at its kill goal.
UCLASS()
class USpiderTestListener : public UObject
{
	GENERATED_BODY()

public:
	/// "Died(<name>)" and "State(<old>,<new>)" in order.
	TArray<FString> Events;
	/// Inside the death notification, burst every spider of the world with Explode(false).
	bool bBurstAllOnDeath = false;

	UFUNCTION()
	void HandleStateChanged(ESpiderState OldState, ESpiderState NewState);

	void HandleDied(ASpiderEnemy* Spider);
	/// Binds the state changes of Spider.
	void Watch(ASpiderEnemy* Spider);
};

/// Reaches the spider's run-time state where no output shows it.
struct FSpiderEnemyTestAccess
{
	static float& StateTime(ASpiderEnemy& S) { return S.StateTime; }
	static float& SpeedFactor(ASpiderEnemy& S) { return S.SpeedFactor; }
	static FVector& TargetOffset(ASpiderEnemy& S) { return S.TargetOffset; }
	static float& DetourSign(ASpiderEnemy& S) { return S.DetourSign; }
	static float& DetourTime(ASpiderEnemy& S) { return S.DetourTime; }
	static float& NoiseSeed(ASpiderEnemy& S) { return S.NoiseSeed; }
	static float& TimeToNextPause(ASpiderEnemy& S) { return S.TimeToNextPause; }
	static float& PauseRemaining(ASpiderEnemy& S) { return S.PauseRemaining; }
	static float& EscapeTime(ASpiderEnemy& S) { return S.EscapeTime; }
	static FVector& EscapeDirection(ASpiderEnemy& S) { return S.EscapeDirection; }
	static float& SpinTurnAccum(ASpiderEnemy& S) { return S.SpinTurnAccum; }
	static float& SpinWindowTime(ASpiderEnemy& S) { return S.SpinWindowTime; }
	static FVector& SpinWindowStart(ASpiderEnemy& S) { return S.SpinWindowStart; }
	static float& OffSurfaceTime(ASpiderEnemy& S) { return S.OffSurfaceTime; }
	static float& StuckTimer(ASpiderEnemy& S) { return S.StuckTimer; }
	static FVector& StuckReference(ASpiderEnemy& S) { return S.StuckReference; }
	static float& AttackCheckTimer(ASpiderEnemy& S) { return S.AttackCheckTimer; }
	static FVector& LastSurfaceNormal(ASpiderEnemy& S) { return S.LastSurfaceNormal; }
	static float& EdgeCommitRemaining(ASpiderEnemy& S) { return S.EdgeCommitRemaining; }
	static float& WindUpDuration(ASpiderEnemy& S) { return S.WindUpDuration; }
	static float& HitFlashRemaining(ASpiderEnemy& S) { return S.HitFlashRemaining; }
	static FVector& LeapStart(ASpiderEnemy& S) { return S.LeapStart; }
	static FVector& LeapSurfaceNormal(ASpiderEnemy& S) { return S.LeapSurfaceNormal; }
	static bool& DeathTimerArmed(ASpiderEnemy& S) { return S.bDeathTimerArmed; }
	static const TArray<TObjectPtr<UMaterialInstanceDynamic>>& BodyMIDs(ASpiderEnemy& S) { return S.BodyMIDs; }
	static void SetState(ASpiderEnemy& S, ESpiderState NewState) { S.SetState(NewState); }
	static void UpdateCrawl(ASpiderEnemy& S, float Dt, AActor* Target) { S.UpdateCrawl(Dt, Target); }
	static void UpdateSpinCheck(ASpiderEnemy& S, float Dt, const FVector& T) { S.UpdateSpinCheck(Dt, T); }
	static void BeginWindUp(ASpiderEnemy& S, const FVector& T) { S.BeginWindUp(T); }
	static void BeginLeap(ASpiderEnemy& S, AActor* Target) { S.BeginLeap(Target); }
	static bool HasLineOfSight(ASpiderEnemy& S, AActor* Target) { return S.HasLineOfSight(Target); }
	static void HandleBallisticHit(ASpiderEnemy& S, const FHitResult& Hit) { S.HandleBallisticHit(Hit); }
};

/// Reaches the spawn volume's timer and search.
struct FSpiderSpawnVolumeTestAccess
{
	static const FTimerHandle& SpawnTimer(const ASpiderSpawnVolume& V) { return V.SpawnTimer; }
	static void SpawnTick(ASpiderSpawnVolume& V) { V.SpawnTick(); }
	static bool FindSpawnPoint(const ASpiderSpawnVolume& V, FVector& X, FVector& N) { return V.FindSpawnPoint(X, N); }
};

/**
 * A crawl world whose player is a character with the health component (the spiders' target), standing on a large
 * floor (top at z 0) unless a test builds its own level. The death notification is unbound after every test.
 */
class FSpiderWorldTest : public FCrawlWorldTest
{
protected:
	void SetUp() override;
	void TearDown() override;

	/// A floor of half size 3000 x 3000 with its top at z 0.
	void AddFloor();
	/// A spider at Location and Rotation (it attaches to the nearest surface in its begin play).
	ASpiderEnemy* SpawnSpider(const FVector& Location, const FRotator& Rotation = FRotator::ZeroRotator);
	/// Moves the player character to Location (its capsule centre) and stops it.
	void PlacePlayer(const FVector& Location);
	/// The player character.
	AHealthTestCharacter* Player() const;
	/// The player's health component.
	UPlayerHealthComponent* PlayerHealth() const;

	/// A spawn volume at Location (not started: bAutoStart off unless bAutoStart), begin play run.
	ASpiderSpawnVolume* SpawnVolume(const FVector& Location, bool bAutoStart = false, float StartDelay = 0.f);

	/// The listener (created in SetUp), bound to SpiderDiedNotification.
	USpiderTestListener* Listener = nullptr;
};
