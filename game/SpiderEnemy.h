#pragma once

#include "CoreMinimal.h"
#include "Engine/HitResult.h"
#include "Engine/TimerHandle.h"
#include "GameFramework/Pawn.h"
#include "SpiderEnemy.generated.h"

class AActor;
class AController;
class UAnimSequence;
class UCapsuleComponent;
class UMaterialInstanceDynamic;
class UNiagaraSystem;
class UPrimitiveComponent;
class USkeletalMeshComponent;
class USoundBase;
class USphereComponent;
class USpiderCrawlMovementComponent;
struct FDamageEvent;

/// The spider's life: it spawns idle, crawls, winds up, leaps, and ends dying and exploded.
UENUM(BlueprintType)
enum class ESpiderState : uint8
{
	Spawning,
	Crawling,
	WindUp,
	Leaping,
	Dying,
	Exploded,
};

/// Broadcast on every state change.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FSpiderStateChangedSignature, ESpiderState, OldState, ESpiderState,
											 NewState);

class ASpiderEnemy;

/// Raised once by a spider when it starts dying (killed, or Die called). Bindings run synchronously, the most
/// recently added first; bindings whose object is gone are skipped and dropped after the call.
DECLARE_MULTICAST_DELEGATE_OneParam(FSpiderDiedNotification, ASpiderEnemy*);

/// The process-wide death notification of every spider.
extern DUSKVALE_API FSpiderDiedNotification SpiderDiedNotification;

/**
 * The demo's small enemy: a pawn that crawls over floors, walls and ceilings toward its target (the player unless
 * TargetOverride is set), winds up, leaps at it and explodes on contact. Damage reaches it only through the engine's
 * damage call; at no health it starts dying: it raises SpiderDiedNotification once, drops off its surface, glows,
 * pulses and swells, and explodes shortly after it lands. Nothing possesses it; its own tick drives it.
 */
UCLASS()
class DUSKVALE_API ASpiderEnemy : public APawn
{
	GENERATED_BODY()

public:
	ASpiderEnemy();
	virtual ~ASpiderEnemy() override;

	// Components

	/// Root sphere the crawl movement sweeps over surfaces; blocks only world geometry.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Spider")
	TObjectPtr<USphereComponent> Collision;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Spider")
	TObjectPtr<USkeletalMeshComponent> Mesh;

	/// Larger shape along the body that shots (visibility traces) and world-dynamic objects find.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Spider")
	TObjectPtr<UCapsuleComponent> Hitbox;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Spider")
	TObjectPtr<USpiderCrawlMovementComponent> CrawlMovement;

	// Health and crawl behaviour

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider")
	float MaxHealth = 30.f;

	/// Per-spider speed factor drawn from [1 - v, 1 + v] at begin play.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Crawl")
	float SpeedVariance = 0.15f;

	/// Radius of the disc the per-spider goal offset is drawn from, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Crawl")
	float TargetSpreadRadius = 80.f;

	/// Seconds spent in Spawning before crawling.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Crawl")
	float SpawnIdleTime = 0.4f;

	/// Stuck test: fraction of the expected travel.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Crawl")
	float StuckProgressFraction = 0.25f;

	/// Stuck test interval, seconds.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Crawl")
	float StuckCheckInterval = 1.f;

	/// Largest wander rotation, degrees.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Crawl")
	float WanderAngleDeg = 28.f;

	/// Wander noise rate.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Crawl")
	float WanderFrequency = 0.45f;

	/// Amplitude of the speed noise.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Crawl")
	float SpeedNoise = 0.3f;

	/// Range of the crawl time between pauses, seconds.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Crawl")
	FVector2D PauseInterval = FVector2D(1.5, 4.0);

	/// Range of a pause's length, seconds (single-precision values widened).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Crawl")
	FVector2D PauseDuration = FVector2D(double(0.2f), double(0.65f));

	/// Turning within one spin window above which the spider counts as spinning, degrees.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Crawl")
	float SpinThresholdDeg = 360.f;

	/// Spin window, seconds.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Crawl")
	float SpinWindow = 2.f;

	/// Weight of the down-slope pull on walls.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Crawl")
	float WallDescendBias = 0.25f;

	// Attack

	/// Horizontal attack range on floors, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Attack")
	float AttackRange = 450.f;

	/// Largest height of the target above the spider for an attack, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Attack")
	float MaxAttackHeight = 400.f;

	/// Largest height of the target below the spider for an attack, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Attack")
	float MaxDropAttackHeight = 2000.f;

	/// When false, a spider on a ceiling attacks without a line-of-sight test.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Attack")
	bool bCeilingAttackNeedsSight = false;

