#include "TKVShadowsTestFixture.h"

#include "TKVBaseActor.h"
#include "Engine/World.h"
#include "NiagaraComponent.h"
#include "Engine/Texture2D.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/Package.h"

#include <limits>

namespace
{
	constexpr int32 MaxCount = std::numeric_limits<int32>::max();

	int32 IntOf(const UNiagaraComponent* Component, const TCHAR* Name)
	{
		int32 Value = -12345;
		EXPECT_TRUE(Component->GetVariableInt(Name, Value)) << Name << " not written on " << *Component->GetName();
		return Value;
	}

	FVector VectorOf(const UNiagaraComponent* Component, const TCHAR* Name)
	{
		FVector Value(-1.0, -1.0, -1.0);
		EXPECT_TRUE(Component->GetVariableVec3(Name, Value)) << Name;
		return Value;
	}

	UTexture* TextureOf(const UNiagaraComponent* Component, const TCHAR* Name)
	{
		UTexture* Value = nullptr;
		EXPECT_TRUE(Component->GetVariableTexture(Name, Value)) << Name;
		return Value;
	}

	int32 Writes(const UNiagaraComponent* Component, const TCHAR* Name)
	{
		return Component->GetVariableWriteCount(Name);
	}
} // namespace

TEST_F(FSplatWorldTest, MainDataWithoutACountPushesOnlyTheTextureSizeCount)
{
	struct FRow
	{
		const char* Name;
		int32 Width;
		int32 Height;
		int32 ExpectedCount; // -1: nothing is pushed
	};
	const FRow Rows[] = {
		{"defaults (1 x 1)", 1, 1, -1},
		{"1000 x 1000", 1000, 1000, 1000000},
		{"2 x 1", 2, 1, 2},
		{"product past int32", 50000, 50000, MaxCount},
		{"negative width", -5, 100, -1},
		{"both negative", -4, -4, -1},
		{"zero height", 640, 0, -1},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Name);
		const ATKVBaseActor* Actor = SpawnSplat(
			[&](ATKVBaseActor& A)
			{
				A.TextureWidth = Row.Width;
				A.TextureHeight = Row.Height;
				A.GSPositionTexture = NewObject<UTexture2D>(GetTransientPackage());
			});
		for (const UNiagaraComponent* Component : {Actor->GSNiagaraComponent.Get(), Actor->PCNiagaraComponent.Get()})
		{
			if (Row.ExpectedCount < 0)
			{
				EXPECT_EQ(Writes(Component, TEXT("SplatCount")), 0);
			}
			else
			{
				EXPECT_EQ(IntOf(Component, TEXT("SplatCount")), Row.ExpectedCount);
			}
			// Only the count: the components keep what is saved on them.
			for (const TCHAR* Untouched : {TEXT("T_Pos"), TEXT("TextureWidth"), TEXT("TextureHeight"),
										   TEXT("MinBoundsPos"), TEXT("MaxBoundsPos"), TEXT("T_Rotation")})
			{
				EXPECT_EQ(Writes(Component, Untouched), 0) << Untouched;
			}
			EXPECT_FALSE(Component->HasSystemFixedBoundsOverride());
		}
	}
}

