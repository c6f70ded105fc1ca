/*
 * Shared building blocks for the enemy's states: animation, turning, sound, footsteps, scan
 * pulses, hiding and stopping. PlaySlotAnim returns a length in seconds, which the attack code
 * turns into phase ends on the StateTime clock. PlaySingleNodeAnim takes the mesh off its
 * animation blueprint, and StopSingleNodeAnim has to bring it back before slot animations can show
 * again. SetTeleportHidden(true) takes away collision and movement, so it needs a later call with
 * false.
 */
#include "RampageEnemy.h"

#include "AIController.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimSequenceBase.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Kismet/GameplayStatics.h"
#include "TKVScanPulseSubsystem.h"
#include "TKVSoundSet.h"

namespace
{
	/// What PlaySlotAnim reports for an animation it could not play: the callers' phase length.
	constexpr float MissingSlotAnimLength = 0.6f;
	// Keeps the division in PlaySlotAnim away from zero and negative rates.
	constexpr float MinPlayRate = 0.01f;
	constexpr float MinFootstepSpeed = 60.f;
	constexpr float MaxFootstepInterval = 1.1f;
	constexpr float MinFootstepInterval = 0.3f;
	/// The timer's value while not walking: the first step comes this much sooner than a full interval.
	constexpr float FootstepTimerAtRest = 0.2f;
	constexpr float PulseBaseSpeed = 2600.f;
	constexpr float PulseBaseRadius = 2200.f;
} // namespace

float ARampageEnemy::GetScaledHalfHeight() const
{
	const UCapsuleComponent* Capsule = GetCapsuleComponent();
	// The body's own rule: the half height scales with Z alone (the engine's scaled getter takes the smallest axis).
	return Capsule ? Capsule->GetUnscaledCapsuleHalfHeight() * float(Capsule->GetComponentScale().Z) : 0.f;
}

// The actor's location is the capsule's centre, so the feet lie one scaled half height below it.
FVector ARampageEnemy::GetFeetPoint() const
{
	return GetActorLocation() - FVector(0.0, 0.0, GetScaledHalfHeight());
}

// Returns the playing time at the given rate: a 2 s animation at rate 2 gives 1 s. A missing
// animation or instance still gives a positive length, so a state waiting for the phase to end
// moves on.
float ARampageEnemy::PlaySlotAnim(UAnimSequenceBase* Anim, float PlayRate, float BlendIn, float BlendOut)
{
	UAnimInstance* AnimInstance = GetMesh() ? GetMesh()->GetAnimInstance() : nullptr;
	if (Anim == nullptr || AnimInstance == nullptr)
	{
		return MissingSlotAnimLength;
	}
	const float Rate = FMath::Max(PlayRate, MinPlayRate);
	AnimInstance->PlaySlotAnimationAsDynamicMontage(Anim, AnimSlot, BlendIn, BlendOut, Rate, 1, -1.f, 0.f);
	return Anim->GetPlayLength() / Rate;
}

void ARampageEnemy::PlaySingleNodeAnim(UAnimSequenceBase* Anim, bool bLoop, float PlayRate)
{
	USkeletalMeshComponent* BodyMesh = GetMesh();
	if (Anim == nullptr || BodyMesh == nullptr)
	{
		return;
	}
	BodyMesh->PlayAnimation(Anim, bLoop);
	BodyMesh->SetPlayRate(PlayRate);
	bSingleNodeAnim = true;
}

void ARampageEnemy::StopSingleNodeAnim()
{
	if (!bSingleNodeAnim)
	{
		return;
	}
	// Cleared first, so a second call changes nothing.
	bSingleNodeAnim = false;
	if (USkeletalMeshComponent* BodyMesh = GetMesh())
	{
		// The rate belongs to the single-node instance, so it is reset before the mode switch
		// replaces that instance.
		BodyMesh->SetPlayRate(1.f);
		BodyMesh->SetAnimationMode(EAnimationMode::AnimationBlueprint);
		if (UAnimInstance* AnimInstance = BodyMesh->GetAnimInstance())
		{
			AnimInstance->SetRootMotionMode(ERootMotionMode::IgnoreRootMotion);
		}
	}
	// Undoes the IntroTurnRate that the scripted walks put here.
	GetCharacterMovement()->RotationRate = FRotator(0.0, 360.0, 0.0);
}

