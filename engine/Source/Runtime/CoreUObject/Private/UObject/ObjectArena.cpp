/*
 * Keeps track of the living UObjects: a slot array finds them by index and serial number, and hash
 * tables find them by name and by outer. An object enters through Add in its constructor and
 * leaves through Remove, and a rename in between must pass through SetNameAndOuter, since name and
 * outer are table keys. The tables share one recursive mutex, while the stack of running
 * constructions is separate for each thread. The reclaim functions first gather the doomed objects
 * from a snapshot, then hand them to FreeObjects, which unregisters them before it deletes them.
 * Weak pointers hold only index and serial number and ask the slot array each time.
 */
#include "Headless/ObjectArena.h"

#include "ObjectArenaInternals.h"
#include "Logging/LogMacros.h"
#include "Headless/BlueprintEvents.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "Headless/ObjectArena.h"
#include "UObject/Package.h"
#include "UObject/UObjectBase.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectHash.h"
#include "UObject/WeakObjectPtr.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

DEFINE_LOG_CATEGORY(LogUObject);

namespace
{
	// An empty slot has a null object and serial 0. Live objects start at serial 1, so the two
	// cannot be confused.
	struct FSlot
	{
		UObject* Object = nullptr;
		int32 Serial = 0;
	};

	// Names are compared by their comparison index. The key is not unique to one object: a garbage
	// object can still sit under it beside its replacement, which is why the table maps to lists.
	struct FOuterNameKey
	{
		const UObject* Outer;
		uint32 Name;
		bool operator==(const FOuterNameKey& O) const { return Outer == O.Outer && Name == O.Name; }
	};

	struct FOuterNameKeyHash
	{
		size_t operator()(const FOuterNameKey& K) const
		{
			// The multiplication spreads small, close-together name indices over the whole word
			// before they are mixed with the pointer bits.
			return std::hash<const void*>()(K.Outer) ^ (static_cast<size_t>(K.Name) * 0x9E3779B97F4A7C15ull);
		}
	};

	// All tables of the arena. Function-local so that registrations running at library load find it built.
	struct FArena
	{
		// Recursive because FreeObjects holds it while calling Remove, which locks it again.
		std::recursive_mutex Mutex;
		std::vector<FSlot> Slots;
		std::vector<int32> FreeSlots;
		int32 NextSerial = 1;
		int32 LiveCount = 0;
		int64 ReclaimedCount = 0;
		std::unordered_map<FOuterNameKey, std::vector<UObject*>, FOuterNameKeyHash> ByOuterAndName;
		std::unordered_map<uint32, std::vector<UObject*>> ByName;
		// Objects without an outer are listed under the null key, so top-level packages can be
		// looked up like other children.
		std::unordered_map<const UObject*, std::vector<UObject*>> Children;
	};

	FArena& Arena()
	{
		// Allocated once and not deleted, so objects destroyed during static destruction at exit
		// can still unregister themselves.
		static FArena* Instance = new FArena();
		return *Instance;
	}

	void EraseFrom(std::vector<UObject*>& List, const UObject* Object)
	{
		auto It = std::find(List.begin(), List.end(), Object);
		if (It != List.end())
		{
			// Erasing keeps the order of the rest, so lookups that take the first match prefer the
			// object hashed earliest.
			List.erase(It);
		}
	}

	// Must run while the object still has the name and outer it was hashed under; after a change
	// the old entries could no longer be found. Emptied lists are dropped, so the tables do not
	// gather keys for names and outers that are no longer used.
	void Unhash(FArena& A, UObject* Object)
	{
		const FOuterNameKey Key{Object->GetOuter(), Object->GetFName().GetComparisonIndex()};
		auto It = A.ByOuterAndName.find(Key);
		if (It != A.ByOuterAndName.end())
		{
			EraseFrom(It->second, Object);
			if (It->second.empty())
			{
				A.ByOuterAndName.erase(It);
			}
		}
		auto NameIt = A.ByName.find(Object->GetFName().GetComparisonIndex());
		if (NameIt != A.ByName.end())
		{
			EraseFrom(NameIt->second, Object);
			if (NameIt->second.empty())
			{
				A.ByName.erase(NameIt);
			}
		}
		auto ChildIt = A.Children.find(Object->GetOuter());
		if (ChildIt != A.Children.end())
		{
			EraseFrom(ChildIt->second, Object);
			if (ChildIt->second.empty())
			{
				A.Children.erase(ChildIt);
			}
		}
	}

