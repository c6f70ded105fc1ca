/*
 * Builds the world the boss tests share and records what the boss does in it. SetUp hooks the
 * boss's Blueprint events, chooses the game mode whose pawn serves as the target and starts the
 * engine. A test then lays the floor with Arena, adds walls with Block, calls BuildNav once they
 * stand, and spawns a boss. SpawnBoss ties the boss's delegates to the fixture's counters through
 * a listener object, since dynamic delegates bind only to functions of a UObject. The remaining
 * helpers step time and search the sound and pulse records.
 */
#include "BossTestFixture.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimSequenceBase.h"
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavigationSystem.h"
#include "PlayerHealthComponent.h"
#include "Sound/SoundBase.h"
#include "TKVScanPulseSubsystem.h"
#include "Headless/BlueprintEvents.h"
#include "UObject/UObjectGlobals.h"

ABossTestTarget::ABossTestTarget()
{
	Health = CreateDefaultSubobject<UPlayerHealthComponent>(TEXT("Health"));
}

ABossTestGameMode::ABossTestGameMode()
{
	// The player's pawn is thereby the target, which is what lets Target cast PlayerPawn to it.
	DefaultPawnClass = ABossTestTarget::StaticClass();
}

ABossTestBlock::ABossTestBlock()
{
	Box = CreateDefaultSubobject<UBoxComponent>(TEXT("Box"));
	RootComponent = Box;
	Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
}

void UBossTestListener::HandleStateChanged(ERampageState OldState, ERampageState NewState)
{
	// The pointers and callbacks in a listener are optional; an unset one is skipped.
	if (StateChanges)
	{
		StateChanges->Add(TPair<ERampageState, ERampageState>(OldState, NewState));
	}
}

void UBossTestListener::HandleLanded()
{
	if (Landed)
	{
		// The count goes up before the callback runs, so the callback already sees this landing
		// included.
		++*Landed;
	}
	if (OnLanded)
	{
		OnLanded();
	}
}

void UBossTestListener::HandleDied()
{
	if (Died)
	{
		++*Died;
	}
	if (OnDied)
	{
		OnDied();
	}
}

void FBossWorldTest::SetUp()
{
	FDuskvaleTestWorld::SetUp();
	for (const TCHAR* Name : {TEXT("OnDamaged"), TEXT("OnDied"), TEXT("OnIntroFinished"), TEXT("OnMeleeInterrupted")})
	{
		const FString EventName(Name);
		// The handlers belong to the class and not to one boss, so with several bosses in a test
		// their events end up in the same list.
		FBlueprintEvents::SetHandler(ARampageEnemy::StaticClass(), FName(Name),
									 [this, EventName](FBlueprintEventCall& Call)
									 {
										 Events.Add(EventName);
										 if (EventName == TEXT("OnDamaged"))
										 {
											 DamagedAmounts.Add(Call.GetArg<float>(0));
										 }
									 });
	}
	// Has to be set before StartEngine, which brings up the world and the player with it.
	EngineParams.DefaultGameModeClass = ABossTestGameMode::StaticClass();
	ASSERT_TRUE(StartEngine());
	ASSERT_NE(Target(), nullptr);
	// Real gravity for the rock's aim (its effective gravity is the world's times its scale).
	PlaceTarget(0.0, 1500.0);
}

void FBossWorldTest::Arena(bool bNavBounds)
{
	// Extents are half sizes: a centre at -50 with 50 to either side puts the floor's top at Z 0,
	// the level the tests' heights count from.
	Block(FVector(0.0, 0.0, -50.0), FVector(2000.0, 2000.0, 50.0));
	if (bNavBounds)
	{
		ANavMeshBoundsVolume* Bounds = World()->SpawnActor<ANavMeshBoundsVolume>(
			ANavMeshBoundsVolume::StaticClass(), FVector(0.0, 0.0, 300.0), FRotator::ZeroRotator);
		// Covers the whole floor and Z from -300 to 900, so walls 400 high lie well inside.
		Bounds->GetBrushComponent()->SetBoxExtent(FVector(2000.0, 2000.0, 600.0));
	}
}

ABossTestBlock* FBossWorldTest::Block(const FVector& Center, const FVector& Extent)
{
	ABossTestBlock* Box =
		World()->SpawnActor<ABossTestBlock>(ABossTestBlock::StaticClass(), Center, FRotator::ZeroRotator);
	Box->Box->SetBoxExtent(Extent);
	return Box;
}

void FBossWorldTest::BuildNav()
{
	if (UNavigationSystemV1* NavSys = FNavigationSystem::GetCurrent<UNavigationSystemV1>(World()))
	{
		// The mesh is made from the geometry present now, so blocks have to be placed before this
		// call.
		NavSys->Build();
	}
}

