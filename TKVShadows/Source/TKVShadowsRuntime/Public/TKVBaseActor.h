#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "TKVBaseActor.generated.h"

class ADirectionalLight;
class UMaterialInstance;
class UMaterialInstanceDynamic;
class UMaterialInterface;
class UNiagaraComponent;
class UNiagaraSystem;
class UPrimitiveComponent;
class USceneCaptureComponent2D;
class UStaticMeshComponent;
class UTexture2D;
class UTextureCube;
class UTextureRenderTarget2D;

/// One block of splat data held in four textures, with its size, count, bounds and sort offset.
USTRUCT(BlueprintType)
struct TKVSHADOWSRUNTIME_API FTKVSplatChunk
{
	GENERATED_BODY()

	/// Splat positions, Niagara "T_Pos".
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Splat")
	TObjectPtr<UTexture2D> PositionTexture = nullptr;

	/// Splat rotations, Niagara "T_Rotation" (splat components only).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Splat")
	TObjectPtr<UTexture2D> RotationTexture = nullptr;

	/// Splat scales, Niagara "T_Scale" (splat components only).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Splat")
	TObjectPtr<UTexture2D> ScaleTexture = nullptr;

	/// Splat colours, Niagara "T_Color".
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Splat")
	TObjectPtr<UTexture2D> ColorTexture = nullptr;

	/// Texture width in texels.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Splat")
	int32 TextureWidth = 1;

	/// Texture height in texels.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Splat")
	int32 TextureHeight = 1;

	/// Splats in the chunk; below 1 means width times height.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Splat")
	int32 SplatCount = 0;

	/// Lower corner of the position encoding.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Splat")
	FVector3f MinBoundsPos = FVector3f(-1.f, -1.f, -1.f);

	/// Upper corner of the position encoding.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Splat")
	FVector3f MaxBoundsPos = FVector3f(1.f, 1.f, 1.f);

	/// Chunk bounds in the splat component's space; zero and not valid by default.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Splat")
	FBox LocalBounds = FBox(ForceInit);

	/// Translucency sort offset; a value above 0 marks a background chunk.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Splat")
	float SortDistanceOffset = 0.f;
};

/// One node of a binary space partition over the draw slots. A child of 0 or more is a node index; a negative
/// child v is a leaf holding draw slot ~v (slot 0: the actor's own components, slot k: chunk k-1).
USTRUCT(BlueprintType)
struct TKVSHADOWSRUNTIME_API FTKVChunkSplit
{
	GENERATED_BODY()

	/// Split plane normal in the splat component's space.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Chunks")
	FVector3f PlaneNormal = FVector3f(1.f, 0.f, 0.f);

	/// A point p is in front when dot(PlaneNormal, p) - PlaneDistance is positive.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Chunks")
	float PlaneDistance = 0.f;

	/// Child on the negative side.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Chunks")
	int32 Back = -1;

	/// Child on the positive side.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Chunks")
	int32 Front = -1;
};

/// The placement of one shadow capture. Invalidating it clears only the valid flag.
struct FShadowCaptureCache
{
	/// Texel-snapped centre of the captured square (world, cm).
	FVector Center = FVector(0.0, 0.0, 0.0);
	/// Light rotation of the capture.
	FQuat Rotation = FQuat::Identity;
	/// Capture width in cm.
	float OrthoWidth = 0.f;
	/// Whether the fields describe the last capture.
	bool bValid = false;

	/// Marks the placement as stale so the next update recaptures.
	void Invalidate() { bValid = false; }
};

/**
 * A Gaussian-splat scene: splat data held in textures is handed to a splat and a point-cloud Niagara component
 * (plus one cloned pair per additional chunk), and the splats are shadowed from the directional light by
 * orthographic depth captures that follow the player.
 *
 * The demo game reaches this class only by name: the class name "TKVBaseActor", the property MI_SplatBase, the
 * system-asset names of its Niagara components and the names of its static-mesh components. Keep them stable.
 */
UCLASS(config = Engine)
class TKVSHADOWSRUNTIME_API ATKVBaseActor : public AActor
{
	GENERATED_BODY()

public:
	ATKVBaseActor();
	virtual ~ATKVBaseActor() override;

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void OnConstruction(const FTransform& Transform) override;

