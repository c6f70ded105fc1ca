#include "RampageRock.h"

#include "Components/SphereComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/DamageEvents.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/ProjectileMovementComponent.h"
#include "GameFramework/WorldSettings.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/MaterialInterface.h"
#include "NiagaraFunctionLibrary.h"
#include "NiagaraSystem.h"
#include "Particles/ParticleSystem.h"
#include "Sound/SoundBase.h"
#include "TimerManager.h"
#include "TKVEffects.h"
#include "UObject/ConstructorHelpers.h"

namespace
{
	// The Blueprint events are raised by name; the names are made once, at start-up.
	const FName NAME_OnImpact(TEXT("OnImpact"));
	const FName NAME_OnBroken(TEXT("OnBroken"));

	/// How often a rock still inside world-static geometry checks again, s.
	constexpr float FloorRecheckInterval = 0.05f;
} // namespace

ARampageRock::ARampageRock()
{
	PrimaryActorTick.bCanEverTick = true;
	InitialLifeSpan = 8.f;

	Collision = CreateDefaultSubobject<USphereComponent>(TEXT("Collision"));
	RootComponent = Collision;
	Collision->SetSphereRadius(35.f);
	Collision->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
	Collision->SetCollisionObjectType(ECC_WorldDynamic);
	Collision->SetCollisionResponseToAllChannels(ECR_Ignore);
	Collision->SetCollisionResponseToChannel(ECC_WorldStatic, ECR_Block);
	Collision->SetCollisionResponseToChannel(ECC_WorldDynamic, ECR_Block);
	Collision->SetCollisionResponseToChannel(ECC_Pawn, ECR_Block);
	Collision->SetCollisionResponseToChannel(ECC_PhysicsBody, ECR_Block);
	Collision->SetCollisionResponseToChannel(ECC_Visibility, ECR_Block);
	Collision->SetNotifyRigidBodyCollision(true);
	Collision->SetCanEverAffectNavigation(false);

	Mesh = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("Mesh"));
	Mesh->SetupAttachment(Collision);
	Mesh->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	Mesh->SetCanEverAffectNavigation(false);
	static ConstructorHelpers::FObjectFinder<UStaticMesh> RockMesh(
		TEXT("/Game/ParagonRampage/Characters/Heroes/Rampage/Meshes/Rocks/SM_Rock_To_Hold.SM_Rock_To_Hold"));
	if (RockMesh.Succeeded())
	{
		Mesh->SetStaticMesh(RockMesh.Object);
	}
	static ConstructorHelpers::FObjectFinder<UMaterialInterface> RockMaterial(
		TEXT("/Game/TKVDemo/M_TKVDemo_Rock.M_TKVDemo_Rock"));
	if (RockMaterial.Succeeded())
	{
		Mesh->SetMaterial(0, RockMaterial.Object);
	}

	Movement = CreateDefaultSubobject<UProjectileMovementComponent>(TEXT("Movement"));
	Movement->SetUpdatedComponent(Collision);
	Movement->bAutoActivate = false;
	Movement->InitialSpeed = 0.f;
	Movement->MaxSpeed = 0.f;
	Movement->ProjectileGravityScale = 0.6f;
	Movement->bRotationFollowsVelocity = false;
	Movement->bShouldBounce = false;

	static ConstructorHelpers::FObjectFinder<UFXSystemAsset> Trail(
		TEXT("/Game/ParagonRampage/FX/Particles/Abilities/RipNToss/FX/P_Rampage_Rock_Flying.P_Rampage_Rock_Flying"));
	static ConstructorHelpers::FObjectFinder<UFXSystemAsset> HitWorld(TEXT(
		"/Game/ParagonRampage/FX/Particles/Abilities/RipNToss/FX/P_Rampage_Rock_HitWorld.P_Rampage_Rock_HitWorld"));
	static ConstructorHelpers::FObjectFinder<UFXSystemAsset> HitCharacter(
		TEXT("/Game/ParagonRampage/FX/Particles/Abilities/RipNToss/FX/"
			 "P_Rampage_Rock_HitCharacter.P_Rampage_Rock_HitCharacter"));
	TrailFX = Trail.Object;
	HitWorldFX = HitWorld.Object;
	HitCharacterFX = HitCharacter.Object;
	BreakFX = HitWorld.Object;

	HitSound = LoadObject<USoundBase>(nullptr, TEXT("/Game/TKVDemo/Audio/SFX_RockImpact_01.SFX_RockImpact_01"));
	BreakSound = LoadObject<USoundBase>(nullptr, TEXT("/Game/TKVDemo/Audio/SFX_RockImpact_02.SFX_RockImpact_02"));
}

