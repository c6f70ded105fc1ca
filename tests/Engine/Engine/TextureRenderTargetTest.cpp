/*
 * Checks how render targets and 2D textures size, store and hand out their texels, with the stress
 * on when memory is taken. A render target answers reads from its clear colour until something
 * writes to it, and a pending capture puts its work off until the first read. A 2D texture reads
 * from stored pixels or from a generator and takes its full image only on a write. The
 * parameterised test then covers the memory size and precision of each listed pixel format.
 */
#include <gtest/gtest.h>

#include <string>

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
	// Each axis is clamped on its own to the range 1 to 16384: 16385 loses one, and 0 becomes 1 so
	// that a target is never without texels.
	const FCase Cases[] = {
		{2048, 1024, 2048, 1024},
		{16384, 16384, 16384, 16384},
		{16385, 100000, 16384, 16384},
		{0, 1, 1, 1},
	};
	for (const FCase& Case : Cases)
	{
		Target->InitAutoFormat(Case.RequestX, Case.RequestY);
		// The surface size is a float, but whole numbers up to 16384 are exact in it, so comparing
		// for equality is sound.
		EXPECT_EQ(Target->GetSurfaceWidth(), static_cast<float>(Case.ExpectedX)) << Case.RequestX;
		EXPECT_EQ(Target->GetSurfaceHeight(), static_cast<float>(Case.ExpectedY)) << Case.RequestY;
		// The same target takes every size in turn, and none of these calls may reserve texels.
		EXPECT_FALSE(Target->HasAllocatedPixels());
	}
	EXPECT_EQ(GetMax2DTextureDimension(), 16384u);

	Target->ResizeTarget(40000, 8);
	EXPECT_EQ(Target->GetClampedSizeX(), 16384);
	EXPECT_EQ(Target->GetClampedSizeY(), 8);

	// A size written straight into the fields (as content does) still reads clamped.
	Target->SizeX = 1 << 20;
	// The field holds 1048576 here, so the clamp has to happen in the getter and not only in the
	// calls that set a size.
	EXPECT_EQ(Target->GetSurfaceWidth(), 16384.f);
}

// A 2048 x 2048 R32f target is 16 MB of texels: nothing may be allocated until a texel is written.
TEST(TextureRenderTargetTest, TexelMemoryIsAllocatedOnlyOnWrite)
{
	UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage());
	Target->RenderTargetFormat = RTF_R32f;
	Target->ClearColor = FLinearColor(1e9f, 1e9f, 1e9f, 1.f);
	Target->InitAutoFormat(2048, 2048);
	// Clearing a target that has no memory must not create any: the clear colour alone describes
	// its content.
	Target->UpdateResourceImmediate(true);
	EXPECT_EQ(Target->GetUpdateResourceImmediateCount(), 1);
	EXPECT_EQ(Target->GetFormat(), PF_R32_FLOAT);
	EXPECT_EQ(Target->GetPixelChannelCount(), 1);

	FLinearColor Texel;
	// Nothing has been written, so this read is answered from the clear colour, passed through the
	// format: red keeps 1e9, and alpha reads 1.
	ASSERT_TRUE(Target->ReadPixel(10, 20, Texel));
	EXPECT_FLOAT_EQ(Texel.R, 1e9f);
	EXPECT_FLOAT_EQ(Texel.G, 0.f); // a one-channel format reads no green, blue
	EXPECT_FLOAT_EQ(Texel.A, 1.f);
	EXPECT_FALSE(Target->HasAllocatedPixels());
	// Valid columns are 0 to 2047, so 2048 is the first one refused.
	EXPECT_FALSE(Target->ReadPixel(2048, 0, Texel));

	ASSERT_TRUE(Target->WritePixel(10, 20, FLinearColor(500.f, 0.f, 0.f, 1.f)));
	EXPECT_TRUE(Target->HasAllocatedPixels());
	// One written texel brings in the whole image: 4194304 texels of 4 bytes. The cast makes the
	// product 64 bits wide.
	EXPECT_EQ(Target->GetAllocatedPixelBytes(), int64(2048) * 2048 * 4);
	ASSERT_TRUE(Target->ReadPixel(10, 20, Texel));
	EXPECT_FLOAT_EQ(Texel.R, 500.f);
	// The neighbour was never written, so the first write must have filled the new memory with the
	// clear colour.
	ASSERT_TRUE(Target->ReadPixel(11, 20, Texel));
	EXPECT_FLOAT_EQ(Texel.R, 1e9f);

	// A clearing update refills memory that exists; a resize drops it.
	Target->UpdateResourceImmediate(true);
	// The 500 written above is gone, which shows that the update cleared the existing texels too.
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
	// The callback is only stored here. It captures Fills by reference, so it must not run after
	// this test has returned.
	Target->SetPendingCapture(
		[&Fills](UTextureRenderTarget2D& InTarget)
		{
			++Fills;
			// The callback writes to the very target whose read set it off. That write must not
			// start the capture again, or Fills would pass 1.
			InTarget.WritePixel(1, 1, FLinearColor(0.25f, 0.5f, 0.75f, 1.f));
		});
	EXPECT_TRUE(Target->HasPendingCapture());
	EXPECT_FALSE(Target->HasAllocatedPixels());
	EXPECT_EQ(Fills, 0);

	FLinearColor Texel;
	ASSERT_TRUE(Target->ReadPixel(1, 1, Texel));
	// Quarters are exact in 16-bit floats, so the colour can be compared without a tolerance.
	EXPECT_EQ(Texel, FLinearColor(0.25f, 0.5f, 0.75f, 1.f));
	// A read of another texel uses the finished capture and does not run it again.
	ASSERT_TRUE(Target->ReadPixel(0, 0, Texel));
	EXPECT_EQ(Fills, 1);
	EXPECT_FALSE(Target->HasPendingCapture());

	// A clear drops a capture that was never looked at.
	Target->SetPendingCapture([&Fills](UTextureRenderTarget2D&) { ++Fills; });
	Target->UpdateResourceImmediate(true);
	ASSERT_TRUE(Target->ReadPixel(0, 0, Texel));
	// The count is still 1, so the second callback was discarded by the clear and not merely
	// delayed.
	EXPECT_EQ(Fills, 1);
}

