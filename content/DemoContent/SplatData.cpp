#include "SplatData.h"

#include "Engine/Texture2D.h"

namespace DemoSplatData
{
	namespace
	{
		enum class EChunkShape : uint8
		{
			/// A jittered grid over the box, one splat per texel cell, flat splats turned about Z.
			GroundPatch,
			/// An ellipsoid filled evenly.
			Ellipsoid,
			/// The upper half of an ellipsoid standing on the box's floor.
			Dome,
		};

		struct FChunkShape
		{
			EChunkShape Shape;
			/// Centre of the ellipsoid (for the dome: the centre of its base); for the ground, the box centre.
			FVector Center;
			/// Half extents (cm).
			FVector Radii;
			/// Smallest and largest splat radius (cm).
			double MinScale;
			double MaxScale;
			FIntPoint TextureSize;
		};

		// The scene in the splat component's space (cm). The chunks' boxes are apart so that planes can separate
		// them: the ground is below z 20, the boulder and the bush above z 40 on either side of x 0, the hill beyond
		// y 2000.
		const FChunkShape Chunks[NumChunks] = {
			{EChunkShape::GroundPatch, FVector(0.0, 0.0, 10.0), FVector(1200.0, 1200.0, 10.0), 10.0, 18.0,
			 FIntPoint(64, 64)},
			{EChunkShape::Ellipsoid, FVector(-600.0, 300.0, 180.0), FVector(160.0, 160.0, 140.0), 8.0, 16.0,
			 FIntPoint(32, 32)},
			{EChunkShape::Ellipsoid, FVector(550.0, 450.0, 220.0), FVector(200.0, 200.0, 180.0), 6.0, 14.0,
			 FIntPoint(32, 32)},
			{EChunkShape::Dome, FVector(0.0, 2600.0, 0.0), FVector(1600.0, 600.0, 700.0), 30.0, 60.0,
			 FIntPoint(32, 32)},
		};

		/// Independent values drawn for one splat.
		enum EStream : uint32
		{
			StreamPosition0,
			StreamPosition1,
			StreamPosition2,
			StreamRotation0,
			StreamRotation1,
			StreamRotation2,
			StreamScale0,
			StreamScale1,
			StreamScale2,
			StreamColor,
			StreamOpacity,
		};

		uint32 Mix(uint32 Hash)
		{
			Hash ^= Hash >> 16;
			Hash *= 0x7FEB352Du;
			Hash ^= Hash >> 15;
			Hash *= 0x846CA68Bu;
			Hash ^= Hash >> 16;
			return Hash;
		}

		/// A value in [0, 1) that depends only on its arguments: the texels may be computed in any order.
		double Unit(int32 Seed, int32 ChunkIndex, int32 SplatIndex, EStream Stream)
		{
			uint32 Hash = Mix(static_cast<uint32>(Seed) ^ 0x9E3779B9u);
			Hash = Mix(Hash ^ (static_cast<uint32>(ChunkIndex) * 0x85EBCA6Bu));
			Hash = Mix(Hash ^ static_cast<uint32>(SplatIndex));
			Hash = Mix(Hash + static_cast<uint32>(Stream) * 0xC2B2AE35u);
			return static_cast<double>(Hash >> 8) / 16777216.0;
		}

		double Lerp(double A, double B, double Alpha)
		{
			return A + (B - A) * Alpha;
		}

		FLinearColor LerpColor(const FLinearColor& A, const FLinearColor& B, float Alpha)
		{
			return FLinearColor(A.R + (B.R - A.R) * Alpha, A.G + (B.G - A.G) * Alpha, A.B + (B.B - A.B) * Alpha,
								A.A + (B.A - A.A) * Alpha);
		}

		/// A point of the unit ball, evenly spread, from three values in [0, 1).
		FVector UnitBallPoint(double U0, double U1, double U2)
		{
			const double Z = 2.0 * U0 - 1.0;
			const double Phi = 2.0 * static_cast<double>(UE_PI) * U1;
			const double Radius = FMath::Pow(U2, 1.0 / 3.0);
			const double Ring = FMath::Sqrt(FMath::Max(1.0 - Z * Z, 0.0));
			return FVector(Radius * Ring * FMath::Cos(Phi), Radius * Ring * FMath::Sin(Phi), Radius * Z);
		}

