#pragma once

#include "CoreMinimal.h"

class APawn;
class UNiagaraComponent;
class UObject;
class USceneCaptureComponent2D;
class UWorld;
struct FTKVSplatChunk;

/// Small rules shared by the splat actor's source files.
namespace TKVSplatRules
{
	/// Splats in a Width x Height texture: the product taken in 64 bits with a negative side counting as no texels,
	/// clamped to [0, INT32_MAX], so an edited size can neither overflow nor give a negative count.
	int32 SplatCountFromTextureSize(int32 Width, int32 Height);

	/// A chunk's splat count: its SplatCount when that is 1 or more, else its texture size's.
	int32 ChunkSplatCount(const FTKVSplatChunk& Chunk);

	/// The pawn of the world's first player controller; null without a world, a controller or a pawn.
	APawn* GetPlayerPawn(const UWorld* World);

	/// Not null and not being destroyed.
	bool IsLive(const UObject* Object);

	/// The component exists and runs a Niagara system asset.
	bool HasSystemAsset(const UNiagaraComponent* Component);

	/// Whether the component's system is complete: no system instance, or its state is Complete or Disabled.
	bool IsSystemComplete(const UNiagaraComponent* Component);

	/// The rotation and scale textures that only splat components take, each only when set.
	void PushRotationAndScale(UNiagaraComponent* Component, const FTKVSplatChunk& Chunk);

	/// The show flags of a depth-only shadow capture: lighting, atmosphere, reflections, translucency and particles
	/// off; static and skeletal meshes, landscape and BSP on. Other flags keep their values.
	void ApplyShadowShowFlags(USceneCaptureComponent2D* Capture);
} // namespace TKVSplatRules
