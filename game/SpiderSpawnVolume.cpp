/*
 * A looping timer drives SpawnTick, which prunes vanished spiders, checks the player's distance
 * and calls SpawnOne until the batch, the alive cap or the total budget ends the pass. SpawnOne
 * asks FindSpawnPoint for a surface hit, turns its normal and the player's position into an
 * orientation, and registers the new spider in AliveSpiders. Destroyed spiders report back through
 * HandleSpiderDestroyed, which frees their place. AliveSpiders holds weak pointers, so the volume
 * doesn't keep a spider in memory.
 */
#include "SpiderSpawnVolume.h"

#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"
#include "Math/RotationMatrix.h"
#include "SpiderEnemy.h"
#include "TimerManager.h"
#include "UObject/Class.h"
#include "WorldCollision.h"

namespace
{
	// Bounds the cost of one FindSpawnPoint call: a try takes one line trace, or two with the
	// visibility check, so at most 96 traces.
	constexpr int32 MaxSpawnPointTries = 48;
	/// A random source stuck on one value would never leave the facing's rejection loop; after this many draws
	/// the facing falls back to the fixed direction.
	constexpr int32 MaxFacingDraws = 64;

	float Uniform()
	{
		return FMath::FRand();
	}

	// N must have unit length, or the part along it is removed in the wrong amount. V (3, 0, 4)
	// with N (0, 0, 1) gives (3, 0, 0).
	FVector ProjectOnPlane(const FVector& V, const FVector& N)
	{
		return V - N * (V | N);
	}
} // namespace

ASpiderSpawnVolume::ASpiderSpawnVolume()
{
	PrimaryActorTick.bCanEverTick = false;
	Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
	Box->InitBoxExtent(FVector(500.0, 500.0, 250.0));
	Box->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	Box->SetGenerateOverlapEvents(false);
	Box->SetCanEverAffectNavigation(false);
	Box->ShapeColor = FColor(255, 120, 0, 255);
	Box->SetLineThickness(3.f);
	RootComponent = Box;
	SpiderClass = ASpiderEnemy::StaticClass();
}

ASpiderSpawnVolume::~ASpiderSpawnVolume() = default;

void ASpiderSpawnVolume::BeginPlay()
{
	Super::BeginPlay();
	if (!bAutoStart)
	{
		return;
	}
	// A timer set with a rate of 0 would not fire at all, so a zero delay starts directly.
	if (StartDelay > 0.f)
	{
		// The handle is not kept: StopSpawning does not cancel a pending automatic start.
		FTimerHandle StartHandle;
		GetWorldTimerManager().SetTimer(StartHandle, this, &ASpiderSpawnVolume::StartSpawning, StartDelay, false);
		return;
	}
	StartSpawning();
}

void ASpiderSpawnVolume::StartSpawning()
{
	// Reusing the SpawnTimer handle replaces a running timer, so a second call doesn't double the
	// spawn rate.
	GetWorldTimerManager().SetTimer(SpawnTimer, this, &ASpiderSpawnVolume::SpawnTick, SpawnInterval, true, 0.f);
}

void ASpiderSpawnVolume::StopSpawning()
{
	if (GetWorldTimerManager().IsTimerActive(SpawnTimer))
	{
		GetWorldTimerManager().ClearTimer(SpawnTimer);
	}
	SpawnTimer.Invalidate();
}

void ASpiderSpawnVolume::SpawnTick()
{
	AliveSpiders.RemoveAll([](const TWeakObjectPtr<ASpiderEnemy>& Spider) { return !Spider.IsValid(); });
	if (ActivationDistance > 0.f)
	{
		// The timer keeps running while passes are skipped, so spawning resumes by itself when the
		// player comes back in range.
		const APawn* Pawn = UGameplayStatics::GetPlayerPawn(this, 0);
		if (!Pawn || FVector::Dist(GetActorLocation(), Pawn->GetActorLocation()) > double(ActivationDistance))
		{
			return;
		}
	}
	// Attempts count, not successes: a failed SpawnOne still uses up part of the batch. With 19
	// alive, MaxAlive 20 and SpawnBatch 3, one success ends the loop.
	for (int32 Attempt = 0; Attempt < SpawnBatch && AliveSpiders.Num() < MaxAlive; ++Attempt)
	{
		// Tested before each attempt so a batch can't overshoot. With a budget of 5 and 4 spawned,
		// the first attempt makes 5 and the next one stops the timer. Spiders from direct SpawnOne
		// calls count too.
		if (TotalToSpawn > 0 && SpawnedCount >= TotalToSpawn)
		{
			StopSpawning();
			return;
		}
		SpawnOne();
	}
}

