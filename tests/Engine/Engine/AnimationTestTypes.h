#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimInstance.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "GameFramework/Pawn.h"
#include "AnimationTestTypes.generated.h"

/** An animation instance that counts its lifecycle calls and remembers what it saw. */
UCLASS()
class UAnimationTestInstance : public UAnimInstance
{
	GENERATED_BODY()

public:
	int32 InitCount = 0;
	int32 BeginPlayCount = 0;
	int32 NativeUpdateCount = 0;
	float LastDelta = -1.f;
	/// TryGetPawnOwner at the last update.
	APawn* SeenPawn = nullptr;
	/// Whether a montage was playing when the last update ran (montages advance first).
	float MontagePositionAtUpdate = -1.f;

	virtual void NativeInitializeAnimation() override { ++InitCount; }
	virtual void NativeBeginPlay() override { ++BeginPlayCount; }
	virtual void NativeUpdateAnimation(float DeltaSeconds) override
	{
		++NativeUpdateCount;
		LastDelta = DeltaSeconds;
		SeenPawn = TryGetPawnOwner();
		MontagePositionAtUpdate = Montage_GetPosition(nullptr);
	}
};

/** A pawn with a sphere root and a skeletal mesh that uses the test animation instance. */
UCLASS()
class AAnimationTestPawn : public APawn
{
	GENERATED_BODY()

public:
	AAnimationTestPawn();

	UPROPERTY()
	TObjectPtr<USphereComponent> Collision;

	UPROPERTY()
	TObjectPtr<USkeletalMeshComponent> Mesh;
};

/** An actor whose root is a sphere of radius 50 that blocks everything, for spawn collision handling. */
UCLASS()
class ASpawnCollisionTestBall : public AActor
{
	GENERATED_BODY()

public:
	ASpawnCollisionTestBall();

	UPROPERTY()
	TObjectPtr<USphereComponent> Sphere;
};
