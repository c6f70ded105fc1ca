#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

/**
 * The data every object carries: name, outer, class, flags and its slot in the object arena. The constructor takes
 * these from the construction parameters that NewObject (or CreateDefaultSubobject, or the class default object)
 * left in a thread-local slot, so they already answer inside every constructor of the class chain.
 */
class COREUOBJECT_API UObjectBase
{
public:
	UObjectBase();
	virtual ~UObjectBase();
	UObjectBase(const UObjectBase&) = delete;
	UObjectBase& operator=(const UObjectBase&) = delete;

	/// The object's name (unique among its outer's children). O(1).
	FName GetFName() const { return NamePrivate; }
	/// The object that contains this one (a package for assets, an actor for its components); null for packages.
	UObject* GetOuter() const { return OuterPrivate; }
	/// The object's most derived reflected class, already during construction. O(1).
	UClass* GetClass() const { return ClassPrivate; }
	/// Raw flags. O(1).
	EObjectFlags GetFlags() const { return ObjectFlags; }
	/// Slot of the object in the arena; stable for the object's life, reused after its memory is reclaimed.
	int32 GetUniqueID() const { return InternalIndex; }
	/// Serial number of the object: unique in the process, never reused (weak pointers compare it).
	int32 GetSerialNumber() const { return SerialNumber; }

protected:
	EObjectFlags ObjectFlags = RF_NoFlags;

private:
	friend class FObjectArena;
	friend class UObject;
	friend class UClass;
	friend struct FObjectArenaInternals;

	int32 InternalIndex = -1;
	int32 SerialNumber = 0;
	UClass* ClassPrivate = nullptr;
	FName NamePrivate;
	UObject* OuterPrivate = nullptr;
};
