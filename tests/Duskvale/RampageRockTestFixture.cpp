/*
 * Supplies the actors and the world that the rock tests run in, and turns what happens there into
 * records they can read. Pawns and blocks hand damage to the engine's base handling and then note
 * both the amount sent and the amount taken. SetUp hooks the rock's two Blueprint events, picks
 * the game mode and starts the engine, in that order, so that nothing raised after the start is
 * missed. The remaining helpers spawn actors or copy the global sound and effect logs into arrays.
 */
#include "RampageRockTestFixture.h"

#include "Components/BoxComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/DamageEvents.h"
#include "Engine/World.h"
#include "GameFramework/ProjectileMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Headless/RandomSource.h"
#include "Headless/BlueprintEvents.h"
#include "UObject/UObjectGlobals.h"

namespace
{
	FRockTestDamage Record(float Amount, float Taken, const FDamageEvent& Event, AController* Instigator,
						   AActor* Causer)
	{
		FRockTestDamage Out;
		Out.TypeId = Event.GetTypeID();
		Out.Amount = Amount;
		Out.Taken = Taken;
		Out.Instigator = Instigator;
		Out.Causer = Causer;
		// Each extra field belongs to one kind of damage event; for other kinds it keeps its zero
		// default, since the cast would read a member that is not there.
		if (Event.IsOfType(FPointDamageEvent::ClassID))
		{
			Out.ShotDirection = static_cast<const FPointDamageEvent&>(Event).ShotDirection;
		}
		if (Event.IsOfType(FRadialDamageEvent::ClassID))
		{
			Out.Origin = static_cast<const FRadialDamageEvent&>(Event).Origin;
		}
		return Out;
	}
} // namespace

ARockTestPawn::ARockTestPawn()
{
	Body = CreateDefaultSubobject<USphereComponent>(TEXT("Body"));
	RootComponent = Body;
	Body->SetSphereRadius(40.f);
	// Sweeps and overlaps find the body, but it takes no part in physics simulation.
	Body->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
	Body->SetCollisionObjectType(ECC_Pawn);
	Body->SetCollisionResponseToAllChannels(ECR_Block);
}

float ARockTestPawn::TakeDamage(float DamageAmount, FDamageEvent const& DamageEvent, AController* EventInstigator,
								AActor* DamageCauser)
{
	// The base handling comes first because it works out the distance-scaled amount for radial
	// damage that is then recorded.
	const float Taken = Super::TakeDamage(DamageAmount, DamageEvent, EventInstigator, DamageCauser);
	Damage.Add(Record(DamageAmount, Taken, DamageEvent, EventInstigator, DamageCauser));
	return Taken;
}

ARockTestGameMode::ARockTestGameMode()
{
	DefaultPawnClass = ARockTestPawn::StaticClass();
}

ARockTestBlock::ARockTestBlock()
{
	Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
	RootComponent = Box;
	Box->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
	Box->SetCollisionResponseToAllChannels(ECR_Block);
}

float ARockTestBlock::TakeDamage(float DamageAmount, FDamageEvent const& DamageEvent, AController* EventInstigator,
								 AActor* DamageCauser)
{
	const float Taken = Super::TakeDamage(DamageAmount, DamageEvent, EventInstigator, DamageCauser);
	Damage.Add(Record(DamageAmount, Taken, DamageEvent, EventInstigator, DamageCauser));
	return Taken;
}

void FRampageRockWorldTest::SetUp()
{
	FDuskvaleTestWorld::SetUp();
	FBlueprintEvents::SetHandler(ARampageRock::StaticClass(), FName(TEXT("OnImpact")),
								 [this](FBlueprintEventCall& Call)
								 {
									 FRockTestEvent Event;
									 Event.Name = TEXT("OnImpact");
									 Event.Rock = Cast<ARampageRock>(Call.Object);
									 Event.Hit = Call.GetArg<const FHitResult>(0);
									 Event.bHitPawn = Call.GetArg<bool>(1);
									 if (Event.Rock.IsValid())
									 {
										 // Read while the event runs, since the rock may be
										 // destroyed by the time a test looks at the list.
										 Event.Velocity = Event.Rock->Movement->Velocity;
										 Event.bSpent = FRampageRockTestAccess::IsSpent(*Event.Rock);
									 }
									 Events.Add(Event);
								 });
	FBlueprintEvents::SetHandler(ARampageRock::StaticClass(), FName(TEXT("OnBroken")),
								 [this](FBlueprintEventCall& Call)
								 {
									 FRockTestEvent Event;
									 Event.Name = TEXT("OnBroken");
									 Event.Rock = Cast<ARampageRock>(Call.Object);
									 Event.BrokenBy = Call.GetArg<AActor*>(0);
									 if (Event.Rock.IsValid())
									 {
										 Event.bSpent = FRampageRockTestAccess::IsSpent(*Event.Rock);
									 }
									 Events.Add(Event);
									 if (OnBrokenHandler)
									 {
										 OnBrokenHandler(Cast<ARampageRock>(Call.Object));
									 }
								 });

	// The game mode has to be chosen before the engine starts, as the player's pawn is spawned
	// from it during the start.
	EngineParams.DefaultGameModeClass = ARockTestGameMode::StaticClass();
	ASSERT_TRUE(StartEngine());
	// A failed assertion here stops the test body from running, so tests can use the player
	// without checking it.
	ASSERT_NE(Player(), nullptr);
	// The player stands well away from the scenes the tests build; each test places it where it needs it.
	Player()->SetActorLocation(FVector(0.0, 0.0, 100000.0));
}

