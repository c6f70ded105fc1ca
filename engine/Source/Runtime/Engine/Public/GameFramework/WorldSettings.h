#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "Templates/SubclassOf.h"
#include "GameFramework/Actor.h"
#include "WorldSettings.generated.h"

class AGameModeBase;

/// Per-level settings: the game mode class, gravity, time dilation. The first actor of the persistent level.
UCLASS(Config = Game)
class ENGINE_API AWorldSettings : public AActor
{
	GENERATED_BODY()

public:
	AWorldSettings();

	/// The game mode class for this level; null uses the engine's default. Level files set it through
	/// "worldSettings": { "gameMode": "ClassName" }.
	UPROPERTY(EditAnywhere, Category = "GameMode")
	TSubclassOf<AGameModeBase> DefaultGameMode;

	/// Global time dilation: scales every dilated clock and tick. Default 1. Set through SetTimeDilation.
	UPROPERTY(Transient)
	float TimeDilation = 1.f;
	/// Time dilation of cinematics (multiplies TimeDilation). Default 1.
	UPROPERTY(Transient)
	float CinematicTimeDilation = 1.f;
	/// Lowest global time dilation SetTimeDilation allows. Default 0.0001.
	UPROPERTY(EditAnywhere, Category = "World")
	float MinGlobalTimeDilation = 0.0001f;
	/// Highest global time dilation SetTimeDilation allows. Default 20.
	UPROPERTY(EditAnywhere, Category = "World")
	float MaxGlobalTimeDilation = 20.f;
	/// Smallest undilated frame step, in seconds. Default 0.0005.
	UPROPERTY(EditAnywhere, Category = "World")
	float MinUndilatedFrameTime = 0.0005f;
	/// Largest undilated frame step, in seconds (longer frames are clamped). Default 0.4.
	UPROPERTY(EditAnywhere, Category = "World")
	float MaxUndilatedFrameTime = 0.4f;
	/// Whether time dilation applies at all. Default true.
	UPROPERTY(EditAnywhere, Category = "World")
	bool bAllowTimeDilation = true;
	/// Whether GlobalGravityZ overrides the project default (-980). Default false.
	UPROPERTY(EditAnywhere, Category = "Physics")
	uint8 bGlobalGravitySet : 1;
	/// The gravity used when bGlobalGravitySet, in cm/s^2. Default 0.
	UPROPERTY(EditAnywhere, Category = "Physics")
	float GlobalGravityZ = 0.f;
	/// Actors falling below this Z are destroyed (stored). Default -1048575.
	UPROPERTY(EditAnywhere, Category = "World")
	float KillZ = -1048575.f;

	/// Sets the global time dilation clamped to [MinGlobalTimeDilation, MaxGlobalTimeDilation]; returns the value set.
	virtual float SetTimeDilation(float NewTimeDilation);
	/// The dilation applied to world time: TimeDilation * CinematicTimeDilation, or 1 when not allowed.
	virtual float GetEffectiveTimeDilation() const;
	/// The step a world tick uses: the undilated step clamped to [Min, Max]UndilatedFrameTime, times the
	/// effective dilation.
	virtual float FixupDeltaSeconds(float DeltaSeconds, float RealDeltaSeconds);
	/// The gravity along Z: GlobalGravityZ when set, else the default -980.
	virtual float GetGravityZ() const;
	/// Called by the world at begin play: every actor's BeginPlay in spawn order.
	virtual void NotifyBeginPlay();
};
