#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character.h"
#include "Templates/SubclassOf.h"
#include "RampageEnemy.generated.h"

class ARampageRock;
class UAnimSequenceBase;
class UFXSystemAsset;
class USoundBase;
class UStaticMeshComponent;

/// The boss's states.
UENUM(BlueprintType)
enum class ERampageState : uint8
{
	Idle = 0,
	IntroWalk = 1,
	Chasing = 2,
	TeleportOut = 3,
	Throwing = 4,
	MeleeWindUp = 5,
	MeleeStrike = 6,
	Staggered = 7,
	Recover = 8,
	Dead = 9,
	Dormant = 10,
	Entrance = 11,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FRampageEventSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FRampageStateChangedSignature, ERampageState, OldState, ERampageState,
											 NewState);

/**
 * The boss: waits dormant or idle until the director's entrance brings it in, then fights its target (the first
 * player's pawn unless TargetOverride is set) by teleporting next to or around it, throwing rocks and winding up
 * ground smashes that damage interrupts. An AI controller drives its walks; without nav data it walks straight.
 */
UCLASS(config = Game)
class DUSKVALE_API ARampageEnemy : public ACharacter
{
	GENERATED_BODY()

public:
	ARampageEnemy();

	/// The rock shown in the hand during a throw.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Rampage")
	TObjectPtr<UStaticMeshComponent> HeldRock;

	// Health and sounds

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage")
	float MaxHealth = 600.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Audio")
	TArray<TObjectPtr<USoundBase>> FootstepSounds;
	/// Footstep spacing at ChaseSpeed, s.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Audio")
	float FootstepInterval = 0.42f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Audio")
	TArray<TObjectPtr<USoundBase>> HitSounds;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Audio")
	TObjectPtr<USoundBase> PainVoice;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Audio")
	TObjectPtr<USoundBase> AttackVoice;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Audio")
	TObjectPtr<USoundBase> TossVoice;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Audio")
	TObjectPtr<USoundBase> RipSound;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Audio")
	TObjectPtr<USoundBase> DeathVoice;
	/// Life span given to the body at death; 0 or less keeps it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage")
	float CorpseLifeSpan = 0.f;
	/// The actor to fight; none means the first player's pawn.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage")
	TObjectPtr<AActor> TargetOverride;
	/// Diagnostic messages and drawing.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Debug")
	bool bDebugDraw = false;

	// Intro walk

	/// Intro walk path, relative to the boss's transform.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Intro", meta = (MakeEditWidget = "true"))
	TArray<FVector> IntroWaypoints;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Intro")
	float IntroWalkSpeed = 150.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Intro")
	TObjectPtr<UAnimSequenceBase> IntroWalkAnim;
	/// Play rate of the intro walk animation; 0 or less derives it from the speeds.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Intro")
	float IntroAnimPlayRate = 0.f;
	/// Yaw rate while walking the intro or the entrance, degrees per second.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Intro")
	float IntroTurnRate = 180.f;
	/// Horizontal distance at which a waypoint or the entrance walk target counts as reached, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Intro")
	float IntroAcceptRadius = 80.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Intro")
	bool bEndIntroWhenDamaged = true;
	/// Begin play hides the boss and makes it Dormant.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Intro")
	bool bWaitForActivation = false;

	// Entrance

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Entrance")
	TObjectPtr<UAnimSequenceBase> EntranceRoarAnim;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Entrance")
	TObjectPtr<UAnimSequenceBase> EntranceJumpStartAnim;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Entrance")
	TObjectPtr<UAnimSequenceBase> EntranceAirAnim;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Entrance")
	TObjectPtr<UAnimSequenceBase> EntranceLandAnim;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Entrance")
	float EntranceWalkSpeed = 220.f;
	/// Roar duration; 0 or less uses the roar animation's length (1.5 s without one).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Entrance")
	float EntranceRoarTime = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Entrance")
	float LeapDuration = 1.1f;
	/// Extra arc height of the entrance leap, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Entrance")
	float LeapApexHeight = 320.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Entrance")
	TObjectPtr<USoundBase> RoarSound;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Entrance")
	TObjectPtr<USoundBase> JumpSound;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Entrance")
	TObjectPtr<USoundBase> LandSound;
	/// Broadcast when the entrance leap lands.
	UPROPERTY(BlueprintAssignable, Category = "Rampage|Entrance")
	FRampageEventSignature OnEntranceLanded;
	/// Broadcast once, at death.
	UPROPERTY(BlueprintAssignable, Category = "Rampage")
	FRampageEventSignature OnRampageDied;

