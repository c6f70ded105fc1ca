#pragma once

#include "CoreMinimal.h"
#include "Engine/Texture.h"
#include "TextureCube.generated.h"

/// A cube-map texture asset: six square faces of one size. Texels are not held; it is passed to materials only.
/// Asset file: { "class": "TextureCube", "properties": { "Size": 256 } }.
UCLASS(BlueprintType)
class ENGINE_API UTextureCube : public UTexture
{
	GENERATED_BODY()

public:
	/// Side of each face in texels, [0, 16384]; default 0.
	UPROPERTY(EditAnywhere, Category = "Texture")
	int32 Size = 0;

	/// Face side in texels, clamped to [0, 16384].
	int32 GetSizeX() const;
	/// Face side in texels, clamped to [0, 16384].
	int32 GetSizeY() const { return GetSizeX(); }

	virtual float GetSurfaceWidth() const override { return static_cast<float>(GetSizeX()); }
	virtual float GetSurfaceHeight() const override { return static_cast<float>(GetSizeY()); }
};
