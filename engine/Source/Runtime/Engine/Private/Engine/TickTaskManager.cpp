#include "Engine/EngineBaseTypes.h"

#include "Components/ActorComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "TickList.h"

#include <algorithm>
#include <unordered_map>

namespace
{
	/// Passes of the newly spawned group per frame, as the engine bounds them: ticks that keep spawning ticking
	/// actors stop there, and what they spawned last starts on the next frame.
	constexpr int32 MaxNewlySpawnedPasses = 101;

	// Live tick lists by world: a tick function whose world memory is already gone (arena teardown order) must
	// not reach into it.
	std::unordered_map<const UWorld*, FWorldTickList*>& GetLiveTickLists()
	{
		static std::unordered_map<const UWorld*, FWorldTickList*> Lists;
		return Lists;
	}
} // namespace

FWorldTickList::FWorldTickList(UWorld* InWorld) : World(InWorld)
{
	GetLiveTickLists()[InWorld] = this;
}

FTickPrerequisite::FTickPrerequisite(UObject* InObject, FTickFunction& InFunction)
	: PrerequisiteObject(InObject), PrerequisiteTickFunction(&InFunction)
{
}

FTickFunction* FTickPrerequisite::Get() const
{
	return PrerequisiteObject.IsValid() ? PrerequisiteTickFunction : nullptr;
}

FTickFunction::FTickFunction()
	: bTickEvenWhenPaused(false), bCanEverTick(false), bStartWithTickEnabled(true), bAllowTickOnDedicatedServer(true),
	  bRunOnAnyThread(false)
{
}

FTickFunction::~FTickFunction()
{
	UnRegisterTickFunction();
}

void FTickFunction::RegisterTickFunction(ULevel* Level)
{
	if (RegisteredWorld || !Level)
	{
		return;
	}
	UWorld* World = Level->GetWorld();
	if (!World || World->IsTearingDown())
	{
		return;
	}
	World->GetTickList().Add(this);
}

void FTickFunction::UnRegisterTickFunction()
{
	if (!RegisteredWorld)
	{
		return;
	}
	auto Found = GetLiveTickLists().find(RegisteredWorld);
	if (Found != GetLiveTickLists().end())
	{
		Found->second->Remove(this);
	}
	RegisteredWorld = nullptr;
}

void FTickFunction::SetTickFunctionEnable(bool bInEnabled)
{
	TickEnabledState = bInEnabled ? 1 : 0;
	if (bInEnabled && TickInterval > 0.f)
	{
		// A re-enabled interval function waits at most one interval.
		Cooldown = FMath::Min(Cooldown, TickInterval);
	}
}

void FTickFunction::AddPrerequisite(UObject* TargetObject, FTickFunction& TargetFunction)
{
	if (&TargetFunction == this || !TargetObject)
	{
		return;
	}
	for (const FTickPrerequisite& Existing : Prerequisites)
	{
		if (Existing.PrerequisiteTickFunction == &TargetFunction && Existing.PrerequisiteObject.Get() == TargetObject)
		{
			return;
		}
	}
	Prerequisites.Add(FTickPrerequisite(TargetObject, TargetFunction));
}

void FTickFunction::RemovePrerequisite(UObject* TargetObject, FTickFunction& TargetFunction)
{
	for (int32 Index = Prerequisites.Num() - 1; Index >= 0; --Index)
	{
		if (Prerequisites[Index].PrerequisiteTickFunction == &TargetFunction)
		{
			Prerequisites.RemoveAt(Index);
		}
	}
}

void FTickFunction::UpdateTickIntervalAndCoolDown(float NewTickInterval)
{
	TickInterval = NewTickInterval;
	Cooldown = FMath::Min(Cooldown, FMath::Max(NewTickInterval, 0.f));
}

void FActorTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType)
{
	if (Target && IsValid(Target) && !Target->IsPendingKillPending())
	{
		Target->TickActor(DeltaTime * Target->CustomTimeDilation, TickType, *this);
	}
}

FString FActorTickFunction::DiagnosticMessage()
{
	return Target ? Target->GetName() + TEXT("[TickActor]") : FString(TEXT("[TickActor]"));
}

void FActorComponentTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType)
{
	if (!Target || !IsValid(Target) || !Target->IsRegistered() || Target->IsBeingDestroyed())
	{
		return;
	}
	const AActor* Owner = Target->GetOwner();
	if (Owner && Owner->IsPendingKillPending())
	{
		return;
	}
	const float Dilation = Owner ? Owner->CustomTimeDilation : 1.f;
	Target->TickComponent(DeltaTime * Dilation, TickType, this);
}

