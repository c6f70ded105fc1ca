// The default level's splat actor, as the executable runs it: its generated splat data reaches the Niagara
// components, the chunk clones exist, and the saved chunk partition matches the chunks' bounds.

// The splat data generators live in the demo content module; without it linked this suite has nothing to check here.

#include "SplatData.h"
#include "TKVBaseActor.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "Engine/Engine.h"
#include "DuskvaleTestWorld.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Materials/MaterialInstance.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/Package.h"
#include "VectorChecks.h"

#include <gtest/gtest.h>

namespace
{
	/// Frames run before the checks: begin play plus a few ticks of the mirror and the captures.
	constexpr int32 FramesToRun = 10;
	/// Tolerance for texel values that went through float.
	constexpr double TexelTolerance = 1e-4;

	/// One draw slot of the actor: its components and the data they should carry.
	struct FSlot
	{
		// 0 for the main pair and Index + 1 for entry Index of AdditionalChunks. The same number
		// is passed to the DemoSplatData functions, so slot order and generator chunk order must
		// agree.
		int32 ChunkIndex;
		// Null when the actor has no clone at this chunk's index, so a test must check it before
		// use.
		UNiagaraComponent* Splat;
		UNiagaraComponent* PointCloud;
		FTKVSplatChunk Data;
	};

	// Loads the demo level afresh for each test and gives the tests one view of its actor. Main
	// pair and chunks are kept in different fields of the actor; Slots() folds them into one list,
	// so a check written once covers both.
	class FSplatLevelTest : public FDuskvaleTestWorld
	{
	protected:
		// A failed ASSERT here makes gtest skip the test body. That is why the tests use Actor
		// without checking it for null.
		void SetUp() override
		{
			FDuskvaleTestWorld::SetUp();
			ASSERT_TRUE(StartEngine(TEXT("/Game/Maps/DuskvaleDemo")));
			Frames(FramesToRun);
			// Takes the first splat actor the iterator yields and ignores further ones, so the
			// suite describes a level with a single such actor.
			for (TActorIterator<ATKVBaseActor> It(World()); It; ++It)
			{
				Actor = *It;
				break;
			}
			ASSERT_NE(Actor, nullptr) << "the default level has no splat actor";
		}

		/// The main pair as slot 0, then each chunk with its clones.
		TArray<FSlot> Slots() const
		{
			// SortDistanceOffset is not filled in for the main pair, so slot 0 keeps the default
			// of FTKVSplatChunk. SavedDataMatchesTheGeneratedScene later compares that value too.
			TArray<FSlot> Result;
			FTKVSplatChunk Main;
			Main.PositionTexture = Actor->GSPositionTexture;
			Main.RotationTexture = Actor->GSRotationTexture;
			Main.ScaleTexture = Actor->GSScaleTexture;
			Main.ColorTexture = Actor->GSColorTexture;
			Main.TextureWidth = Actor->TextureWidth;
			Main.TextureHeight = Actor->TextureHeight;
			Main.SplatCount = Actor->SplatCount;
			Main.MinBoundsPos = Actor->MinBoundsPos;
			Main.MaxBoundsPos = Actor->MaxBoundsPos;
			Main.LocalBounds = Actor->SplatBounds;
			Result.Add({0, Actor->GSNiagaraComponent, Actor->PCNiagaraComponent, Main});
			for (int32 Index = 0; Index < Actor->AdditionalChunks.Num(); ++Index)
			{
				// A clone array shorter than AdditionalChunks gives a slot with null components
				// instead of an index out of range. EverySlotGotItsSplatData then reports the gap
				// with its slot number.
				Result.Add(
					{Index + 1,
					 Actor->ChunkGSComponents.IsValidIndex(Index) ? Actor->ChunkGSComponents[Index].Get() : nullptr,
					 Actor->ChunkPCComponents.IsValidIndex(Index) ? Actor->ChunkPCComponents[Index].Get() : nullptr,
					 Actor->AdditionalChunks[Index]});
			}
			return Result;
		}

		ATKVBaseActor* Actor = nullptr;
	};

	UTexture* TextureParameter(const UNiagaraComponent* Component, const TCHAR* Name)
	{
		// The result is null both when the lookup fails and when it succeeds with a null texture.
		// Comparing with nullptr therefore means "no texture here", not "the variable doesn't
		// exist".
		UTexture* Texture = nullptr;
		return Component->GetVariableTexture(Name, Texture) ? Texture : nullptr;
	}

