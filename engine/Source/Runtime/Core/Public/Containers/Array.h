#pragma once

#include "CoreTypes.h"
#include "Containers/ContainerAllocationPolicies.h"
#include "Misc/AssertionMacros.h"
#include "Templates/Less.h"
#include "Templates/UnrealTemplate.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <type_traits>

/// Whether a removal may give memory back. Arrays here never shrink on removal; the argument is accepted for the
/// engine's signatures.
enum class EAllowShrinking : uint8
{
	No,
	Yes
};

/// Accepts both spellings of the shrink argument (`false` and `EAllowShrinking::No`).
struct FArrayShrinkArgument
{
	/// From the engine's older bool form.
	constexpr FArrayShrinkArgument(bool bInAllowShrinking) : bAllowShrinking(bInAllowShrinking) {}
	/// From the engine's enum form.
	constexpr FArrayShrinkArgument(EAllowShrinking InAllowShrinking)
		: bAllowShrinking(InAllowShrinking == EAllowShrinking::Yes)
	{
	}
	/// True when the caller allows giving memory back.
	bool bAllowShrinking;
};

template <typename InElementType, typename InAllocatorType = FDefaultAllocator>
class TArray;

/// Ranged-for iterator of TArray that checks the array did not change size while it was iterated (the engine's rule:
/// adding or removing during a ranged-for is not supported; here it fails a check instead of reading freed memory).
template <typename ElementType>
class TCheckedArrayIterator
{
public:
	using iterator_category = std::random_access_iterator_tag;
	using value_type = std::remove_cv_t<ElementType>;
	using difference_type = std::ptrdiff_t;
	using pointer = ElementType*;
	using reference = ElementType&;

	TCheckedArrayIterator() = default;
	/// Points at Ptr inside an array whose live size is *InNum (InitialNum when the iteration started).
	TCheckedArrayIterator(ElementType* InPtr, const int32* InNum) : Ptr(InPtr), CurrentNum(InNum), InitialNum(*InNum) {}

	/// The element.
	ElementType& operator*() const { return *Ptr; }
	/// The element's members.
	ElementType* operator->() const { return Ptr; }
	/// The element Offset further on.
	ElementType& operator[](difference_type Offset) const { return Ptr[Offset]; }
	TCheckedArrayIterator& operator++()
	{
		++Ptr;
		return *this;
	}
	TCheckedArrayIterator operator++(int)
	{
		TCheckedArrayIterator Old = *this;
		++Ptr;
		return Old;
	}
	TCheckedArrayIterator& operator--()
	{
		--Ptr;
		return *this;
	}
	TCheckedArrayIterator operator--(int)
	{
		TCheckedArrayIterator Old = *this;
		--Ptr;
		return Old;
	}
	TCheckedArrayIterator& operator+=(difference_type Offset)
	{
		Ptr += Offset;
		return *this;
	}
	TCheckedArrayIterator& operator-=(difference_type Offset)
	{
		Ptr -= Offset;
		return *this;
	}
	friend TCheckedArrayIterator operator+(TCheckedArrayIterator It, difference_type Offset) { return It += Offset; }
	friend TCheckedArrayIterator operator+(difference_type Offset, TCheckedArrayIterator It) { return It += Offset; }
	friend TCheckedArrayIterator operator-(TCheckedArrayIterator It, difference_type Offset) { return It -= Offset; }
	friend difference_type operator-(const TCheckedArrayIterator& A, const TCheckedArrayIterator& B)
	{
		return A.Ptr - B.Ptr;
	}
	friend bool operator==(const TCheckedArrayIterator& A, const TCheckedArrayIterator& B)
	{
		A.CheckUnchanged();
		return A.Ptr == B.Ptr;
	}
	friend bool operator!=(const TCheckedArrayIterator& A, const TCheckedArrayIterator& B) { return !(A == B); }
	friend bool operator<(const TCheckedArrayIterator& A, const TCheckedArrayIterator& B) { return A.Ptr < B.Ptr; }
	friend bool operator>(const TCheckedArrayIterator& A, const TCheckedArrayIterator& B) { return A.Ptr > B.Ptr; }
	friend bool operator<=(const TCheckedArrayIterator& A, const TCheckedArrayIterator& B) { return A.Ptr <= B.Ptr; }
	friend bool operator>=(const TCheckedArrayIterator& A, const TCheckedArrayIterator& B) { return A.Ptr >= B.Ptr; }
	/// Allows a mutable iterator where a const one is expected.
	operator TCheckedArrayIterator<const ElementType>() const
	{
		TCheckedArrayIterator<const ElementType> Result;
		Result.Ptr = Ptr;
		Result.CurrentNum = CurrentNum;
		Result.InitialNum = InitialNum;
		return Result;
	}

private:
	template <typename>
	friend class TCheckedArrayIterator;

