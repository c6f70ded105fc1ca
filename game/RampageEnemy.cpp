/*
 * Drives a boss character through a state machine: construction loads its assets, begin play picks
 * the first state, and each tick runs the update for the current one. State changes go through
 * SetState, which restarts the StateTime clock that timed states such as the hidden teleport,
 * stagger and recovery are measured against. Damage comes in between ticks and can end the intro,
 * interrupt a melee wind-up or kill the boss. StartFight can be called from any living state, so
 * it first undoes what hiding or the entrance leap left behind. Dead is final: StartFight,
 * TakeDamage and Die itself all return early once it is set.
 */
#include "RampageEnemy.h"

#include "AIController.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimSequenceBase.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/Engine.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/MaterialInterface.h"
#include "NavigationSystem.h"
#include "Particles/ParticleSystem.h"
#include "RampageRock.h"
#include "Sound/SoundBase.h"
#include "TKVSoundSet.h"
#include "UObject/Class.h"
#include "UObject/ConstructorHelpers.h"

namespace
{
	// The two Blueprint events are looked up by these names at run time, so they must match the
	// function names declared in the class; the compiler does not check them.
	const FName NAME_OnDamaged(TEXT("OnDamaged"));
	const FName NAME_OnDied(TEXT("OnDied"));

	// Least time in seconds between two pain voices: after one at 10.0 the next can play at 11.8
	// at the earliest.
	constexpr float PainVoiceInterval = 1.8f;
	const FLinearColor DeathPulseColor(1.f, 0.8f, 0.3f, 1.f);

	/// The anim asset at Path, or null (each finder loads once per process and keeps its answer).
	UAnimSequenceBase* AnimOrNull(const ConstructorHelpers::FObjectFinder<UAnimSequenceBase>& Finder)
	{
		// A missing asset becomes null here, so code that plays an animation has to test for it,
		// as Die does with DeathAnim.
		return Finder.Succeeded() ? Finder.Object : nullptr;
	}
} // namespace

ARampageEnemy::ARampageEnemy()
{
	PrimaryActorTick.bCanEverTick = true;

	UCapsuleComponent* Capsule = GetCapsuleComponent();
	// Radius and half-height, so the capsule stands 260 cm tall. The mesh offset and the
	// navigation agent size below repeat these numbers and must change with them.
	Capsule->InitCapsuleSize(70.f, 130.f);

	USkeletalMeshComponent* BodyMesh = GetMesh();
	// Lowers the mesh by the capsule's half-height to put its feet at the capsule's bottom, then
	// turns it so that a model facing its own Y axis looks along the actor's X.
	BodyMesh->SetRelativeLocation(FVector(0.0, 0.0, -130.0));
	BodyMesh->SetRelativeRotation(FRotator(0.0, -90.0, 0.0));
	// The pose keeps updating while the mesh is hidden (teleports), so the hand socket stays where the throw expects.
	BodyMesh->VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::AlwaysTickPoseAndRefreshBones;

	// Yaw comes from the movement direction or from explicit facing code. With controller rotation
	// left on, the controller would compete with both.
	bUseControllerRotationPitch = false;
	bUseControllerRotationYaw = false;
	bUseControllerRotationRoll = false;
	// Both placed and spawned bosses get an AI controller, which the walking needs.
	AutoPossessAI = EAutoPossessAI::PlacedInWorldOrSpawned;
	AIControllerClass = AAIController::StaticClass();

	UCharacterMovementComponent* Movement = GetCharacterMovement();
	Movement->MaxWalkSpeed = ChaseSpeed;
	Movement->bOrientRotationToMovement = true;
	// 360 degrees per second of yaw: turning right around takes half a second. Zero pitch and roll
	// rates keep the body upright.
	Movement->RotationRate = FRotator(0.0, 360.0, 0.0);
	Movement->MaxStepHeight = 50.f;
	Movement->SetWalkableFloorAngle(50.f);
	Movement->bUseRVOAvoidance = false;
	// Same radius as the capsule and twice its half-height, so paths are searched for a body of
	// the real size.
	Movement->NavAgentProps.AgentRadius = 70.f;
	Movement->NavAgentProps.AgentHeight = 260.f;

	HeldRock = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("HeldRock"));
	HeldRock->SetupAttachment(BodyMesh, HeldRockSocket);
	// The rock in the hand is only for show. Collision would let it push against the boss or the
	// target, and affecting navigation could disturb the mesh the boss walks on.
	HeldRock->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	HeldRock->SetCanEverAffectNavigation(false);
	HeldRock->SetHiddenInGame(true, true);

	RockClass = ARampageRock::StaticClass();

	// ConstructorHelpers finders may run only inside a constructor. If an asset is missing, the
	// component just stays without it and construction goes on.
	static ConstructorHelpers::FObjectFinder<USkeletalMesh> BodyAsset(
		TEXT("/Game/ParagonRampage/Characters/Heroes/Rampage/Meshes/Rampage.Rampage"));
	if (BodyAsset.Succeeded())
	{
		BodyMesh->SetSkeletalMesh(BodyAsset.Object, true);
	}
	static ConstructorHelpers::FClassFinder<UAnimInstance> AnimBlueprint(
		TEXT("/Game/ParagonRampage/Characters/Heroes/Rampage/Rampage_AnimBlueprint"));
	if (AnimBlueprint.Succeeded())
	{
		BodyMesh->SetAnimInstanceClass(AnimBlueprint.Class);
	}
	static ConstructorHelpers::FObjectFinder<UStaticMesh> RockMesh(
		TEXT("/Game/ParagonRampage/Characters/Heroes/Rampage/Meshes/Rocks/SM_Rock_To_Hold.SM_Rock_To_Hold"));
	if (RockMesh.Succeeded())
	{
		HeldRock->SetStaticMesh(RockMesh.Object);
	}
	static ConstructorHelpers::FObjectFinder<UMaterialInterface> RockMaterial(
		TEXT("/Game/TKVDemo/M_TKVDemo_Rock.M_TKVDemo_Rock"));
	if (RockMaterial.Succeeded())
	{
		HeldRock->SetMaterial(0, RockMaterial.Object);
	}

