#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraTypes.h"
#include "GameFramework/Actor.h"
#include "PlayerCameraManager.generated.h"

class APlayerController;

/** How a view target change blends from the old view to the new one. */
enum EViewTargetBlendFunction : int
{
	/// Straight linear blend.
	VTBlend_Linear,
	/// Slow start and end (smooth step).
	VTBlend_Cubic,
	/// Slow start, exponent BlendExp.
	VTBlend_EaseIn,
	/// Slow end, exponent BlendExp.
	VTBlend_EaseOut,
	/// Slow start and end, exponent BlendExp.
	VTBlend_EaseInOut,
	/// The new view is already blended: switch at once.
	VTBlend_PreBlended,
	VTBlend_MAX,
};

/** How to blend to a new view target. */
struct FViewTargetTransitionParams
{
	/// Blend duration, seconds; 0 switches at once.
	float BlendTime = 0.f;
	/// Blend curve.
	EViewTargetBlendFunction BlendFunction = VTBlend_Cubic;
	/// Exponent of the ease curves.
	float BlendExp = 2.f;
	/// Keep the outgoing view frozen as it was at the switch instead of following the old target.
	bool bLockOutgoing = false;

	/// Blend weight of the new view at a fraction TimePct (0..1) of the blend.
	float GetBlendAlpha(float TimePct) const;
};

/** A view target and its view this frame. */
struct FTViewTarget
{
	/// The actor viewed through; may be null between frames.
	AActor* Target = nullptr;
	/// The view computed for Target.
	FMinimalViewInfo POV;
};

/**
 * The camera of one player. Once per frame (after tickable subsystems, with the undilated frame step) it
 * computes the view from its view target: the target's first active camera component when it has one, else
 * the target's eyes (a pawn's eyes look along its control rotation). It blends between view targets, applies
 * camera fades, and keeps the result for GetCameraLocation / GetCameraRotation.
 */
UCLASS(NotBlueprintable)
class ENGINE_API APlayerCameraManager : public AActor
{
	GENERATED_BODY()

public:
	APlayerCameraManager();

	/// Binds the manager to its player controller and views through the controller's view target.
	virtual void InitializeFor(APlayerController* PC);
	/// The owning player controller.
	APlayerController* GetOwningPlayerController() const { return PCOwner; }

	// View

	/// Recomputes the view for this frame; DeltaTime is the undilated frame step, seconds.
	virtual void UpdateCamera(float DeltaTime);
	/// Camera location of the last update, cm.
	virtual FVector GetCameraLocation() const;
	/// Camera rotation of the last update, degrees.
	virtual FRotator GetCameraRotation() const;
	/// Field of view of the last update, degrees.
	virtual float GetFOVAngle() const;
	/// The whole view of the last update.
	const FMinimalViewInfo& GetCameraCacheView() const { return CameraCachePOV; }
	/// Replaces the cached view; the next UpdateCamera overwrites it unless the view is locked for testing.
	void SetCameraCachePOV(const FMinimalViewInfo& InPOV) { CameraCachePOV = InPOV; }
	/// Test hook: fixes the view at InPOV; UpdateCamera leaves it alone until UnlockCameraPOVForTesting.
	void LockCameraPOVForTesting(const FMinimalViewInfo& InPOV);
	/// Test hook: lets UpdateCamera compute the view again.
	void UnlockCameraPOVForTesting() { bCameraPOVLocked = false; }

	// View target

	/// Switches to NewViewTarget (null means the owning controller). A blend time above 0 blends there; until the
	/// blend ends GetViewTarget still answers the old target and GetPendingViewTarget the new one.
	virtual void SetViewTarget(AActor* NewViewTarget,
							   FViewTargetTransitionParams TransitionParams = FViewTargetTransitionParams());
	/// The current view target (the old one while a blend runs).
	AActor* GetViewTarget() const;
	/// The target being blended to, or null when no blend runs.
	AActor* GetPendingViewTarget() const { return PendingViewTarget.Target; }
	/// The parameters of the last view target change.
	const FViewTargetTransitionParams& GetLastViewTargetTransition() const { return BlendParams; }
	/// Seconds left in the running blend (0 when none).
	float GetBlendTimeToGo() const { return BlendTimeToGo; }