	void CheckUnchanged() const
	{
		checkf(CurrentNum == nullptr || *CurrentNum == InitialNum,
			   TEXT("Array has changed during ranged-for iteration!"));
	}

	ElementType* Ptr = nullptr;
	const int32* CurrentNum = nullptr;
	int32 InitialNum = 0;
};

/// Index-based iterator with RemoveCurrent (the engine's CreateIterator form), safe against removing the current item.
template <typename ContainerType, typename ElementType>
class TIndexedContainerIterator
{
public:
	/// Starts at StartIndex of Container.
	explicit TIndexedContainerIterator(ContainerType& InContainer, int32 StartIndex = 0)
		: Container(InContainer), Index(StartIndex)
	{
	}
	TIndexedContainerIterator& operator++()
	{
		++Index;
		return *this;
	}
	TIndexedContainerIterator& operator--()
	{
		--Index;
		return *this;
	}
	/// True while the iterator is on an element.
	explicit operator bool() const { return Container.IsValidIndex(Index); }
	/// The current element.
	ElementType& operator*() const { return Container[Index]; }
	/// The current element's members.
	ElementType* operator->() const { return &Container[Index]; }
	/// Index of the current element.
	int32 GetIndex() const { return Index; }
	/// Goes back to the first element.
	void Reset() { Index = 0; }
	/// Removes the current element, keeping the order; the next ++ moves to the element that followed it. O(n).
	void RemoveCurrent()
	{
		Container.RemoveAt(Index);
		--Index;
	}
	/// Removes the current element by swapping the last one in; the next ++ visits the swapped-in element. O(1).
	void RemoveCurrentSwap()
	{
		Container.RemoveAtSwap(Index);
		--Index;
	}

private:
	ContainerType& Container;
	int32 Index;
};

/// A dynamic array of values in one contiguous block (the engine's TArray), indexed by int32.
/// Growing may move every element, so pointers and references into the array are invalidated by any addition.
/// Adding or removing elements inside a ranged-for over the same array is not supported (it fails a check); use
/// CreateIterator().RemoveCurrent() or an index loop instead.
/// The Allocator only sets the room reserved up front (TInlineAllocator<N>: N elements); storage is always the heap.
template <typename InElementType, typename InAllocatorType>
class TArray
{
	template <typename, typename>
	friend class TArray;

public:
	using ElementType = InElementType;
	using AllocatorType = InAllocatorType;
	using SizeType = int32;
	using RangedForIteratorType = TCheckedArrayIterator<ElementType>;
	using RangedForConstIteratorType = TCheckedArrayIterator<const ElementType>;
	using TIterator = TIndexedContainerIterator<TArray, ElementType>;
	using TConstIterator = TIndexedContainerIterator<const TArray, const ElementType>;

	/// An empty array with the allocator's initial room.
	TArray() { Reserve(AllocatorType::InitialCapacity); }
	/// An array holding copies of the listed values.
	TArray(std::initializer_list<ElementType> InitList)
	{
		Reserve(std::max<SizeType>(AllocatorType::InitialCapacity, static_cast<SizeType>(InitList.size())));
		for (const ElementType& Item : InitList)
		{
			EmplaceBackUnchecked(Item);
		}
	}
	/// An array holding copies of Count values starting at Ptr.
	TArray(const ElementType* Ptr, SizeType Count)
	{
		check(Count >= 0 && (Ptr != nullptr || Count == 0));
		Reserve(std::max<SizeType>(AllocatorType::InitialCapacity, Count));
		for (SizeType Index = 0; Index < Count; ++Index)
		{
			EmplaceBackUnchecked(Ptr[Index]);
		}
	}
	TArray(const TArray& Other) : TArray(Other.GetData(), Other.Num()) {}
	/// A copy of an array with another allocator.
	template <typename OtherAllocator>
	TArray(const TArray<ElementType, OtherAllocator>& Other) : TArray(Other.GetData(), Other.Num())
	{
	}
	TArray(TArray&& Other) noexcept { StealFrom(Other); }
	/// Takes the elements of an array with another allocator.
	template <typename OtherAllocator>
	TArray(TArray<ElementType, OtherAllocator>&& Other) noexcept
	{
		StealFrom(Other);
	}
	~TArray()
	{
		DestroyRange(0, ArrayNum);
		FreeStorage();
	}

	TArray& operator=(const TArray& Other)
	{
		if (this != &Other)
		{
			AssignFrom(Other.GetData(), Other.Num());
		}
		return *this;
	}
	/// Copies an array with another allocator.
	template <typename OtherAllocator>
	TArray& operator=(const TArray<ElementType, OtherAllocator>& Other)
	{
		AssignFrom(Other.GetData(), Other.Num());
		return *this;
	}
	TArray& operator=(TArray&& Other) noexcept
	{
		if (this != &Other)
		{
			DestroyRange(0, ArrayNum);
			FreeStorage();
			StealFrom(Other);
		}
		return *this;
	}
	/// Takes the elements of an array with another allocator.
	template <typename OtherAllocator>
	TArray& operator=(TArray<ElementType, OtherAllocator>&& Other) noexcept
	{
		DestroyRange(0, ArrayNum);
		FreeStorage();
		StealFrom(Other);
		return *this;
	}
	/// Replaces the contents with the listed values.
	TArray& operator=(std::initializer_list<ElementType> InitList)
	{
		TArray Copy(InitList);
		return *this = MoveTemp(Copy);
	}

