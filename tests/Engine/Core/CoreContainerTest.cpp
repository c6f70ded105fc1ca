/*
 * Pins down the behaviour of the core containers and small templates: arrays, maps, sets,
 * functions, optionals, smart pointers, enum flags and views. The tests mostly build a small
 * container, edit it and compare contents together with returned indices or counts, so order and
 * return values are part of what is fixed. Object lifetimes are followed with a type that counts
 * its live instances, and map bookkeeping is compared with std::map under repeatable random edits.
 * Misuse that should stop the program is covered by death tests.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

namespace
{
	// Counts live objects, so a leaked or doubly destroyed array element shows up as a wrong
	// total.
	struct FCounted
	{
		static inline int32 Alive = 0;
		int32 Value = 0;
		FCounted() { ++Alive; }
		explicit FCounted(int32 InValue) : Value(InValue) { ++Alive; }
		FCounted(const FCounted& Other) : Value(Other.Value) { ++Alive; }
		// A moved-from object still runs its destructor, so move construction has to count as
		// well. Assignment creates no object and leaves the count alone.
		FCounted(FCounted&& Other) noexcept : Value(Other.Value) { ++Alive; }
		FCounted& operator=(const FCounted&) = default;
		FCounted& operator=(FCounted&&) noexcept = default;
		~FCounted() { --Alive; }
		bool operator==(const FCounted& Other) const { return Value == Other.Value; }
	};

	enum class ECoreTestKind : uint8
	{
		A,
		B,
		C
	};
} // namespace

TEST(CoreArray, AddInsertRemoveKeepIndicesAndCounts)
{
	TArray<int32> Values;
	EXPECT_EQ(Values.Add(5), 0);
	EXPECT_EQ(Values.Add(7), 1);
	EXPECT_EQ(Values.Emplace(5), 2);
	// AddUnique returns the index of the existing 7 instead of adding another, whereas the 9 is
	// new and goes to the end.
	EXPECT_EQ(Values.AddUnique(7), 1);
	EXPECT_EQ(Values.AddUnique(9), 3);
	// The value comes first and the index second: this puts a 1 at index 0.
	EXPECT_EQ(Values.Insert(1, 0), 0);
	EXPECT_EQ(Values, (TArray<int32>{1, 5, 7, 5, 9}));
	EXPECT_EQ(Values.Remove(5), 2);
	EXPECT_EQ(Values, (TArray<int32>{1, 7, 9}));
	EXPECT_EQ(Values.Remove(42), 0);
	Values.RemoveAt(0);
	EXPECT_EQ(Values, (TArray<int32>{7, 9}));
	Values.Append({1, 2, 3});
	// The array is {7, 9, 1, 2, 3} here; the last element, 3, fills the hole at index 0 and
	// nothing else shifts, so order is not kept.
	Values.RemoveAtSwap(0);
	EXPECT_EQ(Values, (TArray<int32>{3, 9, 1, 2}));
	EXPECT_EQ(Values.RemoveAll([](int32 V) { return V < 3; }), 2);
	EXPECT_EQ(Values, (TArray<int32>{3, 9}));
	EXPECT_EQ(Values.Pop(), 9);
	EXPECT_EQ(Values.Top(), 3);
	Values.Validate();
}

TEST(CoreArray, RemoveOfAnElementOfTheSameArray)
{
	// Once the first 4 is gone, slot 0 may hold another value. A removal that kept reading through
	// the reference could go on to match 1 instead of 4.
	TArray<int32> Values = {4, 1, 4, 2};
	// The argument refers into the array; every 4 must still go.
	EXPECT_EQ(Values.Remove(Values[0]), 2);
	EXPECT_EQ(Values, (TArray<int32>{1, 2}));
	// The same hazard on growth: the value must be taken before the old storage it lies in is
	// released.
	Values.Add(Values[0]);
	EXPECT_EQ(Values, (TArray<int32>{1, 2, 1}));
}

TEST(CoreArray, FindForms)
{
	const TArray<FString> Names = {TEXT("Alpha"), TEXT("Beta"), TEXT("Gamma"), TEXT("Beta")};
	int32 Index = 0;
	EXPECT_EQ(Names.Find(TEXT("Beta")), 1);
	EXPECT_EQ(Names.FindLast(TEXT("Beta")), 3);
	EXPECT_TRUE(Names.Find(TEXT("Gamma"), Index));
	EXPECT_EQ(Index, 2);
	EXPECT_FALSE(Names.Find(TEXT("Delta"), Index));
	// A failed search overwrites the index, so the 2 from the previous search does not linger.
	EXPECT_EQ(Index, INDEX_NONE);
	// FString equality ignores case, so "alpha" finds "Alpha"; Contains with "GAMMA" depends on
	// the same rule.
	EXPECT_EQ(Names.IndexOfByKey(TEXT("alpha")), 0);
	EXPECT_EQ(Names.IndexOfByPredicate([](const FString& Name) { return Name.StartsWith(TEXT("G")); }), 2);
	// Alpha and Gamma both have five letters; the search runs from the front and returns the
	// first.
	const FString* Found = Names.FindByPredicate([](const FString& Name) { return Name.Len() == 5; });
	ASSERT_NE(Found, nullptr);
	EXPECT_TRUE(Found->Equals(TEXT("Alpha")));
	EXPECT_EQ(Names.FindByPredicate([](const FString& Name) { return Name.IsEmpty(); }), nullptr);
	EXPECT_TRUE(Names.Contains(TEXT("GAMMA")));
	EXPECT_TRUE(Names.ContainsByPredicate([](const FString& Name) { return Name.EndsWith(TEXT("ta")); }));
	EXPECT_EQ(Names.FilterByPredicate([](const FString& Name) { return Name.Contains(TEXT("a")); }).Num(), 4);
	EXPECT_TRUE(Names.IsValidIndex(3));
	EXPECT_FALSE(Names.IsValidIndex(4));
	EXPECT_FALSE(Names.IsValidIndex(-1));
}

TEST(CoreArray, ZeroAndDefaultFills)
{
	TArray<int32> Sides;
	Sides.SetNumZeroed(6);
	EXPECT_EQ(Sides, (TArray<int32>{0, 0, 0, 0, 0, 0}));
	Sides[2] = 5;
	// Shrinking cuts from the end and leaves the remaining values alone: only slots that are added
	// get zeroed.
	Sides.SetNumZeroed(3);
	EXPECT_EQ(Sides, (TArray<int32>{0, 0, 5}));
	Sides.SetNum(5);
	EXPECT_EQ(Sides, (TArray<int32>{0, 0, 5, 0, 0}));
	// The add functions return the index of the first new element: 5 for two elements, then 7,
	// then 8, which makes nine in total.
	EXPECT_EQ(Sides.AddZeroed(2), 5);
	EXPECT_EQ(Sides.AddDefaulted(), 7);
	EXPECT_EQ(Sides.AddUninitialized(1), 8);
	EXPECT_EQ(Sides.Num(), 9);
	EXPECT_EQ(Sides[8], 0);
	TArray<FString> Strings;
	Strings.SetNumZeroed(2);
	EXPECT_TRUE(Strings[1].IsEmpty());
	TArray<bool> Flags;
	Flags.Init(true, 3);
	// The elements are real bools in contiguous memory, so a plain pointer works, unlike with
	// std::vector<bool>.
	bool* FlagData = Flags.GetData();
	EXPECT_TRUE(FlagData[2]);
}

TEST(CoreArray, InlineAllocatorStartsWithRoomAndGrows)
{
	TArray<int32, TInlineAllocator<64>> Stack;
	EXPECT_GE(Stack.Max(), 64);
	for (int32 Index = 0; Index < 64; ++Index)
	{
		Stack.Push(Index);
	}
	const int32* DataBefore = Stack.GetData();
	EXPECT_EQ(Stack.GetData(), DataBefore);
	// Pushes past the 64 inline slots, which forces the elements to move to larger storage.
	for (int32 Index = 64; Index < 500; ++Index)
	{
		Stack.Push(Index);
	}
	EXPECT_EQ(Stack.Num(), 500);
	for (int32 Index = 499; Index >= 0; --Index)
	{
		// Popping everything in reverse shows that the values survived the growth. ASSERT stops at
		// the first mismatch instead of reporting hundreds.
		ASSERT_EQ(Stack.Pop(), Index);
	}
	EXPECT_TRUE(Stack.IsEmpty());
	Stack.Empty();
	// Emptying falls back to the inline capacity, not to zero.
	EXPECT_GE(Stack.Max(), 64);
	// Arrays with different allocators convert into each other when the element type matches.
	const TArray<int32> Plain = TArray<int32, TInlineAllocator<4>>{1, 2};
	EXPECT_EQ(Plain, (TArray<int32>{1, 2}));
}

TEST(CoreArray, SortIsDeterministicAndDereferencesPointers)
{
	struct FItem
	{
		int32 Key;
		int32 Order;
	};
	TArray<FItem> Items = {{2, 0}, {1, 1}, {2, 2}, {1, 3}, {0, 4}};
	Items.Sort([](const FItem& A, const FItem& B) { return A.Key < B.Key; });
	// Sorted by key this gives 0, 1, 1, 2, 2, and equal keys keep their original order: 1 before
	// 3, and 0 before 2.
	const int32 ExpectedOrder[] = {4, 1, 3, 0, 2};
	for (int32 Index = 0; Index < Items.Num(); ++Index)
	{
		EXPECT_EQ(Items[Index].Order, ExpectedOrder[Index]);
	}
	int32 Three = 3, One = 1, Two = 2;
	TArray<int32*> Pointers = {&Three, &One, &Two};
	// Without a predicate, pointers are sorted by the values they point to, not by their
	// addresses.
	Pointers.Sort();
	EXPECT_EQ(Pointers[0], &One);
	EXPECT_EQ(Pointers[2], &Three);
	TArray<int32> Descending = {1, 3, 2};
	Descending.Sort(TGreater<>());
	EXPECT_EQ(Descending, (TArray<int32>{3, 2, 1}));
}

TEST(CoreArray, CopyMoveAndLifetimes)
{
	// Starts from a known value so that the totals below hold whatever used the type before.
	FCounted::Alive = 0;
	{
		TArray<FCounted> Source;
		for (int32 Index = 0; Index < 10; ++Index)
		{
			Source.Emplace(Index);
		}
		TArray<FCounted> Copy = Source;
		EXPECT_EQ(FCounted::Alive, 20);
		// The move takes over the elements instead of copying them: the total stays at 20 and the
		// source is left empty.
		TArray<FCounted> Moved = MoveTemp(Source);
		EXPECT_EQ(Source.Num(), 0);
		EXPECT_EQ(FCounted::Alive, 20);
		// Removes three elements from index 2, namely the values 2, 3 and 4, so 5 slides into
		// index 2.
		Moved.RemoveAt(2, 3);
		EXPECT_EQ(FCounted::Alive, 17);
		EXPECT_EQ(Moved[2].Value, 5);
		Copy.Empty();
		EXPECT_EQ(FCounted::Alive, 7);
		// The temporary is destroyed at the end of this statement, so the total rises by one only,
		// from 7 to 8.
		Moved.Insert(FCounted(100), 1);
		EXPECT_EQ(Moved[1].Value, 100);
		EXPECT_EQ(FCounted::Alive, 8);
	}
	EXPECT_EQ(FCounted::Alive, 0);
}

TEST(CoreArray, IteratorRemoveCurrent)
{
	TArray<int32> Values = {1, 2, 3, 4, 5, 6};
	for (auto It = Values.CreateIterator(); It; ++It)
	{
		if (*It % 2 == 0)
		{
			// The loop itself makes no adjustment after a removal; the iterator has to stay usable
			// for the ++It that follows.
			It.RemoveCurrent();
		}
	}
	EXPECT_EQ(Values, (TArray<int32>{1, 3, 5}));
	int32 Sum = 0;
	for (const int32 Value : Values)
	{
		Sum += Value;
	}
	EXPECT_EQ(Sum, 9);
}

TEST(CoreArrayDeathTest, BadIndexAndChangeDuringRangedForFailChecks)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	TArray<int32> Values = {1, 2};
	EXPECT_DEATH(Values[2] = 0, "Array index out of bounds");
	// The array must notice that it was modified while a ranged-for is walking it, as growth could
	// leave the loop reading freed storage.
	EXPECT_DEATH(
		{
			for (int32 Value : Values)
			{
				Values.Add(Value);
			}
		},
		"changed during ranged-for");
}

TEST(CoreMap, KeepsInsertionOrderAndReusesFreedSlots)
{
	TMap<FName, int32> Map;
	Map.Add(TEXT("CoreTest_One"), 1);
	Map.Add(TEXT("CoreTest_Two"), 2);
	Map.Add(TEXT("CoreTest_Three"), 3);
	// Name keys ignore case, so this replaces the value of the second pair: there are still three
	// keys, and the position and spelling of the first add remain.
	Map.Add(TEXT("coretest_two"), 22);
	TArray<FName> Keys;
	Map.GenerateKeyArray(Keys);
	ASSERT_EQ(Keys.Num(), 3);
	EXPECT_TRUE(Keys[1].ToString().Equals(TEXT("CoreTest_Two")));
	EXPECT_EQ(Map.FindRef(TEXT("CoreTest_Two")), 22);

	EXPECT_EQ(Map.Remove(TEXT("CoreTest_One")), 1);
	EXPECT_EQ(Map.Remove(TEXT("CoreTest_One")), 0);
	Map.Add(TEXT("CoreTest_Four"), 4);
	// The new pair takes the slot the removed one left.
	TArray<int32> Values;
	Map.GenerateValueArray(Values);
	EXPECT_EQ(Values, (TArray<int32>{4, 22, 3}));
	Map.Validate();
	// The reused slot left no hole, so compacting has to keep the order exactly as it is.
	Map.CompactStable();
	Map.Validate();
	Map.GenerateValueArray(Values);
	EXPECT_EQ(Values, (TArray<int32>{4, 22, 3}));
}

TEST(CoreMap, FindFormsAndFindOrAdd)
{
	TMap<int32, FString> Map;
	EXPECT_EQ(Map.Find(1), nullptr);
	// FindRef gives a default value for a missing key and, as the zero count below shows, does not
	// insert it.
	EXPECT_TRUE(Map.FindRef(1).IsEmpty());
	EXPECT_EQ(Map.Num(), 0);
	FString& Added = Map.FindOrAdd(1);
	EXPECT_TRUE(Added.IsEmpty());
	// The write goes through the reference into the map. It is done before the next insertion,
	// which could move the pairs.
	Added = TEXT("one");
	EXPECT_TRUE(Map.FindOrAdd(1).Equals(TEXT("one")));
	EXPECT_TRUE(Map.FindOrAdd(2, TEXT("two")).Equals(TEXT("two")));
	// The second argument is used only when the key is new, so "zwei" is ignored.
	EXPECT_TRUE(Map.FindOrAdd(2, TEXT("zwei")).Equals(TEXT("two")));
	EXPECT_TRUE(Map[2].Equals(TEXT("two")));
	EXPECT_TRUE(Map.Contains(1));
	ASSERT_NE(Map.Find(1), nullptr);
	EXPECT_TRUE(Map.Find(1)->Equals(TEXT("one")));
	// Searches by value and returns the key, the reverse of Find.
	const int32* Key = Map.FindKey(TEXT("two"));
	ASSERT_NE(Key, nullptr);
	EXPECT_EQ(*Key, 2);
	FString Removed;
	EXPECT_TRUE(Map.RemoveAndCopyValue(1, Removed));
	EXPECT_TRUE(Removed.Equals(TEXT("one")));
	Map.Emplace(3, TEXT("three"));
	int32 KeySum = 0;
	for (const TPair<int32, FString>& Pair : Map)
	{
		KeySum += Pair.Key;
	}
	// Key 1 was removed, so keys 2 and 3 are left.
	EXPECT_EQ(KeySum, 5);
	for (auto& [PairKey, PairValue] : Map)
	{
		PairValue += TEXT("!");
	}
	EXPECT_TRUE(Map[3].Equals(TEXT("three!")));
	for (auto It = Map.CreateIterator(); It; ++It)
	{
		if (It.Key() == 2)
		{
			It.RemoveCurrent();
		}
	}
	EXPECT_EQ(Map.Num(), 1);
	Map.Empty();
	EXPECT_TRUE(Map.IsEmpty());
}

TEST(CoreMapDeathTest, BracketOnAMissingKeyFailsACheck)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	TMap<int32, int32> Map;
	// Unlike std::map, the brackets do not insert a missing key; they require it to exist, even
	// for an assignment.
	EXPECT_DEATH(Map[5] = 1, "Key not found");
}

TEST(CoreMap, MatchesAReferenceUnderRandomEdits)
{
	// Seeded random edits against std::map; the map's bookkeeping is validated after every step.
	std::mt19937 Random(1234);
	TMap<int32, int32> Map;
	std::map<int32, int32> Reference;
	for (int32 Step = 0; Step < 3000; ++Step)
	{
		// 200 possible keys over 3000 steps make repeats common, so overwrites, removals and
		// reused slots occur often. The fixed seed replays the same edits on each run.
		const int32 Key = static_cast<int32>(Random() % 200);
		switch (Random() % 3)
		{
			case 0:
				Map.Add(Key, Step);
				Reference[Key] = Step;
				break;
			case 1:
				// Both sides return the number of removed pairs, 0 or 1, so removing an absent key
				// is compared too.
				EXPECT_EQ(Map.Remove(Key), static_cast<int32>(Reference.erase(Key)));
				break;
			default:
			{
				const int32* Found = Map.Find(Key);
				const auto It = Reference.find(Key);
				// An ASSERT, because the code below dereferences the std::map iterator, which must
				// not be done at the end position.
				ASSERT_EQ(Found != nullptr, It != Reference.end());
				if (Found)
				{
					EXPECT_EQ(*Found, It->second);
				}
			}
		}
		// Runs at steps 0, 100, 200 and so on up to 2900, with one more validation after the loop.
		if (Step % 100 == 0)
		{
			Map.Validate();
		}
	}
	EXPECT_EQ(Map.Num(), static_cast<int32>(Reference.size()));
	Map.Validate();
}

TEST(CoreSet, AddContainsRemoveArray)
{
	TSet<int32> Set;
	// Starts as true so that the first add has to write false for the check to pass.
	bool bAlreadyInSet = true;
	Set.Add(3, &bAlreadyInSet);
	EXPECT_FALSE(bAlreadyInSet);
	Set.Add(1);
	Set.Add(3, &bAlreadyInSet);
	EXPECT_TRUE(bAlreadyInSet);
	Set.Add(2);
	EXPECT_EQ(Set.Num(), 3);
	EXPECT_TRUE(Set.Contains(1));
	EXPECT_EQ(Set.Array(), (TArray<int32>{3, 1, 2}));
	EXPECT_EQ(Set.Remove(1), 1);
	EXPECT_EQ(Set.Remove(1), 0);
	EXPECT_FALSE(Set.Contains(1));
	int32 Sum = 0;
	for (const int32 Value : Set)
	{
		Sum += Value;
	}
	EXPECT_EQ(Sum, 5);
	// The set holds 3 and 2 by now, so it shares only 2 with the other set: the union has 3, 2 and
	// 9, and the difference leaves 3.
	const TSet<int32> Other = {2, 9};
	EXPECT_EQ(Set.Intersect(Other).Array(), (TArray<int32>{2}));
	EXPECT_EQ(Set.Union(Other).Num(), 3);
	EXPECT_EQ(Set.Difference(Other).Array(), (TArray<int32>{3}));
	Set.Validate();
	Set.Empty();
	EXPECT_TRUE(Set.IsEmpty());
}

TEST(CoreSet, KeysOfEveryHashedKind)
{
	int32 Object = 0;
	TSet<const void*> Pointers = {&Object, nullptr};
	EXPECT_TRUE(Pointers.Contains(&Object));
	TSet<ECoreTestKind> Kinds = {ECoreTestKind::A, ECoreTestKind::C};
	EXPECT_TRUE(Kinds.Contains(ECoreTestKind::C));
	EXPECT_FALSE(Kinds.Contains(ECoreTestKind::B));
	TSet<FString> Strings = {TEXT("Flesh")};
	// Equality ignores case for strings, so the hash has to as well, or the lookup would search
	// the wrong bucket.
	EXPECT_TRUE(Strings.Contains(TEXT("FLESH")));
	TMap<uint64, int32> Wide;
	// This key has its low 32 bits all zero, so it is found only if the full 64-bit value is
	// compared.
	Wide.Add(1ull << 40, 1);
	EXPECT_EQ(Wide.FindRef(1ull << 40), 1);
}

TEST(CoreTemplates, FunctionsOptionalsPointersFlags)
{
	TFunction<int32(int32)> Doubler;
	EXPECT_FALSE(Doubler.IsSet());
	EXPECT_FALSE(static_cast<bool>(Doubler));
	Doubler = [](int32 Value) { return Value * 2; };
	EXPECT_TRUE(Doubler.IsSet());
	EXPECT_EQ(Doubler(4), 8);

	TUniquePtr<int32> Owned = MakeUnique<int32>(5);
	// The lambda owns a unique pointer and so cannot be copied, which TUniqueFunction accepts
	// because it only moves its callable.
	TUniqueFunction<int32()> MoveOnly = [Captured = MoveTemp(Owned)]() { return *Captured; };
	EXPECT_EQ(MoveOnly(), 5);
	TUniqueFunction<int32()> Taken = MoveTemp(MoveOnly);
	EXPECT_FALSE(MoveOnly.IsSet());
	EXPECT_EQ(Taken(), 5);

	TOptional<int32> Maybe;
	EXPECT_FALSE(Maybe.IsSet());
	EXPECT_EQ(Maybe.Get(7), 7);
	Maybe = 3;
	EXPECT_EQ(Maybe.GetValue(), 3);

	TSharedPtr<FString> Shared = MakeShared<FString>(TEXT("shared"));
	TWeakPtr<FString> Weak = Shared;
	// The pinned pointer is a temporary that is gone after this statement, so Shared holds the
	// only strong reference when it is reset.
	EXPECT_TRUE(Weak.Pin().IsValid());
	Shared.Reset();
	EXPECT_FALSE(Weak.IsValid());
	EXPECT_FALSE(Weak.Pin().IsValid());

	enum class ECoreTestFlags : uint8
	{
		None = 0,
		First = 1 << 0,
		Second = 1 << 1,
	};
	struct FLocal
	{
	};
	// The value 3 is First and Second combined; the cast is needed because this local enum has no
	// bitwise operators.
	const ECoreTestFlags Both = static_cast<ECoreTestFlags>(3);
	EXPECT_TRUE(EnumHasAnyFlags(Both, ECoreTestFlags::Second));
	EXPECT_TRUE(EnumHasAllFlags(Both, ECoreTestFlags::First));
	const int32 Numbers[] = {1, 2, 3};
	EXPECT_EQ(UE_ARRAY_COUNT(Numbers), 3u);
	EXPECT_EQ(ARRAY_COUNT(Numbers), 3u);
	int32 A = 1, B = 2;
	Swap(A, B);
	EXPECT_EQ(A, 2);
	const TTuple<int32, FString> Tuple = MakeTuple(4, FString(TEXT("four")));
	EXPECT_EQ(Tuple.Get<0>(), 4);
	TEnumAsByte<ECoreTestKind> Byte = ECoreTestKind::B;
	EXPECT_EQ(Byte.GetValue(), ECoreTestKind::B);
	// Checked at compile time: the wrapper must add nothing to the one-byte enum.
	static_assert(sizeof(TEnumAsByte<ECoreTestKind>) == 1);
	TArray<int32> ForView = {1, 2, 3};
	const TArrayView<const int32> View = ForView;
	EXPECT_EQ(View.Num(), 3);
	EXPECT_TRUE(View.Contains(2));
}

// Declared at namespace scope because the macro below defines operator functions, which cannot be
// done inside a function body.
enum class ECoreTestBits : uint32
{
	None = 0,
	A = 1,
	B = 2,
};
ENUM_CLASS_FLAGS(ECoreTestBits)

TEST(CoreTemplates, EnumClassFlagsOperators)
{
	// The value goes from 3 to 2 when A is masked out, back to 3 when A is added, and ends at 1
	// when B is removed.
	ECoreTestBits Bits = ECoreTestBits::A | ECoreTestBits::B;
	EXPECT_TRUE(EnumHasAllFlags(Bits, ECoreTestBits::A | ECoreTestBits::B));
	Bits &= ~ECoreTestBits::A;
	EXPECT_FALSE(EnumHasAnyFlags(Bits, ECoreTestBits::A));
	EXPECT_TRUE(!(Bits & ECoreTestBits::A));
	EnumAddFlags(Bits, ECoreTestBits::A);
	EnumRemoveFlags(Bits, ECoreTestBits::B);
	EXPECT_EQ(Bits, ECoreTestBits::A);
}

// The _GetRef forms grow the array before returning a reference: the reference must point into the new storage,
// including the first add into an empty array and an add that reallocates.
TEST(CoreArray, GetRefFormsReferToTheNewStorage)
{
	for (int32 Start : {0, 1, 4, 16})
	{
		TArray<FString> Strings;
		for (int32 Index = 0; Index < Start; ++Index)
		{
			Strings.Add(FString::FromInt(Index));
		}
		// Drops the spare capacity so that the next add has to allocate, the case where a
		// reference to the old storage would go wrong.
		Strings.Shrink();
		FString& Defaulted = Strings.AddDefaulted_GetRef();
		Defaulted = TEXT("defaulted");
		FString& Added = Strings.Add_GetRef(FString(TEXT("added")));
		FString& Emplaced = Strings.Emplace_GetRef(TEXT("emplaced"));
		EXPECT_EQ(&Emplaced, &Strings.Last());
		EXPECT_TRUE(Added.Equals(TEXT("added")));
		// The loop filled indices 0 to Start - 1, so the defaulted element sits at Start; for a
		// start of 4 that is index 4.
		EXPECT_TRUE(Strings[Start].Equals(TEXT("defaulted")));
		EXPECT_TRUE(Strings[Start + 1].Equals(TEXT("added")));

		TArray<int32> Numbers;
		Numbers.SetNum(Start);
		Numbers.Shrink();
		int32& Zeroed = Numbers.AddZeroed_GetRef();
		// Comparing addresses, not values, shows that the reference is the element now stored in
		// the array and not a stale copy.
		EXPECT_EQ(&Zeroed, &Numbers.Last());
		EXPECT_EQ(Zeroed, 0);
	}
}
