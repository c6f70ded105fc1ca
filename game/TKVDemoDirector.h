#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "TKVDemoDirector.generated.h"

class ACameraActor;
class ARampageEnemy;
class ASpiderEnemy;
class ASpiderSpawnVolume;
class UAudioComponent;
class UNiagaraComponent;
class UPointLightComponent;
class USkeletalMeshComponent;
class USoundBase;
class USpotLightComponent;
class UStaticMeshComponent;
class UTexture2D;
class UTKVDemoHUDWidget;
class UTKVDemoVictoryWidget;

/** The phases of one run of the demo, in the order a full run goes through them. */
UENUM(BlueprintType)
enum class ETKVDemoPhase : uint8
{
	/// Begin play has run; waiting for the player pawn.
	Waiting = 0,
	/// Dark screen, then the growing reveal of point cloud and splats.
	Intro,
	/// The player holds the ground while spiders spawn.
	SpiderWave,
	/// The player walks to the relic, guided by golden pulses.
	Explore,
	/// The boss's entrance.
	Cinematic,
	/// The boss fight.
	Boss,
	/// Slow motion, then the victory card.
	Victory = 6,
};

/**
 * Runs the whole demo: one is placed in the level and drives the phase machine from the dark intro reveal through
 * the spider wave, the guided exploration, the relic cinematic and the boss fight to the victory card. It owns the
 * relic, the stair beacon, the two cinematic spot lights and an editor preview of the boss; it finds the spawn
 * volumes, the boss and the splat actor (by class name, never by type) at begin play; it plays the music and the
 * demo's one-shot sounds and makes the HUD and the victory card. Every missing piece skips its own step.
 */
