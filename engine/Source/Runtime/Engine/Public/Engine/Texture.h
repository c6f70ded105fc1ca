#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Texture.generated.h"

/// The texel layouts the layer's textures and render targets use.
enum EPixelFormat : uint8
{
	PF_Unknown,
	PF_A32B32G32R32F,
	PF_B8G8R8A8,
	PF_G8,
	PF_FloatRGBA,
	PF_R32_FLOAT,
	PF_G16R16F,
	PF_G32R32F,
	PF_R16F,
	PF_R8G8B8A8,
	PF_A2B10G10R10,
	PF_R8G8,
};

/// The largest width or height of a 2D texture or render target: the engine's limit on desktop hardware, 16384
/// (2^(15-1) texels per side, from its 15 mip levels).
inline uint32 GetMax2DTextureDimension()
{
	return 16384u;
}

/// How many float channels the layer keeps per texel of that format (1 to 4); 4 for unknown formats.
ENGINE_API int32 GetPixelFormatChannelCount(EPixelFormat Format);

/**
 * Base of every texture asset. There is no GPU resource: a texture is its size and, where a subclass holds them,
 * its texels. Surface sizes are in texels.
 */
UCLASS(Abstract, BlueprintType)
class ENGINE_API UTexture : public UObject
{
	GENERATED_BODY()

public:
	/// Whether the texels are colours in sRGB; held only. Default true.
	UPROPERTY(EditAnywhere, Category = "Texture")
	bool SRGB = true;

	/// Width of the texture's surface in texels; 0 for a texture without one.
	virtual float GetSurfaceWidth() const { return 0.f; }
	/// Height of the texture's surface in texels; 0 for a texture without one.
	virtual float GetSurfaceHeight() const { return 0.f; }
	/// Depth in texels (1 for 2D textures, 0 without a surface).
	virtual float GetSurfaceDepth() const { return GetSurfaceWidth() > 0.f ? 1.f : 0.f; }

	/// Recreates the (absent) GPU resource; counted so tests can see it.
	virtual void UpdateResource() { ++UpdateResourceCount; }
	/// How many times UpdateResource ran.
	int32 GetUpdateResourceCount() const { return UpdateResourceCount; }

private:
	int32 UpdateResourceCount = 0;
};
