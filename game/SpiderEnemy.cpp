#include "SpiderEnemy.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimSequence.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "DrawDebugHelpers.h"
#include "Engine/DamageEvents.h"
#include "Engine/World.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "NiagaraComponent.h"
#include "NiagaraFunctionLibrary.h"
#include "NiagaraSystem.h"
#include "SpiderCrawlMovementComponent.h"
#include "TKVSoundSet.h"
#include "TimerManager.h"
#include "UObject/Class.h"
#include "UObject/ConstructorHelpers.h"

FSpiderDiedNotification SpiderDiedNotification;

namespace
{
	TAutoConsoleVariable<int32> CVarSpiderDebug(
		TEXT("spider.Debug"), 0,
		TEXT("Spider AI debug draw. 0 = off, 1 = state/HP, heading, surface normal, attack range, line of sight, leap "
			 "path, explosion radius."));

	/// A uniform number in [0, 1] from the engine's random integer.
	float Uniform()
	{
		return FMath::FRand();
	}
} // namespace

int32 ASpiderEnemy::GetDebugLevel()
{
	return CVarSpiderDebug.GetValueOnGameThread();
}

FVector ASpiderEnemy::TargetLocationOf(const AActor* Target)
{
	const USceneComponent* Root = Target ? Target->GetRootComponent() : nullptr;
	return Root ? Root->GetComponentLocation() : FVector::ZeroVector;
}

ASpiderEnemy::ASpiderEnemy()
{
	PrimaryActorTick.bCanEverTick = true;
	AutoPossessAI = EAutoPossessAI::Disabled;
	AIControllerClass = nullptr;
	Tags.Add(FName(TEXT("Flesh")));

	Collision = CreateDefaultSubobject<USphereComponent>(TEXT("Collision"));
	Collision->InitSphereRadius(30.f);
	Collision->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
	Collision->SetCollisionObjectType(ECC_Pawn);
	Collision->SetCollisionResponseToAllChannels(ECR_Ignore);
	Collision->SetCollisionResponseToChannel(ECC_WorldStatic, ECR_Block);
	Collision->SetCollisionResponseToChannel(ECC_WorldDynamic, ECR_Block);
	Collision->SetGenerateOverlapEvents(false);
	Collision->SetCanEverAffectNavigation(false);
	RootComponent = Collision;

	Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(TEXT("Mesh"));
	Mesh->SetupAttachment(Collision);
	Mesh->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	Mesh->SetGenerateOverlapEvents(false);
	Mesh->SetCanEverAffectNavigation(false);
	Mesh->VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::OnlyTickPoseWhenRendered;
	Mesh->bEnableUpdateRateOptimizations = true;
	Mesh->SetRelativeLocation(FVector(0.0, 0.0, -30.0));

	Hitbox = CreateDefaultSubobject<UCapsuleComponent>(TEXT("Hitbox"));
	Hitbox->SetupAttachment(Collision);
	Hitbox->InitCapsuleSize(35.f, 80.f);
	// The capsule lies along the spider's forward axis.
	Hitbox->SetRelativeRotation(FRotator(90.0, 0.0, 0.0));
	Hitbox->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
	Hitbox->SetCollisionObjectType(ECC_Pawn);
	Hitbox->SetCollisionResponseToAllChannels(ECR_Ignore);
	Hitbox->SetCollisionResponseToChannel(ECC_WorldDynamic, ECR_Block);
	Hitbox->SetCollisionResponseToChannel(ECC_Visibility, ECR_Block);
	Hitbox->SetGenerateOverlapEvents(false);
	Hitbox->SetCanEverAffectNavigation(false);

	CrawlMovement = CreateDefaultSubobject<USpiderCrawlMovementComponent>(TEXT("CrawlMovement"));
	CrawlMovement->SetUpdatedComponent(Collision);

	LoadSoundSet(HitSounds, TEXT("SFX_HitChitin"), 2);
	LoadSoundSet(SkitterSounds, TEXT("SFX_SpiderSkitter"), 3);
	LoadSoundSet(ExplosionSounds, TEXT("SFX_Explosion"), 2);

	static ConstructorHelpers::FObjectFinder<UNiagaraSystem> DyingFXFinder(
		TEXT("/Game/NiagaraExamples/FX_Sparks/NS_Spark_Continuous.NS_Spark_Continuous"));
	DyingFX = DyingFXFinder.Object;
	static ConstructorHelpers::FObjectFinder<UNiagaraSystem> BloodFXFinder(
		TEXT("/Game/NiagaraExamples/FX_Weapons/Impacts/NS_Impact_Wood.NS_Impact_Wood"));
	BloodFX = BloodFXFinder.Object;
}

