#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Pawn.generated.h"

class AController;
class APlayerController;
class UPawnMovementComponent;

/** Which local player, if any, takes a pawn automatically. */
UENUM()
namespace EAutoReceiveInput
{
	enum Type : int
	{
		Disabled,
		Player0,
		Player1,
		Player2,
		Player3,
		Player4,
		Player5,
		Player6,
		Player7,
	};
}

/** When an AI controller takes a pawn automatically. */
UENUM(BlueprintType)
enum class EAutoPossessAI : uint8
{
	Disabled,
	PlacedInWorld,
	Spawned,
	PlacedInWorldOrSpawned,
};

/**
 * An actor a controller can possess. Collects movement input for its movement component, forwards look input to
 * its player controller's control rotation, and takes damage only while it can be damaged.
 */
UCLASS(Blueprintable)
class ENGINE_API APawn : public AActor
{
	GENERATED_BODY()

public:
	APawn();

	// Controller

	/// The controller possessing the pawn, or null.
	AController* GetController() const { return Controller; }
	/// The controller cast to T, or null.
	template <class T>
	T* GetController() const
	{
		return Cast<T>(GetController());
	}
	/// True when a local controller possesses the pawn.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = Pawn)
	bool IsLocallyControlled() const;
	/// True when a player controller possesses the pawn.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = Pawn)
	bool IsPlayerControlled() const;
	/// True when a local player controller possesses the pawn.
	bool IsLocallyViewed() const { return IsLocallyControlled() && IsPlayerControlled(); }
	/// The controller's control rotation, zero without a controller.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = Pawn)
	FRotator GetControlRotation() const;
	/// Where the pawn aims: its controller's view rotation, or its own rotation without a controller.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = Pawn)
	virtual FRotator GetBaseAimRotation() const;
	/// The rotation the pawn views along: control rotation when controlled, else the actor's rotation.
	virtual FRotator GetViewRotation() const;
	/// Eye location: actor location raised by BaseEyeHeight.
	virtual FVector GetPawnViewLocation() const;
	/// Eyes: GetPawnViewLocation and GetViewRotation.
	virtual void GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const override;

	/// Spawns an AIControllerClass controller and has it possess the pawn; nothing when the pawn already has a
	/// controller or no class is set. The controller is spawned at the pawn's location and rotation.
	UFUNCTION(BlueprintCallable, Category = Pawn)
	virtual void SpawnDefaultController();
	/// Lets the controller go and destroys it (a dying pawn's AI is done with it); nothing without a controller.
	virtual void DetachFromControllerPendingDestroy();

	/// Called by the controller when it takes the pawn; records the controller.
	virtual void PossessedBy(AController* NewController);
	/// Called by the controller when it lets the pawn go; clears the controller.
	virtual void UnPossessed();
	/// Turns the pawn toward the controller's rotation on the axes bUseControllerRotation* allow. Player
	/// controllers call it every frame.
	virtual void FaceRotation(FRotator NewControlRotation, float DeltaTime = 0.f);

	// Movement input

	/// Adds WorldDirection * ScaleValue to the pending movement input, unless move input is ignored and bForce is
	/// false. The movement component consumes the sum once per frame.
	UFUNCTION(BlueprintCallable, Category = "Pawn|Input", meta = (Keywords = "AddInput"))
	virtual void AddMovementInput(FVector WorldDirection, float ScaleValue = 1.0f, bool bForce = false);
	/// The movement input gathered since the last consume (not normalised).
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Pawn|Input")
	FVector GetPendingMovementInputVector() const { return ControlInputVector; }
	/// The input the last consume returned.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Pawn|Input")
	FVector GetLastMovementInputVector() const { return LastControlInputVector; }
	/// Returns the pending input and clears it (remembered as the last input).
	UFUNCTION(BlueprintCallable, Category = "Pawn|Input")
	virtual FVector ConsumeMovementInputVector();
	/// Adds raw input without the ignore check (movement components use it).
	void Internal_AddMovementInput(FVector WorldAccel, bool bForce = false);
	/// True while the controller ignores move input (false without a controller).
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Pawn|Input")
	virtual bool IsMoveInputIgnored() const;

