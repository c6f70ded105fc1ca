#include "TKVBaseActor.h"

#include "TKVSplatRules.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "Components/DirectionalLightComponent.h"
#include "Components/SceneCaptureComponent2D.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/DirectionalLight.h"
#include "Engine/Level.h"
#include "Engine/StaticMesh.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "EngineUtils.h"
#include "Materials/MaterialInstance.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/ConstructorHelpers.h"

namespace
{
	// Parameter names, made once instead of on every write.
	const FName MaterialName(TEXT("Material"));
	const FName SpriteMaterialName(TEXT("SpriteMaterial"));
	const FName MeshMaterialName(TEXT("MeshMaterial"));
	const FName MeshFlagName(TEXT("bMesh"));
	const FName SpriteFlagName(TEXT("bSprite"));
	const FName ShadowMapNearName(TEXT("ShadowMapNear"));
	const FName ShadowMapFarName(TEXT("ShadowMapFar"));
	const FName LightDirectionName(TEXT("LightDirection"));
	const FName ShadowOpacityName(TEXT("ShadowOpacity"));
	const FName PlayerLocationName(TEXT("PlayerLocation"));
	const FName PlayerForwardVectorName(TEXT("PlayerForwardVector"));
} // namespace

namespace
{
	// clang-format off
	const TCHAR* const NearShadowMapPath =
		TEXT("/Script/Engine.TextureRenderTarget2D'/TKVShadows/TKVShadows/Texture/RT_ShadowMapNearBase.RT_ShadowMapNearBase'");
	const TCHAR* const FarShadowMapPath =
		TEXT("/Script/Engine.TextureRenderTarget2D'/TKVShadows/TKVShadows/Texture/RT_ShadowMapFarBase.RT_ShadowMapFarBase'");
	// clang-format on
	const TCHAR* const SphereMeshPath = TEXT("/Engine/BasicShapes/Sphere.Sphere");

	/// A light direction change at or below this, per component, is not pushed to Niagara.
	constexpr double LightDirectionTolerance = 1e-4;

	bool IsEditorWorldType(EWorldType::Type WorldType)
	{
		return WorldType == EWorldType::Editor || WorldType == EWorldType::PIE ||
			   WorldType == EWorldType::EditorPreview;
	}
} // namespace

ATKVBaseActor::ATKVBaseActor()
{
	PrimaryActorTick.bCanEverTick = true;

	USceneComponent* Root = CreateDefaultSubobject<USceneComponent>(TEXT("RootComponent"));
	SetRootComponent(Root);

	GSNiagaraComponent = CreateDefaultSubobject<UNiagaraComponent>(TEXT("GSNiagaraComponent"));
	if (GSNiagaraComponent)
	{
		GSNiagaraComponent->SetupAttachment(Root);
	}
	PCNiagaraComponent = CreateDefaultSubobject<UNiagaraComponent>(TEXT("PCNiagaraComponent"));
	if (PCNiagaraComponent)
	{
		PCNiagaraComponent->SetupAttachment(Root);
	}

	SceneCaptureComponentNear = CreateDefaultSubobject<USceneCaptureComponent2D>(TEXT("SceneCaptureComponentNear"));
	if (SceneCaptureComponentNear)
	{
		SceneCaptureComponentNear->SetupAttachment(Root);
	}
	SceneCaptureComponentFar = CreateDefaultSubobject<USceneCaptureComponent2D>(TEXT("SceneCaptureComponentFar"));
	if (SceneCaptureComponentFar)
	{
		SceneCaptureComponentFar->SetupAttachment(Root);
	}
	// A virtual call from the constructor runs this class's version, as intended: the captures need it now.
	SetupShadowCapture(SceneCaptureComponentNear, NearShadowMapPath, OrthoWidthNear);
	SetupShadowCapture(SceneCaptureComponentFar, FarShadowMapPath, OrthoWidthFar);

	SceneCaptureComponentDynamic =
		CreateDefaultSubobject<USceneCaptureComponent2D>(TEXT("SceneCaptureComponentDynamic"));
	if (USceneCaptureComponent2D* Dynamic = SceneCaptureComponentDynamic)
	{
		Dynamic->SetupAttachment(Root);
		Dynamic->bCaptureEveryFrame = false;
		Dynamic->bCaptureOnMovement = false;
		Dynamic->OrthoWidth = OrthoWidthNear;
		Dynamic->ProjectionType = ECameraProjectionMode::Orthographic;
		Dynamic->bAutoCalculateOrthoPlanes = false;
		Dynamic->CaptureSource = SCS_SceneDepth;
		// Only the moving casters put on the show-only list are drawn into the dynamic map.
		Dynamic->PrimitiveRenderMode = PRM_UseShowOnlyList;
		TKVSplatRules::ApplyShadowShowFlags(Dynamic);
		Dynamic->bAlwaysPersistRenderingState = true;
		// Its render target is made at run time, at the resolution asked for then.
		Dynamic->TextureTarget = nullptr;
		Dynamic->SetVisibility(false, true);
	}

	BackgroundSphereComponent = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("BackgroundSphereComponent"));
	if (UStaticMeshComponent* Sphere = BackgroundSphereComponent)
	{
		// Attached to the splat component so that the sphere follows the splats.
		if (GSNiagaraComponent)
		{
			Sphere->SetupAttachment(GSNiagaraComponent);
		}
		static ConstructorHelpers::FObjectFinder<UStaticMesh> SphereMesh(SphereMeshPath);
		if (SphereMesh.Succeeded())
		{
			Sphere->SetStaticMesh(SphereMesh.Object);
		}
		Sphere->SetCollisionProfileName(TEXT("NoCollision"), true);
		Sphere->SetGenerateOverlapEvents(false);
		Sphere->SetCastShadow(false);
		Sphere->bReceivesDecals = false;
		Sphere->bAffectDistanceFieldLighting = false;
		Sphere->SetTranslucentSortPriority(-1000);
		Sphere->SetVisibility(false, true);
	}
}

