#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraTypes.h"
#include "Components/SceneComponent.h"
#include "CameraComponent.generated.h"

/**
 * A camera placed in an actor's component tree. When its actor is a player's view target, the camera manager
 * takes the view from the first active camera component: its world location and rotation, field of view and
 * post-process settings.
 */
UCLASS(ClassGroup = Camera, meta = (BlueprintSpawnableComponent))
class ENGINE_API UCameraComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UCameraComponent();

	/// Horizontal field of view, degrees, 5..170 in use. Default 90.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = CameraSettings)
	float FieldOfView;
	/// Width over height when bConstrainAspectRatio is set. Default 16:9.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = CameraSettings)
	float AspectRatio;
	/// Letterbox the view to AspectRatio. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = CameraSettings)
	uint32 bConstrainAspectRatio : 1;
	/// Follow the owning pawn's view (control) rotation when a local player controls it. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = CameraSettings)
	uint32 bUsePawnControlRotation : 1;
	/// Weight of PostProcessSettings, 0..1. Default 1.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = PostProcess)
	float PostProcessBlendWeight;
	/// Post-process settings; only the blendables list is kept.
	FPostProcessSettings PostProcessSettings;

	/// Sets FieldOfView, degrees.
	UFUNCTION(BlueprintCallable, Category = Camera)
	virtual void SetFieldOfView(float InFieldOfView) { FieldOfView = InFieldOfView; }
	/// Sets AspectRatio.
	UFUNCTION(BlueprintCallable, Category = Camera)
	void SetAspectRatio(float InAspectRatio) { AspectRatio = InAspectRatio; }
	/// Sets bConstrainAspectRatio.
	UFUNCTION(BlueprintCallable, Category = Camera)
	void SetConstraintAspectRatio(bool bInConstrainAspectRatio) { bConstrainAspectRatio = bInConstrainAspectRatio; }
	/// Sets bUsePawnControlRotation.
	UFUNCTION(BlueprintCallable, Category = Camera)
	void SetUsePawnControlRotation(bool bInUsePawnControlRotation)
	{
		bUsePawnControlRotation = bInUsePawnControlRotation;
	}
	/// Appends a post-process blendable with its weight.
	UFUNCTION(BlueprintCallable, Category = Camera)
	void AddOrUpdateBlendable(UObject* InBlendableObject, float InWeight = 1.f);
	/// Removes a post-process blendable.
	UFUNCTION(BlueprintCallable, Category = Camera)
	void RemoveBlendable(UObject* InBlendableObject) { PostProcessSettings.RemoveBlendable(InBlendableObject); }

	/// The camera's view this frame. With bUsePawnControlRotation and a local player controlling the owning pawn,
	/// the component first turns to the pawn's view rotation (as the engine does).
	virtual void GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView);
};