		/// A uniformly spread unit quaternion from three values in [0, 1) (Shoemake's method).
		FQuat UniformRotation(double U0, double U1, double U2)
		{
			const double A = FMath::Sqrt(1.0 - U0);
			const double B = FMath::Sqrt(U0);
			const double TwoPi = 2.0 * static_cast<double>(UE_PI);
			return FQuat(A * FMath::Sin(TwoPi * U1), A * FMath::Cos(TwoPi * U1), B * FMath::Sin(TwoPi * U2),
						 B * FMath::Cos(TwoPi * U2));
		}

		/// The settings' chunk index, or -1 when it names no chunk.
		int32 ChunkOf(const FTexturePixelGenerator& Settings)
		{
			return Settings.CellSize >= 0 && Settings.CellSize < NumChunks ? Settings.CellSize : -1;
		}

		FDemoSplat SplatOf(const FTexturePixelGenerator& Settings, int32 X, int32 Y, int32 Width, int32 Height)
		{
			return MakeSplat(Settings.Seed, ChunkOf(Settings), X, Y, Width, Height, Settings.ColorA, Settings.ColorB);
		}

		/// The generators register when the module's library loads, before any level can name them.
		const bool bGeneratorsRegistered = []
		{
			RegisterPixelGenerators();
			return true;
		}();
	} // namespace

	FBox GetChunkBounds(int32 ChunkIndex)
	{
		if (ChunkIndex < 0 || ChunkIndex >= NumChunks)
		{
			return FBox(ForceInit);
		}
		const FChunkShape& Chunk = Chunks[ChunkIndex];
		if (Chunk.Shape == EChunkShape::Dome)
		{
			return FBox(Chunk.Center - FVector(Chunk.Radii.X, Chunk.Radii.Y, 0.0), Chunk.Center + Chunk.Radii);
		}
		return FBox(Chunk.Center - Chunk.Radii, Chunk.Center + Chunk.Radii);
	}

	FIntPoint GetChunkTextureSize(int32 ChunkIndex)
	{
		if (ChunkIndex < 0 || ChunkIndex >= NumChunks)
		{
			return FIntPoint(0, 0);
		}
		return Chunks[ChunkIndex].TextureSize;
	}

	FDemoSplat MakeSplat(int32 Seed, int32 ChunkIndex, int32 X, int32 Y, int32 Width, int32 Height,
						 const FLinearColor& ColorA, const FLinearColor& ColorB)
	{
		FDemoSplat Splat;
		if (ChunkIndex < 0 || ChunkIndex >= NumChunks || Width < 1 || Height < 1)
		{
			return Splat;
		}
		const FChunkShape& Chunk = Chunks[ChunkIndex];
		const FBox Bounds = GetChunkBounds(ChunkIndex);
		const int32 Index = Y * Width + X;
		auto Draw = [&](EStream Stream) { return Unit(Seed, ChunkIndex, Index, Stream); };

		const double Size = Lerp(Chunk.MinScale, Chunk.MaxScale, Draw(StreamScale0));
		switch (Chunk.Shape)
		{
			case EChunkShape::GroundPatch:
			{
				// One splat per cell of a Width x Height grid over the patch, jittered inside its cell.
				const FVector Extent = Bounds.Max - Bounds.Min;
				const double CellX = Extent.X / static_cast<double>(Width);
				const double CellY = Extent.Y / static_cast<double>(Height);
				Splat.Position =
					FVector(Bounds.Min.X + (static_cast<double>(X) + Lerp(0.1, 0.9, Draw(StreamPosition0))) * CellX,
							Bounds.Min.Y + (static_cast<double>(Y) + Lerp(0.1, 0.9, Draw(StreamPosition1))) * CellY,
							Bounds.Min.Z + Extent.Z * Draw(StreamPosition2));
				const double HalfYaw = static_cast<double>(UE_PI) * Draw(StreamRotation0);
				Splat.Rotation = FQuat(0.0, 0.0, FMath::Sin(HalfYaw), FMath::Cos(HalfYaw));
				// Flat discs lying on the ground.
				Splat.Scale = FVector(Size, Size * Lerp(0.7, 1.0, Draw(StreamScale1)), 2.0);
				break;
			}
			case EChunkShape::Ellipsoid:
			case EChunkShape::Dome:
			{
				FVector Ball = UnitBallPoint(Draw(StreamPosition0), Draw(StreamPosition1), Draw(StreamPosition2));
				if (Chunk.Shape == EChunkShape::Dome)
				{
					Ball.Z = FMath::Abs(Ball.Z);
				}
				Splat.Position = Chunk.Center + Ball * Chunk.Radii;
				Splat.Rotation = UniformRotation(Draw(StreamRotation0), Draw(StreamRotation1), Draw(StreamRotation2));
				Splat.Scale =
					FVector(Size, Size * Lerp(0.6, 1.0, Draw(StreamScale1)), Size * Lerp(0.5, 1.0, Draw(StreamScale2)));
				break;
			}
		}

		Splat.Color = LerpColor(ColorA, ColorB, static_cast<float>(Draw(StreamColor)));
		Splat.Color.A = static_cast<float>(Lerp(0.7, 1.0, Draw(StreamOpacity)));
		return Splat;
	}