void ARampageRock::BeginPlay()
{
	Super::BeginPlay();

	Collision->OnComponentHit.AddDynamic(this, &ARampageRock::HandleHit);
	if (APawn* RockInstigator = GetInstigator())
	{
		Collision->IgnoreActorWhenMoving(RockInstigator, true);
	}

	// Rejection sampling in the unit ball gives directions uniform over the sphere; x, y, z are drawn in that order.
	// A random source stuck on one value would never leave the loop: after a bounded number of draws the rock spins
	// about the vertical instead.
	constexpr int32 MaxAxisDraws = 64;
	FVector3f Axis;
	float LengthSquared = 0.f;
	bool bFound = false;
	for (int32 Draw = 0; Draw < MaxAxisDraws && !bFound; ++Draw)
	{
		Axis.X = 2.f * float(FMath::Rand() & 0x7FFF) / 32767.f - 1.f;
		Axis.Y = 2.f * float(FMath::Rand() & 0x7FFF) / 32767.f - 1.f;
		Axis.Z = 2.f * float(FMath::Rand() & 0x7FFF) / 32767.f - 1.f;
		LengthSquared = Axis.SizeSquared();
		bFound = LengthSquared <= 1.f && LengthSquared >= 1.e-4f;
	}
	SpinAxis = bFound ? FVector(Axis * FMath::InvSqrt(LengthSquared)) : FVector(0.0, 0.0, 1.0);

	Health = MaxHealth;
	SetCanBeDamaged(true);
}

void ARampageRock::Launch(const FVector& Velocity)
{
	Movement->Velocity = Velocity;
	Movement->Activate(true);

	if (TrailFX && Mesh)
	{
		if (UParticleSystem* Particles = Cast<UParticleSystem>(TrailFX))
		{
			UGameplayStatics::SpawnEmitterAttached(
				Particles, Mesh, NAME_None, FVector::ZeroVector, FRotator::ZeroRotator, FVector(1.0),
				EAttachLocation::KeepRelativeOffset, true, EPSCPoolMethod::None, true);
		}
		else if (UNiagaraSystem* Niagara = Cast<UNiagaraSystem>(TrailFX))
		{
			UNiagaraFunctionLibrary::SpawnSystemAttached(Niagara, Mesh, NAME_None, FVector::ZeroVector,
														 FRotator::ZeroRotator, EAttachLocation::SnapToTarget, true,
														 true, ENCPoolMethod::None, true);
		}
	}

	if (FloorIgnoreTime > 0.f)
	{
		Collision->SetCollisionResponseToChannel(ECC_WorldStatic, ECR_Ignore);
		GetWorldTimerManager().SetTimer(FloorRestoreTimer, this, &ARampageRock::RestoreFloorCollision, FloorIgnoreTime,
										false);
	}
}

void ARampageRock::RestoreFloorCollision()
{
	static const FName NAME_RampageRockOverlap(TEXT("RampageRockOverlap"));

	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	FCollisionQueryParams Params(NAME_RampageRockOverlap, false, this);
	if (APawn* RockInstigator = GetInstigator())
	{
		Params.AddIgnoredActor(RockInstigator);
	}
	const FVector Center = RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
	const bool bInsideFloor =
		World->OverlapAnyTestByObjectType(Center, FQuat::Identity, FCollisionObjectQueryParams(ECC_WorldStatic),
										  FCollisionShape::MakeSphere(Collision->GetScaledSphereRadius()), Params);
	if (bInsideFloor)
	{
		GetWorldTimerManager().SetTimer(FloorRestoreTimer, this, &ARampageRock::RestoreFloorCollision,
										FloorRecheckInterval, false);
		return;
	}
	Collision->SetCollisionResponseToChannel(ECC_WorldStatic, ECR_Block);
}

float ARampageRock::GetEffectiveGravityZ() const
{
	const UWorld* World = GetWorld();
	const AWorldSettings* Settings = World ? World->GetWorldSettings(false, false) : nullptr;
	const float WorldGravityZ = Settings ? Settings->GetGravityZ() : 0.f;
	return Movement->ProjectileGravityScale * WorldGravityZ;
}

