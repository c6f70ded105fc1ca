#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/Set.h"
#include "Misc/AssertionMacros.h"
#include "Templates/Less.h"
#include "Templates/Tuple.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <initializer_list>

/// Key functions of TMap: the key of a pair is its Key, compared with operator== and hashed with GetTypeHash.
template <typename KeyType, typename ValueType, bool bInAllowDuplicateKeys = false>
struct TDefaultMapKeyFuncs
{
	using ElementType = TPair<KeyType, ValueType>;
	using KeyInitType = const KeyType&;
	static constexpr bool bAllowDuplicateKeys = bInAllowDuplicateKeys;

	/// The key of a pair.
	static const KeyType& GetSetKey(const ElementType& Element) { return Element.Key; }
	/// True when two keys are the same key.
	static bool Matches(const KeyType& A, const KeyType& B) { return A == B; }
	/// Hash of a key.
	static uint32 GetKeyHash(const KeyType& Key) { return GetTypeHash(Key); }
};

/// Iterator over the pairs of a TMap with the engine's Key()/Value() accessors and RemoveCurrent.
template <typename StorageType, typename PairType>
class TMapIterator : public TSparseStorageIterator<StorageType, PairType>
{
	using Super = TSparseStorageIterator<StorageType, PairType>;

public:
	using Super::Super;
	/// The current key.
	const auto& Key() const { return (**this).Key; }
	/// The current value.
	auto& Value() const { return (**this).Value; }
	TMapIterator& operator++()
	{
		Super::operator++();
		return *this;
	}
};

/// A map from unique keys to values (the engine's TMap), found by hash through GetTypeHash and operator== of the
/// key. Pairs come out in insertion order until something is removed (the next addition then reuses the freed
/// slot, as in the engine). Pointers to values are invalidated by additions. Adding or removing inside a ranged-for
/// over the same map is not supported (it fails a check); use CreateIterator().RemoveCurrent().
template <typename InKeyType, typename InValueType, typename SetAllocator = FDefaultSetAllocator,
		  typename KeyFuncs = TDefaultMapKeyFuncs<InKeyType, InValueType>>
class TMap
{
public:
	using KeyType = InKeyType;
	using ValueType = InValueType;
	using ElementType = TPair<KeyType, ValueType>;
	using KeyInitType = const KeyType&;

private:
	struct FPairKeyFuncs
	{
		using KeyType = InKeyType;
		using KeyInitType = const InKeyType&;
		static const KeyType& GetSetKey(const ElementType& Element) { return KeyFuncs::GetSetKey(Element); }
		static bool Matches(const KeyType& A, const KeyType& B) { return KeyFuncs::Matches(A, B); }
		static uint32 GetKeyHash(const KeyType& Key) { return KeyFuncs::GetKeyHash(Key); }
	};
	using FStorage = TSparseHashStorage<ElementType, FPairKeyFuncs>;

public:
	using TIterator = TMapIterator<FStorage, ElementType>;
	using TConstIterator = TMapIterator<const FStorage, const ElementType>;

	TMap() = default;
	/// A map of the listed pairs (a later pair with the same key replaces an earlier one).
	TMap(std::initializer_list<ElementType> InitList)
	{
		for (const ElementType& Pair : InitList)
		{
			Add(Pair.Key, Pair.Value);
		}
	}

	// Adding

	/// Sets the value of Key (adding the pair, or replacing the value in place); returns the value. O(1) on average.
	ValueType& Add(const KeyType& Key, const ValueType& Value) { return Emplace(Key, Value); }
	/// Sets the value of Key by moving the value.
	ValueType& Add(const KeyType& Key, ValueType&& Value) { return Emplace(Key, MoveTemp(Value)); }
	/// Sets the value of Key by moving the key.
	ValueType& Add(KeyType&& Key, const ValueType& Value) { return Emplace(MoveTemp(Key), Value); }
	/// Sets the value of Key by moving both.
	ValueType& Add(KeyType&& Key, ValueType&& Value) { return Emplace(MoveTemp(Key), MoveTemp(Value)); }
	/// Sets the value of Key to a value-initialised value.
	ValueType& Add(const KeyType& Key) { return Emplace(Key); }
	/// Sets the value of Key to a value-initialised value, moving the key.
	ValueType& Add(KeyType&& Key) { return Emplace(MoveTemp(Key)); }
	/// Sets the value of Key to one constructed from ValueArgs; replaces the value when the key is present.
	template <typename KeyArgType, typename... ValueArgsType>
	ValueType& Emplace(KeyArgType&& Key, ValueArgsType&&... ValueArgs)
	{
		bool bAlreadyPresent = false;
		const int32 Index = Storage.AddElement(
			ElementType(KeyType(Forward<KeyArgType>(Key)), ValueType(Forward<ValueArgsType>(ValueArgs)...)),
			bAlreadyPresent);
		return Storage.GetAt(Index).Value;
	}
	/// Adds every pair of Other (its values replace those of equal keys here).
	void Append(const TMap& Other)
	{
		for (const ElementType& Pair : Other)
		{
			Add(Pair.Key, Pair.Value);
		}
	}
	/// Adds every pair of Other by moving, and empties Other.
	void Append(TMap&& Other)
	{
		for (ElementType& Pair : Other)
		{
			Add(MoveTemp(Pair.Key), MoveTemp(Pair.Value));
		}
		Other.Empty();
	}