// Turns in yaw only, so a target above or below never tilts the body. An InterpSpeed of zero or
// less snaps to the target at once.
void ARampageEnemy::FaceTarget(AActor* Target, float DeltaSeconds, float InterpSpeed)
{
	if (Target == nullptr)
	{
		return;
	}
	FVector ToTarget = Target->GetActorLocation() - GetActorLocation();
	ToTarget.Z = 0.0;
	// Within 1 cm horizontally there is no usable direction, so the present facing stays.
	if (ToTarget.SizeSquared() < 1.0)
	{
		return;
	}
	const FRotator Wanted(0.0, ToTarget.Rotation().Yaw, 0.0);
	const FRotator NewRotation =
		InterpSpeed > 0.f ? FMath::RInterpTo(GetActorRotation(), Wanted, DeltaSeconds, InterpSpeed) : Wanted;
	SetActorRotation(NewRotation, ETeleportType::None);
}

void ARampageEnemy::PlayVoice(USoundBase* Sound, const FVector& Location, float Volume, float PitchMin,
							  float PitchMax)
{
	// Written as a negated comparison so that a NaN volume is rejected too.
	if (Sound == nullptr || !(Volume > 0.f))
	{
		return;
	}
	const float Pitch = PitchMin + FMath::FRand() * (PitchMax - PitchMin);
	UGameplayStatics::PlaySoundAtLocation(this, Sound, Location, FRotator::ZeroRotator, Volume, Pitch, 0.f);
}

void ARampageEnemy::UpdateFootsteps(float DeltaSeconds)
{
	const UCharacterMovementComponent* Movement = GetCharacterMovement();
	const float Speed = Movement ? float(Movement->Velocity.Size2D()) : 0.f;
	const bool bWalking = State != ERampageState::Dead && Movement != nullptr && Movement->IsMovingOnGround() &&
						  Speed >= MinFootstepSpeed && GetMesh() != nullptr && GetMesh()->IsVisible();
	if (!bWalking)
	{
		FootstepTimer = FootstepTimerAtRest;
		return;
	}
	FootstepTimer += DeltaSeconds;
	// Slower walking spaces the steps out: at ChaseSpeed the interval is FootstepInterval, at half
	// that speed twice as long, then clamped to 0.3 to 1.1 s. The walking test keeps Speed at 60
	// or more, so the division holds.
	float Interval = ChaseSpeed * FootstepInterval / Speed;
	Interval = FMath::Min(Interval, MaxFootstepInterval);
	Interval = FMath::Max(Interval, MinFootstepInterval);
	if (FootstepTimer >= Interval)
	{
		FootstepTimer = 0.f;
		PlayRandomSound(this, FootstepSounds, GetFeetPoint(), 0.9f, 0.9f, 1.08f);
	}
}

void ARampageEnemy::TriggerScanPulse(const FLinearColor& Color, float Scale)
{
	if (!bScanPulses)
	{
		return;
	}
	// Radius grows with Scale, but speed and intensity with its root: Scale 1.44 gives 1.44 times
	// the radius and 1.2 times the speed.
	const float Root = FMath::Sqrt(Scale);
	UTKVScanPulseSubsystem::PulseAt(this, GetFeetPoint(), Color, Root * PulseIntensity, Root * PulseBaseSpeed,
									Scale * PulseBaseRadius);
}

// Showing the body always ends in walking mode with full collision, whatever mode it had before it
// was hidden.
void ARampageEnemy::SetTeleportHidden(bool bHidden)
{
	if (USkeletalMeshComponent* BodyMesh = GetMesh())
	{
		BodyMesh->SetVisibility(!bHidden, true);
	}
	if (HeldRock)
	{
		// The rock stays out of sight either way until a throw shows it.
		HeldRock->SetVisibility(true, false);
		HeldRock->SetHiddenInGame(true, true);
	}
	GetCapsuleComponent()->SetCollisionEnabled(bHidden ? ECollisionEnabled::NoCollision
														: ECollisionEnabled::QueryAndPhysics);
	GetCharacterMovement()->SetMovementMode(bHidden ? MOVE_None : MOVE_Walking);
}

// Cancelling the path alone would leave the body sliding on its velocity, so that is zeroed as
// well.
void ARampageEnemy::StopAIMovement()
{
	if (AAIController* AI = Cast<AAIController>(GetController()))
	{
		AI->StopMovement();
	}
	GetCharacterMovement()->StopMovementImmediately();
}

void ARampageEnemy::ApplyForcedLOD()
{
	USkeletalMeshComponent* BodyMesh = GetMesh();
	if (BodyMesh == nullptr)
	{
		return;
	}
	if (ForcedLOD < 0)
	{
		BodyMesh->SetForcedLOD(0);
		return;
	}
	const int32 NumLODs = FMath::Max(BodyMesh->GetNumLODs(), 1);
	// The engine counts forced LODs from 1 and keeps 0 for automatic choice, hence the added one.
	// With three LODs, ForcedLOD 0 becomes 1 and ForcedLOD 5 is capped to 3.
	BodyMesh->SetForcedLOD(FMath::Min(ForcedLOD, NumLODs - 1) + 1);
}