TEST_F(FSplatWorldTest, MainDataWithACountIsPushedAsAChunk)
{
	UTexture2D* Position = NewObject<UTexture2D>(GetTransientPackage(), TEXT("T_TestPos"));
	UTexture2D* Rotation = NewObject<UTexture2D>(GetTransientPackage(), TEXT("T_TestRot"));
	UTexture2D* Scale = NewObject<UTexture2D>(GetTransientPackage(), TEXT("T_TestScale"));
	UTexture2D* Color = NewObject<UTexture2D>(GetTransientPackage(), TEXT("T_TestColor"));
	const FBox Bounds(FVector(0.0, 0.0, 0.0), FVector(10.0, 10.0, 10.0));
	struct FRow
	{
		const char* Name;
		bool bCull;
		bool bValidBounds;
		FBox ExpectedBounds; // invalid: cleared
	};
	const FRow Rows[] = {
		{"culled by the splat bounds", true, true, Bounds},
		{"not culled", false, true, FBox(FVector(-1e7, -1e7, -1e7), FVector(1e7 + 10.0, 1e7 + 10.0, 1e7 + 10.0))},
		{"no valid bounds", true, false, FBox(ForceInit)},
	};
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Name);
		const ATKVBaseActor* Actor = SpawnSplat(
			[&](ATKVBaseActor& A)
			{
				A.SplatCount = 500;
				A.TextureWidth = 32;
				A.TextureHeight = 16;
				A.GSPositionTexture = Position;
				A.GSRotationTexture = Rotation;
				A.GSScaleTexture = Scale;
				A.GSColorTexture = Color;
				A.MinBoundsPos = FVector3f(-3.f, -2.f, -1.f);
				A.MaxBoundsPos = FVector3f(4.f, 5.f, 6.f);
				A.SplatBounds = Row.bValidBounds ? Bounds : FBox(ForceInit);
				A.bCullWithSplatBounds = Row.bCull;
				// Saved values that the push must clear or leave.
				A.GSNiagaraComponent->SetSystemFixedBounds(FBox(FVector(-1.0), FVector(1.0)));
				A.PCNiagaraComponent->SetSystemFixedBounds(FBox(FVector(-1.0), FVector(1.0)));
				A.GSNiagaraComponent->SetTranslucencySortDistanceOffset(7.f);
			});
		for (const UNiagaraComponent* Component : {Actor->GSNiagaraComponent.Get(), Actor->PCNiagaraComponent.Get()})
		{
			const bool bSplat = Component == Actor->GSNiagaraComponent;
			EXPECT_EQ(TextureOf(Component, TEXT("T_Pos")), Position);
			EXPECT_EQ(TextureOf(Component, TEXT("T_Color")), Color);
			EXPECT_EQ(IntOf(Component, TEXT("TextureWidth")), 32);
			EXPECT_EQ(IntOf(Component, TEXT("TextureHeight")), 16);
			EXPECT_EQ(IntOf(Component, TEXT("SplatCount")), 500);
			EXPECT_EQ(VectorOf(Component, TEXT("MinBoundsPos")), FVector(-3.0, -2.0, -1.0));
			EXPECT_EQ(VectorOf(Component, TEXT("MaxBoundsPos")), FVector(4.0, 5.0, 6.0));
			if (bSplat)
			{
				EXPECT_EQ(TextureOf(Component, TEXT("T_Rotation")), Rotation);
				EXPECT_EQ(TextureOf(Component, TEXT("T_Scale")), Scale);
			}
			else
			{
				EXPECT_EQ(Writes(Component, TEXT("T_Rotation")), 0);
				EXPECT_EQ(Writes(Component, TEXT("T_Scale")), 0);
			}
			EXPECT_EQ(Component->HasSystemFixedBoundsOverride(), Row.ExpectedBounds.IsValid != 0);
			if (Row.ExpectedBounds.IsValid)
			{
				EXPECT_EQ(Component->GetSystemFixedBounds(), Row.ExpectedBounds);
			}
		}
		// Without chunks there is no drawing order, so the saved sort offset stays.
		EXPECT_EQ(Actor->GSNiagaraComponent->TranslucencySortDistanceOffset, 7.f);
	}
}

TEST_F(FSplatWorldTest, TexturesThatAreNotSetAreNotWritten)
{
	const ATKVBaseActor* Actor = SpawnSplat([](ATKVBaseActor& A) { A.SplatCount = 10; });
	for (const TCHAR* Name : {TEXT("T_Pos"), TEXT("T_Color"), TEXT("T_Rotation"), TEXT("T_Scale")})
	{
		EXPECT_EQ(Writes(Actor->GSNiagaraComponent, Name), 0) << Name;
	}
	EXPECT_EQ(IntOf(Actor->GSNiagaraComponent, TEXT("SplatCount")), 10);
}

TEST_F(FSplatWorldTest, ComponentsWithoutASystemGetNoPushes)
{
	const ATKVBaseActor* Actor = SpawnSplat(
		[](ATKVBaseActor& A)
		{
			A.GSNiagaraComponent->SetAsset(nullptr);
			A.PCNiagaraComponent->SetAsset(nullptr);
			A.SplatCount = 10;
			A.MI_Splat_Dynamic = UMaterialInstanceDynamic::Create(nullptr, &A);
		});
	EXPECT_TRUE(Actor->GSNiagaraComponent->GetVariableWriteLog().Num() == 0);
	EXPECT_TRUE(Actor->PCNiagaraComponent->GetVariableWriteLog().Num() == 0);
}

TEST_F(FSplatWorldTest, DirectionalStrengthReachesTheSplatsOnlyInPerformanceMode)
{
	struct FRow
	{
		bool bPerformanceMode;
		float Expected;
	};
	for (const FRow& Row : {FRow{false, 0.f}, FRow{true, 1.5f}})
	{
		SCOPED_TRACE(Row.bPerformanceMode);
		UMaterialInstanceDynamic* Saved = nullptr;
		const ATKVBaseActor* Actor = SpawnSplat(
			[&](ATKVBaseActor& A)
			{
				A.bPerformanceMode = Row.bPerformanceMode;
				A.DirectionalStrength = 1.5f;
				Saved = MakeSavedInstance(&A);
				A.MI_Splat_Dynamic = Saved;
			});
		float Strength = -1.f;
		ASSERT_TRUE(Actor->GSNiagaraComponent->GetVariableFloat(TEXT("DirectionalStrength"), Strength));
		EXPECT_EQ(Strength, Row.Expected);
		UMaterialInterface* Material = nullptr;
		ASSERT_TRUE(Actor->GSNiagaraComponent->GetVariableMaterial(TEXT("Material"), Material));
		EXPECT_EQ(Material, Saved);
		// The point cloud's settings are construction-time data of the clones only.
		EXPECT_EQ(Writes(Actor->PCNiagaraComponent, TEXT("PointCloudScale")), 0);
		EXPECT_EQ(Writes(Actor->PCNiagaraComponent, TEXT("DirectionalStrength")), 0);
	}
}

