/*
 * Runs the fight itself: ChooseNextAction picks a throw or a melee and hands the choice to
 * BeginTeleport, and the Begin and Update pairs then play the attack out. The Begin methods enter
 * a state and set up its flags; the Update methods compare StateTime with PhaseEndTime, which
 * assumes that StateTime restarts when a state is entered. Finished throws raise ThrowsSinceMelee,
 * while a finished strike or a stagger sets it back to zero, and that count steers the next
 * choice. Throws and strikes both end in Recover with their own RecoverTime.
 */
#include "RampageEnemy.h"

#include "AIController.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimSequenceBase.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Components/StaticMeshComponent.h"
#include "DrawDebugHelpers.h"
#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Kismet/GameplayStatics.h"
#include "RampageRock.h"
#include "TKVEffects.h"
#include "UObject/Class.h"

namespace
{
	constexpr float StrikeRecoverTime = 0.6f;
	/// The toss starts this long before the rip animation ends.
	constexpr float TossLeadIn = 0.1f;
	/// Throws and strikes hand over to Recover this long before their animation ends.
	constexpr float RecoverLeadIn = 0.2f;
	// Keeps the wind-up's play rate finite when MeleeWindUpTime is zero.
	constexpr float MinWindUpTime = 0.05f;
	constexpr double MeleeVerticalReach = 100.0;
} // namespace

// With a minimum of 2 and a maximum of 4, counts 0 and 1 throw, 2 and 3 roll against MeleeChance,
// and 4 forces a melee. A maximum below 1 turns the forcing off, leaving only the roll once the
// minimum is met.
void ARampageEnemy::ChooseNextAction(AActor* Target)
{
	if (Target == nullptr)
	{
		SetState(ERampageState::Idle);
		return;
	}
	if (FVector::Dist(GetActorLocation(), Target->GetActorLocation()) > double(DisengageRange))
	{
		Diagnostic(TEXT("Player beyond DisengageRange -> chasing"));
		StartChase();
		return;
	}
	const int32 Throws = ThrowsSinceMelee;
	bool bMelee = false;
	if (Throws < MinThrowsBeforeMelee)
	{
		bMelee = false;
	}
	else if (MaxThrowsBeforeMelee >= 1 && Throws >= MaxThrowsBeforeMelee)
	{
		bMelee = true;
	}
	else
	{
		bMelee = FMath::FRand() < MeleeChance;
	}
	Diagnostic(FString::Printf(TEXT("Next action: %s (throws since melee %d, min %d, force at %d)"),
							   bMelee ? TEXT("MELEE") : TEXT("throw"), Throws, MinThrowsBeforeMelee,
							   MaxThrowsBeforeMelee));
	// Only the intent is passed on here; the attack itself starts in TeleportIn, which can still
	// turn a melee into a throw.
	BeginTeleport(bMelee);
}

// PhaseEndTime first marks the end of the rip animation; UpdateThrow moves it to the end of the
// toss.
void ARampageEnemy::BeginThrow()
{
	StopAIMovement();
	// Otherwise the movement component would turn the body along its velocity and work against
	// FaceTarget.
	GetCharacterMovement()->bOrientRotationToMovement = false;
	SetState(ERampageState::Throwing);
	bTossStarted = false;
	bRockReleased = false;
	bRockShown = false;
	PhaseEndTime = PlaySlotAnim(RipAnim, 1.f, 0.15f, 0.2f);
}

// Steps through rip, toss, release and recover on one clock. With a 2 s rip and a 1.5 s toss, the
// toss starts at 1.9 s, PhaseEndTime becomes 3.4 s, and Recover follows at 3.2 s if the rock has
// left by then.
void ARampageEnemy::UpdateThrow(float DeltaSeconds, AActor* Target)
{
	FaceTarget(Target, DeltaSeconds, 6.f);
	// Shown only until released: with a late RockAppearTime the rock must not come back after it left the hand.
	if (!bRockShown && !bRockReleased && StateTime >= RockAppearTime)
	{
		bRockShown = true;
		if (HeldRock)
		{
			HeldRock->SetHiddenInGame(false, true);
			PlayVoice(RipSound, HeldRock->GetComponentLocation(), 1.f, 0.9f, 1.1f);
			SpawnEffectAt(this, RipFX, HeldRock->GetComponentLocation(), FRotator::ZeroRotator);
		}
	}
	if (!bTossStarted)
	{
		if (StateTime >= PhaseEndTime - TossLeadIn)
		{
			// The frame's real time is kept, not the planned one, so after a long frame the
			// release still matches the toss animation.
			TossStartTime = StateTime;
			bTossStarted = true;
			PhaseEndTime = StateTime + PlaySlotAnim(TossAnim, 1.f, 0.1f, 0.25f);
		}
		if (!bTossStarted)
		{
			return;
		}
	}
	if (!bRockReleased && StateTime >= TossStartTime + RockReleaseTime)
	{
		bRockReleased = true;
		ReleaseRock(Target);
	}
	// Waiting for the release as well means that a RockReleaseTime longer than the toss delays
	// Recover instead of skipping the rock.
	if (bTossStarted && bRockReleased && StateTime >= PhaseEndTime - RecoverLeadIn)
	{
		RecoverTime = ThrowRecoverTime;
		++ThrowsSinceMelee;
		SetState(ERampageState::Recover);
	}
}

