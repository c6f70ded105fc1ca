#pragma once

#include "CoreMinimal.h"

/**
 * The demo level's splat scene, computed instead of stored: a ground patch (the splat actor's own data) and three
 * additional chunks (a boulder, a bush and a distant hill, the last one a background chunk). Each splat is a pure
 * function of a seed, the chunk index and its texel, so the four textures of a chunk agree splat by splat and a
 * texel can be computed on its own.
 *
 * Texture assets name a generator kind below in "PixelGenerator" with these settings: Seed is the scene seed,
 * CellSize is the chunk index (0 ground, 1 boulder, 2 bush, 3 hill), and for the colour kind ColorA and ColorB are
 * the ends of the chunk's palette. Texel (X, Y) of a Width x Height texture holds splat Y * Width + X.
 *
 * Encodings (what the splat systems decode):
 *  - position: (p - MinBoundsPos) / (MaxBoundsPos - MinBoundsPos) in RGB, each in [0, 1], alpha 1; the bounds are
 *    the chunk's GetChunkBounds, in the splat component's space (cm);
 *  - rotation: the unit quaternion (X, Y, Z, W) in RGBA;
 *  - scale: the splat's radii along its local axes in cm in RGB, alpha 1;
 *  - colour: linear RGB, opacity in alpha.
 */
namespace DemoSplatData
{
	/// Generator kind of the position textures.
	inline const TCHAR* const PositionKind = TEXT("TKVDemoSplatPosition");
	/// Generator kind of the rotation textures.
	inline const TCHAR* const RotationKind = TEXT("TKVDemoSplatRotation");
	/// Generator kind of the scale textures.
	inline const TCHAR* const ScaleKind = TEXT("TKVDemoSplatScale");
	/// Generator kind of the colour textures.
	inline const TCHAR* const ColorKind = TEXT("TKVDemoSplatColor");

	/// Chunks of the scene: 0 is the ground patch, 1 to 3 the additional chunks.
	constexpr int32 NumChunks = 4;
	/// Chunk index of the background chunk (the hill).
	constexpr int32 BackgroundChunk = 3;

	/// One generated splat.
	struct FDemoSplat
	{
		/// Centre in the splat component's space (cm).
		FVector Position = FVector(0.0, 0.0, 0.0);
		/// Orientation, a unit quaternion.
		FQuat Rotation = FQuat::Identity;
		/// Radii along the splat's local axes (cm), all above 0.
		FVector Scale = FVector(1.0, 1.0, 1.0);
		/// Linear colour; alpha is the opacity, in [0.7, 1].
		FLinearColor Color = FLinearColor(0.f, 0.f, 0.f, 0.f);
	};

	/// The chunk's local bounds in the splat component's space (cm), which are also its position encoding range;
	/// every splat of the chunk lies inside. An invalid box for an index outside [0, NumChunks).
	DEMOCONTENT_API FBox GetChunkBounds(int32 ChunkIndex);

	/// The texture size the demo level uses for the chunk: 64 x 64 for the ground, 32 x 32 for the others;
	/// (0, 0) for an unknown index.
	DEMOCONTENT_API FIntPoint GetChunkTextureSize(int32 ChunkIndex);

	/// Splat Y * Width + X of the chunk for that seed, its colour between ColorA and ColorB. An unknown chunk gives
	/// the default splat (transparent black). Costs a few hashes and one square root.
	DEMOCONTENT_API FDemoSplat MakeSplat(int32 Seed, int32 ChunkIndex, int32 X, int32 Y, int32 Width, int32 Height,
										 const FLinearColor& ColorA, const FLinearColor& ColorB);

	/// The position texel of Position within Bounds (each channel in [0, 1] for a point inside, alpha 1).
	DEMOCONTENT_API FLinearColor EncodePosition(const FVector& Position, const FBox& Bounds);

	/// The point a position texel stands for within Bounds; the inverse of EncodePosition.
	DEMOCONTENT_API FVector DecodePosition(const FLinearColor& Texel, const FBox& Bounds);

	/// Registers the four generator kinds with the texture generator registry (again: replaced, no harm). Runs when
	/// the module loads.
	DEMOCONTENT_API void RegisterPixelGenerators();
} // namespace DemoSplatData
