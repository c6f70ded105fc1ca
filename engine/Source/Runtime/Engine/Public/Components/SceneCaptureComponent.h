#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "ShowFlags.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Headless/RenderRecordLog.h"
#include "SceneCaptureComponent.generated.h"

class AActor;
class UPrimitiveComponent;
class UWorld;
class UTextureRenderTarget2D;

/// Which primitives a scene capture draws.
UENUM(BlueprintType)
enum ESceneCapturePrimitiveRenderMode : int
{
	/// The old behaviour: scene primitives minus the hidden lists.
	PRM_LegacySceneCapture,
	/// Every scene primitive except the hidden components and actors.
	PRM_RenderScenePrimitives,
	/// Only the show-only components and actors.
	PRM_UseShowOnlyList,
};

/// What a scene capture writes into its target.
UENUM(BlueprintType)
enum ESceneCaptureSource : int
{
	SCS_SceneColorHDR,
	SCS_SceneColorHDRNoAlpha,
	SCS_FinalColorLDR,
	SCS_SceneColorSceneDepth,
	SCS_SceneDepth,
	SCS_DeviceDepth,
	SCS_Normal,
	SCS_BaseColor,
	SCS_FinalColorHDR,
	SCS_FinalToneCurveHDR,
};

/// One capture request as it was made: where the capture stood, what it would draw and into what. Kept so tests
/// (and a later texel fill) see each request's own state, not the component's current one.
struct FSceneCaptureRequest
{
	/// The component's world location at request time (cm).
	FVector Location = FVector(0.0, 0.0, 0.0);
	/// The component's world rotation at request time.
	FRotator Rotation = FRotator(0.0, 0.0, 0.0);
	/// The same rotation as a quaternion.
	FQuat Quat = FQuat::Identity;
	/// Orthographic view width (cm) at request time (2D captures; 0 otherwise).
	float OrthoWidth = 0.f;
	/// Horizontal field of view (degrees) at request time (2D captures).
	float FOVAngle = 90.f;
	/// True for an orthographic view.
	bool bOrthographic = false;
	/// Capture source at request time.
	ESceneCaptureSource CaptureSource = SCS_SceneColorHDR;
	/// Primitive render mode at request time.
	ESceneCapturePrimitiveRenderMode PrimitiveRenderMode = PRM_RenderScenePrimitives;
	/// The render target (null when the capture had none).
	TWeakObjectPtr<UTextureRenderTarget2D> TextureTarget;
	/// A copy of the show-only list at request time.
	TArray<TWeakObjectPtr<UPrimitiveComponent>> ShowOnlyComponents;
	/// A copy of the hidden list at request time.
	TArray<TWeakObjectPtr<UPrimitiveComponent>> HiddenComponents;
	/// True for CaptureScene (immediate), false for CaptureSceneDeferred.
	bool bImmediate = false;
	/// Whether the engine would render it: the component is in a world and visible. Requests are recorded either way.
	bool bWouldRender = false;
	/// The world's game time at request time (s); 0 without a world.
	double WorldTimeSeconds = 0.0;
	/// The world the capture was in (null without one); a texel fill draws its primitives.
	TWeakObjectPtr<UWorld> World;
	/// The capture's show flags at request time.
	FEngineShowFlags ShowFlags = FEngineShowFlags(ESFIM_Game);
};

/**
 * Base of components that render the scene into a texture. Nothing is rendered headless: each capture request is
 * counted and recorded with the capture's state at that moment (the most recent 256 are kept).
 */
UCLASS(Abstract)
class ENGINE_API USceneCaptureComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	USceneCaptureComponent();

	/// Which primitives are drawn; default PRM_RenderScenePrimitives.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SceneCapture")
	TEnumAsByte<ESceneCapturePrimitiveRenderMode> PrimitiveRenderMode = PRM_RenderScenePrimitives;

	/// What is written; default SCS_SceneColorHDR.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SceneCapture")
	TEnumAsByte<ESceneCaptureSource> CaptureSource = SCS_SceneColorHDR;

	/// Whether the engine captures every frame by itself; held only. Default true, as the engine's.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SceneCapture")
	bool bCaptureEveryFrame = true;

	/// Whether the engine captures whenever the component moves; held only. Default true, as the engine's.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SceneCapture")
	bool bCaptureOnMovement = true;

	/// Whether rendering state persists between captures; held only. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SceneCapture")
	bool bAlwaysPersistRenderingState = false;

	/// Components not drawn (weak: destroyed entries stop resolving).
	UPROPERTY(BlueprintReadWrite, Category = "SceneCapture")
	TArray<TWeakObjectPtr<UPrimitiveComponent>> HiddenComponents;

	/// Actors not drawn.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SceneCapture")
	TArray<TObjectPtr<AActor>> HiddenActors;

	/// The only components drawn in PRM_UseShowOnlyList.
	UPROPERTY(BlueprintReadWrite, Category = "SceneCapture")
	TArray<TWeakObjectPtr<UPrimitiveComponent>> ShowOnlyComponents;

	/// The only actors drawn in PRM_UseShowOnlyList.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "SceneCapture")
	TArray<TObjectPtr<AActor>> ShowOnlyActors;

	/// The rendering features drawn; game defaults.
	FEngineShowFlags ShowFlags = FEngineShowFlags(ESFIM_Game);

	/// Adds a component to the hidden list (once).
	UFUNCTION(BlueprintCallable, Category = "Rendering|SceneCapture")
	void HideComponent(UPrimitiveComponent* InComponent);
	/// Adds a component to the show-only list (once).
	UFUNCTION(BlueprintCallable, Category = "Rendering|SceneCapture")
	void ShowOnlyComponent(UPrimitiveComponent* InComponent);
	/// Empties the show-only components and actors.
	UFUNCTION(BlueprintCallable, Category = "Rendering|SceneCapture")
	void ClearShowOnlyComponents();
	/// Empties the hidden components and actors.
	UFUNCTION(BlueprintCallable, Category = "Rendering|SceneCapture")
	void ClearHiddenComponents();

	// Records of requests (tests)

	/// Requests made through CaptureSceneDeferred.
	int32 GetDeferredCaptureCount() const { return DeferredCaptureCount; }
	/// Requests made through CaptureScene.
	int32 GetImmediateCaptureCount() const { return ImmediateCaptureCount; }
	/// Every request, deferred and immediate.
	int32 GetCaptureRequestCount() const { return DeferredCaptureCount + ImmediateCaptureCount; }
	/// The most recent requests, oldest first (up to 256).
	const TRenderRecordLog<FSceneCaptureRequest>& GetCaptureRequests() const { return CaptureRequests; }
	/// The newest request, or null when none was made.
	const FSceneCaptureRequest* GetLastCaptureRequest() const { return CaptureRequests.Last(); }
	/// Forgets the counts and records.
	void ResetCaptureRecords();

protected:
	/// Fills the request fields every capture shares (placement, lists, world state).
	void FillCommonRequest(FSceneCaptureRequest& Request, bool bImmediate) const;
	/// Counts and keeps a request.
	void RecordRequest(const FSceneCaptureRequest& Request);

private:
	int32 DeferredCaptureCount = 0;
	int32 ImmediateCaptureCount = 0;
	TRenderRecordLog<FSceneCaptureRequest> CaptureRequests{256};
};
