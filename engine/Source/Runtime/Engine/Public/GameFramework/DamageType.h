#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "DamageType.generated.h"

/**
 * Describes a kind of damage. The class, not an instance, travels with a damage event; receivers read its class
 * default object. Game code derives from it to tell damage kinds apart.
 */
UCLASS(BlueprintType, Blueprintable)
class ENGINE_API UDamageType : public UObject
{
	GENERATED_BODY()

public:
	UDamageType();

	/// True when the world itself caused the damage (falling, kill volumes) rather than an actor. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = DamageType)
	uint32 bCausedByWorld : 1;

	/// True when the damage impulse scales with the radial falloff. Default true.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = RigidBody)
	uint32 bScaleMomentumByMass : 1;

	/// True when radial damage impulse is purely radial (no upward bias). Default false.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = RigidBody)
	uint32 bRadialDamageVelChange : 1;

	/// Impulse applied to simulated bodies hit by this damage, in kg cm/s. Default 800. Recorded only: no physics.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = RigidBody)
	float DamageImpulse;

	/// Impulse applied to destructible meshes hit by this damage. Default 800. Recorded only.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Destruction)
	float DestructibleImpulse;

	/// How much this damage breaks destructible meshes. Default 1. Recorded only.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Destruction)
	float DestructibleDamageSpreadScale;

	/// Scales the damage's effect on a character's velocity when falling, default 1. Recorded only.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = RigidBody)
	float DamageFalloff;
};
