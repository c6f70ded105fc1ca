#pragma once

#include "CoreMinimal.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "TKVDemoProgressSubsystem.generated.h"

/**
 * The demo's state that outlives a level: the in-memory checkpoint. When the game instance starts it also picks the
 * engine's overall scalability level once, from the hardware benchmark, and records in the game user settings file
 * that it did, so later starts keep the player's level. "-TKVDetectScalability" forces the detection again,
 * "-TKVNoAutoScalability" skips it (and wins when both are given).
 */
UCLASS()
class DUSKVALE_API UTKVDemoProgressSubsystem : public UGameInstanceSubsystem
{
	GENERATED_BODY()

public:
	/// 0: the next run starts from the beginning; 1: it resumes at the boss fight. Never saved; default 0.
	UPROPERTY(BlueprintReadWrite, Category = "TKVDemo")
	int32 Checkpoint = 0;

	virtual ~UTKVDemoProgressSubsystem() override;

	/// Runs the one-time automatic scalability detection unless it is recorded as done (or a switch decides).
	virtual void Initialize(FSubsystemCollectionBase& Collection) override;

	/// Runs the benchmark, maps its GPU index to a level (>= 75: 3, >= 28: 2, >= 12: 1, else 0), applies and saves
	/// it. Returns the level, or -1 when there is no game user settings object. Does not touch the done flag.
	UFUNCTION(BlueprintCallable, Category = "TKVDemo")
	static int32 DetectAndApplyScalability();

	/// The level a GPU benchmark index maps to: 3 from 75, 2 from 28, 1 from 12, else 0 (not-a-number gives 0).
	static int32 ScalabilityLevelForGPUIndex(float GPUIndex);

	/// The section of the game user settings file that records the detection (the overlay reads it too).
	static const TCHAR* const ConfigSection;
	/// The key in ConfigSection that is true once the detection has run.
	static const TCHAR* const AutoDetectedKey;
};