	// Size and access

	/// Number of elements. O(1).
	SizeType Num() const { return ArrayNum; }
	/// Number of elements the current storage holds without growing.
	SizeType Max() const { return ArrayMax; }
	/// Room left before the next growth.
	SizeType GetSlack() const { return ArrayMax - ArrayNum; }
	/// True when the array holds no element.
	bool IsEmpty() const { return ArrayNum == 0; }
	/// True when Index addresses an element (0 <= Index < Num()).
	bool IsValidIndex(SizeType Index) const { return Index >= 0 && Index < ArrayNum; }
	/// Bytes of storage held.
	SIZE_T GetAllocatedSize() const { return static_cast<SIZE_T>(ArrayMax) * sizeof(ElementType); }
	/// Size of one element in bytes.
	static constexpr uint32 GetTypeSize() { return sizeof(ElementType); }
	/// Pointer to the first element (null when nothing was ever reserved).
	ElementType* GetData() { return Data; }
	/// Pointer to the first element (null when nothing was ever reserved).
	const ElementType* GetData() const { return Data; }
	/// Fails a check when Index is out of range.
	void RangeCheck(SizeType Index) const
	{
		checkf(Index >= 0 && Index < ArrayNum, TEXT("Array index out of bounds: %d into an array of size %d"),
			   static_cast<int>(Index), static_cast<int>(ArrayNum));
	}
	/// Element at Index; fails a check when out of range.
	ElementType& operator[](SizeType Index)
	{
		RangeCheck(Index);
		return Data[Index];
	}
	/// Element at Index; fails a check when out of range.
	const ElementType& operator[](SizeType Index) const
	{
		RangeCheck(Index);
		return Data[Index];
	}
	/// Element IndexFromTheEnd places before the end (0: the last); fails a check when out of range.
	ElementType& Last(SizeType IndexFromTheEnd = 0)
	{
		RangeCheck(ArrayNum - IndexFromTheEnd - 1);
		return Data[ArrayNum - IndexFromTheEnd - 1];
	}
	/// Element IndexFromTheEnd places before the end (0: the last); fails a check when out of range.
	const ElementType& Last(SizeType IndexFromTheEnd = 0) const
	{
		RangeCheck(ArrayNum - IndexFromTheEnd - 1);
		return Data[ArrayNum - IndexFromTheEnd - 1];
	}
	/// The last element (stack top); fails a check when empty.
	ElementType& Top() { return Last(); }
	/// The last element (stack top); fails a check when empty.
	const ElementType& Top() const { return Last(); }

	// Adding

