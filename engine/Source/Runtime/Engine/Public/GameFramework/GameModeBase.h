#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "GameModeBase.generated.h"

class AController;
class APawn;
class APlayerController;
class ULocalPlayer;

/**
 * The rules of a level. At world start the engine calls InitGame, then Login and PostLogin for the local player,
 * all before any world subsystem's OnWorldBeginPlay and any actor's BeginPlay: Login spawns the player
 * controller, PostLogin hands it a placed pawn that auto-possesses player 0 or else spawns DefaultPawnClass at the
 * first player start (the origin without one) and possesses it.
 */
UCLASS(Blueprintable)
class ENGINE_API AGameModeBase : public AInfo
{
	GENERATED_BODY()

public:
	AGameModeBase();

	// Classes

	/// Pawn spawned for players. Default ADefaultPawn; null spawns none.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Classes)
	TSubclassOf<APawn> DefaultPawnClass;
	/// Controller spawned for players at login. Default APlayerController.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Classes)
	TSubclassOf<APlayerController> PlayerControllerClass;

	/// The options the level was opened with ("?Key=Value..."), as InitGame received them.
	UPROPERTY(BlueprintReadOnly, Category = GameMode)
	FString OptionsString;

	// Start-up sequence

	/// First call on a new world's game mode: keeps the options. ErrorMessage non-empty aborts the start.
	virtual void InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage);
	/// Spawns the player's controller (PlayerControllerClass) facing the chosen start, ties it to NewPlayer
	/// (a new local player when null). Null with ErrorMessage set on failure.
	virtual APlayerController* Login(ULocalPlayer* NewPlayer, const FString& Portal, const FString& Options,
									 FString& ErrorMessage);
	/// After login: gives the controller its pawn (auto-possess pawn of player 0, else RestartPlayer).
	virtual void PostLogin(APlayerController* NewPlayer);

	// Pawns

	/// Spawns and possesses a pawn for NewPlayer at its player start (the origin without one), unless it has one.
	virtual void RestartPlayer(AController* NewPlayer);
	/// Spawns and possesses a pawn for NewPlayer at StartSpot (the origin when null), unless it has one.
	virtual void RestartPlayerAtPlayerStart(AController* NewPlayer, AActor* StartSpot);
	/// Spawns and possesses a pawn for NewPlayer at SpawnTransform, unless it has one.
	virtual void RestartPlayerAtTransform(AController* NewPlayer, const FTransform& SpawnTransform);
	/// The start for Player: the first APlayerStart whose tag equals IncomingName (when given), else the first
	/// APlayerStart in spawn order; null when the level has none.
	virtual AActor* FindPlayerStart(AController* Player, const FString& IncomingName = TEXT(""));
	/// The start chosen when no name is given (the first APlayerStart).
	virtual AActor* ChoosePlayerStart(AController* Player);
	/// The pawn class for a controller: DefaultPawnClass.
	virtual UClass* GetDefaultPawnClassForController(AController* InController);
	/// Spawns (does not possess) the default pawn at StartSpot's location, facing its yaw.
	virtual APawn* SpawnDefaultPawnFor(AController* NewPlayer, AActor* StartSpot);
	/// Spawns (does not possess) the default pawn at a transform; null when the class is null or the spawn fails.
	virtual APawn* SpawnDefaultPawnAtTransform(AController* NewPlayer, const FTransform& SpawnTransform);

	/// Number of player controllers in the world.
	virtual int32 GetNumPlayers();

protected:
	/// Spawns PlayerControllerClass at a location and rotation.
	virtual APlayerController* SpawnPlayerController(const FVector& SpawnLocation, const FRotator& SpawnRotation);
	/// Finishes a restart of a controller that has its pawn: sets the control rotation to the start's yaw.
	virtual void FinishRestartPlayer(AController* NewPlayer, const FRotator& StartRotation);
};
