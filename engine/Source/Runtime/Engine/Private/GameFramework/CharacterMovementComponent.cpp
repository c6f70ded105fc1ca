#include "GameFramework/CharacterMovementComponent.h"

#include "CollisionShape.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "WorldCollision.h"

namespace
{
	/// A walking character rests between these gaps above its floor (cm), so floor sweeps never start inside it.
	constexpr float MinFloorDist = 1.9f;
	constexpr float MaxFloorDist = 2.4f;
	constexpr float RestFloorDist = 0.5f * (MinFloorDist + MaxFloorDist);
	/// The floor sweep uses a slightly smaller capsule so that walls beside the character are not taken for floors.
	constexpr float FloorSweepShrink = 0.5f;
	/// Fastest fall, cm/s (the engine's default physics volume).
	constexpr float TerminalVelocity = 4000.f;
	/// A floor contact this close (cm, horizontally) to the capsule's centre line needs no further support check.
	constexpr double CenterSupportTolerance = 1.0;
	/// Longest simulated step, s: longer frames are split so that falls and slides stay stable.
	constexpr float MaxSimulationTimeStep = 0.05f;
	constexpr int32 MaxSimulationIterations = 8;

	/// Yaw turned from Current toward Desired by at most Step degrees.
	double FixedTurnYaw(double Current, double Desired, double Step)
	{
		const double Delta = FRotator::NormalizeAxis(Desired - Current);
		if (Step < 0.0 || FMath::Abs(Delta) <= Step)
		{
			return Desired;
		}
		return Current + (Delta > 0.0 ? Step : -Step);
	}
} // namespace

UCharacterMovementComponent::UCharacterMovementComponent()
{
	bOrientRotationToMovement = false;
	bUseRVOAvoidance = false;
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
	SetWalkableFloorAngle(44.765f);
}

void UCharacterMovementComponent::SetWalkableFloorAngle(float InWalkableFloorAngle)
{
	WalkableFloorAngle = FMath::Clamp(InWalkableFloorAngle, 0.f, 90.f);
	WalkableFloorZ = FMath::Cos(FMath::DegreesToRadians(WalkableFloorAngle));
}

void UCharacterMovementComponent::OnRegister()
{
	Super::OnRegister();
	CharacterOwner = Cast<ACharacter>(GetOwner());
	if (UpdatedComponent == nullptr && CharacterOwner != nullptr)
	{
		SetUpdatedComponent(CharacterOwner->GetCapsuleComponent());
	}
}

float UCharacterMovementComponent::GetGravityZ() const
{
	return Super::GetGravityZ() * GravityScale;
}

float UCharacterMovementComponent::GetMaxSpeed() const
{
	switch (MovementMode)
	{
		case MOVE_Walking:
		case MOVE_NavWalking:
		case MOVE_Falling:
		case MOVE_Flying:
			return MaxWalkSpeed;
		default:
			return 0.f;
	}
}

void UCharacterMovementComponent::SetMovementMode(EMovementMode NewMovementMode)
{
	if (MovementMode == NewMovementMode)
	{
		return;
	}
	const EMovementMode OldMode = MovementMode;
	MovementMode = NewMovementMode;
	if (OldMode == MOVE_Falling && (NewMovementMode == MOVE_Walking || NewMovementMode == MOVE_NavWalking))
	{
		Velocity.Z = 0.0;
	}
	if (NewMovementMode == MOVE_Falling || NewMovementMode == MOVE_None)
	{
		CurrentFloor.Clear();
	}
}

bool UCharacterMovementComponent::IsMovingOnGround() const
{
	return (MovementMode == MOVE_Walking || MovementMode == MOVE_NavWalking) && UpdatedComponent != nullptr;
}

bool UCharacterMovementComponent::IsFalling() const
{
	return MovementMode == MOVE_Falling && UpdatedComponent != nullptr;
}

