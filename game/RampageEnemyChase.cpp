/*
 * Brings the enemy to its target, on foot or by teleport. UpdateChase walks until the target is in
 * range and in sight, then starts a throw. BeginTeleport stores the intent in MeleeIntent and
 * hides the body; TeleportIn later picks a spot, moves and shows the body, and goes on to the
 * wind-up, a throw or a chase. The two spot finders make random candidates, let
 * ValidateTeleportPoint check navigation, ground and room, and then require line of sight.
 */
#include "RampageEnemy.h"

#include "AIController.h"
#include "Animation/AnimInstance.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "DrawDebugHelpers.h"
#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Kismet/GameplayStatics.h"
#include "NavigationSystem.h"
#include "TKVEffects.h"

namespace
{
	const FName NAME_RampageLOS(TEXT("RampageLOS"));
	const FName NAME_RampageTeleportGround(TEXT("RampageTeleportGround"));
	const FName NAME_RampageTeleportRoom(TEXT("RampageTeleportRoom"));

	constexpr float EngageCheckInterval = 0.2f;
	constexpr float ChaseRequestInterval = 0.5f;
	constexpr int32 MeleeSpotTries = 16;
	constexpr int32 ThrowSpotTries = 20;
	// Half sizes of the search box: a candidate may be 150 cm off the navigation mesh sideways and
	// 400 cm vertically.
	const FVector TeleportNavExtent(150.0, 150.0, 400.0);
	constexpr double GroundTraceUp = 150.0;
	constexpr double GroundTraceDown = 400.0;
	// The cosine of the steepest ground accepted, about 45 degrees.
	constexpr double MinWalkableNormalZ = 0.7;
	// Lifts the capsule just clear of the floor, so that the room test isn't blocked by the floor
	// it stands on.
	constexpr double FloorOffset = 2.0;

	FRotator YawToward(const FVector& From, const FVector& To)
	{
		return FRotator(0.0, (To - From).Rotation().Yaw, 0.0);
	}
} // namespace

// The zeroed timer makes the next UpdateChase send a move request at once instead of after half a
// second.
void ARampageEnemy::StartChase()
{
	SetState(ERampageState::Chasing);
	GetCharacterMovement()->MaxWalkSpeed = ChaseSpeed;
	GetCharacterMovement()->bOrientRotationToMovement = true;
	MoveRequestTimer = 0.f;
	bMoveRequestActive = false;
}

void ARampageEnemy::UpdateChase(float DeltaSeconds, AActor* Target)
{
	if (Target == nullptr)
	{
		StopAIMovement();
		SetState(ERampageState::Idle);
		return;
	}
	const float Distance = float(FVector::Dist(GetActorLocation(), Target->GetActorLocation()));
	EngageCheckTimer -= DeltaSeconds;
	// Out of range the timer simply runs on below zero, so the first frame in range tests the line
	// of sight immediately; after that it is tested every 0.2 s at most.
	if (Distance <= EngageRange && EngageCheckTimer <= 0.f)
	{
		EngageCheckTimer = EngageCheckInterval;
		if (HasLineOfSight(GetActorLocation() + FVector(0.0, 0.0, BaseEyeHeight), Target))
		{
			StopAIMovement();
			GetCharacterMovement()->bOrientRotationToMovement = false;
			Diagnostic(FString::Printf(TEXT("Engaged player at %.0f cm"), Distance));
			BeginThrow();
			return;
		}
	}

	if (AAIController* AI = Cast<AAIController>(GetController()))
	{
		MoveRequestTimer -= DeltaSeconds;
		if (MoveRequestTimer <= 0.f)
		{
			MoveRequestTimer = ChaseRequestInterval;
			// A running request follows the moving target by itself, so a new one is sent only
			// after a failure or once path following has gone idle.
			if (!bMoveRequestActive || AI->GetMoveStatus() == EPathFollowingStatus::Idle)
			{
				// The goal is well inside EngageRange, so the enemy keeps closing in while a wall
				// blocks its view. Partial paths are allowed, which brings it nearer even when the
				// target can't be reached.
				const EPathFollowingRequestResult::Type Result =
					AI->MoveToActor(Target, EngageRange * 0.25f, true, true, false, nullptr, true);
				// Being at the goal already counts as active too, so the body stands still there
				// instead of taking the direct walk below.
				bMoveRequestActive = Result != EPathFollowingRequestResult::Failed;
			}
		}
		if (bMoveRequestActive)
		{
			return;
		}
	}
	else
	{
		MoveRequestTimer -= DeltaSeconds;
	}

	// Reached without an AI controller or after a failed request: walks straight at the target,
	// with no pathfinding, until a later request succeeds.
	const FVector Direction = (Target->GetActorLocation() - GetActorLocation()).GetSafeNormal2D();
	AddMovementInput(Direction, 1.f);
}

