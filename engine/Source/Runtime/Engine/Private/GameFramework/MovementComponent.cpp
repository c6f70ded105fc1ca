#include "GameFramework/MovementComponent.h"

#include "Components/PrimitiveComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

namespace
{
	// Extra push out of a penetration beyond its depth, cm, so the resolved shape is clear of the surface.
	constexpr float PenetrationPullbackDistance = 0.125f;
} // namespace

UMovementComponent::UMovementComponent()
	: bConstrainToPlane(false), bSnapToPlaneAtStart(false), bUpdateOnlyIfRendered(false),
	  bAutoRegisterUpdatedComponent(true), bComponentShouldUpdatePhysicsVolume(true)
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
	bWantsInitializeComponent = true;
	bAutoActivate = true;
}

void UMovementComponent::OnRegister()
{
	Super::OnRegister();
	if (!UpdatedComponent && bAutoRegisterUpdatedComponent)
	{
		if (AActor* Owner = GetOwner())
		{
			SetUpdatedComponent(Owner->GetRootComponent());
		}
	}
	else if (UpdatedComponent)
	{
		SetUpdatedComponent(UpdatedComponent);
	}
}

void UMovementComponent::InitializeComponent()
{
	Super::InitializeComponent();
	if (bSnapToPlaneAtStart && bConstrainToPlane && UpdatedComponent)
	{
		UpdatedComponent->SetWorldLocation(ConstrainLocationToPlane(UpdatedComponent->GetComponentLocation()));
	}
}

void UMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType,
									   FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
}

void UMovementComponent::SetUpdatedComponent(USceneComponent* NewUpdatedComponent)
{
	UpdatedComponent = IsValid(NewUpdatedComponent) ? NewUpdatedComponent : nullptr;
	UpdatedPrimitive = Cast<UPrimitiveComponent>(UpdatedComponent.Get());
}

void UMovementComponent::UpdateComponentVelocity()
{
	if (UpdatedComponent)
	{
		UpdatedComponent->ComponentVelocity = Velocity;
	}
}

bool UMovementComponent::ShouldSkipUpdate(float DeltaTime) const
{
	return !UpdatedComponent || !IsValid(UpdatedComponent) || !UpdatedComponent->IsRegistered();
}

float UMovementComponent::GetGravityZ() const
{
	const UWorld* World = GetWorld();
	return World ? World->GetGravityZ() : -980.f;
}

bool UMovementComponent::IsExceedingMaxSpeed(float MaxSpeed) const
{
	MaxSpeed = FMath::Max(0.f, MaxSpeed);
	const double MaxSpeedSquared = double(MaxSpeed) * MaxSpeed;
	// A 1% grace keeps float rounding from flagging a velocity that was clamped to the limit.
	return Velocity.SizeSquared() > MaxSpeedSquared * 1.01;
}

void UMovementComponent::StopMovementImmediately()
{
	Velocity = FVector::ZeroVector;
	UpdateComponentVelocity();
}

// Moves -----------------------------------------------------------------------------------------------------

bool UMovementComponent::MoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
											  FHitResult* OutHit, ETeleportType Teleport)
{
	if (!UpdatedComponent)
	{
		if (OutHit)
		{
			*OutHit = FHitResult(1.f);
		}
		return false;
	}
	return UpdatedComponent->MoveComponent(ConstrainDirectionToPlane(Delta), NewRotation, bSweep, OutHit,
										   MoveComponentFlags, Teleport);
}

bool UMovementComponent::MoveUpdatedComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep,
											  FHitResult* OutHit, ETeleportType Teleport)
{
	return MoveUpdatedComponent(Delta, NewRotation.Quaternion(), bSweep, OutHit, Teleport);
}

bool UMovementComponent::SafeMoveUpdatedComponent(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
												  FHitResult& OutHit, ETeleportType Teleport)
{
	if (!UpdatedComponent)
	{
		OutHit = FHitResult(1.f);
		return false;
	}
	bool bMoved = MoveUpdatedComponent(Delta, NewRotation, bSweep, &OutHit, Teleport);
	// A hit handler may have cleared the updated component.
	if (OutHit.bStartPenetrating && UpdatedComponent)
	{
		const FVector Adjustment = GetPenetrationAdjustment(OutHit);
		if (ResolvePenetration(Adjustment, OutHit, NewRotation))
		{
			bMoved = MoveUpdatedComponent(Delta, NewRotation, bSweep, &OutHit, Teleport);
		}
	}
	return bMoved;
}