	/// Configures one static shadow capture: orthographic scene depth at OrthoWidth (cm), render target looked up by
	/// RenderTargetPath (empty: none), captured only on request. Nothing for a null capture.
	virtual void SetupShadowCapture(USceneCaptureComponent2D* Capture, const FString& RenderTargetPath,
									float OrthoWidth);

	// Components

	/// Draws the splats.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Instanced, Category = "Components")
	TObjectPtr<UNiagaraComponent> GSNiagaraComponent;

	/// Draws the same data as a point cloud.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Instanced, Category = "Components")
	TObjectPtr<UNiagaraComponent> PCNiagaraComponent;

	/// Near depth capture along the light.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Instanced, Category = "Components")
	TObjectPtr<USceneCaptureComponent2D> SceneCaptureComponentNear;

	/// Far depth capture along the light.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Instanced, Category = "Components")
	TObjectPtr<USceneCaptureComponent2D> SceneCaptureComponentFar;

	/// Depth capture of moving shadow casters (performance mode).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Instanced, Category = "Components")
	TObjectPtr<USceneCaptureComponent2D> SceneCaptureComponentDynamic;

	/// Sphere that stands in for the background chunks in performance mode.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Instanced, Category = "Components")
	TObjectPtr<UStaticMeshComponent> BackgroundSphereComponent;

	// Shadows

	/// One cached near capture plus a dynamic capture instead of near and far captures. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Shadow")
	bool bPerformanceMode = false;

	/// Shadows on or off. Default true.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Shadow")
	bool bShadow = true;

	/// The light that casts the splat shadows; found at construction and begin play when empty.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Shadow")
	TObjectPtr<ADirectionalLight> DirectionalLight;

	/// Material scalar "ShadowOpacity" while shadows are on. Default 1.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Interp, Category = "Shadow")
	float ShadowOpacity = 1.f;

	/// Not read. Default (0, 0, 0, 1).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Interp, Category = "Shadow")
	FLinearColor ShadowColor = FLinearColor(0.f, 0.f, 0.f, 1.f);

	/// Near capture width in performance mode (cm), at least 100. Default 8000.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Shadow")
	float ShadowRange = 8000.f;

	/// Niagara "DirectionalStrength" in performance mode (else 0). Default 1.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Shadow")
	float DirectionalStrength = 1.f;

	/// Light rotation in degrees that forces a static recapture. Default 0.5.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Shadow")
	float ShadowRecaptureAngle = 0.5f;

	/// Sideways player movement, as a fraction of the capture width, that forces a static recapture. Default 0.25.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Shadow")
	float ShadowRecaptureDistance = 0.25f;

	/// Material scalar of the same name. Default 2.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, AdvancedDisplay, Category = "Shadow")
	float ShadowCenterTierTexels = 2.f;

	/// Material scalar of the same name. Default 6.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, AdvancedDisplay, Category = "Shadow")
	float ShadowPixelTierTexels = 6.f;

	/// Dynamic capture width (cm), at least 100. Default 2500.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Shadow")
	float DynamicShadowRange = 2500.f;

	/// Side of the square dynamic render target in texels. Default 1024.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Shadow")
	int32 DynamicShadowResolution = 1024;

	/// Seconds of game time between scans for moving shadow casters. Default 0.25.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Shadow")
	float MovingObjectScanInterval = 0.25f;

	// Background sphere

	/// Allows the background sphere. Default true.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Background")
	bool bUseBackgroundSphere = true;

	/// Not read. Default 2048.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Background")
	int32 BackgroundCubeSize = 2048;

	/// Background material override; empty uses the plug-in's default material.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Background")
	TObjectPtr<UMaterialInterface> BackgroundSphereMaterial;

	/// Background colour cube map.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Background")
	TObjectPtr<UTextureCube> BackgroundColorCube;

	/// Background coverage cube map.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Background")
	TObjectPtr<UTextureCube> BackgroundCoverageCube;

	/// Sphere centre relative to the splat component, used when BackgroundRadius > 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Background")
	FVector BackgroundCenter = FVector(0.0, 0.0, 0.0);

