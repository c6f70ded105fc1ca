#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "HealthTestFixture.h"
#include "Templates/Function.h"
#include "TKVDemoDirector.h"
#include "UObject/ObjectPtr.h"

#include "DirectorTestFixture.generated.h"

class UMaterialInstance;
class UMaterialParameterCollectionInstance;
class UNiagaraComponent;
class UNiagaraSystem;
class UStaticMeshComponent;
class USoundBase;
class UTKVDemoHUDWidget;
class UTKVDemoVictoryWidget;

/// Stands in for the splat actor of the other module: the director knows it only by this class name, its material
/// property and its components' names.
UCLASS()
class ATKVBaseActor : public AActor
{
	GENERATED_BODY()

public:
	ATKVBaseActor();

	UPROPERTY(EditAnywhere)
	TObjectPtr<UMaterialInstance> MI_SplatBase;

	UPROPERTY()
	TObjectPtr<UNiagaraComponent> PointCloud;
	UPROPERTY()
	TObjectPtr<UNiagaraComponent> Splats;
	UPROPERTY()
	TObjectPtr<UStaticMeshComponent> BackgroundSphere;
	UPROPERTY()
	TObjectPtr<UStaticMeshComponent> Floor;
};

/// A scripted subclass: found through its base class's name.
UCLASS()
class ADirectorTestScriptedSplat : public ATKVBaseActor
{
	GENERATED_BODY()
};

/// A class whose name only begins with the splat actor's: never taken for it.
UCLASS()
class ATKVBaseActorLookalike : public AActor
{
	GENERATED_BODY()
};

/// A class named like the splat actor in other letter case: taken for it.
UCLASS()
class ATkvBaseACTOR : public AActor
{
	GENERATED_BODY()
};

/// Reaches the director's run-time state and private steps.
struct FTKVDemoDirectorTestAccess
{
	static float PhaseTime(const ATKVDemoDirector& D) { return D.PhaseTime; }
	static int32 KillCount(const ATKVDemoDirector& D) { return D.KillCount; }
	static bool MoveLocked(const ATKVDemoDirector& D) { return D.bMoveLocked; }
	static bool MoveHintDirty(const ATKVDemoDirector& D) { return D.bMoveHintDirty; }
	static bool FromCheckpoint(const ATKVDemoDirector& D) { return D.bFromCheckpoint; }
	static bool BeaconReached(const ATKVDemoDirector& D) { return D.bBeaconReached; }
	static float BeaconPulseTimer(const ATKVDemoDirector& D) { return D.BeaconPulseTimer; }
	static FVector IntroRevealOrigin(const ATKVDemoDirector& D) { return D.IntroRevealOrigin; }
	static FVector PlayerStartLocation(const ATKVDemoDirector& D) { return D.PlayerStartLocation; }
	static FRotator PlayerStartRotation(const ATKVDemoDirector& D) { return D.PlayerStartRotation; }
	static uint8 CineStep(const ATKVDemoDirector& D) { return D.CineStep; }
	static FVector CineDir(const ATKVDemoDirector& D) { return D.CineDir; }
	static bool VictoryShown(const ATKVDemoDirector& D) { return D.bVictoryShown; }
	static ACameraActor* CineCamera(const ATKVDemoDirector& D) { return D.CineCamera; }
	static UAudioComponent* AmbientComp(const ATKVDemoDirector& D) { return D.AmbientComp; }
	static UAudioComponent* BossComp(const ATKVDemoDirector& D) { return D.BossComp; }
	static UTKVDemoHUDWidget* Hud(const ATKVDemoDirector& D) { return D.Hud; }
	static UTKVDemoVictoryWidget* Victory(const ATKVDemoDirector& D) { return D.Victory; }
	static TArray<UNiagaraComponent*> PointClouds(const ATKVDemoDirector& D);

