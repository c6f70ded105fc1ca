/*
 * Plays the two scripted openings: an entrance of roar, walk, take-off, leap and landing, and an
 * intro walk along waypoints that ends in a chase. PlayEntrance puts its points on the floor
 * beforehand, and UpdateEntrance steps EntrancePhase forward whenever StateTime passes
 * EntrancePhaseEnd. StartIntro turns the waypoints into a world path that UpdateIntro walks one by
 * one until EndIntro. Both openings use single-node animation, so both call StopSingleNodeAnim
 * before normal animation resumes.
 */
#include "RampageEnemy.h"

#include "AIController.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimSequenceBase.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "DrawDebugHelpers.h"
#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Kismet/GameplayStatics.h"
#include "TKVEffects.h"

namespace
{
	const FName NAME_RampageEntranceFloor(TEXT("RampageEntranceFloor"));
	const FName NAME_OnIntroFinished(TEXT("OnIntroFinished"));

	constexpr double FloorTraceUp = 250.0;
	constexpr double FloorTraceDown = 800.0;
	constexpr double FloorOffset = 2.0;
	constexpr float RoarFallbackTime = 1.5f;
	/// The entrance walk gives up after this long (a target it cannot reach) and leaps from where it stands.
	constexpr float EntranceWalkTimeLimit = 6.f;
	// A longer jump start animation is cut off here by the leap.
	constexpr float MaxTakeOffTime = 0.45f;
	constexpr float TakeOffFallbackTime = 0.3f;
	constexpr float MinLeapDuration = 0.05f;
	constexpr float IntroRequestInterval = 0.25f;

	namespace EEntrancePhase
	{
		enum : uint8
		{
			Roar = 0,
			Walk = 1,
			TakeOff = 2,
			Leap = 3,
			Landed = 4,
		};
	} // namespace EEntrancePhase

	FRotator YawToward(const FVector& From, const FVector& To)
	{
		return FRotator(0.0, (To - From).Rotation().Yaw, 0.0);
	}
} // namespace

// OutPoint is set even on failure, then to the unchanged Point, which is why PlayEntrance can
// ignore the result. Slope and free room aren't checked.
bool ARampageEnemy::SnapToFloor(const FVector& Point, FVector& OutPoint) const
{
	const UWorld* World = GetWorld();
	OutPoint = Point;
	if (World == nullptr)
	{
		return false;
	}
	FCollisionQueryParams Params(NAME_RampageEntranceFloor, false, this);
	if (AActor* Target = GetTarget())
	{
		// Otherwise a target standing at the point could be taken for the floor.
		Params.AddIgnoredActor(Target);
	}
	FHitResult Hit;
	if (!World->LineTraceSingleByChannel(Hit, Point + FVector(0.0, 0.0, FloorTraceUp),
										 Point - FVector(0.0, 0.0, FloorTraceDown), ECC_Visibility, Params) ||
		!Hit.bBlockingHit)
	{
		return false;
	}
	OutPoint = Hit.ImpactPoint + FVector(0.0, 0.0, double(GetScaledHalfHeight()) + FloorOffset);
	return true;
}