ATKVBaseActor::~ATKVBaseActor() = default;

void ATKVBaseActor::SetupShadowCapture(USceneCaptureComponent2D* Capture, const FString& RenderTargetPath,
									   float OrthoWidth)
{
	if (!Capture)
	{
		return;
	}
	Capture->OrthoWidth = OrthoWidth;
	Capture->ProjectionType = ECameraProjectionMode::Orthographic;
	Capture->bAutoCalculateOrthoPlanes = false;

	if (!RenderTargetPath.IsEmpty())
	{
		// A finder per call: near and far pass different paths, so a cached static finder would give both the same.
		ConstructorHelpers::FObjectFinder<UTextureRenderTarget2D> RenderTarget(*RenderTargetPath);
		if (RenderTarget.Succeeded())
		{
			Capture->TextureTarget = RenderTarget.Object;
		}
	}

	// The actor queues every capture itself.
	Capture->bCaptureEveryFrame = false;
	Capture->bCaptureOnMovement = false;
	Capture->PrimitiveRenderMode = PRM_RenderScenePrimitives;
	Capture->CaptureSource = SCS_SceneDepth;
	TKVSplatRules::ApplyShadowShowFlags(Capture);
	Capture->bAlwaysPersistRenderingState = true;
}

void ATKVBaseActor::OnConstruction(const FTransform& Transform)
{
	Super::OnConstruction(Transform);

	const UWorld* World = GetWorld();
	const ULevel* Level = GetLevel();
	if (!bEditorInitialized && World && IsEditorWorldType(World->WorldType) && Level && Level->bIsVisible)
	{
		bEditorInitialized = true;
		bNeedsMaterialSetup = true;
	}

	// The instances are made once per editor load and saved with the level; a packaged game uses the saved ones.
	if (bNeedsMaterialSetup)
	{
		if (GSNiagaraComponent && MI_SplatBase)
		{
			MI_Splat_Dynamic = UMaterialInstanceDynamic::Create(MI_SplatBase, this);
			GSNiagaraComponent->SetVariableMaterial(MaterialName, MI_Splat_Dynamic);
		}
		if (PCNiagaraComponent && MI_PCSpriteBase && MI_PCMeshBase)
		{
			MI_PCSprite_Dynamic = UMaterialInstanceDynamic::Create(MI_PCSpriteBase, this);
			PCNiagaraComponent->SetVariableMaterial(SpriteMaterialName, MI_PCSprite_Dynamic);
			MI_PCMesh_Dynamic = UMaterialInstanceDynamic::Create(MI_PCMeshBase, this);
			PCNiagaraComponent->SetVariableMaterial(MeshMaterialName, MI_PCMesh_Dynamic);
		}
		if (TKVSplatRules::HasSystemAsset(PCNiagaraComponent))
		{
			PCNiagaraComponent->SetVariableBool(MeshFlagName, UseMesh);
			PCNiagaraComponent->SetVariableBool(SpriteFlagName, UseSprite);
		}
		if (!DirectionalLight)
		{
			DirectionalLight = FindDirectionalLight();
		}
		if (MI_Splat_Dynamic && DefaultShadowMapNear && DefaultShadowMapFar)
		{
			MI_Splat_Dynamic->SetTextureParameterValue(ShadowMapNearName, DefaultShadowMapNear);
			MI_Splat_Dynamic->SetTextureParameterValue(ShadowMapFarName, DefaultShadowMapFar);
			if (MI_PCSprite_Dynamic)
			{
				MI_PCSprite_Dynamic->SetTextureParameterValue(ShadowMapNearName, DefaultShadowMapNear);
				MI_PCSprite_Dynamic->SetTextureParameterValue(ShadowMapFarName, DefaultShadowMapFar);
			}
		}
		bNeedsMaterialSetup = false;
	}

	PushMainSplatData();
	PushNiagaraMaterialParams(GSNiagaraComponent, nullptr);
	EnsureChunkComponents();
	const bool bBackgroundActive = IsBackgroundSphereActive();
	UpdateChunkActivationAndVisibility(GSNiagaraComponent, ChunkGSComponents, bBackgroundActive);
	UpdateChunkActivationAndVisibility(PCNiagaraComponent, ChunkPCComponents, bBackgroundActive);
	UpdateBackgroundSphere();
}