	/// Appends a copy of Item and returns its index. Amortised O(1).
	SizeType Add(const ElementType& Item) { return EmplaceBack(Item); }
	/// Appends Item by moving and returns its index. Amortised O(1).
	SizeType Add(ElementType&& Item) { return EmplaceBack(MoveTemp(Item)); }
	/// Appends a copy of Item and returns a reference to it.
	ElementType& Add_GetRef(const ElementType& Item)
	{
		// The index first: Data[...] would read the pointer before a reallocation.
		const SizeType Index = EmplaceBack(Item);
		return Data[Index];
	}
	/// Appends Item by moving and returns a reference to it.
	ElementType& Add_GetRef(ElementType&& Item)
	{
		const SizeType Index = EmplaceBack(MoveTemp(Item));
		return Data[Index];
	}
	/// Appends Item unless an equal element is present; returns the index of the new or the existing element. O(n).
	SizeType AddUnique(const ElementType& Item)
	{
		const SizeType Existing = Find(Item);
		return Existing != INDEX_NONE ? Existing : Add(Item);
	}
	/// Appends Item by moving unless an equal element is present; returns the index of the new or existing element.
	SizeType AddUnique(ElementType&& Item)
	{
		const SizeType Existing = Find(Item);
		return Existing != INDEX_NONE ? Existing : Add(MoveTemp(Item));
	}
	/// Constructs an element at the end from Args and returns its index.
	template <typename... ArgsType>
	SizeType Emplace(ArgsType&&... Args)
	{
		return EmplaceBack(Forward<ArgsType>(Args)...);
	}
	/// Constructs an element at the end from Args and returns a reference to it.
	template <typename... ArgsType>
	ElementType& Emplace_GetRef(ArgsType&&... Args)
	{
		const SizeType Index = EmplaceBack(Forward<ArgsType>(Args)...);
		return Data[Index];
	}
	/// Constructs an element at Index from Args, shifting the later ones up. O(n).
	template <typename... ArgsType>
	void EmplaceAt(SizeType Index, ArgsType&&... Args)
	{
		InsertElement(Index, ElementType(Forward<ArgsType>(Args)...));
	}
	/// Appends a copy of Item (stack push).
	void Push(const ElementType& Item) { Add(Item); }
	/// Appends Item by moving (stack push).
	void Push(ElementType&& Item) { Add(MoveTemp(Item)); }
	/// Inserts a copy of Item at Index (0..Num()) and returns Index. O(n).
	SizeType Insert(const ElementType& Item, SizeType Index) { return InsertElement(Index, ElementType(Item)); }
	/// Inserts Item at Index (0..Num()) by moving and returns Index. O(n).
	SizeType Insert(ElementType&& Item, SizeType Index) { return InsertElement(Index, MoveTemp(Item)); }
	/// Inserts copies of all of Items at Index and returns Index. O(n).
	template <typename OtherAllocator>
	SizeType Insert(const TArray<ElementType, OtherAllocator>& Items, SizeType Index)
	{
		return InsertRange(Index, Items.GetData(), Items.Num());
	}
	/// Inserts copies of the listed values at Index and returns Index. O(n).
	SizeType Insert(std::initializer_list<ElementType> Items, SizeType Index)
	{
		return InsertRange(Index, Items.begin(), static_cast<SizeType>(Items.size()));
	}
	/// Inserts copies of Count values from Ptr at Index and returns Index. O(n).
	SizeType Insert(const ElementType* Ptr, SizeType Count, SizeType Index) { return InsertRange(Index, Ptr, Count); }
	/// Appends copies of every element of Source.
	template <typename OtherAllocator>
	void Append(const TArray<ElementType, OtherAllocator>& Source)
	{
		Append(Source.GetData(), Source.Num());
	}
	/// Appends the elements of Source by moving and leaves Source empty.
	template <typename OtherAllocator>
	void Append(TArray<ElementType, OtherAllocator>&& Source)
	{
		Reserve(ArrayNum + Source.Num());
		for (SizeType Index = 0; Index < Source.Num(); ++Index)
		{
			EmplaceBackUnchecked(MoveTemp(Source.Data[Index]));
		}
		Source.Empty();
	}
	/// Appends copies of Count values from Ptr.
	void Append(const ElementType* Ptr, SizeType Count)
	{
		check(Count >= 0 && (Ptr != nullptr || Count == 0));
		if (Count == 0)
		{
			return;
		}
		// Ptr may point into this array: copy before growing.
		if (Ptr >= Data && Ptr < Data + ArrayNum)
		{
			TArray Copy(Ptr, Count);
			Append(MoveTemp(Copy));
			return;
		}
		Reserve(ArrayNum + Count);
		for (SizeType Index = 0; Index < Count; ++Index)
		{
			EmplaceBackUnchecked(Ptr[Index]);
		}
	}
	/// Appends copies of the listed values.
	void Append(std::initializer_list<ElementType> InitList)
	{
		Append(InitList.begin(), static_cast<SizeType>(InitList.size()));
	}
	/// Appends copies of every element of Other.
	template <typename OtherAllocator>
	TArray& operator+=(const TArray<ElementType, OtherAllocator>& Other)
	{
		Append(Other);
		return *this;
	}
	/// Appends the elements of Other by moving.
	TArray& operator+=(TArray&& Other)
	{
		Append(MoveTemp(Other));
		return *this;
	}
	/// Appends copies of the listed values.
	TArray& operator+=(std::initializer_list<ElementType> InitList)
	{
		Append(InitList);
		return *this;
	}
	/// Appends Count value-initialised elements and returns the index of the first. Unlike the engine, the new
	/// elements are never left uninitialised, so reading them before writing is deterministic.
	SizeType AddUninitialized(SizeType Count = 1) { return AddDefaulted(Count); }
	/// Appends Count elements whose bytes are zero (value-initialised for types that are not trivially copyable);
	/// returns the index of the first.
	SizeType AddZeroed(SizeType Count = 1)
	{
		check(Count >= 0);
		const SizeType First = ArrayNum;
		Reserve(ArrayNum + Count);
		ConstructZeroed(Data + ArrayNum, Count);
		ArrayNum += Count;
		return First;
	}
	/// Appends one zeroed element and returns a reference to it.
	ElementType& AddZeroed_GetRef()
	{
		const SizeType Index = AddZeroed(1);
		return Data[Index];
	}
	/// Appends Count value-initialised elements and returns the index of the first.
	SizeType AddDefaulted(SizeType Count = 1)
	{
		check(Count >= 0);
		const SizeType First = ArrayNum;
		Reserve(ArrayNum + Count);
		for (SizeType Index = 0; Index < Count; ++Index)
		{
			EmplaceBackUnchecked();
		}
		return First;
	}
	/// Appends one value-initialised element and returns a reference to it.
	ElementType& AddDefaulted_GetRef()
	{
		const SizeType Index = AddDefaulted(1);
		return Data[Index];
	}
	/// Inserts Count zeroed elements at Index.
	void InsertZeroed(SizeType Index, SizeType Count = 1)
	{
		check(Index >= 0 && Index <= ArrayNum && Count >= 0);
		AddZeroed(Count);
		std::rotate(Data + Index, Data + ArrayNum - Count, Data + ArrayNum);
	}
	/// Inserts Count value-initialised elements at Index.
	void InsertDefaulted(SizeType Index, SizeType Count = 1)
	{
		check(Index >= 0 && Index <= ArrayNum && Count >= 0);
		AddDefaulted(Count);
		std::rotate(Data + Index, Data + ArrayNum - Count, Data + ArrayNum);
	}
	/// Inserts Count value-initialised elements at Index (never left uninitialised here).
	void InsertUninitialized(SizeType Index, SizeType Count = 1) { InsertDefaulted(Index, Count); }
	/// Replaces the contents with Number copies of Element.
	void Init(const ElementType& Element, SizeType Number)
	{
		check(Number >= 0);
		const ElementType Copy = Element;
		Empty(Number);
		for (SizeType Index = 0; Index < Number; ++Index)
		{
			EmplaceBackUnchecked(Copy);
		}
	}

