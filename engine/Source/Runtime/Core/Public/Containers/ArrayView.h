#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Misc/AssertionMacros.h"

#include <initializer_list>
#include <type_traits>

/// A non-owning view of a contiguous run of elements (the engine's TArrayView). It must not outlive the storage,
/// and any growth of the viewed array invalidates it.
template <typename InElementType>
class TArrayView
{
public:
	using ElementType = InElementType;
	using SizeType = int32;

	/// An empty view.
	constexpr TArrayView() = default;
	/// A view of Count elements at Data.
	constexpr TArrayView(ElementType* InData, SizeType InCount) : Data(InData), ArrayNum(InCount)
	{
		check(InCount >= 0);
	}
	/// A view of a whole array.
	template <typename OtherElementType, typename Allocator>
	requires std::is_convertible_v<OtherElementType (*)[], ElementType (*)[]>
	TArrayView(TArray<OtherElementType, Allocator>& Array) : Data(Array.GetData()), ArrayNum(Array.Num())
	{
	}
	/// A view of a whole array (for a view of const elements).
	template <typename OtherElementType, typename Allocator>
	requires std::is_convertible_v<const OtherElementType (*)[], ElementType (*)[]>
	TArrayView(const TArray<OtherElementType, Allocator>& Array) : Data(Array.GetData()), ArrayNum(Array.Num())
	{
	}
	/// A view of a C array.
	template <SIZE_T N>
	constexpr TArrayView(ElementType (&Array)[N]) : Data(Array), ArrayNum(static_cast<SizeType>(N))
	{
	}

	/// Number of elements.
	constexpr SizeType Num() const { return ArrayNum; }
	/// True when the view is empty.
	constexpr bool IsEmpty() const { return ArrayNum == 0; }
	/// True when Index addresses an element.
	constexpr bool IsValidIndex(SizeType Index) const { return Index >= 0 && Index < ArrayNum; }
	/// Pointer to the first element.
	constexpr ElementType* GetData() const { return Data; }
	/// Element at Index; fails a check when out of range.
	ElementType& operator[](SizeType Index) const
	{
		checkf(IsValidIndex(Index), TEXT("Array view index out of bounds: %d into a view of size %d"),
			   static_cast<int>(Index), static_cast<int>(ArrayNum));
		return Data[Index];
	}
	/// The last element; fails a check when empty.
	ElementType& Last() const { return (*this)[ArrayNum - 1]; }
	/// Index of the first element equal to Item, or INDEX_NONE.
	template <typename KeyType>
	SizeType Find(const KeyType& Item) const
	{
		for (SizeType Index = 0; Index < ArrayNum; ++Index)
		{
			if (Data[Index] == Item)
			{
				return Index;
			}
		}
		return INDEX_NONE;
	}
	/// True when an element equals Item.
	template <typename KeyType>
	bool Contains(const KeyType& Item) const
	{
		return Find(Item) != INDEX_NONE;
	}
	/// Count elements from Index.
	TArrayView Slice(SizeType Index, SizeType Count) const
	{
		check(Index >= 0 && Count >= 0 && Index + Count <= ArrayNum);
		return TArrayView(Data + Index, Count);
	}
	ElementType* begin() const { return Data; }
	ElementType* end() const { return Data + ArrayNum; }

private:
	ElementType* Data = nullptr;
	SizeType ArrayNum = 0;
};

/// A constant view of an array.
template <typename ElementType>
using TConstArrayView = TArrayView<const ElementType>;

/// A view of a whole array.
template <typename ElementType, typename Allocator>
TArrayView<ElementType> MakeArrayView(TArray<ElementType, Allocator>& Array)
{
	return TArrayView<ElementType>(Array);
}

/// A view of a whole constant array.
template <typename ElementType, typename Allocator>
TArrayView<const ElementType> MakeArrayView(const TArray<ElementType, Allocator>& Array)
{
	return TArrayView<const ElementType>(Array);
}

/// A view of Count elements at Data.
template <typename ElementType>
TArrayView<ElementType> MakeArrayView(ElementType* Data, int32 Count)
{
	return TArrayView<ElementType>(Data, Count);
}