// Can interrupt any state except Dead, so it first clears the movement and slot animation left
// over from the state before.
void ARampageEnemy::PlayEntrance(FVector AppearAt, FVector WalkTo, FVector LeapTarget, FVector LookAt)
{
	if (State == ERampageState::Dead)
	{
		return;
	}
	StopAIMovement();
	if (UAnimInstance* Anim = GetMesh() ? GetMesh()->GetAnimInstance() : nullptr)
	{
		Anim->StopSlotAnimation(0.f, AnimSlot);
	}
	FVector Appear;
	SnapToFloor(AppearAt, Appear);
	SnapToFloor(WalkTo, EntranceWalkTarget);
	SnapToFloor(LeapTarget, EntranceLeapTarget);
	SetActorLocationAndRotation(Appear, YawToward(Appear, LookAt), false, nullptr, ETeleportType::TeleportPhysics);
	// Also brings the body back if the entrance interrupts a teleport while it is hidden.
	SetTeleportHidden(false);
	GetCharacterMovement()->bOrientRotationToMovement = false;

	SpawnEffectAt(this, TeleportInFX, GetFeetPoint(), FRotator::ZeroRotator);
	TriggerScanPulse(TeleportPulseColor, 1.6f);
	if (RoarSound)
	{
		UGameplayStatics::PlaySoundAtLocation(this, RoarSound, Appear, FRotator::ZeroRotator, 1.f, 1.f, 0.f);
	}

	SetState(ERampageState::Entrance);
	EntrancePhase = EEntrancePhase::Roar;
	PlaySingleNodeAnim(EntranceRoarAnim, false, 1.f);
	// A positive EntranceRoarTime wins over the animation's length. With 0 and a 2.4 s animation
	// the roar lasts 2.4 s; with neither it lasts 1.5 s.
	EntrancePhaseEnd = EntranceRoarTime > 0.f	 ? EntranceRoarTime
					   : EntranceRoarAnim != nullptr ? EntranceRoarAnim->GetPlayLength()
													 : RoarFallbackTime;
	Diagnostic(FString::Printf(TEXT("Entrance: appear at %s, walk to %s, leap to %s"), *Appear.ToString(),
							   *EntranceWalkTarget.ToString(), *EntranceLeapTarget.ToString()));
}