UCLASS()
class DUSKVALE_API ATKVDemoDirector : public AActor
{
	GENERATED_BODY()

public:
	ATKVDemoDirector();
	virtual ~ATKVDemoDirector() override;

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaSeconds) override;

	// Scene

	/// The splat actor; found at begin play while empty (first actor whose class chain is named "TKVBaseActor").
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Scene")
	TObjectPtr<AActor> SplatActor = nullptr;
	/// The main spawn volume; also placed into SpiderSpawners.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Scene")
	TObjectPtr<ASpiderSpawnVolume> SpiderSpawner = nullptr;
	/// The spawn volumes that feed the wave; every volume of the level when empty.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Scene")
	TArray<TObjectPtr<ASpiderSpawnVolume>> SpiderSpawners;
	/// The boss; the first of the level when empty.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Scene")
	TObjectPtr<ARampageEnemy> Rampage = nullptr;
	/// Actors hidden while the intro reveal runs.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Scene")
	TArray<TObjectPtr<AActor>> HideDuringIntro;

	// Intro reveal

	/// Play the intro; false goes straight to the spider wave (a checkpoint run plays its short intro anyway).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Intro")
	bool bPlayIntro = true;
	/// Seconds of darkness before the reveal starts.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Intro")
	float IntroDarkTime = 1.2f;
	/// Growth of the point-cloud reveal radius, cm/s.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Intro")
	float PointRevealSpeed = 1800.f;
	/// Reveal seconds by which the splat reveal trails the point-cloud reveal.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Intro")
	float SplatRevealDelay = 1.6f;
	/// Growth of the splat reveal radius, cm/s.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Intro")
	float SplatRevealSpeed = 2200.f;
	/// Splat reveal radius at which the intro ends, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Intro")
	float RevealMaxRadius = 9000.f;
	/// Width of the reveal's glowing edge, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Intro")
	float RevealEdgeWidth = 260.f;
	/// Colour of the reveal edge.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Intro")
	FLinearColor RevealColor = FLinearColor(0.25f, 0.7f, 1.f, 1.f);
	/// Glow strength of the reveal edge.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Intro")
	float RevealGlow = 2.5f;
	/// "ColorBrightness" given to the point clouds during the intro.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Intro")
	float PointBrightness = 4.f;

	// Spider wave

	/// Kills that end the wave.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Wave")
	int32 SpiderKillGoal = 20;
	/// Spiders alive at once, with bOverrideSpawnerSettings.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Wave")
	int32 WaveMaxAlive = 6;
	/// Give every spawn volume WaveMaxAlive and WaveSpawnInterval.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Wave")
	bool bOverrideSpawnerSettings = false;
	/// Seconds between spawns, with bOverrideSpawnerSettings.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Wave")
	float WaveSpawnInterval = 1.1f;

	// Exploration (locations in director space: the root's scale, rotation, then translation)

	/// Where the relic floats.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Explore")
	FVector RelicLocation = FVector(-2620.0, 0.0, 1400.0);
	/// 3-D distance from the relic that starts the cinematic, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Explore")
	float RelicPickupRadius = 260.f;
	/// The foot of the stairs.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Explore")
	FVector StairBeaconLocation = FVector(-260.0, 820.0, 80.0);
	/// Horizontal distance from the beacon that counts as reached, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Explore")
	float StairBeaconRadius = 400.f;
	/// Actors whose collision is on only while the player may explore or fight.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Explore")
	TArray<TObjectPtr<AActor>> GuideBlockers;
	/// Golden light over the stairs.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Instanced, Category = "Director|Explore")
	TObjectPtr<UPointLightComponent> BeaconLight = nullptr;
	/// Seconds between guide pulses.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Explore")
	float RelicPulseInterval = 2.2f;
	/// The relic.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Instanced, Category = "Director|Explore")
	TObjectPtr<UStaticMeshComponent> RelicMesh = nullptr;
	/// The relic's glow.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Instanced, Category = "Director|Explore")
	TObjectPtr<UPointLightComponent> RelicLight = nullptr;

	// Cinematic

	/// Where the boss shows up, director space.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Cinematic")
	FVector RampageAppearLocation = FVector(-3400.0, 0.0, 1700.0);
	/// Where the boss walks before its leap, director space.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Cinematic")
	FVector RampageWalkToLocation = FVector(-3100.0, 0.0, 1640.0);
	/// Distance in front of the player at which the boss lands, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Cinematic")
	float LeapLandDistance = 420.f;
	/// Cinematic camera: back from the player, to the side, up (cm).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Cinematic")
	FVector CameraOffset = FVector(420.0, 170.0, 110.0);
	/// Field of view of the cinematic camera, degrees.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Cinematic")
	float CameraFOV = 62.f;
	/// Horizontal launch speed of the player when the boss lands, cm/s.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Cinematic")
	float KnockbackSpeed = 2600.f;
	/// Cinematic key light on the boss.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Instanced, Category = "Director|Cinematic")
	TObjectPtr<USpotLightComponent> CineKeyLight = nullptr;
	/// Cinematic fill light on the boss.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Instanced, Category = "Director|Cinematic")
	TObjectPtr<USpotLightComponent> CineFillLight = nullptr;
	/// Key light intensity during the cinematic, candelas.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Cinematic")
	float CineKeyIntensity = 220.f;
	/// Fill light intensity during the cinematic, candelas.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Cinematic")
	float CineFillIntensity = 70.f;
	/// Key light offset in the boss's camera-facing frame: toward the camera, to its right, up (cm).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Cinematic")
	FVector CineKeyOffset = FVector(450.0, 260.0, 330.0);
	/// Editor preview switch; no effect in a game.
	UPROPERTY(EditAnywhere, Category = "Director|Preview")
	bool bShowCinematicPreview = false;
	/// Editor preview pose time; no effect in a game.
	UPROPERTY(EditAnywhere, Category = "Director|Preview")
	float PreviewPoseTime = 1.0f;
	/// Editor preview camera; never set in a game.
	UPROPERTY(VisibleAnywhere, Category = "Director|Preview")
	TObjectPtr<ACameraActor> PreviewCamera = nullptr;
	/// Editor preview of the boss; always hidden in a game.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Instanced, Category = "Director|Preview")
	TObjectPtr<USkeletalMeshComponent> PreviewRampageMesh = nullptr;

	// Victory

	/// Logo handed to the victory card.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Victory")
	TObjectPtr<UTexture2D> Logo = nullptr;
	/// Store page link handed to the victory card.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Victory")
	FString FabURL;
	/// Real seconds from the boss's death to the victory card.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Victory")
	float VictoryDelay = 3.0f;

	// Audio

	/// Exploration music.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Audio")
	TObjectPtr<USoundBase> AmbientMusic = nullptr;
	/// Boss music.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Audio")
	TObjectPtr<USoundBase> BossMusic = nullptr;
	/// Volume of both music tracks.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Audio")
	float MusicVolume = 0.5f;
	/// Played when the full intro starts.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Audio")
	TObjectPtr<USoundBase> IntroRiserSound = nullptr;
	/// Played when the reveal completes.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Audio")
	TObjectPtr<USoundBase> RevealSound = nullptr;
	/// Played when the relic is taken.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Audio")
	TObjectPtr<USoundBase> RelicSound = nullptr;
	/// Played when the boss dies.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Audio")
	TObjectPtr<USoundBase> VictorySound = nullptr;

	// Rendering

	/// Screen percentage when it is not taken from scalability.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Rendering")
	float GameScreenPercentage = 67.f;
	/// Pick the screen percentage by the overall scalability level.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Rendering")
	bool bScreenPercentageFromScalability = true;
	/// Screen percentage for levels 0, 1, 2 and 3 (X, Y, Z, W).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Rendering")
	FVector4 ScreenPercentagePerScalability = FVector4(50.0, 58.0, 67.0, 80.0);
	/// Anti-aliasing method 4 (temporal super resolution) instead of 0 (none).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Rendering")
	bool bUseTSR = true;
	/// Splats fade out with distance from the camera.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Rendering")
	bool bCameraDistanceCulling = false;
	/// Distance at which the camera-distance fade starts, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Rendering")
	float CullDistance = 6000.f;
	/// Length of that fade, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Rendering")
	float CullFadeLength = 1500.f;
	/// Width of a scan-pulse ring, cm.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Rendering")
	float PulseRingWidth = 220.f;
	/// Derive the background intensity from the splat material's "EmissiveIntensity".
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Rendering")
	bool bSyncBackgroundIntensity = true;
	/// Emissive intensity at which the background was captured.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Rendering")
	float BackgroundCaptureEmissive = 0.16f;
	/// Extra factor on the background intensity.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Rendering")
	float BackgroundIntensityScale = 1.0f;
	/// Scatter of the scan-pulse ring.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Director|Rendering")
	float ScatterStrength = 90.f;

	/// Pushes culling, pulse shape, background intensity and reveal colour to the scan-pulse subsystem.
	UFUNCTION(BlueprintCallable, Category = "Director")
	void ApplyRenderSettings();
	/// The current phase.
	UFUNCTION(BlueprintPure, Category = "Director")
	ETKVDemoPhase GetPhase() const { return Phase; }
	/// Jumps to NewPhase (for level scripts and testing); does not undo what the phase being left set up.
	UFUNCTION(BlueprintCallable, Category = "Director")
	void SkipTo(ETKVDemoPhase NewPhase);

	/// Editor tooling; does nothing in a game.
	UFUNCTION()
	void ApplyPreviewCameraToSettings() {}
	/// Editor tooling; does nothing in a game.
	UFUNCTION()
	void UpdateCinematicPreview() {}