	// Must fill the same three tables that Unhash clears.
	void Hash(FArena& A, UObject* Object)
	{
		A.ByOuterAndName[FOuterNameKey{Object->GetOuter(), Object->GetFName().GetComparisonIndex()}].push_back(Object);
		A.ByName[Object->GetFName().GetComparisonIndex()].push_back(Object);
		A.Children[Object->GetOuter()].push_back(Object);
	}

	// The innermost construction running on this thread, linked to the outer ones through
	// Previous. Being thread-local, it needs no lock, and constructions on other threads do not
	// see each other.
	thread_local FObjectInitializer* GTopInitializer = nullptr;
} // namespace

FObjectInitializer*& FObjectArenaInternals::TopInitializer()
{
	return GTopInitializer;
}

void FObjectArenaInternals::Add(UObject* Object)
{
	// The initializer whose identity this object's base took now knows its object.
	FObjectInitializer* Init = GTopInitializer;
	// Happens in UObject's constructor, before those of derived classes run, so
	// CreateDefaultSubobject can recognize the object as the one under construction. An Obj that
	// is already set is not overwritten.
	if (Init && Init->bConsumed && !Init->Obj)
	{
		Init->Obj = Object;
	}
	FArena& A = Arena();
	std::lock_guard<std::recursive_mutex> Lock(A.Mutex);
	UObjectBase* Base = Object;
	int32 Index;
	if (!A.FreeSlots.empty())
	{
		// The slot freed last is used first. Reuse is harmless to old weak pointers because each
		// object gets a new serial: if slot 7 held serial 12 and now holds serial 40, a pointer
		// with (7, 12) finds nothing.
		Index = A.FreeSlots.back();
		A.FreeSlots.pop_back();
	}
	else
	{
		Index = static_cast<int32>(A.Slots.size());
		A.Slots.emplace_back();
	}
	Base->InternalIndex = Index;
	Base->SerialNumber = A.NextSerial++;
	A.Slots[Index] = FSlot{Object, Base->SerialNumber};
	++A.LiveCount;
	// Needs the name and outer, which UObjectBase has set by now.
	Hash(A, Object);
}

void FObjectArenaInternals::Remove(UObject* Object)
{
	UObjectBase* Base = Object;
	// The negative index marks an object that is not registered. This makes the second call, from
	// ~UObject after FreeObjects, a no-op; otherwise the slot would be put on the free list twice.
	if (Base->InternalIndex < 0)
	{
		return;
	}
	FArena& A = Arena();
	std::lock_guard<std::recursive_mutex> Lock(A.Mutex);
	Unhash(A, Object);
	// Children that outlive their outer (only possible at shut-down) keep pointing at it; they are freed too.
	A.Slots[Base->InternalIndex] = FSlot{};
	A.FreeSlots.push_back(Base->InternalIndex);
	Base->InternalIndex = -1;
	--A.LiveCount;
}

// Out under the old keys, change, back in under the new ones, all under one lock so that other
// threads do not find a half-moved object. Clashes are not checked here; Rename does that
// beforehand. An object outside the arena only gets its fields set.
void FObjectArenaInternals::SetNameAndOuter(UObject* Object, FName NewName, UObject* NewOuter)
{
	FArena& A = Arena();
	std::lock_guard<std::recursive_mutex> Lock(A.Mutex);
	if (Object->InternalIndex >= 0)
	{
		Unhash(A, Object);
	}
	Object->NamePrivate = NewName;
	Object->OuterPrivate = NewOuter;
	if (Object->InternalIndex >= 0)
	{
		Hash(A, Object);
	}
}