	// Scan pulses

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Pulses")
	bool bScanPulses = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Pulses")
	FLinearColor TeleportPulseColor = FLinearColor(0.25f, 0.75f, 1.f, 1.f);
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Pulses")
	FLinearColor MeleePulseColor = FLinearColor(1.f, 0.35f, 0.08f, 1.f);
	/// Pulse intensity at scale 1.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Pulses")
	float PulseIntensity = 5.f;
	/// Mesh level of detail to force; negative means automatic.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage")
	int32 ForcedLOD = 3;

	// Chase and teleport

	/// Walk speed outside the intro, the entrance and the wind-up step, cm/s.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Combat")
	float ChaseSpeed = 550.f;
	/// Distance within which a chase turns into a throw when the target is in sight, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Combat")
	float EngageRange = 1800.f;
	/// Distance beyond which the boss chases after recovering, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Combat")
	float DisengageRange = 2600.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Teleport")
	float TeleportHiddenTime = 0.35f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Teleport")
	float ThrowSpotMinDistance = 800.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Teleport")
	float ThrowSpotMaxDistance = 1500.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Teleport")
	float MinTeleportTravel = 400.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Teleport")
	float MeleeSpotDistance = 260.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Teleport")
	float MeleeSpotHalfAngle = 70.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Teleport")
	TObjectPtr<UFXSystemAsset> TeleportOutFX;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Teleport")
	TObjectPtr<UFXSystemAsset> TeleportInFX;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Teleport")
	TObjectPtr<USoundBase> TeleportSound;

	// Rock throw

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Throw")
	TSubclassOf<ARampageRock> RockClass;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Throw")
	FName HeldRockSocket = FName(TEXT("RockAttachPoint"));
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Throw")
	float RockScale = 1.f;
	/// Time into a throw at which the rock shows in the hand, s.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Throw")
	float RockAppearTime = 0.45f;
	/// Time after the toss starts at which the rock is released, s.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Throw")
	float RockReleaseTime = 0.3f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Throw")
	float RockSpeed = 2200.f;
	/// Share of the target's predicted movement the aim leads.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Throw")
	float RockLeadFactor = 0.7f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Throw")
	float ThrowRecoverTime = 0.5f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Throw")
	TObjectPtr<UFXSystemAsset> RipFX;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Throw")
	TObjectPtr<UFXSystemAsset> TossFX;

	// Melee

	/// Chance of a melee once enough throws were made.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Melee")
	float MeleeChance = 0.3f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Melee")
	int32 MinThrowsBeforeMelee = 2;
	/// Throws after which a melee is forced; 0 or less never forces.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Melee")
	int32 MaxThrowsBeforeMelee = 5;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Melee")
	float MeleeWindUpTime = 1.1f;
	/// Damage during one wind-up that interrupts it (any positive damage at 0).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Melee")
	float InterruptDamage = 0.f;
	/// Walk speed of the step toward the target during the wind-up; 0 or less does not step.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Melee")
	float WindUpStepSpeed = 150.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Melee")
	float MeleeHitTime = 0.35f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Melee")
	float MeleeDamage = 35.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Melee")
	float MeleeRange = 330.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Melee")
	float MeleeHalfAngle = 70.f;
	/// Launch speed given to a hit character; 0 or less gives none.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Melee")
	float MeleeKnockback = 900.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Melee")
	TObjectPtr<UFXSystemAsset> MeleeImpactFX;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Melee")
	float StaggerTime = 0.9f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Melee")
	bool bTeleportAwayAfterStagger = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Melee")
	bool bMeleeRootMotion = false;

	// Animations

	/// Montage slot of every slot animation.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Animation")
	FName AnimSlot = FName(TEXT("UpperBody"));
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Animation")
	TObjectPtr<UAnimSequenceBase> RipAnim;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Animation")
	TObjectPtr<UAnimSequenceBase> TossAnim;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Animation")
	TObjectPtr<UAnimSequenceBase> MeleeWindUpAnim;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Animation")
	TObjectPtr<UAnimSequenceBase> MeleeStrikeAnim;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Animation")
	TObjectPtr<UAnimSequenceBase> StaggerAnim;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Animation")
	TObjectPtr<UAnimSequenceBase> TeleportInAnim;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rampage|Animation")
	TObjectPtr<UAnimSequenceBase> DeathAnim;
	/// Broadcast on every change of state.
	UPROPERTY(BlueprintAssignable, Category = "Rampage")
	FRampageStateChangedSignature OnStateChanged;

	// Callable

