#pragma once

#include "CoreMinimal.h"

class AActor;
class APawn;
class APlayerController;
class UObject;
class UTKVDemoProgressSubsystem;
class UTKVScanPulseSubsystem;

// What the director's phases share: the player, the subsystems it looks up each time, and its pure decisions.
namespace TKVDemoDirector
{
	/// Colour of the golden guide and relic pulses.
	inline const FLinearColor GoldPulseColor = FLinearColor(1.f, 0.72f, 0.2f, 1.f);
	/// Colour of both camera fades.
	inline const FLinearColor FadeColor = FLinearColor(0.f, 0.f, 0.f, 1.f);

	/// The pawn of player index 0, or null.
	APawn* GetPlayerPawn(const UObject* WorldContext);
	/// Pawn's controller when it is a player controller; null for a null pawn or any other controller.
	APlayerController* PlayerControllerOf(const APawn* Pawn);
	/// The world's scan-pulse subsystem, looked up each time (missing outside game worlds).
	UTKVScanPulseSubsystem* GetScanPulses(const UObject* WorldContext);
	/// The game instance's progress subsystem, or null.
	UTKVDemoProgressSubsystem* GetProgress(const UObject* WorldContext);

	/// The screen percentage for a scalability level: Level clamped to 0..3 picks X, Y, Z or W of PerLevel.
	float PickScreenPercentage(const FVector4& PerLevel, int32 Level);
	/// The scalar "EmissiveIntensity" of the material in SplatActor's reflected object property "MI_SplatBase";
	/// false when the property is missing, not an object property, not a material, or lacks the parameter.
	bool ReadSplatEmissive(const AActor* SplatActor, float& OutEmissive);
	/// The splat and point-cloud reveal radii at Seconds of reveal time (dark time already taken off): points grow
	/// from 0, splats after Delay, and the point radius never falls behind the splat radius plus the edge width.
	void RevealRadii(float RevealSeconds, float PointSpeed, float SplatDelay, float SplatSpeed, float EdgeWidth,
					 float& OutSplatRadius, float& OutPointRadius);
	/// The wave objective's detail: "kills / goal" with the kills capped at the goal.
	FText KillCountText(int32 Kills, int32 Goal);
} // namespace TKVDemoDirector
