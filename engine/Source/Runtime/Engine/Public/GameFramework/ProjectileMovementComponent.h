#pragma once

#include "CoreMinimal.h"
#include "GameFramework/MovementComponent.h"
#include "ProjectileMovementComponent.generated.h"

/// OnProjectileBounce: the bounce's hit and the velocity before it.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnProjectileBounceDelegate, const FHitResult&, ImpactResult,
											 const FVector&, ImpactVelocity);
/// OnProjectileStop: the hit that stopped it.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnProjectileStopDelegate, const FHitResult&, ImpactResult);

/// Ballistic movement of the updated component. Each tick, in steps of at most MaxSimulationTimeStep: the move
/// delta is the mean of the old and new velocity times the step (gravity times ProjectileGravityScale added over
/// the step), swept with the updated component's own responses and move-ignore list. A blocking hit fires the hit
/// events inside the move, while Velocity still holds the velocity the projectile hit with; then it bounces
/// (bShouldBounce) or stops: Velocity zero, updated component cleared, OnProjectileStop. Handlers may destroy the
/// owner: the step ends then.
UCLASS(BlueprintType, Blueprintable, meta = (BlueprintSpawnableComponent))
class ENGINE_API UProjectileMovementComponent : public UMovementComponent
{
	GENERATED_BODY()

public:
	UProjectileMovementComponent();

	/// Speed at start, cm/s: when > 0, the initial velocity's direction is kept and its size set to it. Default 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Projectile")
	float InitialSpeed = 0.f;
	/// Speed limit, cm/s; 0 means none. Default 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Projectile")
	float MaxSpeed = 0.f;
	/// Turn the updated component to face the velocity every step. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Projectile")
	uint8 bRotationFollowsVelocity : 1;
	/// Bounce off blocking hits instead of stopping. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ProjectileBounces")
	uint8 bShouldBounce : 1;
	/// The initial velocity is in the updated component's frame. Default true.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Projectile")
	uint8 bInitialVelocityInLocalSpace : 1;
	/// Multiplier of the world gravity; 0 for none. Default 1.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Projectile")
	float ProjectileGravityScale = 1.f;
	/// Share of the normal speed kept by a bounce, >= 0. Default 0.6.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ProjectileBounces")
	float Bounciness = 0.6f;
	/// Share of the tangential speed lost by a bounce, [0, 1]. Default 0.2.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ProjectileBounces")
	float Friction = 0.2f;
	/// A bounce leaving less speed than this (cm/s) stops the projectile. Default 5.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ProjectileBounces")
	float BounceVelocityStopSimulatingThreshold = 5.f;
	/// Longest simulation step, s. Default 0.05.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ProjectileSimulation")
	float MaxSimulationTimeStep = 0.05f;
	/// Most steps per tick (the last takes the rest of the frame). Default 8.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ProjectileSimulation")
	int32 MaxSimulationIterations = 8;

	/// Fired after a bounce.
	UPROPERTY(BlueprintAssignable)
	FOnProjectileBounceDelegate OnProjectileBounce;
	/// Fired when the projectile stops.
	UPROPERTY(BlueprintAssignable)
	FOnProjectileStopDelegate OnProjectileStop;

	/// Sets Velocity from a vector in the updated component's frame.
	UFUNCTION(BlueprintCallable, Category = "Game|Components|ProjectileMovement")
	void SetVelocityInLocalSpace(FVector NewVelocity);
	/// The velocity after DeltaTime of gravity, limited to MaxSpeed.
	virtual FVector ComputeVelocity(FVector InitialVelocity, float DeltaTime) const;
	/// The displacement over DeltaTime starting at InVelocity: the mean of the old and new velocity times DeltaTime.
	virtual FVector ComputeMoveDelta(const FVector& InVelocity, float DeltaTime) const;
	/// Velocity limited to MaxSpeed (unchanged when MaxSpeed is 0).
	FVector LimitVelocity(FVector NewVelocity) const;
	/// Stops: Velocity zero (published), updated component cleared, OnProjectileStop with the hit.
	UFUNCTION(BlueprintCallable, Category = "Game|Components|ProjectileMovement")
	virtual void StopSimulating(const FHitResult& HitResult);
	/// Whether it has stopped (no updated component, or inactive).
	bool HasStoppedSimulation() const { return UpdatedComponent == nullptr || !IsActive(); }
	/// The world gravity times ProjectileGravityScale, cm/s^2.
	virtual float GetGravityZ() const override;
	/// MaxSpeed.
	virtual float GetMaxSpeed() const override { return MaxSpeed; }
	/// Bounces (bShouldBounce) or stops.
	virtual void HandleImpact(const FHitResult& Hit, float TimeSlice = 0.f,
							  const FVector& MoveDelta = FVector::ZeroVector) override;

	virtual void InitializeComponent() override;
	virtual void TickComponent(float DeltaTime, enum ELevelTick TickType,
							   FActorComponentTickFunction* ThisTickFunction) override;
};
