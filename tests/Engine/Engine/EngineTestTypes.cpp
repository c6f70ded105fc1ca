/*
 * Appends a text entry to one shared log at each life-cycle event of the actors, components and
 * world subsystems defined here, so that a test can prove an order of events by comparing
 * positions in the log. Actors and components put their own names into their entries, while the
 * subsystems write fixed strings. The static bEnabled switches are read when a subsystem is about
 * to be created, so they have to be set before the world is made. The log and the static counters
 * outlive a single world, so entries from an earlier run stay until the log is emptied.
 */
#include "EngineTestTypes.h"

#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "TimerManager.h"

bool UEngineTestWorldSubsystem::bEnabled = false;
bool UEngineTestTickableSubsystem::bEnabled = false;
bool UEngineTestTickableSubsystem::bTickWhenPaused = false;
int32 UEngineTestGameInstanceSubsystem::NumInitialized = 0;
int32 UEngineTestGameInstanceSubsystem::NumDeinitialized = 0;

TArray<FString>& GetEngineTestLog()
{
	// Built on the first call, so the log is usable even during static initialization, and every
	// caller shares this one array.
	static TArray<FString> Log;
	return Log;
}

int32 FindEngineTestLogEntry(const FString& Entry)
{
	// Gives the first match only: for an entry that repeats, such as a tick, this is the position
	// of its first occurrence.
	return GetEngineTestLog().IndexOfByKey(Entry);
}

namespace
{
	void Record(const UObject* Object, const TCHAR* Event)
	{
		// A component's entry holds only the component's name, e.g. "LogComponent.BeginPlay", so
		// the same component on two actors gives equal entries.
		GetEngineTestLog().Add(FString::Printf(TEXT("%s.%s"), *GetNameSafe(Object), Event));
	}
} // namespace

UEngineTestLogComponent::UEngineTestLogComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UEngineTestLogComponent::BeginPlay()
{
	Super::BeginPlay();
	Record(this, TEXT("BeginPlay"));
}

void UEngineTestLogComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Recorded ahead of the base call, so the entry precedes whatever the base class does while
	// ending play.
	Record(this, TEXT("EndPlay"));
	Super::EndPlay(EndPlayReason);
}

void UEngineTestLogComponent::TickComponent(float DeltaTime, ELevelTick TickType,
											FActorComponentTickFunction* ThisTickFunction)
{
	++NumTicks;
	// Unlike the other component entries this one starts with the owner, as in
	// "Owner.LogComponent.Tick", which tells the components of several actors apart.
	GetEngineTestLog().Add(FString::Printf(TEXT("%s.%s.Tick"), *GetNameSafe(GetOwner()), *GetName()));
}

AEngineTestActor::AEngineTestActor()
{
	PrimaryActorTick.bCanEverTick = true;
	LogComponent = CreateDefaultSubobject<UEngineTestLogComponent>(TEXT("LogComponent"));
	// The root is set before ChildComponent attaches to it, which gives the actor a two-level
	// component tree.
	RootComponent = LogComponent;
	ChildComponent = CreateDefaultSubobject<UEngineTestLogComponent>(TEXT("ChildComponent"));
	ChildComponent->SetupAttachment(LogComponent);
}

void AEngineTestActor::OnConstruction(const FTransform& Transform)
{
	Record(this, TEXT("OnConstruction"));
}

void AEngineTestActor::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	Record(this, TEXT("PostInitializeComponents"));
}

void AEngineTestActor::BeginPlay()
{
	Super::BeginPlay();
	// Super::BeginPlay is what begins play on the components, so this has to be read after it;
	// reading it earlier would give false.
	bComponentBegunPlayBeforeBody = LogComponent && LogComponent->HasBegunPlay();
	Record(this, TEXT("BeginPlay"));
}

void AEngineTestActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Two reasons get a suffix of their own; all others, Quit among them, share the plain
	// "EndPlay" entry.
	Record(this, EndPlayReason == EEndPlayReason::LevelTransition ? TEXT("EndPlay(LevelTransition)")
				 : EndPlayReason == EEndPlayReason::Destroyed	  ? TEXT("EndPlay(Destroyed)")
																  : TEXT("EndPlay"));
	Super::EndPlay(EndPlayReason);
}

