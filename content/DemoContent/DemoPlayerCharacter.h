#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character.h"
#include "DemoPlayerCharacter.generated.h"

class UCameraComponent;
class UPlayerHealthComponent;
class APlayerController;

/**
 * The demo's player, as its Blueprint would be: a first-person character with a camera at eye height, the game's
 * health component and a hitscan rifle. It reads the per-frame input of its player controller (keyboard and mouse or
 * a gamepad): move on W A S D or the left stick, look with the mouse or the right stick, jump on Space or the bottom
 * face button, fire while the left mouse button or the right trigger is held. Shots deal point damage through the
 * engine's generic damage call and kick the camera through the health component.
 */
UCLASS(Blueprintable)
class ADemoPlayerCharacter : public ACharacter
{
	GENERATED_BODY()

public:
	ADemoPlayerCharacter();

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Demo")
	TObjectPtr<UCameraComponent> Camera;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Demo")
	TObjectPtr<UPlayerHealthComponent> Health;

	/// Damage of one shot.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	float ShotDamage = 20.f;

	/// Shots per second while the trigger is held.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	float FireRate = 6.f;

	/// Reach of a shot, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	float ShotRange = 12000.f;

	/// Strength handed to the health component's fire shake per shot.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Weapon")
	float FireShakeStrength = 0.35f;

	/// Degrees of turn per mouse pixel.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Input")
	float MouseSensitivity = 0.07f;

	/// Degrees per second of turn at full stick deflection.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Input")
	float StickTurnRate = 180.f;

	/// Shots fired since the pawn was spawned.
	UFUNCTION(BlueprintPure, Category = "Weapon")
	int32 GetShotsFired() const { return ShotsFired; }

	virtual void Tick(float DeltaSeconds) override;

private:
	void ApplyMoveAndLook(APlayerController& PC, float DeltaSeconds);
	void UpdateTrigger(APlayerController& PC, float DeltaSeconds);
	void FireShot();

	float FireCooldown = 0.f;
	int32 ShotsFired = 0;
};