void FObjectArenaInternals::SetClass(UObject* Object, UClass* Class)
{
	// The class is not a key in any table, so no rehashing is needed.
	Object->ClassPrivate = Class;
}

UObject* FObjectArenaInternals::FindChild(const UObject* Outer, FName Name, const UClass* Class, bool bExactClass)
{
	FArena& A = Arena();
	std::lock_guard<std::recursive_mutex> Lock(A.Mutex);
	auto It = A.ByOuterAndName.find(FOuterNameKey{Outer, Name.GetComparisonIndex()});
	if (It == A.ByOuterAndName.end())
	{
		return nullptr;
	}
	for (UObject* Candidate : It->second)
	{
		// Garbage counts as gone, so its name is free for a new object even before its memory is
		// reclaimed.
		if (Candidate->IsGarbage())
		{
			continue;
		}
		// The class filter moves on to the next candidate instead of failing, as several objects
		// may share the key.
		if (Class && (bExactClass ? Candidate->GetClass() != Class : !Candidate->IsA(Class)))
		{
			continue;
		}
		return Candidate;
	}
	return nullptr;
}

// Appends to Out without clearing it, in the order of hashing.
void FObjectArenaInternals::FindAllNamed(FName Name, std::vector<UObject*>& Out)
{
	FArena& A = Arena();
	std::lock_guard<std::recursive_mutex> Lock(A.Mutex);
	auto It = A.ByName.find(Name.GetComparisonIndex());
	if (It == A.ByName.end())
	{
		return;
	}
	for (UObject* Candidate : It->second)
	{
		if (!Candidate->IsGarbage())
		{
			Out.push_back(Candidate);
		}
	}
}

// Takes no lock and returns a pointer into the table, which is valid only until the tables change.
// The callers here hold the mutex for as long as they use the list.
const std::vector<UObject*>* FObjectArenaInternals::GetChildren(const UObject* Outer)
{
	FArena& A = Arena();
	auto It = A.Children.find(Outer);
	return It == A.Children.end() ? nullptr : &It->second;
}

void FObjectArenaInternals::ForEachObject(const std::function<void(UObject*)>& Visitor)
{
	FArena& A = Arena();
	// Works on a copy so that the visitor runs without the lock and may create objects, which are
	// then not visited. The copy holds raw pointers, so a visitor must not free objects; the
	// reclaim functions collect first and free afterwards.
	std::vector<UObject*> All;
	{
		std::lock_guard<std::recursive_mutex> Lock(A.Mutex);
		for (const FSlot& S : A.Slots)
		{
			if (S.Object)
			{
				All.push_back(S.Object);
			}
		}
	}
	// Slots are reused, so their order says nothing about age. Serial numbers only grow, so
	// sorting by them gives creation order.
	std::sort(All.begin(), All.end(),
			  [](UObject* L, UObject* R) { return L->GetSerialNumber() < R->GetSerialNumber(); });
	for (UObject* O : All)
	{
		Visitor(O);
	}
}

// Searches from the innermost construction outwards and accepts a class related in either
// direction, as base or as derived class.
const UClass* FObjectArenaInternals::FindRelatedClassUnderConstruction(const UClass* Class)
{
	for (const FObjectInitializer* Init = GTopInitializer; Init && Class; Init = Init->Previous)
	{
		const UClass* Constructing = Init->Class;
		if (Constructing && (Class->IsChildOf(Constructing) || Constructing->IsChildOf(Class)))
		{
			return Constructing;
		}
	}
	return nullptr;
}

UObject* FObjectArenaInternals::ConstructWith(UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags,
											  UObject* Template, UObject* (*Make)())
{
	FObjectInitializer Init;
	Init.Class = Class;
	Init.Outer = Outer;
	Init.Name = Name;
	Init.Flags = Flags;
	Init.Template = Template;
	// Saves the enclosing construction so that a constructor can create subobjects through here.
	// The initializer lives on this stack frame, so it must be taken off again before the function
	// returns.
	Init.Previous = GTopInitializer;
	GTopInitializer = &Init;
	UObject* Object = Make();
	GTopInitializer = Init.Previous;
	return Object;
}