FString FActorComponentTickFunction::DiagnosticMessage()
{
	return Target ? Target->GetName() + TEXT("[TickComponent]") : FString(TEXT("[TickComponent]"));
}

FWorldTickList::~FWorldTickList()
{
	// The functions may be freed already: forget them without touching them.
	auto Found = GetLiveTickLists().find(World);
	if (Found != GetLiveTickLists().end() && Found->second == this)
	{
		GetLiveTickLists().erase(Found);
	}
	Functions.clear();
}

void FWorldTickList::Add(FTickFunction* Function)
{
	Function->RegisteredWorld = World;
	Function->RegistrationSerial = NextSerial++;
	Function->LastTickTime = -1.0;
	Function->Cooldown = 0.f;
	Function->bAwaitingSpawnQueue = bFrameOpen;
	Function->SpawnQueueFrame = 0;
	Functions.push_back(Function);
	if (bFrameOpen)
	{
		NewlySpawned.push_back(Function);
	}
}

void FWorldTickList::Remove(FTickFunction* Function)
{
	for (FTickFunction*& Slot : Functions)
	{
		if (Slot == Function)
		{
			Slot = nullptr;
		}
	}
	Function->RegisteredWorld = nullptr;
	Function->bAwaitingSpawnQueue = false;
	NewlySpawned.erase(std::remove(NewlySpawned.begin(), NewlySpawned.end(), Function), NewlySpawned.end());
}

void FWorldTickList::Compact()
{
	Functions.erase(std::remove(Functions.begin(), Functions.end(), nullptr), Functions.end());
}

void FWorldTickList::Clear()
{
	for (FTickFunction* Function : Functions)
	{
		if (Function)
		{
			Function->RegisteredWorld = nullptr;
			Function->bAwaitingSpawnQueue = false;
		}
	}
	Functions.clear();
	NewlySpawned.clear();
}

int32 FWorldTickList::Num() const
{
	int32 Count = 0;
	for (const FTickFunction* Function : Functions)
	{
		Count += Function ? 1 : 0;
	}
	return Count;
}

bool FWorldTickList::IsEligible(const FTickFunction* Function, bool bPaused) const
{
	return Function && Function->RegisteredWorld == World && Function->IsTickFunctionEnabled() &&
		   !Function->bAwaitingSpawnQueue && (!bPaused || Function->bTickEvenWhenPaused);
}

ETickingGroup FWorldTickList::GetStartGroup(const FTickFunction* Function) const
{
	if (Function->SpawnQueueFrame == World->GetFrameCounter())
	{
		return Function->SpawnStartGroup;
	}
	return (ETickingGroup)Function->TickGroup.GetValue();
}

ETickingGroup FWorldTickList::GetEffectiveGroup(FTickFunction* Function, bool bPaused, int32 Depth) const
{
	// A prerequisite in a later group pulls the dependent into that group, as the engine demotes it.
	ETickingGroup Group = GetStartGroup(Function);
	if (Depth > 32)
	{
		return Group;
	}
	for (const FTickPrerequisite& Prerequisite : Function->Prerequisites)
	{
		FTickFunction* Other = Prerequisite.Get();
		if (IsEligible(Other, bPaused))
		{
			const ETickingGroup OtherGroup = GetEffectiveGroup(Other, bPaused, Depth + 1);
			if (OtherGroup > Group)
			{
				Group = OtherGroup;
			}
		}
	}
	return Group;
}

void FWorldTickList::BeginFrame()
{
	bFrameOpen = true;
}

void FWorldTickList::EndFrame()
{
	bFrameOpen = false;
	for (FTickFunction* Function : NewlySpawned)
	{
		Function->bAwaitingSpawnQueue = false;
	}
	NewlySpawned.clear();
}

int32 FWorldTickList::QueueNewlySpawned(ETickingGroup NextGroup)
{
	const std::vector<FTickFunction*> Queue = std::move(NewlySpawned);
	NewlySpawned.clear();
	for (FTickFunction* Function : Queue)
	{
		ETickingGroup Start = (ETickingGroup)Function->TickGroup.GetValue();
		if (Start < NextGroup)
		{
			// Its own group has run: the next group still to come, skipping those reserved for physics.
			Start = NextGroup;
			while (Start == TG_StartPhysics || Start == TG_EndPhysics)
			{
				Start = ETickingGroup(Start + 1);
			}
		}
		Function->bAwaitingSpawnQueue = false;
		Function->SpawnQueueFrame = World->GetFrameCounter();
		Function->SpawnStartGroup = Start;
	}
	return static_cast<int32>(Queue.size());
}

