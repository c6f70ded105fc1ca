#include "Animation/AnimInstance.h"
#include "Animation/AnimSequence.h"
#include "Components/PrimitiveComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "DrawDebugHelpers.h"
#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "NiagaraFunctionLibrary.h"
#include "NiagaraSystem.h"
#include "SpiderCrawlMovementComponent.h"
#include "SpiderEnemy.h"
#include "TKVSoundSet.h"
#include "TimerManager.h"
#include "WorldCollision.h"

namespace
{
	// Thresholds on normals are the single-precision decimals, compared in double.
	constexpr double FloorNormalZ = double(0.7f);
	constexpr double LeaveSurfaceDot = double(0.15f);
	constexpr double GrazingDot = double(0.7f);
	constexpr double LandingNormalZ = double(0.6f);
	/// Seconds after grabbing a surface from flight during which the same surface is not grabbed again.
	constexpr float RegrabDelay = 0.5f;
} // namespace

void ASpiderEnemy::BeginWindUp(const FVector& TargetLocation)
{
	if (!CrawlMovement)
	{
		return;
	}
	CrawlMovement->SetDesiredDirection(TargetLocation - GetActorLocation(), 0.f);
	WindUpDuration = CrawlMovement->SurfaceNormal.Z > FloorNormalZ ? WindUpTime : WallCeilingWindUpTime;
	const float PlayRate = JumpStartAnim ? JumpStartAnim->GetPlayLength() / FMath::Max(WindUpDuration, 0.05f) : 1.f;
	UAnimInstance* AnimInstance = Mesh ? Mesh->GetAnimInstance() : nullptr;
	if (JumpStartAnim && AnimInstance)
	{
		if (UAnimMontage* Montage = AnimInstance->PlaySlotAnimationAsDynamicMontage(JumpStartAnim, AnimSlot, 0.1f,
																					0.15f, PlayRate, 1, -1.f, 0.f))
		{
			Montage->bEnableAutoBlendOut = false;
		}
	}
	SetState(ESpiderState::WindUp);
}

void ASpiderEnemy::BeginLeap(AActor* Target)
{
	if (!Target || !CrawlMovement)
	{
		SetState(ESpiderState::Crawling);
		return;
	}
	const FVector P = GetActorLocation();
	const FVector T = TargetLocationOf(Target);
	const FVector TargetVelocity = Target->GetVelocity();
	const float Distance = float((T - P).Size());
	const float LeadTime = Distance / 900.f;
	const FVector Aim = T + TargetVelocity * double(LeadTime * LeapLeadFactor);
	const float Gravity = (GetWorld() ? GetWorld()->GetGravityZ() : -980.f) * CrawlMovement->GravityScale;
	const FVector N = CrawlMovement->SurfaceNormal;
	LeapSurfaceNormal = N;
	LeapStart = P;

	FVector Velocity;
	const bool bSuggested =
		UGameplayStatics::SuggestProjectileVelocity_CustomArc(this, Velocity, P, Aim, Gravity, LeapArc);
	if (!bSuggested || (Velocity.GetSafeNormal() | N) < LeaveSurfaceDot)
	{
		// A plain ballistic solution; it always yields a launch velocity.
		const float FlightTime = FMath::Clamp(float((Aim - P).Size()) / 900.f, 0.3f, 1.4f);
		const double F = FlightTime;
		Velocity = FVector((Aim.X - P.X) / F, (Aim.Y - P.Y) / F,
						   (Aim.Z - P.Z - double(FlightTime * FlightTime * Gravity / 2.f)) / F);
		if ((Velocity.GetSafeNormal() | N) < LeaveSurfaceDot)
		{
			Velocity += 250.0 * N;
		}
	}
	CrawlMovement->bFaceVelocityInAir = true;
	CrawlMovement->Launch(Velocity);

	UAnimInstance* AnimInstance = Mesh ? Mesh->GetAnimInstance() : nullptr;
	if (JumpAirAnim && AnimInstance)
	{
		// Loops for the whole flight; its automatic blend-out stays on.
		AnimInstance->PlaySlotAnimationAsDynamicMontage(JumpAirAnim, AnimSlot, 0.08f, 0.15f, 1.f, 1000, -1.f, 0.f);
	}
	SetState(ESpiderState::Leaping);
	if (GetDebugLevel() > 0)
	{
		DrawDebugLine(GetWorld(), P, Aim, FColor::Orange, false, 1.f);
	}
}

