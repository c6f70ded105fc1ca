#include "PlayerHealthComponent.h"

#include "Camera/CameraComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialInterface.h"
#include "PlayerHealthWidget.h"
#include "TKVSoundSet.h"
#include "TimerManager.h"
#include "UObject/ConstructorHelpers.h"

namespace
{
	const FName IntensityParameter(TEXT("Intensity"));

	/// Below this horizontal speed (cm/s) the owner counts as standing.
	constexpr float MinFootstepSpeed = 120.f;
	/// Timer value after standing, so the first step comes a little after walking starts.
	constexpr float FootstepTimerPreset = 0.25f;

	/// The low 15 bits of one draw, whatever the C library's RAND_MAX is.
	float DrawRaw15()
	{
		return float(FMath::Rand() & 0x7FFF);
	}
} // namespace

UPlayerHealthComponent::UPlayerHealthComponent()
{
	// After the director and the pawn have moved, so footsteps, shake and vignette see this frame's state.
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickGroup = TG_PostUpdateWork;

	LoadSoundSet(FireSounds, TEXT("SFX_GunShot"), 3);
	LoadSoundSet(HurtSounds, TEXT("SFX_HitFlesh"), 3);
	LoadSoundSet(FootstepSounds, TEXT("SFX_Footstep"), 4);

	HealthWidgetClass = UPlayerHealthWidget::StaticClass();

	static ConstructorHelpers::FObjectFinder<UMaterialInterface> VignetteFinder(
		TEXT("/Game/Characters/PumpkinSpider/FX/M_DamageVignette.M_DamageVignette"));
	DamageScreenMaterial = VignetteFinder.Object;
}

float UPlayerHealthComponent::GetHealthPercent() const
{
	return MaxHealth > 0.f ? Health / MaxHealth : 0.f;
}

void UPlayerHealthComponent::BeginPlay()
{
	Super::BeginPlay();

	Health = MaxHealth;
	ShakeTime = DrawRaw15() * (100.f / 32767.f);

	AActor* Owner = GetOwner();
	if (Owner == nullptr)
	{
		return;
	}
	Owner->OnTakeAnyDamage.AddDynamic(this, &UPlayerHealthComponent::HandleAnyDamage);

	// Without a camera there is no screen effect and no shake; health, sounds and death still work.
	Camera = Cast<UCameraComponent>(Owner->GetComponentByClass(UCameraComponent::StaticClass()));
	if (Camera == nullptr)
	{
		return;
	}
	BaseCameraRotation = Camera->GetRelativeRotation();

	if (DamageScreenMaterial == nullptr)
	{
		return;
	}
	ScreenMID = UMaterialInstanceDynamic::Create(DamageScreenMaterial, this);
	if (ScreenMID == nullptr)
	{
		return;
	}
	ScreenMID->SetScalarParameterValue(IntensityParameter, 0.f);
	Camera->PostProcessSettings.WeightedBlendables.Array.Add(FWeightedBlendable(1.f, ScreenMID));
}

