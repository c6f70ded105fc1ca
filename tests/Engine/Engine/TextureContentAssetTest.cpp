/*
 * Loads engine and project assets by path and checks the sizes, formats, collision and material
 * parameters that come out of their content files. A null result stops the test through ASSERT_NE
 * before the asset is used, and the render target checks name the path that failed.
 */
#include <gtest/gtest.h>

#include "Engine/StaticMesh.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Materials/Material.h"
#include "UObject/UObjectGlobals.h"

// The content files the splat actor and the background sphere bind by path load with the fields they rely on.
TEST(TextureContentAssetTest, ShadowMapTargetsAreLargeR32fTargetsWithoutTexelMemory)
{
	const TCHAR* Paths[] = {TEXT("/TKVShadows/TKVShadows/Texture/RT_ShadowMapNearBase.RT_ShadowMapNearBase"),
							TEXT("/TKVShadows/TKVShadows/Texture/RT_ShadowMapFarBase.RT_ShadowMapFarBase")};
	for (const TCHAR* Path : Paths)
	{
		UTextureRenderTarget2D* Target = LoadObject<UTextureRenderTarget2D>(nullptr, Path);
		ASSERT_NE(Target, nullptr) << Path;
		EXPECT_EQ(Target->GetClampedSizeX(), 2048) << Path;
		EXPECT_EQ(Target->GetClampedSizeY(), 2048) << Path;
		EXPECT_EQ(Target->RenderTargetFormat, RTF_R32f) << Path;
		// At four bytes a texel each target would take 2048 * 2048 * 4 bytes, or 16 MiB, so
		// loading alone must not reserve it.
		EXPECT_FALSE(Target->HasAllocatedPixels()) << Path;
	}
}

TEST(TextureContentAssetTest, BasicShapesCarryBoundsAndSimpleCollision)
{
	UStaticMesh* Sphere = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Sphere.Sphere"));
	ASSERT_NE(Sphere, nullptr);
	EXPECT_EQ(Sphere->GetSimpleCollision().Shape, EStaticMeshCollisionShape::Sphere);
	EXPECT_FLOAT_EQ(Sphere->GetSimpleCollision().Radius, 50.f);
	// The corner of the bounds matches the collision radius, so the drawn size and the collision
	// size agree.
	EXPECT_EQ(Sphere->GetBoundingBox().Max, FVector(50.0, 50.0, 50.0));

	UStaticMesh* Cube = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Cube.Cube"));
	ASSERT_NE(Cube, nullptr);
	EXPECT_EQ(Cube->GetSimpleCollision().Shape, EStaticMeshCollisionShape::Box);
	EXPECT_EQ(Cube->GetSimpleCollision().BoxExtent, FVector(50.0, 50.0, 50.0));

	UMaterial* Background =
		LoadObject<UMaterial>(nullptr, TEXT("/TKVShadows/TKVShadows/Material/M_BackgroundSphere.M_BackgroundSphere"));
	ASSERT_NE(Background, nullptr);
	// Starts at a value that differs from the expected 0, so a lookup that leaves it unwritten
	// cannot pass.
	float UseCoverage = -1.f;
	EXPECT_TRUE(Background->GetScalarParameterValue(FMaterialParameterInfo(TEXT("UseCoverage")), UseCoverage));
	EXPECT_FLOAT_EQ(UseCoverage, 0.f);
}