	/// The box lies wholly on the side of the plane that the child was taken for.
	bool BoxOnSide(const FBox& Box, const FTKVChunkSplit& Split, bool bFront)
	{
		// A box is convex, so testing its eight corners settles the whole box. Each bit of Corner
		// picks one axis: 5 is binary 101 and gives Max.X, Min.Y, Max.Z.
		for (int32 Corner = 0; Corner < 8; ++Corner)
		{
			const FVector3f Point(float((Corner & 1) ? Box.Max.X : Box.Min.X),
								  float((Corner & 2) ? Box.Max.Y : Box.Min.Y),
								  float((Corner & 4) ? Box.Max.Z : Box.Min.Z));
			const float Distance = FVector3f::DotProduct(Split.PlaneNormal, Point) - Split.PlaneDistance;
			// A corner exactly on the plane counts as back. With normal (1,0,0) and PlaneDistance
			// 10, a corner at X = 10 has distance 0: it passes for the back child and fails for
			// the front one. There is no tolerance, so a box that is to be in front may not touch
			// the plane.
			if (bFront ? Distance <= 0.f : Distance > 0.f)
			{
				return false;
			}
		}
		return true;
	}
} // namespace

TEST_F(FSplatLevelTest, ActorRunsWithoutConfigurationReports)
{
	// The level has a directional light and the player has a pawn, and the saved material instances are there.
	ASSERT_NE(GEngine, nullptr);
	// The log covers the frames run in SetUp. The searched text is the prefix of the actor's own
	// reports, so messages from other sources don't fail the test.
	for (const FOnScreenMessageRecord& Record : GEngine->GetOnScreenMessageLog())
	{
		EXPECT_FALSE(Record.Message.Contains(TEXT("TKV Rerovez"))) << *Record.Message;
	}
	EXPECT_NE(Actor->DirectionalLight, nullptr);
	EXPECT_NE(Actor->MI_Splat_Dynamic, nullptr);

	// The demo game reads this scalar through MI_SplatBase.
	ASSERT_NE(Actor->MI_SplatBase, nullptr);
	float Emissive = 0.f;
	EXPECT_TRUE(
		Actor->MI_SplatBase->GetScalarParameterValue(FMaterialParameterInfo(TEXT("EmissiveIntensity")), Emissive));
	EXPECT_FLOAT_EQ(Emissive, 1.5f);

	// The light reached the splat material.
	EXPECT_GT(Actor->MI_Splat_Dynamic->GetParameterWriteCount(TEXT("DirectionalLightSunVector")), 0);
}

TEST_F(FSplatLevelTest, ChunkClonesMatchTheAdditionalChunks)
{
	// These three counts must hold before the loop below, which indexes the clone arrays with 0 to
	// 2 unchecked.
	ASSERT_EQ(Actor->AdditionalChunks.Num(), 3);
	ASSERT_EQ(Actor->ChunkGSComponents.Num(), 3);
	ASSERT_EQ(Actor->ChunkPCComponents.Num(), 3);
	// The main pair's systems serve as the reference: each clone must use the very same asset as
	// the main component of its kind, not merely one of equal content.
	const UNiagaraSystem* SplatSystem = Actor->GSNiagaraComponent->GetAsset();
	const UNiagaraSystem* PointSystem = Actor->PCNiagaraComponent->GetAsset();
	ASSERT_NE(SplatSystem, nullptr);
	ASSERT_NE(PointSystem, nullptr);
	// The game tells point clouds from splats by this piece of the system name.
	EXPECT_TRUE(PointSystem->GetName().Contains(TEXT("NS_PC"), ESearchCase::IgnoreCase));
	EXPECT_FALSE(SplatSystem->GetName().Contains(TEXT("NS_PC"), ESearchCase::IgnoreCase));
	EXPECT_EQ(Actor->GaussianSplatingNiagaraSystem, SplatSystem);
	EXPECT_EQ(Actor->PointCloudNiagaraSystem, PointSystem);

	for (int32 Index = 0; Index < 3; ++Index)
	{
		const UNiagaraComponent* SplatClone = Actor->ChunkGSComponents[Index];
		const UNiagaraComponent* PointClone = Actor->ChunkPCComponents[Index];
		ASSERT_NE(SplatClone, nullptr);
		ASSERT_NE(PointClone, nullptr);
		// Clone names count from one with two digits, so array index 0 is
		// GSNiagaraComponent_Chunk01. This is the same shift as in FSlot::ChunkIndex.
		EXPECT_EQ(SplatClone->GetName(), FString::Printf(TEXT("GSNiagaraComponent_Chunk%02d"), Index + 1));
		EXPECT_EQ(PointClone->GetName(), FString::Printf(TEXT("PCNiagaraComponent_Chunk%02d"), Index + 1));
		EXPECT_EQ(SplatClone->GetAsset(), SplatSystem);
		EXPECT_EQ(PointClone->GetAsset(), PointSystem);
		EXPECT_TRUE(SplatClone->IsRegistered());
		EXPECT_TRUE(PointClone->IsRegistered());
		// The clones follow their main component's activation.
		EXPECT_EQ(SplatClone->IsActive(), Actor->GSNiagaraComponent->IsActive());
		EXPECT_EQ(PointClone->IsActive(), Actor->PCNiagaraComponent->IsActive());
	}
}

