#pragma once

#include "CoreMinimal.h"
#include "DuskvaleTestWorld.h"
#include "Engine/HitResult.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Pawn.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"

#include "CrawlTestFixture.generated.h"

class UBoxComponent;
class USceneComponent;
class USoundBase;
class USphereComponent;
class USpiderCrawlMovementComponent;
class UWorld;

/// A static block of level geometry: a world-static box that blocks everything.
UCLASS()
class ACrawlTestBox : public AActor
{
	GENERATED_BODY()

public:
	ACrawlTestBox();

	UPROPERTY()
	TObjectPtr<UBoxComponent> Box;
};

/// A spider stand-in: a 30 cm query-only pawn sphere that blocks only world geometry, a mesh 30 cm below its centre
/// and the crawl movement. Its ballistic-hit handler lands on crawlable surfaces, as the spider's does.
UCLASS()
class ACrawlTestPawn : public APawn
{
	GENERATED_BODY()

public:
	ACrawlTestPawn();

	UPROPERTY()
	TObjectPtr<USphereComponent> Collision;
	UPROPERTY()
	TObjectPtr<USceneComponent> Mesh;
	UPROPERTY()
	TObjectPtr<USpiderCrawlMovementComponent> CrawlMovement;

	/// Land on crawlable surfaces when a ballistic hit arrives.
	bool bAttachOnHit = true;
	/// Launch with this velocity from the hit handler instead (when non-zero).
	FVector RelaunchVelocity = FVector::ZeroVector;
	/// Ballistic hits received.
	TArray<FHitResult> BallisticHits;

	UFUNCTION()
	void HandleBallisticHit(const FHitResult& Hit);

protected:
	virtual void BeginPlay() override;
};

/// Owns a sound set loaded in its constructor, from the base name and count given to SetNextSoundSet.
UCLASS()
class UCrawlTestSoundOwner : public UObject
{
	GENERATED_BODY()

public:
	UCrawlTestSoundOwner();

	UPROPERTY()
	TArray<TObjectPtr<USoundBase>> Sounds;

	/// The set the next constructed owner loads (an empty base name loads nothing).
	static void SetNextSoundSet(const FString& BaseName, int32 Count,
								const TArray<USoundBase*>& Prefill = TArray<USoundBase*>());
};

/// A running engine with an empty game world to build crawl scenes in.
class FCrawlWorldTest : public FDuskvaleTestWorld
{
protected:
	void SetUp() override;
	void TearDown() override;

	/// A static box centred at Center with half extents Extent (cm), rotated by Rotation, with an optional tag.
	ACrawlTestBox* AddBox(const FVector& Center, const FVector& Extent,
						  const FRotator& Rotation = FRotator::ZeroRotator, FName Tag = NAME_None);
	/// A ramp of AngleDeg rising along +X, whose top face's low edge (along Y) passes through LowEdge.
	ACrawlTestBox* AddRamp(const FVector& LowEdge, double AngleDeg, double HalfLength, double HalfWidth);
	/// A spider stand-in at Location facing along Rotation, not yet attached (mode None).
	ACrawlTestPawn* SpawnPawn(const FVector& Location, const FRotator& Rotation = FRotator::ZeroRotator);

	/// The course: a floor (top z 0, x and y in [-1500, 1500]); an east wall whose face is at x 1000, up to z 600;
	/// a ceiling under z 600 from x 600 to the wall; a slab (top z 100, x in [-700, -300], y in [-200, 200]);
	/// a 20 degree ramp rising along +X from (-300, -700); a "NoCrawl" block at (0, 600).
	void BuildCourse();
};

/// Radius of the test pawn's sphere (cm).
inline constexpr float CrawlTestRadius = 30.f;