// Joins the folder and Path by placing two string literals side by side, so Path must be a literal
// and not a variable.
#define RAMPAGE_ANIM(Path) TEXT("/Game/ParagonRampage/Characters/Heroes/Rampage/Animations/" Path)
	static ConstructorHelpers::FObjectFinder<UAnimSequenceBase> WalkAnim(RAMPAGE_ANIM("Jog_Quad_Fwd.Jog_Quad_Fwd"));
	static ConstructorHelpers::FObjectFinder<UAnimSequenceBase> RoarAnim(
		RAMPAGE_ANIM("Emote_Master_Roar_T3.Emote_Master_Roar_T3"));
	static ConstructorHelpers::FObjectFinder<UAnimSequenceBase> JumpStartAnim(RAMPAGE_ANIM("Jump_Start.Jump_Start"));
	static ConstructorHelpers::FObjectFinder<UAnimSequenceBase> AirAnim(
		RAMPAGE_ANIM("Ability_RMB_Smash_InAir.Ability_RMB_Smash_InAir"));
	static ConstructorHelpers::FObjectFinder<UAnimSequenceBase> LandAnim(RAMPAGE_ANIM("Jump_End.Jump_End"));
	static ConstructorHelpers::FObjectFinder<UAnimSequenceBase> Rip(
		RAMPAGE_ANIM("Ability_RipNToss_Rip.Ability_RipNToss_Rip"));
	static ConstructorHelpers::FObjectFinder<UAnimSequenceBase> Toss(
		RAMPAGE_ANIM("Ability_RipNToss_Toss.Ability_RipNToss_Toss"));
	static ConstructorHelpers::FObjectFinder<UAnimSequenceBase> WindUp(
		RAMPAGE_ANIM("Ability_GroundSmash_Start.Ability_GroundSmash_Start"));
	static ConstructorHelpers::FObjectFinder<UAnimSequenceBase> Strike(RAMPAGE_ANIM("Ability_RMB_Smash.Ability_RMB_Smash"));
	static ConstructorHelpers::FObjectFinder<UAnimSequenceBase> HitReact(RAMPAGE_ANIM("HitReact_Front.HitReact_Front"));
	static ConstructorHelpers::FObjectFinder<UAnimSequenceBase> Death(RAMPAGE_ANIM("Death_A.Death_A"));
