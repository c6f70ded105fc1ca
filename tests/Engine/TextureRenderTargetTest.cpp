#include <gtest/gtest.h>

#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "UObject/Package.h"

TEST(TextureRenderTargetTest, SizeIsClampedToTheMaximumTextureDimension)
{
	UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
	struct FCase
	{
		uint32 RequestX;
		uint32 RequestY;
		int32 ExpectedX;
		int32 ExpectedY;
	};
	const FCase Cases[] = {
		{2048, 1024, 2048, 1024},
		{16384, 16384, 16384, 16384},
		{16385, 100000, 16384, 16384},
		{0, 1, 1, 1},
	};
	for (const FCase& Case : Cases)
	{
		Target->InitAutoFormat(Case.RequestX, Case.RequestY);
		EXPECT_EQ(Target->GetSurfaceWidth(), static_cast<float>(Case.ExpectedX)) << Case.RequestX;
		EXPECT_EQ(Target->GetSurfaceHeight(), static_cast<float>(Case.ExpectedY)) << Case.RequestY;
		EXPECT_FALSE(Target->HasAllocatedPixels());
	}
	EXPECT_EQ(GetMax2DTextureDimension(), 16384u);

	Target->ResizeTarget(40000, 8);
	EXPECT_EQ(Target->GetClampedSizeX(), 16384);
	EXPECT_EQ(Target->GetClampedSizeY(), 8);

	// A size written straight into the fields (as content does) still reads clamped.
	Target->SizeX = 1 << 20;
	EXPECT_EQ(Target->GetSurfaceWidth(), 16384.f);
}

// A 2048 x 2048 R32f target is 16 MB of texels: nothing may be allocated until a texel is written.
TEST(TextureRenderTargetTest, TexelMemoryIsAllocatedOnlyOnWrite)
{
	UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
	Target->RenderTargetFormat = RTF_R32f;
	Target->ClearColor = FLinearColor(1e9f, 1e9f, 1e9f, 1.f);
	Target->InitAutoFormat(2048, 2048);
	Target->UpdateResourceImmediate(true);
	EXPECT_EQ(Target->GetUpdateResourceImmediateCount(), 1);
	EXPECT_EQ(Target->GetFormat(), PF_R32_FLOAT);
	EXPECT_EQ(Target->GetPixelChannelCount(), 1);

	FLinearColor Texel;
	ASSERT_TRUE(Target->ReadPixel(10, 20, Texel));
	EXPECT_FLOAT_EQ(Texel.R, 1e9f);
	EXPECT_FLOAT_EQ(Texel.G, 0.f); // a one-channel format reads no green, blue
	EXPECT_FLOAT_EQ(Texel.A, 1.f);
	EXPECT_FALSE(Target->HasAllocatedPixels());
	EXPECT_FALSE(Target->ReadPixel(2048, 0, Texel));

	ASSERT_TRUE(Target->WritePixel(10, 20, FLinearColor(500.f, 0.f, 0.f, 1.f)));
	EXPECT_TRUE(Target->HasAllocatedPixels());
	EXPECT_EQ(Target->GetAllocatedPixelBytes(), int64(2048) * 2048 * 4);
	ASSERT_TRUE(Target->ReadPixel(10, 20, Texel));
	EXPECT_FLOAT_EQ(Texel.R, 500.f);
	ASSERT_TRUE(Target->ReadPixel(11, 20, Texel));
	EXPECT_FLOAT_EQ(Texel.R, 1e9f);

	// A clearing update refills memory that exists; a resize drops it.
	Target->UpdateResourceImmediate(true);
	ASSERT_TRUE(Target->ReadPixel(10, 20, Texel));
	EXPECT_FLOAT_EQ(Texel.R, 1e9f);
	Target->ResizeTarget(64, 64);
	EXPECT_FALSE(Target->HasAllocatedPixels());
}

TEST(TextureRenderTargetTest, PendingCaptureRunsOnceAtTheFirstRead)
{
	UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
	Target->RenderTargetFormat = RTF_RGBA16f;
	Target->InitAutoFormat(4, 4);
	int32 Fills = 0;
	Target->SetPendingCapture(
		[&Fills](UTextureRenderTarget2D& InTarget)
		{
			++Fills;
			InTarget.WritePixel(1, 1, FLinearColor(0.25f, 0.5f, 0.75f, 1.f));
		});
	EXPECT_TRUE(Target->HasPendingCapture());
	EXPECT_FALSE(Target->HasAllocatedPixels());
	EXPECT_EQ(Fills, 0);

	FLinearColor Texel;
	ASSERT_TRUE(Target->ReadPixel(1, 1, Texel));
	EXPECT_EQ(Texel, FLinearColor(0.25f, 0.5f, 0.75f, 1.f));
	ASSERT_TRUE(Target->ReadPixel(0, 0, Texel));
	EXPECT_EQ(Fills, 1);
	EXPECT_FALSE(Target->HasPendingCapture());

	// A clear drops a capture that was never looked at.
	Target->SetPendingCapture([&Fills](UTextureRenderTarget2D&) { ++Fills; });
	Target->UpdateResourceImmediate(true);
	ASSERT_TRUE(Target->ReadPixel(0, 0, Texel));
	EXPECT_EQ(Fills, 1);
}

TEST(TextureRenderTargetTest, Texture2DPixelsComeFromTheAssetOrAGenerator)
{
	UTexture2D* Stored = NewObject<UTexture2D>(GetTransientPackage());
	Stored->SizeX = 2;
	Stored->SizeY = 1;
	Stored->SourcePixels.Add(FLinearColor(1.f, 0.f, 0.f, 1.f));
	Stored->SourcePixels.Add(FLinearColor(0.f, 0.f, 1.f, 1.f));
	FLinearColor Texel;
	ASSERT_TRUE(Stored->GetPixel(1, 0, Texel));
	EXPECT_EQ(Texel, FLinearColor(0.f, 0.f, 1.f, 1.f));
	EXPECT_FALSE(Stored->GetPixel(2, 0, Texel));

	UTexture2D* Checker = NewObject<UTexture2D>(GetTransientPackage());
	Checker->SizeX = 8;
	Checker->SizeY = 8;
	Checker->PixelGenerator.Kind = FName(TEXT("Checker"));
	Checker->PixelGenerator.CellSize = 2;
	EXPECT_FALSE(Checker->HasMaterialisedPixels());
	ASSERT_TRUE(Checker->GetPixel(0, 0, Texel));
	EXPECT_EQ(Texel, Checker->PixelGenerator.ColorA);
	ASSERT_TRUE(Checker->GetPixel(2, 0, Texel));
	EXPECT_EQ(Texel, Checker->PixelGenerator.ColorB);
	EXPECT_TRUE(Checker->HasMaterialisedPixels());

	// A pixel count that does not match the size is bad content: reported, and the texture reads as pixel-less.
	UTexture2D* Broken = NewObject<UTexture2D>(GetTransientPackage());
	Broken->SizeX = 4;
	Broken->SizeY = 4;
	Broken->SourcePixels.Add(FLinearColor(1.f, 1.f, 1.f, 1.f));
	EXPECT_FALSE(Broken->Validate());
	EXPECT_FALSE(Broken->HasPixelData());
	EXPECT_FALSE(Broken->GetPixel(0, 0, Texel));
}
