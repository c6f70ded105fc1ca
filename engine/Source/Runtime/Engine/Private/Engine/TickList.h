#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"

#include <vector>

class UWorld;

/// The registered tick functions of one world, in registration order.
class FWorldTickList
{
public:
	explicit FWorldTickList(UWorld* InWorld);
	~FWorldTickList();

	/// Adds a function. Outside a frame it runs from the next frame's groups; during a frame it is newly spawned and
	/// runs later in the same frame, as the engine's newly spawned ticks do (see QueueNewlySpawned).
	void Add(FTickFunction* Function);
	/// Removes a function (its slot is cleared; compacted after the frame).
	void Remove(FTickFunction* Function);
	/// Opens the frame's tick groups: functions added from now on are newly spawned.
	void BeginFrame();
	/// Runs every eligible function of the group (registration order, prerequisites first), then queues the
	/// functions spawned so far into the groups still to come. TG_NewlySpawned, after the last group, runs what was
	/// spawned since, repeatedly while those spawn more.
	void RunGroup(ETickingGroup Group, float DeltaSeconds, ELevelTick TickType, bool bPaused);
	/// Closes the frame: a function still waiting is an ordinary one from the next frame on.
	void EndFrame();
	/// Drops cleared slots.
	void Compact();
	/// Unregisters every function.
	void Clear();
	/// The number of registered functions.
	int32 Num() const;

private:
	/// Gives every waiting function its start group this frame: its own group, or the next one still to run if its
	/// own has passed (never a physics-only group). Returns how many were queued.
	int32 QueueNewlySpawned(ETickingGroup NextGroup);
	void RunEligible(ETickingGroup Group, float DeltaSeconds, ELevelTick TickType, bool bPaused);
	ETickingGroup GetStartGroup(const FTickFunction* Function) const;
	bool IsEligible(const FTickFunction* Function, bool bPaused) const;
	ETickingGroup GetEffectiveGroup(FTickFunction* Function, bool bPaused, int32 Depth) const;
	void RunWithPrerequisites(FTickFunction* Function, ETickingGroup Group, float DeltaSeconds, ELevelTick TickType,
							  bool bPaused);
	void Execute(FTickFunction* Function, float DeltaSeconds, ELevelTick TickType);

	UWorld* World = nullptr;
	std::vector<FTickFunction*> Functions;
	/// Added during the frame's groups and not queued yet, in registration order.
	std::vector<FTickFunction*> NewlySpawned;
	bool bFrameOpen = false;
	uint64 NextSerial = 1;
};
