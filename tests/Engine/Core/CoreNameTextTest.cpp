/*
 * Checks FName and FText through their public interface. The FName tests work on one name table
 * shared by the whole program, which keeps what earlier tests put in, so they use texts with their
 * own prefix and judge growth by the difference between two counts. Several depend on order: the
 * spelling made first is the one read back, and a find succeeds only after a normal construction
 * has added the text. Two tests add names from eight threads and compare results after joining
 * them. The FText tests cover case-sensitive equality, number grouping and argument substitution.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(CoreName, ComparesAndHashesWithoutCase)
{
	const FName Lower(TEXT("coretest_pulse"));
	const FName Upper(TEXT("CORETEST_PULSE"));
	EXPECT_EQ(Lower, Upper);
	EXPECT_EQ(GetTypeHash(Lower), GetTypeHash(Upper));
	EXPECT_TRUE(Lower == TEXT("CoreTest_Pulse"));
	// A trailing digit belongs to the text, so this is another name and not a variant of Lower.
	EXPECT_NE(Lower, FName(TEXT("coretest_pulse0")));
	// The set finds a third spelling only if hash and equality ignore case in the same way.
	TSet<FName> Names;
	Names.Add(Lower);
	EXPECT_TRUE(Names.Contains(FName(TEXT("CoreTest_PULSE"))));
}

TEST(CoreName, KeepsTheFirstSpelling)
{
	// First must be made before Second. If another test had already made this name with other
	// capitals, that spelling would come back and both checks would fail.
	const FName First(TEXT("CoreTest_ShadowOpacity"));
	const FName Second(TEXT("coretest_shadowopacity"));
	EXPECT_TRUE(Second.ToString().Equals(TEXT("CoreTest_ShadowOpacity"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(First.ToString().Equals(TEXT("CoreTest_ShadowOpacity"), ESearchCase::CaseSensitive));
}

TEST(CoreName, NoneForms)
{
	EXPECT_TRUE(FName().IsNone());
	EXPECT_TRUE(FName(TEXT("")).IsNone());
	// The cast gives the null a pointer type, so the text constructor is chosen.
	EXPECT_TRUE(FName(static_cast<const TCHAR*>(nullptr)).IsNone());
	EXPECT_TRUE(FName(TEXT("none")) == NAME_None);
	const FName FromEnum = NAME_None;
	EXPECT_EQ(FromEnum, FName());
	EXPECT_TRUE(FName().ToString().Equals(TEXT("None")));
	EXPECT_FALSE(FName(TEXT("CoreTest_Something")).IsNone());
}

TEST(CoreName, FindOnlyLookupNeverAdds)
{
	const int32 NamesBefore = FName::GetNumNames();
	// This text must not be made anywhere else in the program, or the find would succeed.
	const FName Missing(TEXT("CoreTest_NeverMadeBefore_9f3a"), FNAME_Find);
	EXPECT_TRUE(Missing.IsNone());
	EXPECT_EQ(FName::GetNumNames(), NamesBefore);
	// Still not there on a second find: the first lookup did not add it.
	EXPECT_TRUE(FName(TEXT("coretest_nevermadebefore_9F3A"), FNAME_Find).IsNone());

	const FName Made(TEXT("CoreTest_MI_SplatBase"));
	// Made was constructed without FNAME_Find and so was added; the find then returns it under its
	// original spelling.
	const FName Found(TEXT("coretest_mi_splatbase"), FNAME_Find);
	EXPECT_EQ(Found, Made);
	EXPECT_TRUE(Found.ToString().Equals(TEXT("CoreTest_MI_SplatBase"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(FName(FString(TEXT("CoreTest_MI_SplatBase")), FNAME_Find) == Made);
}

TEST(CoreName, ThreadSafeTable)
{
	std::vector<std::thread> Threads;
	// Sized before the threads start, so each thread writes its own element without a lock and
	// nothing reallocates.
	std::vector<uint32> Indices(8);
	for (int32 ThreadIndex = 0; ThreadIndex < 8; ++ThreadIndex)
	{
		Threads.emplace_back(
			[&Indices, ThreadIndex]()
			{
				for (int32 Index = 0; Index < 200; ++Index)
				{
					// The temporary is made only for its effect on the table: eight threads race
					// to add the same 200 names.
					FName(*FString::Printf(TEXT("CoreTest_Thread_%d"), Index));
				}
				Indices[static_cast<SIZE_T>(ThreadIndex)] = FName(TEXT("CoreTest_Thread_7")).GetComparisonIndex();
			});
	}
	// Joining comes before reading Indices; it is also required because destroying a joinable
	// std::thread ends the program.
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
	for (uint32 Index : Indices)
	{
		EXPECT_EQ(Index, Indices[0]);
	}
}

// Readers look names up while writers add thousands (past a chunk of the table): every name reads back its own
// spelling and one index, whichever thread made it first.
TEST(CoreName, LookupsRaceWithAdds)
{
	constexpr int32 NumThreads = 8;
	constexpr int32 NamesPerThread = 3000;
	const int32 NamesBefore = FName::GetNumNames();
	std::vector<std::thread> Threads;
	std::vector<std::vector<uint32>> Seen(NumThreads);
	for (int32 ThreadIndex = 0; ThreadIndex < NumThreads; ++ThreadIndex)
	{
		Threads.emplace_back(
			[&Seen, ThreadIndex]()
			{
				for (int32 Index = 0; Index < NamesPerThread; ++Index)
				{
					// Half the names are shared by all threads, half are the thread's own.
					const FString Text = Index % 2 == 0
											 ? FString::Printf(TEXT("CoreTest_Race_Shared_%d"), Index)
											 : FString::Printf(TEXT("CoreTest_Race_%d_%d"), ThreadIndex, Index);
					const FName Name(*Text);
					EXPECT_EQ(Name.ToString(), Text);
					EXPECT_EQ(FName(*Text.ToUpper(), FNAME_Find), Name);
					// One push per pass keeps the position equal to Index, which the comparison
					// after the joins relies on. Each thread touches only its own inner vector.
					Seen[size_t(ThreadIndex)].push_back(Name.GetComparisonIndex());
				}
			});
	}
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
	for (int32 ThreadIndex = 1; ThreadIndex < NumThreads; ++ThreadIndex)
	{
		// Steps of two visit the shared names only; odd positions hold names that differ by
		// thread.
		for (int32 Index = 0; Index < NamesPerThread; Index += 2)
		{
			EXPECT_EQ(Seen[size_t(ThreadIndex)][size_t(Index)], Seen[0][size_t(Index)]);
		}
	}
	// 1500 shared names plus 8 * 1500 own names make 13500. This holds only if none of them was in
	// the table when NamesBefore was read.
	EXPECT_EQ(FName::GetNumNames() - NamesBefore, NamesPerThread / 2 + NumThreads * NamesPerThread / 2);
}

TEST(CoreName, OrdersAlphabetically)
{
	TArray<FName> Names = {FName(TEXT("CoreTest_b")), FName(TEXT("CoreTest_C")), FName(TEXT("CoreTest_a"))};
	// The names are made in the order b, C, a, so sorting by age would fail. A case-sensitive sort
	// would fail too, as it puts C before a.
	Names.Sort([](const FName& A, const FName& B) { return A.LexicalLess(B); });
	EXPECT_TRUE(Names[0] == TEXT("CoreTest_a"));
	EXPECT_TRUE(Names[2] == TEXT("CoreTest_c"));
}

TEST(CoreText, BasicsAndEquality)
{
	const FText Headline = FText::FromString(TEXT("Objective"));
	EXPECT_TRUE(Headline.ToString().Equals(TEXT("Objective")));
	EXPECT_FALSE(Headline.IsEmpty());
	EXPECT_TRUE(Headline.EqualTo(FText::FromString(TEXT("Objective"))));
	// Unlike FName, FText's EqualTo tells capitals apart.
	EXPECT_FALSE(Headline.EqualTo(FText::FromString(TEXT("objective"))));
	EXPECT_TRUE(Headline.EqualToCaseIgnored(FText::FromString(TEXT("objective"))));
	EXPECT_TRUE(FText().IsEmpty());
	EXPECT_TRUE(FText::GetEmpty().IsEmpty());
	EXPECT_TRUE(FText().EqualTo(FText::GetEmpty()));
	EXPECT_TRUE(FText::FromString(TEXT(" \t")).IsEmptyOrWhitespace());
	EXPECT_TRUE(FText::FromName(FName(TEXT("CoreTest_Headline"))).ToString().Equals(TEXT("CoreTest_Headline")));
	EXPECT_TRUE(NSLOCTEXT("Demo", "Key", "Find the exit").ToString().Equals(TEXT("Find the exit")));
// LOCTEXT takes its namespace from this macro, so it must be defined before the use.
#define LOCTEXT_NAMESPACE "CoreTest"
	EXPECT_TRUE(LOCTEXT("Key", "Scan").ToString().Equals(TEXT("Scan")));
#undef LOCTEXT_NAMESPACE
}

TEST(CoreText, NumbersAndFormat)
{
	struct FCase
	{
		FText Actual;
		const TCHAR* Expected;
	};
	// Fractions keep at most three digits and lose trailing zeros: 1/3 gives 0.333 and 2.0 gives
	// 2. Placeholders go by index and not by position, and one without an argument, such as {2}
	// with two arguments given, stays in the text as it is.
	const FCase Cases[] = {
		{FText::AsNumber(5), TEXT("5")},
		{FText::AsNumber(-1234567), TEXT("-1,234,567")},
		{FText::AsNumber(1234.5), TEXT("1,234.5")},
		{FText::AsNumber(1.0f / 3.0f), TEXT("0.333")},
		{FText::AsNumber(2.0), TEXT("2")},
		{FText::Format(FText::FromString(TEXT("{0} / {1}")), 3, FText::AsNumber(10)), TEXT("3 / 10")},
		{FText::Format(FText::FromString(TEXT("{1}{0}{2}")), FText::FromString(TEXT("a")),
					   FText::FromString(TEXT("b"))),
		 TEXT("ba{2}")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(Case.Actual.ToString().Equals(Case.Expected)) << *Case.Actual.ToString() << " vs " << Case.Expected;
	}
}
