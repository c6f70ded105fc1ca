#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/ContainerAllocationPolicies.h"
#include "Misc/AssertionMacros.h"
#include "Templates/Less.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <optional>
#include <type_traits>
#include <vector>

/// Handle of an element in a TSet (its slot index); stays valid until that element is removed.
class FSetElementId
{
public:
	/// An invalid id.
	FSetElementId() = default;
	/// The id of slot Index.
	static FSetElementId FromInteger(int32 Index)
	{
		FSetElementId Id;
		Id.Index = Index;
		return Id;
	}
	/// True unless this is the invalid id.
	bool IsValidId() const { return Index != INDEX_NONE; }
	/// The slot index.
	int32 AsInteger() const { return Index; }
	/// Same slot.
	friend bool operator==(const FSetElementId& A, const FSetElementId& B) { return A.Index == B.Index; }
	/// Different slots.
	friend bool operator!=(const FSetElementId& A, const FSetElementId& B) { return A.Index != B.Index; }

private:
	int32 Index = INDEX_NONE;
};

/// How a TSet finds the key of an element, compares keys and hashes them: the element is its own key, compared with
/// operator== and hashed with GetTypeHash.
template <typename ElementType, bool bInAllowDuplicateKeys = false>
struct DefaultKeyFuncs
{
	using KeyType = ElementType;
	using KeyInitType = const ElementType&;
	using ElementInitType = const ElementType&;
	static constexpr bool bAllowDuplicateKeys = bInAllowDuplicateKeys;

	/// The key of an element.
	static const KeyType& GetSetKey(const ElementType& Element) { return Element; }
	/// True when two keys are the same key.
	static bool Matches(const KeyType& A, const KeyType& B) { return A == B; }
	/// Hash of a key.
	static uint32 GetKeyHash(const KeyType& Key) { return GetTypeHash(Key); }
};

/// Storage shared by TSet and TMap: elements in slots addressed by index, chained hash buckets over them and a free
/// list. Iteration walks the slots in index order, so elements come out in insertion order until something is
/// removed; the next addition then reuses the most recently freed slot, as the engine's sparse storage does.
template <typename InElementType, typename KeyFuncs>
class TSparseHashStorage
{
public:
	using ElementType = InElementType;
	using KeyType = typename KeyFuncs::KeyType;

	/// Number of elements. O(1).
	int32 Num() const { return NumElements; }
	/// True when there is no element.
	bool IsEmpty() const { return NumElements == 0; }
	/// Slots in use or free; iteration visits indices 0..GetMaxIndex()-1.
	int32 GetMaxIndex() const { return static_cast<int32>(Slots.size()); }
	/// True when slot Index holds an element.
	bool IsValidIndex(int32 Index) const
	{
		return Index >= 0 && Index < GetMaxIndex() && Slots[static_cast<SIZE_T>(Index)].Value.has_value();
	}
	/// The element in slot Index; fails a check when the slot is empty.
	ElementType& GetAt(int32 Index)
	{
		checkf(IsValidIndex(Index), TEXT("Set element id %d is not valid"), Index);
		return *Slots[static_cast<SIZE_T>(Index)].Value;
	}
	/// The element in slot Index; fails a check when the slot is empty.
	const ElementType& GetAt(int32 Index) const
	{
		checkf(IsValidIndex(Index), TEXT("Set element id %d is not valid"), Index);
		return *Slots[static_cast<SIZE_T>(Index)].Value;
	}