// The effect, pulse and sound are placed before the body is hidden. The actor itself stays where
// it is, so FindThrowSpot can measure the distance travelled from there.
void ARampageEnemy::BeginTeleport(bool bMelee)
{
	MeleeIntent = bMelee;
	StopAIMovement();
	if (UAnimInstance* Anim = GetMesh() ? GetMesh()->GetAnimInstance() : nullptr)
	{
		Anim->StopSlotAnimation(0.05f, AnimSlot);
	}
	const FVector Feet = GetFeetPoint();
	SpawnEffectAt(this, TeleportOutFX, Feet, FRotator::ZeroRotator);
	TriggerScanPulse(TeleportPulseColor, 1.f);
	if (TeleportSound)
	{
		UGameplayStatics::PlaySoundAtLocation(this, TeleportSound, Feet, FRotator::ZeroRotator, 1.f, 1.f, 0.f);
	}
	SetTeleportHidden(true);
	SetState(ERampageState::TeleportOut);
}

void ARampageEnemy::TeleportIn()
{
	AActor* Target = GetTarget();
	if (Target == nullptr)
	{
		// Needed even without a target, or the body would stay invisible, without collision and
		// unable to move.
		SetTeleportHidden(false);
		SetState(ERampageState::Idle);
		return;
	}

	FVector Spot = GetActorLocation();
	bool bFound = false;
	if (MeleeIntent)
	{
		bFound = FindMeleeSpot(Target, Spot);
		if (!bFound)
		{
			// Clearing the intent changes everything after it: the search below, the pulse colour
			// and the attack that follows.
			MeleeIntent = false;
			Diagnostic(TEXT("Melee: no free spot near the player -> throwing instead"));
		}
	}
	if (!bFound)
	{
		bFound = FindThrowSpot(Target, Spot);
		if (!bFound)
		{
			Diagnostic(TEXT("Throw: no free spot around the player -> throwing from here"));
		}
	}

	const FVector From = bFound ? Spot : GetActorLocation();
	const FRotator Facing = YawToward(From, Target->GetActorLocation());
	if (bFound)
	{
		// Moved while collision is still off and without a sweep, so nothing on the way can stop
		// it.
		SetActorLocationAndRotation(Spot, Facing, false, nullptr, ETeleportType::TeleportPhysics);
	}
	else
	{
		SetActorRotation(Facing);
	}
	if (bDebugDraw)
	{
		// Where the boss comes back (green on a found spot, orange where it vanished) and its view of the target.
		const FColor Color = bFound ? FColor::Green : FColor::Orange;
		DrawDebugCapsule(GetWorld(), GetActorLocation(), GetScaledHalfHeight(),
						 GetCapsuleComponent()->GetUnscaledCapsuleRadius(), FQuat::Identity, Color, false, 2.f);
		DrawDebugLine(GetWorld(), GetActorLocation(), Target->GetActorLocation(), Color, false, 2.f);
	}
	SetTeleportHidden(false);

	const FVector Feet = GetFeetPoint();
	SpawnEffectAt(this, TeleportInFX, Feet, FRotator::ZeroRotator);
	TriggerScanPulse(MeleeIntent ? MeleePulseColor : TeleportPulseColor, 0.8f);
	if (TeleportSound)
	{
		UGameplayStatics::PlaySoundAtLocation(this, TeleportSound, Feet, FRotator::ZeroRotator, 1.f, 1.f, 0.f);
	}
	if (TeleportInAnim)
	{
		PlaySlotAnim(TeleportInAnim, 1.f, 0.15f, 0.2f);
	}

	if (MeleeIntent)
	{
		BeginMeleeWindUp();
		return;
	}
	// A spot from FindThrowSpot has already passed this test; it mainly decides whether to throw
	// or walk when the enemy comes back where it vanished.
	if (HasLineOfSight(GetActorLocation() + FVector(0.0, 0.0, BaseEyeHeight), Target))
	{
		BeginThrow();
		return;
	}
	Diagnostic(TEXT("No teleport spot with line of sight -> chasing"));
	StartChase();
}

// Searches around the direction the target faces, so early tries land in front of it. OutSpot is
// written only on success, which lets TeleportIn keep its default.
bool ARampageEnemy::FindMeleeSpot(AActor* Target, FVector& OutSpot)
{
	if (Target == nullptr)
	{
		return false;
	}
	const FVector TargetLocation = Target->GetActorLocation();
	FVector Direction = Target->GetActorForwardVector().GetSafeNormal2D();
	// A target facing straight up or down has no horizontal direction, so the side towards the
	// enemy is used.
	if (Direction.IsNearlyZero(1e-4))
	{
		Direction = (GetActorLocation() - TargetLocation).GetSafeNormal2D();
	}
	for (int32 Try = 0; Try < MeleeSpotTries; ++Try)
	{
		// The cone widens evenly from MeleeSpotHalfAngle on the first try to the full circle on the last.
		const float HalfAngle = MeleeSpotHalfAngle + float(Try) * 0.06666667f * (180.f - MeleeSpotHalfAngle);
		// With a MeleeSpotHalfAngle of 30, the first try spans 30 degrees to each side, the
		// seventh 90 and the sixteenth 180. The factor above is one fifteenth, so it has to change
		// together with MeleeSpotTries.
		const float Angle = -HalfAngle + FMath::FRand() * 2.f * HalfAngle;
		const FVector Candidate =
			TargetLocation + Direction.RotateAngleAxis(Angle, FVector::UpVector) * double(MeleeSpotDistance);
		FVector Spot;
		if (!ValidateTeleportPoint(Candidate, Spot))
		{
			continue;
		}
		// Projection can shift the candidate, so its distance is checked again: for a
		// MeleeSpotDistance of 200, up to 300 cm is accepted.
		if (FMath::Abs(Spot.Z - TargetLocation.Z) > 200.0 ||
			FVector::Dist2D(Spot, TargetLocation) > 1.5 * double(MeleeSpotDistance))
		{
			continue;
		}
		if (HasLineOfSight(Spot + FVector(0.0, 0.0, BaseEyeHeight * 0.5f), Target))
		{
			OutSpot = Spot;
			return true;
		}
	}
	return false;
}