ASpiderEnemy* ASpiderSpawnVolume::SpawnOne()
{
	UWorld* World = GetWorld();
	if (!World || !SpiderClass || !SpiderClass->IsChildOf(ASpiderEnemy::StaticClass()))
	{
		return nullptr;
	}
	FVector X;
	FVector N;
	if (!FindSpawnPoint(X, N))
	{
		return nullptr;
	}

	// Facing: toward the player on the surface, within 20 degrees either way.
	FVector Heading = FVector::ZeroVector;
	if (const APawn* Pawn = UGameplayStatics::GetPlayerPawn(this, 0))
	{
		// A player straight along the normal projects to zero, which the rotation leaves at zero,
		// so the random fallback below takes over.
		Heading = ProjectOnPlane(Pawn->GetActorLocation() - X, N).GetSafeNormal();
		const float AngleDeg = -20.f + 40.f * Uniform();
		// Turning about N keeps the heading in the surface plane. A draw of 0.5 gives 0 degrees, a
		// draw of 0 gives -20.
		Heading = FQuat(N, double(FMath::DegreesToRadians(AngleDeg))).RotateVector(Heading);
	}
	if (Heading.IsNearlyZero())
	{
		// A random direction from the unit ball (rejection sampled, bounded); the first one accepted decides, even
		// when it lies along the normal: then the fixed direction below takes over.
		for (int32 Draw = 0; Draw < MaxFacingDraws; ++Draw)
		{
			// Drawn in the order x, y, z (argument evaluation order is unspecified, so one statement each).
			const float RX = 2.f * Uniform() - 1.f;
			const float RY = 2.f * Uniform() - 1.f;
			const float RZ = 2.f * Uniform() - 1.f;
			const FVector Random(RX, RY, RZ);
			const double LengthSquared = Random.SizeSquared();
			if (LengthSquared >= 0.0001 && LengthSquared <= 1.0)
			{
				Heading = ProjectOnPlane(Random.GetSafeNormal(), N).GetSafeNormal();
				break;
			}
		}
	}
	if (Heading.IsNearlyZero())
	{
		// On a floor with N (0, 0, 1) this gives (-1, 0, 0).
		Heading = (N ^ FVector(0.0, 1.0, 0.0)).GetSafeNormal();
	}
	// Z is matched to the normal first, so a spider on a ceiling hangs upside down; Heading only
	// settles the turn about it.
	const FRotator Rotation = FRotationMatrix::MakeFromZX(N, Heading).Rotator();
	const FVector Location = X + 40.0 * N;

	FActorSpawnParameters Params;
	Params.Owner = this;
	// An overlap at the spawn point neither cancels the spawn nor moves the spider off the chosen
	// surface.
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	ASpiderEnemy* Spider = World->SpawnActor<ASpiderEnemy>(SpiderClass, Location, Rotation, Params);
	if (!Spider)
	{
		return nullptr;
	}
	Spider->OnDestroyed.AddDynamic(this, &ASpiderSpawnVolume::HandleSpiderDestroyed);
	AliveSpiders.Add(Spider);
	++SpawnedCount;
	return Spider;
}