	/// Horizontal attack range off floors (the larger of this and AttackRange counts), cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Attack")
	float WallCeilingAttackRange = 900.f;

	/// Largest distance to the target for a leap from a drop edge, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Attack")
	float LeapFromEdgeRange = 1500.f;

	/// Wind-up length on floors, seconds.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Attack")
	float WindUpTime = 0.6f;

	/// Wind-up length on walls and ceilings, seconds.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Attack")
	float WallCeilingWindUpTime = 0.25f;

	/// Seconds the spider keeps its heading after moving onto a new non-floor surface.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Crawl")
	float EdgeCommitTime = 0.35f;

	// Sounds

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Audio")
	TArray<TObjectPtr<USoundBase>> HitSounds;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Audio")
	TArray<TObjectPtr<USoundBase>> SkitterSounds;

	/// Range of the time between skitter sounds, seconds (single-precision values widened).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Audio")
	FVector2D SkitterInterval = FVector2D(double(0.35f), double(0.8f));

	/// Skitter sounds play only within this distance of the target, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Audio")
	float SkitterRange = 2200.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Audio")
	float SkitterVolume = 0.55f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Audio")
	TArray<TObjectPtr<USoundBase>> ExplosionSounds;

	// Leap and explosion

	/// Arc parameter of the leap's velocity suggestion.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Leap")
	float LeapArc = 0.35f;

	/// How far ahead of a moving target the leap aims.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Leap")
	float LeapLeadFactor = 0.6f;

	/// Distance to the target at which a leaping spider explodes, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Leap")
	float ContactDistance = 110.f;

	/// Distance from the take-off point within which hits do not explode the spider, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Leap")
	float LeapSafeRadius = 150.f;

	/// A leap longer than this explodes the spider, seconds.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Leap")
	float MaxLeapTime = 2.5f;

	/// Damage at the centre of the explosion.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Explosion")
	float ExplosionDamage = 25.f;

	/// Explosion reach, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Explosion")
	float ExplosionRadius = 300.f;

	/// Fraction of the damage at the edge of the reach.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Explosion")
	float ExplosionMinDamageFraction = 0.3f;

	/// Seconds from landing while dying to the explosion.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Explosion")
	float DeathExplodeDelay = 1.f;

	/// Whether the death explosion damages the target.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Explosion")
	bool bDeathExplosionDamagesPlayer = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Explosion")
	TObjectPtr<UNiagaraSystem> ExplosionFX;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Explosion")
	FVector ExplosionFXScale = FVector(1.0, 1.0, 1.0);

	/// Played only when ExplosionSounds is empty.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Explosion")
	TObjectPtr<USoundBase> ExplosionSound;

	// Feedback

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Feedback")
	FLinearColor HitFlashColor = FLinearColor(1.f, 0.9f, 0.8f, 1.f);

	/// Length of the hit flash, seconds.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Feedback")
	float HitFlashDuration = 0.15f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Feedback")
	FLinearColor DeathGlowColor = FLinearColor(1.f, 0.25f, 0.02f, 1.f);

	/// Largest extra scale while dying.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Feedback")
	float DyingSwell = 0.18f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Feedback")
	TObjectPtr<UNiagaraSystem> DyingFX;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Feedback")
	TObjectPtr<UNiagaraSystem> BloodFX;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Feedback")
	FLinearColor BloodColor = FLinearColor(0.18f, 0.01f, 0.005f, 1.f);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Feedback")
	float BloodScale = 1.f;

	// Animation

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Animation")
	TObjectPtr<UAnimSequence> JumpStartAnim;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Animation")
	TObjectPtr<UAnimSequence> JumpAirAnim;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Animation")
	TObjectPtr<UAnimSequence> DeathAnim;

	/// Animation slot of the three animations.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider|Animation")
	FName AnimSlot = FName(TEXT("DefaultSlot"));

	/// The target; when empty, the player pawn of player index 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Spider")
	TObjectPtr<AActor> TargetOverride;

	UPROPERTY(BlueprintAssignable, Category = "Spider")
	FSpiderStateChangedSignature OnStateChanged;

	// Callable functions

	/// Starts dying: raises SpiderDiedNotification once, drops off the surface, explodes after landing.
	UFUNCTION(BlueprintCallable, Category = "Spider")
	void Die();

	/// Explodes now (once): effect, sound, blood, damage to the target when bDamagePlayer, then hidden and gone.
	UFUNCTION(BlueprintCallable, Category = "Spider")
	void Explode(bool bDamagePlayer);

