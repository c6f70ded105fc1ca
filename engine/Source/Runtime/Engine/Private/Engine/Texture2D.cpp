#include "Engine/Texture2D.h"

#include "UObject/Package.h"

#include <cmath>
#include <cstring>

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
	/// How a texel of a format is kept: Channels values of one Kind each (written R, G, B, A in that order).
	enum class ETexelKind : uint8
	{
		Unorm8,
		Half,
		Float,
		Packed1010102,
	};

	struct FTexelLayout
	{
		int32 Channels;
		ETexelKind Kind;
		int32 Bytes;
	};

	FTexelLayout LayoutOf(EPixelFormat Format)
	{
		switch (Format)
		{
			case PF_B8G8R8A8:
			case PF_R8G8B8A8:
				return {4, ETexelKind::Unorm8, 4};
			case PF_G8:
				return {1, ETexelKind::Unorm8, 1};
			case PF_R8G8:
				return {2, ETexelKind::Unorm8, 2};
			case PF_FloatRGBA:
				return {4, ETexelKind::Half, 8};
			case PF_G16R16F:
				return {2, ETexelKind::Half, 4};
			case PF_R16F:
				return {1, ETexelKind::Half, 2};
			case PF_R32_FLOAT:
				return {1, ETexelKind::Float, 4};
			case PF_G32R32F:
				return {2, ETexelKind::Float, 8};
			case PF_A2B10G10R10:
				return {4, ETexelKind::Packed1010102, 4};
			default:
				return {4, ETexelKind::Float, 16};
		}
	}

	uint16 FloatToHalf(float Value)
	{
		uint32 Bits;
		std::memcpy(&Bits, &Value, sizeof(Bits));
		const uint32 Sign = (Bits >> 16) & 0x8000u;
		const int32 Exponent = static_cast<int32>((Bits >> 23) & 0xFFu) - 127 + 15;
		const uint32 Mantissa = Bits & 0x7FFFFFu;
		if (((Bits >> 23) & 0xFFu) == 0xFFu)
		{
			return static_cast<uint16>(Sign | 0x7C00u | (Mantissa ? 0x200u : 0u));
		}
		if (Exponent >= 31)
		{
			return static_cast<uint16>(Sign | 0x7C00u);
		}
		if (Exponent <= 0)
		{
			if (Exponent < -10)
			{
				return static_cast<uint16>(Sign);
			}
			const uint32 Full = Mantissa | 0x800000u;
			return static_cast<uint16>(Sign | (Full >> static_cast<uint32>(14 - Exponent)));
		}
		return static_cast<uint16>(Sign | (static_cast<uint32>(Exponent) << 10) | (Mantissa >> 13));
	}

	float HalfToFloat(uint16 Half)
	{
		const uint32 Sign = static_cast<uint32>(Half & 0x8000u) << 16;
		const uint32 Exponent = (Half >> 10) & 0x1Fu;
		const uint32 Mantissa = Half & 0x3FFu;
		if (Exponent == 0)
		{
			const float Magnitude = std::ldexp(static_cast<float>(Mantissa), -24);
			return Sign ? -Magnitude : Magnitude;
		}
		const uint32 Bits = Exponent == 31 ? (Sign | 0x7F800000u | (Mantissa << 13))
										   : (Sign | ((Exponent - 15 + 127) << 23) | (Mantissa << 13));
		float Value;
		std::memcpy(&Value, &Bits, sizeof(Value));
		return Value;
	}

	uint32 ToUnorm(float Value, uint32 Max)
	{
		const float Clamped = FMath::Clamp(Value, 0.f, 1.f);
		return static_cast<uint32>(std::lround((Clamped == Clamped ? Clamped : 0.f) * static_cast<float>(Max)));
	}

	void EncodeTexel(const FTexelLayout& Layout, const FLinearColor& Color, uint8* Out)
	{
		const float Values[4] = {Color.R, Color.G, Color.B, Color.A};
		switch (Layout.Kind)
		{
			case ETexelKind::Unorm8:
				for (int32 Channel = 0; Channel < Layout.Channels; ++Channel)
				{
					Out[Channel] = static_cast<uint8>(ToUnorm(Values[Channel], 255));
				}
				break;
			case ETexelKind::Half:
				for (int32 Channel = 0; Channel < Layout.Channels; ++Channel)
				{
					const uint16 Half = FloatToHalf(Values[Channel]);
					std::memcpy(Out + Channel * 2, &Half, sizeof(Half));
				}
				break;
			case ETexelKind::Float:
				std::memcpy(Out, Values, sizeof(float) * static_cast<size_t>(Layout.Channels));
				break;
			case ETexelKind::Packed1010102:
			{
				const uint32 Packed = ToUnorm(Values[0], 1023) | (ToUnorm(Values[1], 1023) << 10) |
									  (ToUnorm(Values[2], 1023) << 20) | (ToUnorm(Values[3], 3) << 30);
				std::memcpy(Out, &Packed, sizeof(Packed));
				break;
			}
		}
	}

	FLinearColor DecodeTexel(const FTexelLayout& Layout, const uint8* In)
	{
		float Values[4] = {0.f, 0.f, 0.f, 1.f};
		switch (Layout.Kind)
		{
			case ETexelKind::Unorm8:
				for (int32 Channel = 0; Channel < Layout.Channels; ++Channel)
				{
					Values[Channel] = static_cast<float>(In[Channel]) / 255.f;
				}
				break;
			case ETexelKind::Half:
				for (int32 Channel = 0; Channel < Layout.Channels; ++Channel)
				{
					uint16 Half;
					std::memcpy(&Half, In + Channel * 2, sizeof(Half));
					Values[Channel] = HalfToFloat(Half);
				}
				break;
			case ETexelKind::Float:
				std::memcpy(Values, In, sizeof(float) * static_cast<size_t>(Layout.Channels));
				break;
			case ETexelKind::Packed1010102:
			{
				uint32 Packed;
				std::memcpy(&Packed, In, sizeof(Packed));
				Values[0] = static_cast<float>(Packed & 1023u) / 1023.f;
				Values[1] = static_cast<float>((Packed >> 10) & 1023u) / 1023.f;
				Values[2] = static_cast<float>((Packed >> 20) & 1023u) / 1023.f;
				Values[3] = static_cast<float>(Packed >> 30) / 3.f;
				break;
			}
		}
		return FLinearColor(Values[0], Values[1], Values[2], Values[3]);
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
	return bTransient || !Pixels.empty() || SourcePixels.Num() == GetSizeX() * GetSizeY() ||
		   GetGenerators().Contains(PixelGenerator.Kind);
}