	// Finding

	/// The value of Key, or null. O(1) on average.
	ValueType* Find(KeyInitType Key)
	{
		const int32 Index = Storage.FindIndex(Key);
		return Index == INDEX_NONE ? nullptr : &Storage.GetAt(Index).Value;
	}
	/// The value of Key, or null.
	const ValueType* Find(KeyInitType Key) const
	{
		const int32 Index = Storage.FindIndex(Key);
		return Index == INDEX_NONE ? nullptr : &Storage.GetAt(Index).Value;
	}
	/// A copy of the value of Key, or a value-initialised value when absent (nothing is added).
	ValueType FindRef(KeyInitType Key) const
	{
		const ValueType* Value = Find(Key);
		return Value ? *Value : ValueType();
	}
	/// A copy of the value of Key, or Default when absent.
	ValueType FindRef(KeyInitType Key, ValueType Default) const
	{
		const ValueType* Value = Find(Key);
		return Value ? *Value : Default;
	}
	/// The value of Key; fails a check when absent.
	ValueType& FindChecked(KeyInitType Key)
	{
		ValueType* Value = Find(Key);
		checkf(Value != nullptr, TEXT("Key not found in map"));
		return *Value;
	}
	/// The value of Key; fails a check when absent.
	const ValueType& FindChecked(KeyInitType Key) const
	{
		const ValueType* Value = Find(Key);
		checkf(Value != nullptr, TEXT("Key not found in map"));
		return *Value;
	}
	/// The value of Key, adding a value-initialised one when absent.
	ValueType& FindOrAdd(const KeyType& Key)
	{
		if (ValueType* Value = Find(Key))
		{
			return *Value;
		}
		return Add(Key);
	}
	/// The value of Key, adding a value-initialised one when absent (moving the key).
	ValueType& FindOrAdd(KeyType&& Key)
	{
		if (ValueType* Value = Find(Key))
		{
			return *Value;
		}
		return Add(MoveTemp(Key));
	}
	/// The value of Key, adding Value when absent (an existing value is left as it is).
	ValueType& FindOrAdd(const KeyType& Key, const ValueType& Value)
	{
		if (ValueType* Existing = Find(Key))
		{
			return *Existing;
		}
		return Add(Key, Value);
	}
	/// The key of the first pair (in iteration order) whose value equals Value, or null. O(n).
	const KeyType* FindKey(const ValueType& Value) const
	{
		for (const ElementType& Pair : *this)
		{
			if (Pair.Value == Value)
			{
				return &Pair.Key;
			}
		}
		return nullptr;
	}
	/// True when Key has a value.
	bool Contains(KeyInitType Key) const { return Storage.FindIndex(Key) != INDEX_NONE; }
	/// The value of Key; fails a check when absent (as in the engine, this never adds: use FindOrAdd for that).
	ValueType& operator[](KeyInitType Key) { return FindChecked(Key); }
	/// The value of Key; fails a check when absent.
	const ValueType& operator[](KeyInitType Key) const { return FindChecked(Key); }

	// Removing