	UFUNCTION(BlueprintPure, Category = "Spider")
	float GetHealth() const { return Health; }

	UFUNCTION(BlueprintPure, Category = "Spider")
	ESpiderState GetSpiderState() const { return State; }

	/// True unless Dying or Exploded.
	UFUNCTION(BlueprintPure, Category = "Spider")
	bool IsAlive() const { return State != ESpiderState::Dying && State != ESpiderState::Exploded; }

	/// Raised after every accepted hit.
	UFUNCTION(BlueprintImplementableEvent, Category = "Spider")
	void OnDamaged(float Damage, AActor* DamageCauser);

	/// Raised once when the spider explodes.
	UFUNCTION(BlueprintImplementableEvent, Category = "Spider")
	void OnExploded(FVector Location);

	// Engine overrides

	virtual void BeginPlay() override;
	virtual void Tick(float DeltaSeconds) override;
	virtual float TakeDamage(float DamageAmount, FDamageEvent const& DamageEvent, AController* EventInstigator,
							 AActor* DamageCauser) override;

private:
	friend struct FSpiderEnemyTestAccess;

	UFUNCTION()
	void HandleBallisticHit(const FHitResult& Hit);

	UPROPERTY(Transient)
	TArray<TObjectPtr<UMaterialInstanceDynamic>> BodyMIDs;

	// State machine and feedback (SpiderEnemy.cpp)
	void SetState(ESpiderState NewState);
	void UpdateGlow(float DeltaSeconds);
	void SpawnBlood(AActor* Source, float ScaleFactor);
	/// TargetOverride, else the player pawn of player index 0; may be null.
	AActor* FindTarget() const;
	/// The diagnostic drawing of spider.Debug.
	void DrawDebugState(AActor* Target) const;
	/// The value of spider.Debug.
	static int32 GetDebugLevel();
	/// The root component's world location, the origin without one.
	static FVector TargetLocationOf(const AActor* Target);

	// Crawl behaviour (SpiderEnemyCrawl.cpp)
	void UpdateCrawl(float DeltaSeconds, AActor* Target);
	void UpdateSpinCheck(float DeltaSeconds, const FVector& TargetLocation);
	/// Clears bFaceVelocityInAir and lets go with no push-off.
	void Fall();

	// Attack (SpiderEnemyAttack.cpp)
	void BeginWindUp(const FVector& TargetLocation);
	void BeginLeap(AActor* Target);
	bool HasLineOfSight(AActor* Target) const;

	// Run-time state
	ESpiderState State = ESpiderState::Spawning;
	float StateTime = 0.f;
	float Health = 0.f;
	float WindUpDuration = 0.6f;
	float Age = 0.f;
	float NoiseSeed = 0.f;

	// Pauses, spin escape and stuck detour
	float TimeToNextPause = 0.f;
	float PauseRemaining = 0.f;
	float EscapeTime = 0.f;
	FVector EscapeDirection = FVector::ZeroVector;
	float SpinTurnAccum = 0.f;
	float SpinWindowTime = 0.f;
	FVector SpinWindowStart = FVector::ZeroVector;
	FVector LastForward = FVector(1.0, 0.0, 0.0);
	FVector StuckReference = FVector::ZeroVector;
	float StuckTimer = 0.f;
	float DetourTime = 0.f;
	float DetourSign = 1.f;

	// Feedback
	float HitFlashRemaining = 0.f;
	float DeathLandTime = 0.f;
	float DyingPulsePhase = 0.f;
	FVector BaseMeshScale = FVector(1.0, 1.0, 1.0);

	// Leap
	FVector LeapSurfaceNormal = FVector(0.0, 0.0, 1.0);
	FVector LeapStart = FVector::ZeroVector;

	// Surfaces, edges and steering
	float OffSurfaceTime = 0.f;
	FVector LastSurfaceNormal = FVector(0.0, 0.0, 1.0);
	float EdgeCommitRemaining = 0.f;
	float NextSkitterTime = 0.f;
	float SpeedFactor = 1.f;
	FVector TargetOffset = FVector::ZeroVector;
	float AttackCheckTimer = 0.f;

	// Death
	bool bDeathTimerArmed = false;
	/// Set while SpiderDiedNotification runs, so a listener calling Die cannot raise it a second time.
	bool bRaisingDeath = false;

	// The last surface grabbed from flight, and when (world seconds): a grab that does not hold is not repeated
	TWeakObjectPtr<UPrimitiveComponent> LastGrabbedSurface;
	float LastGrabTime = -1.f;
	FTimerHandle DeathExplodeTimer;
};