#undef RAMPAGE_ANIM
	IntroWalkAnim = AnimOrNull(WalkAnim);
	EntranceRoarAnim = AnimOrNull(RoarAnim);
	EntranceJumpStartAnim = AnimOrNull(JumpStartAnim);
	EntranceAirAnim = AnimOrNull(AirAnim);
	EntranceLandAnim = AnimOrNull(LandAnim);
	RipAnim = AnimOrNull(Rip);
	TossAnim = AnimOrNull(Toss);
	MeleeWindUpAnim = AnimOrNull(WindUp);
	MeleeStrikeAnim = AnimOrNull(Strike);
	StaggerAnim = AnimOrNull(HitReact);
	DeathAnim = AnimOrNull(Death);

#define RAMPAGE_CUE(Path) TEXT("/Game/ParagonRampage/Characters/Heroes/Rampage/Sounds/SoundCues/" Path)
	static ConstructorHelpers::FObjectFinder<USoundBase> Roar(RAMPAGE_CUE("Rampage_Emote_Taunt.Rampage_Emote_Taunt"));
	static ConstructorHelpers::FObjectFinder<USoundBase> Jump(
		RAMPAGE_CUE("Rampage_Effort_JumpHeavy.Rampage_Effort_JumpHeavy"));
	static ConstructorHelpers::FObjectFinder<USoundBase> Land(
		RAMPAGE_CUE("Rampage_Effort_LandHeavy.Rampage_Effort_LandHeavy"));
	RoarSound = Roar.Succeeded() ? Roar.Object : nullptr;
	JumpSound = Jump.Succeeded() ? Jump.Object : nullptr;
	LandSound = Land.Succeeded() ? Land.Object : nullptr;

#define RAMPAGE_FX(Path) TEXT("/Game/ParagonRampage/FX/Particles/Abilities/" Path)
	// UFXSystemAsset is the common base of Cascade and Niagara systems, so either kind can be
	// assigned to these properties.
	static ConstructorHelpers::FObjectFinder<UFXSystemAsset> RipEffect(
		RAMPAGE_FX("RipNToss/FX/P_RipNToss_HandImpact.P_RipNToss_HandImpact"));
	static ConstructorHelpers::FObjectFinder<UFXSystemAsset> TossEffect(
		RAMPAGE_FX("RipNToss/FX/P_Rampge_Rock_Throw.P_Rampge_Rock_Throw"));
	static ConstructorHelpers::FObjectFinder<UFXSystemAsset> ImpactEffect(
		RAMPAGE_FX("Lunge/FX/P_Rampage_Lunge_Impact.P_Rampage_Lunge_Impact"));
	static ConstructorHelpers::FObjectFinder<UFXSystemAsset> OutEffect(
		RAMPAGE_FX("Lunge/FX/P_Rampage_Jumpdust.P_Rampage_Jumpdust"));
	static ConstructorHelpers::FObjectFinder<UFXSystemAsset> InEffect(
		RAMPAGE_FX("Lunge/FX/P_Rampage_Lunge_Jumpdust.P_Rampage_Lunge_Jumpdust"));
#undef RAMPAGE_FX
	RipFX = RipEffect.Succeeded() ? RipEffect.Object : nullptr;
	TossFX = TossEffect.Succeeded() ? TossEffect.Object : nullptr;
	MeleeImpactFX = ImpactEffect.Succeeded() ? ImpactEffect.Object : nullptr;
	TeleportOutFX = OutEffect.Succeeded() ? OutEffect.Object : nullptr;
	TeleportInFX = InEffect.Succeeded() ? InEffect.Object : nullptr;

	// The voices load on every construction, so a changed file is picked up by the next boss.
	PainVoice = LoadObject<USoundBase>(nullptr, RAMPAGE_CUE("Rampage_Effort_Pain.Rampage_Effort_Pain"));
	AttackVoice = LoadObject<USoundBase>(nullptr, RAMPAGE_CUE("Rampage_Effort_Attack.Rampage_Effort_Attack"));
	TossVoice = LoadObject<USoundBase>(nullptr, RAMPAGE_CUE("Rampage_Effort_Swing.Rampage_Effort_Swing"));
	DeathVoice = LoadObject<USoundBase>(nullptr, RAMPAGE_CUE("Rampage_Effort_Death.Rampage_Effort_Death"));
	RipSound = LoadObject<USoundBase>(nullptr, TEXT("/Game/TKVDemo/Audio/SFX_RockRip.SFX_RockRip"));