void UPlayerHealthComponent::TickComponent(float DeltaTime, ELevelTick TickType,
										   FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);

	EnsureHealthWidget();
	UpdateFootsteps(DeltaTime);

	DamageFlash = FMath::Max(DamageFlash - DeltaTime * FlashFadeSpeed, 0.f);
	const float Fraction = MaxHealth > 0.f ? Health / MaxHealth : 0.f;
	float LowHealth = 0.f;
	if (bDead)
	{
		LowHealth = 1.f;
	}
	else if (Fraction < LowHealthFraction)
	{
		LowHealth = (1.f - Fraction / FMath::Max(LowHealthFraction, 0.01f)) * LowHealthVignette;
	}
	if (ScreenMID != nullptr)
	{
		ScreenMID->SetScalarParameterValue(IntensityParameter, FMath::Max(DamageFlash, LowHealth));
	}

	Trauma = FMath::Max(Trauma - DeltaTime * TraumaDecay, 0.f);
	if (Camera == nullptr)
	{
		return;
	}

	ShakeTime += DeltaTime * ShakeFrequency;
	const float NoisePitch = FMath::PerlinNoise1D(ShakeTime);
	const float NoiseYaw = FMath::PerlinNoise1D(ShakeTime + 37.1f);
	const float NoiseRoll = FMath::PerlinNoise1D(ShakeTime + 71.7f);

	const float KickDecay = FMath::Exp(-DeltaTime * FireKickRecovery);
	FireKick.Pitch *= KickDecay;
	FireKick.Yaw *= KickDecay;
	FireKick.Roll *= KickDecay;

	// The square keeps small trauma subtle and big hits violent; it is taken in float, the sum below in doubles.
	const float Shake = Trauma * Trauma;
	FRotator Rotation;
	Rotation.Pitch = BaseCameraRotation.Pitch + Shake * MaxShakeDegrees.X * NoisePitch + FireKick.Pitch;
	Rotation.Yaw = BaseCameraRotation.Yaw + Shake * MaxShakeDegrees.Y * NoiseYaw + FireKick.Yaw;
	Rotation.Roll = BaseCameraRotation.Roll + Shake * MaxShakeDegrees.Z * NoiseRoll + FireKick.Roll;
	Camera->SetRelativeRotation(Rotation, false, nullptr, ETeleportType::None);
}

void UPlayerHealthComponent::EnsureHealthWidget()
{
	if (HealthWidget != nullptr || HealthWidgetClass == nullptr ||
		!HealthWidgetClass->IsChildOf(UPlayerHealthWidget::StaticClass()))
	{
		return;
	}
	const APawn* Pawn = Cast<APawn>(GetOwner());
	APlayerController* PC = Pawn ? Cast<APlayerController>(Pawn->GetController()) : nullptr;
	if (PC == nullptr || !PC->IsLocalController())
	{
		return;
	}
	UPlayerHealthWidget* Widget = Cast<UPlayerHealthWidget>(CreateWidget<UUserWidget>(PC, HealthWidgetClass.Get()));
	if (Widget == nullptr)
	{
		return;
	}
	HealthWidget = Widget;
	HealthWidget->AddToViewport(10);
	HealthWidget->SetHealth(Health, MaxHealth);
}

FVector UPlayerHealthComponent::GetOwnerRootLocation() const
{
	const AActor* Owner = GetOwner();
	const USceneComponent* Root = Owner ? Owner->GetRootComponent() : nullptr;
	return Root ? Root->GetComponentLocation() : FVector::ZeroVector;
}

void UPlayerHealthComponent::AddHitFeedback(float Strength)
{
	DamageFlash = FMath::Clamp(FMath::Max(MinFlash, DamageFlash) + Strength * FlashPerDamage, 0.f, 1.f);
	Trauma = FMath::Clamp(FMath::Max(MinTrauma, Trauma) + Strength * TraumaPerDamage, 0.f, 1.f);
}

void UPlayerHealthComponent::HandleAnyDamage(AActor* DamagedActor, float Damage, const UDamageType* DamageType,
											 AController* InstigatedBy, AActor* DamageCauser)
{
	// Written as "not above 0" so that a NaN amount is ignored too.
	if (bDead || !(Damage > 0.f))
	{
		return;
	}

	const float OldHealth = Health;
	Health = FMath::Max(FMath::Min(OldHealth - Damage, MaxHealth), 0.f);
	AddHitFeedback(Damage);

	if (GetOwner() != nullptr)
	{
		PlayRandomSound(this, HurtSounds, GetOwnerRootLocation(), FMath::Clamp(0.4f + 0.025f * Damage, 0.4f, 1.0f),
						0.85f, 1.0f);
	}
	if (HealthWidget != nullptr)
	{
		HealthWidget->SetHealth(Health, MaxHealth);
	}
	OnHealthChanged.Broadcast(Health, Health - OldHealth);

	if (Health > 0.f)
	{
		return;
	}

	bDead = true;
	DamageFlash = 1.f;
	Trauma = 1.f;
	if (HealthWidget != nullptr)
	{
		HealthWidget->ShowDeath();
	}
	OnDied.Broadcast();

	if (APawn* Pawn = Cast<APawn>(GetOwner()))
	{
		if (APlayerController* PC = Cast<APlayerController>(Pawn->GetController()))
		{
			Pawn->DisableInput(PC);
		}
	}
	if (RestartDelayOnDeath > 0.f)
	{
		if (UWorld* World = GetWorld())
		{
			World->GetTimerManager().SetTimer(RestartTimerHandle, this, &UPlayerHealthComponent::RestartLevel,
											  RestartDelayOnDeath, false);
		}
	}
}

