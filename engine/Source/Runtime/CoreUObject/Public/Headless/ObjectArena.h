#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "UObject/ObjectMacros.h"

class UObject;

/**
 * Owns every object's memory. Objects are never freed one by one: MarkAsGarbage makes an object dead at once (IsValid
 * false, weak pointers null) while its memory stays, so raw pointers held across a frame never dangle. Memory goes
 * back in two places only:
 * - ReclaimObjectsWithin(World) at world teardown: every object whose outer chain reaches World (World included);
 * - ReclaimAll() at shut-down: everything.
 * Reclaiming marks the objects garbage, runs BeginDestroy on each, then frees them all, so weak pointers go null and
 * the slots' serial numbers change. Strong pointers into a reclaimed world are the holder's bug, as in the engine.
 */
class COREUOBJECT_API FObjectArena
{
public:
	/// The object in slot Index while its serial number is Serial; null when gone, reused or (unless
	/// bEvenIfGarbage) garbage. O(1).
	static UObject* IndexToObject(int32 Index, int32 Serial, bool bEvenIfGarbage = false);
	/// Number of objects whose memory is held (garbage included).
	static int32 GetObjectCount();
	/// Number of objects freed so far by reclaiming.
	static int64 GetReclaimedCount();
	/// Frees Root (when bIncludeRoot) and every object whose outer chain reaches Root. Classes, packages and class
	/// default objects are never inside a world. Returns the number of objects freed. O(objects).
	static int32 ReclaimObjectsWithin(UObject* Root, bool bIncludeRoot = true);
	/// Frees every object marked as garbage that is not inside a live outer (objects of the transient package that
	/// were destroyed). Returns the number freed.
	static int32 ReclaimGarbage();
	/// Frees every object but the reflected types themselves (classes, structs, enums, functions, their packages).
	/// For process shut-down, or between tests that want a clean arena.
	static void ReclaimAll();
	/// Checks the arena's tables against each other; returns false (and logs) on the first inconsistency. O(objects).
	static bool Validate();
};