TEST_F(FSplatWorldTest, ChunksArePushedToTheirClonesWithTheChunkCountRule)
{
	struct FRow
	{
		const char* Name;
		int32 SplatCount;
		int32 Width;
		int32 Height;
		int32 ExpectedCount;
	};
	const FRow Rows[] = {
		{"1 x 1 without a count", 0, 1, 1, 1},
		{"1000 x 1000 without a count", 0, 1000, 1000, 1000000},
		{"a count wins over the size", 7, 0, 0, 7},
		{"product past int32", 0, 50000, 50000, MaxCount},
		{"negative side", 0, -3, 4, 0},
		{"negative count falls back to the size", -2, 8, 8, 64},
	};
	UTexture2D* Rotation = NewObject<UTexture2D>(GetTransientPackage());
	for (const FRow& Row : Rows)
	{
		SCOPED_TRACE(Row.Name);
		const ATKVBaseActor* Actor = SpawnSplat(
			[&](ATKVBaseActor& A)
			{
				FTKVSplatChunk Chunk;
				Chunk.SplatCount = Row.SplatCount;
				Chunk.TextureWidth = Row.Width;
				Chunk.TextureHeight = Row.Height;
				Chunk.RotationTexture = Rotation;
				Chunk.SortDistanceOffset = 3.f;
				A.AdditionalChunks = {Chunk};
				A.SplatCount = 20;
			});
		ASSERT_EQ(Actor->ChunkGSComponents.Num(), 1);
		ASSERT_EQ(Actor->ChunkPCComponents.Num(), 1);
		const UNiagaraComponent* SplatClone = Actor->ChunkGSComponents[0];
		const UNiagaraComponent* PointClone = Actor->ChunkPCComponents[0];
		for (const UNiagaraComponent* Clone : {SplatClone, PointClone})
		{
			EXPECT_EQ(IntOf(Clone, TEXT("SplatCount")), Row.ExpectedCount);
			EXPECT_EQ(IntOf(Clone, TEXT("TextureWidth")), Row.Width);
			EXPECT_EQ(Clone->TranslucencySortDistanceOffset, 3.f);
		}
		EXPECT_EQ(TextureOf(SplatClone, TEXT("T_Rotation")), Rotation);
		EXPECT_EQ(Writes(PointClone, TEXT("T_Rotation")), 0);
		// With chunks the main data carries its own offset of 0.
		EXPECT_EQ(Actor->GSNiagaraComponent->TranslucencySortDistanceOffset, 0.f);
	}
}

TEST_F(FSplatWorldTest, ClonesGetTheirRolesMaterialParameters)
{
	const ATKVBaseActor* Actor = SpawnSplat(
		[&](ATKVBaseActor& A)
		{
			AddTwoChunks(A);
			A.UseSprite = true;
			A.PointCloudScaleFactor = 0.5f;
			A.MI_Splat_Dynamic = MakeSavedInstance(&A);
			A.MI_PCSprite_Dynamic = MakeSavedInstance(&A);
		});
	for (const UNiagaraComponent* Clone : Actor->ChunkGSComponents)
	{
		UMaterialInterface* Material = nullptr;
		ASSERT_TRUE(Clone->GetVariableMaterial(TEXT("Material"), Material));
		EXPECT_EQ(Material, Actor->MI_Splat_Dynamic);
		EXPECT_EQ(Writes(Clone, TEXT("bSprite")), 0);
	}
	for (const UNiagaraComponent* Clone : Actor->ChunkPCComponents)
	{
		UMaterialInterface* Material = nullptr;
		ASSERT_TRUE(Clone->GetVariableMaterial(TEXT("SpriteMaterial"), Material));
		EXPECT_EQ(Material, Actor->MI_PCSprite_Dynamic);
		EXPECT_EQ(Writes(Clone, TEXT("MeshMaterial")), 0);
		bool bSprite = false;
		ASSERT_TRUE(Clone->GetVariableBool(TEXT("bSprite"), bSprite));
		EXPECT_TRUE(bSprite);
		float Scale = 0.f;
		ASSERT_TRUE(Clone->GetVariableFloat(TEXT("PointCloudScale"), Scale));
		EXPECT_EQ(Scale, 0.5f);
		EXPECT_EQ(Writes(Clone, TEXT("Material")), 0);
	}
}
