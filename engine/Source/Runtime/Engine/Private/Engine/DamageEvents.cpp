#include "Engine/DamageEvents.h"

#include "GameFramework/Actor.h"

#include <limits>

float FRadialDamageParams::GetDamageScale(float DistanceFromEpicenter) const
{
	const float ValidatedInnerRadius = FMath::Max(0.f, InnerRadius);
	const float ValidatedOuterRadius = FMath::Max(OuterRadius, ValidatedInnerRadius);
	const float ValidatedDist = FMath::Max(0.f, DistanceFromEpicenter);

	if (ValidatedDist >= ValidatedOuterRadius)
	{
		return 0.f;
	}
	if (DamageFalloff == 0.f || ValidatedDist <= ValidatedInnerRadius)
	{
		return 1.f;
	}
	const float Linear = 1.f - (ValidatedDist - ValidatedInnerRadius) / (ValidatedOuterRadius - ValidatedInnerRadius);
	return FMath::Pow(Linear, DamageFalloff);
}

void FDamageEvent::GetBestHitInfo(const AActor* HitActor, const AActor* HitInstigator, FHitResult& OutHitInfo,
								  FVector& OutImpulseDir) const
{
	if (!HitActor)
	{
		OutImpulseDir = FVector::ZeroVector;
		return;
	}
	OutImpulseDir = HitInstigator ? (HitActor->GetActorLocation() - HitInstigator->GetActorLocation()).GetSafeNormal()
								  : FVector::ZeroVector;
	OutHitInfo.ImpactPoint = HitActor->GetActorLocation();
	OutHitInfo.Location = OutHitInfo.ImpactPoint;
	OutHitInfo.ImpactNormal = -OutImpulseDir;
	OutHitInfo.Normal = OutHitInfo.ImpactNormal;
}

void FPointDamageEvent::GetBestHitInfo(const AActor* HitActor, const AActor* HitInstigator, FHitResult& OutHitInfo,
									   FVector& OutImpulseDir) const
{
	OutHitInfo = HitInfo;
	OutImpulseDir = ShotDirection;
}

void FRadialDamageEvent::GetBestHitInfo(const AActor* HitActor, const AActor* HitInstigator, FHitResult& OutHitInfo,
										FVector& OutImpulseDir) const
{
	if (ComponentHits.Num() == 0)
	{
		FDamageEvent::GetBestHitInfo(HitActor, HitInstigator, OutHitInfo, OutImpulseDir);
		return;
	}
	OutHitInfo = ComponentHits[0];
	OutImpulseDir = (OutHitInfo.ImpactPoint - Origin).GetSafeNormal();
}

float FRadialDamageEvent::GetClosestHitDamageScale() const
{
	if (ComponentHits.Num() == 0)
	{
		return 0.f;
	}
	double ClosestDistSq = std::numeric_limits<double>::max();
	for (const FHitResult& Hit : ComponentHits)
	{
		ClosestDistSq = FMath::Min(ClosestDistSq, (Hit.ImpactPoint - Origin).SizeSquared());
	}
	return Params.GetDamageScale(float(FMath::Sqrt(ClosestDistSq)));
}