TEST_F(FSplatLevelTest, EverySlotGotItsSplatData)
{
	const TArray<FSlot> AllSlots = Slots();
	ASSERT_EQ(AllSlots.Num(), DemoSplatData::NumChunks);
	int32 TotalSplats = 0;
	for (const FSlot& Slot : AllSlots)
	{
		const FString Where = FString::Printf(TEXT("slot %d"), Slot.ChunkIndex);
		ASSERT_NE(Slot.Splat, nullptr) << *Where;
		ASSERT_NE(Slot.PointCloud, nullptr) << *Where;
		// One texel holds one splat, so the count follows from the texture size: a 64 by 64 chunk
		// must report 4096 splats.
		const int32 Expected = Slot.Data.TextureWidth * Slot.Data.TextureHeight;
		EXPECT_EQ(Slot.Data.SplatCount, Expected) << *Where;
		TotalSplats += Expected;

		for (const UNiagaraComponent* Component : {Slot.Splat, Slot.PointCloud})
		{
			// Both components run through the same checks; this flag selects the few expectations
			// that differ. Comparing pointers is enough because both were found non-null above.
			const bool bSplat = Component == Slot.Splat;
			const FString What = Where + (bSplat ? TEXT(" splat") : TEXT(" point cloud"));
			// Starting from -1, which no real count or size can equal, keeps a failed read from
			// passing the comparison by chance.
			int32 Count = -1;
			int32 Width = -1;
			int32 Height = -1;
			EXPECT_TRUE(Component->GetVariableInt(TEXT("SplatCount"), Count)) << *What;
			EXPECT_EQ(Count, Expected) << *What;
			EXPECT_TRUE(Component->GetVariableInt(TEXT("TextureWidth"), Width)) << *What;
			EXPECT_EQ(Width, Slot.Data.TextureWidth) << *What;
			EXPECT_TRUE(Component->GetVariableInt(TEXT("TextureHeight"), Height)) << *What;
			EXPECT_EQ(Height, Slot.Data.TextureHeight) << *What;
			EXPECT_EQ(TextureParameter(Component, TEXT("T_Pos")), Slot.Data.PositionTexture.Get()) << *What;
			EXPECT_EQ(TextureParameter(Component, TEXT("T_Color")), Slot.Data.ColorTexture.Get()) << *What;
			// Rotation and scale are for the splat systems only.
			EXPECT_EQ(TextureParameter(Component, TEXT("T_Rotation")),
					  bSplat ? Slot.Data.RotationTexture.Get() : nullptr)
				<< *What;
			EXPECT_EQ(TextureParameter(Component, TEXT("T_Scale")), bSplat ? Slot.Data.ScaleTexture.Get() : nullptr)
				<< *What;
			FVector MinBounds;
			FVector MaxBounds;
			EXPECT_TRUE(Component->GetVariableVec3(TEXT("MinBoundsPos"), MinBounds)) << *What;
			EXPECT_TRUE(Component->GetVariableVec3(TEXT("MaxBoundsPos"), MaxBounds)) << *What;
			ExpectVectorNear(MinBounds, FVector(Slot.Data.MinBoundsPos), 1e-3, What);
			ExpectVectorNear(MaxBounds, FVector(Slot.Data.MaxBoundsPos), 1e-3, What);
			// Culling uses the chunk's own bounds.
			const FBox Fixed = Component->GetSystemFixedBounds();
			EXPECT_TRUE(Fixed.IsValid) << *What;
			ExpectVectorNear(Fixed.Min, Slot.Data.LocalBounds.Min, 1e-3, What);
			ExpectVectorNear(Fixed.Max, Slot.Data.LocalBounds.Max, 1e-3, What);
		}
		// The material is looked up on the splat component only. It has to be the actor's dynamic
		// instance itself, since light and shadow parameters written to that instance would not
		// reach a copy.
		UMaterialInterface* Material = nullptr;
		EXPECT_TRUE(Slot.Splat->GetVariableMaterial(TEXT("Material"), Material)) << *Where;
		EXPECT_EQ(Material, Actor->MI_Splat_Dynamic.Get()) << *Where;
		// The splat component must have a light direction and the point cloud must not. Only the
		// presence of the variable is checked, not its value.
		FVector LightDirection;
		EXPECT_TRUE(Slot.Splat->GetVariableVec3(TEXT("LightDirection"), LightDirection)) << *Where;
		EXPECT_FALSE(Slot.PointCloud->GetVariableVec3(TEXT("LightDirection"), LightDirection)) << *Where;
	}
	// 4096 splats in the main chunk plus three times 1024 makes 7168. The fixed sum catches a
	// change of texture sizes that the per-slot checks would accept, as they compare against the
	// slot's own size.
	EXPECT_EQ(TotalSplats, 64 * 64 + 3 * 32 * 32);
}