void UCharacterMovementComponent::StopMovementImmediately()
{
	Velocity = FVector::ZeroVector;
	Acceleration = FVector::ZeroVector;
	PendingLaunchVelocity = FVector::ZeroVector;
	bHasRequestedVelocity = false;
	UpdateComponentVelocity();
}

bool UCharacterMovementComponent::DoJump()
{
	if (CharacterOwner == nullptr || !CharacterOwner->CanJump())
	{
		return false;
	}
	Velocity.Z = FMath::Max(double(Velocity.Z), double(JumpZVelocity));
	SetMovementMode(MOVE_Falling);
	return true;
}

void UCharacterMovementComponent::RequestDirectMove(const FVector& MoveVelocity, bool bForceMaxSpeed)
{
	RequestedVelocity = bForceMaxSpeed ? MoveVelocity.GetSafeNormal() * GetMaxSpeed() : MoveVelocity;
	bHasRequestedVelocity = true;
}

bool UCharacterMovementComponent::IsWalkable(const FHitResult& Hit) const
{
	return Hit.bBlockingHit && Hit.ImpactNormal.Z >= WalkableFloorZ - UE_KINDA_SMALL_NUMBER;
}

void UCharacterMovementComponent::FindFloor(const FVector& CapsuleLocation, FFindFloorResult& OutFloorResult) const
{
	OutFloorResult.Clear();
	const UCapsuleComponent* Capsule = Cast<UCapsuleComponent>(UpdatedComponent);
	const UWorld* World = GetWorld();
	if (Capsule == nullptr || World == nullptr)
	{
		return;
	}
	float Radius = 0.f;
	float HalfHeight = 0.f;
	Capsule->GetScaledCapsuleSize(Radius, HalfHeight);
	const float SweepRadius = FMath::Max(Radius - FloorSweepShrink, 0.1f);
	const float SweepHalfHeight = FMath::Max(HalfHeight - FloorSweepShrink, SweepRadius);
	// The shrunk capsule's bottom sits this far above the real one.
	const float BottomLift = HalfHeight - SweepHalfHeight;
	const float Reach = MaxStepHeight + MaxFloorDist + BottomLift;

	static const FName FloorTraceTag(TEXT("CharacterFloor"));
	FCollisionQueryParams Params(FloorTraceTag, false, GetOwner());
	FHitResult Hit;
	const FVector End = CapsuleLocation - FVector(0.0, 0.0, Reach);
	if (!World->SweepSingleByChannel(Hit, CapsuleLocation, End, FQuat::Identity, Capsule->GetCollisionObjectType(),
									 FCollisionShape::MakeCapsule(SweepRadius, SweepHalfHeight), Params))
	{
		return;
	}
	OutFloorResult.bBlockingHit = true;
	OutFloorResult.HitResult = Hit;
	if (Hit.bStartPenetrating)
	{
		OutFloorResult.FloorDist = 0.f;
		OutFloorResult.bWalkableFloor = false;
		return;
	}
	OutFloorResult.FloorDist = float(Hit.Time * Reach) - BottomLift;
	OutFloorResult.bWalkableFloor = IsWalkable(Hit) && IsSupportedBy(Hit, Hit.Location);
}

bool UCharacterMovementComponent::IsSupportedBy(const FHitResult& Hit, const FVector& CapsuleLocation) const
{
	const double Offset =
		FVector(Hit.ImpactPoint.X - CapsuleLocation.X, Hit.ImpactPoint.Y - CapsuleLocation.Y, 0.0).Size();
	if (Offset <= CenterSupportTolerance)
	{
		return true;
	}
	// Touching off-centre (an edge or a step's lip): stand only while the centre line is over a walkable surface.
	const UCapsuleComponent* Capsule = Cast<UCapsuleComponent>(UpdatedComponent);
	const UWorld* World = GetWorld();
	if (Capsule == nullptr || World == nullptr)
	{
		return false;
	}
	const double Reach = Capsule->GetScaledCapsuleHalfHeight() + MaxStepHeight + MaxFloorDist;
	static const FName FloorLineTraceTag(TEXT("CharacterFloorLine"));
	FCollisionQueryParams Params(FloorLineTraceTag, false, GetOwner());
	FHitResult LineHit;
	if (!World->LineTraceSingleByChannel(LineHit, CapsuleLocation, CapsuleLocation - FVector(0.0, 0.0, Reach),
										 Capsule->GetCollisionObjectType(), Params))
	{
		return false;
	}
	return !LineHit.bStartPenetrating && IsWalkable(LineHit);
}

void UCharacterMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType,
												FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);

	if (CharacterOwner == nullptr)
	{
		CharacterOwner = Cast<ACharacter>(GetOwner());
	}
	if (CharacterOwner == nullptr || UpdatedComponent == nullptr || !(DeltaTime > 0.f))
	{
		return;
	}

	// Input is taken every frame so that it never piles up, even while the character cannot move.
	const FVector Input = ConsumeInputVector().GetClampedToMaxSize(1.0);
	if (MovementMode == MOVE_None)
	{
		SetMovementMode(DefaultLandMovementMode);
		if (IsMovingOnGround())
		{
			FindFloor(UpdatedComponent->GetComponentLocation(), CurrentFloor);
			if (!CurrentFloor.IsWalkableFloor())
			{
				SetMovementMode(MOVE_Falling);
			}
		}
	}
	if (MovementMode == MOVE_None || MovementMode == MOVE_Custom)
	{
		return;
	}

	Acceleration = FVector(Input.X, Input.Y, MovementMode == MOVE_Flying ? Input.Z : 0.0) * MaxAcceleration;
	RequestedSpeedLimit = -1.f;
	if (bHasRequestedVelocity)
	{
		// Path following steers through the acceleration and caps the speed at the one it asked for.
		const FVector Planar(RequestedVelocity.X, RequestedVelocity.Y,
							 MovementMode == MOVE_Flying ? RequestedVelocity.Z : 0.0);
		Acceleration = Planar.GetSafeNormal() * MaxAcceleration;
		RequestedSpeedLimit = float(Planar.Size());
		bHasRequestedVelocity = false;
	}

	if (!PendingLaunchVelocity.IsZero())
	{
		Velocity = PendingLaunchVelocity;
		PendingLaunchVelocity = FVector::ZeroVector;
		SetMovementMode(MOVE_Falling);
	}
	else if (CharacterOwner->bPressedJump)
	{
		// A jump request is used up by one update, whether it could jump or not.
		DoJump();
		CharacterOwner->bPressedJump = false;
	}

	float Remaining = DeltaTime;
	for (int32 Iteration = 0; Iteration < MaxSimulationIterations && Remaining > UE_KINDA_SMALL_NUMBER; ++Iteration)
	{
		const float Step = FMath::Min(Remaining, MaxSimulationTimeStep);
		Remaining -= Step;
		switch (MovementMode)
		{
			case MOVE_Walking:
			case MOVE_NavWalking:
				PhysWalking(Step);
				break;
			case MOVE_Falling:
				PhysFalling(Step);
				break;
			case MOVE_Flying:
				PhysFlying(Step);
				break;
			default:
				break;
		}
	}

	PhysicsRotation(DeltaTime);
	UpdateComponentVelocity();
}

