#include "GameFramework/ProjectileMovementComponent.h"

#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"

UProjectileMovementComponent::UProjectileMovementComponent()
	: bRotationFollowsVelocity(false), bShouldBounce(false), bInitialVelocityInLocalSpace(true)
{
	// The engine's default: a unit velocity along the component's forward axis, sized by InitialSpeed.
	Velocity = FVector(1.0, 0.0, 0.0);
}

void UProjectileMovementComponent::InitializeComponent()
{
	Super::InitializeComponent();
	if (Velocity.SizeSquared() <= 0.0)
	{
		return;
	}
	if (InitialSpeed > 0.f)
	{
		Velocity = Velocity.GetSafeNormal() * double(InitialSpeed);
	}
	if (bInitialVelocityInLocalSpace)
	{
		SetVelocityInLocalSpace(Velocity);
	}
	if (bRotationFollowsVelocity && UpdatedComponent)
	{
		UpdatedComponent->SetWorldRotation(Velocity.Rotation());
	}
	UpdateComponentVelocity();
}

void UProjectileMovementComponent::SetVelocityInLocalSpace(FVector NewVelocity)
{
	Velocity =
		UpdatedComponent ? UpdatedComponent->GetComponentTransform().TransformVectorNoScale(NewVelocity) : NewVelocity;
}

float UProjectileMovementComponent::GetGravityZ() const
{
	return Super::GetGravityZ() * ProjectileGravityScale;
}

FVector UProjectileMovementComponent::LimitVelocity(FVector NewVelocity) const
{
	const float SpeedLimit = GetMaxSpeed();
	if (SpeedLimit > 0.f)
	{
		NewVelocity = NewVelocity.GetClampedToMaxSize(SpeedLimit);
	}
	return ConstrainDirectionToPlane(NewVelocity);
}

FVector UProjectileMovementComponent::ComputeVelocity(FVector InitialVelocity, float DeltaTime) const
{
	const FVector Acceleration(0.0, 0.0, GetGravityZ());
	return LimitVelocity(InitialVelocity + Acceleration * double(DeltaTime));
}

FVector UProjectileMovementComponent::ComputeMoveDelta(const FVector& InVelocity, float DeltaTime) const
{
	const FVector NewVelocity = ComputeVelocity(InVelocity, DeltaTime);
	return (InVelocity + NewVelocity) * (0.5 * double(DeltaTime));
}

void UProjectileMovementComponent::StopSimulating(const FHitResult& HitResult)
{
	Velocity = FVector::ZeroVector;
	UpdateComponentVelocity();
	SetUpdatedComponent(nullptr);
	OnProjectileStop.Broadcast(HitResult);
}

void UProjectileMovementComponent::HandleImpact(const FHitResult& Hit, float TimeSlice, const FVector& MoveDelta)
{
	if (!bShouldBounce)
	{
		StopSimulating(Hit);
		return;
	}
	const FVector OldVelocity = Velocity;
	const FVector Normal = Hit.Normal;
	const double IntoSurface = OldVelocity | Normal;
	// Reflect the normal part scaled by the bounciness; the tangential part loses the friction share.
	const FVector NormalPart = Normal * IntoSurface;
	const FVector Tangential = (OldVelocity - NormalPart) * double(FMath::Clamp(1.f - Friction, 0.f, 1.f));
	Velocity = LimitVelocity(Tangential - NormalPart * double(FMath::Max(Bounciness, 0.f)));
	OnProjectileBounce.Broadcast(Hit, OldVelocity);
	if (!HasStoppedSimulation() && Velocity.Size() < double(BounceVelocityStopSimulatingThreshold))
	{
		StopSimulating(Hit);
	}
}

void UProjectileMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType,
												 FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (HasStoppedSimulation() || ShouldSkipUpdate(DeltaTime) || DeltaTime <= 0.f)
	{
		return;
	}
	AActor* const ActorOwner = UpdatedComponent->GetOwner();
	float RemainingTime = DeltaTime;
	int32 Iterations = 0;
	while (RemainingTime > 1.e-6f && !HasStoppedSimulation())
	{
		++Iterations;
		const float TimeTick =
			Iterations < MaxSimulationIterations ? FMath::Min(MaxSimulationTimeStep, RemainingTime) : RemainingTime;
		RemainingTime -= TimeTick;

		const FVector OldVelocity = Velocity;
		const FVector MoveDelta = ComputeMoveDelta(OldVelocity, TimeTick);
		// The new velocity is in place before the move, so hit handlers see the velocity of the impact.
		Velocity = ComputeVelocity(OldVelocity, TimeTick);
		const FQuat NewRotation = (bRotationFollowsVelocity && !Velocity.IsNearlyZero(0.01))
									  ? Velocity.Rotation().Quaternion()
									  : UpdatedComponent->GetComponentQuat();
		FHitResult Hit(1.f);
		SafeMoveUpdatedComponent(MoveDelta, NewRotation, true, Hit);
		if ((ActorOwner && !IsValid(ActorOwner)) || !IsValid(this) || HasStoppedSimulation())
		{
			return;
		}
		if (!Hit.bBlockingHit)
		{
			continue;
		}
		HandleImpact(Hit, TimeTick * Hit.Time, MoveDelta);
		// A bounce spends the rest of this step on the next pass.
		RemainingTime += TimeTick * (1.f - Hit.Time);
		if (Iterations >= MaxSimulationIterations)
		{
			break;
		}
	}
	UpdateComponentVelocity();
}