	/// Slot of the element with Key, or INDEX_NONE. O(1) on average.
	int32 FindIndex(const KeyType& Key) const
	{
		if (Buckets.empty())
		{
			return INDEX_NONE;
		}
		const uint32 Hash = KeyFuncs::GetKeyHash(Key);
		for (int32 Index = Buckets[Hash & (Buckets.size() - 1)]; Index != INDEX_NONE;
			 Index = Slots[static_cast<SIZE_T>(Index)].HashNext)
		{
			const FSlot& Slot = Slots[static_cast<SIZE_T>(Index)];
			if (Slot.Hash == Hash && KeyFuncs::Matches(KeyFuncs::GetSetKey(*Slot.Value), Key))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}

	/// Stores Element; an element with the same key is replaced in its slot. Returns the slot; bAlreadyPresent tells
	/// whether the key was there before.
	template <typename ArgType>
	int32 AddElement(ArgType&& Element, bool& bAlreadyPresent)
	{
		const uint32 Hash = KeyFuncs::GetKeyHash(KeyFuncs::GetSetKey(Element));
		const int32 Existing = FindIndex(KeyFuncs::GetSetKey(Element));
		if (Existing != INDEX_NONE)
		{
			bAlreadyPresent = true;
			FSlot& Slot = Slots[static_cast<SIZE_T>(Existing)];
			Slot.Value.reset();
			Slot.Value.emplace(Forward<ArgType>(Element));
			return Existing;
		}
		bAlreadyPresent = false;
		int32 Index;
		if (!FreeSlots.empty())
		{
			Index = FreeSlots.back();
			FreeSlots.pop_back();
		}
		else
		{
			Index = static_cast<int32>(Slots.size());
			Slots.emplace_back();
		}
		FSlot& Slot = Slots[static_cast<SIZE_T>(Index)];
		Slot.Value.emplace(Forward<ArgType>(Element));
		Slot.Hash = Hash;
		++NumElements;
		if (static_cast<SIZE_T>(NumElements) > Buckets.size())
		{
			Rehash(static_cast<SIZE_T>(NumElements));
		}
		else
		{
			LinkIntoBucket(Index);
		}
		return Index;
	}

	/// Removes the element in slot Index (which must hold one). O(bucket length).
	void RemoveAt(int32 Index)
	{
		checkf(IsValidIndex(Index), TEXT("Set element id %d is not valid"), Index);
		FSlot& Slot = Slots[static_cast<SIZE_T>(Index)];
		int32* Link = &Buckets[Slot.Hash & (Buckets.size() - 1)];
		while (*Link != Index)
		{
			Link = &Slots[static_cast<SIZE_T>(*Link)].HashNext;
		}
		*Link = Slot.HashNext;
		Slot.HashNext = INDEX_NONE;
		Slot.Value.reset();
		FreeSlots.push_back(Index);
		--NumElements;
	}

	/// Removes every element; keeps room for Slack elements.
	void Empty(int32 Slack)
	{
		Slots.clear();
		FreeSlots.clear();
		Buckets.clear();
		NumElements = 0;
		if (Slack > 0)
		{
			Reserve(Slack);
		}
		else
		{
			Slots.shrink_to_fit();
		}
	}

	/// Removes every element and keeps the storage.
	void Reset()
	{
		const SIZE_T BucketCount = Buckets.size();
		Slots.clear();
		FreeSlots.clear();
		NumElements = 0;
		Buckets.assign(BucketCount, INDEX_NONE);
	}

	/// Makes room for Number elements without rehashing.
	void Reserve(int32 Number)
	{
		if (Number <= 0)
		{
			return;
		}
		Slots.reserve(static_cast<SIZE_T>(Number));
		if (static_cast<SIZE_T>(Number) > Buckets.size())
		{
			Rehash(static_cast<SIZE_T>(Number));
		}
	}

	/// Closes the holes left by removals, keeping the order of the remaining elements.
	void CompactStable()
	{
		if (FreeSlots.empty())
		{
			return;
		}
		std::vector<FSlot> Packed;
		Packed.reserve(static_cast<SIZE_T>(NumElements));
		for (FSlot& Slot : Slots)
		{
			if (Slot.Value.has_value())
			{
				Packed.emplace_back();
				Packed.back().Value.emplace(MoveTemp(*Slot.Value));
				Packed.back().Hash = Slot.Hash;
			}
		}
		Slots = MoveTemp(Packed);
		FreeSlots.clear();
		Rehash(Buckets.size());
	}

	/// Reorders the elements with Predicate(A, B) meaning "A before B" (stable); closes holes.
	template <typename PredicateType>
	void StableSort(const PredicateType& Predicate)
	{
		TArray<ElementType> Elements;
		Elements.Reserve(NumElements);
		for (FSlot& Slot : Slots)
		{
			if (Slot.Value.has_value())
			{
				Elements.Add(MoveTemp(*Slot.Value));
			}
		}
		Elements.StableSort(Predicate);
		const SIZE_T BucketCount = Buckets.size();
		Empty(0);
		Reserve(static_cast<int32>(BucketCount));
		for (ElementType& Element : Elements)
		{
			bool bAlreadyPresent = false;
			AddElement(MoveTemp(Element), bAlreadyPresent);
		}
	}

	/// Checks the bookkeeping: counts, free list and that every element is found through its bucket.
	void Validate() const
	{
		int32 Counted = 0;
		for (SIZE_T Index = 0; Index < Slots.size(); ++Index)
		{
			if (Slots[Index].Value.has_value())
			{
				++Counted;
				check(FindIndex(KeyFuncs::GetSetKey(*Slots[Index].Value)) == static_cast<int32>(Index));
			}
		}
		check(Counted == NumElements);
		check(static_cast<SIZE_T>(NumElements) + FreeSlots.size() == Slots.size());
	}

	/// Swaps storage with Other.
	void SwapWith(TSparseHashStorage& Other)
	{
		Slots.swap(Other.Slots);
		FreeSlots.swap(Other.FreeSlots);
		Buckets.swap(Other.Buckets);
		::Swap(NumElements, Other.NumElements);
	}

	/// Live element count, read by the ranged-for iterators to catch changes during iteration.
	const int32* GetNumPointer() const { return &NumElements; }

private:
	struct FSlot
	{
		std::optional<ElementType> Value;
		int32 HashNext = INDEX_NONE;
		uint32 Hash = 0;
	};

	void LinkIntoBucket(int32 Index)
	{
		FSlot& Slot = Slots[static_cast<SIZE_T>(Index)];
		int32& Head = Buckets[Slot.Hash & (Buckets.size() - 1)];
		Slot.HashNext = Head;
		Head = Index;
	}

	void Rehash(SIZE_T MinBuckets)
	{
		SIZE_T BucketCount = 8;
		while (BucketCount < MinBuckets)
		{
			BucketCount *= 2;
		}
		Buckets.assign(BucketCount, INDEX_NONE);
		for (SIZE_T Index = 0; Index < Slots.size(); ++Index)
		{
			if (Slots[Index].Value.has_value())
			{
				LinkIntoBucket(static_cast<int32>(Index));
			}
		}
	}

	std::vector<FSlot> Slots;
	std::vector<int32> FreeSlots;
	std::vector<int32> Buckets;
	int32 NumElements = 0;
};

/// Iterator over the elements of a sparse storage in slot order. As a ranged-for iterator it checks that nothing
/// was added or removed while iterating; the CreateIterator form allows RemoveCurrent.
template <typename StorageType, typename ElementType>
class TSparseStorageIterator
{
public:
	/// Starts at the first element at or after slot StartIndex.
	TSparseStorageIterator(StorageType& InStorage, int32 StartIndex, bool bInCheckChanges)
		: Storage(&InStorage), Index(StartIndex), InitialNum(InStorage.Num()), bCheckChanges(bInCheckChanges)
	{
		SkipEmpty();
	}
	/// The element.
	ElementType& operator*() const { return Storage->GetAt(Index); }
	/// The element's members.
	ElementType* operator->() const { return &Storage->GetAt(Index); }
	TSparseStorageIterator& operator++()
	{
		++Index;
		SkipEmpty();
		return *this;
	}
	/// True while the iterator is on an element.
	explicit operator bool() const { return Index < Storage->GetMaxIndex(); }
	/// The element's id.
	FSetElementId GetId() const { return FSetElementId::FromInteger(Index); }
	/// Removes the current element; the next ++ moves on to the following one.
	void RemoveCurrent()
	{
		Storage->RemoveAt(Index);
		InitialNum = Storage->Num();
	}
	friend bool operator==(const TSparseStorageIterator& A, const TSparseStorageIterator& B)
	{
		if (A.bCheckChanges)
		{
			checkf(A.Storage->Num() == A.InitialNum, TEXT("Container has changed during ranged-for iteration!"));
		}
		return A.Index == B.Index;
	}
	friend bool operator!=(const TSparseStorageIterator& A, const TSparseStorageIterator& B) { return !(A == B); }

protected:
	void SkipEmpty()
	{
		while (Index < Storage->GetMaxIndex() && !Storage->IsValidIndex(Index))
		{
			++Index;
		}
	}