	/// Sphere radius in cm; 0 derives centre and radius from the background chunks. Default 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Background")
	float BackgroundRadius = 0.f;

	// Shadow maps

	/// Near capture width outside performance mode (cm). Default 2000.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Shadow")
	float OrthoWidthNear = 2000.f;

	/// Far capture width (cm). Default 12500.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Shadow")
	float OrthoWidthFar = 12500.f;

	/// Material scalar "ShadowBiasNear". Default 8.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Shadow")
	float ShadowBiasNear = 8.f;

	/// Material scalar "ShadowMaskFalloffNear". Default 0.9.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Shadow")
	float ShadowMaskFalloffNear = 0.9f;

	/// Material scalar "ShadowMaskContrastNear". Default 2.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Shadow")
	float ShadowMaskContrastNear = 2.f;

	/// Material texture "ShadowMapNear" at material set-up.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, AdvancedDisplay, Category = "Shadow")
	TObjectPtr<UTextureRenderTarget2D> DefaultShadowMapNear;

	/// Material scalar "ShadowBiasFar". Default 30.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Shadow")
	float ShadowBiasFar = 30.f;

	/// Material scalar "ShadowMaskFalloffFar". Default 0.9.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Shadow")
	float ShadowMaskFalloffFar = 0.9f;

	/// Material scalar "ShadowMaskContrastFar". Default 2.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Shadow")
	float ShadowMaskContrastFar = 2.f;

	/// Material texture "ShadowMapFar" at material set-up and outside performance mode (empty: the far capture's
	/// render target outside performance mode).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, AdvancedDisplay, Category = "Shadow")
	TObjectPtr<UTextureRenderTarget2D> DefaultShadowMapFar;

	// Gaussian splats

	/// Set at begin play to the splat component's system asset; not read.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Interp, Category = "Splat")
	TObjectPtr<UNiagaraSystem> GaussianSplatingNiagaraSystem;

	/// Parent of the splat material instance; the demo game reads it by name.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Splat")
	TObjectPtr<UMaterialInstance> MI_SplatBase;

