#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Kismet/GameplayStaticsTypes.h"
#include "WorldCollision.h"
#include "Particles/ParticleSystemComponent.h"
#include "Templates/SubclassOf.h"
#include "GameplayStatics.generated.h"

class AActor;
class ACharacter;
class AController;
class AGameModeBase;
class APawn;
class APlayerCameraManager;
class APlayerController;
class UDamageType;
class UGameInstance;
class UAudioComponent;
class UInitialActiveSoundParams;
class UParticleSystem;
class USceneComponent;
class USoundAttenuation;
class USoundBase;
class USoundConcurrency;

/**
 * Static helpers of the game framework: players, actors by class or tag, levels, time, pause and generic damage.
 * Every function taking a world context finds the world through it (an actor, a component, a world, any object
 * whose outer chain reaches a world) and answers null, 0 or false without one.
 */
UCLASS()
class ENGINE_API UGameplayStatics : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Players

	/// The game instance of the context's world, or null.
	static UGameInstance* GetGameInstance(const UObject* WorldContextObject);
	/// The PlayerIndex-th entry of the world's player controller list (0 is the first), or null.
	static APlayerController* GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex);
	/// The pawn of that player controller, or null.
	static APawn* GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex);
	/// The pawn of that player controller when it is a character, or null.
	static ACharacter* GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex);
	/// The camera manager of that player controller, or null.
	static APlayerCameraManager* GetPlayerCameraManager(const UObject* WorldContextObject, int32 PlayerIndex);
	/// The world's game mode, or null.
	static AGameModeBase* GetGameMode(const UObject* WorldContextObject);

	// Actors (spawn order; actors being destroyed are skipped). Cost: one pass over the world's actors.

	/// Every actor of ActorClass or a subclass.
	static void GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass,
									TArray<AActor*>& OutActors);
	/// Every actor with Tag.
	static void GetAllActorsWithTag(const UObject* WorldContextObject, FName Tag, TArray<AActor*>& OutActors);
	/// Every actor of ActorClass (or a subclass) with Tag.
	static void GetAllActorsOfClassWithTag(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, FName Tag,
										   TArray<AActor*>& OutActors);
	/// The first actor of ActorClass or a subclass, or null.
	static AActor* GetActorOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass);

	// Levels

	/// Requests travel to LevelName ("?Options" appended when given); the engine carries it out at the next
	/// frame boundary, keeping the game instance. Code after the call still runs in the old world.
	static void OpenLevel(const UObject* WorldContextObject, FName LevelName, bool bAbsolute = true,
						  FString Options = FString(TEXT("")));
	/// The current map's name; with bRemovePrefixString the play-in-editor prefix ("UEDPIE_0_") is removed.
	static FString GetCurrentLevelName(const UObject* WorldContextObject, bool bRemovePrefixString = true);

	// Time and pause

	/// Sets the world's time dilation (the world settings clamp it to 0.0001..20).
	static void SetGlobalTimeDilation(const UObject* WorldContextObject, float TimeDilation);
	/// The world's time dilation; 1 without a world.
	static float GetGlobalTimeDilation(const UObject* WorldContextObject);
	/// Pauses or unpauses the game; true when the request was carried out.
	static bool SetGamePaused(const UObject* WorldContextObject, bool bPaused);
	/// True while the game is paused.
	static bool IsGamePaused(const UObject* WorldContextObject);
	/// Dilated game time since the world began play, seconds (stops while paused).
	static double GetTimeSeconds(const UObject* WorldContextObject);
	/// Real time since the world began play, seconds (undilated, runs while paused).
	static double GetRealTimeSeconds(const UObject* WorldContextObject);
	/// This frame's dilated step, seconds.
	static float GetWorldDeltaSeconds(const UObject* WorldContextObject);

	// Effects (legacy particles; recorded by the particle layer)

	/// Spawns a particle system component at a world location; null without a template or a world.
	static UParticleSystemComponent* SpawnEmitterAtLocation(const UObject* WorldContextObject,
															UParticleSystem* EmitterTemplate, FVector Location,
															FRotator Rotation = FRotator::ZeroRotator,
															FVector Scale = FVector(1.f), bool bAutoDestroy = true,
															EPSCPoolMethod PoolingMethod = EPSCPoolMethod::None,
															bool bAutoActivateSystem = true);
	/// Spawns a particle system component attached to a component; null without a template or component.
	static UParticleSystemComponent* SpawnEmitterAttached(
		UParticleSystem* EmitterTemplate, USceneComponent* AttachToComponent, FName AttachPointName = NAME_None,
		FVector Location = FVector(ForceInit), FRotator Rotation = FRotator::ZeroRotator, FVector Scale = FVector(1.f),
		EAttachLocation::Type LocationType = EAttachLocation::KeepRelativeOffset, bool bAutoDestroy = true,
		EPSCPoolMethod PoolingMethod = EPSCPoolMethod::None, bool bAutoActivate = true);

	// Damage

	/// Generic damage: when DamagedActor is set and BaseDamage != 0 (NaN passes), calls its TakeDamage with an
	/// FDamageEvent of DamageTypeClass (UDamageType when null) and returns what it reports; else 0.
	static float ApplyDamage(AActor* DamagedActor, float BaseDamage, AController* EventInstigator, AActor* DamageCauser,
							 TSubclassOf<UDamageType> DamageTypeClass);
	/// Point damage: as ApplyDamage with an FPointDamageEvent carrying HitInfo and the shot direction.
	static float ApplyPointDamage(AActor* DamagedActor, float BaseDamage, const FVector& HitFromDirection,
								  const FHitResult& HitInfo, AController* EventInstigator, AActor* DamageCauser,
								  TSubclassOf<UDamageType> DamageTypeClass);
	/// Radial damage falling linearly from BaseDamage at the origin to 0 at DamageRadius (full damage inside the
	/// radius with bDoFullDamage). See ApplyRadialDamageWithFalloff.
	static bool ApplyRadialDamage(const UObject* WorldContextObject, float BaseDamage, const FVector& Origin,
								  float DamageRadius, TSubclassOf<UDamageType> DamageTypeClass,
								  const TArray<AActor*>& IgnoreActors, AActor* DamageCauser = nullptr,
								  AController* InstigatedByController = nullptr, bool bDoFullDamage = false,
								  ECollisionChannel DamagePreventionChannel = ECC_Visibility);
	/// Radial damage: every damageable actor (other than DamageCauser and IgnoreActors) with a component of a
	/// dynamic object type overlapping the sphere of DamageOuterRadius receives one TakeDamage call with an
	/// FRadialDamageEvent listing its components in range; the actor's damage handling scales BaseDamage by the
	/// falloff at its closest hit. A component counts only when a line trace on DamagePreventionChannel from the
	/// origin to its bounds centre (ignoring DamageCauser and IgnoreActors) is not blocked by anything else: a
	/// blocking hit on the component itself is its hit point; no blocking hit gives a hit at its location.
	/// Primitives without a collision shape of their own are found by their bounds box. True when any actor was
	/// damaged. Cost: one overlap query and one trace per component in range.
	static bool ApplyRadialDamageWithFalloff(const UObject* WorldContextObject, float BaseDamage, float MinimumDamage,
											 const FVector& Origin, float DamageInnerRadius, float DamageOuterRadius,
											 float DamageFalloff, TSubclassOf<UDamageType> DamageTypeClass,
											 const TArray<AActor*>& IgnoreActors, AActor* DamageCauser = nullptr,
											 AController* InstigatedByController = nullptr,
											 ECollisionChannel DamagePreventionChannel = ECC_Visibility);

	// Projectiles

	/// The launch velocity that takes a projectile at rest at StartPos through EndPos under gravity (OverrideGravityZ,
	/// or the world's when nearly 0), launched along Lerp(up, StartPos->EndPos direction, ArcParam) normalised (0 up,
	/// 0.5 a medium arc, 1 straight at the end). False (OutLaunchVelocity zero) when start and end nearly coincide or
	/// no speed solves it (the direction does not rise above the end, or no gravity). Cost O(1).
	/// The launch velocity of speed TossSpeed that takes a projectile from StartLocation through EndLocation under
	/// gravity (OverrideGravityZ, or the world's when nearly 0): the low arc, or the high one with bHighArc. False
	/// when the end is out of reach at that speed (OutTossVelocity zero, unless bAcceptClosestOnNoSolutions gives the
	/// 45-degree throw toward the end) or start and end coincide. The layer traces nothing, whatever TraceOption
	/// says; CollisionRadius, ResponseParam, ActorsToIgnore and bDrawDebug are accepted. Cost O(1).
	static bool SuggestProjectileVelocity(const UObject* WorldContextObject, FVector& OutTossVelocity,
										  FVector StartLocation, FVector EndLocation, float TossSpeed,
										  bool bHighArc = false, float CollisionRadius = 0.f,
										  float OverrideGravityZ = 0.f,
										  ESuggestProjVelocityTraceOption::Type TraceOption =
											  ESuggestProjVelocityTraceOption::TraceFullPath,
										  const FCollisionResponseParams& ResponseParam =
											  FCollisionResponseParams::DefaultResponseParam,
										  const TArray<AActor*>& ActorsToIgnore = TArray<AActor*>(),
										  bool bDrawDebug = false, bool bAcceptClosestOnNoSolutions = false);
	static bool SuggestProjectileVelocity_CustomArc(const UObject* WorldContextObject, FVector& OutLaunchVelocity,
													FVector StartPos, FVector EndPos, float OverrideGravityZ = 0.f,
													float ArcParam = 0.5f);

	// Sounds (headless: recorded in GetAudioRecordLog(), see Headless/AudioRecordLog.h)

	/// Fire-and-forget sound at a location: recorded (sound, location, rotation, volume, pitch, start time, world
	/// time). Nothing without a sound or a world.
	static void PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location,
									FRotator Rotation, float VolumeMultiplier = 1.f, float PitchMultiplier = 1.f,
									float StartTime = 0.f, USoundAttenuation* AttenuationSettings = nullptr,
									USoundConcurrency* ConcurrencySettings = nullptr,
									const AActor* OwningActor = nullptr,
									const UInitialActiveSoundParams* InitialParams = nullptr);
	/// PlaySoundAtLocation with no rotation.
	static void PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location,
									float VolumeMultiplier = 1.f, float PitchMultiplier = 1.f, float StartTime = 0.f,
									USoundAttenuation* AttenuationSettings = nullptr,
									USoundConcurrency* ConcurrencySettings = nullptr,
									const UInitialActiveSoundParams* InitialParams = nullptr);
	/// Fire-and-forget 2D sound: recorded as 2D. Nothing without a sound or a world.
	static void PlaySound2D(const UObject* WorldContextObject, USoundBase* Sound, float VolumeMultiplier = 1.f,
							float PitchMultiplier = 1.f, float StartTime = 0.f,
							USoundConcurrency* ConcurrencySettings = nullptr, const AActor* OwningActor = nullptr,
							bool bIsUISound = true);
	/// A playing 2D audio component owned by the world (not an actor); null without a sound or a world.
	static UAudioComponent* SpawnSound2D(const UObject* WorldContextObject, USoundBase* Sound,
										 float VolumeMultiplier = 1.f, float PitchMultiplier = 1.f,
										 float StartTime = 0.f, USoundConcurrency* ConcurrencySettings = nullptr,
										 bool bPersistAcrossLevelTransition = false, bool bAutoDestroy = true);
	/// A playing audio component at a location, owned by the world; null without a sound or a world.
	static UAudioComponent* SpawnSoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location,
												 FRotator Rotation = FRotator::ZeroRotator,
												 float VolumeMultiplier = 1.f, float PitchMultiplier = 1.f,
												 float StartTime = 0.f,
												 USoundAttenuation* AttenuationSettings = nullptr,
												 USoundConcurrency* ConcurrencySettings = nullptr,
												 bool bAutoDestroy = true);
	/// A playing audio component attached to a component (owned by its actor), placed by LocationType as attached
	/// effects are; null without a sound or component.
	static UAudioComponent* SpawnSoundAttached(USoundBase* Sound, USceneComponent* AttachToComponent,
											   FName AttachPointName = NAME_None, FVector Location = FVector(ForceInit),
											   FRotator Rotation = FRotator::ZeroRotator,
											   EAttachLocation::Type LocationType = EAttachLocation::KeepRelativeOffset,
											   bool bStopWhenAttachedToDestroyed = false, float VolumeMultiplier = 1.f,
											   float PitchMultiplier = 1.f, float StartTime = 0.f,
											   USoundAttenuation* AttenuationSettings = nullptr,
											   USoundConcurrency* ConcurrencySettings = nullptr,
											   bool bAutoDestroy = true);
};
