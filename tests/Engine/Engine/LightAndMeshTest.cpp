/*
 * Checks the state held by light, static mesh and skinned mesh components: clamped setters, light
 * direction, material slots, bone transforms and lighting channels. The light and static mesh
 * cases create their own UWorld, spawn an actor and work on the component it exposes, while the
 * skeletal case builds its component in the transient package without a world. Results are read
 * straight after the setter, so a change must be visible without a tick or a drawn frame.
 */
#include <gtest/gtest.h>

#include "Components/DirectionalLightComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SpotLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/DirectionalLight.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/SpotLight.h"
#include "Engine/StaticMesh.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/World.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/Package.h"

// A pitch of -90 turns the forward vector from +X to straight down, (0, 0, -1), with a tolerance
// for trigonometric rounding. The light component is also the actor's root, so rotating the actor
// aims the light.
TEST(LightTest, DirectionalLightShinesAlongItsForwardVector)
{
	UWorld* World = UWorld::CreateWorld(EWorldType::Game);
	ADirectionalLight* Sun = World->SpawnActor<ADirectionalLight>(FVector(0.0, 0.0, 0.0), FRotator(-90.0, 0.0, 0.0));
	ASSERT_NE(Sun, nullptr);
	UDirectionalLightComponent* Light = Sun->GetComponent();
	ASSERT_NE(Light, nullptr);
	EXPECT_EQ(Sun->GetLightComponent(), Light);
	EXPECT_EQ(Sun->GetRootComponent(), Light);
	EXPECT_TRUE(Light->GetDirection().Equals(FVector(0.0, 0.0, -1.0), 1e-9));
	EXPECT_EQ(Light->Mobility, EComponentMobility::Stationary);

	// The flag is still off here, so the query is false even for index 0. Later both the flag and
	// the matching index are in place.
	EXPECT_FALSE(Light->IsUsedAsAtmosphereSunLight(0));
	Light->SetAtmosphereSunLight(true);
	// An index above the range is clamped, not refused: 5 is stored as 1, and the light then
	// answers for index 1.
	Light->SetAtmosphereSunLightIndex(5);
	EXPECT_EQ(Light->AtmosphereSunLightIndex, 1);
	EXPECT_TRUE(Light->IsUsedAsAtmosphereSunLight(1));

	Light->SetIntensity(-3.f);
	EXPECT_FLOAT_EQ(Light->Intensity, 0.f);
	Light->SetLightColor(FLinearColor(1.f, 0.f, 0.f, 1.f));
	// The linear colour is stored as an 8-bit FColor. The channel values 0 and 1 become 0 and 255
	// with or without sRGB encoding, so this check does not depend on which is applied.
	EXPECT_EQ(Light->LightColor, FColor(255, 0, 0, 255));

	// A light whose component is gone answers null, which the splat actor reports.
	Light->DestroyComponent();
	EXPECT_EQ(Sun->GetLightComponent(), nullptr);
	EXPECT_EQ(Sun->GetComponent(), nullptr);
}

// Values outside the range move to the nearest limit: an outer angle of 120 becomes 80, an inner
// angle of -5 becomes 0 and a radius of -1 becomes 0.
TEST(LightTest, SpotLightConeAnglesAreClamped)
{
	UWorld* World = UWorld::CreateWorld(EWorldType::Game);
	ASpotLight* Spot = World->SpawnActor<ASpotLight>();
	USpotLightComponent* Light = Spot->GetSpotLightComponent();
	ASSERT_NE(Light, nullptr);
	Light->SetOuterConeAngle(120.f);
	Light->SetInnerConeAngle(-5.f);
	Light->SetAttenuationRadius(-1.f);
	EXPECT_FLOAT_EQ(Light->OuterConeAngle, 80.f);
	EXPECT_FLOAT_EQ(Light->InnerConeAngle, 0.f);
	EXPECT_FLOAT_EQ(Light->AttenuationRadius, 0.f);
}

TEST(LightTest, MeshSlotsAndDynamicInstances)
{
	UWorld* World = UWorld::CreateWorld(EWorldType::Game);
	UMaterial* Base = NewObject<UMaterial>(GetTransientPackage());
	UStaticMesh* Mesh = NewObject<UStaticMesh>(GetTransientPackage());
	// A cube with a half extent of 50 has a bounding sphere of radius sqrt(3 * 50 * 50), about
	// 86.6. The component's bounds are centred on the actor, at x = 100.
	Mesh->BoundingBox = FBox(FVector(-50.0, -50.0, -50.0), FVector(50.0, 50.0, 50.0));
	FStaticMaterial Slot;
	Slot.MaterialInterface = Base;
	Mesh->StaticMaterials.Add(Slot);
	Mesh->StaticMaterials.Add(FStaticMaterial());

	AStaticMeshActor* Actor = World->SpawnActor<AStaticMeshActor>(FVector(100.0, 0.0, 0.0), FRotator(0.0, 0.0, 0.0));
	UStaticMeshComponent* Component = Actor->GetStaticMeshComponent();
	EXPECT_TRUE(Component->SetStaticMesh(Mesh));
	// The return value reports a change, so setting the same mesh again gives false.
	EXPECT_FALSE(Component->SetStaticMesh(Mesh));
	EXPECT_EQ(Component->GetNumMaterials(), 2);
	EXPECT_EQ(Component->GetMaterial(0), Base);
	EXPECT_EQ(Component->GetMaterial(1), nullptr);
	// An index past the last slot answers null just like the empty slot 1, so null alone does not
	// tell a caller whether the slot exists.
	EXPECT_EQ(Component->GetMaterial(7), nullptr);
	EXPECT_TRUE(Component->Bounds.Origin.Equals(FVector(100.0, 0.0, 0.0), 1e-9));
	EXPECT_NEAR(Component->Bounds.SphereRadius, FMath::Sqrt(3.0 * 50.0 * 50.0), 1e-6);

	// Creating the instance also puts it into slot 0. The material that was there becomes its
	// parent and the component becomes its outer, so the next GetMaterial(0) returns the instance
	// and no longer Base.
	UMaterialInstanceDynamic* Instance = Component->CreateDynamicMaterialInstance(0);
	ASSERT_NE(Instance, nullptr);
	EXPECT_EQ(Instance->Parent, Base);
	EXPECT_EQ(Instance->GetOuter(), Component);
	EXPECT_EQ(Component->GetMaterial(0), Instance);
	EXPECT_EQ(Component->CreateDynamicMaterialInstance(0), Instance); // a slot's instance is reused
	EXPECT_EQ(Component->CreateDynamicMaterialInstance(1), nullptr);  // an empty slot has none

	// Writing past the mesh's two slots is allowed and raises the count to the highest index plus
	// one, here 4 + 1 = 5.
	Component->SetMaterial(4, Base);
	EXPECT_EQ(Component->GetNumMaterials(), 5);
	EXPECT_EQ(Component->GetMaterial(4), Base);
}

