#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PawnMovementComponent.h"
#include "UObject/Object.h"
#include "WorldCollisionTestTypes.generated.h"

class UProjectileMovementComponent;

/** Records component hits (with the mover's velocity at that moment) and projectile stops, in order. */
UCLASS()
class UWorldCollisionTestHitRecorder : public UObject
{
	GENERATED_BODY()

public:
	struct FHit
	{
		UPrimitiveComponent* HitComponent = nullptr;
		AActor* OtherActor = nullptr;
		UPrimitiveComponent* OtherComp = nullptr;
		FHitResult Hit;
		FVector MoverVelocity = FVector::ZeroVector;
	};

	/// Whose velocity to sample when a hit arrives (may be null).
	UProjectileMovementComponent* Projectile = nullptr;
	/// Destroy the hit component's owner inside the handler.
	bool bDestroyOwnerOnHit = false;
	TArray<FHit> Hits;
	TArray<FHitResult> Stops;
	/// Order of events: "hit" or "stop".
	TArray<FString> Events;

	UFUNCTION()
	void HandleHit(UPrimitiveComponent* HitComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp,
				   FVector NormalImpulse, const FHitResult& Hit);
	UFUNCTION()
	void HandleStop(const FHitResult& ImpactResult);
};

/** A pawn movement component with nothing of its own: the base's moves, driven by the test. */
UCLASS()
class UWorldCollisionTestMover : public UPawnMovementComponent
{
	GENERATED_BODY()
};