bool ASpiderSpawnVolume::FindSpawnPoint(FVector& OutLocation, FVector& OutNormal) const
{
	UWorld* World = GetWorld();
	if (!World || !Box)
	{
		return false;
	}
	// The unscaled extent is right here because BoxTransform already applies the scale; a scaled
	// extent would count it twice.
	const FVector Extent = Box->GetUnscaledBoxExtent();
	const FTransform BoxTransform = Box->GetComponentTransform();
	const FVector Scale = BoxTransform.GetScale3D();
	const FVector Center = BoxTransform.GetLocation();
	const APawn* Pawn = UGameplayStatics::GetPlayerPawn(this, 0);

	static const FName SpawnTag(TEXT("SpiderSpawn"));
	const FCollisionQueryParams Params(SpawnTag, false, this);
	const FCollisionObjectQueryParams Objects(ECC_WorldStatic);
	// The lower bound keeps the total positive. If all three weights are 0, Pick fails the floor
	// test and passes the ceiling test, so the rays go up.
	const float TotalWeight = FMath::Max((WallWeight + FloorWeight) + CeilingWeight, 0.0001f);
	// The full diagonal of the box, enough to cross it from any start point. The default extent
	// (500, 500, 250) has length 750, giving a ray of 1500.
	const float RayLength = 2.f * float(FVector(Extent.X * Scale.X, Extent.Y * Scale.Y, Extent.Z * Scale.Z).Size());

	for (int32 Try = 0; Try < MaxSpawnPointTries; ++Try)
	{
		// Drawn in the order z, y, x.
		const double QZ = Extent.Z * double(2.f * Uniform() - 1.f);
		const double QY = Extent.Y * double(2.f * Uniform() - 1.f);
		const double QX = Extent.X * double(2.f * Uniform() - 1.f);
		const FVector Start = BoxTransform.TransformPosition(FVector(QX, QY, QZ));

		// With weights of 1 each the total is 3: below 1 goes down, from 2 up goes up, and the
		// rest goes sideways. Directions are in world space, even for a rotated box.
		const float Pick = Uniform() * TotalWeight;
		FVector Direction;
		if (Pick < FloorWeight)
		{
			Direction = FVector(0.0, 0.0, -1.0);
		}
		else if (Pick >= FloorWeight + WallWeight)
		{
			Direction = FVector(0.0, 0.0, 1.0);
		}
		else
		{
			const float Angle = 6.2831855f * Uniform();
			Direction = FVector(FMath::Cos(Angle), FMath::Sin(Angle), 0.0);
		}

		FHitResult Hit;
		if (!World->LineTraceSingleByObjectType(Hit, Start, Start + double(RayLength) * Direction, Objects, Params))
		{
			continue;
		}
		// A ray can leave the box before it hits, so the hit is tested in box space, with 5 units
		// of slack for surfaces lying on the box faces.
		const FVector Local = BoxTransform.InverseTransformPosition(Hit.ImpactPoint);
		if (FMath::Abs(Local.X) > Extent.X + 5.0 || FMath::Abs(Local.Y) > Extent.Y + 5.0 ||
			FMath::Abs(Local.Z) > Extent.Z + 5.0)
		{
			continue;
		}
		if (Pawn && FVector::Dist(Hit.ImpactPoint, Pawn->GetActorLocation()) < double(MinDistanceFromPlayer))
		{
			continue;
		}
		const FVector Normal = Hit.ImpactNormal.GetSafeNormal();
		// A dot product of 0.1 is about 84 degrees, so surfaces nearly edge-on to the centre or
		// facing away are dropped.
		if (bOnlyFacesTowardCenter && (Normal | (Center - Hit.ImpactPoint).GetSafeNormal()) < 0.1)
		{
			continue;
		}
		if (bRequireVisibleFromCenter)
		{
			FHitResult Blocker;
			// The trace ends 10 units in front of the surface, so the surface itself doesn't count
			// as the blocker.
			if (World->LineTraceSingleByObjectType(Blocker, Center, Hit.ImpactPoint + 10.0 * Normal, Objects, Params))
			{
				continue;
			}
		}
		OutLocation = Hit.ImpactPoint;
		OutNormal = Hit.ImpactNormal;
		return true;
	}
	return false;
}

void ASpiderSpawnVolume::HandleSpiderDestroyed(AActor* DestroyedActor)
{
	// Inside the destroyed event the spider still resolves, so it is removed by identity too.
	AliveSpiders.RemoveAll([DestroyedActor](const TWeakObjectPtr<ASpiderEnemy>& Spider)
						   { return !Spider.IsValid() || Spider.Get() == DestroyedActor; });
}