// Assigning a mesh sizes the transform array to its bones, three identity entries here. The
// single-bone setter then rejects index 3 with false and does not grow the array.
TEST(LightTest, SkinnedBoneTransformsAreSettable)
{
	USkeletalMesh* Mesh = NewObject<USkeletalMesh>(GetTransientPackage());
	Mesh->BoneNames = {FName(TEXT("root")), FName(TEXT("spine")), FName(TEXT("head"))};
	USkeletalMeshComponent* Component = NewObject<USkeletalMeshComponent>(GetTransientPackage());
	EXPECT_EQ(Component->GetNumComponentSpaceTransforms(), 0);

	Component->SetSkeletalMesh(Mesh);
	EXPECT_EQ(Component->GetSkeletalMeshAsset(), Mesh);
	ASSERT_EQ(Component->GetComponentSpaceTransforms().Num(), 3);
	EXPECT_TRUE(Component->GetComponentSpaceTransforms()[2].Equals(FTransform::Identity));

	EXPECT_TRUE(Component->SetComponentSpaceTransform(1, FTransform(FVector(0.0, 0.0, 40.0))));
	EXPECT_FALSE(Component->SetComponentSpaceTransform(3, FTransform::Identity));
	EXPECT_EQ(Component->GetComponentSpaceTransforms()[1].GetLocation(), FVector(0.0, 0.0, 40.0));

	TArray<FTransform> Pose;
	Pose.Add(FTransform(FVector(1.0, 2.0, 3.0)));
	// The pose replaces the whole array, length included: one transform goes in and one remains,
	// although the mesh has three bones. Code that indexes by bone must check the array's size,
	// not the bone count.
	Component->SetComponentSpaceTransforms(Pose);
	ASSERT_EQ(Component->GetComponentSpaceTransforms().Num(), 1);
	EXPECT_EQ(Component->GetComponentSpaceTransforms()[0].GetLocation(), FVector(1.0, 2.0, 3.0));
	EXPECT_TRUE(Component->IsA(USkinnedMeshComponent::StaticClass()));
}

// Channel 0 starts switched on for both lights and meshes. The setter overwrites all three
// channels at once, so (false, true, false) turns channel 0 off as well as channel 1 on; a caller
// must pass the channels it wants to keep.
TEST(LightTest, LightingChannelsAndIntensityUnitsAreStoredOnLightsAndPrimitives)
{
	UWorld* World = UWorld::CreateWorld(EWorldType::Game);
	ASpotLight* Spot = World->SpawnActor<ASpotLight>();
	USpotLightComponent* Light = Spot->GetSpotLightComponent();
	ASSERT_NE(Light, nullptr);
	EXPECT_TRUE(Light->LightingChannels.bChannel0);
	EXPECT_FALSE(Light->LightingChannels.bChannel1);
	EXPECT_EQ(Light->IntensityUnits, ELightUnits::Unitless);
	Light->SetLightingChannels(false, true, false);
	Light->SetIntensityUnits(ELightUnits::Candelas);
	EXPECT_FALSE(Light->LightingChannels.bChannel0);
	EXPECT_TRUE(Light->LightingChannels.bChannel1);
	EXPECT_FALSE(Light->LightingChannels.bChannel2);
	EXPECT_EQ(Light->IntensityUnits, ELightUnits::Candelas);

	AStaticMeshActor* MeshActor = World->SpawnActor<AStaticMeshActor>();
	UStaticMeshComponent* Mesh = MeshActor->GetStaticMeshComponent();
	ASSERT_NE(Mesh, nullptr);
	EXPECT_TRUE(Mesh->LightingChannels.bChannel0);
	EXPECT_FALSE(Mesh->LightingChannels.bChannel2);
	Mesh->SetLightingChannels(true, true, true);
	EXPECT_TRUE(Mesh->LightingChannels.bChannel1);
	EXPECT_TRUE(Mesh->LightingChannels.bChannel2);
	EXPECT_FALSE(Mesh->bIsEditorOnly);
}