// SetState isn't called between phases, so StateTime runs through the whole entrance and each new
// end is the current time plus a duration.
void ARampageEnemy::UpdateEntrance(float DeltaSeconds, AActor* Target)
{
	UCharacterMovementComponent* Movement = GetCharacterMovement();
	switch (EntrancePhase)
	{
	case EEntrancePhase::Roar:
		if (StateTime >= EntrancePhaseEnd)
		{
			EntrancePhase = EEntrancePhase::Walk;
			EntrancePhaseEnd = StateTime + EntranceWalkTimeLimit;
			Movement->MaxWalkSpeed = EntranceWalkSpeed;
			Movement->bOrientRotationToMovement = true;
			Movement->RotationRate = FRotator(0.0, IntroTurnRate, 0.0);
			if (IntroWalkAnim)
			{
				// The animation slows with the walk so the feet keep pace: an EntranceWalkSpeed of
				// 300 against a ChaseSpeed of 600 plays at 0.5.
				PlaySingleNodeAnim(IntroWalkAnim, true,
								   FMath::Max(EntranceWalkSpeed / FMath::Max(ChaseSpeed, 1.f), 0.01f));
			}
		}
		break;
	case EEntrancePhase::Walk:
	{
		FVector ToTarget = EntranceWalkTarget - GetActorLocation();
		ToTarget.Z = 0.0;
		// Height is left out, so a walk target on another level counts as reached from directly
		// above or below.
		if (ToTarget.Size() > double(IntroAcceptRadius) && StateTime < EntrancePhaseEnd)
		{
			// Steers straight at the point without pathfinding; an obstacle can hold it up until
			// the time limit.
			AddMovementInput(ToTarget.GetSafeNormal2D(), 1.f);
			break;
		}
		StopAIMovement();
		Movement->bOrientRotationToMovement = false;
		SetActorRotation(YawToward(GetActorLocation(), EntranceLeapTarget));
		EntrancePhase = EEntrancePhase::TakeOff;
		PlaySingleNodeAnim(EntranceJumpStartAnim, false, 1.f);
		EntrancePhaseEnd =
			StateTime + (EntranceJumpStartAnim ? FMath::Min(EntranceJumpStartAnim->GetPlayLength(), MaxTakeOffTime)
											   : TakeOffFallbackTime);
		if (JumpSound)
		{
			UGameplayStatics::PlaySoundAtLocation(this, JumpSound, GetActorLocation(), FRotator::ZeroRotator, 1.f,
												  1.f, 0.f);
		}
		break;
	}
	case EEntrancePhase::TakeOff:
		if (StateTime >= EntrancePhaseEnd)
		{
			EntrancePhase = EEntrancePhase::Leap;
			// Taken when the leap starts, since the walk may have ended short of its target.
			LeapStart = GetActorLocation();
			EntrancePhaseEnd = StateTime + LeapDuration;
			// Flying keeps gravity and floor checks from pulling against the positions set by hand
			// below. The landing has to restore both walking and full collision.
			Movement->SetMovementMode(MOVE_Flying);
			Movement->StopMovementImmediately();
			GetCapsuleComponent()->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
			if (EntranceAirAnim)
			{
				// Stretched over the leap plus 0.25 s, so the air pose doesn't run out before the
				// landing: a 1 s animation with a 0.75 s leap plays at rate 1.
				PlaySingleNodeAnim(EntranceAirAnim, false,
								   FMath::Max(EntranceAirAnim->GetPlayLength() / FMath::Max(LeapDuration + 0.25f, 0.1f),
											  0.01f));
			}
		}
		break;
	case EEntrancePhase::Leap:
	{
		// Runs from 0 at the start to 1 at the landing: with a 1 s leap and 0.25 s left it is
		// 0.75.
		const float Alpha = FMath::Clamp(
			1.f - (EntrancePhaseEnd - StateTime) / FMath::Max(LeapDuration, MinLeapDuration), 0.f, 1.f);
		// The last factors form an arc that is 0 at both ends and 1 in the middle. For a height
		// difference of 200 and a LeapApexHeight of 300 the raise peaks at 400; on top of the
		// line's midpoint that is 300 above the higher end.
		const float Raise =
			(float(FMath::Abs(LeapStart.Z - EntranceLeapTarget.Z)) * 0.5f + LeapApexHeight) * 4.f * Alpha * (1.f - Alpha);
		const FVector Position =
			LeapStart + (EntranceLeapTarget - LeapStart) * double(Alpha) + FVector(0.0, 0.0, double(Raise));
		// Unswept, so nothing stops the body on its way, and at Alpha 1 it stands exactly on the
		// leap target.
		SetActorLocation(Position, false, nullptr, ETeleportType::TeleportPhysics);
		if (Alpha < 1.f)
		{
			break;
		}
		EntrancePhase = EEntrancePhase::Landed;
		GetCapsuleComponent()->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
		Movement->SetMovementMode(MOVE_Walking);
		const FVector Feet = GetFeetPoint();
		SpawnEffectAt(this, MeleeImpactFX, Feet, GetActorRotation());
		TriggerScanPulse(MeleePulseColor, 2.f);
		if (LandSound)
		{
			UGameplayStatics::PlaySoundAtLocation(this, LandSound, Feet, FRotator::ZeroRotator, 1.f, 1.f, 0.f);
		}
		if (FootstepSounds.Num() > 0)
		{
			const int32 Count = FootstepSounds.Num();
			// The cap keeps the index valid when the random number comes out as exactly 1.
			const int32 Index = FMath::Min(int32(FMath::FRand() * float(Count)), Count - 1);
			const float Pitch = 0.7f + FMath::FRand() * 0.1f;
			if (USoundBase* Step = FootstepSounds[Index])
			{
				UGameplayStatics::PlaySoundAtLocation(this, Step, Feet, FRotator::ZeroRotator, 1.f, Pitch, 0.f);
			}
		}
		// The landing plays in a slot, which needs the animation blueprint back first.
		StopSingleNodeAnim();
		PlaySlotAnim(EntranceLandAnim, 1.f, 0.05f, 0.3f);
		Diagnostic(TEXT("Entrance: landed"));
		// Sent once collision, walking and animation are restored, so listeners can start the next
		// state from here.
		OnEntranceLanded.Broadcast();
		break;
	}
	default:
		FaceTarget(Target, DeltaSeconds, 4.f);
		break;
	}
}

