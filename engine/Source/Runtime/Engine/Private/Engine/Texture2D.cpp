#include "Engine/Texture2D.h"

#include "UObject/Package.h"

DEFINE_LOG_CATEGORY_STATIC(LogTexture2D, Log, All);

namespace
{
	int32 ClampDimension(int32 Size)
	{
		return FMath::Clamp(Size, 0, int32(GetMax2DTextureDimension()));
	}

	FLinearColor LerpColor(const FLinearColor& A, const FLinearColor& B, float Alpha)
	{
		return FLinearColor(A.R + (B.R - A.R) * Alpha, A.G + (B.G - A.G) * Alpha, A.B + (B.B - A.B) * Alpha,
							A.A + (B.A - A.A) * Alpha);
	}

	/// A small integer hash, so noise texels do not depend on the process-wide random source.
	uint32 HashTexel(uint32 Seed, uint32 X, uint32 Y)
	{
		uint32 Hash = Seed * 0x9E3779B9u ^ X * 0x85EBCA6Bu ^ Y * 0xC2B2AE35u;
		Hash ^= Hash >> 16;
		Hash *= 0x7FEB352Du;
		Hash ^= Hash >> 15;
		Hash *= 0x846CA68Bu;
		Hash ^= Hash >> 16;
		return Hash;
	}

	TMap<FName, FTexturePixelGeneratorFunction>& GetGenerators()
	{
		static TMap<FName, FTexturePixelGeneratorFunction> Generators = []
		{
			TMap<FName, FTexturePixelGeneratorFunction> BuiltIn;
			BuiltIn.Add(FName(TEXT("Solid")),
						[](const FTexturePixelGenerator& G, int32, int32, int32, int32) { return G.ColorA; });
			BuiltIn.Add(FName(TEXT("Checker")),
						[](const FTexturePixelGenerator& G, int32 X, int32 Y, int32, int32)
						{
							const int32 Cell = FMath::Max(G.CellSize, 1);
							return ((X / Cell + Y / Cell) % 2 == 0) ? G.ColorA : G.ColorB;
						});
			BuiltIn.Add(FName(TEXT("GradientX")),
						[](const FTexturePixelGenerator& G, int32 X, int32, int32 W, int32)
						{
							const float Alpha = W > 1 ? static_cast<float>(X) / static_cast<float>(W - 1) : 0.f;
							return LerpColor(G.ColorA, G.ColorB, Alpha);
						});
			BuiltIn.Add(FName(TEXT("Noise")),
						[](const FTexturePixelGenerator& G, int32 X, int32 Y, int32, int32)
						{
							const uint32 Hash =
								HashTexel(static_cast<uint32>(G.Seed), static_cast<uint32>(X), static_cast<uint32>(Y));
							return LerpColor(G.ColorA, G.ColorB, static_cast<float>(Hash & 0xFFFFu) / 65535.f);
						});
			return BuiltIn;
		}();
		return Generators;
	}
} // namespace

UTexture2D* UTexture2D::CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat, const FName InName)
{
	UTexture2D* Texture = NewObject<UTexture2D>(GetTransientPackage(), InName);
	Texture->SizeX = ClampDimension(InSizeX);
	Texture->SizeY = ClampDimension(InSizeY);
	Texture->PixelFormat = InFormat;
	Texture->bTransient = true;
	return Texture;
}

int32 UTexture2D::GetSizeX() const
{
	return ClampDimension(SizeX);
}

int32 UTexture2D::GetSizeY() const
{
	return ClampDimension(SizeY);
}

bool UTexture2D::HasPixelData() const
{
	if (GetSizeX() == 0 || GetSizeY() == 0)
	{
		return false;
	}
	return bTransient || Pixels.Num() > 0 || SourcePixels.Num() == GetSizeX() * GetSizeY() ||
		   GetGenerators().Contains(PixelGenerator.Kind);
}

bool UTexture2D::GetPixel(int32 X, int32 Y, FLinearColor& OutColor) const
{
	if (X < 0 || Y < 0 || X >= GetSizeX() || Y >= GetSizeY() || !HasPixelData())
	{
		return false;
	}
	MaterialisePixels();
	OutColor = Pixels[Y * GetSizeX() + X];
	return true;
}

bool UTexture2D::SetPixel(int32 X, int32 Y, const FLinearColor& Color)
{
	if (X < 0 || Y < 0 || X >= GetSizeX() || Y >= GetSizeY())
	{
		return false;
	}
	MaterialisePixels();
	Pixels[Y * GetSizeX() + X] = Color;
	return true;
}

void UTexture2D::MaterialisePixels() const
{
	const int32 Width = GetSizeX();
	const int32 Height = GetSizeY();
	const int32 Count = Width * Height;
	if (Pixels.Num() == Count)
	{
		return;
	}
	Pixels.Empty();
	if (SourcePixels.Num() == Count)
	{
		Pixels = SourcePixels;
		return;
	}
	const FTexturePixelGeneratorFunction* Generator = GetGenerators().Find(PixelGenerator.Kind);
	Pixels.Reserve(Count);
	for (int32 Y = 0; Y < Height; ++Y)
	{
		for (int32 X = 0; X < Width; ++X)
		{
			Pixels.Add(Generator ? (*Generator)(PixelGenerator, X, Y, Width, Height)
								 : FLinearColor(0.f, 0.f, 0.f, 1.f));
		}
	}
}

bool UTexture2D::Validate() const
{
	bool bValid = true;
	if (SizeX < 0 || SizeY < 0 || SizeX > int32(GetMax2DTextureDimension()) ||
		SizeY > int32(GetMax2DTextureDimension()))
	{
		UE_LOG(LogTexture2D, Warning, TEXT("%s: size %dx%d is outside [0, %d]; clamped."), *GetPathName(), SizeX, SizeY,
			   int32(GetMax2DTextureDimension()));
		bValid = false;
	}
	if (SourcePixels.Num() > 0 && SourcePixels.Num() != GetSizeX() * GetSizeY())
	{
		UE_LOG(LogTexture2D, Warning, TEXT("%s: %d source pixels for a %dx%d texture; the pixels are ignored."),
			   *GetPathName(), SourcePixels.Num(), GetSizeX(), GetSizeY());
		bValid = false;
	}
	if (!PixelGenerator.Kind.IsNone() && !GetGenerators().Contains(PixelGenerator.Kind))
	{
		UE_LOG(LogTexture2D, Warning, TEXT("%s: unknown pixel generator '%s'; the texture has no pixels."),
			   *GetPathName(), *PixelGenerator.Kind.ToString());
		bValid = false;
	}
	return bValid;
}

void UTexture2D::PostLoad()
{
	Super::PostLoad();
	if (!Validate() && SourcePixels.Num() != GetSizeX() * GetSizeY())
	{
		SourcePixels.Empty();
	}
}

void UTexture2D::RegisterPixelGenerator(FName Kind, FTexturePixelGeneratorFunction Function)
{
	GetGenerators().Add(Kind, MoveTemp(Function));
}
