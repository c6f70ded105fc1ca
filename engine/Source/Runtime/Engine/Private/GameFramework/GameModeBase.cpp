#include "GameFramework/GameModeBase.h"

#include "UObject/Class.h"

#include "EngineUtils.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/DefaultPawn.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"

AGameModeBase::AGameModeBase()
{
	DefaultPawnClass = ADefaultPawn::StaticClass();
	PlayerControllerClass = APlayerController::StaticClass();
}

void AGameModeBase::InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage)
{
	OptionsString = Options;
}

APlayerController* AGameModeBase::Login(ULocalPlayer* NewPlayer, const FString& Portal, const FString& Options,
										FString& ErrorMessage)
{
	FVector SpawnLocation = FVector::ZeroVector;
	FRotator SpawnRotation = FRotator::ZeroRotator;
	if (AActor* StartSpot = FindPlayerStart(nullptr, Portal))
	{
		SpawnLocation = StartSpot->GetActorLocation();
		SpawnRotation = FRotator(0.0, StartSpot->GetActorRotation().Yaw, 0.0);
	}

	APlayerController* NewPlayerController = SpawnPlayerController(SpawnLocation, SpawnRotation);
	if (NewPlayerController == nullptr)
	{
		ErrorMessage =
			FString::Printf(TEXT("Failed to spawn player controller of class %s"),
							PlayerControllerClass.Get() ? *PlayerControllerClass.Get()->GetName() : TEXT("None"));
		return nullptr;
	}
	NewPlayerController->SetControlRotation(SpawnRotation);

	ULocalPlayer* LocalPlayer =
		NewPlayer != nullptr ? NewPlayer : NewObject<ULocalPlayer>(NewPlayerController, TEXT("LocalPlayer"));
	NewPlayerController->SetPlayer(LocalPlayer);
	return NewPlayerController;
}

APlayerController* AGameModeBase::SpawnPlayerController(const FVector& SpawnLocation, const FRotator& SpawnRotation)
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return nullptr;
	}
	FActorSpawnParameters SpawnInfo;
	SpawnInfo.Instigator = GetInstigator();
	SpawnInfo.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	UClass* ControllerClass =
		PlayerControllerClass.Get() ? PlayerControllerClass.Get() : APlayerController::StaticClass();
	return World->SpawnActor<APlayerController>(ControllerClass, SpawnLocation, SpawnRotation, SpawnInfo);
}

void AGameModeBase::PostLogin(APlayerController* NewPlayer)
{
	if (!IsValid(NewPlayer))
	{
		return;
	}
	// A placed pawn that auto-possesses player 0 was loaded before the controller existed; it takes precedence
	// over spawning the default pawn, as in the engine.
	if (NewPlayer->GetPawn() == nullptr)
	{
		for (TActorIterator<APawn> It(GetWorld()); It; ++It)
		{
			APawn* Candidate = *It;
			if (Candidate->AutoPossessPlayer == EAutoReceiveInput::Player0 && Candidate->GetController() == nullptr)
			{
				NewPlayer->Possess(Candidate);
				break;
			}
		}
	}
	if (NewPlayer->GetPawn() == nullptr)
	{
		RestartPlayer(NewPlayer);
	}
}

void AGameModeBase::RestartPlayer(AController* NewPlayer)
{
	if (!IsValid(NewPlayer))
	{
		return;
	}
	RestartPlayerAtPlayerStart(NewPlayer, FindPlayerStart(NewPlayer));
}

void AGameModeBase::RestartPlayerAtPlayerStart(AController* NewPlayer, AActor* StartSpot)
{
	if (!IsValid(NewPlayer))
	{
		return;
	}
	if (StartSpot == nullptr)
	{
		RestartPlayerAtTransform(NewPlayer, FTransform::Identity);
		return;
	}
	const FRotator StartRotation(0.0, StartSpot->GetActorRotation().Yaw, 0.0);
	if (NewPlayer->GetPawn() == nullptr && GetDefaultPawnClassForController(NewPlayer) != nullptr)
	{
		if (APawn* NewPawn = SpawnDefaultPawnFor(NewPlayer, StartSpot))
		{
			NewPlayer->Possess(NewPawn);
		}
	}
	FinishRestartPlayer(NewPlayer, StartRotation);
}

void AGameModeBase::RestartPlayerAtTransform(AController* NewPlayer, const FTransform& SpawnTransform)
{
	if (!IsValid(NewPlayer))
	{
		return;
	}
	const FRotator SpawnRotation = SpawnTransform.Rotator();
	if (NewPlayer->GetPawn() == nullptr && GetDefaultPawnClassForController(NewPlayer) != nullptr)
	{
		const FTransform PawnTransform(FRotator(0.0, SpawnRotation.Yaw, 0.0), SpawnTransform.GetLocation());
		if (APawn* NewPawn = SpawnDefaultPawnAtTransform(NewPlayer, PawnTransform))
		{
			NewPlayer->Possess(NewPawn);
		}
	}
	FinishRestartPlayer(NewPlayer, FRotator(0.0, SpawnRotation.Yaw, 0.0));
}

void AGameModeBase::FinishRestartPlayer(AController* NewPlayer, const FRotator& StartRotation)
{
	if (NewPlayer->GetPawn() == nullptr)
	{
		return;
	}
	FRotator NewControllerRot = StartRotation;
	NewControllerRot.Roll = 0.0;
	NewPlayer->SetControlRotation(NewControllerRot);
}

AActor* AGameModeBase::FindPlayerStart(AController* Player, const FString& IncomingName)
{
	if (!IncomingName.IsEmpty())
	{
		const FName IncomingPlayerStartTag(*IncomingName);
		for (TActorIterator<APlayerStart> It(GetWorld()); It; ++It)
		{
			if (It->PlayerStartTag == IncomingPlayerStartTag)
			{
				return *It;
			}
		}
	}
	return ChoosePlayerStart(Player);
}

AActor* AGameModeBase::ChoosePlayerStart(AController* Player)
{
	for (TActorIterator<APlayerStart> It(GetWorld()); It; ++It)
	{
		return *It;
	}
	return nullptr;
}

UClass* AGameModeBase::GetDefaultPawnClassForController(AController* InController)
{
	return DefaultPawnClass.Get();
}

APawn* AGameModeBase::SpawnDefaultPawnFor(AController* NewPlayer, AActor* StartSpot)
{
	const FRotator StartRotation(0.0, StartSpot->GetActorRotation().Yaw, 0.0);
	return SpawnDefaultPawnAtTransform(NewPlayer, FTransform(StartRotation, StartSpot->GetActorLocation()));
}

APawn* AGameModeBase::SpawnDefaultPawnAtTransform(AController* NewPlayer, const FTransform& SpawnTransform)
{
	UWorld* World = GetWorld();
	UClass* PawnClass = GetDefaultPawnClassForController(NewPlayer);
	if (World == nullptr || PawnClass == nullptr)
	{
		return nullptr;
	}
	FActorSpawnParameters SpawnInfo;
	SpawnInfo.Instigator = GetInstigator();
	SpawnInfo.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
	return World->SpawnActor<APawn>(PawnClass, SpawnTransform.GetLocation(), SpawnTransform.Rotator(), SpawnInfo);
}

int32 AGameModeBase::GetNumPlayers()
{
	UWorld* World = GetWorld();
	return World != nullptr ? World->GetNumPlayerControllers() : 0;
}