	/// Removes the pair of Key; returns 1, or 0 when absent.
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
	/// Removes the pair of Key, moving its value to OutRemovedValue; returns whether the key was present.
	bool RemoveAndCopyValue(KeyInitType Key, ValueType& OutRemovedValue)
	{
		const int32 Index = Storage.FindIndex(Key);
		if (Index == INDEX_NONE)
		{
			return false;
		}
		OutRemovedValue = MoveTemp(Storage.GetAt(Index).Value);
		Storage.RemoveAt(Index);
		return true;
	}
	/// Removes the pair of Key and returns its value; fails a check when absent.
	ValueType FindAndRemoveChecked(KeyInitType Key)
	{
		const int32 Index = Storage.FindIndex(Key);
		checkf(Index != INDEX_NONE, TEXT("Key not found in map"));
		ValueType Result = MoveTemp(Storage.GetAt(Index).Value);
		Storage.RemoveAt(Index);
		return Result;
	}
	/// Removes every pair; keeps room for Slack.
	void Empty(int32 Slack = 0) { Storage.Empty(Slack); }
	/// Removes every pair and keeps the storage.
	void Reset() { Storage.Reset(); }
	/// Makes room for Number pairs.
	void Reserve(int32 Number) { Storage.Reserve(Number); }
	/// Closes the holes left by removals, keeping the order.
	void CompactStable() { Storage.CompactStable(); }
	/// Closes the holes left by removals.
	void Compact() { Storage.CompactStable(); }

	// Size and ordering

	/// Number of pairs. O(1).
	int32 Num() const { return Storage.Num(); }
	/// True when there is no pair.
	bool IsEmpty() const { return Storage.IsEmpty(); }
	/// Reorders the pairs by key with Predicate(KeyA, KeyB) (stable).
	template <typename PredicateType = TLess<>>
	void KeySort(const PredicateType& Predicate = PredicateType())
	{
		Storage.StableSort([&Predicate](const ElementType& A, const ElementType& B)
						   { return Predicate(A.Key, B.Key); });
	}
	/// Reorders the pairs by value with Predicate(ValueA, ValueB) (stable).
	template <typename PredicateType = TLess<>>
	void ValueSort(const PredicateType& Predicate = PredicateType())
	{
		Storage.StableSort([&Predicate](const ElementType& A, const ElementType& B)
						   { return Predicate(A.Value, B.Value); });
	}
	/// Same as KeySort (which is already stable here).
	template <typename PredicateType = TLess<>>
	void KeyStableSort(const PredicateType& Predicate = PredicateType())
	{
		KeySort(Predicate);
	}
	/// Same as ValueSort (which is already stable here).
	template <typename PredicateType = TLess<>>
	void ValueStableSort(const PredicateType& Predicate = PredicateType())
	{
		ValueSort(Predicate);
	}

	// Copies out

	/// Replaces OutArray with the keys in iteration order; returns the count.
	template <typename ArrayAllocator>
	int32 GenerateKeyArray(TArray<KeyType, ArrayAllocator>& OutArray) const
	{
		OutArray.Reset(Num());
		for (const ElementType& Pair : *this)
		{
			OutArray.Add(Pair.Key);
		}
		return OutArray.Num();
	}
	/// Replaces OutArray with the values in iteration order; returns the count.
	template <typename ArrayAllocator>
	int32 GenerateValueArray(TArray<ValueType, ArrayAllocator>& OutArray) const
	{
		OutArray.Reset(Num());
		for (const ElementType& Pair : *this)
		{
			OutArray.Add(Pair.Value);
		}
		return OutArray.Num();
	}
	/// Replaces OutKeys with the keys in iteration order; returns the count.
	template <typename ArrayAllocator>
	int32 GetKeys(TArray<KeyType, ArrayAllocator>& OutKeys) const
	{
		return GenerateKeyArray(OutKeys);
	}
	/// Replaces OutKeys with the set of keys; returns the count.
	int32 GetKeys(TSet<KeyType>& OutKeys) const
	{
		OutKeys.Reset();
		for (const ElementType& Pair : *this)
		{
			OutKeys.Add(Pair.Key);
		}
		return OutKeys.Num();
	}
	/// True when both maps hold the same keys with equal values, in any order.
	bool OrderIndependentCompareEqual(const TMap& Other) const
	{
		if (Num() != Other.Num())
		{
			return false;
		}
		for (const ElementType& Pair : *this)
		{
			const ValueType* OtherValue = Other.Find(Pair.Key);
			if (OtherValue == nullptr || !(*OtherValue == Pair.Value))
			{
				return false;
			}
		}
		return true;
	}

	// Iteration

	/// Iterator with Key(), Value() and RemoveCurrent.
	TIterator CreateIterator() { return TIterator(Storage, 0, false); }
	/// Read-only iterator with Key() and Value().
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