bool UMovementComponent::SafeMoveUpdatedComponent(const FVector& Delta, const FRotator& NewRotation, bool bSweep,
												  FHitResult& OutHit, ETeleportType Teleport)
{
	return SafeMoveUpdatedComponent(Delta, NewRotation.Quaternion(), bSweep, OutHit, Teleport);
}

bool UMovementComponent::K2_MoveUpdatedComponent(FVector Delta, FRotator NewRotation, FHitResult& OutHit, bool bSweep,
												 bool bTeleport)
{
	return SafeMoveUpdatedComponent(Delta, NewRotation, bSweep, OutHit,
									bTeleport ? ETeleportType::TeleportPhysics : ETeleportType::None);
}

FVector UMovementComponent::GetPenetrationAdjustment(const FHitResult& Hit) const
{
	if (!Hit.bStartPenetrating)
	{
		return FVector::ZeroVector;
	}
	const float Depth = Hit.PenetrationDepth > 0.f ? Hit.PenetrationDepth : PenetrationPullbackDistance;
	return ConstrainDirectionToPlane(Hit.Normal * double(Depth + PenetrationPullbackDistance));
}

bool UMovementComponent::ResolvePenetration(const FVector& ProposedAdjustment, const FHitResult& Hit,
											const FQuat& NewRotation)
{
	const FVector Adjustment = ConstrainDirectionToPlane(ProposedAdjustment);
	if (Adjustment.IsZero() || !UpdatedPrimitive)
	{
		return false;
	}
	const UWorld* World = GetWorld();
	if (!World)
	{
		return false;
	}
	// Free at the adjusted place: go there directly.
	FComponentQueryParams Params;
	Params.AddIgnoredActor(UpdatedPrimitive->GetOwner());
	for (AActor* Ignored : UpdatedPrimitive->MoveIgnoreActors)
	{
		Params.AddIgnoredActor(Ignored);
	}
	for (UPrimitiveComponent* Ignored : UpdatedPrimitive->MoveIgnoreComponents)
	{
		Params.AddIgnoredComponent(Ignored);
	}
	const FVector NewLocation = UpdatedComponent->GetComponentLocation() + Adjustment;
	const FCollisionResponseParams ResponseParams(UpdatedPrimitive->GetCollisionResponseToChannels());
	const bool bEncroached =
		World->OverlapBlockingTestByChannel(NewLocation, NewRotation, UpdatedPrimitive->GetCollisionObjectType(),
											UpdatedPrimitive->GetCollisionShape(), Params, ResponseParams);
	if (!bEncroached)
	{
		MoveUpdatedComponent(Adjustment, NewRotation, false, nullptr, ETeleportType::TeleportPhysics);
		return true;
	}
	// Blocked there: sweep out as far as possible; when that starts inside something else too, push out of both.
	FHitResult SweepHit;
	bool bMoved = MoveUpdatedComponent(Adjustment, NewRotation, true, &SweepHit, ETeleportType::TeleportPhysics);
	if (!bMoved && SweepHit.bStartPenetrating && UpdatedComponent)
	{
		const FVector SecondAdjustment = GetPenetrationAdjustment(SweepHit);
		const FVector Combined = Adjustment + SecondAdjustment;
		if (!(SecondAdjustment == Adjustment) && !Combined.IsZero())
		{
			bMoved = MoveUpdatedComponent(Combined, NewRotation, true, nullptr, ETeleportType::TeleportPhysics);
		}
	}
	return bMoved;
}

