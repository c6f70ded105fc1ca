#pragma once

#include "CoreMinimal.h"

/// Where an animation instance takes root motion from. Headless: the mode is held and read back; no root motion is
/// extracted, so nothing moves by it.
namespace ERootMotionMode
{
	enum Type : int
	{
		/// Root motion stays in the animation.
		NoRootMotionExtraction,
		/// Root motion is extracted but not applied.
		IgnoreRootMotion,
		/// Root motion from every animation contributing to the pose.
		RootMotionFromEverything,
		/// Root motion from montages only (the engine's default).
		RootMotionFromMontagesOnly,
	};
} // namespace ERootMotionMode

/// What the Montage_Play functions return.
enum class EMontagePlayReturnType : uint8
{
	/// The montage's length in seconds.
	MontageLength,
	/// The time it plays for: length divided by the play rate.
	Duration,
};