	// Resizing

	/// Grows storage so that Number elements fit without another growth. Never shrinks.
	void Reserve(SizeType Number)
	{
		check(Number >= 0);
		if (Number > ArrayMax)
		{
			Reallocate(Number);
		}
	}
	/// Destroys every element; keeps room for Slack elements (at least the allocator's initial room).
	void Empty(SizeType Slack = 0)
	{
		check(Slack >= 0);
		DestroyRange(0, ArrayNum);
		ArrayNum = 0;
		const SizeType WantedMax = std::max<SizeType>(Slack, AllocatorType::InitialCapacity);
		if (WantedMax != ArrayMax)
		{
			Reallocate(WantedMax);
		}
	}
	/// Destroys every element and keeps the storage (grown to NewSize if needed).
	void Reset(SizeType NewSize = 0)
	{
		DestroyRange(0, ArrayNum);
		ArrayNum = 0;
		Reserve(NewSize);
	}
	/// Gives back the room beyond Num() (down to the allocator's initial room).
	void Shrink()
	{
		const SizeType WantedMax = std::max<SizeType>(ArrayNum, AllocatorType::InitialCapacity);
		if (WantedMax != ArrayMax)
		{
			Reallocate(WantedMax);
		}
	}
	/// Resizes to NewNum: new elements are value-initialised, extra ones destroyed.
	void SetNum(SizeType NewNum, FArrayShrinkArgument AllowShrinking = true)
	{
		check(NewNum >= 0);
		if (NewNum > ArrayNum)
		{
			AddDefaulted(NewNum - ArrayNum);
		}
		else
		{
			TruncateTo(NewNum);
		}
	}
	/// Resizes to NewNum: new elements are zeroed, extra ones destroyed.
	void SetNumZeroed(SizeType NewNum, FArrayShrinkArgument AllowShrinking = true)
	{
		check(NewNum >= 0);
		if (NewNum > ArrayNum)
		{
			AddZeroed(NewNum - ArrayNum);
		}
		else
		{
			TruncateTo(NewNum);
		}
	}
	/// Resizes to NewNum; new elements are value-initialised here (never left uninitialised).
	void SetNumUninitialized(SizeType NewNum, FArrayShrinkArgument AllowShrinking = true)
	{
		SetNum(NewNum, AllowShrinking);
	}

	// Removing