// Sound and effect come first and need no target. If the class, target or world is missing, or the
// spawn fails, no rock flies, yet UpdateThrow still counts the throw.
void ARampageEnemy::ReleaseRock(AActor* Target)
{
	if (HeldRock)
	{
		HeldRock->SetHiddenInGame(true, true);
	}
	const FVector Release = HeldRock ? HeldRock->GetComponentLocation() : GetActorLocation();
	if (TossVoice)
	{
		UGameplayStatics::PlaySoundAtLocation(this, TossVoice, Release, FRotator::ZeroRotator, 1.f,
											  0.95f + FMath::FRand() * 0.1f, 0.f);
	}
	SpawnEffectAt(this, TossFX, Release, GetActorRotation());

	UWorld* World = GetWorld();
	UClass* Class = RockClass.Get();
	if (Class == nullptr || !Class->IsChildOf(ARampageRock::StaticClass()) || Target == nullptr || World == nullptr)
	{
		return;
	}
	FActorSpawnParameters Params;
	Params.Owner = this;
	Params.Instigator = this;
	// The rock appears at the hand, where it may overlap the body, so the spawn must not be
	// refused or shifted for collision.
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	const FTransform SpawnTransform(GetActorRotation(), Release, FVector(RockScale));
	ARampageRock* Rock = Cast<ARampageRock>(World->SpawnActor(Class, &SpawnTransform, Params));
	if (Rock == nullptr)
	{
		return;
	}

	// The ignore list is rebuilt without gone rocks each time, so it stays as short as the rocks in flight.
	UCapsuleComponent* Capsule = GetCapsuleComponent();
	// Copied before the clear empties the list, then put back entry by entry.
	const TArray<AActor*> StillThere = Capsule->CopyArrayOfMoveIgnoreActors();
	Capsule->ClearMoveIgnoreActors();
	for (AActor* Ignored : StillThere)
	{
		Capsule->IgnoreActorWhenMoving(Ignored, true);
	}
	// Without this the enemy's own movement could be blocked by the rock it has just thrown.
	Capsule->IgnoreActorWhenMoving(Rock, true);
	if (Rock->Collision)
	{
		Rock->Collision->CanCharacterStepUpOn = ECB_No;
	}

	const FVector TargetLocation = Target->GetActorLocation();
	// A straight-line estimate: 3000 cm at RockSpeed 1500 gives 2 s. A target moving at 400 cm/s
	// with a RockLeadFactor of 0.5 is then aimed at 400 cm ahead. The floor of 1 avoids dividing
	// by zero.
	const float FlightTime = float(FVector::Dist(TargetLocation, Release)) / FMath::Max(RockSpeed, 1.f);
	const FVector Aim = TargetLocation + Target->GetVelocity() * double(FlightTime * RockLeadFactor);
	FVector Velocity;
	// Asks for the low arc under the rock's own gravity, with no trace for obstacles. It fails
	// when Aim is out of reach at this speed, and the rock is then sent straight towards Aim at
	// RockSpeed.
	if (!UGameplayStatics::SuggestProjectileVelocity(this, Velocity, Release, Aim, RockSpeed, false, 0.f,
													 Rock->GetEffectiveGravityZ(),
													 ESuggestProjVelocityTraceOption::DoNotTrace,
													 FCollisionResponseParams::DefaultResponseParam,
													 TArray<AActor*>(), false, false))
	{
		Velocity = (Aim - Release).GetSafeNormal(1e-4) * double(RockSpeed);
	}
	Rock->Launch(Velocity);
	if (bDebugDraw)
	{
		// The aim point (the target's predicted place) and the launch velocity, a quarter second of it.
		DrawDebugLine(World, Release, Aim, FColor::Yellow, false, 2.f);
		DrawDebugSphere(World, Aim, 30.f, 8, FColor::Yellow, false, 2.f);
		DrawDebugDirectionalArrow(World, Release, Release + Velocity * 0.25, 40.f, FColor::Red, false, 2.f);
	}
}

