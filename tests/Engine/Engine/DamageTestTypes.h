#pragma once

#include "CoreMinimal.h"
#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"
#include "GameFramework/DamageType.h"
#include "UObject/Object.h"
#include "DamageTestTypes.generated.h"

class AController;

/** A damage kind of its own, to check that the event's class reaches the receiver as its default object. */
UCLASS()
class UDamageTestFireDamageType : public UDamageType
{
	GENERATED_BODY()
};

/** A box-shaped primitive with fixed half extents, so radial damage finds it by its bounds. */
UCLASS()
class UDamageTestBoxComponent : public UPrimitiveComponent
{
	GENERATED_BODY()

public:
	UDamageTestBoxComponent();

	/// Half size of the box, cm.
	FVector BoxExtent = FVector(10.0, 10.0, 10.0);

	virtual FBoxSphereBounds CalcBounds(const FTransform& LocalToWorld) const override;
};

/** An actor whose root is a test box, for radial damage. */
UCLASS()
class ADamageTestTarget : public AActor
{
	GENERATED_BODY()

public:
	ADamageTestTarget();

	/// The box.
	UPROPERTY()
	TObjectPtr<UDamageTestBoxComponent> Box;
};

/** Records every damage notification it is bound to, in order. */
UCLASS()
class UDamageTestRecorder : public UObject
{
	GENERATED_BODY()

public:
	struct FAnyDamage
	{
		AActor* DamagedActor = nullptr;
		float Damage = 0.f;
		const UDamageType* DamageType = nullptr;
		AController* InstigatedBy = nullptr;
		AActor* DamageCauser = nullptr;
	};
	struct FPointDamage
	{
		float Damage = 0.f;
		FVector HitLocation = FVector::ZeroVector;
		FVector ShotFromDirection = FVector::ZeroVector;
	};
	struct FRadialDamage
	{
		float Damage = 0.f;
		FVector Origin = FVector::ZeroVector;
	};

	/// Binds every damage delegate of Actor.
	void BindTo(AActor* Actor);

	TArray<FAnyDamage> AnyDamage;
	TArray<FPointDamage> PointDamage;
	TArray<FRadialDamage> RadialDamage;

	UFUNCTION()
	void HandleAnyDamage(AActor* DamagedActor, float Damage, const UDamageType* DamageType, AController* InstigatedBy,
						 AActor* DamageCauser);
	UFUNCTION()
	void HandlePointDamage(AActor* DamagedActor, float Damage, AController* InstigatedBy, FVector HitLocation,
						   UPrimitiveComponent* FHitComponent, FName BoneName, FVector ShotFromDirection,
						   const UDamageType* DamageType, AActor* DamageCauser);
	UFUNCTION()
	void HandleRadialDamage(AActor* DamagedActor, float Damage, const UDamageType* DamageType, FVector Origin,
							const FHitResult& HitInfo, AController* InstigatedBy, AActor* DamageCauser);
};
