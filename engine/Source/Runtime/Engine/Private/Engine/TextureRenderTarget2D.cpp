#include "Engine/TextureRenderTarget2D.h"

namespace
{
	int32 ClampTargetDimension(uint32 Size)
	{
		return static_cast<int32>(FMath::Clamp<uint32>(Size, 1u, GetMax2DTextureDimension()));
	}
} // namespace

EPixelFormat GetPixelFormatFromRenderTargetFormat(ETextureRenderTargetFormat Format)
{
	switch (Format)
	{
		case RTF_R8:
			return PF_G8;
		case RTF_RG8:
			return PF_R8G8;
		case RTF_RGBA8:
		case RTF_RGBA8_SRGB:
			return PF_B8G8R8A8;
		case RTF_R16f:
			return PF_R16F;
		case RTF_RG16f:
			return PF_G16R16F;
		case RTF_RGBA16f:
			return PF_FloatRGBA;
		case RTF_R32f:
			return PF_R32_FLOAT;
		case RTF_RG32f:
			return PF_G32R32F;
		case RTF_RGBA32f:
			return PF_A32B32G32R32F;
		case RTF_RGB10A2:
			return PF_A2B10G10R10;
	}
	return PF_FloatRGBA;
}

void UTextureRenderTarget2D::InitAutoFormat(uint32 InSizeX, uint32 InSizeY)
{
	SizeX = ClampTargetDimension(InSizeX);
	SizeY = ClampTargetDimension(InSizeY);
	OverrideFormat = PF_Unknown;
	bForceLinearGamma = false;
	ReleasePixels();
	UpdateResource();
}

void UTextureRenderTarget2D::InitCustomFormat(uint32 InSizeX, uint32 InSizeY, EPixelFormat InOverrideFormat,
											  bool bInForceLinearGamma)
{
	SizeX = ClampTargetDimension(InSizeX);
	SizeY = ClampTargetDimension(InSizeY);
	OverrideFormat = InOverrideFormat;
	bForceLinearGamma = bInForceLinearGamma;
	ReleasePixels();
	UpdateResource();
}

void UTextureRenderTarget2D::ResizeTarget(uint32 InSizeX, uint32 InSizeY)
{
	const int32 NewSizeX = ClampTargetDimension(InSizeX);
	const int32 NewSizeY = ClampTargetDimension(InSizeY);
	if (NewSizeX == SizeX && NewSizeY == SizeY)
	{
		return;
	}
	SizeX = NewSizeX;
	SizeY = NewSizeY;
	ReleasePixels();
	UpdateResource();
}

void UTextureRenderTarget2D::UpdateResourceImmediate(bool bClearRenderTarget)
{
	++UpdateResourceImmediateCount;
	if (!bClearRenderTarget)
	{
		return;
	}
	PendingCapture = nullptr;
	DropStalePixels();
	if (HasAllocatedPixels())
	{
		FillPixels(ClearColor);
	}
}

EPixelFormat UTextureRenderTarget2D::GetFormat() const
{
	if (OverrideFormat != PF_Unknown)
	{
		return OverrideFormat;
	}
	return GetPixelFormatFromRenderTargetFormat(RenderTargetFormat);
}

int32 UTextureRenderTarget2D::GetClampedSizeX() const
{
	return FMath::Clamp(SizeX, 0, int32(GetMax2DTextureDimension()));
}

int32 UTextureRenderTarget2D::GetClampedSizeY() const
{
	return FMath::Clamp(SizeY, 0, int32(GetMax2DTextureDimension()));
}

bool UTextureRenderTarget2D::ReadPixel(int32 X, int32 Y, FLinearColor& OutColor)
{
	if (X < 0 || Y < 0 || X >= GetClampedSizeX() || Y >= GetClampedSizeY())
	{
		return false;
	}
	ResolvePendingCapture();
	DropStalePixels();
	if (!HasAllocatedPixels())
	{
		OutColor = LoadPixel(nullptr);
		return true;
	}
	const int32 Channels = GetPixelChannelCount();
	OutColor = LoadPixel(&Pixels[(static_cast<int64>(Y) * GetClampedSizeX() + X) * Channels]);
	return true;
}

void UTextureRenderTarget2D::ReadLinearColorPixels(TArray<FLinearColor>& OutPixels)
{
	ResolvePendingCapture();
	DropStalePixels();
	const int32 Width = GetClampedSizeX();
	const int32 Height = GetClampedSizeY();
	OutPixels.Empty();
	OutPixels.Reserve(Width * Height);
	const int32 Channels = GetPixelChannelCount();
	for (int32 Index = 0; Index < Width * Height; ++Index)
	{
		OutPixels.Add(LoadPixel(HasAllocatedPixels() ? &Pixels[static_cast<int64>(Index) * Channels] : nullptr));
	}
}