	static void SpiderDied(ATKVDemoDirector& D) { D.HandleSpiderDied(nullptr); }
	static void RampageDied(ATKVDemoDirector& D) { D.HandleRampageDied(); }
	static void RampageLanded(ATKVDemoDirector& D) { D.HandleRampageLanded(); }
	static void PlayMusic(ATKVDemoDirector& D, bool bBoss, float FadeTime) { D.PlayMusic(bBoss, FadeTime); }
	static void PlaceCineLights(ATKVDemoDirector& D, const FVector& T, const FVector& Q) { D.PlaceCineLights(T, Q); }
	static void EnterCinematic(ATKVDemoDirector& D) { D.EnterCinematic(); }
	static void LockPlayerControl(ATKVDemoDirector& D, bool bEnableInput, bool bAllowMove)
	{
		D.LockPlayerControl(bEnableInput, bAllowMove);
	}
};

/// A running game world for the director: the health tests' player character on a floor, the demo's parameter
/// collection, a manual platform clock, test sounds, and a director spawned with the settings a test gives it.
class FDirectorWorldTest : public FHealthWorldTest
{
protected:
	void SetUp() override;

	/// Starts an empty game world with a floor under the player (or Map when given).
	bool StartWorld(const FString& Map = FString());
	/// Spawns a director at Location; Configure runs before its begin play.
	ATKVDemoDirector* SpawnDirector(TFunction<void(ATKVDemoDirector&)> Configure = nullptr,
									const FVector& Location = FVector::ZeroVector);
	/// Gives the director the test sounds (every sound and both music tracks).
	void GiveSounds(ATKVDemoDirector& Director) const;
	/// Whether StartInWave gives the director the test sounds.
	enum class EWaveSounds
	{
		Given,
		None
	};
	/// A started world whose director skipped the intro and began in the spider wave on the first frame (1/60 s);
	/// Configure sets the director up further before its begin play.
	void StartInWave(TFunction<void(ATKVDemoDirector&)> Configure = nullptr, EWaveSounds Sounds = EWaveSounds::Given);
	/// A splat stand-in with its material, two Niagara components ("NS_PC_Test" and "NS_Splats") and a background
	/// sphere, spawned at the origin.
	ATKVBaseActor* SpawnSplatActor(float EmissiveIntensity = 0.32f);

	/// One frame of Seconds (undilated; the world clamps its step to 0.4 s); the platform clock moves by Seconds.
	void Step(float Seconds);
	/// Steps of DeltaSeconds until Seconds have passed.
	void RunFor(float Seconds, float DeltaSeconds = 1.f / 60.f);
	/// Steps until Done answers true or MaxSeconds passed; true when Done did.
	bool RunUntil(TFunctionRef<bool()> Done, float MaxSeconds, float DeltaSeconds);

	/// The world's collection instance (null without the scan-pulse subsystem's collection).
	UMaterialParameterCollectionInstance* Collection() const;
	/// A vector parameter of the collection.
	FLinearColor CollectionVector(const TCHAR* Name) const;
	/// A scalar parameter of the collection.
	float CollectionScalar(const TCHAR* Name) const;
	/// Every text-block text of the director's HUD (empty without a HUD).
	TArray<FString> HudTexts() const;
	/// Whether some HUD text equals Text.
	bool HudShows(const TCHAR* Text) const;
	/// How many 2D one-shot sounds of the sound named Name were played, and the volume of the last.
	int32 OneShots(const TCHAR* Name, float* OutLastVolume = nullptr) const;
	/// The console variable's value as text.
	static FString ConsoleValue(const TCHAR* Name);

	/// A scan pulse that started during Step: where, how far it grows and when (world time).
	struct FPulseSeen
	{
		FVector Origin;
		float MaxRadius = 0.f;
		float Intensity = 0.f;
		float Speed = 0.f;
		FLinearColor Color;
		double WorldTime = 0.0;
	};
	/// The pulses seen starting so far (a slot that became active or started over).
	TArray<FPulseSeen> PulsesSeen;

	ATKVDemoDirector* Director = nullptr;
	TMap<FString, TObjectPtr<USoundBase>> Sounds;

private:
	void NotePulses();
	struct FSlotSeen
	{
		bool bActive = false;
		float Radius = 0.f;
		FVector Origin;
	};
	FSlotSeen SlotsSeen[4];
};
