/*
 * Checks FString and the FCString helpers: formatting, comparison, searching, cutting, splitting,
 * number conversion and hashing. Many tests build a table of actual and expected texts first and
 * then compare them in a loop that prints both on failure. The rule behind much of the file is
 * that operators, searches and hashes ignore case by default while Equals respects it, so the
 * loops use Equals to catch wrong capitals.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
	struct FPrintfCase
	{
		FString Expected;
		FString Actual;
	};
} // namespace

TEST(CoreString, PrintfFormatsLikePrintf)
{
	const FString Name(TEXT("TKVSplat"));
	// %02d sets a least width, not a limit: 7 becomes 07 but 100 stays 100. %.0f rounds, so 1.5
	// gives 2 and -3.7 gives -4. The last value does not fit in 32 bits and needs %lld.
	const FPrintfCase Cases[] = {
		{TEXT("TKVSplat_Chunk07"), FString::Printf(TEXT("%s_Chunk%02d"), *Name, 7)},
		{TEXT("TKVSplat_Chunk100"), FString::Printf(TEXT("%s_Chunk%02d"), *Name, 100)},
		{TEXT("Footstep_03"), FString::Printf(TEXT("%s_%02d"), TEXT("Footstep"), 3)},
		{TEXT("/Game/TKVDemo/Audio/Hit.Hit"),
		 FString::Printf(TEXT("/Game/TKVDemo/Audio/%s.%s"), TEXT("Hit"), TEXT("Hit"))},
		{TEXT("3 / 10"), FString::Printf(TEXT("%d / %d"), 3, 10)},
		{TEXT("2"), FString::Printf(TEXT("%.0f"), 1.5)},
		{TEXT("-4"), FString::Printf(TEXT("%.0f"), -3.7f)},
		{TEXT("100%"), FString::Printf(TEXT("%d%%"), 100)},
		{TEXT("9000000000"), FString::Printf(TEXT("%lld"), 9000000000LL)},
	};
	for (const FPrintfCase& Case : Cases)
	{
		// operator== would accept a result with the wrong capitals, so the comparison asks for
		// case sensitivity.
		EXPECT_TRUE(Case.Actual.Equals(Case.Expected, ESearchCase::CaseSensitive))
			<< *Case.Actual << " vs " << *Case.Expected;
	}
}

TEST(CoreString, PrintfHasNoLengthLimit)
{
	const FString Long = FString::ChrN(5000, 'x');
	const FString Result = FString::Printf(TEXT("[%s]"), *Long);
	// 5000 characters plus two brackets make 5002, so the closing bracket sits at index 5001.
	// Checking it shows that the end was not cut off.
	EXPECT_EQ(Result.Len(), 5002);
	EXPECT_EQ(Result[0], '[');
	EXPECT_EQ(Result[5001], ']');
}

TEST(CoreString, PrintfKeepsFormatCharactersInArguments)
{
	// A name that looks like a format must come out as it is when passed as an argument.
	const FString Tricky(TEXT("%s%d%n"));
	// Only the first argument is read as a format. Had Tricky been read as one, %n would have
	// tried to write through a pointer.
	EXPECT_TRUE(
		FString::Printf(TEXT("TKV Rerovez, %s: %s"), *Tricky, TEXT("x")).Equals(TEXT("TKV Rerovez, %s%d%n: x")));
}

TEST(CoreString, EqualityIgnoresCaseAndEqualsChooses)
{
	const FString Move(TEXT("Move"));
	EXPECT_TRUE(Move == FString(TEXT("MOVE")));
	EXPECT_TRUE(Move == TEXT("move"));
	EXPECT_TRUE(TEXT("mOvE") == Move);
	EXPECT_FALSE(Move != FString(TEXT("move")));
	EXPECT_TRUE(Move != TEXT("Mov"));
	// Equals is case-sensitive unless told otherwise, the opposite of operator== above.
	EXPECT_FALSE(Move.Equals(TEXT("move")));
	EXPECT_TRUE(Move.Equals(TEXT("move"), ESearchCase::IgnoreCase));
	EXPECT_TRUE(Move.Equals(TEXT("Move"), ESearchCase::CaseSensitive));
	// Without case, a sorts before b. By character code 'a' is 97 and 'B' is 66, so the sign
	// flips.
	EXPECT_LT(FString(TEXT("a")).Compare(TEXT("B"), ESearchCase::IgnoreCase), 0);
	EXPECT_GT(FString(TEXT("a")).Compare(TEXT("B"), ESearchCase::CaseSensitive), 0);
	// operator< ignores case; by character code "Banana" would come first.
	EXPECT_TRUE(FString(TEXT("apple")) < FString(TEXT("Banana")));
}

TEST(CoreString, SearchDefaultsIgnoreCase)
{
	const FString ComponentName(TEXT("NS_PC_Splat_Chunk00"));
	EXPECT_TRUE(ComponentName.Contains(TEXT("ns_pc")));
	EXPECT_FALSE(ComponentName.Contains(TEXT("ns_pc"), ESearchCase::CaseSensitive));
	EXPECT_TRUE(FString(TEXT("MyBackgroundSphere")).Contains(TEXT("BACKGROUNDSPHERE")));
	EXPECT_TRUE(ComponentName.StartsWith(TEXT("ns_")));
	EXPECT_TRUE(ComponentName.EndsWith(TEXT("CHUNK00")));
	EXPECT_FALSE(ComponentName.EndsWith(TEXT("CHUNK00"), ESearchCase::CaseSensitive));
	EXPECT_EQ(ComponentName.Find(TEXT("chunk")), 12);
	// The dots are at 1 and 3, and a search from the end returns the later one, still counted from
	// the start of the text.
	EXPECT_EQ(FString(TEXT("a.b.c")).Find(TEXT("."), ESearchCase::IgnoreCase, ESearchDir::FromEnd), 3);
	EXPECT_EQ(FString(TEXT("a.b.c")).Find(TEXT("x")), INDEX_NONE);
	// Starting at 1 passes over the match at 0. The result 3 is an index into the whole text, not
	// an offset from the start position.
	EXPECT_EQ(FString(TEXT("abcabc")).Find(TEXT("abc"), ESearchCase::IgnoreCase, ESearchDir::FromStart, 1), 3);
	EXPECT_TRUE(FString(TEXT("abc")).Contains(TEXT("")));
}

TEST(CoreString, PiecesClampToTheString)
{
	const FString Text(TEXT("Hello"));
	struct FCase
	{
		FString Actual;
		const TCHAR* Expected;
	};
	// Counts outside the text are clamped: too large takes everything, negative takes nothing, and
	// a start past the end gives an empty text. LeftChop(2) keeps the left part and drops two
	// characters from the end (Hel), while RightChop(2) drops them from the front (llo). Replace
	// ignores case by default, so it also changes the X.
	const FCase Cases[] = {
		{Text.Left(2), TEXT("He")},
		{Text.Left(10), TEXT("Hello")},
		{Text.Left(-1), TEXT("")},
		{Text.Right(3), TEXT("llo")},
		{Text.Right(10), TEXT("Hello")},
		{Text.Mid(1, 3), TEXT("ell")},
		{Text.Mid(3), TEXT("lo")},
		{Text.Mid(7, 2), TEXT("")},
		{Text.LeftChop(2), TEXT("Hel")},
		{Text.LeftChop(9), TEXT("")},
		{Text.RightChop(2), TEXT("llo")},
		{Text.RightChop(9), TEXT("")},
		{FString(TEXT("  a b \t\n")).TrimStartAndEnd(), TEXT("a b")},
		{FString(TEXT("aXbxc")).Replace(TEXT("x"), TEXT("-")), TEXT("a-b-c")},
		{FString(TEXT("aXbxc")).Replace(TEXT("x"), TEXT("-"), ESearchCase::CaseSensitive), TEXT("aXb-c")},
		{Text.ToUpper(), TEXT("HELLO")},
		{Text.ToLower(), TEXT("hello")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(Case.Actual.Equals(Case.Expected)) << *Case.Actual << " vs " << Case.Expected;
	}
}

TEST(CoreString, SplitAndParseIntoArray)
{
	FString Left;
	FString Right;
	// The cut is at the first separator, and later ones stay in the right part. With FromEnd,
	// below, it is at the last.
	EXPECT_TRUE(FString(TEXT("Key=Value=More")).Split(TEXT("="), &Left, &Right));
	EXPECT_TRUE(Left.Equals(TEXT("Key")));
	EXPECT_TRUE(Right.Equals(TEXT("Value=More")));
	EXPECT_TRUE(FString(TEXT("a/b/c")).Split(TEXT("/"), &Left, &Right, ESearchCase::IgnoreCase, ESearchDir::FromEnd));
	EXPECT_TRUE(Left.Equals(TEXT("a/b")));
	EXPECT_TRUE(Right.Equals(TEXT("c")));
	EXPECT_FALSE(FString(TEXT("abc")).Split(TEXT("="), &Left, &Right));

	TArray<FString> Parts;
	EXPECT_EQ(FString(TEXT("a,,b,")).ParseIntoArray(Parts, TEXT(","), true), 2);
	EXPECT_TRUE(Parts[1].Equals(TEXT("b")));
	// The text has four pieces: a, empty, b, empty. Culling above left two. Parts is not cleared
	// between the calls, and its empty second element shows that a call replaces the old content.
	EXPECT_EQ(FString(TEXT("a,,b,")).ParseIntoArray(Parts, TEXT(","), false), 4);
	EXPECT_TRUE(Parts[1].IsEmpty());
	// A run of blanks counts as one separator, and blanks at the ends add no empty pieces.
	EXPECT_EQ(FString(TEXT(" one  two\tthree ")).ParseIntoArrayWS(Parts), 3);
	EXPECT_TRUE(Parts[2].Equals(TEXT("three")));
	// \r\n counts as one line break, and the blank line between l2 and l3 is dropped. Join below
	// uses the Parts left by this call.
	EXPECT_EQ(FString(TEXT("l1\r\nl2\n\nl3")).ParseIntoArrayLines(Parts), 3);
	EXPECT_TRUE(Parts[1].Equals(TEXT("l2")));
	EXPECT_TRUE(FString::Join(Parts, TEXT("+")).Equals(TEXT("l1+l2+l3")));
}

TEST(CoreString, NumbersToText)
{
	struct FCase
	{
		FString Actual;
		const TCHAR* Expected;
	};
	// SanitizeFloat keeps at least one decimal unless the second argument lowers that, so 3.0 with
	// 0 gives 3. A float 0.1 must not show its rounding error. LexToString on a float writes six
	// decimals.
	const FCase Cases[] = {
		{FString::FromInt(-42), TEXT("-42")},
		{FString::SanitizeFloat(1.0), TEXT("1.0")},
		{FString::SanitizeFloat(0.5), TEXT("0.5")},
		{FString::SanitizeFloat(2.25), TEXT("2.25")},
		{FString::SanitizeFloat(3.0, 0), TEXT("3")},
		{FString::SanitizeFloat(0.1f), TEXT("0.1")},
		{LexToString(7), TEXT("7")},
		{LexToString(true), TEXT("true")},
		{LexToString(1.5f), TEXT("1.500000")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(Case.Actual.Equals(Case.Expected)) << *Case.Actual << " vs " << Case.Expected;
	}
	EXPECT_EQ(FCString::Atoi(TEXT("58")), 58);
	// Parsing stops at the first character that is not part of a number; with no digits at all the
	// result is 0.
	EXPECT_EQ(FCString::Atoi(TEXT("12abc")), 12);
	EXPECT_EQ(FCString::Atoi(TEXT("abc")), 0);
	// A value too large for int32 stops at the largest one instead of wrapping.
	EXPECT_EQ(FCString::Atoi(TEXT("99999999999")), 2147483647);
	EXPECT_EQ(FCString::Atoi(nullptr), 0);
	EXPECT_FLOAT_EQ(FCString::Atof(TEXT("0.25x")), 0.25f);
	EXPECT_EQ(FCString::Stricmp(TEXT("ABC"), TEXT("abc")), 0);
	EXPECT_EQ(FCString::Strlen(nullptr), 0);
	EXPECT_TRUE(FCString::ToBool(TEXT("True")));
	EXPECT_TRUE(FCString::ToBool(TEXT("1")));
	EXPECT_FALSE(FCString::ToBool(TEXT("off")));
}

TEST(CoreString, HashFollowsCaseInsensitiveEquality)
{
	EXPECT_EQ(GetTypeHash(FString(TEXT("Intensity"))), GetTypeHash(FString(TEXT("INTENSITY"))));
	TMap<FString, int32> Map;
	Map.Add(TEXT("Intensity"), 1);
	// The key equals the one already present, so Add replaces its value: one entry, now holding 2.
	Map.Add(TEXT("intensity"), 2);
	EXPECT_EQ(Map.Num(), 1);
	EXPECT_EQ(Map.FindRef(TEXT("INTENSITY")), 2);
}

TEST(CoreString, ConcatenationAndConversions)
{
	FString Path(TEXT("/Game"));
	Path /= TEXT("Maps");
	// The operator leaves exactly one slash at the joint, whether or not the right side brings its
	// own.
	Path /= TEXT("/Demo");
	EXPECT_TRUE(Path.Equals(TEXT("/Game/Maps/Demo")));
	const FString Joined = FString(TEXT("a")) + TEXT("b") + FString(TEXT("c")) + 'd';
	EXPECT_TRUE(Joined.Equals(TEXT("abcd")));
	EXPECT_EQ(Joined.ToStdString(), std::string("abcd"));
	const FString FromNull(static_cast<const TCHAR*>(nullptr));
	EXPECT_TRUE(FromNull.IsEmpty());
	// Dereferencing an empty string still gives a valid pointer to an empty text, so it can go
	// straight to functions that expect a C string.
	EXPECT_STREQ(*FromNull, "");
	FString Appended;
	Appended.Appendf(TEXT("%d-%s"), 5, TEXT("x"));
	EXPECT_TRUE(Appended.Equals(TEXT("5-x")));
}