// Waypoints are relative to the actor and are converted once, so the path stays put while the body
// walks along it.
void ARampageEnemy::StartIntro()
{
	IntroPath.Empty();
	const FTransform Transform = GetRootComponent() ? GetRootComponent()->GetComponentTransform() : GetActorTransform();
	for (const FVector& Waypoint : IntroWaypoints)
	{
		IntroPath.Add(Transform.TransformPosition(Waypoint));
	}
	IntroIndex = 0;
	bMoveRequestActive = false;
	MoveRequestTimer = 0.f;
	UCharacterMovementComponent* Movement = GetCharacterMovement();
	Movement->MaxWalkSpeed = IntroWalkSpeed;
	Movement->bOrientRotationToMovement = true;
	Movement->RotationRate = FRotator(0.0, IntroTurnRate, 0.0);
	SetState(ERampageState::IntroWalk);
	// A single-node animation already playing is left alone. Otherwise a positive
	// IntroAnimPlayRate is used, or else the ratio of IntroWalkSpeed to ChaseSpeed.
	if (IntroWalkAnim && !bSingleNodeAnim)
	{
		PlaySingleNodeAnim(IntroWalkAnim, true,
						   IntroAnimPlayRate > 0.f ? IntroAnimPlayRate : IntroWalkSpeed / FMath::Max(ChaseSpeed, 1.f));
	}
}

// Passes one waypoint per call at most. An empty path ends the intro on the first call.
void ARampageEnemy::UpdateIntro(float DeltaSeconds)
{
	if (!IntroPath.IsValidIndex(IntroIndex))
	{
		EndIntro();
		return;
	}
	const FVector Waypoint = IntroPath[IntroIndex];
	if (bDebugDraw)
	{
		// The rest of the path, from where the boss stands through every waypoint still to walk.
		FVector From = GetActorLocation();
		for (int32 Index = IntroIndex; Index < IntroPath.Num(); ++Index)
		{
			DrawDebugLine(GetWorld(), From, IntroPath[Index], FColor::Cyan, false, 0.f);
			DrawDebugSphere(GetWorld(), IntroPath[Index], IntroAcceptRadius, 12, FColor::Cyan, false, 0.f);
			From = IntroPath[Index];
		}
	}
	// Clearing the request and the timer lets the next call ask for the following waypoint without
	// delay.
	const auto Reached = [this]()
	{
		++IntroIndex;
		bMoveRequestActive = false;
		MoveRequestTimer = 0.f;
	};
	if (FVector::Dist2D(GetActorLocation(), Waypoint) <= double(IntroAcceptRadius))
	{
		Reached();
		return;
	}
	if (AAIController* AI = Cast<AAIController>(GetController()))
	{
		MoveRequestTimer -= DeltaSeconds;
		if (MoveRequestTimer <= 0.f)
		{
			MoveRequestTimer = IntroRequestInterval;
			if (bMoveRequestActive)
			{
				if (AI->GetMoveStatus() == EPathFollowingStatus::Idle)
				{
					// The path following ended (arrived or gave up): the waypoint counts as reached.
					Reached();
					return;
				}
			}
			else
			{
				// The request aims at half of IntroAcceptRadius, so the distance test above
				// normally passes before the path ends.
				const EPathFollowingRequestResult::Type Result =
					AI->MoveToLocation(Waypoint, IntroAcceptRadius * 0.5f, false, true, true, false, nullptr, true);
				if (Result == EPathFollowingRequestResult::AlreadyAtGoal)
				{
					Reached();
					return;
				}
				// After a failed request the body walks straight towards the waypoint, and the
				// request is repeated every 0.25 s.
				bMoveRequestActive = Result == EPathFollowingRequestResult::RequestSuccessful;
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
	AddMovementInput((Waypoint - GetActorLocation()).GetSafeNormal2D(), 1.f);
}

// Does nothing outside IntroWalk, so a repeated or late call can't break into a fight.
void ARampageEnemy::EndIntro()
{
	if (State != ERampageState::IntroWalk)
	{
		return;
	}
	StopAIMovement();
	IntroPath.Empty();
	StopSingleNodeAnim();
	ProcessEvent(FindFunction(NAME_OnIntroFinished), nullptr);
	// Runs after the event, so a state set directly by its handler is replaced by Chasing.
	StartChase();
}
