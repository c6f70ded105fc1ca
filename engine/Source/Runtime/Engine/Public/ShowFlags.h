#pragma once

#include "CoreMinimal.h"

/// Which defaults a show-flag set starts from.
enum EShowFlagInitMode
{
	/// The game's view: every flag on except the editor and debug visualisations.
	ESFIM_Game,
	/// The editor's view: as the game's, with the editor flags on.
	ESFIM_Editor,
	/// Every flag off.
	ESFIM_All0,
};

// The flags the layer knows: name, default in game views. Editor-only and debug visualisations default off.
#define DUSKVALE_SHOW_FLAGS(X)                                                                                         \
	X(AmbientCubemap, true)                                                                                            \
	X(AmbientOcclusion, true)                                                                                          \
	X(AntiAliasing, true)                                                                                              \
	X(Atmosphere, true)                                                                                                \
	X(Bloom, true)                                                                                                     \
	X(Bounds, false)                                                                                                   \
	X(BSP, true)                                                                                                       \
	X(Cloud, true)                                                                                                     \
	X(Collision, false)                                                                                                \
	X(Decals, true)                                                                                                    \
	X(DeferredLighting, true)                                                                                          \
	X(DepthOfField, true)                                                                                              \
	X(DistanceFieldAO, true)                                                                                           \
	X(DynamicShadows, true)                                                                                            \
	X(Editor, false)                                                                                                   \
	X(EyeAdaptation, true)                                                                                             \
	X(Fog, true)                                                                                                       \
	X(Game, true)                                                                                                      \
	X(GlobalIllumination, true)                                                                                        \
	X(Grid, false)                                                                                                     \
	X(Landscape, true)                                                                                                 \
	X(LightFunctions, true)                                                                                            \
	X(Lighting, true)                                                                                                  \
	X(LightShafts, true)                                                                                               \
	X(LocalExposure, true)                                                                                             \
	X(LumenGlobalIllumination, true)                                                                                   \
	X(LumenReflections, true)                                                                                          \
	X(MotionBlur, true)                                                                                                \
	X(Niagara, true)                                                                                                   \
	X(Particles, true)                                                                                                 \
	X(PostProcessing, true)                                                                                            \
	X(ReflectionEnvironment, true)                                                                                     \
	X(ScreenSpaceReflections, true)                                                                                    \
	X(Selection, false)                                                                                                \
	X(SkeletalMeshes, true)                                                                                            \
	X(SkyLighting, true)                                                                                               \
	X(StaticMeshes, true)                                                                                              \
	X(TemporalAA, true)                                                                                                \
	X(TexturedLightProfiles, true)                                                                                     \
	X(ToneCurve, true)                                                                                                 \
	X(Translucency, true)                                                                                              \
	X(VolumetricFog, true)                                                                                             \
	X(Wireframe, false)

/**
 * The engine's show flags: one boolean per rendering feature a view (or a scene capture) draws. Each flag has a
 * field of its name and a setter Set<Name>(bool); tests can also reach them by name. Nothing is drawn headless, so
 * the flags are held only.
 */
struct ENGINE_API FEngineShowFlags
{
#define DUSKVALE_SHOW_FLAG_MEMBER(Name, bGameDefault)                                                                  \
	/** Show flag Name (game default bGameDefault). */                                                                 \
	bool Name = bGameDefault;                                                                                          \
	/** Sets show flag Name. */                                                                                        \
	void Set##Name(bool bVisible)                                                                                      \
	{                                                                                                                  \
		Name = bVisible;                                                                                               \
	}
	DUSKVALE_SHOW_FLAGS(DUSKVALE_SHOW_FLAG_MEMBER)
#undef DUSKVALE_SHOW_FLAG_MEMBER

	/// A set with the defaults of that mode.
	explicit FEngineShowFlags(EShowFlagInitMode InitMode = ESFIM_Game);

	/// The index of the flag of that name (case-insensitive), or INDEX_NONE.
	static int32 FindIndexByName(const TCHAR* Name);
	/// The name of the flag at that index, or empty.
	static FString FindNameByIndex(uint32 Index);
	/// Number of flags known.
	static int32 Num();

	/// The flag at that index; false for an unknown index.
	bool GetSingleFlag(uint32 Index) const;
	/// Sets the flag at that index; unknown indices are ignored.
	void SetSingleFlag(uint32 Index, bool bSet);

	/// The flag of that name; false (bOutFound false) for an unknown name.
	bool GetFlagByName(const FString& Name, bool* bOutFound = nullptr) const;
	/// Sets the flag of that name; false for an unknown name.
	bool SetFlagByName(const FString& Name, bool bSet);

private:
	bool* FlagAt(uint32 Index);
	const bool* FlagAt(uint32 Index) const;
};
