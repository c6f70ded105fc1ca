#pragma once

#include "CoreMinimal.h"
#include "Engine/Texture.h"
#include "Templates/Function.h"

#include <vector>

#include "Texture2D.generated.h"

/// A deterministic texel source for textures whose pixels are computed, not stored. Built-in kinds: "Solid"
/// (ColorA), "Checker" (ColorA and ColorB in CellSize squares), "GradientX" (ColorA at x=0 to ColorB at the last
/// column), "Noise" (per-texel uniform values between ColorA and ColorB from Seed). More kinds can be registered.
USTRUCT(BlueprintType)
struct FTexturePixelGenerator
{
	GENERATED_BODY()

	/// The generator's kind; None means "no generator".
	UPROPERTY(EditAnywhere, Category = "Generator")
	FName Kind;

	/// First colour; default opaque black.
	UPROPERTY(EditAnywhere, Category = "Generator")
	FLinearColor ColorA = FLinearColor(0.f, 0.f, 0.f, 1.f);

	/// Second colour; default opaque white.
	UPROPERTY(EditAnywhere, Category = "Generator")
	FLinearColor ColorB = FLinearColor(1.f, 1.f, 1.f, 1.f);

	/// Checker cell side in texels; at least 1. Default 8.
	UPROPERTY(EditAnywhere, Category = "Generator")
	int32 CellSize = 8;

	/// Seed of the noise kind; default 0.
	UPROPERTY(EditAnywhere, Category = "Generator")
	int32 Seed = 0;

	/// Member-wise equality.
	bool operator==(const FTexturePixelGenerator& Other) const = default;
};

/// Computes the texel (X, Y) of a Width x Height texture from the generator's settings.
using FTexturePixelGeneratorFunction =
	TFunction<FLinearColor(const FTexturePixelGenerator& Settings, int32 X, int32 Y, int32 Width, int32 Height)>;

/**
 * A 2D texture asset: a size, a pixel format and, optionally, texels from the asset file ("SourcePixels", row-major
 * RGBA floats) or from a generator ("PixelGenerator"). Reads take a texel from the file or the generator as they
 * come; only the first write materialises the image, in the format's own layout (4 bytes a texel for B8G8R8A8,
 * 16 for A32B32G32R32F), so textures that are only read or passed to materials cost nothing. Asset file: { "class":
 * "Texture2D", "properties": { "SizeX": 64, "SizeY": 32, "SourcePixels": [[r,g,b,a], ...] } } or with "PixelGenerator":
 * { "Kind": "Checker", ... }.
 */
UCLASS(BlueprintType)
class ENGINE_API UTexture2D : public UTexture
{
	GENERATED_BODY()

public:
	/// Width in texels, [0, 16384]; default 0 (clamped when read).
	UPROPERTY(EditAnywhere, Category = "Texture")
	int32 SizeX = 0;

	/// Height in texels, [0, 16384]; default 0 (clamped when read).
	UPROPERTY(EditAnywhere, Category = "Texture")
	int32 SizeY = 0;

	/// Texels from the asset file, row-major, SizeX x SizeY of them; empty when the texture has none or a generator.
	UPROPERTY(EditAnywhere, Category = "Texture")
	TArray<FLinearColor> SourcePixels;

	/// Generator of the texels; used when SourcePixels is empty and the kind is set.
	UPROPERTY(EditAnywhere, Category = "Texture")
	FTexturePixelGenerator PixelGenerator;

	/// A transient texture of that size and format (sizes clamped to [0, 16384]); texels start at opaque black
	/// when first touched.
	static UTexture2D* CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat = PF_B8G8R8A8,
									   const FName InName = NAME_None);

	/// Width in texels, clamped to [0, 16384].
	int32 GetSizeX() const;
	/// Height in texels, clamped to [0, 16384].
	int32 GetSizeY() const;
	/// The texel layout; default PF_B8G8R8A8.
	EPixelFormat GetPixelFormat() const { return PixelFormat; }
	/// Sets the texel layout; written texels are converted to it.
	void SetPixelFormat(EPixelFormat InFormat);

	virtual float GetSurfaceWidth() const override { return static_cast<float>(GetSizeX()); }
	virtual float GetSurfaceHeight() const override { return static_cast<float>(GetSizeY()); }

	/// Whether the texture has texels to read (stored, generated, or written at run time).
	bool HasPixelData() const;
	/// Whether the texels have been materialised in memory (only a write does it).
	bool HasMaterialisedPixels() const { return !Pixels.empty(); }
	/// Bytes of materialised texel memory (0 until the first write, then SizeX x SizeY x the format's texel size).
	int64 GetPixelMemoryBytes() const { return static_cast<int64>(Pixels.size()); }
	/// Bytes a texel of Format takes (1 for G8 up to 16 for A32B32G32R32F).
	static int64 GetBytesPerTexel(EPixelFormat Format);

	/// The texel at (X, Y); false (OutColor untouched) outside the texture or when it has no texels. O(1) and
	/// allocation-free: an unwritten texel comes from the source pixels or the generator.
	bool GetPixel(int32 X, int32 Y, FLinearColor& OutColor) const;
	/// Writes the texel at (X, Y), quantised to the format; the first write materialises every texel
	/// (O(SizeX x SizeY) once). False outside the texture.
	bool SetPixel(int32 X, int32 Y, const FLinearColor& Color);

	/// Checks the asset's data: a SourcePixels count that is not SizeX x SizeY is logged with the asset's name and
	/// the stored texels are dropped (the texture then reads as having none, or its generator's). False on trouble.
	bool Validate() const;

	/// Registers (or replaces) a generator kind for every texture. Process-wide.
	static void RegisterPixelGenerator(FName Kind, FTexturePixelGeneratorFunction Function);

	virtual void PostLoad() override;

private:
	void MaterialisePixels();
	/// The unwritten texel at (X, Y): from the source pixels, the generator, or opaque black.
	FLinearColor SourceTexel(int32 X, int32 Y) const;
	/// Byte offset of texel (X, Y) in Pixels.
	int64 PixelOffset(int32 X, int32 Y) const;

	EPixelFormat PixelFormat = PF_B8G8R8A8;
	/// Written texels, row-major, in the format's layout (see GetBytesPerTexel); a vector, as the largest image
	/// (16384 x 16384 x 16 bytes) is beyond an int32 count.
	std::vector<uint8> Pixels;
	bool bTransient = false;
};