ASpiderEnemy::~ASpiderEnemy() = default;

// Life cycle ----------------------------------------------------------------------------------------------

void ASpiderEnemy::BeginPlay()
{
	Super::BeginPlay();

	// Draw order: speed, disc radius, disc angle, detour side, noise seed, first pause.
	Health = MaxHealth;
	SpeedFactor = 1.f + SpeedVariance * (2.f * Uniform() - 1.f);
	const float Radius = TargetSpreadRadius * FMath::Sqrt(Uniform());
	const float Angle = 6.2831855f * Uniform();
	TargetOffset = FVector(Radius * FMath::Cos(Angle), Radius * FMath::Sin(Angle), 0.0);
	DetourSign = Uniform() < 0.5f ? 1.f : -1.f;
	NoiseSeed = 1000.f * Uniform();
	TimeToNextPause = float(PauseInterval.X) + Uniform() * float(PauseInterval.Y - PauseInterval.X);

	LastForward = GetActorForwardVector();
	SpinWindowStart = GetActorLocation();
	StuckReference = GetActorLocation();
	BaseMeshScale = Mesh ? Mesh->GetRelativeScale3D() : FVector(1.0, 1.0, 1.0);

	BodyMIDs.Empty();
	if (Mesh)
	{
		const int32 SlotCount = Mesh->GetNumMaterials();
		for (int32 Slot = 0; Slot < SlotCount; ++Slot)
		{
			if (UMaterialInstanceDynamic* Instance = Mesh->CreateDynamicMaterialInstance(Slot))
			{
				Instance->SetScalarParameterValue(TEXT("GlowIntensity"), 0.f);
				BodyMIDs.Add(Instance);
			}
		}
	}

	if (CrawlMovement)
	{
		CrawlMovement->OnBallisticHit.AddDynamic(this, &ASpiderEnemy::HandleBallisticHit);
		// A spider that finds no surface simply falls and grabs the first crawlable one it hits.
		CrawlMovement->AttachToNearestSurface(-GetActorUpVector(), 300.f);
		// After the attach, so the attach's teleport does not make the mesh glide in.
		CrawlMovement->VisualComponent = Mesh.Get();
		CrawlMovement->VisualBaseOffset = Mesh ? Mesh->GetRelativeLocation() : FVector::ZeroVector;
		CrawlMovement->VisualOffset = FVector::ZeroVector;
	}
	SetState(ESpiderState::Spawning);
}

void ASpiderEnemy::SetState(ESpiderState NewState)
{
	const ESpiderState OldState = State;
	State = NewState;
	StateTime = 0.f;
	if (OldState != NewState)
	{
		OnStateChanged.Broadcast(OldState, NewState);
	}
}

AActor* ASpiderEnemy::FindTarget() const
{
	if (TargetOverride)
	{
		return TargetOverride;
	}
	return UGameplayStatics::GetPlayerPawn(this, 0);
}

void ASpiderEnemy::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	StateTime += DeltaSeconds;
	Age += DeltaSeconds;
	UpdateGlow(DeltaSeconds);
	AActor* Target = FindTarget();

	switch (State)
	{
		case ESpiderState::Spawning:
			if (CrawlMovement)
			{
				CrawlMovement->SetDesiredDirection(FVector::ZeroVector, 0.f);
			}
			if (StateTime >= SpawnIdleTime)
			{
				SetState(ESpiderState::Crawling);
			}
			break;
		case ESpiderState::Crawling:
			UpdateCrawl(DeltaSeconds, Target);
			break;
		case ESpiderState::WindUp:
			if (!CrawlMovement || CrawlMovement->MoveMode != ESpiderMoveMode::Crawl)
			{
				SetState(ESpiderState::Crawling);
				break;
			}
			if (Target)
			{
				CrawlMovement->SetDesiredDirection(TargetLocationOf(Target) - GetActorLocation(), 0.f);
			}
			if (StateTime >= WindUpDuration)
			{
				BeginLeap(Target);
			}
			break;
		case ESpiderState::Leaping:
			if (StateTime >= MaxLeapTime)
			{
				Explode(true);
			}
			else if (Target && FVector::Dist(TargetLocationOf(Target), GetActorLocation()) <= ContactDistance)
			{
				Explode(true);
			}
			break;
		case ESpiderState::Dying:
			if (!bDeathTimerArmed && StateTime > 6.f)
			{
				Explode(bDeathExplosionDamagesPlayer);
			}
			break;
		default:
			break;
	}

	if (GetDebugLevel() > 0)
	{
		DrawDebugState(Target);
	}
}