#undef RAMPAGE_CUE

	LoadSoundSet(FootstepSounds, TEXT("SFX_RampageStep"), 3);
	LoadSoundSet(HitSounds, TEXT("SFX_HitFlesh"), 3);
}

void ARampageEnemy::OnConstruction(const FTransform& Transform)
{
	Super::OnConstruction(Transform);
	// Runs again when a property is edited in the editor, so a changed RockScale shows without
	// starting the game.
	if (HeldRock)
	{
		HeldRock->SetRelativeScale3D(FVector(RockScale));
	}
	ApplyForcedLOD();
}

void ARampageEnemy::BeginPlay()
{
	Super::BeginPlay();
	// Taken here and not in the constructor, because a MaxHealth set on a placed boss or a
	// Blueprint subclass is applied only after the constructor has run.
	Health = MaxHealth;

	if (HeldRock && GetMesh())
	{
		// Attaches again because the constructor saw only the default HeldRockSocket, while an
		// instance may name another. KeepWorld recalculates the relative scale, so RockScale has
		// to be set after this call.
		HeldRock->AttachToComponent(GetMesh(),
									FAttachmentTransformRules(EAttachmentRule::SnapToTarget, EAttachmentRule::SnapToTarget,
															  EAttachmentRule::KeepWorld, false),
									HeldRockSocket);
		HeldRock->SetHiddenInGame(true, true);
		HeldRock->SetRelativeScale3D(FVector(RockScale));
	}
	ApplyForcedLOD();
	if (UAnimInstance* Anim = GetMesh() ? GetMesh()->GetAnimInstance() : nullptr)
	{
		// Animations must not move the actor by themselves; code and the movement component decide
		// its position.
		Anim->SetRootMotionMode(ERootMotionMode::IgnoreRootMotion);
	}
	// State already begins as Idle, so this normally just zeroes StateTime and broadcasts nothing.
	SetState(ERampageState::Idle);

	const UNavigationSystemV1* NavSys = FNavigationSystem::GetCurrent<UNavigationSystemV1>(GetWorld());
	if (NavSys == nullptr || NavSys->GetDefaultNavDataInstance() == nullptr)
	{
		Diagnostic(TEXT("No NavMesh in this level: add a NavMeshBoundsVolume for proper pathing (using straight-line "
						"fallback)"));
	}

	// Waiting for activation wins over an intro path. With neither, the boss stays Idle and the
	// first tick that finds a target starts the chase.
	if (bWaitForActivation)
	{
		SetTeleportHidden(true);
		SetState(ERampageState::Dormant);
	}
	else if (IntroWaypoints.Num() > 0)
	{
		StartIntro();
	}
}

// Asked anew each tick, so a respawned player pawn is picked up without any registration. The
// result can be null, and callers must cope with that.
AActor* ARampageEnemy::GetTarget() const
{
	// An override being destroyed counts as none, as does a player without a pawn.
	if (IsValid(TargetOverride) && !TargetOverride->IsPendingKillPending())
	{
		return TargetOverride;
	}
	return UGameplayStatics::GetPlayerPawn(this, 0);
}

void ARampageEnemy::Diagnostic(const FString& Text) const
{
#if !UE_BUILD_SHIPPING
	if (bDebugDraw && GEngine)
	{
		// Key -1 adds a new line each time, so earlier messages stay readable for their 3 seconds.
		GEngine->AddOnScreenDebugMessage(-1, 3.f, FColor::Orange, FString::Printf(TEXT("Rampage: %s"), *Text));
	}
#endif
}

void ARampageEnemy::SetState(ERampageState NewState)
{
	const ERampageState OldState = State;
	State = NewState;
	// Restarts the clock even when the state is entered again, so repeating a state gives it its
	// full time; listeners hear only of real changes.
	StateTime = 0.f;
	if (NewState == OldState)
	{
		return;
	}
	// Done on leaving the strike, whichever way it ends, so root motion enabled for a smash cannot
	// carry over into death, recovery or a teleport.
	if (OldState == ERampageState::MeleeStrike)
	{
		if (UAnimInstance* Anim = GetMesh() ? GetMesh()->GetAnimInstance() : nullptr)
		{
			Anim->SetRootMotionMode(ERootMotionMode::IgnoreRootMotion);
		}
	}
	// Broadcast last, so a listener that reads the state or health already sees the new state.
	OnStateChanged.Broadcast(OldState, NewState);
}