	/// Removes and returns the last element; fails a check when empty.
	ElementType Pop(FArrayShrinkArgument AllowShrinking = true)
	{
		RangeCheck(0);
		ElementType Result = MoveTemp(Data[ArrayNum - 1]);
		TruncateTo(ArrayNum - 1);
		return Result;
	}
	/// Removes Count elements from Index, keeping the order of the rest. O(n).
	void RemoveAt(SizeType Index, SizeType Count = 1, FArrayShrinkArgument AllowShrinking = true)
	{
		if (Count == 0)
		{
			return;
		}
		checkf(Count > 0 && Index >= 0 && Index + Count <= ArrayNum,
			   TEXT("Array removal out of bounds: %d elements from %d in an array of size %d"), static_cast<int>(Count),
			   static_cast<int>(Index), static_cast<int>(ArrayNum));
		std::move(Data + Index + Count, Data + ArrayNum, Data + Index);
		TruncateTo(ArrayNum - Count);
	}
	/// Removes Count elements from Index by moving the last elements into the hole (order not kept). O(Count).
	void RemoveAtSwap(SizeType Index, SizeType Count = 1, FArrayShrinkArgument AllowShrinking = true)
	{
		if (Count == 0)
		{
			return;
		}
		checkf(Count > 0 && Index >= 0 && Index + Count <= ArrayNum,
			   TEXT("Array removal out of bounds: %d elements from %d in an array of size %d"), static_cast<int>(Count),
			   static_cast<int>(Index), static_cast<int>(ArrayNum));
		const SizeType NumAfterHole = ArrayNum - (Index + Count);
		const SizeType NumToMove = std::min(Count, NumAfterHole);
		for (SizeType Offset = 0; Offset < NumToMove; ++Offset)
		{
			Data[Index + Offset] = MoveTemp(Data[ArrayNum - NumToMove + Offset]);
		}
		TruncateTo(ArrayNum - Count);
	}
	/// Removes every element equal to Item, keeping the order; returns how many were removed. O(n).
	SizeType Remove(const ElementType& Item)
	{
		// Item may be an element of this array: compare against a copy.
		const ElementType Copy = Item;
		return RemoveAll([&Copy](const ElementType& Element) { return Element == Copy; });
	}
	/// Removes the first element equal to Item, keeping the order; returns 1 or 0. O(n).
	SizeType RemoveSingle(const ElementType& Item)
	{
		const SizeType Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAt(Index);
		return 1;
	}
	/// Removes every element equal to Item without keeping the order; returns how many were removed. O(n).
	SizeType RemoveSwap(const ElementType& Item)
	{
		const ElementType Copy = Item;
		return RemoveAllSwap([&Copy](const ElementType& Element) { return Element == Copy; });
	}
	/// Removes the first element equal to Item without keeping the order; returns 1 or 0.
	SizeType RemoveSingleSwap(const ElementType& Item)
	{
		const SizeType Index = Find(Item);
		if (Index == INDEX_NONE)
		{
			return 0;
		}
		RemoveAtSwap(Index);
		return 1;
	}
	/// Removes every element for which Predicate(Element) is true, keeping the order; returns the count. The
	/// predicate is called once per element, first to last. O(n).
	template <typename PredicateType>
	SizeType RemoveAll(const PredicateType& Predicate)
	{
		SizeType WriteIndex = 0;
		for (SizeType ReadIndex = 0; ReadIndex < ArrayNum; ++ReadIndex)
		{
			if (!Predicate(Data[ReadIndex]))
			{
				if (WriteIndex != ReadIndex)
				{
					Data[WriteIndex] = MoveTemp(Data[ReadIndex]);
				}
				++WriteIndex;
			}
		}
		const SizeType Removed = ArrayNum - WriteIndex;
		TruncateTo(WriteIndex);
		return Removed;
	}
	/// Removes every element for which Predicate(Element) is true without keeping the order; returns the count.
	template <typename PredicateType>
	SizeType RemoveAllSwap(const PredicateType& Predicate)
	{
		SizeType Removed = 0;
		for (SizeType Index = 0; Index < ArrayNum;)
		{
			if (Predicate(Data[Index]))
			{
				RemoveAtSwap(Index);
				++Removed;
			}
			else
			{
				++Index;
			}
		}
		return Removed;
	}

	// Searching