	/// The splat material instance; saved with the level (not transient).
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, AdvancedDisplay, Category = "Splat")
	TObjectPtr<UMaterialInstanceDynamic> MI_Splat_Dynamic;

	/// Not read.
	UPROPERTY(BlueprintReadOnly, Category = "Splat")
	TObjectPtr<UMaterialInstance> DefaultMI_SplatBase;

	/// Not read.
	UPROPERTY(BlueprintReadOnly, Category = "Splat")
	TObjectPtr<UTexture2D> DefaultGSColorTexture;

	/// Splat colours.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Splat")
	TObjectPtr<UTexture2D> GSColorTexture;

	/// Not read.
	UPROPERTY(BlueprintReadOnly, Category = "Splat")
	TObjectPtr<UTexture2D> DefaultGSPositionTexture;

	/// Splat positions.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Splat")
	TObjectPtr<UTexture2D> GSPositionTexture;

	/// Not read.
	UPROPERTY(BlueprintReadOnly, Category = "Splat")
	TObjectPtr<UTexture2D> DefaultGSRotationTexture;

	/// Splat rotations.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Splat")
	TObjectPtr<UTexture2D> GSRotationTexture;

	/// Not read.
	UPROPERTY(BlueprintReadOnly, Category = "Splat")
	TObjectPtr<UTexture2D> DefaultGSScaleTexture;

	/// Splat scales.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Splat")
	TObjectPtr<UTexture2D> GSScaleTexture;

	/// Width of the splat textures in texels. Default 1.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Interp, AdvancedDisplay, Category = "Splat")
	int32 TextureWidth = 1;

	/// Height of the splat textures in texels. Default 1.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Interp, AdvancedDisplay, Category = "Splat")
	int32 TextureHeight = 1;

	/// Upper corner of the position encoding. Default (1, 1, 1).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Interp, AdvancedDisplay, Category = "Splat")
	FVector3f MaxBoundsPos = FVector3f(1.f, 1.f, 1.f);

	/// Lower corner of the position encoding. Default (-1, -1, -1).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Interp, AdvancedDisplay, Category = "Splat")
	FVector3f MinBoundsPos = FVector3f(-1.f, -1.f, -1.f);

	/// Number of splats; below 1 means width times height. Default 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Splat")
	int32 SplatCount = 0;

	/// Local bounds of the actor's own splats; zero and not valid by default.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, AdvancedDisplay, Category = "Splat")
	FBox SplatBounds = FBox(ForceInit);

	/// Fixed Niagara bounds equal the splat bounds (else widened by 1e7 cm on every side). Default true.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Splat")
	bool bCullWithSplatBounds = true;

	// Chunks

	/// Further chunks of splat data; each gets a cloned splat and point-cloud component.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "Chunks")
	TArray<FTKVSplatChunk> AdditionalChunks;

	/// Partition of the draw slots for camera ordering; root is node 0.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, AdvancedDisplay, Category = "Chunks")
	TArray<FTKVChunkSplit> ChunkSplits;

	/// Sort-offset step between consecutive chunks in the camera order (cm). Default 0.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, AdvancedDisplay, Category = "Chunks")
	float ChunkSortGap = 0.f;

	/// Enables camera ordering of the chunks. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Chunks")
	bool bReorderChunksForCamera = false;

	/// Hides chunks whose sort offset is positive. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Chunks")
	bool bHideBackgroundChunks = false;

	/// One splat component per chunk, index-aligned with AdditionalChunks; entries may be null.
	UPROPERTY(VisibleInstanceOnly, BlueprintReadOnly, Instanced, AdvancedDisplay, Category = "Chunks")
	TArray<TObjectPtr<UNiagaraComponent>> ChunkGSComponents;

	/// One point-cloud component per chunk, index-aligned with AdditionalChunks; entries may be null.
	UPROPERTY(VisibleInstanceOnly, BlueprintReadOnly, Instanced, AdvancedDisplay, Category = "Chunks")
	TArray<TObjectPtr<UNiagaraComponent>> ChunkPCComponents;

	// Point cloud

	/// Set at begin play to the point-cloud component's system asset; not read.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Interp, Category = "PointCloud")
	TObjectPtr<UNiagaraSystem> PointCloudNiagaraSystem;

	/// Niagara "bMesh". Default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Interp, Category = "PointCloud")
	bool UseMesh = false;

	/// Niagara "bSprite". Default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Interp, Category = "PointCloud")
	bool UseSprite = false;

	/// Niagara "PointCloudScale". Default 1.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Interp, Category = "PointCloud")
	float PointCloudScaleFactor = 1.f;

	/// Not read.
	UPROPERTY(BlueprintReadOnly, Category = "PointCloud")
	TObjectPtr<UMaterialInstance> DefaultMI_PCSpriteBase;

	/// Parent of the point-sprite material instance.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "PointCloud")
	TObjectPtr<UMaterialInstance> MI_PCSpriteBase;

	/// Point-sprite material instance; gets the splat instance's shadow parameters; saved with the level.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, AdvancedDisplay, Category = "PointCloud")
	TObjectPtr<UMaterialInstanceDynamic> MI_PCSprite_Dynamic;

	/// Not read.
	UPROPERTY(BlueprintReadOnly, Category = "PointCloud")
	TObjectPtr<UMaterialInstance> DefaultMI_PCMeshBase;

	/// Parent of the point-mesh material instance.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, AdvancedDisplay, Category = "PointCloud")
	TObjectPtr<UMaterialInstance> MI_PCMeshBase;

	/// Point-mesh material instance (no shadow parameters); saved with the level.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, AdvancedDisplay, Category = "PointCloud")
	TObjectPtr<UMaterialInstanceDynamic> MI_PCMesh_Dynamic;

	// Callable functions

	/// Has no effect.
	UFUNCTION()
	void RecaptureBackground();

	/// Forces both static captures on the next tick that gets past the light and pawn checks.
	UFUNCTION(BlueprintCallable, Category = "Shadow")
	void RefreshShadow();

	/// Writes "PlayerForwardVector" (the player pawn root's forward vector) on one Niagara component.
	UFUNCTION(BlueprintCallable, Category = "Splat")
	void SetPlayerDirectionToNiagara(UNiagaraComponent* NiagaraComponentIn);

	/// Writes "PlayerLocation" (the player pawn root's world location) on one Niagara component.
	UFUNCTION(BlueprintCallable, Category = "Splat")
	void SetPlayerLocationToNiagara(UNiagaraComponent* NiagaraComponentIn);

	/// Writes the light's forward and right axes on one material instance; reports a missing light or instance.
	UFUNCTION(BlueprintCallable, Category = "Shadow")
	void UpdateDirectionalLightParam(ADirectionalLight* DirectionalLightIn,
									 UMaterialInstanceDynamic* MI_Splat_DynamicIn);

	/// Places and captures two given captures once behind the player along the light, without caches or snapping.
	UFUNCTION(BlueprintCallable, Category = "Shadow")
	void UpdateShadowMap(ADirectionalLight* DirectionalLightIn, UMaterialInstanceDynamic* MI_Splat_DynamicIn,
						 USceneCaptureComponent2D* SceneCaptureComponentNearIn,
						 USceneCaptureComponent2D* SceneCaptureComponentFarIn, float OrthoWidthNearIn,
						 float OrthoWidthFarIn);