	// Look input: goes to the local player controller, which applies it unless look input is ignored.

	/// Adds yaw degrees to the player controller's control rotation.
	UFUNCTION(BlueprintCallable, Category = "Pawn|Input")
	virtual void AddControllerYawInput(float Val);
	/// Adds pitch degrees to the player controller's control rotation (clamped by the camera manager's limits).
	UFUNCTION(BlueprintCallable, Category = "Pawn|Input")
	virtual void AddControllerPitchInput(float Val);
	/// Adds roll degrees to the player controller's control rotation.
	UFUNCTION(BlueprintCallable, Category = "Pawn|Input")
	virtual void AddControllerRollInput(float Val);

	// Input enable: the pawn's input switch for its own player controller.

	/// Turns the pawn's input on (for its own controller or null).
	virtual void EnableInput(APlayerController* PlayerController) override;
	/// Turns the pawn's input off (for its own controller or null).
	virtual void DisableInput(APlayerController* PlayerController) override;
	/// True while input is enabled; default true.
	bool InputEnabled() const { return bInputEnabled; }

	// Movement

	/// The pawn's movement component; none in the base pawn.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = Pawn)
	virtual UPawnMovementComponent* GetMovementComponent() const { return nullptr; }
	/// The pawn's velocity, cm/s: the root component's published velocity.
	virtual FVector GetVelocity() const override;

	// Damage

	/// False when the pawn cannot be damaged or the amount is zero (NaN passes, as NaN != 0).
	virtual bool ShouldTakeDamage(float Damage, FDamageEvent const& DamageEvent, AController* EventInstigator,
								  AActor* DamageCauser) const;
	/// 0 when ShouldTakeDamage refuses; otherwise the actor's damage handling (any-damage broadcast).
	virtual float TakeDamage(float Damage, FDamageEvent const& DamageEvent, AController* EventInstigator,
							 AActor* DamageCauser) override;
	/// The last controller that damaged this pawn, other than its own.
	UPROPERTY(Transient, BlueprintReadOnly, Category = Pawn)
	TObjectPtr<AController> LastHitBy;

	// Tunables

	/// Eye height above the actor location, cm. Default 64.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Camera)
	float BaseEyeHeight;
	/// Follow the controller's pitch. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Pawn)
	uint32 bUseControllerRotationPitch : 1;
	/// Follow the controller's yaw. Default true.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Pawn)
	uint32 bUseControllerRotationYaw : 1;
	/// Follow the controller's roll. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Pawn)
	uint32 bUseControllerRotationRoll : 1;
	/// Which local player possesses the pawn automatically when the level starts or it spawns. Default Disabled.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Pawn)
	TEnumAsByte<EAutoReceiveInput::Type> AutoPossessPlayer;
	/// When an AI controller possesses the pawn automatically (after its components initialise): placed actors are
	/// those of the level file, spawned ones come later. Default PlacedInWorld.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Pawn)
	EAutoPossessAI AutoPossessAI;
	/// The AI controller class for automatic AI possession. Default null: the layer has no engine-wide default AI
	/// controller class, so only pawns that name one get one.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Pawn)
	TSubclassOf<AController> AIControllerClass;

	/// The possessing controller.
	UPROPERTY(Transient, BlueprintReadOnly, Category = Pawn)
	TObjectPtr<AController> Controller;

	virtual void PostInitializeComponents() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

protected:
	/// Movement input gathered this frame.
	FVector ControlInputVector = FVector::ZeroVector;
	/// Movement input of the last consume.
	FVector LastControlInputVector = FVector::ZeroVector;
	/// Input switch; EnableInput/DisableInput.
	bool bInputEnabled = true;
};
