#pragma once

#include "CoreMinimal.h"
#include "DuskvaleTestWorld.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/Pawn.h"
#include "PlayerHealthComponent.h"
#include "PlayerHealthWidget.h"
#include "Headless/AudioRecordLog.h"
#include "Templates/Function.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"

#include "HealthTestFixture.generated.h"

class UBoxComponent;
class UCameraComponent;
class UMaterialInstanceDynamic;
class UProgressBar;
class UTextBlock;
class UWidget;

/// The player pawn of the health tests: a character with a camera and the health component.
UCLASS()
class AHealthTestCharacter : public ACharacter
{
	GENERATED_BODY()

public:
	AHealthTestCharacter();

	UPROPERTY()
	TObjectPtr<UCameraComponent> Camera;
	UPROPERTY()
	TObjectPtr<UPlayerHealthComponent> Health;
};

/// A pawn that is not a character and has no camera, with the health component.
UCLASS()
class AHealthTestPlainPawn : public APawn
{
	GENERATED_BODY()

public:
	AHealthTestPlainPawn();

	UPROPERTY()
	TObjectPtr<USceneComponent> Root;
	UPROPERTY()
	TObjectPtr<UPlayerHealthComponent> Health;
};

/// Gives every player an AHealthTestCharacter.
UCLASS()
class AHealthTestGameMode : public AGameModeBase
{
	GENERATED_BODY()

public:
	AHealthTestGameMode();
};

/// A block of level geometry that blocks everything.
UCLASS()
class AHealthTestBox : public AActor
{
	GENERATED_BODY()

public:
	AHealthTestBox();

	UPROPERTY()
	TObjectPtr<UBoxComponent> Box;
};

/// Records the health component's events in order ("Changed(75.0,-25.0)", "Died").
UCLASS()
class UHealthTestListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void HandleHealthChanged(float NewHealth, float Delta);
	UFUNCTION()
	void HandleDied();

	TArray<FString> Events;
	int32 NumDied = 0;
	/// When set, called at each event with its name ("Changed", "Died"); the results go to Snapshots.
	TFunction<FString(const TCHAR*)> Snapshot;
	TArray<FString> Snapshots;
};

/// Reads the component's run-time state.
struct FPlayerHealthComponentTestAccess
{
	static float Flash(const UPlayerHealthComponent& C) { return C.DamageFlash; }
	static float Trauma(const UPlayerHealthComponent& C) { return C.Trauma; }
	static float ShakeTime(const UPlayerHealthComponent& C) { return C.ShakeTime; }
	static FRotator FireKick(const UPlayerHealthComponent& C) { return C.FireKick; }
	static FRotator BaseCameraRotation(const UPlayerHealthComponent& C) { return C.BaseCameraRotation; }
	static float FootstepTimer(const UPlayerHealthComponent& C) { return C.FootstepTimer; }
	static UCameraComponent* Camera(const UPlayerHealthComponent& C) { return C.Camera; }
	static UMaterialInstanceDynamic* ScreenMID(const UPlayerHealthComponent& C) { return C.ScreenMID; }
	static FTimerHandle RestartTimer(const UPlayerHealthComponent& C) { return C.RestartTimerHandle; }
	static void SetTrauma(UPlayerHealthComponent& C, float Value) { C.Trauma = Value; }
};

/// Reads the widget's tree references and state.
struct FPlayerHealthWidgetTestAccess
{
	static UProgressBar* Bar(const UPlayerHealthWidget& W) { return W.Bar; }
	static UProgressBar* GhostBar(const UPlayerHealthWidget& W) { return W.GhostBar; }
	static UTextBlock* HealthText(const UPlayerHealthWidget& W) { return W.HealthText; }
	static UTextBlock* DeathText(const UPlayerHealthWidget& W) { return W.DeathText; }
	static UWidget* HelpPanel(const UPlayerHealthWidget& W) { return W.HelpPanel; }
	static UWidget* HelpKeyboard(const UPlayerHealthWidget& W) { return W.HelpKeyboard; }
	static UWidget* HelpGamepad(const UPlayerHealthWidget& W) { return W.HelpGamepad; }
	static UTextBlock* HelpFooter(const UPlayerHealthWidget& W) { return W.HelpFooter; }
	static TArray<UWidget*> MoveRows(const UPlayerHealthWidget& W);
	static TArray<UTextBlock*> MoveTexts(const UPlayerHealthWidget& W);
	static float BarFraction(const UPlayerHealthWidget& W) { return W.BarFraction; }
	static float GhostFraction(const UPlayerHealthWidget& W) { return W.GhostFraction; }
	static float HelpAlpha(const UPlayerHealthWidget& W) { return W.HelpAlpha; }
	static float HelpTimer(const UPlayerHealthWidget& W) { return W.HelpTimer; }
	static bool IsHelpWanted(const UPlayerHealthWidget& W) { return W.bHelpVisible; }
	static bool IsMoveHintAccented(const UPlayerHealthWidget& W) { return W.bMoveHintAccent; }
};

/// An engine (started by the test, StartEngine) whose players get an AHealthTestCharacter: AHealthTestGameMode is
/// the default game mode.
class FHealthWorldTest : public FDuskvaleTestWorld
{
protected:
	void SetUp() override;

	/// The player's character (the game mode's pawn), or null.
	AHealthTestCharacter* Player() const;
	/// The player's health component, or null.
	UPlayerHealthComponent* PlayerHealth() const;
	/// Spawns a blocking box centred at Center with half extents Extent.
	AHealthTestBox* SpawnBox(const FVector& Center, const FVector& Extent);
	/// Stops the player's movement simulation and puts it in Mode at Velocity (cm/s), so tests pick the speed.
	void HoldPlayerMovement(EMovementMode Mode, const FVector& Velocity);
	/// Binds a new listener to the component's events.
	UHealthTestListener* Listen(UPlayerHealthComponent* Component);
	/// Applies generic damage to Pawn.
	static float Damage(AActor* Pawn, float Amount);

	/// The sounds played at a location whose asset name starts with Prefix, oldest first.
	static TArray<FAudioRecord> SoundsPlayed(const FString& Prefix);
};
