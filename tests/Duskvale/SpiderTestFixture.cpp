/*
 * Builds the world that spider tests run in and records what spiders do as text events. SetUp
 * seeds the random source, starts the engine and subscribes the listener to the shared death
 * notification. Spiders made by SpawnSpider also report state changes; those from a spawn volume
 * do so only after a call to Watch.
 */
#include "SpiderTestFixture.h"

#include "EngineUtils.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "HealthTestFixture.h"
#include "UObject/Class.h"
#include "UObject/Package.h"

namespace
{
	/// The state's reflected name ("Crawling").
	FString SpiderStateName(ESpiderState State)
	{
		const UEnum* States = StaticEnum<ESpiderState>();
		return States ? States->GetNameStringByValue(int64(State)) : FString();
	}
} // namespace

void USpiderTestListener::HandleStateChanged(ESpiderState OldState, ESpiderState NewState)
{
	Events.Add(FString::Printf(TEXT("State(%s,%s)"), *SpiderStateName(OldState), *SpiderStateName(NewState)));
}

void USpiderTestListener::HandleDied(ASpiderEnemy* Spider)
{
	Events.Add(FString::Printf(TEXT("Died(%s)"), Spider ? *Spider->GetName() : TEXT("null")));
	if (!bBurstAllOnDeath || !Spider)
	{
		return;
	}
	// Runs inside the death notification, and the iteration does not leave out the spider that has
	// just died.
	for (TActorIterator<ASpiderEnemy> It(Spider->GetWorld()); It; ++It)
	{
		It->Explode(false);
	}
}

void USpiderTestListener::Watch(ASpiderEnemy* Spider)
{
	Spider->OnStateChanged.AddDynamic(this, &USpiderTestListener::HandleStateChanged);
}

void FSpiderWorldTest::SetUp()
{
	FDuskvaleTestWorld::SetUp();
	EngineParams.DefaultGameModeClass = AHealthTestGameMode::StaticClass();
	// Spiders draw their personality and their steering noise: every spider test runs the same way.
	FMath::RandInit(1);
	ASSERT_TRUE(StartEngine());
	Listener = NewObject<USpiderTestListener>(GetTransientPackage());
	SpiderDiedNotification.AddUObject(Listener, &USpiderTestListener::HandleDied);
}

void FSpiderWorldTest::TearDown()
{
	// Comes before the base teardown, so spiders removed with the world can no longer reach the
	// listener.
	SpiderDiedNotification.Clear();
	Listener = nullptr;
	FCrawlWorldTest::TearDown();
}

void FSpiderWorldTest::AddFloor()
{
	// Centre z -50 plus half height 50 puts the walking surface at z 0.
	AddBox(FVector(0.0, 0.0, -50.0), FVector(3000.0, 3000.0, 50.0));
}

ASpiderEnemy* FSpiderWorldTest::SpawnSpider(const FVector& Location, const FRotator& Rotation)
{
	ASpiderEnemy* Spider = World()->SpawnActor<ASpiderEnemy>(ASpiderEnemy::StaticClass(), Location, Rotation);
	if (Spider && Listener)
	{
		// Bound after SpawnActor returns, so state changes during spawning go unrecorded.
		Listener->Watch(Spider);
	}
	return Spider;
}

AHealthTestCharacter* FSpiderWorldTest::Player() const
{
	return Cast<AHealthTestCharacter>(PlayerPawn());
}

UPlayerHealthComponent* FSpiderWorldTest::PlayerHealth() const
{
	return Player() ? Player()->Health.Get() : nullptr;
}

void FSpiderWorldTest::PlacePlayer(const FVector& Location)
{
	if (ACharacter* Character = Player())
	{
		Character->SetActorLocation(Location);
		// Without this, speed left from an earlier fall or walk would carry the player off the new
		// spot.
		Character->GetCharacterMovement()->StopMovementImmediately();
	}
}

ASpiderSpawnVolume* FSpiderWorldTest::SpawnVolume(const FVector& Location, bool bAutoStart, float StartDelay)
{
	const FTransform At(Location);
	// Deferred because BeginPlay runs inside FinishSpawning: both start settings must be in place
	// by then, or the volume would begin with its class defaults.
	ASpiderSpawnVolume* Volume = World()->SpawnActorDeferred<ASpiderSpawnVolume>(ASpiderSpawnVolume::StaticClass(), At);
	Volume->bAutoStart = bAutoStart;
	Volume->StartDelay = StartDelay;
	Volume->FinishSpawning(At);
	return Volume;
}
