#include "SpiderCrawlMovementComponent.h"

#include "Components/SceneComponent.h"

namespace
{
	// The visible mesh never lags more than this far (cm) behind the collision.
	constexpr double MaxVisualLag = 150.0;
	// Horizontal speed (cm/s) above which the heading follows the flight.
	constexpr double MinFacingSpeed = 10.0;
} // namespace

void USpiderCrawlMovementComponent::BallisticMove(float DeltaTime)
{
	if (!UpdatedComponent)
	{
		return;
	}

	// Gravity's product in single precision, added to the double velocity.
	Velocity.Z += GetGravityZ() * GravityScale * DeltaTime;
	const FVector Delta = Velocity * double(DeltaTime);

	FHitResult Hit(1.f);
	SafeMoveUpdatedComponent(Delta, UpdatedComponent->GetComponentQuat(), true, Hit);
	if (Hit.bBlockingHit && !Hit.bStartPenetrating)
	{
		const uint32 SerialBefore = LaunchSerial;
		const FHitResult HitCopy = Hit;
		OnBallisticHit.Broadcast(HitCopy);

		// A handler that attached, stopped, changed the mode or launched again owns the motion now; so does one
		// that destroyed the owner.
		if (MoveMode != ESpiderMoveMode::Ballistic || LaunchSerial != SerialBefore || !IsValid(UpdatedComponent))
		{
			return;
		}

		const double Keep = bFaceVelocityInAir ? 1.0 : 0.5;
		Velocity = (Velocity - Hit.Normal * (Velocity | Hit.Normal)) * Keep;
		SlideAlongSurface(Delta, 1.f - Hit.Time, Hit.Normal, Hit, true);
	}

	if (bFaceVelocityInAir && Velocity.X * Velocity.X + Velocity.Y * Velocity.Y > MinFacingSpeed * MinFacingSpeed)
	{
		CrawlForward = FVector(Velocity.X, Velocity.Y, 0.0).GetSafeNormal();
	}
	UpdateOrientation(DeltaTime, FVector(0.0, 0.0, 1.0), AirUprightRateDeg, false);
}

void USpiderCrawlMovementComponent::UpdateVisualSmoothing(float DeltaTime)
{
	USceneComponent* Visual = VisualComponent.Get();
	if (!Visual || !UpdatedComponent)
	{
		return;
	}

	if (VisualSmoothingSpeed > 0.f)
	{
		VisualOffset *= double(FMath::Exp(-VisualSmoothingSpeed * DeltaTime));
		if (VisualOffset.SizeSquared() > MaxVisualLag * MaxVisualLag)
		{
			VisualOffset = VisualOffset.GetSafeNormal() * MaxVisualLag;
		}
	}
	else
	{
		VisualOffset = FVector::ZeroVector;
	}

	const FVector Base = UpdatedComponent->GetComponentTransform().TransformPosition(VisualBaseOffset);
	Visual->SetWorldLocation(Base + VisualOffset);
}
