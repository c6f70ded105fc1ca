#pragma once

#include "CoreTypes.h"

#include <mutex>
#include <shared_mutex>

/**
 * A mutual-exclusion lock. Recursive, as the engine's critical sections are on every platform: the thread that holds
 * it may lock it again (and must unlock as often).
 */
class FCriticalSection
{
public:
	FCriticalSection() = default;
	FCriticalSection(const FCriticalSection&) = delete;
	FCriticalSection& operator=(const FCriticalSection&) = delete;

	/// Blocks until the lock is held by the calling thread.
	void Lock() { Mutex.lock(); }
	/// Takes the lock if it is free (or already held by this thread); never blocks. True when taken.
	bool TryLock() { return Mutex.try_lock(); }
	/// Releases one level of the lock; the caller must hold it.
	void Unlock() { Mutex.unlock(); }

private:
	std::recursive_mutex Mutex;
};

/** A reader-writer lock: many readers or one writer. Not recursive. */
class FRWLock
{
public:
	FRWLock() = default;
	FRWLock(const FRWLock&) = delete;
	FRWLock& operator=(const FRWLock&) = delete;

	/// Blocks until shared (read) access is held.
	void ReadLock() { Mutex.lock_shared(); }
	/// Releases shared access.
	void ReadUnlock() { Mutex.unlock_shared(); }
	/// Blocks until exclusive (write) access is held.
	void WriteLock() { Mutex.lock(); }
	/// Releases exclusive access.
	void WriteUnlock() { Mutex.unlock(); }
	/// Takes shared access if possible without blocking. True when taken.
	bool TryReadLock() { return Mutex.try_lock_shared(); }
	/// Takes exclusive access if possible without blocking. True when taken.
	bool TryWriteLock() { return Mutex.try_lock(); }

private:
	std::shared_mutex Mutex;
};