TEST_F(FSplatLevelTest, SavedDataMatchesTheGeneratedScene)
{
	for (const FSlot& Slot : Slots())
	{
		const FString Where = FString::Printf(TEXT("slot %d"), Slot.ChunkIndex);
		// The expected bounds come from the generator, not from the level. Both saved forms, the
		// Min/Max position pair and LocalBounds, are held against them, because positions are
		// decoded with bounds and would shift if the two sides drifted apart.
		const FBox Bounds = DemoSplatData::GetChunkBounds(Slot.ChunkIndex);
		ExpectVectorNear(FVector(Slot.Data.MinBoundsPos), Bounds.Min, 1e-3, Where);
		ExpectVectorNear(FVector(Slot.Data.MaxBoundsPos), Bounds.Max, 1e-3, Where);
		ExpectVectorNear(Slot.Data.LocalBounds.Min, Bounds.Min, 1e-3, Where);
		ExpectVectorNear(Slot.Data.LocalBounds.Max, Bounds.Max, 1e-3, Where);
		EXPECT_EQ(FIntPoint(Slot.Data.TextureWidth, Slot.Data.TextureHeight),
				  DemoSplatData::GetChunkTextureSize(Slot.ChunkIndex))
			<< *Where;
		// Only the hill is a background chunk.
		EXPECT_EQ(Slot.Data.SortDistanceOffset > 0.f, Slot.ChunkIndex == DemoSplatData::BackgroundChunk) << *Where;

		const UTexture2D* Textures[] = {Slot.Data.PositionTexture, Slot.Data.RotationTexture, Slot.Data.ScaleTexture,
										Slot.Data.ColorTexture};
		for (const UTexture2D* Texture : Textures)
		{
			ASSERT_NE(Texture, nullptr) << *Where;
			EXPECT_EQ(Texture->GetSizeX(), Slot.Data.TextureWidth) << *Texture->GetName();
			EXPECT_EQ(Texture->GetSizeY(), Slot.Data.TextureHeight) << *Texture->GetName();
			// The generator's CellSize field carries the chunk index, as in MakeGeneratedTexture
			// below. With another slot's number the texture would hold splats of the wrong chunk
			// even though its size might still fit.
			EXPECT_EQ(Texture->PixelGenerator.CellSize, Slot.ChunkIndex) << *Texture->GetName();
			EXPECT_TRUE(Texture->HasPixelData()) << *Texture->GetName();
		}

		// Every splat of the chunk: inside the chunk's bounds, a unit rotation, a positive size, a visible colour.
		for (int32 Y = 0; Y < Slot.Data.TextureHeight; ++Y)
		{
			// The texel checks use ASSERT so that the first bad texel ends the test instead of
			// flooding the output with up to 4096 failures for one slot.
			for (int32 X = 0; X < Slot.Data.TextureWidth; ++X)
			{
				FLinearColor Position;
				FLinearColor Rotation;
				FLinearColor Scale;
				FLinearColor Color;
				ASSERT_TRUE(Slot.Data.PositionTexture->GetPixel(X, Y, Position));
				ASSERT_TRUE(Slot.Data.RotationTexture->GetPixel(X, Y, Rotation));
				ASSERT_TRUE(Slot.Data.ScaleTexture->GetPixel(X, Y, Scale));
				ASSERT_TRUE(Slot.Data.ColorTexture->GetPixel(X, Y, Color));
				// The position texel has to be decoded with the bounds of its own chunk before it
				// is a point in space.
				const FVector Point = DemoSplatData::DecodePosition(Position, Slot.Data.LocalBounds);
				// The small margin admits splats on the edge of the box whose position was rounded
				// on its way through the texel.
				ASSERT_TRUE(Slot.Data.LocalBounds.ExpandBy(1e-2).IsInside(Point))
					<< *Where << " texel " << X << "," << Y;
				// The four channels hold the quaternion, with W in alpha, so their combined length
				// must be 1.
				const double Length = FMath::Sqrt(double(Rotation.R * Rotation.R + Rotation.G * Rotation.G +
														 Rotation.B * Rotation.B + Rotation.A * Rotation.A));
				ASSERT_NEAR(Length, 1.0, TexelTolerance) << *Where << " texel " << X << "," << Y;
				ASSERT_GT(FMath::Min(Scale.R, FMath::Min(Scale.G, Scale.B)), 0.f);
				ASSERT_GE(Color.A, 0.7f);
				ASSERT_LE(Color.A, 1.f);
			}
		}
	}
}

