#pragma once

#include "CoreMinimal.h"
#include "Engine/TextureRenderTarget.h"
#include "Templates/Function.h"
#include "TextureRenderTarget2D.generated.h"

/// The texel formats a render target can be made with.
UENUM(BlueprintType)
enum ETextureRenderTargetFormat : int
{
	RTF_R8,
	RTF_RG8,
	RTF_RGBA8,
	RTF_RGBA8_SRGB,
	RTF_R16f,
	RTF_RG16f,
	RTF_RGBA16f,
	RTF_R32f,
	RTF_RG32f,
	RTF_RGBA32f,
	RTF_RGB10A2,
};

/// The pixel format the engine uses for a render-target format.
ENGINE_API EPixelFormat GetPixelFormatFromRenderTargetFormat(ETextureRenderTargetFormat Format);

/**
 * A 2D render target. Its size is limited to the engine's maximum texture dimension (16384 per side); larger requests
 * are clamped, never refused. Texel memory is real but lazy: nothing is allocated until something writes a texel
 * (or a pending capture must be resolved for a read); a target never written reads as its clear colour. Texels are
 * kept as GetPixelChannelCount() floats each (R32f: one float, 4 bytes per texel).
 *
 * Pending capture: a scene capture that renders into this target can leave a fill function here instead of
 * computing texels at request time. The first read after that runs it once (so frames that never read pay nothing);
 * a newer capture replaces an unresolved one, and a clearing resource update drops it.
 *
 * Asset file: { "class": "TextureRenderTarget2D", "properties": { "SizeX": 2048, "SizeY": 2048,
 * "RenderTargetFormat": "RTF_R32f", "ClearColor": [1,1,1,1] } }.
 */
UCLASS(BlueprintType)
class ENGINE_API UTextureRenderTarget2D : public UTextureRenderTarget
{
	GENERATED_BODY()

public:
	/// Width in texels; set it through InitAutoFormat / ResizeTarget. Read through GetSurfaceWidth (clamped to
	/// [0, 16384]). Default 1.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "RenderTarget")
	int32 SizeX = 1;

	/// Height in texels; see SizeX. Default 1.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "RenderTarget")
	int32 SizeY = 1;

	/// The colour a clear writes and an unwritten target reads as; default opaque green, as the engine's.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "RenderTarget")
	FLinearColor ClearColor = FLinearColor(0.f, 1.f, 0.f, 1.f);

	/// The texel format; default RTF_RGBA16f.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "RenderTarget")
	TEnumAsByte<ETextureRenderTargetFormat> RenderTargetFormat = RTF_RGBA16f;

	/// Whether mips are generated after each render; held only. Default false.
	UPROPERTY(EditAnywhere, Category = "RenderTarget")
	bool bAutoGenerateMips = false;

	/// Sets the size (clamped to [1, 16384] per side) with the format from RenderTargetFormat; drops the texels.
	void InitAutoFormat(uint32 InSizeX, uint32 InSizeY);
	/// Sets the size (clamped) with an explicit pixel format; drops the texels.
	void InitCustomFormat(uint32 InSizeX, uint32 InSizeY, EPixelFormat InOverrideFormat, bool bInForceLinearGamma);
	/// Changes the size (clamped) and keeps the format; drops the texels when the size changes.
	void ResizeTarget(uint32 InSizeX, uint32 InSizeY);

	/// Recreates the resource now; with bClearRenderTarget the texels become the clear colour (memory already
	/// allocated is refilled, none is allocated) and a pending capture is dropped. Counted.
	void UpdateResourceImmediate(bool bClearRenderTarget = true);
	/// How many times UpdateResourceImmediate ran.
	int32 GetUpdateResourceImmediateCount() const { return UpdateResourceImmediateCount; }

	/// The effective pixel format: the custom one when set, else the one of RenderTargetFormat.
	EPixelFormat GetFormat() const;
	/// Whether texels are linear (custom formats may force it).
	bool IsLinearGamma() const { return bForceLinearGamma; }

	/// Width in texels, [0, 16384].
	virtual float GetSurfaceWidth() const override { return static_cast<float>(GetClampedSizeX()); }
	/// Height in texels, [0, 16384].
	virtual float GetSurfaceHeight() const override { return static_cast<float>(GetClampedSizeY()); }

	/// Width in texels as an integer, [0, 16384].
	int32 GetClampedSizeX() const;
	/// Height in texels as an integer, [0, 16384].
	int32 GetClampedSizeY() const;

	// Texels (tests, and captures that fill their targets)

	/// Floats kept per texel for the current format (R32f 1, RG 2, RGBA 4).
	int32 GetPixelChannelCount() const { return GetPixelFormatChannelCount(GetFormat()); }
	/// Whether texel memory is allocated.
	bool HasAllocatedPixels() const { return Pixels.Num() > 0; }
	/// Bytes of texel memory allocated (0 until the first write).
	int64 GetAllocatedPixelBytes() const
	{
		return static_cast<int64>(Pixels.Num()) * static_cast<int64>(sizeof(float));
	}

	/// The texel at (X, Y) as a colour (missing channels read 0, alpha 1 for formats without alpha); false outside
	/// the target. Resolves a pending capture first. O(1) after that.
	bool ReadPixel(int32 X, int32 Y, FLinearColor& OutColor);
	/// Every texel, row-major; resolves a pending capture first. O(SizeX x SizeY).
	void ReadLinearColorPixels(TArray<FLinearColor>& OutPixels);
	/// Writes the texel at (X, Y) (allocating the texels, filled with the clear colour, on first write); channels
	/// the format lacks are dropped. False outside the target.
	bool WritePixel(int32 X, int32 Y, const FLinearColor& Color);
	/// Sets every texel to that colour (allocating).
	void FillPixels(const FLinearColor& Color);
	/// The texel memory for bulk writes: GetClampedSizeX() x GetClampedSizeY() x GetPixelChannelCount() floats,
	/// row-major, allocated (clear colour) on first call. Valid until the size or format changes.
	float* GetWritablePixelData();
	/// Frees the texel memory; the target reads as its clear colour again.
	void ReleasePixels();

	/// Leaves a fill function to run at the next read (replacing an unresolved one).
	void SetPendingCapture(TFunction<void(UTextureRenderTarget2D& Target)> Fill);
	/// Whether a capture waits to be resolved.
	bool HasPendingCapture() const { return static_cast<bool>(PendingCapture); }
	/// Runs the pending capture now, if any.
	void ResolvePendingCapture();

	virtual void PostLoad() override;

private:
	void ClampSize();
	/// Drops texel memory whose layout no longer matches the size or format (fields edited directly).
	void DropStalePixels();
	void AllocatePixels();
	void StorePixel(float* Texel, const FLinearColor& Color) const;
	FLinearColor LoadPixel(const float* Texel) const;

	EPixelFormat OverrideFormat = PF_Unknown;
	bool bForceLinearGamma = false;
	int32 UpdateResourceImmediateCount = 0;
	TArray<float> Pixels;
	int32 AllocatedSizeX = 0;
	int32 AllocatedSizeY = 0;
	int32 AllocatedChannels = 0;
	TFunction<void(UTextureRenderTarget2D& Target)> PendingCapture;
};
