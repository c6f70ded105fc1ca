#pragma once

#include "CoreMinimal.h"

#include <vector>

/**
 * Watches the run's memory for soak runs: live objects in the arena and the resident set, sampled every
 * SampleEveryFrames frames. Bounded means the second half of the run (after a warm-up of the first tenth) never
 * climbs above the first half's peak by more than a margin: 20% plus 2000 objects, 64 MiB resident. Objects of
 * ended worlds are reclaimed with their world, so a run that restarts its level keeps a flat object count.
 */
class FHeadlessMemory
{
public:
	explicit FHeadlessMemory(uint64 InSampleEveryFrames = 600) : SampleEveryFrames(InSampleEveryFrames) {}

	/// Takes a sample when Frame is a multiple of the sample interval.
	void Update(uint64 Frame);
	/// Takes a sample now.
	void Sample(uint64 Frame);
	/// Peak resident set of the process so far, in MiB.
	static double GetPeakResidentMiB();
	/// Resident set now, in MiB.
	static double GetResidentMiB();
	/// The summary line ("Memory: ...").
	FString Describe() const;
	/// True when memory stayed bounded; false with the reason.
	bool IsBounded(FString& OutWhy) const;

private:
	struct FSample
	{
		uint64 Frame = 0;
		int32 Objects = 0;
		double ResidentMiB = 0.0;
	};
	uint64 SampleEveryFrames;
	std::vector<FSample> Samples;
};
