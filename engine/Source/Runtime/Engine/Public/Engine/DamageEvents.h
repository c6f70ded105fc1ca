#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "Engine/HitResult.h"

class AActor;
class UDamageType;

/**
 * The falloff of radial damage: full damage inside InnerRadius, none at or beyond OuterRadius, and in between
 * (1 - normalised distance) ^ DamageFalloff, never below MinimumDamage for a victim in range.
 */
struct FRadialDamageParams
{
	/// Damage at the origin (and anywhere inside InnerRadius).
	float BaseDamage = 0.f;
	/// Least damage dealt to a victim inside OuterRadius.
	float MinimumDamage = 0.f;
	/// Radius of full damage, cm; negative reads as 0.
	float InnerRadius = 0.f;
	/// Radius beyond which no damage is dealt, cm; below InnerRadius reads as InnerRadius.
	float OuterRadius = 0.f;
	/// Falloff exponent between the radii; 0 means full damage up to OuterRadius, 1 is linear.
	float DamageFalloff = 1.f;

	FRadialDamageParams() = default;
	/// Full damage out to InRadius.
	FRadialDamageParams(float InBaseDamage, float InRadius)
		: BaseDamage(InBaseDamage), InnerRadius(InRadius), OuterRadius(InRadius), DamageFalloff(1.f)
	{
	}
	/// Falloff from InInnerRadius to InOuterRadius, no minimum.
	FRadialDamageParams(float InBaseDamage, float InInnerRadius, float InOuterRadius, float InDamageFalloff)
		: BaseDamage(InBaseDamage), InnerRadius(InInnerRadius), OuterRadius(InOuterRadius),
		  DamageFalloff(InDamageFalloff)
	{
	}
	/// Falloff from InInnerRadius to InOuterRadius, never below InMinimumDamage.
	FRadialDamageParams(float InBaseDamage, float InMinimumDamage, float InInnerRadius, float InOuterRadius,
						float InDamageFalloff)
		: BaseDamage(InBaseDamage), MinimumDamage(InMinimumDamage), InnerRadius(InInnerRadius),
		  OuterRadius(InOuterRadius), DamageFalloff(InDamageFalloff)
	{
	}

	/// Damage scale in [0, 1] at a distance from the epicentre (cm): 1 inside the inner radius, 0 at or past the outer.
	float GetDamageScale(float DistanceFromEpicenter) const;
	/// The outermost radius of the damage area (at least 0), protecting against swapped radii.
	float GetMaxRadius() const { return FMath::Max(FMath::Max(InnerRadius, OuterRadius), 0.f); }
};

/**
 * Generic damage: the data package TakeDamage receives. Subclasses carry a point hit or a radial origin; tell
 * them apart with IsOfType(FPointDamageEvent::ClassID) and cast the reference.
 */
struct FDamageEvent
{
	/// The kind of damage; null means the plain UDamageType.
	TSubclassOf<UDamageType> DamageTypeClass;

	FDamageEvent() = default;
	/// An event of the given damage kind.
	explicit FDamageEvent(TSubclassOf<UDamageType> InDamageTypeClass) : DamageTypeClass(InDamageTypeClass) {}
	FDamageEvent(const FDamageEvent&) = default;
	FDamageEvent& operator=(const FDamageEvent&) = default;
	virtual ~FDamageEvent() = default;

	/// Identifier of the generic event; unique per event struct.
	static constexpr int32 ClassID = 0;
	/// The identifier of the event's most derived struct.
	virtual int32 GetTypeID() const { return FDamageEvent::ClassID; }
	/// True when the event is the struct with this identifier or derives from it.
	virtual bool IsOfType(int32 InID) const { return FDamageEvent::ClassID == InID; }

	/// Fills in one hit for receivers that want one: for generic damage the victim's location, the direction from
	/// the instigator (zero without one).
	virtual void GetBestHitInfo(const AActor* HitActor, const AActor* HitInstigator, FHitResult& OutHitInfo,
								FVector& OutImpulseDir) const;
};

/** Damage at one point, such as a bullet's: the hit and the direction the shot travelled. */
struct FPointDamageEvent : public FDamageEvent
{
	/// The damage amount as given when the event was made.
	float Damage = 0.f;
	/// Direction the shot travelled (unit length when the caller gave one).
	FVector ShotDirection = FVector::ZeroVector;
	/// The hit that describes where the damage landed.
	FHitResult HitInfo;

	FPointDamageEvent() = default;
	/// A point event with its amount, hit, direction and damage kind.
	FPointDamageEvent(float InDamage, const FHitResult& InHitInfo, const FVector& InShotDirection,
					  TSubclassOf<UDamageType> InDamageTypeClass)
		: FDamageEvent(InDamageTypeClass), Damage(InDamage), ShotDirection(InShotDirection), HitInfo(InHitInfo)
	{
	}

	static constexpr int32 ClassID = 1;
	int32 GetTypeID() const override { return FPointDamageEvent::ClassID; }
	bool IsOfType(int32 InID) const override
	{
		return FPointDamageEvent::ClassID == InID || FDamageEvent::IsOfType(InID);
	}
	/// The event's own hit and shot direction.
	void GetBestHitInfo(const AActor* HitActor, const AActor* HitInstigator, FHitResult& OutHitInfo,
						FVector& OutImpulseDir) const override;
};

/** Damage around an origin with a falloff; one event per victim, holding the victim's hit components. */
struct FRadialDamageEvent : public FDamageEvent
{
	/// The falloff parameters.
	FRadialDamageParams Params;
	/// Epicentre, world space.
	FVector Origin = FVector::ZeroVector;
	/// Hits on the victim's components that were in range; the closest one decides the falloff.
	TArray<FHitResult> ComponentHits;

	static constexpr int32 ClassID = 2;
	int32 GetTypeID() const override { return FRadialDamageEvent::ClassID; }
	bool IsOfType(int32 InID) const override
	{
		return FRadialDamageEvent::ClassID == InID || FDamageEvent::IsOfType(InID);
	}
	/// The first component hit, impulse pointing from the origin to it.
	void GetBestHitInfo(const AActor* HitActor, const AActor* HitInstigator, FHitResult& OutHitInfo,
						FVector& OutImpulseDir) const override;
	/// The falloff scale of this event for its closest component hit (0 with no hits).
	float GetClosestHitDamageScale() const;
};