private:
	friend struct FTKVDemoDirectorTestAccess;

	// Run-time state
	ETKVDemoPhase Phase = ETKVDemoPhase::Waiting;
	float PhaseTime = 0.f;
	bool bFromCheckpoint = false;
	int32 KillCount = 0;
	float BeaconPulseTimer = 0.f;
	bool bBeaconReached = false;
	bool bMoveHintVisible = true;
	bool bMoveHintAccent = false;
	bool bMoveHintDirty = false;
	FVector IntroRevealOrigin = FVector::ZeroVector;
	FVector PlayerStartLocation = FVector::ZeroVector;
	FRotator PlayerStartRotation = FRotator::ZeroRotator;
	FDelegateHandle SpiderDiedHandle;
	uint8 CineStep = 0;
	float CineStepTime = 0.f;
	FVector CineDir = FVector(1.0, 0.0, 0.0);
	bool bBannerShown = false;
	bool bMoveLocked = false;
	bool bVictoryShown = false;
	double VictoryStartTime = 0.0;

	// Run-time references
	UPROPERTY()
	TObjectPtr<ACameraActor> CineCamera = nullptr;
	UPROPERTY(Instanced)
	TObjectPtr<UAudioComponent> AmbientComp = nullptr;
	UPROPERTY(Instanced)
	TObjectPtr<UAudioComponent> BossComp = nullptr;
	UPROPERTY(Instanced)
	TObjectPtr<UTKVDemoHUDWidget> Hud = nullptr;
	UPROPERTY(Instanced)
	TObjectPtr<UTKVDemoVictoryWidget> Victory = nullptr;
	UPROPERTY(Instanced)
	TArray<TObjectPtr<UNiagaraComponent>> PointCloudComponents;

	// Scene and shared operations
	void FindSceneActors();
	void LockPlayerControl(bool bEnableInput, bool bAllowMove);
	void SetMoveHint(bool bVisible, bool bAccent);
	/// Pushes the hint flags to the player's health widget; true when it reached the widget.
	bool PushMoveHint();
	void PlayMusic(bool bBoss, float FadeTime);
	void FadeOutMusic(float FadeTime);
	void PlayOneShot(USoundBase* Sound, float Volume) const;
	void KillAllSpiders();
	void SetIntroHidden(bool bHidden);
	void SetPointCloudsActive(bool bActive);
	void SetGuideBlockersCollision(bool bEnabled);
	/// A point given in director space, in world space.
	FVector ToWorld(const FVector& DirectorSpacePoint) const;

	// The spiders, their spawn volumes and the boss are reached only through these
	void FindSpawnVolumesAndBoss();
	void BindSceneEvents();
	void UnbindSceneEvents();
	void StartSpawnVolumes();
	void StopSpawnVolumes();
	/// The boss as an actor, or null.
	AActor* GetRampageActor() const;
	/// The boss's character mesh, or null.
	USkeletalMeshComponent* GetRampageMesh() const;
	/// The boss's health and maximum; false without a boss.
	bool GetRampageHealth(float& OutHealth, float& OutMaxHealth) const;
	void StartRampageFight();
	void KillRampage();
	void PlayRampageEntrance(const FVector& AppearAt, const FVector& WalkTo, const FVector& LeapTarget,
							 const FVector& LookAt);

	// Intro, wave and exploration
	void BeginDemo();
	void EnterIntro(bool bInFromCheckpoint);
	void TickIntro();
	void FinishIntro();
	void EnterSpiderWave();
	void TickSpiderWave();
	void HandleSpiderDied(ASpiderEnemy* Spider);
	void EnterExplore();
	void TickExplore(float DeltaSeconds);

	// Cinematic
	void EnterCinematic();
	void TickCinematic(float DeltaTime);
	UFUNCTION()
	void HandleRampageLanded();
	void UpdateCineLights();
	void PlaceCineLights(FVector Target, FVector CameraPos);

	// Boss and victory
	void EnterBoss(bool bInFromCheckpoint);
	void TickBoss();
	UFUNCTION()
	void HandleRampageDied();
	void TickVictory();
	void ShowVictoryScreen();
};