// Covers classes and other reflection fields as well as the /Script/ packages that hold them.
// These must outlive ordinary objects, so marking and reclaiming leave them alone.
bool FObjectArenaInternals::IsReflectionObject(const UObject* Object)
{
	if (dynamic_cast<const UField*>(Object))
	{
		return true;
	}
	if (const UPackage* Package = dynamic_cast<const UPackage*>(Object))
	{
		return Package->GetName().StartsWith(TEXT("/Script/"));
	}
	return false;
}

int32 FObjectArenaInternals::FreeObjects(std::vector<UObject*>& Objects)
{
	// Dead first, then BeginDestroy on each, then the memory: destructors may still look at their neighbours'
	// flags, never at freed memory of objects freed in the same pass.
	for (UObject* Object : Objects)
	{
		// Sets the flag directly rather than through MarkAsGarbage, so the objects are dead to
		// lookups even where that function would have ignored the request.
		Object->SetFlags(RF_MirroredGarbage);
	}
	for (UObject* Object : Objects)
	{
		Object->ConditionalBeginDestroy();
	}
	FArena& A = Arena();
	{
		std::lock_guard<std::recursive_mutex> Lock(A.Mutex);
		for (UObject* Object : Objects)
		{
			// All objects leave the tables before the first one is deleted, so a destructor cannot
			// reach an already freed neighbour through a lookup or weak pointer.
			FObjectArenaInternals::Remove(Object);
		}
	}
	for (UObject* Object : Objects)
	{
		FBlueprintEvents::ClearCalls(Object);
	}
	// The reclaim functions pass objects in creation order, so going backwards deletes later
	// objects, such as subobjects, before the earlier ones that made them.
	for (auto It = Objects.rbegin(); It != Objects.rend(); ++It)
	{
		delete *It;
	}
	const int32 Count = static_cast<int32>(Objects.size());
	A.ReclaimedCount += Count;
	// The pointers now dangle, so the caller's list is emptied.
	Objects.clear();
	return Count;
}

UObject* FObjectArena::IndexToObject(int32 Index, int32 Serial, bool bEvenIfGarbage)
{
	FArena& A = Arena();
	std::lock_guard<std::recursive_mutex> Lock(A.Mutex);
	if (Index < 0 || Index >= static_cast<int32>(A.Slots.size()))
	{
		return nullptr;
	}
	const FSlot& Slot = A.Slots[Index];
	// The serial tells whether the slot still holds the object the caller meant or a later one.
	if (!Slot.Object || Slot.Serial != Serial)
	{
		return nullptr;
	}
	if (!bEvenIfGarbage && Slot.Object->IsGarbage())
	{
		return nullptr;
	}
	return Slot.Object;
}

int32 FObjectArena::GetObjectCount()
{
	return Arena().LiveCount;
}

int64 FObjectArena::GetReclaimedCount()
{
	return Arena().ReclaimedCount;
}

int32 FObjectArena::ReclaimObjectsWithin(UObject* Root, bool bIncludeRoot)
{
	if (!Root)
	{
		return 0;
	}
	std::vector<UObject*> Doomed;
	FObjectArenaInternals::ForEachObject(
		[&](UObject* Object)
		{
			// Takes objects at any depth below Root, whether garbage or not. Root itself is taken
			// only on request.
			if ((Object == Root && bIncludeRoot) || (Object != Root && Object->IsInOuter(Root)))
			{
				if (!FObjectArenaInternals::IsReflectionObject(Object))
				{
					Doomed.push_back(Object);
				}
			}
		});
	return FObjectArenaInternals::FreeObjects(Doomed);
}

