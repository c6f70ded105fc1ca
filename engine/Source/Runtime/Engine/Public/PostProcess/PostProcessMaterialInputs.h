#pragma once

#include "CoreMinimal.h"
#include "RenderGraphBuilder.h"

/// A texture handed between post-processing passes.
struct FScreenPassTexture
{
	/// The texture, or null.
	FRDGTextureRef Texture = nullptr;

	/// True when a texture is set.
	bool IsValid() const { return Texture != nullptr; }
	/// Same texture.
	bool operator==(const FScreenPassTexture& Other) const { return Texture == Other.Texture; }
};

/// Inputs of a post-processing material slot.
enum class EPostProcessMaterialInput : uint32
{
	SceneColor = 0,
	SeparateTranslucency = 1,
	MAX = 2,
};

/// What a post-processing callback receives.
struct FPostProcessMaterialInputs
{
	/// Sets an input texture.
	void SetInput(EPostProcessMaterialInput Input, FScreenPassTexture Texture)
	{
		Textures[static_cast<uint32>(Input)] = Texture;
	}
	/// An input texture (null texture when unset).
	FScreenPassTexture GetInput(EPostProcessMaterialInput Input) const { return Textures[static_cast<uint32>(Input)]; }
	/// The pass-through of a callback that draws nothing: the input scene colour, unchanged.
	FScreenPassTexture ReturnUntouchedSceneColorForPostProcessing(FRDGBuilder& GraphBuilder) const
	{
		return GetInput(EPostProcessMaterialInput::SceneColor);
	}

private:
	FScreenPassTexture Textures[static_cast<uint32>(EPostProcessMaterialInput::MAX)];
};

/// The scene textures handed to post-processing (opaque here).
struct FPostProcessingInputs
{
	/// The scene colour entering post-processing.
	FRDGTextureRef SceneColor = nullptr;
};