bool UTextureRenderTarget2D::WritePixel(int32 X, int32 Y, const FLinearColor& Color)
{
	if (X < 0 || Y < 0 || X >= GetClampedSizeX() || Y >= GetClampedSizeY())
	{
		return false;
	}
	float* Data = GetWritablePixelData();
	StorePixel(&Data[(static_cast<int64>(Y) * GetClampedSizeX() + X) * GetPixelChannelCount()], Color);
	return true;
}

void UTextureRenderTarget2D::FillPixels(const FLinearColor& Color)
{
	float* Data = GetWritablePixelData();
	const int32 Channels = GetPixelChannelCount();
	const int64 Count = static_cast<int64>(GetClampedSizeX()) * GetClampedSizeY();
	for (int64 Index = 0; Index < Count; ++Index)
	{
		StorePixel(&Data[Index * Channels], Color);
	}
}

float* UTextureRenderTarget2D::GetWritablePixelData()
{
	DropStalePixels();
	if (!HasAllocatedPixels())
	{
		AllocatePixels();
	}
	return Pixels.GetData();
}

void UTextureRenderTarget2D::ReleasePixels()
{
	Pixels.Empty();
	AllocatedSizeX = 0;
	AllocatedSizeY = 0;
	AllocatedChannels = 0;
}

void UTextureRenderTarget2D::SetPendingCapture(TFunction<void(UTextureRenderTarget2D& Target)> Fill)
{
	PendingCapture = MoveTemp(Fill);
}

void UTextureRenderTarget2D::ResolvePendingCapture()
{
	if (!PendingCapture)
	{
		return;
	}
	// Taken out first: the fill writes texels through this target and must not find itself still pending.
	TFunction<void(UTextureRenderTarget2D & Target)> Fill = MoveTemp(PendingCapture);
	PendingCapture = nullptr;
	Fill(*this);
}

void UTextureRenderTarget2D::PostLoad()
{
	Super::PostLoad();
	ClampSize();
}

void UTextureRenderTarget2D::ClampSize()
{
	SizeX = ClampTargetDimension(static_cast<uint32>(FMath::Max(SizeX, 1)));
	SizeY = ClampTargetDimension(static_cast<uint32>(FMath::Max(SizeY, 1)));
}

void UTextureRenderTarget2D::DropStalePixels()
{
	if (HasAllocatedPixels() && (AllocatedSizeX != GetClampedSizeX() || AllocatedSizeY != GetClampedSizeY() ||
								 AllocatedChannels != GetPixelChannelCount()))
	{
		ReleasePixels();
	}
}

void UTextureRenderTarget2D::AllocatePixels()
{
	AllocatedSizeX = GetClampedSizeX();
	AllocatedSizeY = GetClampedSizeY();
	AllocatedChannels = GetPixelChannelCount();
	const int64 Count = static_cast<int64>(AllocatedSizeX) * AllocatedSizeY;
	Pixels.SetNumUninitialized(static_cast<int32>(Count * AllocatedChannels));
	for (int64 Index = 0; Index < Count; ++Index)
	{
		StorePixel(&Pixels[Index * AllocatedChannels], ClearColor);
	}
}

void UTextureRenderTarget2D::StorePixel(float* Texel, const FLinearColor& Color) const
{
	const float Channels[4] = {Color.R, Color.G, Color.B, Color.A};
	for (int32 Channel = 0; Channel < GetPixelChannelCount(); ++Channel)
	{
		Texel[Channel] = Channels[Channel];
	}
}

FLinearColor UTextureRenderTarget2D::LoadPixel(const float* Texel) const
{
	// An unallocated target reads as its clear colour, reduced to the channels the format keeps.
	float Channels[4] = {ClearColor.R, ClearColor.G, ClearColor.B, ClearColor.A};
	const int32 Count = GetPixelChannelCount();
	for (int32 Channel = 0; Channel < 4; ++Channel)
	{
		if (Channel >= Count)
		{
			Channels[Channel] = Channel == 3 ? 1.f : 0.f;
		}
		else if (Texel)
		{
			Channels[Channel] = Texel[Channel];
		}
	}
	return FLinearColor(Channels[0], Channels[1], Channels[2], Channels[3]);
}
