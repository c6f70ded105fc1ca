#include "TKVShadowsTestFixture.h"

#include "TKVBaseActor.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "Components/DirectionalLightComponent.h"
#include "Engine/DirectionalLight.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/Package.h"

void FSplatWorldTest::SetUp()
{
	FDuskvaleTestWorld::SetUp();
	ASSERT_TRUE(StartEngine());

	// The point-cloud system's name holds "NS_PC" and the splat system's does not: the game tells them apart so.
	SplatSystem = NewObject<UNiagaraSystem>(GetTransientPackage(), TEXT("NS_GaussianSplats"));
	PointCloudSystem = NewObject<UNiagaraSystem>(GetTransientPackage(), TEXT("NS_PC_SplatPoints"));

	UMaterial* Base = NewObject<UMaterial>(GetTransientPackage(), TEXT("M_SplatTest"));
	SplatMaterial = NewObject<UMaterialInstanceConstant>(GetTransientPackage(), TEXT("MI_SplatTest"));
	SplatMaterial->SetParentEditorOnly(Base);
	SplatMaterial->SetScalarParameterValueEditorOnly(FMaterialParameterInfo(TEXT("EmissiveIntensity")), 2.5f);
	SpriteMaterial = NewObject<UMaterialInstanceConstant>(GetTransientPackage(), TEXT("MI_PCSpriteTest"));
	SpriteMaterial->SetParentEditorOnly(Base);
	MeshMaterial = NewObject<UMaterialInstanceConstant>(GetTransientPackage(), TEXT("MI_PCMeshTest"));
	MeshMaterial->SetParentEditorOnly(Base);
}

void FSplatWorldTest::TearDown()
{
	for (UWorld* Extra : ExtraWorlds)
	{
		Extra->EndWorld(EEndPlayReason::Quit);
	}
	ExtraWorlds.Empty();
	FDuskvaleTestWorld::TearDown();
}

ATKVBaseActor* FSplatWorldTest::SpawnSplat(const FSplatSetup& Setup, UWorld* InWorld, FName Name)
{
	UWorld* Target = InWorld ? InWorld : World();
	FActorSpawnParameters Params;
	Params.Name = Name;
	Params.bDeferConstruction = true;
	const FTransform Transform;
	ATKVBaseActor* Actor = Cast<ATKVBaseActor>(Target->SpawnActor(ATKVBaseActor::StaticClass(), &Transform, Params));
	if (!Actor)
	{
		ADD_FAILURE() << "the splat actor did not spawn";
		return nullptr;
	}
	Actor->GSNiagaraComponent->SetAsset(SplatSystem);
	Actor->PCNiagaraComponent->SetAsset(PointCloudSystem);
	if (Setup)
	{
		Setup(*Actor);
	}
	Actor->FinishSpawning(Transform);
	return Actor;
}

ADirectionalLight* FSplatWorldTest::SpawnLight(const FRotator& Rotation, bool bSun, int32 SunIndex)
{
	ADirectionalLight* Light = World()->SpawnActor<ADirectionalLight>(FVector::ZeroVector, Rotation);
	if (UDirectionalLightComponent* Component = Light ? Light->GetComponent() : nullptr)
	{
		Component->bAtmosphereSunLight = bSun;
		Component->AtmosphereSunLightIndex = SunIndex;
	}
	return Light;
}

UWorld* FSplatWorldTest::MakeWorld(EWorldType::Type WorldType, bool bBeginPlay)
{
	UWorld* Extra =
		UWorld::CreateWorld(WorldType, nullptr, FName(*FString::Printf(TEXT("SplatTestWorld%d"), ExtraWorlds.Num())));
	Extra->InitWorld();
	if (bBeginPlay)
	{
		Extra->BeginPlay();
	}
	ExtraWorlds.Add(Extra);
	return Extra;
}

UMaterialInstanceDynamic* FSplatWorldTest::MakeSavedInstance(UObject* Owner) const
{
	return UMaterialInstanceDynamic::Create(SplatMaterial, Owner);
}

void FSplatWorldTest::AddTwoChunks(ATKVBaseActor& Actor)
{
	FTKVSplatChunk Near;
	Near.TextureWidth = 64;
	Near.TextureHeight = 32;
	FTKVSplatChunk Far;
	Far.TextureWidth = 16;
	Far.TextureHeight = 16;
	Far.SortDistanceOffset = 5.f;
	Actor.AdditionalChunks = {Near, Far};
}
