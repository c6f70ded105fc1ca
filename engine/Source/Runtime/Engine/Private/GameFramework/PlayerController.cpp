#include "GameFramework/PlayerController.h"

#include "Camera/PlayerCameraManager.h"
#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerInput.h"

APlayerController::APlayerController()
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bTickEvenWhenPaused = true;
	PlayerCameraManagerClass = APlayerCameraManager::StaticClass();
	bShowMouseCursor = false;
	CurrentInputModeDebugString = TEXT("GameOnly");
	PlayerInput = CreateDefaultSubobject<UPlayerInput>(TEXT("PlayerInput"));
}

void APlayerController::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	SpawnPlayerCameraManager();
}

void APlayerController::SpawnPlayerCameraManager()
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	FActorSpawnParameters SpawnInfo;
	SpawnInfo.Owner = this;
	SpawnInfo.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	UClass* ManagerClass =
		PlayerCameraManagerClass.Get() ? PlayerCameraManagerClass.Get() : APlayerCameraManager::StaticClass();
	PlayerCameraManager =
		World->SpawnActor<APlayerCameraManager>(ManagerClass, FVector::ZeroVector, FRotator::ZeroRotator, SpawnInfo);
	if (PlayerCameraManager != nullptr)
	{
		PlayerCameraManager->InitializeFor(this);
	}
}

void APlayerController::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (EndPlayReason == EEndPlayReason::Destroyed && PlayerCameraManager != nullptr)
	{
		PlayerCameraManager->Destroy();
		PlayerCameraManager = nullptr;
	}
	Super::EndPlay(EndPlayReason);
}

void APlayerController::OnPossess(APawn* InPawn)
{
	Super::OnPossess(InPawn);
	SetViewTarget(InPawn);
}

void APlayerController::OnUnPossess()
{
	APawn* OldPawn = GetPawn();
	Super::OnUnPossess();
	if (PlayerCameraManager != nullptr && OldPawn != nullptr && PlayerCameraManager->GetViewTarget() == OldPawn)
	{
		SetViewTarget(this);
	}
}

void APlayerController::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	// The engine turns the pawn toward the control rotation every player tick (on the axes the pawn allows).
	if (APawn* P = GetPawn(); P != nullptr && IsValid(P))
	{
		P->FaceRotation(GetControlRotation(), DeltaSeconds);
	}
}

void APlayerController::SetViewTargetWithBlend(AActor* NewViewTarget, float BlendTime,
											   EViewTargetBlendFunction BlendFunc, float BlendExp, bool bLockOutgoing)
{
	FViewTargetTransitionParams TransitionParams;
	TransitionParams.BlendTime = BlendTime;
	TransitionParams.BlendFunction = BlendFunc;
	TransitionParams.BlendExp = BlendExp;
	TransitionParams.bLockOutgoing = bLockOutgoing;
	SetViewTarget(NewViewTarget, TransitionParams);
}

void APlayerController::SetViewTarget(AActor* NewViewTarget, FViewTargetTransitionParams TransitionParams)
{
	if (PlayerCameraManager != nullptr)
	{
		PlayerCameraManager->SetViewTarget(NewViewTarget, TransitionParams);
	}
}

AActor* APlayerController::GetViewTarget() const
{
	AActor* CameraManagerViewTarget = PlayerCameraManager != nullptr ? PlayerCameraManager->GetViewTarget() : nullptr;
	return CameraManagerViewTarget != nullptr ? CameraManagerViewTarget : Super::GetViewTarget();
}

void APlayerController::GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
	if (PlayerCameraManager != nullptr)
	{
		OutLocation = PlayerCameraManager->GetCameraLocation();
		OutRotation = PlayerCameraManager->GetCameraRotation();
		return;
	}
	Super::GetPlayerViewPoint(OutLocation, OutRotation);
}

void APlayerController::UpdateCameraManager(float DeltaSeconds)
{
	if (PlayerCameraManager != nullptr)
	{
		PlayerCameraManager->UpdateCamera(DeltaSeconds);
	}
}