void ASpiderEnemy::HandleBallisticHit(const FHitResult& Hit)
{
	if (!CrawlMovement)
	{
		return;
	}
	switch (State)
	{
		case ESpiderState::Leaping:
		{
			if (FVector::Dist(GetActorLocation(), LeapStart) < LeapSafeRadius)
			{
				return;
			}
			// Still grazing the surface it jumped from, just after take-off.
			if (StateTime < 0.15f && (Hit.ImpactNormal | LeapSurfaceNormal) > GrazingDot)
			{
				return;
			}
			Explode(true);
			return;
		}
		case ESpiderState::Dying:
		{
			if (Hit.ImpactNormal.Z <= LandingNormalZ)
			{
				return;
			}
			bDeathTimerArmed = true;
			DeathLandTime = GetWorld() ? float(GetWorld()->GetTimeSeconds()) : 0.f;
			CrawlMovement->StopMovementImmediately();
			CrawlMovement->MoveMode = ESpiderMoveMode::None;
			if (UWorld* World = GetWorld())
			{
				// The damage flag is taken now: changing it after the landing does not change this explosion.
				const FTimerDelegate Delegate =
					FTimerDelegate::CreateUObject(this, &ASpiderEnemy::Explode, bDeathExplosionDamagesPlayer);
				World->GetTimerManager().SetTimer(DeathExplodeTimer, Delegate, FMath::Max(DeathExplodeDelay, 0.01f),
												  false);
			}
			return;
		}
		case ESpiderState::Exploded:
			return;
		default:
		{
			// At the edge of a plate too thin to wrap round, the crawl step lets go at once after a grab and the
			// first sweep hits the plate's edge again: grabbing that surface again straight away would alternate
			// between crawling and falling every frame. So a surface grabbed less than a short while ago is not
			// grabbed again; the spider falls on past it.
			UPrimitiveComponent* Surface = Hit.GetComponent();
			const float Now = GetWorld() ? float(GetWorld()->GetTimeSeconds()) : 0.f;
			if (Surface && Surface == LastGrabbedSurface.Get() && Now - LastGrabTime < RegrabDelay)
			{
				return;
			}
			if (CrawlMovement->CanCrawlOn(Hit))
			{
				CrawlMovement->AttachToSurfaceHit(Hit);
				LastGrabbedSurface = Surface;
				LastGrabTime = Now;
			}
			return;
		}
	}
}

bool ASpiderEnemy::HasLineOfSight(AActor* Target) const
{
	UWorld* World = GetWorld();
	if (!Target || !World)
	{
		return false;
	}
	static const FName LOSTag(TEXT("SpiderLOS"));
	FCollisionQueryParams Params(LOSTag, false, this);
	Params.AddIgnoredActor(Target);
	const FCollisionObjectQueryParams Objects(ECC_WorldStatic);
	const FVector P = GetActorLocation();
	const FVector T = TargetLocationOf(Target);
	const FVector Up = GetActorUpVector();
	const FVector Toward = (T - P).GetSafeNormal();
	const FVector Starts[] = {P + 20.0 * Up, P + 60.0 * Up, P + 25.0 * Up + 60.0 * Toward};
	const FVector Ends[] = {T, T + FVector(0.0, 0.0, 50.0)};
	for (const FVector& Start : Starts)
	{
		for (const FVector& End : Ends)
		{
			FHitResult Hit;
			if (!World->LineTraceSingleByObjectType(Hit, Start, End, Objects, Params))
			{
				return true;
			}
		}
	}
	return false;
}

void ASpiderEnemy::Explode(bool bDamagePlayer)
{
	if (State == ESpiderState::Exploded)
	{
		return;
	}
	AActor* Target = FindTarget();
	if (GetDebugLevel() > 0 && Target)
	{
		DrawDebugSphere(GetWorld(), TargetLocationOf(Target), ExplosionRadius, 16, FColor::Red, false, 1.f);
	}
	SetState(ESpiderState::Exploded);
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearTimer(DeathExplodeTimer);
	}
	DeathExplodeTimer.Invalidate();
	const FVector L = GetActorLocation();

	if (ExplosionFX)
	{
		UNiagaraFunctionLibrary::SpawnSystemAtLocation(this, ExplosionFX, L, FRotator::ZeroRotator, ExplosionFXScale,
													   true, true, ENCPoolMethod::AutoRelease, true);
	}
	if (ExplosionSounds.Num() > 0)
	{
		PlayRandomSound(this, ExplosionSounds, L, 1.f, 0.9f, 1.1f);
	}
	else if (ExplosionSound)
	{
		UGameplayStatics::PlaySoundAtLocation(this, ExplosionSound, L, FRotator::ZeroRotator, 1.f, 1.f, 0.f, nullptr,
											  nullptr, nullptr);
	}
	SpawnBlood(nullptr, 2.5f);

	// Only the target is ever considered, and only when it is in reach and in sight.
	if (bDamagePlayer && Target)
	{
		const float Distance = float((L - TargetLocationOf(Target)).Size());
		if (Distance <= ExplosionRadius && HasLineOfSight(Target))
		{
			const float Falloff = FMath::Clamp(Distance / FMath::Max(ExplosionRadius, 1.f), 0.f, 1.f);
			const float Damage = ExplosionDamage * (1.f + (ExplosionMinDamageFraction - 1.f) * Falloff);
			UGameplayStatics::ApplyDamage(Target, Damage, GetController(), this, nullptr);
		}
	}
	OnExploded(L);

	if (CrawlMovement)
	{
		CrawlMovement->StopMovementImmediately();
		CrawlMovement->MoveMode = ESpiderMoveMode::None;
	}
	SetActorHiddenInGame(true);
	SetActorEnableCollision(false);
	SetActorTickEnabled(false);
	SetLifeSpan(0.1f);
}