void UCharacterMovementComponent::CalcVelocity(float DeltaTime, float Friction, float BrakingDeceleration)
{
	const double MaxSpeed = RequestedSpeedLimit >= 0.f ? FMath::Min(double(RequestedSpeedLimit), double(GetMaxSpeed()))
													   : double(GetMaxSpeed());
	FVector Horizontal(Velocity.X, Velocity.Y, 0.0);
	const FVector Accel(Acceleration.X, Acceleration.Y, 0.0);
	if (Accel.IsNearlyZero())
	{
		// Braking: friction and a constant deceleration, never past a stop.
		const double Speed = Horizontal.Size();
		if (Speed > 0.0)
		{
			const double Drop = (double(Friction) * Speed + double(BrakingDeceleration)) * DeltaTime;
			Horizontal = Speed > Drop ? Horizontal * ((Speed - Drop) / Speed) : FVector::ZeroVector;
		}
	}
	else
	{
		// Friction turns the velocity toward the input direction, then the input accelerates it.
		const FVector Direction = Accel.GetSafeNormal();
		const double Speed = Horizontal.Size();
		Horizontal = Horizontal - (Horizontal - Direction * Speed) * FMath::Min(double(DeltaTime) * Friction, 1.0);
		Horizontal += Accel * DeltaTime;
		Horizontal = Horizontal.GetClampedToMaxSize(MaxSpeed);
	}
	Velocity.X = Horizontal.X;
	Velocity.Y = Horizontal.Y;
}

void UCharacterMovementComponent::PhysWalking(float DeltaTime)
{
	CalcVelocity(DeltaTime, GroundFriction, BrakingDecelerationWalking);
	Velocity.Z = 0.0;

	FVector Delta = Velocity * DeltaTime;
	if (CurrentFloor.IsWalkableFloor())
	{
		// Follow the slope of the floor so that walking up or down a ramp keeps the ground speed.
		const FVector FloorNormal = CurrentFloor.HitResult.ImpactNormal;
		if (FloorNormal.Z > UE_KINDA_SMALL_NUMBER && FloorNormal.Z < 1.0 - UE_KINDA_SMALL_NUMBER)
		{
			Delta.Z = -(FloorNormal.X * Delta.X + FloorNormal.Y * Delta.Y) / FloorNormal.Z;
		}
	}
	if (!Delta.IsNearlyZero())
	{
		MoveAlongFloor(Delta);
	}
	if (IsMovingOnGround())
	{
		AdjustToFloor();
	}
}

bool UCharacterMovementComponent::MoveAlongFloor(const FVector& Delta)
{
	const FVector Start = UpdatedComponent->GetComponentLocation();
	FHitResult Hit;
	SafeMoveUpdatedComponent(Delta, UpdatedComponent->GetComponentQuat(), true, Hit);
	if (Hit.IsValidBlockingHit())
	{
		const FVector Rest = Delta * (1.0 - Hit.Time);
		const UPrimitiveComponent* Obstacle = Hit.GetComponent();
		if (Obstacle != nullptr && Obstacle->CanCharacterStepUpOn == ECB_No)
		{
			// Not to be stepped onto, not even up its rounded edge: a wall, whatever the contact's slope.
			const FVector Wall = FVector(Hit.Normal.X, Hit.Normal.Y, 0.0).GetSafeNormal();
			SlideAlongSurface(Rest, 1.f, Wall.IsZero() ? Hit.Normal : Wall, Hit, true);
		}
		else if (IsWalkable(Hit))
		{
			// A walkable rise: go on along it.
			SlideAlongSurface(Rest, 1.f, Hit.Normal, Hit, true);
		}
		else if (!StepUp(Rest, Hit))
		{
			SlideAlongSurface(Rest, 1.f, Hit.Normal, Hit, true);
		}
	}
	return !UpdatedComponent->GetComponentLocation().Equals(Start);
}

