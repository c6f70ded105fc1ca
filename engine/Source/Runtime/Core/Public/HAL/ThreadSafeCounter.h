#pragma once

#include "CoreTypes.h"

#include <atomic>

/** A thread-safe 32-bit counter. Every operation returns the new value unless it says otherwise. */
class FThreadSafeCounter
{
public:
	/// Starts at Value (default 0).
	explicit FThreadSafeCounter(int32 Value = 0) : Counter(Value) {}
	FThreadSafeCounter(const FThreadSafeCounter& Other) : Counter(Other.GetValue()) {}
	FThreadSafeCounter& operator=(const FThreadSafeCounter& Other)
	{
		Counter.store(Other.GetValue());
		return *this;
	}

	/// Adds one; returns the new value.
	int32 Increment() { return Counter.fetch_add(1) + 1; }
	/// Subtracts one; returns the new value.
	int32 Decrement() { return Counter.fetch_sub(1) - 1; }
	/// Adds Amount; returns the old value, as the engine's counter does.
	int32 Add(int32 Amount) { return Counter.fetch_add(Amount); }
	/// Subtracts Amount; returns the old value, as the engine's counter does.
	int32 Subtract(int32 Amount) { return Counter.fetch_sub(Amount); }
	/// Sets the value; returns the old value.
	int32 Set(int32 Value) { return Counter.exchange(Value); }
	/// Sets the value to 0; returns the old value.
	int32 Reset() { return Counter.exchange(0); }
	/// The current value.
	int32 GetValue() const { return Counter.load(); }

private:
	std::atomic<int32> Counter;
};

/** A thread-safe boolean. */
class FThreadSafeBool
{
public:
	/// Starts at bValue (default false).
	explicit FThreadSafeBool(bool bValue = false) : bFlag(bValue) {}
	/// Reads the flag.
	operator bool() const { return bFlag.load(); }
	/// Writes the flag.
	FThreadSafeBool& operator=(bool bValue)
	{
		bFlag.store(bValue);
		return *this;
	}
	/// Sets the flag to bValue and returns the previous value.
	bool AtomicSet(bool bValue) { return bFlag.exchange(bValue); }

private:
	std::atomic<bool> bFlag;
};