TEST_F(FSplatLevelTest, ChunkSplitsPartitionTheChunks)
{
	const TArray<FSlot> AllSlots = Slots();
	ASSERT_FALSE(Actor->ChunkSplits.IsEmpty());

	// Walk the partition from the root, carrying the path; each leaf's box must lie on the side of every plane on
	// its way, and every draw slot must be a leaf exactly once.
	struct FStep
	{
		// Index into ChunkSplits of the node still to be expanded.
		int32 Node;
		// The splits passed on the way down, each with the side taken: true for front, false for
		// back.
		TArray<TPair<int32, bool>> Path;
	};
	TArray<int32> LeafHits;
	LeafHits.SetNumZeroed(AllSlots.Num());
	TArray<FStep> Pending;
	Pending.Add({0, {}});
	int32 Expanded = 0;
	while (!Pending.IsEmpty())
	{
		const FStep Step = Pending.Pop();
		// In a tree each node is expanded at most once, so the count can't exceed the number of
		// splits. Without this limit a child index pointing back up would keep the loop running
		// forever.
		ASSERT_LE(++Expanded, Actor->ChunkSplits.Num()) << "the partition revisits a node";
		ASSERT_TRUE(Actor->ChunkSplits.IsValidIndex(Step.Node));
		const FTKVChunkSplit& Split = Actor->ChunkSplits[Step.Node];
		for (const bool bFront : {false, true})
		{
			const int32 Child = bFront ? Split.Front : Split.Back;
			// Each child gets its own copy of the path, so the front step isn't added to what the
			// back child carries.
			TArray<TPair<int32, bool>> Path = Step.Path;
			Path.Add(TPair<int32, bool>(Step.Node, bFront));
			if (Child >= 0)
			{
				Pending.Add({Child, Path});
				continue;
			}
			// A child of zero or more is another split; a negative one is a leaf that stores its
			// slot as the bitwise complement: -1 is slot 0, -4 is slot 3. Plain negation could not
			// tell slot 0 from the root node.
			const int32 DrawSlot = ~Child;
			ASSERT_TRUE(AllSlots.IsValidIndex(DrawSlot)) << "leaf for slot " << DrawSlot;
			++LeafHits[DrawSlot];
			for (const TPair<int32, bool>& Taken : Path)
			{
				EXPECT_TRUE(BoxOnSide(AllSlots[DrawSlot].Data.LocalBounds, Actor->ChunkSplits[Taken.Key], Taken.Value))
					<< "slot " << DrawSlot << " against split " << Taken.Key;
			}
		}
	}
	for (int32 DrawSlot = 0; DrawSlot < LeafHits.Num(); ++DrawSlot)
	{
		// Zero hits would mean a slot is never drawn through the partition, two that it is reached
		// by two ways.
		EXPECT_EQ(LeafHits[DrawSlot], 1) << "slot " << DrawSlot;
	}

	// With camera ordering on, the actor has ordered all four slots: one gap apart, the nearest at 0.
	ASSERT_TRUE(Actor->bReorderChunksForCamera);
	TArray<float> Offsets = {Actor->GSNiagaraComponent->TranslucencySortDistanceOffset};
	for (const UNiagaraComponent* Chunk : Actor->ChunkGSComponents)
	{
		ASSERT_NE(Chunk, nullptr);
		Offsets.Add(Chunk->TranslucencySortDistanceOffset);
	}
	// Sorting drops which slot holds which offset, so the check doesn't depend on where the camera
	// stands. Duplicates and holes still fail: with a gap of 10 the list must be 0, 10, 20, 30.
	Offsets.Sort();
	const float Gap = Actor->ChunkSortGap;
	EXPECT_EQ(Offsets, TArray<float>({0.f, Gap, 2.f * Gap, 3.f * Gap}));
}

