#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Engine/TimerHandle.h"
#include "Templates/SubclassOf.h"
#include "PlayerHealthComponent.generated.h"

class AActor;
class AController;
class UCameraComponent;
class UDamageType;
class UMaterialInstanceDynamic;
class UMaterialInterface;
class UPlayerHealthWidget;
class USoundBase;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FPlayerDiedSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FPlayerHealthChangedSignature, float, NewHealth, float, Delta);

/**
 * The player pawn's health and everything the player feels of it: damage from the owner's any-damage event, the
 * health widget, a damage-vignette post-process on the owner's camera, a trauma shake with a recoil kick, hurt,
 * gunshot and footstep sounds, and death (input off, death text, the level reopened after a delay).
 */
UCLASS(ClassGroup = (Duskvale), meta = (BlueprintSpawnableComponent))
class DUSKVALE_API UPlayerHealthComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UPlayerHealthComponent();

	// Health

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	float MaxHealth = 100.f;

	/// Seconds from death to reopening the level; 0 or less keeps the player dead.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Health")
	float RestartDelayOnDeath = 3.f;

	// Sounds

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sound")
	TArray<TObjectPtr<USoundBase>> FireSounds;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sound")
	float FireVolume = 0.7f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sound")
	TArray<TObjectPtr<USoundBase>> HurtSounds;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sound")
	TArray<TObjectPtr<USoundBase>> FootstepSounds;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Sound")
	float FootstepVolume = 0.45f;

	// Screen feedback

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UI")
	TSubclassOf<UPlayerHealthWidget> HealthWidgetClass;

	/// Post-process material with a scalar "Intensity" (0..1) for the screen-edge effect.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Feedback")
	TObjectPtr<UMaterialInterface> DamageScreenMaterial;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Feedback")
	float FlashPerDamage = 0.035f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Feedback")
	float MinFlash = 0.45f;

	/// Linear fade of the flash, per second.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Feedback")
	float FlashFadeSpeed = 1.6f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Feedback")
	float LowHealthFraction = 0.35f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Feedback")
	float LowHealthVignette = 0.3f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Feedback")
	float TraumaPerDamage = 0.03f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Feedback")
	float MinTrauma = 0.5f;

	/// Linear decay of the trauma, per second.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Feedback")
	float TraumaDecay = 1.5f;

	/// Pitch, yaw and roll amplitudes in degrees at full trauma.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Feedback")
	FVector MaxShakeDegrees = FVector(4.0, 4.0, 6.0);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Feedback")
	float ShakeFrequency = 18.f;

	UPROPERTY(BlueprintAssignable, Category = "Health")
	FPlayerHealthChangedSignature OnHealthChanged;

	UPROPERTY(BlueprintAssignable, Category = "Health")
	FPlayerDiedSignature OnDied;

	/// Recoil per unit of strength: pitch, yaw, roll in degrees. Yaw and roll are the float values widened, as the
	/// content was tuned with them.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Feedback")
	FVector FireKickDegrees = FVector(0.25, double(0.12f), double(0.3f));

	/// Exponential recovery rate of the kick, per second.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Feedback")
	float FireKickRecovery = 14.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Feedback")
	float FireKickMax = 1.f;

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Health")
	float GetHealth() const { return Health; }

	/// Health over MaxHealth, not clamped; 0 when MaxHealth is not positive.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Health")
	float GetHealthPercent() const;

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Health")
	bool IsDead() const { return bDead; }

	UFUNCTION(BlueprintCallable, Category = "Health")
	void Heal(float Amount);

	/// Flash and shake as a hit of Strength would give, without touching health.
	UFUNCTION(BlueprintCallable, Category = "Feedback")
	void PlayHitFeedback(float Strength);

	/// One shot of the weapon: gunshot sound and recoil kick.
	UFUNCTION(BlueprintCallable, Category = "Feedback")
	void AddFireShake(float Strength);

	/// Null until the widget was created for a locally controlled owner.
	UPlayerHealthWidget* GetHealthWidget() const { return HealthWidget; }

	virtual void BeginPlay() override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType,
							   FActorComponentTickFunction* ThisTickFunction) override;

private:
	UPROPERTY(Transient)
	TObjectPtr<UPlayerHealthWidget> HealthWidget;

	// Health and feedback state
	/// Within 0 and MaxHealth after every change; MaxHealth from begin play.
	float Health = 0.f;
	/// Set once at death, never cleared: the level is reopened instead.
	bool bDead = false;
	float DamageFlash = 0.f;
	float Trauma = 0.f;
	/// Noise time of the shake; a random phase from begin play.
	float ShakeTime = 0.f;

	UPROPERTY(Transient)
	TObjectPtr<UCameraComponent> Camera;

	UPROPERTY(Transient)
	TObjectPtr<UMaterialInstanceDynamic> ScreenMID;

	// Camera and timing state
	FRotator BaseCameraRotation = FRotator::ZeroRotator;
	FRotator FireKick = FRotator::ZeroRotator;
	FTimerHandle RestartTimerHandle;
	/// Seconds since the last footstep.
	float FootstepTimer = 0.f;

	UFUNCTION()
	void HandleAnyDamage(AActor* DamagedActor, float Damage, const UDamageType* DamageType, AController* InstigatedBy,
						 AActor* DamageCauser);

	void EnsureHealthWidget();
	void UpdateFootsteps(float DeltaTime);
	void RestartLevel();
	/// Location of the owner's root component, or the origin.
	FVector GetOwnerRootLocation() const;
	/// The flash and trauma rise of a hit of Strength.
	void AddHitFeedback(float Strength);

	friend struct FPlayerHealthComponentTestAccess;
};