float UMovementComponent::SlideAlongSurface(const FVector& Delta, float Time, const FVector& Normal, FHitResult& Hit,
											bool bHandleImpact)
{
	if (!Hit.bBlockingHit || !UpdatedComponent)
	{
		return 0.f;
	}
	const FVector OldHitNormal = Normal;
	FVector SlideDelta = ComputeSlideVector(Delta, Time, Normal, Hit);
	if ((SlideDelta | Delta) <= 0.0)
	{
		return 0.f;
	}
	const FQuat Rotation = UpdatedComponent->GetComponentQuat();
	SafeMoveUpdatedComponent(SlideDelta, Rotation, true, Hit);
	const float FirstHitPercent = Hit.Time;
	float PercentTimeApplied = FirstHitPercent;
	if (Hit.IsValidBlockingHit())
	{
		if (bHandleImpact)
		{
			HandleImpact(Hit, FirstHitPercent * Time, SlideDelta);
		}
		// A second wall: slide along the crease, or along the new wall.
		TwoWallAdjust(SlideDelta, Hit, OldHitNormal);
		if (UpdatedComponent && !SlideDelta.IsNearlyZero(1.e-3) && (SlideDelta | Delta) > 0.0)
		{
			SafeMoveUpdatedComponent(SlideDelta, Rotation, true, Hit);
			const float SecondHitPercent = Hit.Time * (1.f - FirstHitPercent);
			PercentTimeApplied += SecondHitPercent;
			if (bHandleImpact && Hit.bBlockingHit)
			{
				HandleImpact(Hit, SecondHitPercent * Time, SlideDelta);
			}
		}
	}
	return FMath::Clamp(PercentTimeApplied, 0.f, 1.f);
}

FVector UMovementComponent::ComputeSlideVector(const FVector& Delta, float Time, const FVector& Normal,
											   const FHitResult& Hit) const
{
	const FVector Slide = FVector::VectorPlaneProject(Delta, Normal) * double(Time);
	return bConstrainToPlane ? ConstrainDirectionToPlane(Slide) : Slide;
}

void UMovementComponent::TwoWallAdjust(FVector& OutDelta, const FHitResult& Hit, const FVector& OldHitNormal) const
{
	const FVector Delta = OutDelta;
	const FVector HitNormal = Hit.Normal;
	if ((OldHitNormal | HitNormal) <= 0.0)
	{
		// Walls at 90 degrees or less: only the crease is free.
		const FVector CreaseDir = (HitNormal ^ OldHitNormal).GetSafeNormal();
		OutDelta = CreaseDir * ((Delta | CreaseDir) * (1.0 - Hit.Time));
		if ((Delta | OutDelta) < 0.0)
		{
			OutDelta = -OutDelta;
		}
		return;
	}
	OutDelta = ComputeSlideVector(Delta, 1.f - Hit.Time, HitNormal, Hit);
	if ((OutDelta | Delta) <= 0.0)
	{
		OutDelta = FVector::ZeroVector;
	}
	else if (FMath::Abs((HitNormal | OldHitNormal) - 1.0) < 1.e-4)
	{
		// The same wall again: nudge off it so the next move does not start against it.
		OutDelta += HitNormal * 0.01;
	}
}

// Plane constraint ------------------------------------------------------------------------------------------

void UMovementComponent::SetPlaneConstraintNormal(FVector PlaneNormal)
{
	PlaneConstraintNormal = PlaneNormal.GetSafeNormal();
	PlaneConstraintAxisSetting = EPlaneConstraintAxisSetting::Custom;
}

void UMovementComponent::SetPlaneConstraintAxisSetting(EPlaneConstraintAxisSetting NewAxisSetting)
{
	PlaneConstraintAxisSetting = NewAxisSetting;
}

FVector UMovementComponent::GetPlaneConstraintNormal() const
{
	switch (PlaneConstraintAxisSetting)
	{
		case EPlaneConstraintAxisSetting::X:
			return FVector(1.0, 0.0, 0.0);
		case EPlaneConstraintAxisSetting::Y:
			return FVector(0.0, 1.0, 0.0);
		case EPlaneConstraintAxisSetting::Z:
			return FVector(0.0, 0.0, 1.0);
		default:
			return PlaneConstraintNormal;
	}
}

FVector UMovementComponent::ConstrainDirectionToPlane(FVector Direction) const
{
	if (!bConstrainToPlane)
	{
		return Direction;
	}
	const FVector PlaneNormal = GetPlaneConstraintNormal();
	return Direction - PlaneNormal * (Direction | PlaneNormal);
}

FVector UMovementComponent::ConstrainLocationToPlane(FVector Location) const
{
	if (!bConstrainToPlane)
	{
		return Location;
	}
	const FVector PlaneNormal = GetPlaneConstraintNormal();
	return Location - PlaneNormal * ((Location - PlaneConstraintOrigin) | PlaneNormal);
}

FVector UMovementComponent::ConstrainNormalToPlane(FVector Normal) const
{
	if (!bConstrainToPlane)
	{
		return Normal;
	}
	return ConstrainDirectionToPlane(Normal).GetSafeNormal();
}