bool UTexture2D::GetPixel(int32 X, int32 Y, FLinearColor& OutColor) const
{
	if (X < 0 || Y < 0 || X >= GetSizeX() || Y >= GetSizeY() || !HasPixelData())
	{
		return false;
	}
	// A read never materialises the image: an untouched texel comes from the file or the generator as it is.
	OutColor = !Pixels.empty() ? DecodeTexel(LayoutOf(PixelFormat), &Pixels[PixelOffset(X, Y)]) : SourceTexel(X, Y);
	return true;
}

bool UTexture2D::SetPixel(int32 X, int32 Y, const FLinearColor& Color)
{
	if (X < 0 || Y < 0 || X >= GetSizeX() || Y >= GetSizeY())
	{
		return false;
	}
	MaterialisePixels();
	EncodeTexel(LayoutOf(PixelFormat), Color, &Pixels[PixelOffset(X, Y)]);
	return true;
}

void UTexture2D::SetPixelFormat(EPixelFormat InFormat)
{
	if (InFormat == PixelFormat)
	{
		return;
	}
	// Written texels are kept in the format's own layout: carry them over to the new one.
	TArray<FLinearColor> Written;
	if (!Pixels.empty())
	{
		for (int32 Y = 0; Y < GetSizeY(); ++Y)
		{
			for (int32 X = 0; X < GetSizeX(); ++X)
			{
				Written.Add(DecodeTexel(LayoutOf(PixelFormat), &Pixels[PixelOffset(X, Y)]));
			}
		}
	}
	PixelFormat = InFormat;
	Pixels.clear();
	if (Written.Num() > 0)
	{
		const FTexelLayout Layout = LayoutOf(PixelFormat);
		Pixels.assign(static_cast<size_t>(Written.Num()) * static_cast<size_t>(Layout.Bytes), 0);
		for (int32 Index = 0; Index < Written.Num(); ++Index)
		{
			EncodeTexel(Layout, Written[Index], &Pixels[static_cast<int64>(Index) * Layout.Bytes]);
		}
	}
}

int64 UTexture2D::GetBytesPerTexel(EPixelFormat Format)
{
	return LayoutOf(Format).Bytes;
}

int64 UTexture2D::PixelOffset(int32 X, int32 Y) const
{
	return (static_cast<int64>(Y) * GetSizeX() + X) * LayoutOf(PixelFormat).Bytes;
}

FLinearColor UTexture2D::SourceTexel(int32 X, int32 Y) const
{
	const int32 Width = GetSizeX();
	const int32 Height = GetSizeY();
	if (SourcePixels.Num() == Width * Height)
	{
		return SourcePixels[Y * Width + X];
	}
	if (const FTexturePixelGeneratorFunction* Generator = GetGenerators().Find(PixelGenerator.Kind))
	{
		return (*Generator)(PixelGenerator, X, Y, Width, Height);
	}
	return FLinearColor(0.f, 0.f, 0.f, 1.f);
}

void UTexture2D::MaterialisePixels()
{
	const FTexelLayout Layout = LayoutOf(PixelFormat);
	const int64 Bytes = static_cast<int64>(GetSizeX()) * GetSizeY() * Layout.Bytes;
	if (static_cast<int64>(Pixels.size()) == Bytes)
	{
		return;
	}
	Pixels.assign(static_cast<size_t>(Bytes), 0);
	for (int32 Y = 0; Y < GetSizeY(); ++Y)
	{
		for (int32 X = 0; X < GetSizeX(); ++X)
		{
			EncodeTexel(Layout, SourceTexel(X, Y), &Pixels[PixelOffset(X, Y)]);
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