// Damage and death ----------------------------------------------------------------------------------------

float ASpiderEnemy::TakeDamage(float DamageAmount, FDamageEvent const& DamageEvent, AController* EventInstigator,
							   AActor* DamageCauser)
{
	if (!IsAlive())
	{
		return 0.f;
	}
	const float Taken = Super::TakeDamage(DamageAmount, DamageEvent, EventInstigator, DamageCauser);
	if (!(Taken > 0.f))
	{
		return 0.f;
	}
	Health -= Taken;
	HitFlashRemaining = HitFlashDuration;
	const bool bLethal = Health <= 0.f;
	SpawnBlood(DamageCauser, bLethal ? 1.8f : 1.0f);
	PlayRandomSound(this, HitSounds, GetActorLocation(), bLethal ? 1.0f : 0.75f, 0.9f, 1.2f);
	OnDamaged(Taken, DamageCauser);
	if (Health <= 0.f)
	{
		Die();
	}
	return Taken;
}

void ASpiderEnemy::Die()
{
	if (!IsAlive() || bRaisingDeath)
	{
		return;
	}
	// Raised before the state changes, so listeners still see a live spider.
	bRaisingDeath = true;
	SpiderDiedNotification.Broadcast(this);
	bRaisingDeath = false;
	Health = 0.f;
	// A listener may have burst this spider already (the director clears the wave inside the notification);
	// Exploded is final, so dying stops here, with the spider dead all the same.
	if (State == ESpiderState::Exploded || !IsValid(this))
	{
		return;
	}
	SetState(ESpiderState::Dying);
	bDeathTimerArmed = false;
	if (Hitbox)
	{
		Hitbox->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	}
	UAnimInstance* AnimInstance = Mesh ? Mesh->GetAnimInstance() : nullptr;
	if (DeathAnim && AnimInstance)
	{
		if (UAnimMontage* Montage =
				AnimInstance->PlaySlotAnimationAsDynamicMontage(DeathAnim, AnimSlot, 0.1f, 0.15f, 1.f, 1, -1.f, 0.f))
		{
			Montage->bEnableAutoBlendOut = false;
		}
	}
	if (DyingFX && Mesh)
	{
		UNiagaraFunctionLibrary::SpawnSystemAttached(DyingFX, Mesh, NAME_None, FVector(0.0, 0.0, 60.0),
													 FRotator::ZeroRotator, EAttachLocation::KeepRelativeOffset, true,
													 true, ENCPoolMethod::None, true);
	}
	if (CrawlMovement)
	{
		CrawlMovement->bFaceVelocityInAir = false;
		CrawlMovement->StartFalling(80.f);
	}
}

// Feedback ------------------------------------------------------------------------------------------------

