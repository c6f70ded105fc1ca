#pragma once

#include "CoreMinimal.h"
#include "Engine/HitResult.h"
#include "Engine/TimerHandle.h"
#include "GameFramework/Actor.h"
#include "RampageRock.generated.h"

class UFXSystemAsset;
class UPrimitiveComponent;
class UProjectileMovementComponent;
class USoundBase;
class USphereComponent;
class UStaticMeshComponent;

/**
 * The rock the boss throws: a spinning projectile under reduced gravity that deals point damage to what it hits and
 * radial damage around the impact, can be shot and broken in flight, and vanishes silently when its life span ends.
 * The spawner makes it with itself as instigator and calls Launch; the rock never hits, splashes or takes damage
 * from its instigator.
 */
UCLASS(config = Engine)
class DUSKVALE_API ARampageRock : public AActor
{
	GENERATED_BODY()

public:
	ARampageRock();

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Rock")
	TObjectPtr<USphereComponent> Collision;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Rock")
	TObjectPtr<UStaticMeshComponent> Mesh;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Rock")
	TObjectPtr<UProjectileMovementComponent> Movement;

	// Damage

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rock")
	float DirectDamage = 30.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rock")
	float SplashDamage = 15.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rock")
	float SplashRadius = 250.f;

	/// Seconds after Launch during which world-static geometry lets the rock through; 0 or less keeps it blocking.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rock")
	float FloorIgnoreTime = 1.f;

	/// Degrees per second about a random local axis; 0 stops the spin.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rock")
	float SpinSpeed = 360.f;

	// Effects

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rock|FX")
	TObjectPtr<UFXSystemAsset> TrailFX;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rock|FX")
	TObjectPtr<UFXSystemAsset> HitWorldFX;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rock|FX")
	TObjectPtr<UFXSystemAsset> HitCharacterFX;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rock|FX")
	TObjectPtr<USoundBase> HitSound;

	// Breaking

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rock|Break")
	float MaxHealth = 20.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rock|Break")
	TObjectPtr<UFXSystemAsset> BreakFX;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rock|Break")
	TObjectPtr<USoundBase> BreakSound;

	/// Starts the flight at Velocity (cm/s).
	UFUNCTION(BlueprintCallable, Category = "Rock")
	void Launch(const FVector& Velocity);

	/// Breaks the rock (effect, sound, gone) unless it has already hit, broken or been destroyed by damage.
	UFUNCTION(BlueprintCallable, Category = "Rock")
	void Break();

	UFUNCTION(BlueprintPure, Category = "Rock")
	float GetHealth() const { return Health; }

	/// The rock's gravity along Z (cm/s^2): the world settings' gravity times the movement's gravity scale, 0
	/// without world settings. Spawners aim with it.
	float GetEffectiveGravityZ() const;

	UFUNCTION(BlueprintImplementableEvent, Category = "Rock")
	void OnImpact(const FHitResult& Hit, bool bHitPawn);

	UFUNCTION(BlueprintImplementableEvent, Category = "Rock")
	void OnBroken(AActor* BrokenBy);

	virtual void Tick(float DeltaSeconds) override;
	virtual float TakeDamage(float DamageAmount, struct FDamageEvent const& DamageEvent, AController* EventInstigator,
							 AActor* DamageCauser) override;

protected:
	virtual void BeginPlay() override;

private:
	UFUNCTION()
	void HandleHit(UPrimitiveComponent* HitComp, AActor* OtherActor, UPrimitiveComponent* OtherComp,
				   FVector NormalImpulse, const FHitResult& Hit);

	/// Blocks world-static geometry again once the sphere is clear of it; re-checks shortly while it is not.
	void RestoreFloorCollision();
	/// The break's effect, sound and destruction; the caller has checked bSpent.
	void BreakApart();

	FTimerHandle FloorRestoreTimer;
	float Health = 0.f;
	/// Unit axis of the mesh spin, in the mesh's own frame.
	FVector SpinAxis = FVector(0.0, 1.0, 0.0);
	/// Set by the first ending (hit, break, destruction by damage); every later one is ignored.
	bool bSpent = false;

	friend struct FRampageRockTestAccess;
};