void FWorldTickList::RunGroup(ETickingGroup Group, float DeltaSeconds, ELevelTick TickType, bool bPaused)
{
	if (Group == TG_NewlySpawned)
	{
		// After the last group, what was spawned since runs at once in a pass of its own, and again for what those
		// spawn in turn, a bounded number of times.
		for (int32 Pass = 0; Pass < MaxNewlySpawnedPasses; ++Pass)
		{
			RunEligible(Group, DeltaSeconds, TickType, bPaused);
			if (!bFrameOpen || QueueNewlySpawned(TG_NewlySpawned) == 0)
			{
				break;
			}
		}
		return;
	}
	RunEligible(Group, DeltaSeconds, TickType, bPaused);
	// What was spawned so far (in this group, or since the last group ran) starts in a group still to come.
	if (bFrameOpen)
	{
		QueueNewlySpawned(ETickingGroup(Group + 1));
	}
}

void FWorldTickList::RunEligible(ETickingGroup Group, float DeltaSeconds, ELevelTick TickType, bool bPaused)
{
	// Functions added while the group runs are past the snapshot size: they wait to be queued after it.
	// Every group walks every function, so the cheap tests go first: one that ran this frame, or whose own group
	// is still to come (a prerequisite can only pull it later, never earlier), is passed over without following its
	// prerequisites.
	const size_t Count = Functions.size();
	const uint64 Frame = World->GetFrameCounter();
	for (size_t Index = 0; Index < Count && Index < Functions.size(); ++Index)
	{
		FTickFunction* Function = Functions[Index];
		if (Function && Function->LastRunFrame != Frame && GetStartGroup(Function) <= Group &&
			IsEligible(Function, bPaused) && GetEffectiveGroup(Function, bPaused, 0) == Group)
		{
			RunWithPrerequisites(Function, Group, DeltaSeconds, TickType, bPaused);
		}
	}
}

void FWorldTickList::RunWithPrerequisites(FTickFunction* Function, ETickingGroup Group, float DeltaSeconds,
										  ELevelTick TickType, bool bPaused)
{
	if (Function->bVisiting)
	{
		return;
	}
	Function->bVisiting = true;
	for (int32 Index = 0; Index < Function->Prerequisites.Num(); ++Index)
	{
		FTickFunction* Other = Function->Prerequisites[Index].Get();
		if (IsEligible(Other, bPaused) && Other->LastRunFrame != World->GetFrameCounter() &&
			GetEffectiveGroup(Other, bPaused, 0) == Group)
		{
			RunWithPrerequisites(Other, Group, DeltaSeconds, TickType, bPaused);
		}
	}
	Function->bVisiting = false;
	// A prerequisite's tick may have destroyed or disabled this function's target.
	if (IsEligible(Function, bPaused) && Function->LastRunFrame != World->GetFrameCounter())
	{
		Execute(Function, DeltaSeconds, TickType);
	}
}

void FWorldTickList::Execute(FTickFunction* Function, float DeltaSeconds, ELevelTick TickType)
{
	Function->LastRunFrame = World->GetFrameCounter();
	float TickDelta = DeltaSeconds;
	if (Function->TickInterval > 0.f)
	{
		Function->Cooldown -= DeltaSeconds;
		// The tolerance keeps a 0.5 s interval at 60 fps from slipping a frame through rounding.
		if (Function->Cooldown > 1e-5f)
		{
			return;
		}
		if (Function->LastTickTime >= 0.0)
		{
			TickDelta = (float)(World->GetTimeSeconds() - Function->LastTickTime);
			// The overshoot carries over, so the average rate stays one tick per interval.
			Function->Cooldown += Function->TickInterval;
		}
		else
		{
			Function->Cooldown = Function->TickInterval;
		}
		if (Function->Cooldown <= 0.f)
		{
			Function->Cooldown = Function->TickInterval;
		}
	}
	Function->LastTickTime = World->GetTimeSeconds();
	Function->ExecuteTick(TickDelta, TickType);
}