void UPlayerHealthComponent::RestartLevel()
{
	// The game instance is kept, so the progress subsystem's checkpoint survives the reload.
	UGameplayStatics::OpenLevel(this, FName(*UGameplayStatics::GetCurrentLevelName(this, true)), true, FString());
}

void UPlayerHealthComponent::Heal(float Amount)
{
	if (bDead || !(Amount > 0.f))
	{
		return;
	}
	const float OldHealth = Health;
	Health = FMath::Max(FMath::Min(OldHealth + Amount, MaxHealth), 0.f);
	if (HealthWidget != nullptr)
	{
		HealthWidget->SetHealth(Health, MaxHealth);
	}
	OnHealthChanged.Broadcast(Health, Health - OldHealth);
}

void UPlayerHealthComponent::PlayHitFeedback(float Strength)
{
	AddHitFeedback(Strength);
}

void UPlayerHealthComponent::AddFireShake(float Strength)
{
	if (GetOwner() != nullptr)
	{
		PlayRandomSound(this, FireSounds, GetOwnerRootLocation(), FireVolume, 0.94f, 1.08f);
	}

	// Pitch only climbs to the limit: a negative strength may pull it further down.
	FireKick.Pitch = FMath::Min(FireKick.Pitch + double(Strength) * FireKickDegrees.X, double(FireKickMax));
	const float YawNoise = DrawRaw15() * (2.f / 32767.f) - 1.f;
	FireKick.Yaw = FMath::Clamp(FireKick.Yaw + double(YawNoise) * FireKickDegrees.Y * double(Strength),
								-double(FireKickMax), double(FireKickMax));
	const float RollNoise = DrawRaw15() * (2.f / 32767.f) - 1.f;
	FireKick.Roll = FMath::Clamp(FireKick.Roll + double(RollNoise) * FireKickDegrees.Z * double(Strength),
								 -double(FireKickMax), double(FireKickMax));
}

void UPlayerHealthComponent::UpdateFootsteps(float DeltaTime)
{
	const ACharacter* Character = Cast<ACharacter>(GetOwner());
	const UCharacterMovementComponent* Movement = Character ? Character->GetCharacterMovement() : nullptr;
	const float Speed = Movement ? float(FVector(Movement->Velocity.X, Movement->Velocity.Y, 0.0).Size()) : 0.f;
	if (bDead || Movement == nullptr || !Movement->IsMovingOnGround() || Speed < MinFootstepSpeed)
	{
		FootstepTimer = FootstepTimerPreset;
		return;
	}

	FootstepTimer += DeltaTime;
	const float Interval = FMath::Max(FMath::Min(200.f / Speed, 0.6f), 0.26f);
	if (FootstepTimer < Interval)
	{
		return;
	}
	FootstepTimer = 0.f;
	const UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
	const float HalfHeight = Capsule ? Capsule->GetScaledCapsuleHalfHeight() : 0.f;
	const FVector Foot = GetOwnerRootLocation() - FVector(0.0, 0.0, HalfHeight);
	PlayRandomSound(this, FootstepSounds, Foot, FootstepVolume, 0.9f, 1.1f);
}