ARockTestPawn* FRampageRockWorldTest::Player() const
{
	// Null when there is no controller, no pawn, or a pawn of another class.
	return PC() ? Cast<ARockTestPawn>(PC()->GetPawn()) : nullptr;
}

ARockTestPawn* FRampageRockWorldTest::SpawnPawn(const FVector& Location, bool bControlled)
{
	FActorSpawnParameters Params;
	ARockTestPawn* Pawn =
		World()->SpawnActor<ARockTestPawn>(ARockTestPawn::StaticClass(), Location, FRotator::ZeroRotator, Params);
	if (Pawn != nullptr && bControlled)
	{
		ARockTestController* Controller = World()->SpawnActor<ARockTestController>(
			ARockTestController::StaticClass(), Location, FRotator::ZeroRotator, Params);
		// Possession gives the pawn a controller, which the damage checks expect as the
		// instigator.
		Controller->Possess(Pawn);
	}
	return Pawn;
}

ARockTestBlock* FRampageRockWorldTest::SpawnBlock(const FVector& Center, const FVector& Extent,
												  ECollisionChannel ObjectType)
{
	ARockTestBlock* Block =
		World()->SpawnActor<ARockTestBlock>(ARockTestBlock::StaticClass(), Center, FRotator::ZeroRotator);
	if (Block != nullptr)
	{
		// Set after the spawn because the constructor cannot know them; until then the box has its
		// default type and size.
		Block->Box->SetCollisionObjectType(ObjectType);
		Block->Box->SetBoxExtent(Extent);
	}
	return Block;
}

ARampageRock* FRampageRockWorldTest::SpawnRock(const FVector& Location, APawn* Thrower)
{
	FActorSpawnParameters Params;
	// Set through the spawn parameters so that the rock knows its thrower from the start, before
	// it is launched.
	Params.Owner = Thrower;
	Params.Instigator = Thrower;
	return World()->SpawnActor<ARampageRock>(ARampageRock::StaticClass(), Location, FRotator::ZeroRotator, Params);
}

TArray<FAudioRecord> FRampageRockWorldTest::SoundsPlayed()
{
	TArray<FAudioRecord> Out;
	const TRenderRecordLog<FAudioRecord>& Log = GetAudioRecordLog();
	for (int32 Index = 0; Index < Log.Num(); ++Index)
	{
		// Other kinds of record, such as 2D sounds, are left out.
		if (Log[Index].Kind == EAudioRecordKind::PlayAtLocation)
		{
			Out.Add(Log[Index]);
		}
	}
	return Out;
}

TArray<FParticleSpawnRecord> FRampageRockWorldTest::ParticleSpawns()
{
	TArray<FParticleSpawnRecord> Out;
	const TRenderRecordLog<FParticleSpawnRecord>& Log = UParticleSystemComponent::GetSpawnRecords();
	for (int32 Index = 0; Index < Log.Num(); ++Index)
	{
		Out.Add(Log[Index]);
	}
	return Out;
}

TArray<FNiagaraSpawnRecord> FRampageRockWorldTest::NiagaraSpawns()
{
	TArray<FNiagaraSpawnRecord> Out;
	const TRenderRecordLog<FNiagaraSpawnRecord>& Log = UNiagaraFunctionLibrary::GetSpawnRecords();
	for (int32 Index = 0; Index < Log.Num(); ++Index)
	{
		Out.Add(Log[Index]);
	}
	return Out;
}

UObject* FRampageRockWorldTest::Asset(const TCHAR* Path)
{
	// Loading an asset that is already in memory returns that same object, so tests can compare
	// pointers.
	return LoadObject<UObject>(nullptr, Path);
}