TEST(TextureRenderTargetTest, Texture2DPixelsComeFromTheAssetOrAGenerator)
{
	UTexture2D* Stored = NewObject<UTexture2D>(GetTransientPackage());
	Stored->SizeX = 2;
	Stored->SizeY = 1;
	Stored->SourcePixels.Add(FLinearColor(1.f, 0.f, 0.f, 1.f));
	// Pixels are stored along the row, so the second entry is texel (1, 0), the blue one read
	// below.
	Stored->SourcePixels.Add(FLinearColor(0.f, 0.f, 1.f, 1.f));
	FLinearColor Texel;
	ASSERT_TRUE(Stored->GetPixel(1, 0, Texel));
	EXPECT_EQ(Texel, FLinearColor(0.f, 0.f, 1.f, 1.f));
	EXPECT_FALSE(Stored->GetPixel(2, 0, Texel));

	UTexture2D* Checker = NewObject<UTexture2D>(GetTransientPackage());
	Checker->SizeX = 8;
	Checker->SizeY = 8;
	Checker->PixelGenerator.Kind = FName(TEXT("Checker"));
	// With cells two texels wide, (0, 0) lies in the first cell and (2, 0) in the next, so they
	// take different colours.
	Checker->PixelGenerator.CellSize = 2;
	EXPECT_FALSE(Checker->HasMaterialisedPixels());
	ASSERT_TRUE(Checker->GetPixel(0, 0, Texel));
	EXPECT_EQ(Texel, Checker->PixelGenerator.ColorA);
	ASSERT_TRUE(Checker->GetPixel(2, 0, Texel));
	EXPECT_EQ(Texel, Checker->PixelGenerator.ColorB);
	// Reads take the generator's texel as it is; only a write materialises the image.
	EXPECT_FALSE(Checker->HasMaterialisedPixels());
	ASSERT_TRUE(Checker->SetPixel(1, 1, FLinearColor(1.f, 0.f, 0.f, 1.f)));
	EXPECT_TRUE(Checker->HasMaterialisedPixels());
	// The write at (1, 1) copied the generated pattern into memory first, so a texel it did not
	// touch still shows its checker colour.
	ASSERT_TRUE(Checker->GetPixel(2, 0, Texel));
	EXPECT_EQ(Texel, Checker->PixelGenerator.ColorB);

	// A pixel count that does not match the size is bad content: reported, and the texture reads as pixel-less.
	UTexture2D* Broken = NewObject<UTexture2D>(GetTransientPackage());
	Broken->SizeX = 4;
	Broken->SizeY = 4;
	// One pixel is given where 4 * 4 = 16 are needed.
	Broken->SourcePixels.Add(FLinearColor(1.f, 1.f, 1.f, 1.f));
	EXPECT_FALSE(Broken->Validate());
	EXPECT_FALSE(Broken->HasPixelData());
	EXPECT_FALSE(Broken->GetPixel(0, 0, Texel));
}

// The largest texture, read texel by texel, allocates nothing (it used to materialise 16 bytes a texel: 4 GiB).
TEST(TextureRenderTargetTest, ReadingTheLargestTextureAllocatesNoTexels)
{
	const int32 Side = int32(GetMax2DTextureDimension());
	UTexture2D* Huge = UTexture2D::CreateTransient(Side, Side, PF_A32B32G32R32F);
	Huge->PixelGenerator.Kind = FName(TEXT("Checker"));
	Huge->PixelGenerator.CellSize = 1;
	FLinearColor Texel;
	// With cells of one texel the colour follows the parity of X + Y. Here 16383 + 16383 is even,
	// the same as at the origin, so ColorA is due; (1, 0) is odd and gives ColorB.
	ASSERT_TRUE(Huge->GetPixel(Side - 1, Side - 1, Texel));
	EXPECT_EQ(Texel, Huge->PixelGenerator.ColorA);
	ASSERT_TRUE(Huge->GetPixel(1, 0, Texel));
	EXPECT_EQ(Texel, Huge->PixelGenerator.ColorB);
	EXPECT_EQ(Huge->GetPixelMemoryBytes(), 0);
}