ARampageEnemy* FBossWorldTest::SpawnBoss(const FVector& Location, bool bAnimInstance, bool bAnimations,
										 const TFunction<void(ARampageEnemy&)>& BeforeBeginPlay)
{
	const FTransform SpawnAt(FRotator::ZeroRotator, Location);
	// Spawning is deferred so that animations, waypoints and flags are in place before begin play,
	// which already acts on them.
	ARampageEnemy* NewBoss = World()->SpawnActorDeferred<ARampageEnemy>(ARampageEnemy::StaticClass(), SpawnAt);
	if (NewBoss == nullptr)
	{
		return nullptr;
	}
	// The content's animation blueprint stands as a plain animation instance; bAnimInstance false takes it away.
	NewBoss->GetMesh()->SetAnimInstanceClass(bAnimInstance ? UAnimInstance::StaticClass() : nullptr);
	if (!bAnimations)
	{
		for (TObjectPtr<UAnimSequenceBase>* Anim :
			 {&NewBoss->IntroWalkAnim, &NewBoss->EntranceRoarAnim, &NewBoss->EntranceJumpStartAnim,
			  &NewBoss->EntranceAirAnim, &NewBoss->EntranceLandAnim, &NewBoss->RipAnim, &NewBoss->TossAnim,
			  &NewBoss->MeleeWindUpAnim, &NewBoss->MeleeStrikeAnim, &NewBoss->StaggerAnim, &NewBoss->TeleportInAnim,
			  &NewBoss->DeathAnim})
		{
			*Anim = nullptr;
		}
	}
	// Runs after the animation setup above, so a test can still override what that has set.
	if (BeforeBeginPlay)
	{
		BeforeBeginPlay(*NewBoss);
	}
	UBossTestListener* Listener = NewObject<UBossTestListener>(NewBoss);
	Listener->StateChanges = &StateChanges;
	Listener->Landed = &LandedCount;
	Listener->Died = &DiedCount;
	// Bound before FinishSpawning, so state changes made during begin play are recorded too.
	// Bosses spawned in the same test share the counters.
	NewBoss->OnStateChanged.AddDynamic(Listener, &UBossTestListener::HandleStateChanged);
	NewBoss->OnEntranceLanded.AddDynamic(Listener, &UBossTestListener::HandleLanded);
	NewBoss->OnRampageDied.AddDynamic(Listener, &UBossTestListener::HandleDied);
	// The transform as the caller left it (a test may turn or scale the boss before its begin play).
	NewBoss->FinishSpawning(NewBoss->GetActorTransform());
	// With several bosses this is the latest one.
	Boss = NewBoss;
	return NewBoss;
}

ABossTestTarget* FBossWorldTest::Target() const
{
	return Cast<ABossTestTarget>(PlayerPawn());
}

void FBossWorldTest::PlaceTarget(double X, double Y, double Yaw)
{
	ABossTestTarget* Player = Target();
	// Moved without a sweep, so blocks in between do not stop it.
	Player->SetActorLocationAndRotation(FVector(X, Y, 90.0), FRotator(0.0, Yaw, 0.0), false, nullptr,
										ETeleportType::TeleportPhysics);
	// Drops any leftover speed, so the target does not drift away from where it was put.
	Player->GetCharacterMovement()->StopMovementImmediately();
}

bool FBossWorldTest::StepUntil(const TFunction<bool()>& Done, float MaxSeconds)
{
	for (float Elapsed = 0.f; Elapsed < MaxSeconds; Elapsed += Dt)
	{
		if (Done())
		{
			return true;
		}
		Frame(Dt);
	}
	// The loop tests before each frame, so the outcome of the last frame still has to be looked at
	// here.
	return Done();
}

float FBossWorldTest::FirstTickAtOrAfter(float Threshold)
{
	float Time = 0.f;
	while (Time < Threshold)
	{
		// Adds Dt step by step instead of multiplying, so rounding builds up the way it does in a
		// state time summed per tick.
		Time += Dt;
	}
	return Time;
}

TArray<FAudioRecord> FBossWorldTest::SoundsNamed(const TCHAR* Name)
{
	TArray<FAudioRecord> Result;
	for (const FAudioRecord& Record : GetAudioRecordLog().ToArray())
	{
		// Name may be just a part of the sound's name, and only sounds played at a location count.
		if (Record.Kind == EAudioRecordKind::PlayAtLocation && Record.SoundName.Contains(Name))
		{
			Result.Add(Record);
		}
	}
	return Result;
}

const FScanPulseSlot* FBossWorldTest::PulseOfRadius(float MaxRadius) const
{
	const UTKVScanPulseSubsystem* Pulses = World()->GetSubsystem<UTKVScanPulseSubsystem>();
	if (Pulses == nullptr)
	{
		return nullptr;
	}
	for (int32 Index = 0; Index < UTKVScanPulseSubsystem::NumPulseSlots; ++Index)
	{
		const FScanPulseSlot& Slot = Pulses->GetPulse(Index);
		// Slots that are no longer active are passed over, so a pulse has to be looked for while
		// it still runs.
		if (Slot.bActive && FMath::IsNearlyEqual(Slot.MaxRadius, MaxRadius, 0.01f))
		{
			return &Slot;
		}
	}
	return nullptr;
}
