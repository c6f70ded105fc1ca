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

	/// Adds a function (it first runs on the next frame).
	void Add(FTickFunction* Function);
	/// Removes a function (its slot is cleared; compacted after the frame).
	void Remove(FTickFunction* Function);
	/// Runs every eligible function of the group: registration order, prerequisites first.
	void RunGroup(ETickingGroup Group, float DeltaSeconds, ELevelTick TickType, bool bPaused);
	/// Drops cleared slots.
	void Compact();
	/// Unregisters every function.
	void Clear();
	/// The number of registered functions.
	int32 Num() const;

private:
	bool IsEligible(const FTickFunction* Function, bool bPaused) const;
	ETickingGroup GetEffectiveGroup(FTickFunction* Function, bool bPaused, int32 Depth) const;
	void RunWithPrerequisites(FTickFunction* Function, ETickingGroup Group, float DeltaSeconds, ELevelTick TickType,
							  bool bPaused);
	void Execute(FTickFunction* Function, float DeltaSeconds, ELevelTick TickType);

	UWorld* World = nullptr;
	std::vector<FTickFunction*> Functions;
	uint64 NextSerial = 1;
};