ADirectionalLight* ATKVBaseActor::FindDirectionalLight() const
{
	const UWorld* World = GetWorld();
	if (!World)
	{
		return nullptr;
	}
	ADirectionalLight* FirstMet = nullptr;
	for (TActorIterator<ADirectionalLight> It(World); It; ++It)
	{
		ADirectionalLight* Light = *It;
		if (!FirstMet)
		{
			FirstMet = Light;
		}
		const UDirectionalLightComponent* LightComponent = Light->GetComponent();
		if (LightComponent && LightComponent->bAtmosphereSunLight && LightComponent->AtmosphereSunLightIndex == 0)
		{
			return Light;
		}
	}
	return FirstMet;
}

void ATKVBaseActor::BeginPlay()
{
	Super::BeginPlay();

	if (!DirectionalLight)
	{
		DirectionalLight = FindDirectionalLight();
	}
	LastLightDirection = FVector(0.0, 0.0, 0.0);
	ReportedIssues = 0;

	// bCaptureEveryFrame is left as saved: a level may have chosen it on purpose.
	for (USceneCaptureComponent2D* Capture :
		 {SceneCaptureComponentNear.Get(), SceneCaptureComponentFar.Get(), SceneCaptureComponentDynamic.Get()})
	{
		if (Capture)
		{
			Capture->bCaptureOnMovement = false;
			TKVSplatRules::ApplyShadowShowFlags(Capture);
		}
	}
	NearCaptureCache.Invalidate();
	FarCaptureCache.Invalidate();

	// In the editor a width edited on the capture component wins over the property.
	if (bEditorInitialized)
	{
		if (SceneCaptureComponentNear && SceneCaptureComponentNear->OrthoWidth != OrthoWidthNear)
		{
			OrthoWidthNear = SceneCaptureComponentNear->OrthoWidth;
		}
		if (SceneCaptureComponentFar && SceneCaptureComponentFar->OrthoWidth != OrthoWidthFar)
		{
			OrthoWidthFar = SceneCaptureComponentFar->OrthoWidth;
		}
	}

	if (GSNiagaraComponent)
	{
		GaussianSplatingNiagaraSystem = GSNiagaraComponent->GetAsset();
	}
	if (PCNiagaraComponent)
	{
		PointCloudNiagaraSystem = PCNiagaraComponent->GetAsset();
	}

	PushMainSplatData();
	// Begin play pushes the chunk data again but never creates chunk components: they come from construction.
	for (int32 Index = 0; Index < AdditionalChunks.Num(); ++Index)
	{
		const FTKVSplatChunk& Chunk = AdditionalChunks[Index];
		const int32 Count = TKVSplatRules::ChunkSplatCount(Chunk);
		if (ChunkGSComponents.IsValidIndex(Index) && TKVSplatRules::HasSystemAsset(ChunkGSComponents[Index]))
		{
			PushSplatChunkToNiagara(ChunkGSComponents[Index], Chunk, Count);
			TKVSplatRules::PushRotationAndScale(ChunkGSComponents[Index], Chunk);
		}
		if (ChunkPCComponents.IsValidIndex(Index) && TKVSplatRules::HasSystemAsset(ChunkPCComponents[Index]))
		{
			PushSplatChunkToNiagara(ChunkPCComponents[Index], Chunk, Count);
		}
	}

	// Emptied so that the first tick applies a fresh drawing order.
	ChunkOrder.Empty();
	ChunkSplitSides.Empty();
	UpdateBackgroundSphere();
	PushNiagaraMaterialParams(GSNiagaraComponent, nullptr);
	bLastPerformanceMode = bPerformanceMode;
}

void ATKVBaseActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	StopDynamicShadow();
	Super::EndPlay(EndPlayReason);
}