namespace
{
	/// A texture computed by a demo generator, outside any level.
	UTexture2D* MakeGeneratedTexture(const TCHAR* Kind, int32 Seed, int32 ChunkIndex, int32 Size,
									 const FLinearColor& ColorA = FLinearColor(0.f, 0.f, 0.f, 1.f),
									 const FLinearColor& ColorB = FLinearColor(1.f, 1.f, 1.f, 1.f))
	{
		// The texture has no saved pixels; GetPixel gets its values from the generator fields set
		// below. Textures made with equal fields must therefore give equal texels.
		UTexture2D* Texture = NewObject<UTexture2D>(GetTransientPackage());
		Texture->SizeX = Size;
		Texture->SizeY = Size;
		Texture->PixelGenerator.Kind = FName(Kind);
		Texture->PixelGenerator.Seed = Seed;
		Texture->PixelGenerator.CellSize = ChunkIndex;
		Texture->PixelGenerator.ColorA = ColorA;
		Texture->PixelGenerator.ColorB = ColorB;
		return Texture;
	}

	struct FTexelCase
	{
		int32 ChunkIndex;
		int32 X;
		int32 Y;
	};
	// Corners and inner texels. Chunk 0 is 64 texels wide, so its cases reach 63; the other chunks
	// are 32 wide and stop at 31.
	const FTexelCase TexelCases[] = {
		{0, 0, 0}, {0, 63, 0}, {0, 17, 42}, {0, 63, 63}, {1, 0, 0}, {1, 31, 5}, {2, 12, 30}, {3, 31, 31},
	};
} // namespace