void AEngineTestActor::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	++NumTicks;
	LastDeltaSeconds = DeltaSeconds;
	Record(this, TEXT("Tick"));
	LastTickGroup = GetWorld()->GetCurrentTickGroup();
	if (RunInTick)
	{
		RunInTick();
	}
	if (SpawnClassInTick)
	{
		// The request is cleared before the spawn, so one request gives one actor, even if
		// spawning leads back into this code.
		UClass* Class = SpawnClassInTick;
		SpawnClassInTick = nullptr;
		SpawnedInTick = GetWorld()->SpawnActor<AActor>(Class, FTransform::Identity);
	}
	if (bDestroyInTick)
	{
		// Destruction comes last, so the counters, the hook and the spawn above still run on a
		// live actor in the same tick.
		Destroy();
	}
}

void AEngineTestActor::OnTestTimer()
{
	++NumTimerCalls;
	// With both flags set, the handle is cleared first and then armed again, which leaves one
	// single-shot timer of 0.5 seconds. The re-arm flag resets itself, so the second call does not
	// arm a third.
	if (bClearTimerInCallback)
	{
		GetWorldTimerManager().ClearTimer(TestTimer);
	}
	if (bRearmTimerInCallback)
	{
		bRearmTimerInCallback = false;
		GetWorldTimerManager().SetTimer(TestTimer, this, &AEngineTestActor::OnTestTimer, 0.5f, false);
	}
}

void AEngineTestActor::HandleDestroyed(AActor* DestroyedActor)
{
	// The weak pointer is made inside the callback, so the entry tells whether the actor still
	// resolves at the moment of the broadcast.
	const TWeakObjectPtr<AActor> Weak(DestroyedActor);
	GetEngineTestLog().Add(FString::Printf(TEXT("%s.OnDestroyed(%s)"), *GetNameSafe(DestroyedActor),
										   Weak.IsValid() ? TEXT("valid") : TEXT("invalid")));
}

AEngineTestLevelActor::AEngineTestLevelActor()
{
	Root = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
	RootComponent = Root;
}

void AEngineTestLevelActor::OnConstruction(const FTransform& Transform)
{
	// Shows whether the property was set before construction ran: a loaded value appears here, the
	// default 1 means it was not yet applied, and -1 means construction never ran.
	SpeedSeenByConstruction = Speed;
}

bool UEngineTestWorldSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
	return bEnabled && Super::ShouldCreateSubsystem(Outer);
}

void UEngineTestWorldSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	Super::Initialize(Collection);
	GetEngineTestLog().Add(TEXT("WorldSubsystem.Initialize"));
}

void UEngineTestWorldSubsystem::Deinitialize()
{
	GetEngineTestLog().Add(TEXT("WorldSubsystem.Deinitialize"));
	Super::Deinitialize();
}

void UEngineTestWorldSubsystem::OnWorldBeginPlay(UWorld& InWorld)
{
	Super::OnWorldBeginPlay(InWorld);
	const APlayerController* PlayerController = InWorld.GetFirstPlayerController();
	// Records whether the player exists by the time subsystems begin play; the controller is
	// tested first so that a missing one gives pawn=0.
	GetEngineTestLog().Add(FString::Printf(TEXT("WorldSubsystem.OnWorldBeginPlay(pc=%d,pawn=%d)"),
										   PlayerController ? 1 : 0,
										   PlayerController && PlayerController->GetPawn() ? 1 : 0));
}

bool UEngineTestTickableSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
	return bEnabled && Super::ShouldCreateSubsystem(Outer);
}

void UEngineTestTickableSubsystem::Tick(float DeltaTime)
{
	GetEngineTestLog().Add(TEXT("TickableSubsystem.Tick"));
}

void UEngineTestGameInstanceSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	Super::Initialize(Collection);
	++NumInitialized;
}

void UEngineTestGameInstanceSubsystem::Deinitialize()
{
	++NumDeinitialized;
	Super::Deinitialize();
}