bool UCharacterMovementComponent::StepUp(const FVector& Delta, const FHitResult& Hit)
{
	const UCapsuleComponent* Capsule = Cast<UCapsuleComponent>(UpdatedComponent);
	if (Capsule == nullptr || MaxStepHeight <= 0.f || Delta.IsNearlyZero())
	{
		return false;
	}
	const FVector Start = UpdatedComponent->GetComponentLocation();
	const double Bottom = Start.Z - Capsule->GetScaledCapsuleHalfHeight();
	if (Hit.ImpactPoint.Z > Bottom + MaxStepHeight)
	{
		return false;
	}
	if (const UPrimitiveComponent* Ledge = Hit.GetComponent(); Ledge != nullptr && Ledge->CanCharacterStepUpOn == ECB_No)
	{
		return false;
	}
	const FQuat Rotation = UpdatedComponent->GetComponentQuat();
	FHitResult StepHit;
	SafeMoveUpdatedComponent(FVector(0.0, 0.0, MaxStepHeight), Rotation, true, StepHit);
	const double Raised = UpdatedComponent->GetComponentLocation().Z - Start.Z;
	SafeMoveUpdatedComponent(FVector(Delta.X, Delta.Y, 0.0), Rotation, true, StepHit);
	const bool bBlockedAhead = StepHit.IsValidBlockingHit();
	SafeMoveUpdatedComponent(FVector(0.0, 0.0, -(Raised + MaxFloorDist)), Rotation, true, StepHit);
	const FVector End = UpdatedComponent->GetComponentLocation();
	const bool bMovedOn = FVector(End.X - Start.X, End.Y - Start.Y, 0.0).SizeSquared() > UE_KINDA_SMALL_NUMBER;
	// Blocked at the raised height and back down where it started: the obstacle is a wall, not a ledge.
	const bool bClimbed = End.Z > Start.Z + UE_KINDA_SMALL_NUMBER;
	// The new floor must be no higher above the old one than a step, wherever the capsule rests on it.
	const bool bTooHigh =
		StepHit.ImpactPoint.Z > Bottom + MaxStepHeight || End.Z - Start.Z > MaxStepHeight + UE_KINDA_SMALL_NUMBER;
	if (!StepHit.IsValidBlockingHit() || !IsWalkable(StepHit) || !IsSupportedBy(StepHit, End) || !bMovedOn ||
		(bBlockedAhead && !bClimbed) || bTooHigh)
	{
		// No ledge to stand on: put the character back where it was.
		UpdatedComponent->SetWorldLocation(Start, false, nullptr, ETeleportType::TeleportPhysics);
		return false;
	}
	FindFloor(End, CurrentFloor);
	return true;
}

void UCharacterMovementComponent::AdjustToFloor()
{
	const FVector Location = UpdatedComponent->GetComponentLocation();
	FindFloor(Location, CurrentFloor);
	if (!CurrentFloor.IsWalkableFloor())
	{
		SetMovementMode(MOVE_Falling);
		return;
	}
	if (CurrentFloor.FloorDist >= MinFloorDist && CurrentFloor.FloorDist <= MaxFloorDist)
	{
		return;
	}
	// Down steps and small gaps: follow the floor down (or up out of it) to the rest height.
	const double Offset = double(RestFloorDist) - double(CurrentFloor.FloorDist);
	FHitResult Hit;
	SafeMoveUpdatedComponent(FVector(0.0, 0.0, Offset), UpdatedComponent->GetComponentQuat(), true, Hit);
	CurrentFloor.FloorDist += float(UpdatedComponent->GetComponentLocation().Z - Location.Z);
}