void ARampageRock::HandleHit(UPrimitiveComponent*, AActor* OtherActor, UPrimitiveComponent*, FVector,
							 const FHitResult& Hit)
{
	APawn* RockInstigator = GetInstigator();
	// Pointer comparison: a hit without an actor on a rock without an instigator is ignored as well.
	if (bSpent || OtherActor == RockInstigator)
	{
		return;
	}
	bSpent = true;

	AController* InstigatorController = RockInstigator ? RockInstigator->GetController() : nullptr;
	const bool bHitPawn = Cast<APawn>(OtherActor) != nullptr;
	const FVector ImpactLocation = Hit.ImpactPoint;

	// The projectile raises the hit before it stops, so Velocity is still the direction the rock came from.
	if (OtherActor && DirectDamage > 0.f)
	{
		UGameplayStatics::ApplyPointDamage(OtherActor, DirectDamage, Movement->Velocity.GetSafeNormal(), Hit,
										   InstigatorController, this, nullptr);
	}

	if (SplashDamage > 0.f && SplashRadius > 0.f)
	{
		TArray<AActor*> Ignored;
		Ignored.Add(this);
		if (RockInstigator)
		{
			Ignored.Add(RockInstigator);
		}
		if (OtherActor)
		{
			Ignored.Add(OtherActor);
		}
		UGameplayStatics::ApplyRadialDamage(this, SplashDamage, ImpactLocation, SplashRadius, nullptr, Ignored, this,
											InstigatorController, false, ECC_Visibility);
	}

	SpawnEffectAt(this, bHitPawn ? HitCharacterFX : HitWorldFX, ImpactLocation, Hit.ImpactNormal.Rotation());
	if (HitSound)
	{
		UGameplayStatics::PlaySoundAtLocation(this, HitSound, ImpactLocation, FRotator::ZeroRotator, 1.f, 1.f, 0.f,
											  nullptr, nullptr, nullptr, nullptr);
	}

	struct
	{
		FHitResult Hit;
		bool bHitPawn;
	} ImpactParms{Hit, bHitPawn};
	ProcessEvent(FindFunction(NAME_OnImpact), &ImpactParms);

	Destroy();
}

float ARampageRock::TakeDamage(float DamageAmount, FDamageEvent const& DamageEvent, AController* EventInstigator,
							   AActor* DamageCauser)
{
	if (bSpent || DamageCauser == this)
	{
		return 0.f;
	}
	if (APawn* RockInstigator = GetInstigator())
	{
		// Equal controllers include two absent ones: uncontrolled damage does not hurt the rock of an uncontrolled
		// thrower.
		if (DamageCauser == RockInstigator || EventInstigator == RockInstigator->GetController())
		{
			return 0.f;
		}
	}

	const float Taken = Super::TakeDamage(DamageAmount, DamageEvent, EventInstigator, DamageCauser);
	if (!(Taken > 0.f))
	{
		return 0.f;
	}
	Health -= Taken;
	if (Health > 0.f)
	{
		return Taken;
	}

	struct
	{
		AActor* BrokenBy;
	} BrokenParms{DamageCauser};
	ProcessEvent(FindFunction(NAME_OnBroken), &BrokenParms);
	// A handler may already have ended the rock (by calling Break): it ends once.
	if (bSpent)
	{
		return Taken;
	}
	BreakApart();
	return Taken;
}

void ARampageRock::Break()
{
	if (bSpent)
	{
		return;
	}
	BreakApart();
}

void ARampageRock::BreakApart()
{
	bSpent = true;
	const FVector Location = RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
	SpawnEffectAt(this, BreakFX, Location, FRotator::ZeroRotator);
	if (BreakSound)
	{
		UGameplayStatics::PlaySoundAtLocation(this, BreakSound, Location, FRotator::ZeroRotator, 1.f, 1.f, 0.f, nullptr,
											  nullptr, nullptr, nullptr);
	}
	Destroy();
}

void ARampageRock::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);

	if (bSpent || SpinSpeed == 0.f || Mesh == nullptr)
	{
		return;
	}
	const float HalfAngle = 0.5f * FMath::DegreesToRadians(SpinSpeed * DeltaSeconds);
	const double S = double(FMath::Sin(HalfAngle));
	const FQuat Spin(SpinAxis.X * S, SpinAxis.Y * S, SpinAxis.Z * S, double(FMath::Cos(HalfAngle)));
	FHitResult SweepHit;
	Mesh->K2_AddLocalRotation(Spin.Rotator(), false, SweepHit, false);
}