	StorageType* Storage;
	int32 Index;
	int32 InitialNum;
	bool bCheckChanges;
};

/// A set of unique values (the engine's TSet), found by hash. Elements come out in insertion order until something
/// is removed (removal frees a slot the next addition reuses). Pointers to elements are invalidated by additions.
/// Adding or removing inside a ranged-for over the same set is not supported (it fails a check); use
/// CreateIterator().RemoveCurrent().
template <typename InElementType, typename KeyFuncs = DefaultKeyFuncs<InElementType>,
		  typename Allocator = FDefaultSetAllocator>
class TSet
{
	using FStorage = TSparseHashStorage<InElementType, KeyFuncs>;

public:
	using ElementType = InElementType;
	using KeyType = typename KeyFuncs::KeyType;
	using KeyInitType = typename KeyFuncs::KeyInitType;
	using TIterator = TSparseStorageIterator<FStorage, ElementType>;
	using TConstIterator = TSparseStorageIterator<const FStorage, const ElementType>;

	TSet() = default;
	/// A set of the listed values (later duplicates replace earlier ones).
	TSet(std::initializer_list<ElementType> InitList)
	{
		for (const ElementType& Element : InitList)
		{
			Add(Element);
		}
	}
	/// A set of the values of an array.
	template <typename ArrayAllocator>
	explicit TSet(const TArray<ElementType, ArrayAllocator>& Array)
	{
		Append(Array);
	}