	FLinearColor EncodePosition(const FVector& Position, const FBox& Bounds)
	{
		const FVector Extent = Bounds.Max - Bounds.Min;
		auto Channel = [](double Value, double Min, double Range)
		{ return static_cast<float>(Range > 0.0 ? (Value - Min) / Range : 0.0); };
		return FLinearColor(Channel(Position.X, Bounds.Min.X, Extent.X), Channel(Position.Y, Bounds.Min.Y, Extent.Y),
							Channel(Position.Z, Bounds.Min.Z, Extent.Z), 1.f);
	}

	FVector DecodePosition(const FLinearColor& Texel, const FBox& Bounds)
	{
		const FVector Extent = Bounds.Max - Bounds.Min;
		return FVector(Bounds.Min.X + static_cast<double>(Texel.R) * Extent.X,
					   Bounds.Min.Y + static_cast<double>(Texel.G) * Extent.Y,
					   Bounds.Min.Z + static_cast<double>(Texel.B) * Extent.Z);
	}

	void RegisterPixelGenerators()
	{
		UTexture2D::RegisterPixelGenerator(
			FName(PositionKind),
			[](const FTexturePixelGenerator& Settings, int32 X, int32 Y, int32 Width, int32 Height)
			{
				const int32 Chunk = ChunkOf(Settings);
				if (Chunk < 0)
				{
					return FLinearColor(0.f, 0.f, 0.f, 0.f);
				}
				return EncodePosition(SplatOf(Settings, X, Y, Width, Height).Position, GetChunkBounds(Chunk));
			});
		UTexture2D::RegisterPixelGenerator(
			FName(RotationKind),
			[](const FTexturePixelGenerator& Settings, int32 X, int32 Y, int32 Width, int32 Height)
			{
				const FQuat Rotation = SplatOf(Settings, X, Y, Width, Height).Rotation;
				return FLinearColor(static_cast<float>(Rotation.X), static_cast<float>(Rotation.Y),
									static_cast<float>(Rotation.Z), static_cast<float>(Rotation.W));
			});
		UTexture2D::RegisterPixelGenerator(
			FName(ScaleKind),
			[](const FTexturePixelGenerator& Settings, int32 X, int32 Y, int32 Width, int32 Height)
			{
				const FVector Scale = SplatOf(Settings, X, Y, Width, Height).Scale;
				return FLinearColor(static_cast<float>(Scale.X), static_cast<float>(Scale.Y),
									static_cast<float>(Scale.Z), 1.f);
			});
		UTexture2D::RegisterPixelGenerator(
			FName(ColorKind), [](const FTexturePixelGenerator& Settings, int32 X, int32 Y, int32 Width, int32 Height)
			{ return SplatOf(Settings, X, Y, Width, Height).Color; });
	}
} // namespace DemoSplatData