int32 FObjectArena::ReclaimGarbage()
{
	std::vector<UObject*> Doomed;
	FObjectArenaInternals::ForEachObject(
		[&](UObject* Object)
		{
			if (!Object->IsGarbage() || FObjectArenaInternals::IsReflectionObject(Object))
			{
				return;
			}
			// An object whose outer still lives keeps its memory until that outer goes, so that the outer's raw
			// pointers to it stay readable.
			for (UObject* Outer = Object->GetOuter(); Outer; Outer = Outer->GetOuter())
			{
				// Live packages do not hold garbage back. If component C lies in actor A and only
				// C is garbage, C stays; once A is garbage too, both are freed in one pass.
				if (!Outer->IsGarbage() && !Outer->IsA<UPackage>())
				{
					return;
				}
			}
			Doomed.push_back(Object);
		});
	return FObjectArenaInternals::FreeObjects(Doomed);
}

void FObjectArena::ReclaimAll()
{
	std::vector<UObject*> Doomed;
	FObjectArenaInternals::ForEachObject(
		[&](UObject* Object)
		{
			if (!FObjectArenaInternals::IsReflectionObject(Object) && !Object->HasAnyFlags(RF_ClassDefaultObject) &&
				!(Object->IsA<UPackage>() && Object == GetTransientPackage()))
			{
				Doomed.push_back(Object);
			}
		});
	// Class default objects and their subobjects survive: their classes still point at them.
	std::vector<UObject*> Kept;
	// Needs the whole outer chain, since a subobject of a default object does not carry
	// RF_ClassDefaultObject itself.
	for (UObject* Object : Doomed)
	{
		bool bInDefault = false;
		for (UObject* Outer = Object->GetOuter(); Outer; Outer = Outer->GetOuter())
		{
			bInDefault |= Outer->HasAnyFlags(RF_ClassDefaultObject);
		}
		if (!bInDefault)
		{
			Kept.push_back(Object);
		}
	}
	FObjectArenaInternals::FreeObjects(Kept);
}

// Checks that each slot agrees with the index and serial in its object, that the object is listed
// under its current outer and name, and that the live count adds up. It stops at the first
// mismatch. A name changed without SetNameAndOuter would show up here.
bool FObjectArena::Validate()
{
	FArena& A = Arena();
	std::lock_guard<std::recursive_mutex> Lock(A.Mutex);
	int32 Live = 0;
	for (size_t I = 0; I < A.Slots.size(); ++I)
	{
		const FSlot& S = A.Slots[I];
		if (!S.Object)
		{
			continue;
		}
		++Live;
		if (S.Object->GetUniqueID() != static_cast<int32>(I) || S.Object->GetSerialNumber() != S.Serial)
		{
			UE_LOG(LogUObject, Error, TEXT("Arena slot %d does not match its object"), static_cast<int32>(I));
			return false;
		}
		const auto It =
			A.ByOuterAndName.find(FOuterNameKey{S.Object->GetOuter(), S.Object->GetFName().GetComparisonIndex()});
		if (It == A.ByOuterAndName.end() ||
			std::find(It->second.begin(), It->second.end(), S.Object) == It->second.end())
		{
			UE_LOG(LogUObject, Error, TEXT("Object %s is missing from the name table"), *S.Object->GetName());
			return false;
		}
	}
	if (Live != A.LiveCount)
	{
		UE_LOG(LogUObject, Error, TEXT("Arena count %d does not match %d live slots"), A.LiveCount, Live);
		return false;
	}
	return true;
}

// Weak pointers

FWeakObjectPtr& FWeakObjectPtr::operator=(const UObject* Object)
{
	// An object outside the arena has a negative index and cannot be tracked, so the pointer is
	// reset as for null.
	if (Object && Object->GetUniqueID() >= 0)
	{
		ObjectIndex = Object->GetUniqueID();
		ObjectSerialNumber = Object->GetSerialNumber();
	}
	else
	{
		Reset();
	}
	return *this;
}

UObject* FWeakObjectPtr::Get() const
{
	return ObjectIndex == INDEX_NONE ? nullptr : FObjectArena::IndexToObject(ObjectIndex, ObjectSerialNumber, false);
}