void ATKVBaseActor::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);

	const bool bBackgroundActive = IsBackgroundSphereActive();
	UpdateChunkActivationAndVisibility(GSNiagaraComponent, ChunkGSComponents, bBackgroundActive);
	UpdateChunkActivationAndVisibility(PCNiagaraComponent, ChunkPCComponents, bBackgroundActive);

	ReorderChunksForCamera();
	UpdateLightDirectionParams();
	UpdateShadowOpacityParams();

	if (!bShadow)
	{
		// Shadows off: no light parameters, no captures and no player parameters.
		StopShadowCaptures();
		return;
	}

	ShowShadowCaptures();
	UpdateDirectionalLightParam(DirectionalLight, MI_Splat_Dynamic);
	if (MI_PCSprite_Dynamic)
	{
		UpdateDirectionalLightParam(DirectionalLight, MI_PCSprite_Dynamic);
	}
	UpdateShadowCaptures();
	PushPlayerToNiagaraComponents();
}

void ATKVBaseActor::UpdateLightDirectionParams()
{
	if (!DirectionalLight)
	{
		return;
	}
	const USceneComponent* LightRoot = DirectionalLight->GetRootComponent();
	const FVector Direction = LightRoot ? LightRoot->GetForwardVector() : FVector(1.0, 0.0, 0.0);
	const bool bMoved = FMath::Abs(Direction.X - LastLightDirection.X) > LightDirectionTolerance ||
						FMath::Abs(Direction.Y - LastLightDirection.Y) > LightDirectionTolerance ||
						FMath::Abs(Direction.Z - LastLightDirection.Z) > LightDirectionTolerance;
	if (!bMoved)
	{
		return;
	}
	LastLightDirection = Direction;
	// Only the splat systems shade by the light; point clouds never take it.
	if (GSNiagaraComponent)
	{
		GSNiagaraComponent->SetVariableVec3(LightDirectionName, Direction);
	}
	for (UNiagaraComponent* Chunk : ChunkGSComponents)
	{
		if (TKVSplatRules::IsLive(Chunk))
		{
			Chunk->SetVariableVec3(LightDirectionName, Direction);
		}
	}
}

void ATKVBaseActor::UpdateShadowOpacityParams()
{
	if (bShadow == bLastShadow)
	{
		return;
	}
	bLastShadow = bShadow;
	const float Opacity = bShadow ? ShadowOpacity : 0.f;
	if (MI_Splat_Dynamic)
	{
		MI_Splat_Dynamic->SetScalarParameterValue(ShadowOpacityName, Opacity);
	}
	if (MI_PCSprite_Dynamic)
	{
		MI_PCSprite_Dynamic->SetScalarParameterValue(ShadowOpacityName, Opacity);
	}
}

void ATKVBaseActor::StopShadowCaptures()
{
	for (USceneCaptureComponent2D* Capture : {SceneCaptureComponentNear.Get(), SceneCaptureComponentFar.Get()})
	{
		if (Capture && Capture->GetVisibleFlag())
		{
			Capture->SetVisibility(false, true);
		}
	}
	NearCaptureCache.Invalidate();
	FarCaptureCache.Invalidate();
	StopDynamicShadow();
}

void ATKVBaseActor::ShowShadowCaptures()
{
	if (SceneCaptureComponentNear && !SceneCaptureComponentNear->GetVisibleFlag())
	{
		SceneCaptureComponentNear->SetVisibility(true, true);
	}
	const bool bFarVisible = !bPerformanceMode;
	if (SceneCaptureComponentFar && SceneCaptureComponentFar->GetVisibleFlag() != bFarVisible)
	{
		SceneCaptureComponentFar->SetVisibility(bFarVisible, true);
	}
}

void ATKVBaseActor::PushPlayerToNiagaraComponents()
{
	const APawn* Pawn = TKVSplatRules::GetPlayerPawn(GetWorld());
	if (!Pawn)
	{
		return;
	}
	const USceneComponent* Root = Pawn->GetRootComponent();
	const FVector Location = Root ? Root->GetComponentLocation() : FVector(0.0, 0.0, 0.0);
	const FVector Forward = Root ? Root->GetForwardVector() : FVector(1.0, 0.0, 0.0);
	auto PushLocation = [&Location](UNiagaraComponent* Component)
	{
		if (Component)
		{
			Component->SetVariableVec3(PlayerLocationName, Location);
		}
	};
	auto PushForward = [&Forward](UNiagaraComponent* Component)
	{
		if (Component)
		{
			Component->SetVariableVec3(PlayerForwardVectorName, Forward);
		}
	};
	// The same writes, in the same order, as SetPlayerLocationToNiagara and SetPlayerDirectionToNiagara per
	// component would make.
	PushLocation(GSNiagaraComponent);
	PushLocation(PCNiagaraComponent);
	PushForward(GSNiagaraComponent);
	PushForward(PCNiagaraComponent);
	for (UNiagaraComponent* Chunk : ChunkGSComponents)
	{
		PushLocation(Chunk);
		PushForward(Chunk);
	}
	for (UNiagaraComponent* Chunk : ChunkPCComponents)
	{
		PushLocation(Chunk);
		PushForward(Chunk);
	}
}
