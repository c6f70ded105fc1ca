#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "DemoTimeline.generated.h"

class ASpiderEnemy;

/**
 * Prints the run's story for a person following a headless play-through: phase changes, kills with the count, the
 * boss's health in tenths, the player's health as it changes, deaths, the checkpoint, and the outcome when the
 * victory card comes up or the run ends before it. The HUD's own texts are printed by the executable as they change.
 */
UCLASS()
class ADemoTimeline : public AActor
{
	GENERATED_BODY()

public:
	ADemoTimeline();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaSeconds) override;

	/// Spiders whose death this world has seen.
	int32 GetKills() const { return Kills; }

private:
	void Print(const FString& Text) const;
	void HandleSpiderDied(ASpiderEnemy* Spider);
	void WatchBoss();
	void WatchPlayer();
	void WatchDirector();

	int32 LastPhase = -1;
	int32 Kills = 0;
	FDelegateHandle SpiderDiedHandle;
	int32 LastBossTenth = -1;
	float LastPlayerHealth = -1.f;
	bool bPlayerDead = false;
	int32 LastCheckpoint = -1;
	bool bOutcomePrinted = false;
};