	/// Adds Element (replacing an element with the same key); returns its id. bIsAlreadyInSet, when given, tells
	/// whether the key was already there. O(1) on average.
	FSetElementId Add(const ElementType& Element, bool* bIsAlreadyInSet = nullptr)
	{
		return Emplace(Element, bIsAlreadyInSet);
	}
	/// Adds Element by moving.
	FSetElementId Add(ElementType&& Element, bool* bIsAlreadyInSet = nullptr)
	{
		return Emplace(MoveTemp(Element), bIsAlreadyInSet);
	}
	/// Constructs an element from Arg and adds it.
	template <typename ArgType>
	FSetElementId Emplace(ArgType&& Arg, bool* bIsAlreadyInSet = nullptr)
	{
		bool bAlreadyPresent = false;
		const int32 Index = Storage.AddElement(ElementType(Forward<ArgType>(Arg)), bAlreadyPresent);
		if (bIsAlreadyInSet)
		{
			*bIsAlreadyInSet = bAlreadyPresent;
		}
		return FSetElementId::FromInteger(Index);
	}
	/// Adds every value of an array.
	template <typename ArrayAllocator>
	void Append(const TArray<ElementType, ArrayAllocator>& Array)
	{
		for (const ElementType& Element : Array)
		{
			Add(Element);
		}
	}
	/// Adds every value of another set.
	void Append(const TSet& Other)
	{
		for (const ElementType& Element : Other)
		{
			Add(Element);
		}
	}
	/// Adds the listed values.
	void Append(std::initializer_list<ElementType> InitList)
	{
		for (const ElementType& Element : InitList)
		{
			Add(Element);
		}
	}

	/// True when an element has Key. O(1) on average.
	bool Contains(KeyInitType Key) const { return Storage.FindIndex(Key) != INDEX_NONE; }
	/// The element with Key, or null.
	ElementType* Find(KeyInitType Key)
	{
		const int32 Index = Storage.FindIndex(Key);
		return Index == INDEX_NONE ? nullptr : &Storage.GetAt(Index);
	}
	/// The element with Key, or null.
	const ElementType* Find(KeyInitType Key) const
	{
		const int32 Index = Storage.FindIndex(Key);
		return Index == INDEX_NONE ? nullptr : &Storage.GetAt(Index);
	}
	/// The id of the element with Key, or an invalid id.
	FSetElementId FindId(KeyInitType Key) const { return FSetElementId::FromInteger(Storage.FindIndex(Key)); }
	/// The element with a valid id.
	ElementType& operator[](FSetElementId Id) { return Storage.GetAt(Id.AsInteger()); }
	/// The element with a valid id.
	const ElementType& operator[](FSetElementId Id) const { return Storage.GetAt(Id.AsInteger()); }
	/// True when Id names an element.
	bool IsValidId(FSetElementId Id) const { return Storage.IsValidIndex(Id.AsInteger()); }