UObject* FWeakObjectPtr::Get(bool bEvenIfGarbage) const
{
	return ObjectIndex == INDEX_NONE ? nullptr
									 : FObjectArena::IndexToObject(ObjectIndex, ObjectSerialNumber, bEvenIfGarbage);
}

bool FWeakObjectPtr::IsStale(bool bIncludingGarbage, bool bThreadsafeTest) const
{
	// A pointer that was never set, or was reset, is not stale: stale means that it once had an
	// object.
	if (ObjectIndex == INDEX_NONE)
	{
		return false;
	}
	// The flag is inverted on purpose: when garbage should count as stale, Get must not return it.
	return Get(!bIncludingGarbage) == nullptr;
}

// Object hash queries

void GetDerivedClasses(const UClass* ClassToLookFor, TArray<UClass*>& Results, bool bRecursive)
{
	if (!ClassToLookFor)
	{
		return;
	}
	for (UClass* Class : UClass::GetAllClasses())
	{
		if (Class == ClassToLookFor)
		{
			continue;
		}
		// Recursive takes the whole tree below the class, otherwise only direct children. The
		// class itself is skipped above.
		if (bRecursive ? Class->IsChildOf(ClassToLookFor) : Class->GetSuperClass() == ClassToLookFor)
		{
			Results.Add(Class);
		}
	}
}

void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results, bool bIncludeNestedObjects,
						 EObjectFlags ExclusionFlags)
{
	std::vector<UObject*> Found;
	// Works through a stack instead of recursing, so deep nesting costs no call stack. A null
	// Outer starts from the objects without an outer.
	std::vector<const UObject*> Pending{Outer};
	{
		std::lock_guard<std::recursive_mutex> Lock(Arena().Mutex);
		while (!Pending.empty())
		{
			const UObject* Current = Pending.back();
			Pending.pop_back();
			if (const std::vector<UObject*>* Children = FObjectArenaInternals::GetChildren(Current))
			{
				for (UObject* Child : *Children)
				{
					Found.push_back(Child);
					if (bIncludeNestedObjects)
					{
						Pending.push_back(Child);
					}
				}
			}
		}
	}
	std::sort(Found.begin(), Found.end(),
			  [](UObject* L, UObject* R) { return L->GetSerialNumber() < R->GetSerialNumber(); });
	for (UObject* Object : Found)
	{
		// Garbage is not filtered out by itself; it is left out only if ExclusionFlags covers it.
		// An excluded object's children are still listed, as they were gathered before this test.
		if (!Object->HasAnyFlags(ExclusionFlags))
		{
			Results.Add(Object);
		}
	}
}

UObject* FindObjectWithOuter(const UObject* Outer, const UClass* Class, FName NameToLookFor)
{
	// With a name the hash lookup answers directly. Without one, the first live direct child of
	// the class is returned.
	if (!NameToLookFor.IsNone())
	{
		return FObjectArenaInternals::FindChild(Outer, NameToLookFor, Class);
	}
	std::lock_guard<std::recursive_mutex> Lock(Arena().Mutex);
	if (const std::vector<UObject*>* Children = FObjectArenaInternals::GetChildren(Outer))
	{
		for (UObject* Child : *Children)
		{
			if (!Child->IsGarbage() && (!Class || Child->IsA(Class)))
			{
				return Child;
			}
		}
	}
	return nullptr;
}

void GetObjectsOfClass(const UClass* Class, TArray<UObject*>& Results, bool bIncludeDerivedClasses,
					   EObjectFlags ExclusionFlags)
{
	FObjectArenaInternals::ForEachObject(
		[&](UObject* Object)
		{
			if (Object->IsGarbage() || Object->HasAnyFlags(ExclusionFlags))
			{
				return;
			}
			// A null Class matches nothing when derived classes are included, because IsA rejects
			// null.
			if (bIncludeDerivedClasses ? Object->IsA(Class) : Object->GetClass() == Class)
			{
				Results.Add(Object);
			}
		});
}