// Draws points from a ring around the target. With a ring from 1000 to 2000 cm, a spot that
// projection pulled inwards is still accepted down to 750 cm, provided it lies at least
// MinTeleportTravel from the old place.
bool ARampageEnemy::FindThrowSpot(AActor* Target, FVector& OutSpot)
{
	if (Target == nullptr)
	{
		return false;
	}
	const FVector TargetLocation = Target->GetActorLocation();
	const FVector VanishedAt = GetActorLocation();
	for (int32 Try = 0; Try < ThrowSpotTries; ++Try)
	{
		const float Theta = FMath::FRand() * 2.f * PI;
		const float Radius = ThrowSpotMinDistance + FMath::FRand() * (ThrowSpotMaxDistance - ThrowSpotMinDistance);
		const FVector Candidate(TargetLocation.X + Radius * FMath::Cos(Theta),
								TargetLocation.Y + Radius * FMath::Sin(Theta), TargetLocation.Z);
		FVector Spot;
		if (!ValidateTeleportPoint(Candidate, Spot))
		{
			continue;
		}
		if (FVector::Dist2D(Spot, TargetLocation) < 0.75 * double(ThrowSpotMinDistance) ||
			FVector::Dist(Spot, VanishedAt) < double(MinTeleportTravel) ||
			FMath::Abs(Spot.Z - TargetLocation.Z) > 600.0)
		{
			continue;
		}
		if (HasLineOfSight(Spot + FVector(0.0, 0.0, BaseEyeHeight), Target))
		{
			OutSpot = Spot;
			return true;
		}
	}
	return false;
}

// OutSpot is a capsule centre, not a floor point. It is already written when the room test fails,
// so it counts only if the result is true.
bool ARampageEnemy::ValidateTeleportPoint(FVector Point, FVector& OutSpot) const
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return false;
	}
	const UNavigationSystemV1* NavSys = FNavigationSystem::GetCurrent<UNavigationSystemV1>(World);
	// Without navigation data this step is skipped, and the ground and room tests decide alone.
	if (NavSys != nullptr && NavSys->GetDefaultNavDataInstance() != nullptr)
	{
		FNavLocation Projected;
		if (!NavSys->ProjectPointToNavigation(Point, Projected, TeleportNavExtent))
		{
			return false;
		}
		Point = Projected.Location;
	}

	FCollisionQueryParams GroundParams(NAME_RampageTeleportGround, false, this);
	FHitResult Ground;
	// Starts above the point, so that ground slightly higher than the candidate is still found.
	if (!World->LineTraceSingleByChannel(Ground, Point + FVector(0.0, 0.0, GroundTraceUp),
										 Point - FVector(0.0, 0.0, GroundTraceDown), ECC_Visibility, GroundParams) ||
		!Ground.bBlockingHit || Ground.ImpactNormal.Z < MinWalkableNormalZ)
	{
		return false;
	}
	const float HalfHeight = GetScaledHalfHeight();
	OutSpot = Ground.ImpactPoint + FVector(0.0, 0.0, double(HalfHeight) + FloorOffset);

	const UCapsuleComponent* Capsule = GetCapsuleComponent();
	const FVector Scale = Capsule->GetComponentScale();
	// Matches the body's scaling: width from the smaller horizontal axis, height from Z alone.
	const float Radius = float(FMath::Min(Scale.X, Scale.Y)) * Capsule->GetUnscaledCapsuleRadius();
	FCollisionQueryParams RoomParams(NAME_RampageTeleportRoom, false, this);
	return !World->OverlapBlockingTestByChannel(OutSpot, FQuat::Identity, ECC_Pawn,
												FCollisionShape::MakeCapsule(Radius, HalfHeight), RoomParams);
}

// Only static world objects block the view; other characters and movable objects don't. A missing
// target or world counts as not visible.
bool ARampageEnemy::HasLineOfSight(const FVector& Start, AActor* Target) const
{
	const UWorld* World = GetWorld();
	if (Target == nullptr || World == nullptr)
	{
		return false;
	}
	FCollisionQueryParams Params(NAME_RampageLOS, false, this);
	Params.AddIgnoredActor(Target);
	FHitResult Hit;
	return !World->LineTraceSingleByObjectType(Hit, Start, Target->GetActorLocation(),
											   FCollisionObjectQueryParams(ECC_WorldStatic), Params);
}