void ARampageEnemy::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	// Advanced before the switch, so a state's first update already sees one frame of time and not
	// zero.
	StateTime += DeltaSeconds;
	UpdateFootsteps(DeltaSeconds);
	AActor* Target = GetTarget();

#if !UE_BUILD_SHIPPING
	if (bDebugDraw && State != ERampageState::Dead && GEngine)
	{
		const UEnum* StateEnum = StaticEnum<ERampageState>();
		const FString Label = StateEnum ? StateEnum->GetNameStringByValue(int64(State)) : FString();
		// The unique ID as key gives each boss its own line, replaced every frame instead of
		// piling up.
		GEngine->AddOnScreenDebugMessage(int32(GetUniqueID()), 0.f, FColor::White,
										 FString::Printf(TEXT("Rampage state: %s"), *Label));
	}
#endif

	switch (State)
	{
	case ERampageState::Idle:
		if (Target != nullptr)
		{
			StartChase();
		}
		break;
	case ERampageState::IntroWalk:
		UpdateIntro(DeltaSeconds);
		break;
	case ERampageState::Chasing:
		UpdateChase(DeltaSeconds, Target);
		break;
	case ERampageState::TeleportOut:
		// With the default 0.35 s and 0.1 s frames, the boss reappears on the fourth tick, at 0.4
		// s.
		if (StateTime >= TeleportHiddenTime)
		{
			TeleportIn();
		}
		break;
	case ERampageState::Throwing:
		UpdateThrow(DeltaSeconds, Target);
		break;
	case ERampageState::MeleeWindUp:
		UpdateMeleeWindUp(DeltaSeconds, Target);
		break;
	case ERampageState::MeleeStrike:
		UpdateMeleeStrike(DeltaSeconds, Target);
		break;
	case ERampageState::Staggered:
		if (StateTime >= StaggerTime)
		{
			// BeginTeleport(false) asks for a throw spot, so both branches lead toward a throw;
			// the flag decides whether the boss moves away first.
			if (bTeleportAwayAfterStagger)
			{
				BeginTeleport(false);
			}
			else
			{
				BeginThrow();
			}
		}
		break;
	case ERampageState::Recover:
		FaceTarget(Target, DeltaSeconds, 5.f);
		// RecoverTime is run-time state, so whoever enters Recover has to set it; the boss keeps
		// turning to its target meanwhile.
		if (StateTime >= RecoverTime)
		{
			ChooseNextAction(Target);
		}
		break;
	case ERampageState::Entrance:
		UpdateEntrance(DeltaSeconds, Target);
		break;
	case ERampageState::Dead:
	// Nothing in the tick leaves these two. A dormant boss waits for an outside call such as
	// StartFight.
	case ERampageState::Dormant:
		break;
	}
}

float ARampageEnemy::TakeDamage(float DamageAmount, FDamageEvent const& DamageEvent, AController* EventInstigator,
								AActor* DamageCauser)
{
	// Zero tells the caller that nothing was dealt. The boss cannot be hurt before the fight or
	// during its entrance, nor by damage it causes itself.
	if (State == ERampageState::Dead || State == ERampageState::Dormant || State == ERampageState::Entrance ||
		DamageCauser == this)
	{
		return 0.f;
	}
	const float Taken = Super::TakeDamage(DamageAmount, DamageEvent, EventInstigator, DamageCauser);
	// Written as a negation so that NaN is refused along with zero and negative damage; a plain
	// "Taken <= 0" would let NaN into Health.
	if (!(Taken > 0.f))
	{
		return 0.f;
	}

	Health -= Taken;
	// ProcessEvent reads the parameters as raw memory, so the fields must keep the order and types
	// of OnDamaged's parameters.
	struct
	{
		float Damage;
		AActor* DamageCauser;
	} DamagedParms{Taken, DamageCauser};
	ProcessEvent(FindFunction(NAME_OnDamaged), &DamagedParms);
	PlayRandomSound(this, HitSounds, GetActorLocation(), 0.8f, 0.8f, 0.95f);

	// Tested after the event. If a Blueprint handler already called Die, Health is 0 and the
	// second call returns at once. A killing hit also skips the pain voice and the reactions
	// below.
	if (Health <= 0.f)
	{
		Die();
		return Taken;
	}

	// The time gate is tested first, so no number is drawn while it is closed.
	const float Now = GetWorld() ? float(GetWorld()->GetTimeSeconds()) : 0.f;
	// A failed draw leaves the gate open, so the next hit gets its own even chance.
	if (Now >= NextPainVoiceTime && FMath::FRand() < 0.5f)
	{
		NextPainVoiceTime = Now + PainVoiceInterval;
		PlayVoice(PainVoice, GetActorLocation(), 1.f, 0.97f, 1.03f);
	}

	if (State == ERampageState::IntroWalk && bEndIntroWhenDamaged)
	{
		EndIntro();
	}
	else if (State == ERampageState::MeleeWindUp)
	{
		// Adds up over one wind-up. With InterruptDamage at 50, hits of 20 make 20, 40 and 60, so
		// the third one staggers; at the default 0 the first does.
		WindUpDamage += Taken;
		if (WindUpDamage >= InterruptDamage)
		{
			Stagger();
		}
	}
	return Taken;
}

