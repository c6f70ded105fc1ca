#include "GameFramework/Pawn.h"

#include "Engine/DamageEvents.h"
#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"

APawn::APawn()
{
	PrimaryActorTick.bCanEverTick = true;
	BaseEyeHeight = 64.f;
	bUseControllerRotationPitch = false;
	bUseControllerRotationYaw = true;
	bUseControllerRotationRoll = false;
	AutoPossessPlayer = EAutoReceiveInput::Disabled;
	AutoPossessAI = EAutoPossessAI::PlacedInWorld;
}

bool APawn::IsLocallyControlled() const
{
	return Controller != nullptr && Controller->IsLocalController();
}

bool APawn::IsPlayerControlled() const
{
	return Controller != nullptr && Controller->IsPlayerController();
}

FRotator APawn::GetControlRotation() const
{
	return Controller != nullptr ? Controller->GetControlRotation() : FRotator::ZeroRotator;
}

FRotator APawn::GetBaseAimRotation() const
{
	if (Controller != nullptr)
	{
		FVector ViewLocation;
		FRotator ViewRotation;
		Controller->GetPlayerViewPoint(ViewLocation, ViewRotation);
		return ViewRotation;
	}
	return GetActorRotation();
}

FRotator APawn::GetViewRotation() const
{
	return Controller != nullptr ? Controller->GetControlRotation() : GetActorRotation();
}

FVector APawn::GetPawnViewLocation() const
{
	return GetActorLocation() + FVector(0.0, 0.0, BaseEyeHeight);
}

void APawn::GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
	OutLocation = GetPawnViewLocation();
	OutRotation = GetViewRotation();
}

void APawn::PossessedBy(AController* NewController)
{
	Controller = NewController;
}

void APawn::UnPossessed()
{
	Controller = nullptr;
	// Input gathered for the old controller must not leak into the next one.
	ControlInputVector = FVector::ZeroVector;
}

void APawn::FaceRotation(FRotator NewControlRotation, float DeltaTime)
{
	if (!bUseControllerRotationPitch && !bUseControllerRotationYaw && !bUseControllerRotationRoll)
	{
		return;
	}
	const FRotator CurrentRotation = GetActorRotation();
	if (!bUseControllerRotationPitch)
	{
		NewControlRotation.Pitch = CurrentRotation.Pitch;
	}
	if (!bUseControllerRotationYaw)
	{
		NewControlRotation.Yaw = CurrentRotation.Yaw;
	}
	if (!bUseControllerRotationRoll)
	{
		NewControlRotation.Roll = CurrentRotation.Roll;
	}
	SetActorRotation(NewControlRotation);
}

void APawn::AddMovementInput(FVector WorldDirection, float ScaleValue, bool bForce)
{
	if (bForce || !IsMoveInputIgnored())
	{
		ControlInputVector += WorldDirection * ScaleValue;
	}
}

FVector APawn::ConsumeMovementInputVector()
{
	LastControlInputVector = ControlInputVector;
	ControlInputVector = FVector::ZeroVector;
	return LastControlInputVector;
}

void APawn::Internal_AddMovementInput(FVector WorldAccel, bool bForce)
{
	if (bForce || !IsMoveInputIgnored())
	{
		ControlInputVector += WorldAccel;
	}
}

bool APawn::IsMoveInputIgnored() const
{
	return Controller != nullptr && Controller->IsMoveInputIgnored();
}

void APawn::AddControllerYawInput(float Val)
{
	if (Val == 0.f)
	{
		return;
	}
	if (APlayerController* PC = Cast<APlayerController>(Controller); PC != nullptr && PC->IsLocalController())
	{
		PC->AddYawInput(Val);
	}
}

void APawn::AddControllerPitchInput(float Val)
{
	if (Val == 0.f)
	{
		return;
	}
	if (APlayerController* PC = Cast<APlayerController>(Controller); PC != nullptr && PC->IsLocalController())
	{
		PC->AddPitchInput(Val);
	}
}

void APawn::AddControllerRollInput(float Val)
{
	if (Val == 0.f)
	{
		return;
	}
	if (APlayerController* PC = Cast<APlayerController>(Controller); PC != nullptr && PC->IsLocalController())
	{
		PC->AddRollInput(Val);
	}
}

void APawn::EnableInput(APlayerController* PlayerController)
{
	if (PlayerController == nullptr || PlayerController == Controller)
	{
		bInputEnabled = true;
		return;
	}
	Super::EnableInput(PlayerController);
}

void APawn::DisableInput(APlayerController* PlayerController)
{
	if (PlayerController == nullptr || PlayerController == Controller)
	{
		bInputEnabled = false;
		return;
	}
	Super::DisableInput(PlayerController);
}

FVector APawn::GetVelocity() const
{
	return Super::GetVelocity();
}

bool APawn::ShouldTakeDamage(float Damage, FDamageEvent const& DamageEvent, AController* EventInstigator,
							 AActor* DamageCauser) const
{
	// The engine also refuses damage in a world without a game mode; this layer does not, so that test worlds
	// built without one still see damage.
	return CanBeDamaged() && Damage != 0.f;
}

float APawn::TakeDamage(float Damage, FDamageEvent const& DamageEvent, AController* EventInstigator,
						AActor* DamageCauser)
{
	if (!ShouldTakeDamage(Damage, DamageEvent, EventInstigator, DamageCauser))
	{
		return 0.f;
	}
	const float ActualDamage = Super::TakeDamage(Damage, DamageEvent, EventInstigator, DamageCauser);
	if (ActualDamage != 0.f && EventInstigator != nullptr && EventInstigator != Controller)
	{
		LastHitBy = EventInstigator;
	}
	return ActualDamage;
}

void APawn::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	if (AutoPossessPlayer == EAutoReceiveInput::Disabled)
	{
		UWorld* World = GetWorld();
		// Actors of the level file initialise before play begins; everything later was spawned.
		const bool bPlacedInWorld = World != nullptr && !World->HasBegunPlay();
		if (World != nullptr && World->IsGameWorld() &&
			(AutoPossessAI == EAutoPossessAI::PlacedInWorldOrSpawned ||
			 (AutoPossessAI == EAutoPossessAI::PlacedInWorld && bPlacedInWorld) ||
			 (AutoPossessAI == EAutoPossessAI::Spawned && !bPlacedInWorld)))
		{
			SpawnDefaultController();
		}
		return;
	}
	if (Controller != nullptr)
	{
		return;
	}
	// A pawn loaded with its level finds no player controller yet; the game mode hands it over at login.
	const int32 PlayerIndex = int32(AutoPossessPlayer.GetValue()) - 1;
	if (APlayerController* PC = UGameplayStatics::GetPlayerController(this, PlayerIndex))
	{
		PC->Possess(this);
	}
}

void APawn::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (Controller != nullptr)
	{
		Controller->UnPossess();
	}
	Super::EndPlay(EndPlayReason);
}

void APawn::SpawnDefaultController()
{
	if (Controller != nullptr || AIControllerClass == nullptr)
	{
		return;
	}
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	FActorSpawnParameters Params;
	Params.Instigator = this;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	AController* NewController = Cast<AController>(
		World->SpawnActor(AIControllerClass.Get(), &GetActorTransform(), Params));
	if (NewController != nullptr)
	{
		NewController->Possess(this);
	}
}

void APawn::DetachFromControllerPendingDestroy()
{
	AController* OldController = Controller;
	if (OldController == nullptr)
	{
		return;
	}
	OldController->UnPossess();
	OldController->Destroy();
}