protected:
	/// The first directional light that is the atmosphere sun light with index 0, else the first one met, else null.
	ADirectionalLight* FindDirectionalLight() const;

	// Splat data to Niagara and chunk components

	/// Pushes one chunk with Count splats to Component (textures, sizes, bounds, fixed bounds, sort offset).
	void PushSplatChunkToNiagara(UNiagaraComponent* Component, const FTKVSplatChunk& Chunk, int32 Count);
	/// Pushes the actor's own splat data to its main components.
	void PushMainSplatData();
	/// Pushes materials and settings to a splat component and/or a point-cloud component (either may be null).
	void PushNiagaraMaterialParams(UNiagaraComponent* SplatComponent, UNiagaraComponent* PointCloudComponent);
	/// Creates one chunk clone of Template named "<BaseName>_ChunkNN"; null when Template has no system asset.
	UNiagaraComponent* CreateChunkComponent(UNiagaraComponent* Template, const FString& BaseName, int32 Number);
	/// Makes the chunk component arrays match AdditionalChunks (rebuilding only when needed), then syncs them.
	void EnsureChunkComponents();
	/// Brings one chunk clone in line with its template and chunk.
	void SyncChunkComponent(UNiagaraComponent* ChunkComponent, UNiagaraComponent* Template, const FTKVSplatChunk& Chunk,
							bool bSplatComponent);
	/// SyncChunkComponent over every chunk, then the mirror.
	void SyncChunkComponents();
	/// Mirrors Main's activation, visibility and hidden-in-game state onto its clones.
	void UpdateChunkActivationAndVisibility(UNiagaraComponent* Main,
											const TArray<TObjectPtr<UNiagaraComponent>>& ChunkComponents,
											bool bBackgroundActive);

	// Camera-ordered chunk drawing

	/// Orders the draw slots back to front from the camera through ChunkSplits.
	void ReorderChunksForCamera();
	/// Stores Order and gives each slot's components its translucency sort offset.
	void ApplyChunkOrder(const TArray<int32>& Order);

	// Background sphere

	/// Whether the background sphere replaces the background chunks now.
	bool IsBackgroundSphereActive();
	/// The material for the background sphere (the override, else the plug-in's default), or null.
	UMaterialInterface* GetBackgroundSphereMaterial();
	/// Applies the sphere's activity, placement, scale, material and visibility.
	void UpdateBackgroundSphere();

	// Static shadow captures

	/// Per-tick driver of the shadow captures.
	void UpdateShadowCaptures();
	/// Places one static capture CaptureWidth (cm) wide around PlayerLocation, LightOffset (cm) along the light of
	/// rotation LightRotation, and queues it when bForce or when the light or the player moved enough; true when
	/// queued.
	bool UpdateStaticCapture(USceneCaptureComponent2D* Capture, FShadowCaptureCache& Cache, float CaptureWidth,
							 float LightOffset, const FQuat& LightRotation, const FVector& PlayerLocation, bool bForce);
	/// Rebuilds the capture's hidden-component list.
	void UpdateHiddenMovables(USceneCaptureComponent2D* Capture);
	/// Writes the shadow-map parameters on one material instance.
	void SetShadowMaterialParams(UMaterialInstanceDynamic* MID);

	// Dynamic shadow capture

	/// Places the dynamic capture around PlayerLocation along the light of rotation LightRotation; true when it moved
	/// or changed width.
	bool UpdateDynamicCapturePlacement(const FQuat& LightRotation, const FVector& PlayerLocation);
	/// Refills MovingComponents with the moving casters near the light ray through the cache centre.
	void ScanMovingObjects(const FShadowCaptureCache& Cache);
	/// Makes sure the dynamic target exists, refreshes the show-only list when asked and queues a capture on change.
	void UpdateDynamicShadowCapture(bool bRefresh, bool bForce);
	/// Switches the dynamic shadow off.
	void StopDynamicShadow();
	/// Writes the dynamic-map parameters on one material instance.
	void SetDynamicShadowMaterialParams(UMaterialInstanceDynamic* MID);
	/// Side of the dynamic render target in texels: DynamicShadowResolution clamped to [1, the engine's maximum
	/// texture dimension].
	int32 GetDynamicShadowSide() const;

	// Configuration reports

	/// Shows "TKV Rerovez, <actor>: <Text>" once per begin play for that problem bit.
	void ReportIssueOnce(uint8 IssueBit, const FString& Text);

