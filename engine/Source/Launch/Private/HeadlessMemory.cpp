#include "HeadlessMemory.h"

#include "Headless/ObjectArena.h"

#include <algorithm>
#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>

void FHeadlessMemory::Update(uint64 Frame)
{
	if (SampleEveryFrames > 0 && Frame % SampleEveryFrames == 0)
	{
		Sample(Frame);
	}
}

void FHeadlessMemory::Sample(uint64 Frame)
{
	Samples.push_back(FSample{Frame, FObjectArena::GetObjectCount(), GetResidentMiB()});
}

double FHeadlessMemory::GetPeakResidentMiB()
{
	struct rusage Usage = {};
	getrusage(RUSAGE_SELF, &Usage);
	return static_cast<double>(Usage.ru_maxrss) / 1024.0;
}

double FHeadlessMemory::GetResidentMiB()
{
	long Pages = 0;
	long Resident = 0;
	if (FILE* Statm = std::fopen("/proc/self/statm", "r"))
	{
		if (std::fscanf(Statm, "%ld %ld", &Pages, &Resident) != 2)
		{
			Resident = 0;
		}
		std::fclose(Statm);
	}
	return static_cast<double>(Resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

FString FHeadlessMemory::Describe() const
{
	int32 PeakObjects = 0;
	for (const FSample& S : Samples)
	{
		PeakObjects = std::max(PeakObjects, S.Objects);
	}
	return FString::Printf(TEXT("Memory: %d live objects at the end (peak %d over %d samples), resident %.1f MiB (peak "
								"%.1f MiB)"),
						   FObjectArena::GetObjectCount(), PeakObjects, static_cast<int32>(Samples.size()),
						   GetResidentMiB(), GetPeakResidentMiB());
}

bool FHeadlessMemory::IsBounded(FString& OutWhy) const
{
	const size_t WarmUp = Samples.size() / 10;
	const size_t Count = Samples.size() - WarmUp;
	if (Count < 4)
	{
		OutWhy = TEXT("too few memory samples to judge (run longer)");
		return false;
	}
	const size_t Middle = WarmUp + Count / 2;
	int32 FirstObjects = 0;
	int32 SecondObjects = 0;
	double FirstResident = 0.0;
	double SecondResident = 0.0;
	for (size_t Index = WarmUp; Index < Samples.size(); ++Index)
	{
		const FSample& S = Samples[Index];
		if (Index < Middle)
		{
			FirstObjects = std::max(FirstObjects, S.Objects);
			FirstResident = std::max(FirstResident, S.ResidentMiB);
		}
		else
		{
			SecondObjects = std::max(SecondObjects, S.Objects);
			SecondResident = std::max(SecondResident, S.ResidentMiB);
		}
	}
	if (SecondObjects > FirstObjects + FirstObjects / 5 + 2000)
	{
		OutWhy = FString::Printf(TEXT("live objects grew from a peak of %d to %d"), FirstObjects, SecondObjects);
		return false;
	}
	if (SecondResident > FirstResident + 64.0)
	{
		OutWhy = FString::Printf(TEXT("resident memory grew from a peak of %.1f MiB to %.1f MiB"), FirstResident,
								 SecondResident);
		return false;
	}
	return true;
}