	/// Removes the element with Key; returns 1, or 0 when absent.
	int32 Remove(KeyInitType Key)
	{
		const int32 Index = Storage.FindIndex(Key);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		Storage.RemoveAt(Index);
		return 1;
	}
	/// Removes the element with a valid id.
	void Remove(FSetElementId Id) { Storage.RemoveAt(Id.AsInteger()); }

	/// Number of elements. O(1).
	int32 Num() const { return Storage.Num(); }
	/// True when there is no element.
	bool IsEmpty() const { return Storage.IsEmpty(); }
	/// Removes every element; keeps room for Slack.
	void Empty(int32 Slack = 0) { Storage.Empty(Slack); }
	/// Removes every element and keeps the storage.
	void Reset() { Storage.Reset(); }
	/// Makes room for Number elements.
	void Reserve(int32 Number) { Storage.Reserve(Number); }
	/// Closes the holes left by removals, keeping the order.
	void CompactStable() { Storage.CompactStable(); }
	/// Closes the holes left by removals.
	void Compact() { Storage.CompactStable(); }
	/// Reorders the elements with operator< or a predicate (stable).
	template <typename PredicateType = TLess<>>
	void Sort(const PredicateType& Predicate = PredicateType())
	{
		Storage.StableSort(Predicate);
	}
	/// Reorders the elements with a predicate, keeping the order of equal elements.
	template <typename PredicateType = TLess<>>
	void StableSort(const PredicateType& Predicate = PredicateType())
	{
		Storage.StableSort(Predicate);
	}

	/// The elements as an array, in iteration order.
	TArray<ElementType> Array() const
	{
		TArray<ElementType> Result;
		Result.Reserve(Num());
		for (const ElementType& Element : *this)
		{
			Result.Add(Element);
		}
		return Result;
	}
	/// Elements in this set or Other.
	TSet Union(const TSet& Other) const
	{
		TSet Result(*this);
		Result.Append(Other);
		return Result;
	}
	/// Elements in both sets (in this set's order).
	TSet Intersect(const TSet& Other) const
	{
		TSet Result;
		for (const ElementType& Element : *this)
		{
			if (Other.Contains(KeyFuncs::GetSetKey(Element)))
			{
				Result.Add(Element);
			}
		}
		return Result;
	}
	/// Elements of this set that are not in Other.
	TSet Difference(const TSet& Other) const
	{
		TSet Result;
		for (const ElementType& Element : *this)
		{
			if (!Other.Contains(KeyFuncs::GetSetKey(Element)))
			{
				Result.Add(Element);
			}
		}
		return Result;
	}
	/// True when every element of Other is in this set.
	bool Includes(const TSet& Other) const
	{
		for (const ElementType& Element : Other)
		{
			if (!Contains(KeyFuncs::GetSetKey(Element)))
			{
				return false;
			}
		}
		return true;
	}

	/// Iterator that allows RemoveCurrent.
	TIterator CreateIterator() { return TIterator(Storage, 0, false); }
	/// Read-only iterator.
	TConstIterator CreateConstIterator() const { return TConstIterator(Storage, 0, false); }
	TIterator begin() { return TIterator(Storage, 0, true); }
	TIterator end() { return TIterator(Storage, Storage.GetMaxIndex(), true); }
	TConstIterator begin() const { return TConstIterator(Storage, 0, true); }
	TConstIterator end() const { return TConstIterator(Storage, Storage.GetMaxIndex(), true); }

	/// Checks the internal bookkeeping (for tests after mutations).
	void Validate() const { Storage.Validate(); }

private:
	FStorage Storage;
};
