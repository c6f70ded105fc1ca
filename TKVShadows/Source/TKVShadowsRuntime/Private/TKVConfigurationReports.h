#pragma once

#include "CoreMinimal.h"

/// The configuration problems the splat actor reports once per begin play: one bit each in ReportedIssues.
namespace TKVConfigurationReports
{
	/// No directional light to shadow from.
	constexpr uint8 NoLightBit = 1;
	/// No player pawn for the shadow map to follow.
	constexpr uint8 NoPawnBit = 2;
	/// No splat material instance to write the light to.
	constexpr uint8 NoMaterialBit = 4;

	inline const TCHAR* const NoLightText = TEXT("no Directional Light: set Directional Light on the actor or place "
												 "one in the level. The splats get no shadow.");
	inline const TCHAR* const NoPawnText =
		TEXT("no player pawn: the shadow map follows the player, so it isn't captured until a pawn is possessed.");
	inline const TCHAR* const NoMaterialText = TEXT("no splat material instance (MI_SplatBase is empty).");
} // namespace TKVConfigurationReports