void UCharacterMovementComponent::PhysFalling(float DeltaTime)
{
	FVector Horizontal(Velocity.X, Velocity.Y, 0.0);
	const FVector AirAccel = FVector(Acceleration.X, Acceleration.Y, 0.0) * AirControl;
	if (!AirAccel.IsNearlyZero())
	{
		// Air control steers, but never pushes past the walk speed or the speed of a launch.
		const double Limit = FMath::Max(Horizontal.Size(), double(MaxWalkSpeed));
		Horizontal = (Horizontal + AirAccel * DeltaTime).GetClampedToMaxSize(Limit);
	}
	else if (BrakingDecelerationFalling > 0.f)
	{
		const double Speed = Horizontal.Size();
		const double Drop = double(BrakingDecelerationFalling) * DeltaTime;
		Horizontal = Speed > Drop ? Horizontal * ((Speed - Drop) / Speed) : FVector::ZeroVector;
	}

	const FVector OldVelocity(Horizontal.X, Horizontal.Y, Velocity.Z);
	FVector NewVelocity = OldVelocity;
	NewVelocity.Z = FMath::Clamp(OldVelocity.Z + double(GetGravityZ()) * DeltaTime, double(-TerminalVelocity),
								 double(TerminalVelocity));
	Velocity = NewVelocity;

	// The average of the two velocities keeps the fall exact under constant gravity.
	const FVector Delta = (OldVelocity + NewVelocity) * (0.5 * DeltaTime);
	FHitResult Hit;
	SafeMoveUpdatedComponent(Delta, UpdatedComponent->GetComponentQuat(), true, Hit);
	if (!Hit.IsValidBlockingHit())
	{
		return;
	}
	if (IsWalkable(Hit) && Velocity.Z <= 0.0 && IsSupportedBy(Hit, UpdatedComponent->GetComponentLocation()))
	{
		ProcessLanded(Hit);
		return;
	}

	// A wall or a ceiling: lose the speed into it and slide along it with the rest of the move.
	const double Into = Velocity | Hit.Normal;
	if (Into < 0.0)
	{
		Velocity -= Hit.Normal * Into;
	}
	const FVector Rest = Delta * (1.0 - Hit.Time);
	FHitResult SlideHit = Hit;
	SlideAlongSurface(Rest, 1.f, Hit.Normal, SlideHit, true);
	if (SlideHit.IsValidBlockingHit() && IsWalkable(SlideHit) && Velocity.Z <= 0.0 &&
		IsSupportedBy(SlideHit, UpdatedComponent->GetComponentLocation()))
	{
		ProcessLanded(SlideHit);
	}
}

void UCharacterMovementComponent::PhysFlying(float DeltaTime)
{
	const FVector Accel = Acceleration;
	if (Accel.IsNearlyZero())
	{
		const double Speed = Velocity.Size();
		const double Drop = double(BrakingDecelerationWalking) * DeltaTime;
		Velocity = Speed > Drop ? Velocity * ((Speed - Drop) / Speed) : FVector::ZeroVector;
	}
	else
	{
		Velocity = (Velocity + Accel * DeltaTime).GetClampedToMaxSize(GetMaxSpeed());
	}
	const FVector Delta = Velocity * DeltaTime;
	FHitResult Hit;
	SafeMoveUpdatedComponent(Delta, UpdatedComponent->GetComponentQuat(), true, Hit);
	if (Hit.IsValidBlockingHit())
	{
		SlideAlongSurface(Delta, 1.f - Hit.Time, Hit.Normal, Hit, true);
	}
}

void UCharacterMovementComponent::ProcessLanded(const FHitResult& Hit)
{
	Velocity.Z = 0.0;
	SetMovementMode(DefaultLandMovementMode == MOVE_None ? MOVE_Walking : DefaultLandMovementMode.GetValue());
	if (CharacterOwner != nullptr)
	{
		CharacterOwner->Landed(Hit);
	}
	if (IsMovingOnGround())
	{
		AdjustToFloor();
	}
}

void UCharacterMovementComponent::PhysicsRotation(float DeltaTime)
{
	if (!bOrientRotationToMovement || Acceleration.SizeSquared2D() < UE_KINDA_SMALL_NUMBER)
	{
		return;
	}
	const FRotator Current = UpdatedComponent->GetComponentRotation();
	const double DesiredYaw = FVector(Acceleration.X, Acceleration.Y, 0.0).Rotation().Yaw;
	FRotator NewRotation = Current;
	NewRotation.Yaw = FixedTurnYaw(Current.Yaw, DesiredYaw, RotationRate.Yaw * DeltaTime);
	NewRotation.Pitch = 0.0;
	NewRotation.Roll = 0.0;
	if (!NewRotation.Equals(Current, 1e-4))
	{
		UpdatedComponent->SetWorldRotation(NewRotation);
	}
}
