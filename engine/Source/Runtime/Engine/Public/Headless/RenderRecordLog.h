#pragma once

#include "CoreMinimal.h"

namespace UE::Headless
{
	/// The one switch of the layer's records (parameter writes and their counts, capture requests, effect spawns,
	/// played sounds, collision queries, ...): off in a normal run, where a record only counts its total, on in tests
	/// (the base test world switches it on). Set it from the game thread between frames.
	ENGINE_API extern bool GRecordsEnabled;

	/// True while the records keep what they are given.
	inline bool AreRecordsEnabled()
	{
		return GRecordsEnabled;
	}

	/// Switches every record of the layer on or off (records already kept stay).
	inline void SetRecordsEnabled(bool bEnabled)
	{
		GRecordsEnabled = bEnabled;
	}
} // namespace UE::Headless

/**
 * A bounded, oldest-first record of calls that the system makes and never observes (parameter writes, capture
 * requests, effect spawns). Tests read the records; a normal run keeps none (UE::Headless::AreRecordsEnabled) and
 * only counts, and with records on only the most recent ones are kept, so memory stays flat over any run length. The
 * total count is never trimmed.
 */
template <typename RecordType>
class TRenderRecordLog
{
public:
	/// Keeps at most InCapacity records (at least 1); the default holds 4096.
	explicit TRenderRecordLog(int32 InCapacity = 4096) : Capacity(InCapacity < 1 ? 1 : InCapacity) {}

	/// Appends one record, dropping the oldest when full; only counts it while records are off. O(1).
	void Add(const RecordType& Record)
	{
		++TotalAdded;
		if (!UE::Headless::AreRecordsEnabled())
		{
			return;
		}
		if (Records.Num() < Capacity)
		{
			Records.Add(Record);
			return;
		}
		Records[Start] = Record;
		Start = (Start + 1) % Capacity;
	}

	/// Counts one record without keeping it (what Add does while records are off, for callers that can skip
	/// building the record then). O(1).
	void CountOnly() { ++TotalAdded; }

	/// Number of records kept (<= capacity).
	int32 Num() const { return Records.Num(); }

	/// Number of records ever added, including those dropped.
	int64 GetTotalAdded() const { return TotalAdded; }

	/// The Index-th kept record, oldest first; Index in [0, Num()).
	const RecordType& operator[](int32 Index) const { return Records[(Start + Index) % Records.Num()]; }

	/// The newest record, or null when empty.
	const RecordType* Last() const { return Records.Num() > 0 ? &(*this)[Records.Num() - 1] : nullptr; }

	/// A copy of the kept records, oldest first. O(n).
	TArray<RecordType> ToArray() const
	{
		TArray<RecordType> Result;
		Result.Reserve(Records.Num());
		for (int32 Index = 0; Index < Records.Num(); ++Index)
		{
			Result.Add((*this)[Index]);
		}
		return Result;
	}

	/// Forgets every record and the total.
	void Reset()
	{
		Records.Empty();
		Start = 0;
		TotalAdded = 0;
	}

private:
	TArray<RecordType> Records;
	int32 Start = 0;
	int32 Capacity;
	int64 TotalAdded = 0;
};