void ASpiderEnemy::UpdateGlow(float DeltaSeconds)
{
	if (BodyMIDs.Num() == 0)
	{
		return;
	}
	FLinearColor GlowColor = HitFlashColor;
	float Intensity = 0.f;
	if (State == ESpiderState::Dying)
	{
		float Progress = 0.f;
		if (bDeathTimerArmed)
		{
			const float Now = GetWorld() ? float(GetWorld()->GetTimeSeconds()) : 0.f;
			Progress = FMath::Clamp((Now - DeathLandTime) / FMath::Max(DeathExplodeDelay, 0.01f), 0.f, 1.f);
		}
		DyingPulsePhase += (12.f * Progress + 4.f) * DeltaSeconds;
		const float Pulse = FMath::Sin(6.2831855f * DyingPulsePhase);
		GlowColor = DeathGlowColor;
		Intensity = (1.9375f + 0.5625f * Pulse) + Progress * (2.7124999f + 0.78749996f * Pulse);
		if (Mesh)
		{
			const float Swell = 1.f + DyingSwell * ((Pulse * Progress + Progress) * 0.375f + 0.125f * Pulse + 0.125f);
			Mesh->SetRelativeScale3D(BaseMeshScale * double(Swell));
		}
		if (HitFlashRemaining > 0.f)
		{
			GlowColor = HitFlashColor;
			Intensity = FMath::Max(Intensity, 2.f);
		}
	}
	else if (HitFlashRemaining > 0.f)
	{
		Intensity = 4.f * HitFlashRemaining / FMath::Max(HitFlashDuration, 0.01f);
	}
	HitFlashRemaining = FMath::Max(HitFlashRemaining - DeltaSeconds, 0.f);
	for (UMaterialInstanceDynamic* Instance : BodyMIDs)
	{
		if (Instance)
		{
			Instance->SetVectorParameterValue(TEXT("GlowColor"), GlowColor);
			Instance->SetScalarParameterValue(TEXT("GlowIntensity"), Intensity);
		}
	}
}

void ASpiderEnemy::SpawnBlood(AActor* Source, float ScaleFactor)
{
	if (!BloodFX || !Hitbox)
	{
		return;
	}
	const FVector SourcePoint = Source ? TargetLocationOf(Source) : GetActorLocation() + 100.0 * GetActorUpVector();
	FVector SpawnPoint = Hitbox->GetComponentLocation();
	if (Hitbox->IsCollisionEnabled())
	{
		FVector Closest;
		if (Hitbox->GetClosestPointOnCollision(SourcePoint, Closest) > 0.f)
		{
			SpawnPoint = Closest;
		}
	}
	FVector Direction = (SourcePoint - SpawnPoint).GetSafeNormal();
	if (Direction.IsNearlyZero())
	{
		Direction = GetActorUpVector();
	}
	UNiagaraComponent* Blood = UNiagaraFunctionLibrary::SpawnSystemAtLocation(
		this, BloodFX, SpawnPoint, Direction.Rotation(), FVector(double(BloodScale * ScaleFactor)), true, true,
		ENCPoolMethod::AutoRelease, true);
	if (!Blood)
	{
		return;
	}
	Blood->SetVariableLinearColor(TEXT("Base Color"), BloodColor);
	Blood->SetVariableLinearColor(TEXT("BaseColor"), BloodColor);
	Blood->SetVariableVec3(TEXT("Hit Normal"), Direction);
	Blood->SetVariableVec3(TEXT("Hit Direction"), -Direction);
}

void ASpiderEnemy::DrawDebugState(AActor* Target) const
{
	const UWorld* World = GetWorld();
	const FVector Location = GetActorLocation();
	const UEnum* States = StaticEnum<ESpiderState>();
	const FString StateLabel = States ? States->GetNameStringByValue(int64(State)) : FString();
	DrawDebugString(World, Location + 60.0 * GetActorUpVector(), FString::Printf(TEXT("%s %.0f"), *StateLabel, Health),
					nullptr, FColor::White, 0.f);
	DrawDebugDirectionalArrow(World, Location, Location + 80.0 * GetActorForwardVector(), 20.f, FColor::Green, false,
							  0.f);
	if (CrawlMovement)
	{
		DrawDebugLine(World, Location, Location + 60.0 * CrawlMovement->SurfaceNormal, FColor::Blue, false, 0.f);
		const float Range = CrawlMovement->SurfaceNormal.Z > double(0.7f)
								? AttackRange
								: FMath::Max(WallCeilingAttackRange, AttackRange);
		DrawDebugSphere(World, Location, Range, 16, FColor::Yellow, false, 0.f);
	}
	if (Target)
	{
		DrawDebugLine(World, Location, TargetLocationOf(Target), HasLineOfSight(Target) ? FColor::Green : FColor::Red,
					  false, 0.f);
	}
	if (State == ESpiderState::Leaping)
	{
		DrawDebugLine(World, LeapStart, Location, FColor::Orange, false, 0.f);
	}
}
