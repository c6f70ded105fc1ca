#include "GameFramework/Controller.h"

#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

AController::AController()
{
	PrimaryActorTick.bCanEverTick = true;
	ControlRotation = FRotator::ZeroRotator;
}

void AController::Possess(APawn* InPawn)
{
	if (InPawn == nullptr)
	{
		UnPossess();
		return;
	}
	if (!IsValid(InPawn))
	{
		return;
	}
	OnPossess(InPawn);
}

void AController::UnPossess()
{
	if (Pawn == nullptr)
	{
		return;
	}
	OnUnPossess();
}

void AController::OnPossess(APawn* InPawn)
{
	if (Pawn != nullptr && Pawn != InPawn)
	{
		UnPossess();
	}
	if (AController* OldController = InPawn->GetController(); OldController != nullptr && OldController != this)
	{
		OldController->UnPossess();
	}

	InPawn->PossessedBy(this);
	SetPawn(InPawn);
	// The engine starts the control rotation from the pawn's facing, so a pawn placed facing a wall keeps facing it.
	SetControlRotation(InPawn->GetActorRotation());
}

void AController::OnUnPossess()
{
	APawn* OldPawn = Pawn;
	SetPawn(nullptr);
	if (OldPawn != nullptr)
	{
		OldPawn->UnPossessed();
	}
}

void AController::SetPawn(APawn* InPawn)
{
	Pawn = InPawn;
}

void AController::SetControlRotation(const FRotator& NewRotation)
{
	ControlRotation = NewRotation;
}

void AController::GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
	if (Pawn != nullptr)
	{
		Pawn->GetActorEyesViewPoint(OutLocation, OutRotation);
		return;
	}
	OutLocation = GetActorLocation();
	OutRotation = GetControlRotation();
}

AActor* AController::GetViewTarget() const
{
	if (Pawn != nullptr)
	{
		return Pawn;
	}
	return const_cast<AController*>(this);
}

bool AController::IsLocalPlayerController() const
{
	return IsPlayerController() && IsLocalController();
}

bool AController::IsPlayerController() const
{
	return IsA(APlayerController::StaticClass());
}

void AController::SetIgnoreMoveInput(bool bNewMoveInput)
{
	IgnoreMoveInput = FMath::Max(IgnoreMoveInput + (bNewMoveInput ? 1 : -1), 0);
}

void AController::ResetIgnoreMoveInput()
{
	IgnoreMoveInput = 0;
}

bool AController::IsMoveInputIgnored() const
{
	return IgnoreMoveInput > 0;
}

void AController::SetIgnoreLookInput(bool bNewLookInput)
{
	IgnoreLookInput = FMath::Max(IgnoreLookInput + (bNewLookInput ? 1 : -1), 0);
}

void AController::ResetIgnoreLookInput()
{
	IgnoreLookInput = 0;
}

bool AController::IsLookInputIgnored() const
{
	return IgnoreLookInput > 0;
}

void AController::ResetIgnoreInputFlags()
{
	ResetIgnoreMoveInput();
	ResetIgnoreLookInput();
}

void AController::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	if (UWorld* World = GetWorld(); World != nullptr && !bRegisteredWithWorld)
	{
		World->AddController(this);
		bRegisteredWithWorld = true;
	}
}

void AController::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	UnPossess();
	if (UWorld* World = GetWorld(); World != nullptr && bRegisteredWithWorld)
	{
		World->RemoveController(this);
		bRegisteredWithWorld = false;
	}
	Super::EndPlay(EndPlayReason);
}