// Written texels are kept in the format's own layout: memory follows the format, and values read back within its
// precision.
struct FTexelFormatCase
{
	const char* Name;
	EPixelFormat Format;
	int64 BytesPerTexel;
	// Largest allowed error per channel. Zero demands an exact result, which 32-bit floats can
	// give for the quarters used here.
	float Tolerance;
	// What a read returns after the format has dropped channels: a missing green or blue reads 0
	// and a missing alpha reads 1.
	FLinearColor Expected;
};

class TextureFormatTest : public testing::TestWithParam<FTexelFormatCase>
{
};

TEST_P(TextureFormatTest, WrittenTexelsTakeTheFormatsSizeAndReadBackWithinItsPrecision)
{
	const FTexelFormatCase& Case = GetParam();
	UTexture2D* Texture = UTexture2D::CreateTransient(16, 8, Case.Format);
	EXPECT_EQ(UTexture2D::GetBytesPerTexel(Case.Format), Case.BytesPerTexel);
	ASSERT_TRUE(Texture->SetPixel(3, 5, FLinearColor(0.25f, 0.5f, 0.75f, 1.f)));
	// Memory is counted for all 128 texels after a single write, for example 512 bytes at 4 bytes
	// a texel.
	EXPECT_EQ(Texture->GetPixelMemoryBytes(), 16 * 8 * Case.BytesPerTexel);
	FLinearColor Texel;
	ASSERT_TRUE(Texture->GetPixel(3, 5, Texel));
	EXPECT_NEAR(Texel.R, Case.Expected.R, Case.Tolerance);
	EXPECT_NEAR(Texel.G, Case.Expected.G, Case.Tolerance);
	EXPECT_NEAR(Texel.B, Case.Expected.B, Case.Tolerance);
	EXPECT_NEAR(Texel.A, Case.Expected.A, Case.Tolerance);
	// Untouched texels stay opaque black.
	ASSERT_TRUE(Texture->GetPixel(0, 0, Texel));
	EXPECT_NEAR(Texel.A, 1.f, Case.Tolerance);
}

// For integer formats the tolerance is one step of the channel. In 8 bits 0.25 falls between
// 63/255 and 64/255, about 0.247 and 0.251, and both are within 1/255 of it, so the test does not
// depend on how the value is rounded.
INSTANTIATE_TEST_SUITE_P(
	Formats, TextureFormatTest,
	testing::Values(FTexelFormatCase{"BGRA8", PF_B8G8R8A8, 4, 1.f / 255.f, FLinearColor(0.25f, 0.5f, 0.75f, 1.f)},
					FTexelFormatCase{"RGBA8", PF_R8G8B8A8, 4, 1.f / 255.f, FLinearColor(0.25f, 0.5f, 0.75f, 1.f)},
					FTexelFormatCase{"G8", PF_G8, 1, 1.f / 255.f, FLinearColor(0.25f, 0.f, 0.f, 1.f)},
					FTexelFormatCase{"RG8", PF_R8G8, 2, 1.f / 255.f, FLinearColor(0.25f, 0.5f, 0.f, 1.f)},
					FTexelFormatCase{"RGBA16F", PF_FloatRGBA, 8, 1e-3f, FLinearColor(0.25f, 0.5f, 0.75f, 1.f)},
					FTexelFormatCase{"RG16F", PF_G16R16F, 4, 1e-3f, FLinearColor(0.25f, 0.5f, 0.f, 1.f)},
					FTexelFormatCase{"R16F", PF_R16F, 2, 1e-3f, FLinearColor(0.25f, 0.f, 0.f, 1.f)},
					FTexelFormatCase{"R32F", PF_R32_FLOAT, 4, 0.f, FLinearColor(0.25f, 0.f, 0.f, 1.f)},
					FTexelFormatCase{"RG32F", PF_G32R32F, 8, 0.f, FLinearColor(0.25f, 0.5f, 0.f, 1.f)},
					FTexelFormatCase{"RGBA32F", PF_A32B32G32R32F, 16, 0.f, FLinearColor(0.25f, 0.5f, 0.75f, 1.f)},
					FTexelFormatCase{"RGB10A2", PF_A2B10G10R10, 4, 1.f / 1023.f,
									 FLinearColor(0.25f, 0.5f, 0.75f, 1.f)}),
	[](const testing::TestParamInfo<FTexelFormatCase>& Info) { return std::string(Info.param.Name); });