void ARampageEnemy::BeginMeleeWindUp()
{
	Diagnostic(FString::Printf(TEXT("Melee wind-up (%.1fs, interruptible)"), MeleeWindUpTime));
	PlayVoice(AttackVoice, GetActorLocation(), 1.f, 0.95f, 1.05f);
	SetState(ERampageState::MeleeWindUp);
	// Starts from zero so that damage taken before this wind-up doesn't count towards it.
	WindUpDamage = 0.f;
	GetCharacterMovement()->bOrientRotationToMovement = false;
	// Fits the animation to the wind-up: 1.5 s of animation in a 0.75 s wind-up plays at rate 2.
	const float Rate =
		MeleeWindUpAnim ? MeleeWindUpAnim->GetPlayLength() / FMath::Max(MeleeWindUpTime, MinWindUpTime) : 1.f;
	PlaySlotAnim(MeleeWindUpAnim, Rate, 0.1f, 0.1f);
	// The lowered walk speed outlasts this state unless it is put back, which both
	// UpdateMeleeWindUp and Stagger do.
	if (WindUpStepSpeed > 0.f)
	{
		if (AAIController* AI = Cast<AAIController>(GetController()))
		{
			GetCharacterMovement()->MaxWalkSpeed = WindUpStepSpeed;
			AI->MoveToActor(GetTarget(), MeleeRange * 0.5f, true, true, false, nullptr, true);
		}
	}
}

// The strike follows once the time is up, however far away the target is; MeleeHit decides later
// whether it connects.
void ARampageEnemy::UpdateMeleeWindUp(float DeltaSeconds, AActor* Target)
{
	FaceTarget(Target, DeltaSeconds, 8.f);
	if (StateTime < MeleeWindUpTime)
	{
		return;
	}
	StopAIMovement();
	GetCharacterMovement()->MaxWalkSpeed = ChaseSpeed;
	SetState(ERampageState::MeleeStrike);
	if (UAnimInstance* Anim = GetMesh() ? GetMesh()->GetAnimInstance() : nullptr)
	{
		// Set before the strike starts, so that with bMeleeRootMotion the montage moves the body
		// from its first frame.
		Anim->SetRootMotionMode(bMeleeRootMotion ? ERootMotionMode::RootMotionFromMontagesOnly
												 : ERootMotionMode::IgnoreRootMotion);
	}
	bMeleeHitDone = false;
	PhaseEndTime = PlaySlotAnim(MeleeStrikeAnim, 1.f, 0.05f, 0.25f);
}

// The body turns more slowly than in the wind-up, and not at all after the hit. MeleeHitTime must
// come before the strike's length less 0.2 s, or Recover starts first; when one long frame passes
// both times, the hit still happens.
void ARampageEnemy::UpdateMeleeStrike(float DeltaSeconds, AActor* Target)
{
	if (!bMeleeHitDone)
	{
		FaceTarget(Target, DeltaSeconds, 3.f);
		if (StateTime >= MeleeHitTime)
		{
			bMeleeHitDone = true;
			MeleeHit(Target);
		}
	}
	// The state is tested again because the damage dealt in MeleeHit can run other game code that
	// changes it, and Recover must not overwrite that.
	if (State == ERampageState::MeleeStrike && StateTime >= PhaseEndTime - RecoverLeadIn)
	{
		ThrowsSinceMelee = 0;
		RecoverTime = StrikeRecoverTime;
		SetState(ERampageState::Recover);
	}
}

