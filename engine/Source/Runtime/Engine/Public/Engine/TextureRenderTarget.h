#pragma once

#include "CoreMinimal.h"
#include "Engine/Texture.h"
#include "TextureRenderTarget.generated.h"

/// Base of textures that the renderer draws into (scene captures, canvas draws).
UCLASS(Abstract)
class ENGINE_API UTextureRenderTarget : public UTexture
{
	GENERATED_BODY()

public:
	/// Gamma the target is displayed with; 0 uses the engine's default. Held only.
	UPROPERTY(EditAnywhere, Category = "RenderTarget")
	float TargetGamma = 0.f;
};