void ARampageEnemy::Die()
{
	if (State == ERampageState::Dead)
	{
		return;
	}
	Health = 0.f;
	StopAIMovement();
	// A teleporting boss is hidden, and its death would otherwise be invisible. This and the leap
	// check below read the old state, so they must come before SetState.
	if (State == ERampageState::TeleportOut)
	{
		SetTeleportHidden(false);
	}
	if (State == ERampageState::Entrance && EntrancePhase == 3)
	{
		// Killed in mid-leap: the leap's query-only collision and flying mode would leave the body hanging in the
		// air. Give it back what the fight's start would, and let it fall.
		GetCapsuleComponent()->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
		GetCharacterMovement()->SetMovementMode(MOVE_Falling);
	}
	// Set before the events below, so handlers see a dead boss and a nested Die does nothing.
	SetState(ERampageState::Dead);

	StopSingleNodeAnim();
	if (HeldRock)
	{
		HeldRock->SetHiddenInGame(true, true);
	}
	UCapsuleComponent* Capsule = GetCapsuleComponent();
	// The body no longer blocks characters, visibility traces or the camera. Other channels keep
	// their responses, so it can still rest on the ground.
	Capsule->SetCollisionResponseToChannel(ECC_Pawn, ECR_Ignore);
	Capsule->SetCollisionResponseToChannel(ECC_Visibility, ECR_Ignore);
	Capsule->SetCollisionResponseToChannel(ECC_Camera, ECR_Ignore);
	if (DeathAnim)
	{
		PlaySingleNodeAnim(DeathAnim, false, 1.f);
	}
	PlayVoice(DeathVoice, GetActorLocation(), 1.f, 1.f, 1.f);
	TriggerScanPulse(DeathPulseColor, 3.f);

	ProcessEvent(FindFunction(NAME_OnDied), nullptr);
	OnRampageDied.Broadcast();

	// Left until after the events, so their handlers can still reach the controller; movement was
	// stopped earlier, while it was still attached.
	DetachFromControllerPendingDestroy();
	if (CorpseLifeSpan > 0.f)
	{
		SetLifeSpan(CorpseLifeSpan);
	}
}

void ARampageEnemy::StartFight()
{
	if (State == ERampageState::Dead)
	{
		return;
	}
	if (State == ERampageState::Dormant)
	{
		SetTeleportHidden(false);
	}
	// Phase 3 is the leap, which flies with query-only collision. Starting the fight in mid-air
	// has to restore both, or the boss would go on flying through the fight.
	if (State == ERampageState::Entrance && EntrancePhase == 3)
	{
		GetCapsuleComponent()->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
		GetCharacterMovement()->SetMovementMode(MOVE_Walking);
	}
	StopSingleNodeAnim();
	StopAIMovement();
	// The intro, the entrance or a wind-up step may have left a slower walk speed behind.
	GetCharacterMovement()->MaxWalkSpeed = ChaseSpeed;
	// The count decides when a melee is allowed or forced, so a new fight opens with throws again.
	ThrowsSinceMelee = 0;
	Diagnostic(TEXT("Fight started"));
	BeginTeleport(false);
}
