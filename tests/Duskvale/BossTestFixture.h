#pragma once

#include "CoreMinimal.h"
#include "DuskvaleTestWorld.h"
#include "GameFramework/Character.h"
#include "GameFramework/GameModeBase.h"
#include "RampageEnemy.h"
#include "Headless/AudioRecordLog.h"

#include "BossTestFixture.generated.h"

class UBoxComponent;
class UPlayerHealthComponent;

/// The boss's target: a walking player character with the health component (radius 34, half height 88).
UCLASS()
class ABossTestTarget : public ACharacter
{
	GENERATED_BODY()

public:
	ABossTestTarget();

	UPROPERTY()
	TObjectPtr<UPlayerHealthComponent> Health;
};

/// Gives the player an ABossTestTarget.
UCLASS()
class ABossTestGameMode : public AGameModeBase
{
	GENERATED_BODY()

public:
	ABossTestGameMode();
};

/// A box of level geometry: blocks everything, world static.
UCLASS()
class ABossTestBlock : public AActor
{
	GENERATED_BODY()

public:
	ABossTestBlock();

	UPROPERTY()
	TObjectPtr<UBoxComponent> Box;
};

/// The boss's run-time state and private steps, for tests that drive one step at a time.
struct FRampageEnemyTestAccess
{
	static float StateTime(const ARampageEnemy& B) { return B.StateTime; }
	static uint8 EntrancePhase(const ARampageEnemy& B) { return B.EntrancePhase; }
	static int32 ThrowsSinceMelee(const ARampageEnemy& B) { return B.ThrowsSinceMelee; }
	static void SetThrowsSinceMelee(ARampageEnemy& B, int32 Value) { B.ThrowsSinceMelee = Value; }
	static bool MeleeIntent(const ARampageEnemy& B) { return B.MeleeIntent; }
	static bool SingleNodeAnim(const ARampageEnemy& B) { return B.bSingleNodeAnim; }
	static float FootstepTimer(const ARampageEnemy& B) { return B.FootstepTimer; }
	static const TArray<FVector>& IntroPath(const ARampageEnemy& B) { return B.IntroPath; }
	static FVector EntranceLeapTarget(const ARampageEnemy& B) { return B.EntranceLeapTarget; }
	static FVector LeapStart(const ARampageEnemy& B) { return B.LeapStart; }
	static void SetState(ARampageEnemy& B, ERampageState S) { B.SetState(S); }
	static bool Validate(const ARampageEnemy& B, const FVector& P, FVector& Out) { return B.ValidateTeleportPoint(P, Out); }
	static bool FindMeleeSpot(ARampageEnemy& B, AActor* T, FVector& Out) { return B.FindMeleeSpot(T, Out); }
	static bool FindThrowSpot(ARampageEnemy& B, AActor* T, FVector& Out) { return B.FindThrowSpot(T, Out); }
	static bool SnapToFloor(const ARampageEnemy& B, const FVector& P, FVector& Out) { return B.SnapToFloor(P, Out); }
	static bool HasLineOfSight(const ARampageEnemy& B, const FVector& S, AActor* T) { return B.HasLineOfSight(S, T); }
	static float PlaySlotAnim(ARampageEnemy& B, UAnimSequenceBase* A, float Rate) { return B.PlaySlotAnim(A, Rate, 0.1f, 0.2f); }
	static void ApplyForcedLOD(ARampageEnemy& B) { B.ApplyForcedLOD(); }
	static void UpdateFootsteps(ARampageEnemy& B, float Dt) { B.UpdateFootsteps(Dt); }
	static void TriggerScanPulse(ARampageEnemy& B, const FLinearColor& C, float S) { B.TriggerScanPulse(C, S); }
	static void SetTeleportHidden(ARampageEnemy& B, bool bHidden) { B.SetTeleportHidden(bHidden); }
	static void ChooseNextAction(ARampageEnemy& B, AActor* T) { B.ChooseNextAction(T); }
	static void BeginThrow(ARampageEnemy& B) { B.BeginThrow(); }
	static void BeginTeleport(ARampageEnemy& B, bool bMelee) { B.BeginTeleport(bMelee); }
	static void BeginMeleeWindUp(ARampageEnemy& B) { B.BeginMeleeWindUp(); }
	static void ReleaseRock(ARampageEnemy& B, AActor* T) { B.ReleaseRock(T); }
	static void MeleeHit(ARampageEnemy& B, AActor* T) { B.MeleeHit(T); }
	static void FaceTarget(ARampageEnemy& B, AActor* T, float Dt, float Speed) { B.FaceTarget(T, Dt, Speed); }
};

/**
 * The boss's arena: a 40 m floor (top at Z 0) with nav bounds over it, the player as the boss's target (an
 * ABossTestTarget), every boss event recorded. Tests add walls, build the nav mesh and spawn the boss.
 */
class FBossWorldTest : public FDuskvaleTestWorld
{
protected:
	void SetUp() override;

	/// The frame step of the timeline tests: exact in binary, so state times sum without rounding.
	static constexpr float Dt = 1.f / 32.f;

	/// The floor and the nav bounds (bNavBounds false: the level has no nav bounds).
	void Arena(bool bNavBounds = true);
	/// A blocking box centred at Center with half extents Extent.
	ABossTestBlock* Block(const FVector& Center, const FVector& Extent);
	/// Rebuilds the nav mesh from what is placed.
	void BuildNav();
	/// A boss standing on the floor at Location (Z of the capsule centre: 132), begun play. bAnimInstance gives its
	/// mesh an animation instance (the content has no animation blueprint); bAnimations false clears every
	/// animation property (the fallback timings).
	ARampageEnemy* SpawnBoss(const FVector& Location, bool bAnimInstance = true, bool bAnimations = true,
							 const TFunction<void(ARampageEnemy&)>& BeforeBeginPlay = nullptr);
	/// The player character.
	ABossTestTarget* Target() const;
	/// Places the target standing on the floor at (X, Y).
	void PlaceTarget(double X, double Y, double Yaw = 0.0);
	/// Frames of Dt until Done answers true or MaxSeconds pass.
	bool StepUntil(const TFunction<bool()>& Done, float MaxSeconds);
	/// The first multiple of Dt (summed in floats, as the boss sums its state time) at or past Threshold.
	static float FirstTickAtOrAfter(float Threshold);

	/// Sounds played at a location whose asset name is Name.
	static TArray<FAudioRecord> SoundsNamed(const TCHAR* Name);
	/// The active scan pulse of maximum radius MaxRadius, or null.
	const struct FScanPulseSlot* PulseOfRadius(float MaxRadius) const;

	/// Every state change, in order.
	TArray<TPair<ERampageState, ERampageState>> StateChanges;
	int32 LandedCount = 0;
	int32 DiedCount = 0;
	/// Blueprint events raised on the boss, by name, in order.
	TArray<FString> Events;
	/// OnDamaged's damage arguments.
	TArray<float> DamagedAmounts;

	ARampageEnemy* Boss = nullptr;
};

/// Binds the boss's delegates to the fixture's counters.
UCLASS()
class UBossTestListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void HandleStateChanged(ERampageState OldState, ERampageState NewState);
	UFUNCTION()
	void HandleLanded();
	UFUNCTION()
	void HandleDied();

	FBossWorldTest* Test = nullptr;
	TFunction<void()> OnLanded;
	TFunction<void()> OnDied;
	TArray<TPair<ERampageState, ERampageState>>* StateChanges = nullptr;
	int32* Landed = nullptr;
	int32* Died = nullptr;
};
