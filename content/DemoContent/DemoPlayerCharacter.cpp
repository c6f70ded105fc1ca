#include "DemoPlayerCharacter.h"

#include "Camera/CameraComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/DamageType.h"
#include "GameFramework/PlayerController.h"
#include "InputCoreTypes.h"
#include "Kismet/GameplayStatics.h"
#include "PlayerHealthComponent.h"

namespace
{
	/// Sticks rest a little off centre on real pads; below this a deflection is no input.
	constexpr float StickDeadZone = 0.15f;

	float DeadZoned(float Value)
	{
		return FMath::Abs(Value) < StickDeadZone ? 0.f : Value;
	}

	float KeyAxis(const APlayerController& PC, const FKey& Positive, const FKey& Negative)
	{
		return (PC.IsInputKeyDown(Positive) ? 1.f : 0.f) - (PC.IsInputKeyDown(Negative) ? 1.f : 0.f);
	}
} // namespace

ADemoPlayerCharacter::ADemoPlayerCharacter()
{
	PrimaryActorTick.bCanEverTick = true;
	bUseControllerRotationYaw = true;
	BaseEyeHeight = 64.f;

	Camera = CreateDefaultSubobject<UCameraComponent>(TEXT("Camera"));
	Camera->SetupAttachment(GetCapsuleComponent());
	Camera->SetRelativeLocation(FVector(0.0, 0.0, BaseEyeHeight));
	Camera->bUsePawnControlRotation = true;

	Health = CreateDefaultSubobject<UPlayerHealthComponent>(TEXT("Health"));
}

void ADemoPlayerCharacter::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	FireCooldown = FMath::Max(FireCooldown - DeltaSeconds, 0.f);

	APlayerController* PC = Cast<APlayerController>(GetController());
	if (PC == nullptr || !InputEnabled() || (Health != nullptr && Health->IsDead()))
	{
		return;
	}
	ApplyMoveAndLook(*PC, DeltaSeconds);
	UpdateTrigger(*PC, DeltaSeconds);
}

void ADemoPlayerCharacter::ApplyMoveAndLook(APlayerController& PC, float DeltaSeconds)
{
	float LookX = 0.f;
	float LookY = 0.f;
	PC.GetInputMouseDelta(LookX, LookY);
	// Mouse Y grows upwards, as the engine reports it, and so does the stick's: both raise the pitch.
	AddControllerYawInput(LookX * MouseSensitivity +
						  DeadZoned(PC.GetInputAnalogKeyState(EKeys::Gamepad_RightX)) * StickTurnRate * DeltaSeconds);
	AddControllerPitchInput(LookY * MouseSensitivity +
							DeadZoned(PC.GetInputAnalogKeyState(EKeys::Gamepad_RightY)) * StickTurnRate * DeltaSeconds);

	const float Forward = FMath::Clamp(
		KeyAxis(PC, EKeys::W, EKeys::S) + DeadZoned(PC.GetInputAnalogKeyState(EKeys::Gamepad_LeftY)), -1.f, 1.f);
	const float Right = FMath::Clamp(
		KeyAxis(PC, EKeys::D, EKeys::A) + DeadZoned(PC.GetInputAnalogKeyState(EKeys::Gamepad_LeftX)), -1.f, 1.f);
	const FRotator Yaw(0.0, PC.GetControlRotation().Yaw, 0.0);
	if (Forward != 0.f)
	{
		AddMovementInput(Yaw.Vector(), Forward);
	}
	if (Right != 0.f)
	{
		AddMovementInput(FRotationMatrix(Yaw).GetUnitAxis(EAxis::Y), Right);
	}
	if (PC.WasInputKeyJustPressed(EKeys::SpaceBar) || PC.WasInputKeyJustPressed(EKeys::Gamepad_FaceButton_Bottom))
	{
		Jump();
	}
}

void ADemoPlayerCharacter::UpdateTrigger(APlayerController& PC, float DeltaSeconds)
{
	const bool bTrigger = PC.IsInputKeyDown(EKeys::LeftMouseButton) || PC.IsInputKeyDown(EKeys::Gamepad_RightTrigger) ||
						  PC.GetInputAnalogKeyState(EKeys::Gamepad_RightTriggerAxis) > 0.5f;
	if (bTrigger && FireCooldown <= 0.f && FireRate > 0.f)
	{
		FireCooldown = 1.f / FireRate;
		FireShot();
	}
}

void ADemoPlayerCharacter::FireShot()
{
	++ShotsFired;
	FVector EyeLocation;
	FRotator EyeRotation;
	GetActorEyesViewPoint(EyeLocation, EyeRotation);
	const FVector Direction = EyeRotation.Vector();

	if (Health != nullptr)
	{
		Health->AddFireShake(FireShakeStrength);
	}

	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	// A bullet stops at whatever body it meets, whatever that body answers to sight traces: the boss's capsule
	// ignores the visibility channel so that it blocks no line of sight, yet it must still take the shot.
	static const FName ShotTag(TEXT("DemoPlayerShot"));
	FCollisionQueryParams Params(ShotTag, false, this);
	FCollisionObjectQueryParams Bodies;
	Bodies.AddObjectTypesToQuery(ECC_WorldStatic);
	Bodies.AddObjectTypesToQuery(ECC_WorldDynamic);
	Bodies.AddObjectTypesToQuery(ECC_Pawn);
	Bodies.AddObjectTypesToQuery(ECC_PhysicsBody);
	FHitResult Hit;
	if (World->LineTraceSingleByObjectType(Hit, EyeLocation, EyeLocation + Direction * double(ShotRange), Bodies,
										   Params) &&
		Hit.GetActor() != nullptr)
	{
		UGameplayStatics::ApplyPointDamage(Hit.GetActor(), ShotDamage, Direction, Hit, GetController(), this,
										   UDamageType::StaticClass());
	}
}