// The impact effect and the pulse appear on a miss too, since they come before any test of the
// target.
void ARampageEnemy::MeleeHit(AActor* Target)
{
	const FVector Location = GetActorLocation();
	const FVector Forward = GetActorForwardVector();
	const float HalfHeight = GetScaledHalfHeight();
	SpawnEffectAt(this, MeleeImpactFX,
				  Location + Forward * double(MeleeRange * 0.6f) - FVector(0.0, 0.0, double(HalfHeight)),
				  GetActorRotation());
	TriggerScanPulse(MeleePulseColor, 1.4f);
	if (bDebugDraw)
	{
		DrawMeleeVolume(Location, Forward, HalfHeight);
	}
	if (Target == nullptr)
	{
		return;
	}
	const FVector Delta = Target->GetActorLocation() - Location;
	const double Horizontal = Delta.Size2D();
	const bool bInReach =
		Horizontal <= double(MeleeRange) && FMath::Abs(Delta.Z) <= double(HalfHeight) + MeleeVerticalReach;
	// A target straight above or below has no horizontal direction. Its zero vector gives a dot
	// product of 0, which passes the front test only if MeleeHalfAngle is 90 degrees or more.
	const FVector Normal = Horizontal < 1e-4 ? FVector::ZeroVector : FVector(Delta.X, Delta.Y, 0.0) / Horizontal;
	// Compares cosines rather than angles: a half angle of 60 degrees needs a dot product of at
	// least 0.5.
	const bool bInFront = (Normal | Forward) >= double(FMath::Cos(FMath::DegreesToRadians(MeleeHalfAngle)));
	if (!bInReach || !bInFront)
	{
		Diagnostic(FString::Printf(TEXT("Melee missed (dist %.0f, in front %d)"), Horizontal, bInFront ? 1 : 0));
		return;
	}
	Diagnostic(FString::Printf(TEXT("Melee HIT for %.0f"), MeleeDamage));
	UGameplayStatics::ApplyDamage(Target, MeleeDamage, GetController(), this, nullptr);
	if (MeleeKnockback > 0.f)
	{
		if (ACharacter* HitCharacter = Cast<ACharacter>(Target))
		{
			// A knockback of 500 pushes 500 cm/s away and 200 cm/s up. The two flags replace the
			// target's velocity instead of adding to it, so the push is the same for a running
			// target.
			HitCharacter->LaunchCharacter(Normal * double(MeleeKnockback) +
											  FVector(0.0, 0.0, 0.4 * double(MeleeKnockback)),
										  true, true);
		}
	}
}

void ARampageEnemy::DrawMeleeVolume(const FVector& Location, const FVector& Forward, float HalfHeight) const
{
	// The cone of MeleeHalfAngle around the facing, out to MeleeRange, at the bottom and the top of the vertical
	// reach: a target inside the two outlines is hit.
	constexpr int32 ArcSegments = 8;
	const FVector Facing = Forward.GetSafeNormal2D();
	const double Reach = double(HalfHeight) + MeleeVerticalReach;
	for (const double Z : {-Reach, Reach})
	{
		const FVector Apex = Location + FVector(0.0, 0.0, Z);
		FVector Previous = Apex + Facing.RotateAngleAxis(-MeleeHalfAngle, FVector::UpVector) * double(MeleeRange);
		DrawDebugLine(GetWorld(), Apex, Previous, FColor::Red, false, 1.f);
		for (int32 Segment = 1; Segment <= ArcSegments; ++Segment)
		{
			// For a half angle of 60 degrees the eight segments are 15 degrees each, from -60 to
			// 60.
			const float Angle = -MeleeHalfAngle + 2.f * MeleeHalfAngle * float(Segment) / float(ArcSegments);
			const FVector Point = Apex + Facing.RotateAngleAxis(Angle, FVector::UpVector) * double(MeleeRange);
			DrawDebugLine(GetWorld(), Previous, Point, FColor::Red, false, 1.f);
			Previous = Point;
		}
		DrawDebugLine(GetWorld(), Apex, Previous, FColor::Red, false, 1.f);
	}
}

// Undoes what the wind-up set: the move request, the lowered walk speed and the slot animation.
// The throw count restarts as after a finished strike, so an interrupted melee isn't retried
// before the minimum number of throws.
void ARampageEnemy::Stagger()
{
	StopAIMovement();
	GetCharacterMovement()->MaxWalkSpeed = ChaseSpeed;
	UAnimInstance* Anim = GetMesh() ? GetMesh()->GetAnimInstance() : nullptr;
	if (Anim)
	{
		Anim->StopSlotAnimation(0.05f, AnimSlot);
		if (StaggerAnim)
		{
			Anim->PlaySlotAnimationAsDynamicMontage(StaggerAnim, AnimSlot, 0.05f, 0.2f, 1.f, 1, -1.f, 0.f);
		}
	}
	ThrowsSinceMelee = 0;
	SetState(ERampageState::Staggered);
	Diagnostic(FString::Printf(TEXT("Melee interrupted by damage (%.0f during wind-up)"), WindUpDamage));
	// Looked up by name and called without parameters, after the state is already Staggered, so a
	// handler sees the new state.
	ProcessEvent(FindFunction(FName(TEXT("OnMeleeInterrupted"))), nullptr);
}