	/// Kills the boss; nothing when already dead.
	UFUNCTION(BlueprintCallable, Category = "Rampage")
	void Die();
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Rampage")
	float GetHealth() const { return Health; }
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Rampage")
	ERampageState GetRampageState() const { return State; }
	/// True in every state but Dead.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Rampage")
	bool IsAlive() const { return State != ERampageState::Dead; }
	/// Starts the scripted entrance: appear at AppearAt facing LookAt, roar, walk to WalkTo, leap onto LeapTarget.
	UFUNCTION(BlueprintCallable, Category = "Rampage")
	void PlayEntrance(FVector AppearAt, FVector WalkTo, FVector LeapTarget, FVector LookAt);
	/// Starts the fight with a teleport to a throw spot; nothing when dead.
	UFUNCTION(BlueprintCallable, Category = "Rampage")
	void StartFight();

	// Events for Blueprint subclasses

	UFUNCTION(BlueprintImplementableEvent, Category = "Rampage")
	void OnDamaged(float Damage, AActor* DamageCauser);
	UFUNCTION(BlueprintImplementableEvent, Category = "Rampage")
	void OnDied();
	UFUNCTION(BlueprintImplementableEvent, Category = "Rampage")
	void OnIntroFinished();
	UFUNCTION(BlueprintImplementableEvent, Category = "Rampage")
	void OnMeleeInterrupted();

	virtual void BeginPlay() override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void OnConstruction(const FTransform& Transform) override;
	virtual float TakeDamage(float DamageAmount, struct FDamageEvent const& DamageEvent, AController* EventInstigator,
							 AActor* DamageCauser) override;

private:
	friend struct FRampageEnemyTestAccess;

	// State machine
	void SetState(ERampageState NewState);
	AActor* GetTarget() const;
	void Diagnostic(const FString& Text) const;

	// Entrance and intro walk
	bool SnapToFloor(const FVector& Point, FVector& OutPoint) const;
	void UpdateEntrance(float DeltaSeconds, AActor* Target);
	void StartIntro();
	void UpdateIntro(float DeltaSeconds);
	void EndIntro();

	// Chase and teleport
	void StartChase();
	void UpdateChase(float DeltaSeconds, AActor* Target);
	void BeginTeleport(bool bMelee);
	void TeleportIn();
	bool FindMeleeSpot(AActor* Target, FVector& OutSpot);
	bool FindThrowSpot(AActor* Target, FVector& OutSpot);
	bool ValidateTeleportPoint(FVector Point, FVector& OutSpot) const;
	bool HasLineOfSight(const FVector& Start, AActor* Target) const;

	// Attacks
	void ChooseNextAction(AActor* Target);
	void BeginThrow();
	void UpdateThrow(float DeltaSeconds, AActor* Target);
	void ReleaseRock(AActor* Target);
	void BeginMeleeWindUp();
	void UpdateMeleeWindUp(float DeltaSeconds, AActor* Target);
	void UpdateMeleeStrike(float DeltaSeconds, AActor* Target);
	void MeleeHit(AActor* Target);
	void DrawMeleeVolume(const FVector& Location, const FVector& Forward, float HalfHeight) const;
	void Stagger();

	// Shared actions
	float PlaySlotAnim(UAnimSequenceBase* Anim, float PlayRate, float BlendIn, float BlendOut);
	void PlaySingleNodeAnim(UAnimSequenceBase* Anim, bool bLoop, float PlayRate);
	void StopSingleNodeAnim();
	void FaceTarget(AActor* Target, float DeltaSeconds, float InterpSpeed);
	void PlayVoice(USoundBase* Sound, const FVector& Location, float Volume, float PitchMin, float PitchMax);
	void UpdateFootsteps(float DeltaSeconds);
	void TriggerScanPulse(const FLinearColor& Color, float Scale);
	void SetTeleportHidden(bool bHidden);
	void StopAIMovement();
	void ApplyForcedLOD();
	float GetScaledHalfHeight() const;
	FVector GetFeetPoint() const;

	// Run-time state
	ERampageState State = ERampageState::Idle;
	float Health = 0.f;
	float StateTime = 0.f;
	float PhaseEndTime = 0.f;
	float RecoverTime = 0.f;
	float EngageCheckTimer = 0.f;
	float MoveRequestTimer = 0.f;
	float TossStartTime = 0.f;
	bool bMoveRequestActive = false;
	TArray<FVector> IntroPath;
	int32 IntroIndex = 0;
	bool bSingleNodeAnim = false;
	float WindUpDamage = 0.f;
	int32 ThrowsSinceMelee = 0;
	bool bTossStarted = false;
	bool bRockReleased = false;
	bool bRockShown = false;
	bool bMeleeHitDone = false;
	bool MeleeIntent = false;
	uint8 EntrancePhase = 0;
	FVector EntranceWalkTarget = FVector::ZeroVector;
	FVector EntranceLeapTarget = FVector::ZeroVector;
	FVector LeapStart = FVector::ZeroVector;
	float EntrancePhaseEnd = 0.f;
	float FootstepTimer = 0.f;
	float NextPainVoiceTime = 0.f;
};
