#pragma once

#include "CoreMinimal.h"
#include "DuskvaleTestWorld.h"
#include "Engine/HitResult.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Controller.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/Pawn.h"
#include "NiagaraFunctionLibrary.h"
#include "Particles/ParticleSystem.h"
#include "Particles/ParticleSystemComponent.h"
#include "RampageRock.h"
#include "Headless/AudioRecordLog.h"
#include "Templates/Function.h"
#include "UObject/ObjectPtr.h"

#include "RampageRockTestFixture.generated.h"

class UBoxComponent;
class USphereComponent;

/// One TakeDamage call as the victim saw it.
struct FRockTestDamage
{
	/// FDamageEvent::ClassID, FPointDamageEvent::ClassID or FRadialDamageEvent::ClassID.
	int32 TypeId = 0;
	/// The amount passed in.
	float Amount = 0.f;
	/// What the base handling reported as taken (radial damage scaled by distance).
	float Taken = 0.f;
	/// Point damage: the shot direction.
	FVector ShotDirection = FVector::ZeroVector;
	/// Radial damage: the epicentre.
	FVector Origin = FVector::ZeroVector;
	AController* Instigator = nullptr;
	AActor* Causer = nullptr;
};

/// A pawn with a sphere body (radius 40, Pawn object type, blocks everything) that records the damage it takes.
UCLASS()
class ARockTestPawn : public APawn
{
	GENERATED_BODY()

public:
	ARockTestPawn();

	virtual float TakeDamage(float DamageAmount, struct FDamageEvent const& DamageEvent, AController* EventInstigator,
							 AActor* DamageCauser) override;

	UPROPERTY()
	TObjectPtr<USphereComponent> Body;

	TArray<FRockTestDamage> Damage;
};

/// A controller for pawns other than the player's (the thrower's brain).
UCLASS()
class ARockTestController : public AController
{
	GENERATED_BODY()
};

/// Gives the player an ARockTestPawn.
UCLASS()
class ARockTestGameMode : public AGameModeBase
{
	GENERATED_BODY()

public:
	ARockTestGameMode();
};

/// A box of geometry that blocks everything, of a chosen object type, recording the damage it is sent.
UCLASS()
class ARockTestBlock : public AActor
{
	GENERATED_BODY()

public:
	ARockTestBlock();

	virtual float TakeDamage(float DamageAmount, struct FDamageEvent const& DamageEvent, AController* EventInstigator,
							 AActor* DamageCauser) override;

	UPROPERTY()
	TObjectPtr<UBoxComponent> Box;

	TArray<FRockTestDamage> Damage;
};

/// An effect asset that is neither a legacy particle system nor a Niagara system.
UCLASS()
class URockTestOtherEffect : public UFXSystemAsset
{
	GENERATED_BODY()
};

/// Reads and drives the rock's run-time state.
struct FRampageRockTestAccess
{
	static bool IsSpent(const ARampageRock& Rock) { return Rock.bSpent; }
	static FVector SpinAxis(const ARampageRock& Rock) { return Rock.SpinAxis; }
	static FTimerHandle FloorRestoreTimer(const ARampageRock& Rock) { return Rock.FloorRestoreTimer; }
};

/// One Blueprint event raised on a rock.
struct FRockTestEvent
{
	/// "OnImpact" or "OnBroken".
	FString Name;
	TWeakObjectPtr<ARampageRock> Rock;
	/// OnImpact: the hit and the pawn flag.
	FHitResult Hit;
	bool bHitPawn = false;
	/// OnImpact: the movement's velocity while the event runs.
	FVector Velocity = FVector::ZeroVector;
	/// Whether the rock was spent while the event ran.
	bool bSpent = false;
	/// OnBroken: the damage causer.
	AActor* BrokenBy = nullptr;
};

/// A running empty game world whose player is an ARockTestPawn, with every record (sounds, effects, events) empty.
class FRampageRockWorldTest : public FDuskvaleTestWorld
{
protected:
	void SetUp() override;

	/// The player's pawn (possessed by the player controller).
	ARockTestPawn* Player() const;

	/// A pawn at Location; possessed by a new ARockTestController when bControlled.
	ARockTestPawn* SpawnPawn(const FVector& Location, bool bControlled = false);
	/// A blocking box centred at Center with half extents Extent and object type ObjectType.
	ARockTestBlock* SpawnBlock(const FVector& Center, const FVector& Extent,
							   ECollisionChannel ObjectType = ECC_WorldStatic);
	/// A rock at Location with Thrower as instigator and owner (none when null).
	ARampageRock* SpawnRock(const FVector& Location, APawn* Thrower);

	/// The events raised on rocks since the test began, oldest first.
	TArray<FRockTestEvent> Events;
	/// When set, runs inside OnBroken with the rock (after the event is recorded).
	TFunction<void(ARampageRock*)> OnBrokenHandler;

	/// Sounds played at a location, oldest first.
	static TArray<FAudioRecord> SoundsPlayed();
	/// Legacy effect spawns, oldest first.
	static TArray<FParticleSpawnRecord> ParticleSpawns();
	/// Niagara spawns, oldest first.
	static TArray<FNiagaraSpawnRecord> NiagaraSpawns();
	/// The asset at Path (loaded from the content folder).
	static UObject* Asset(const TCHAR* Path);
};
