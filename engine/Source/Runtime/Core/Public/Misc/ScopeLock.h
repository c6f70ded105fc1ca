#pragma once

#include "HAL/CriticalSection.h"

/** Holds a critical section for the lifetime of the scope. A null section is allowed and locks nothing. */
class FScopeLock
{
public:
	/// Locks InSynchObject (may be null) until the scope ends or Unlock is called.
	explicit FScopeLock(FCriticalSection* InSynchObject) : SynchObject(InSynchObject)
	{
		if (SynchObject)
		{
			SynchObject->Lock();
		}
	}

	/// Releases the lock early; the destructor then does nothing.
	void Unlock()
	{
		if (SynchObject)
		{
			SynchObject->Unlock();
			SynchObject = nullptr;
		}
	}

	~FScopeLock() { Unlock(); }

	FScopeLock(const FScopeLock&) = delete;
	FScopeLock& operator=(const FScopeLock&) = delete;

private:
	FCriticalSection* SynchObject;
};

/** Holds shared (read) access to a reader-writer lock for the lifetime of the scope. */
class FReadScopeLock
{
public:
	/// Takes shared access to InLock until the scope ends.
	explicit FReadScopeLock(FRWLock& InLock) : Lock(InLock) { Lock.ReadLock(); }
	~FReadScopeLock() { Lock.ReadUnlock(); }
	FReadScopeLock(const FReadScopeLock&) = delete;
	FReadScopeLock& operator=(const FReadScopeLock&) = delete;

private:
	FRWLock& Lock;
};

/** Holds exclusive (write) access to a reader-writer lock for the lifetime of the scope. */
class FWriteScopeLock
{
public:
	/// Takes exclusive access to InLock until the scope ends.
	explicit FWriteScopeLock(FRWLock& InLock) : Lock(InLock) { Lock.WriteLock(); }
	~FWriteScopeLock() { Lock.WriteUnlock(); }
	FWriteScopeLock(const FWriteScopeLock&) = delete;
	FWriteScopeLock& operator=(const FWriteScopeLock&) = delete;

private:
	FRWLock& Lock;
};