	// Fades

	/// Fades from FromAlpha to ToAlpha (0 clear, 1 full colour) over Duration seconds of real time. Without
	/// bHoldWhenFinished the fade ends when done and the amount stays at ToAlpha.
	virtual void StartCameraFade(float FromAlpha, float ToAlpha, float Duration, FLinearColor Color,
								 bool bShouldFadeAudio = false, bool bHoldWhenFinished = false);
	/// Ends a fade at once, leaving the amount at the fade's target.
	virtual void StopCameraFade();
	/// Holds a fixed fade amount and colour until changed.
	virtual void SetManualCameraFade(float InFadeAmount, FLinearColor Color, bool bInFadeAudio);

	/// Fade colour.
	FLinearColor FadeColor;
	/// Current fade amount, 0 (clear) to 1 (full colour).
	float FadeAmount = 0.f;
	/// The running fade's start (X) and end (Y) amounts.
	FVector2D FadeAlpha = FVector2D(0.0, 0.0);
	/// The running fade's duration, seconds.
	float FadeTime = 0.f;
	/// Seconds left in the running fade.
	float FadeTimeRemaining = 0.f;
	/// True while a fade is applied.
	uint32 bEnableFading : 1;
	/// True when the fade also fades audio (recorded only).
	uint32 bFadeAudio : 1;
	/// True while the fade advances by itself (StartCameraFade); false for manual fades.
	uint32 bAutoAnimateFade : 1;
	/// Keep the fade applied once it reaches its end.
	uint32 bHoldFadeWhenFinished : 1;

	// View limits, degrees; applied to player look input.

	/// Lowest pitch. Default -89.9.
	float ViewPitchMin;
	/// Highest pitch. Default 89.9.
	float ViewPitchMax;
	/// Lowest yaw. Default 0.
	float ViewYawMin;
	/// Highest yaw. Default 359.998993.
	float ViewYawMax;
	/// Lowest roll. Default -89.9.
	float ViewRollMin;
	/// Highest roll. Default 89.9.
	float ViewRollMax;
	/// Field of view used when the view target gives none, degrees. Default 90.
	float DefaultFOV;

	/// Applies DeltaRot to OutViewRotation and clamps the result to the view limits; OutDeltaRot is consumed.
	virtual void ProcessViewRotation(float DeltaTime, FRotator& OutViewRotation, FRotator& OutDeltaRot);
	/// Clamps pitch to [MinPitch, MaxPitch] and stores it in [0, 360).
	virtual void LimitViewPitch(FRotator& ViewRotation, float InViewPitchMin, float InViewPitchMax);
	/// Clamps yaw to [MinYaw, MaxYaw] and stores it in [0, 360).
	virtual void LimitViewYaw(FRotator& ViewRotation, float InViewYawMin, float InViewYawMax);
	/// Clamps roll to [MinRoll, MaxRoll] and stores it in [0, 360).
	virtual void LimitViewRoll(FRotator& ViewRotation, float InViewRollMin, float InViewRollMax);

protected:
	/// Computes OutVT.POV from OutVT.Target.
	virtual void UpdateViewTarget(FTViewTarget& OutVT, float DeltaTime);

	/// The owning controller.
	UPROPERTY(Transient)
	TObjectPtr<APlayerController> PCOwner;

	/// Current view target.
	FTViewTarget ViewTarget;
	/// Target being blended to.
	FTViewTarget PendingViewTarget;
	/// Parameters of the last change.
	FViewTargetTransitionParams BlendParams;
	/// Seconds left in the blend.
	float BlendTimeToGo = 0.f;
	/// The view of the last update.
	FMinimalViewInfo CameraCachePOV;

private:
	static AActor* ResolveTarget(AActor* Target, APlayerController* Owner);
	bool bCameraPOVLocked = false;
};
