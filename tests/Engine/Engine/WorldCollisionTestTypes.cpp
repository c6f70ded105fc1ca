/*
 * Turns collision and stop callbacks into records that a test can compare afterwards, including
 * how fast the projectile was moving when each hit arrived.
 */
#include "WorldCollisionTestTypes.h"

#include "GameFramework/ProjectileMovementComponent.h"

void UWorldCollisionTestHitRecorder::HandleHit(UPrimitiveComponent* HitComponent, AActor* OtherActor,
											   UPrimitiveComponent* OtherComp, FVector NormalImpulse,
											   const FHitResult& Hit)
{
	FHit Entry;
	Entry.HitComponent = HitComponent;
	Entry.OtherActor = OtherActor;
	Entry.OtherComp = OtherComp;
	Entry.Hit = Hit;
	Entry.MoverVelocity = Projectile ? Projectile->Velocity : FVector::ZeroVector;
	Hits.Add(Entry);
	Events.Add(TEXT("hit"));
	// Comes last, so the hit is already stored when its owner is destroyed.
	if (bDestroyOwnerOnHit && HitComponent && HitComponent->GetOwner())
	{
		HitComponent->GetOwner()->Destroy();
	}
}

void UWorldCollisionTestHitRecorder::HandleStop(const FHitResult& ImpactResult)
{
	Stops.Add(ImpactResult);
	Events.Add(TEXT("stop"));
}