	/// Index of the first element equal to Item, or INDEX_NONE. O(n).
	SizeType Find(const ElementType& Item) const { return IndexOfByKey(Item); }
	/// Finds the first element equal to Item; writes its index (INDEX_NONE when absent) and returns whether found.
	bool Find(const ElementType& Item, SizeType& Index) const
	{
		Index = Find(Item);
		return Index != INDEX_NONE;
	}
	/// Index of the last element equal to Item, or INDEX_NONE. O(n).
	SizeType FindLast(const ElementType& Item) const
	{
		for (SizeType Index = ArrayNum - 1; Index >= 0; --Index)
		{
			if (Data[Index] == Item)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	/// Finds the last element equal to Item; writes its index (INDEX_NONE when absent) and returns whether found.
	bool FindLast(const ElementType& Item, SizeType& Index) const
	{
		Index = FindLast(Item);
		return Index != INDEX_NONE;
	}
	/// Index of the last element for which Predicate is true, or INDEX_NONE.
	template <typename PredicateType>
	SizeType FindLastByPredicate(PredicateType Predicate) const
	{
		for (SizeType Index = ArrayNum - 1; Index >= 0; --Index)
		{
			if (Predicate(Data[Index]))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	/// Index of the first element that compares equal to Key, or INDEX_NONE. O(n).
	template <typename KeyType>
	SizeType IndexOfByKey(const KeyType& Key) const
	{
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (Data[Index] == Key)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	/// Index of the first element for which Predicate is true, or INDEX_NONE. O(n).
	template <typename PredicateType>
	SizeType IndexOfByPredicate(PredicateType Predicate) const
	{
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (Predicate(Data[Index]))
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	/// Pointer to the first element equal to Key, or null.
	template <typename KeyType>
	ElementType* FindByKey(const KeyType& Key)
	{
		const SizeType Index = IndexOfByKey(Key);
		return Index == INDEX_NONE ? nullptr : Data + Index;
	}
	/// Pointer to the first element equal to Key, or null.
	template <typename KeyType>
	const ElementType* FindByKey(const KeyType& Key) const
	{
		const SizeType Index = IndexOfByKey(Key);
		return Index == INDEX_NONE ? nullptr : Data + Index;
	}
	/// Pointer to the first element for which Predicate is true, or null.
	template <typename PredicateType>
	ElementType* FindByPredicate(PredicateType Predicate)
	{
		const SizeType Index = IndexOfByPredicate(Predicate);
		return Index == INDEX_NONE ? nullptr : Data + Index;
	}
	/// Pointer to the first element for which Predicate is true, or null.
	template <typename PredicateType>
	const ElementType* FindByPredicate(PredicateType Predicate) const
	{
		const SizeType Index = IndexOfByPredicate(Predicate);
		return Index == INDEX_NONE ? nullptr : Data + Index;
	}
	/// True when an element compares equal to Item. O(n).
	template <typename ComparisonType>
	bool Contains(const ComparisonType& Item) const
	{
		return IndexOfByKey(Item) != INDEX_NONE;
	}
	/// True when Predicate is true for some element. O(n).
	template <typename PredicateType>
	bool ContainsByPredicate(PredicateType Predicate) const
	{
		return IndexOfByPredicate(Predicate) != INDEX_NONE;
	}
	/// Copies of the elements for which Predicate is true, in order.
	template <typename PredicateType>
	TArray<ElementType> FilterByPredicate(PredicateType Predicate) const
	{
		TArray<ElementType> Result;
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (Predicate(Data[Index]))
			{
				Result.Add(Data[Index]);
			}
		}
		return Result;
	}

	// Ordering

	/// Sorts with operator<. Arrays of pointers are sorted by the pointed-to values, as in the engine. Equal elements
	/// keep their order, so the result is the same on every platform. O(n log n).
	void Sort() { Sort(TLess<>()); }
	/// Sorts with Predicate(A, B) meaning "A before B"; arrays of pointers pass the pointed-to values. Deterministic.
	template <typename PredicateType>
	void Sort(const PredicateType& Predicate)
	{
		StableSort(Predicate);
	}
	/// Sorts with operator<, keeping the order of equal elements.
	void StableSort() { StableSort(TLess<>()); }
	/// Sorts with Predicate, keeping the order of equal elements; arrays of pointers pass the pointed-to values.
	template <typename PredicateType>
	void StableSort(const PredicateType& Predicate)
	{
		if constexpr (std::is_pointer_v<ElementType>)
		{
			std::stable_sort(Data, Data + ArrayNum,
							 [&Predicate](const ElementType A, const ElementType B) { return Predicate(*A, *B); });
		}
		else
		{
			std::stable_sort(Data, Data + ArrayNum, Predicate);
		}
	}
	/// Swaps the elements at two valid indices.
	void Swap(SizeType FirstIndex, SizeType SecondIndex)
	{
		RangeCheck(FirstIndex);
		RangeCheck(SecondIndex);
		if (FirstIndex != SecondIndex)
		{
			::Swap(Data[FirstIndex], Data[SecondIndex]);
		}
	}
	/// Same as Swap (the engine's bytewise form).
	void SwapMemory(SizeType FirstIndex, SizeType SecondIndex) { Swap(FirstIndex, SecondIndex); }

	// Iteration

	/// Index iterator that allows RemoveCurrent.
	TIterator CreateIterator() { return TIterator(*this); }
	/// Read-only index iterator.
	TConstIterator CreateConstIterator() const { return TConstIterator(*this); }
	RangedForIteratorType begin() { return RangedForIteratorType(Data, &ArrayNum); }
	RangedForIteratorType end() { return RangedForIteratorType(Data + ArrayNum, &ArrayNum); }
	RangedForConstIteratorType begin() const { return RangedForConstIteratorType(Data, &ArrayNum); }
	RangedForConstIteratorType end() const { return RangedForConstIteratorType(Data + ArrayNum, &ArrayNum); }

	// Comparison

	/// Same number of elements and each pair equal. O(n).
	template <typename OtherAllocator>
	bool operator==(const TArray<ElementType, OtherAllocator>& Other) const
	{
		if (ArrayNum != Other.Num())
		{
			return false;
		}
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (!(Data[Index] == Other.Data[Index]))
			{
				return false;
			}
		}
		return true;
	}
	/// Not operator==.
	template <typename OtherAllocator>
	bool operator!=(const TArray<ElementType, OtherAllocator>& Other) const
	{
		return !(*this == Other);
	}

	/// Checks the internal bookkeeping (for tests after mutations).
	void Validate() const { check(ArrayNum >= 0 && ArrayNum <= ArrayMax && (ArrayMax == 0 || Data != nullptr)); }

private:
	using FStorage = std::allocator<ElementType>;

	SizeType NextCapacity(SizeType Needed) const
	{
		const SizeType Grown = ArrayMax + ArrayMax / 2 + 4;
		return std::max(Needed, Grown);
	}

	void Reallocate(SizeType NewMax)
	{
		check(NewMax >= ArrayNum);
		ElementType* NewData = NewMax > 0 ? FStorage().allocate(static_cast<SIZE_T>(NewMax)) : nullptr;
		if (ArrayNum > 0 && NewData != nullptr)
		{
			std::uninitialized_move(Data, Data + ArrayNum, NewData);
			std::destroy(Data, Data + ArrayNum);
		}
		FreeStorage();
		Data = NewData;
		ArrayMax = NewMax;
	}

	void FreeStorage()
	{
		if (Data != nullptr)
		{
			FStorage().deallocate(Data, static_cast<SIZE_T>(ArrayMax));
		}
		Data = nullptr;
		ArrayMax = 0;
	}

	template <typename OtherAllocator>
	void StealFrom(TArray<ElementType, OtherAllocator>& Other)
	{
		Data = Other.Data;
		ArrayNum = Other.ArrayNum;
		ArrayMax = Other.ArrayMax;
		Other.Data = nullptr;
		Other.ArrayNum = 0;
		Other.ArrayMax = 0;
	}

	void AssignFrom(const ElementType* Source, SizeType Count)
	{
		TArray Copy(Source, Count);
		DestroyRange(0, ArrayNum);
		FreeStorage();
		StealFrom(Copy);
	}

	void DestroyRange(SizeType From, SizeType To)
	{
		if (To > From)
		{
			std::destroy(Data + From, Data + To);
		}
	}

	void TruncateTo(SizeType NewNum)
	{
		DestroyRange(NewNum, ArrayNum);
		ArrayNum = NewNum;
	}

	static void ConstructZeroed(ElementType* Dest, SizeType Count)
	{
		if constexpr (std::is_trivially_copyable_v<ElementType>)
		{
			if (Count > 0)
			{
				std::memset(static_cast<void*>(Dest), 0, sizeof(ElementType) * static_cast<SIZE_T>(Count));
			}
		}
		else
		{
			for (SizeType Index = 0; Index < Count; ++Index)
			{
				::new (static_cast<void*>(Dest + Index)) ElementType();
			}
		}
	}

	template <typename... ArgsType>
	void EmplaceBackUnchecked(ArgsType&&... Args)
	{
		::new (static_cast<void*>(Data + ArrayNum)) ElementType(Forward<ArgsType>(Args)...);
		++ArrayNum;
	}

	template <typename... ArgsType>
	SizeType EmplaceBack(ArgsType&&... Args)
	{
		if (ArrayNum < ArrayMax)
		{
			EmplaceBackUnchecked(Forward<ArgsType>(Args)...);
			return ArrayNum - 1;
		}
		// The arguments may refer to elements of this array: build the new element before the old storage goes.
		const SizeType NewMax = NextCapacity(ArrayNum + 1);
		ElementType* NewData = FStorage().allocate(static_cast<SIZE_T>(NewMax));
		::new (static_cast<void*>(NewData + ArrayNum)) ElementType(Forward<ArgsType>(Args)...);
		if (ArrayNum > 0)
		{
			std::uninitialized_move(Data, Data + ArrayNum, NewData);
			std::destroy(Data, Data + ArrayNum);
		}
		FreeStorage();
		Data = NewData;
		ArrayMax = NewMax;
		++ArrayNum;
		return ArrayNum - 1;
	}

	SizeType InsertElement(SizeType Index, ElementType&& Item)
	{
		checkf(Index >= 0 && Index <= ArrayNum, TEXT("Array insert index out of bounds: %d into an array of size %d"),
			   static_cast<int>(Index), static_cast<int>(ArrayNum));
		EmplaceBack(MoveTemp(Item));
		std::rotate(Data + Index, Data + ArrayNum - 1, Data + ArrayNum);
		return Index;
	}

	SizeType InsertRange(SizeType Index, const ElementType* Ptr, SizeType Count)
	{
		checkf(Index >= 0 && Index <= ArrayNum, TEXT("Array insert index out of bounds: %d into an array of size %d"),
			   static_cast<int>(Index), static_cast<int>(ArrayNum));
		Append(Ptr, Count);
		std::rotate(Data + Index, Data + ArrayNum - Count, Data + ArrayNum);
		return Index;
	}

	ElementType* Data = nullptr;
	SizeType ArrayNum = 0;
	SizeType ArrayMax = 0;
};