void APlayerController::ApplyLookInput(const FRotator& DeltaRot)
{
	FRotator ViewRotation = GetControlRotation();
	FRotator Delta = DeltaRot;
	if (PlayerCameraManager != nullptr)
	{
		PlayerCameraManager->ProcessViewRotation(0.f, ViewRotation, Delta);
	}
	else
	{
		ViewRotation += Delta;
	}
	SetControlRotation(ViewRotation);
}

void APlayerController::AddYawInput(float Val)
{
	if (!IsLookInputIgnored())
	{
		ApplyLookInput(FRotator(0.0, Val, 0.0));
	}
}

void APlayerController::AddPitchInput(float Val)
{
	if (!IsLookInputIgnored())
	{
		ApplyLookInput(FRotator(Val, 0.0, 0.0));
	}
}

void APlayerController::AddRollInput(float Val)
{
	if (!IsLookInputIgnored())
	{
		ApplyLookInput(FRotator(0.0, 0.0, Val));
	}
}

bool APlayerController::WasInputKeyJustPressed(FKey Key) const
{
	return PlayerInput != nullptr && PlayerInput->WasJustPressed(Key);
}

bool APlayerController::WasInputKeyJustReleased(FKey Key) const
{
	return PlayerInput != nullptr && PlayerInput->WasJustReleased(Key);
}

bool APlayerController::IsInputKeyDown(FKey Key) const
{
	return PlayerInput != nullptr && PlayerInput->IsPressed(Key);
}

float APlayerController::GetInputAnalogKeyState(FKey Key) const
{
	return PlayerInput != nullptr ? PlayerInput->GetRawKeyValue(Key) : 0.f;
}

float APlayerController::GetInputKeyTimeDown(FKey Key) const
{
	return PlayerInput != nullptr ? PlayerInput->GetTimeDown(Key) : 0.f;
}

void APlayerController::GetInputMouseDelta(float& DeltaX, float& DeltaY) const
{
	const FVector2D Delta = PlayerInput != nullptr ? PlayerInput->GetMouseDelta() : FVector2D(0.0, 0.0);
	DeltaX = float(Delta.X);
	DeltaY = float(Delta.Y);
}

bool APlayerController::GetMousePosition(float& LocationX, float& LocationY) const
{
	return PlayerInput != nullptr && PlayerInput->GetMousePosition(LocationX, LocationY);
}

void APlayerController::InjectKeyState(const FKey& Key, bool bDown)
{
	if (PlayerInput != nullptr)
	{
		PlayerInput->InjectKeyState(Key, bDown);
	}
}

void APlayerController::SetAnalogState(const FKey& Key, float Value)
{
	if (PlayerInput != nullptr)
	{
		PlayerInput->SetAnalogState(Key, Value);
	}
}

void APlayerController::SetMouseDelta(float DeltaX, float DeltaY)
{
	if (PlayerInput != nullptr)
	{
		PlayerInput->SetMouseDelta(DeltaX, DeltaY);
	}
}

void APlayerController::SetMousePosition(float X, float Y)
{
	if (PlayerInput != nullptr)
	{
		PlayerInput->SetMousePosition(X, Y);
	}
}

void APlayerController::FlushPressedKeys()
{
	if (PlayerInput != nullptr)
	{
		PlayerInput->FlushPressedKeys();
	}
}

void APlayerController::TickPlayerInput(const float DeltaSeconds, const bool bGamePaused)
{
	if (PlayerInput != nullptr)
	{
		PlayerInput->LatchFrame(DeltaSeconds);
	}
}

void APlayerController::SetInputMode(const FInputModeDataBase& InData)
{
	CurrentInputMode = InData.GetKind();
	CurrentInputModeDebugString = InData.GetDebugDisplayName();
	bInputModeFocusesWidget = InData.HasWidgetToFocus();
	++InputModeChangeCount;
}

FString APlayerController::ConsoleCommand(const FString& Command, bool bWriteToLog)
{
	if (GEngine != nullptr)
	{
		GEngine->Exec(GetWorld(), *Command);
	}
	return FString();
}

void APlayerController::SetPlayer(ULocalPlayer* InPlayer)
{
	Player = InPlayer;
	if (InPlayer != nullptr)
	{
		InPlayer->PlayerController = this;
	}
}