private:
	friend struct FTKVBaseActorTestAccess;

	// Run-time state (not saved; reset by the constructor)

	/// The first construction in an editor world has happened.
	bool bEditorInitialized = false;
	/// The next construction creates the material instances.
	bool bNeedsMaterialSetup = false;
	/// Light forward vector last pushed to Niagara.
	FVector LastLightDirection = FVector(0.0, 0.0, 0.0);
	/// Placement of the last near capture.
	FShadowCaptureCache NearCaptureCache;
	/// Placement of the last far capture.
	FShadowCaptureCache FarCaptureCache;
	/// Set by RefreshShadow: force both static captures on the next tick.
	bool bRefreshRequested = false;
	/// bPerformanceMode as last seen by the tick.
	bool bLastPerformanceMode = false;
	/// bShadow as last seen by the tick.
	bool bLastShadow = true;
	/// Moving shadow casters found by the last scan.
	TArray<TWeakObjectPtr<UPrimitiveComponent>> MovingComponents;
	/// World time (s) of the next moving-object scan.
	double NextMovingScanTime = 0.0;
	/// The dynamic shadow is running.
	bool bDynamicShadowActive = false;
	/// The last dynamic capture had casters to show.
	bool bDynamicHadObjects = false;
	/// Placement of the dynamic capture.
	FShadowCaptureCache DynamicCaptureCache;
	/// World transforms of the shown casters at the last check.
	TArray<FTransform> LastMovingTransforms;
	/// Pose sums (Sx, Sy, Sz, W) of the shown casters at the last check.
	TArray<FVector4> LastMovingPoseSums;
	/// Camera side per split node (+1 front, -1 back, 0 undecided).
	TArray<int8> ChunkSplitSides;
	/// Last applied drawing order of draw slots, far to near.
	TArray<int32> ChunkOrder;
	/// Configuration problems already reported since begin play (1 light, 2 pawn, 4 material).
	uint8 ReportedIssues = 0;

	// The phases of Tick, in the order it runs them.
	void UpdateLightDirectionParams();
	void UpdateShadowOpacityParams();
	void StopShadowCaptures();
	void ShowShadowCaptures();
	/// The player's location and forward vector to every splat and point-cloud component: the player is looked up
	/// once for all of them.
	void PushPlayerToNiagaraComponents();

	/// The dynamic capture's render target, created at run time.
	UPROPERTY(Transient)
	TObjectPtr<UTextureRenderTarget2D> DynamicShadowMap;

	/// The background sphere's material instance.
	UPROPERTY(Transient)
	TObjectPtr<UMaterialInstanceDynamic> BackgroundSphereDynamic;
};