TEST(SplatDataGenerator, TexelsAreTheSplatsOfTheirChunk)
{
	const FLinearColor Dark(0.1f, 0.2f, 0.0f, 1.f);
	const FLinearColor Light(0.3f, 0.6f, 0.2f, 1.f);
	for (const FTexelCase& Case : TexelCases)
	{
		// The width alone is used for both sides, which relies on every chunk in the case list
		// being square.
		const int32 Size = DemoSplatData::GetChunkTextureSize(Case.ChunkIndex).X;
		const FBox Bounds = DemoSplatData::GetChunkBounds(Case.ChunkIndex);
		const FString Where = FString::Printf(TEXT("chunk %d texel %d,%d"), Case.ChunkIndex, Case.X, Case.Y);
		// The expected splat is computed directly with seed 7, the seed given to the textures
		// below. The test thus compares the texture path with the generator function it should
		// agree with.
		const DemoSplatData::FDemoSplat Splat =
			DemoSplatData::MakeSplat(7, Case.ChunkIndex, Case.X, Case.Y, Size, Size, Dark, Light);

		FLinearColor Position;
		FLinearColor Rotation;
		FLinearColor Color;
		ASSERT_TRUE(MakeGeneratedTexture(DemoSplatData::PositionKind, 7, Case.ChunkIndex, Size)
						->GetPixel(Case.X, Case.Y, Position));
		ASSERT_TRUE(MakeGeneratedTexture(DemoSplatData::RotationKind, 7, Case.ChunkIndex, Size)
						->GetPixel(Case.X, Case.Y, Rotation));
		ASSERT_TRUE(MakeGeneratedTexture(DemoSplatData::ColorKind, 7, Case.ChunkIndex, Size, Dark, Light)
						->GetPixel(Case.X, Case.Y, Color));

		// The texel decodes to the splat, within the chunk's bounds.
		ExpectVectorNear(DemoSplatData::DecodePosition(Position, Bounds), Splat.Position, 0.05, Where);
		EXPECT_TRUE(Bounds.IsInside(Splat.Position)) << *Where;
		EXPECT_EQ(Position.A, 1.f) << *Where;
		EXPECT_NEAR(Rotation.A, Splat.Rotation.W, TexelTolerance) << *Where;
		// The colour lies on the palette between the asset's two colours; the opacity is the splat's.
		const float Along = (Color.G - Dark.G) / (Light.G - Dark.G);
		EXPECT_GE(Along, 0.f) << *Where;
		EXPECT_LE(Along, 1.f) << *Where;
		EXPECT_NEAR(Color.R, Dark.R + (Light.R - Dark.R) * Along, TexelTolerance) << *Where;
		EXPECT_NEAR(Color.B, Dark.B + (Light.B - Dark.B) * Along, TexelTolerance) << *Where;
		EXPECT_EQ(Color.A, Splat.Color.A) << *Where;

		if (Case.ChunkIndex == 0)
		{
			// Ground splats lie in their own grid cell and are turned about Z only.
			const double Cell = (Bounds.Max.X - Bounds.Min.X) / Size;
			EXPECT_GE(Splat.Position.X, Bounds.Min.X + Case.X * Cell) << *Where;
			EXPECT_LE(Splat.Position.X, Bounds.Min.X + (Case.X + 1) * Cell) << *Where;
			EXPECT_GE(Splat.Position.Y, Bounds.Min.Y + Case.Y * Cell) << *Where;
			EXPECT_LE(Splat.Position.Y, Bounds.Min.Y + (Case.Y + 1) * Cell) << *Where;
			// Red and green hold the quaternion's X and Y; with both at zero only a turn about Z
			// remains.
			EXPECT_EQ(Rotation.R, 0.f) << *Where;
			EXPECT_EQ(Rotation.G, 0.f) << *Where;
		}
	}
}

TEST(SplatDataGenerator, SameSeedSameTexelsOtherSeedOthers)
{
	UTexture2D* First = MakeGeneratedTexture(DemoSplatData::PositionKind, 7, 1, 32);
	UTexture2D* Again = MakeGeneratedTexture(DemoSplatData::PositionKind, 7, 1, 32);
	UTexture2D* Other = MakeGeneratedTexture(DemoSplatData::PositionKind, 8, 1, 32);
	int32 Differing = 0;
	for (int32 Y = 0; Y < 32; ++Y)
	{
		for (int32 X = 0; X < 32; ++X)
		{
			FLinearColor A;
			FLinearColor B;
			FLinearColor C;
			ASSERT_TRUE(First->GetPixel(X, Y, A));
			ASSERT_TRUE(Again->GetPixel(X, Y, B));
			ASSERT_TRUE(Other->GetPixel(X, Y, C));
			ASSERT_EQ(A, B);
			Differing += A == C ? 0 : 1;
		}
	}
	// There are 32 * 32 = 1024 texels, so at most 23 may happen to be equal under the other seed.
	EXPECT_GT(Differing, 1000);
}

TEST(SplatDataGenerator, UnknownChunkGivesTransparentTexels)
{
	// One index below the range, the first one past its end, and one far beyond.
	for (const int32 ChunkIndex : {-1, DemoSplatData::NumChunks, 99})
	{
		// Starts as opaque white, so a GetPixel that reports success without writing the texel
		// fails the comparison with zero.
		FLinearColor Texel(1.f, 1.f, 1.f, 1.f);
		ASSERT_TRUE(MakeGeneratedTexture(DemoSplatData::PositionKind, 7, ChunkIndex, 4)->GetPixel(1, 1, Texel));
		EXPECT_EQ(Texel, FLinearColor(0.f, 0.f, 0.f, 0.f)) << ChunkIndex;
		ASSERT_TRUE(MakeGeneratedTexture(DemoSplatData::ColorKind, 7, ChunkIndex, 4)->GetPixel(2, 3, Texel));
		EXPECT_EQ(Texel.A, 0.f) << ChunkIndex;
		EXPECT_FALSE(DemoSplatData::GetChunkBounds(ChunkIndex).IsValid) << ChunkIndex;
	}
}
