#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Controller.generated.h"

class APawn;
class APlayerController;

/**
 * The mind of a pawn: possesses at most one pawn at a time, keeps the control rotation (where the player or AI
 * looks) and the ignore-input counters. Registers itself in its world's controller list when spawned.
 */
UCLASS(Abstract, NotBlueprintable)
class ENGINE_API AController : public AActor
{
	GENERATED_BODY()

public:
	AController();

	// Possession

	/// Takes control of InPawn (null unpossesses). A pawn's previous controller lets go of it first; our previous
	/// pawn is unpossessed. Runs OnPossess, which subclasses extend.
	void Possess(APawn* InPawn);
	/// Lets go of the possessed pawn, if any (runs OnUnPossess).
	void UnPossess();
	/// The possessed pawn, or null.
	APawn* GetPawn() const { return Pawn; }
	/// The possessed pawn cast to T, or null.
	template <class T>
	T* GetPawn() const
	{
		return Cast<T>(GetPawn());
	}
	/// Blueprint spelling of GetPawn.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = Pawn, meta = (DisplayName = "Get Controlled Pawn"))
	APawn* K2_GetPawn() const { return GetPawn(); }

	// Control rotation

	/// The rotation the controller looks along, degrees; default zero. Player controllers keep yaw and pitch in [0,
	/// 360).
	UFUNCTION(BlueprintCallable, Category = Pawn)
	virtual FRotator GetControlRotation() const { return ControlRotation; }
	/// Sets the control rotation as given (no normalisation).
	UFUNCTION(BlueprintCallable, Category = Pawn)
	virtual void SetControlRotation(const FRotator& NewRotation);
	/// Where the controller sees from: the pawn's eyes, or the controller itself without a pawn.
	virtual void GetPlayerViewPoint(FVector& OutLocation, FRotator& OutRotation) const;
	/// The actor the controller views through: its pawn, or itself without one.
	UFUNCTION(BlueprintCallable, Category = Pawn)
	virtual AActor* GetViewTarget() const;

	// Identity

	/// True in this single-player layer unless a test marks the controller remote (SetLocalControllerForTesting).
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = Pawn)
	virtual bool IsLocalController() const { return bLocalController; }
	/// True for player controllers that are local.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = Pawn)
	bool IsLocalPlayerController() const;
	/// True for player controllers.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = Pawn)
	bool IsPlayerController() const;
	/// Test hook: makes IsLocalController answer bLocal (default true) to exercise remote-controller paths.
	void SetLocalControllerForTesting(bool bLocal) { bLocalController = bLocal; }

	// Ignore-input counters: each true adds one, each false removes one (never below zero); ignored while above zero.

	/// Counts move-ignore requests up (true) or down (false).
	UFUNCTION(BlueprintCallable, Category = Input)
	virtual void SetIgnoreMoveInput(bool bNewMoveInput);
	/// Clears the move-ignore count.
	UFUNCTION(BlueprintCallable, Category = Input)
	virtual void ResetIgnoreMoveInput();
	/// True while the move-ignore count is above zero.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = Input)
	virtual bool IsMoveInputIgnored() const;
	/// Counts look-ignore requests up (true) or down (false).
	UFUNCTION(BlueprintCallable, Category = Input)
	virtual void SetIgnoreLookInput(bool bNewLookInput);
	/// Clears the look-ignore count.
	UFUNCTION(BlueprintCallable, Category = Input)
	virtual void ResetIgnoreLookInput();
	/// True while the look-ignore count is above zero.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = Input)
	virtual bool IsLookInputIgnored() const;
	/// Clears both counts.
	UFUNCTION(BlueprintCallable, Category = Input)
	virtual void ResetIgnoreInputFlags();
	/// The move-ignore count (for tests).
	int32 GetIgnoreMoveInputCount() const { return IgnoreMoveInput; }
	/// The look-ignore count (for tests).
	int32 GetIgnoreLookInputCount() const { return IgnoreLookInput; }

	// Movement

	/// Stops the pawn's path following; the base controller has none, so it does nothing.
	UFUNCTION(BlueprintCallable, Category = "AI|Navigation")
	virtual void StopMovement() {}

	virtual void PostInitializeComponents() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

protected:
	/// Possession body: takes InPawn from its old controller, tells the pawn, adopts its rotation.
	virtual void OnPossess(APawn* InPawn);
	/// Unpossession body: tells the pawn and forgets it.
	virtual void OnUnPossess();
	/// Sets the pawn pointer without any notification.
	virtual void SetPawn(APawn* InPawn);

	/// The possessed pawn.
	UPROPERTY(Transient, VisibleInstanceOnly, Category = Controller)
	TObjectPtr<APawn> Pawn;

	/// Where the controller looks, degrees.
	UPROPERTY(Transient)
	FRotator ControlRotation;

	/// Outstanding SetIgnoreMoveInput(true) requests.
	int32 IgnoreMoveInput = 0;
	/// Outstanding SetIgnoreLookInput(true) requests.
	int32 IgnoreLookInput = 0;

private:
	bool bLocalController = true;
	bool bRegisteredWithWorld = false;
};
