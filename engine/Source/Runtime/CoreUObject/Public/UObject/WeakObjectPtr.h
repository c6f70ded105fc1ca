#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

class UObject;

/**
 * A weak reference to an object by its arena slot and serial number. It resolves to null once the object is marked
 * as garbage or its memory was reclaimed, and never to another object that reuses the slot. O(1) to resolve.
 */
struct COREUOBJECT_API FWeakObjectPtr
{
	/// Null.
	FWeakObjectPtr() = default;
	/// To Object (null allowed).
	FWeakObjectPtr(const UObject* Object) { *this = Object; }

	/// Points at Object (null allowed).
	FWeakObjectPtr& operator=(const UObject* Object);

	/// The object while it lives and is not garbage; else null.
	UObject* Get() const;
	/// The object, also when marked as garbage if bEvenIfGarbage (never after its memory was reclaimed).
	UObject* Get(bool bEvenIfGarbage) const;
	/// True when Get() is not null.
	bool IsValid() const { return Get() != nullptr; }
	/// True when Get(bEvenIfGarbage) is not null.
	bool IsValid(bool bEvenIfGarbage, bool bThreadsafeTest = false) const { return Get(bEvenIfGarbage) != nullptr; }
	/// True when it pointed at an object that is now gone or garbage.
	bool IsStale(bool bIncludingGarbage = true, bool bThreadsafeTest = false) const;
	/// True when it was ever set to an object, gone or not.
	bool IsExplicitlyNull() const { return ObjectIndex == INDEX_NONE; }
	/// Back to null.
	void Reset()
	{
		ObjectIndex = INDEX_NONE;
		ObjectSerialNumber = 0;
	}

	/// Same slot and serial, or both resolving to null.
	bool operator==(const FWeakObjectPtr& Other) const
	{
		return (ObjectIndex == Other.ObjectIndex && ObjectSerialNumber == Other.ObjectSerialNumber) ||
			   (!IsValid() && !Other.IsValid());
	}
	bool operator!=(const FWeakObjectPtr& Other) const { return !(*this == Other); }

	/// Hash of slot and serial.
	friend uint32 GetTypeHash(const FWeakObjectPtr& Ptr)
	{
		return HashCombineFast(static_cast<uint32>(Ptr.ObjectIndex), static_cast<uint32>(Ptr.ObjectSerialNumber));
	}

private:
	int32 ObjectIndex = INDEX_NONE;
	int32 ObjectSerialNumber = 0;
};
