/*
 * Pins down how switches, key=value pairs, booleans and tokens are read from a command-line
 * string, and how the process-wide command line is stored and rebuilt from argv. The parse tests
 * hand literal streams straight to FParse and share no state. The set-and-append test changes the
 * global FCommandLine, so it resets it at both ends. Readers return whether the key or token was
 * found and write the result to an out parameter.
 */
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"
#include "Containers/UnrealString.h"

#include <gtest/gtest.h>

namespace
{
	struct FParamCase
	{
		const char* Stream;
		bool bExpected;
	};

	class ParseParamTest : public ::testing::TestWithParam<FParamCase>
	{
	};

	// The engine's switch rules for the name "showstats".
	const FParamCase ParamCases[] = {
		{"-showstats", true},
		{"/SHOWSTATS", true},
		{"a -showstats b", true},
		{"\t-showstats", true},
		{"-showstatsX", false},
		{"-showstats1", false},
		{"-showstats=1", false},
		{"x-showstats", false},
		{"--showstats", false},
		{"\"-showstats\"", false},
		{"\"a b\" -showstats", true},
		{"-ShowStats\n", true},
		{"-other -showstats", true},
		{"-showstat", false},
		{"\"unterminated -showstats", false},
		{"", false},
	};
} // namespace

TEST_P(ParseParamTest, FollowsEngineSwitchRules)
{
	const FParamCase& Case = GetParam();
	// The brackets keep tabs, newlines and the empty stream visible in a failure message.
	EXPECT_EQ(FParse::Param(Case.Stream, "showstats"), Case.bExpected) << "stream: [" << Case.Stream << "]";
}

INSTANTIATE_TEST_SUITE_P(Table, ParseParamTest, ::testing::ValuesIn(ParamCases));

TEST(ParseParam, NullAndEmptyInputsAreFalse)
{
	EXPECT_FALSE(FParse::Param(nullptr, "showstats"));
	EXPECT_FALSE(FParse::Param("-showstats", nullptr));
	EXPECT_FALSE(FParse::Param("-showstats", ""));
	// The dash here has no name after it, so an empty name could match if it were compared like
	// any other; it must still be refused.
	EXPECT_FALSE(FParse::Param("- ", ""));
}

TEST(ParseValue, ReadsStringsNumbersAndBools)
{
	const TCHAR* Stream = "Level -frames=120 -fps=30.5 -name=\"Dusk vale\" -bFlag=yes -maxfps=99";

	int32 Frames = -1;
	EXPECT_TRUE(FParse::Value(Stream, "frames=", Frames));
	EXPECT_EQ(Frames, 120);

	float Fps = 0.f;
	// Asked for in capitals while the stream has lower case: keys match without regard to case.
	EXPECT_TRUE(FParse::Value(Stream, "FPS=", Fps));
	EXPECT_FLOAT_EQ(Fps, 30.5f);

	FString Name;
	EXPECT_TRUE(FParse::Value(Stream, "name=", Name));
	EXPECT_STREQ(*Name, "Dusk vale");

	bool bFlag = false;
	EXPECT_TRUE(FParse::Bool(Stream, "bFlag=", bFlag));
	EXPECT_TRUE(bFlag);

	// A missing key leaves the caller's value alone, so a default such as 7 can be set beforehand.
	int32 Missing = 7;
	EXPECT_FALSE(FParse::Value(Stream, "seed=", Missing));
	EXPECT_EQ(Missing, 7);
}

TEST(ParseValue, MatchesWholeKeysOnly)
{
	// "fps=" must not be read out of "maxfps=".
	int32 Fps = -1;
	EXPECT_FALSE(FParse::Value("-maxfps=99", "fps=", Fps));
	EXPECT_EQ(Fps, -1);
	// A key inside a quoted stretch is text, not a key.
	EXPECT_FALSE(FParse::Value("\"-fps=5\"", "fps=", Fps));
}

TEST(ParseValue, StopsAtSeparatorsUnlessTold)
{
	// By default a comma ends the value, giving "a". With the last argument false the comma is
	// kept and the space ends it, giving "a,b".
	FString Value;
	EXPECT_TRUE(FParse::Value("-list=a,b c", "list=", Value));
	EXPECT_STREQ(*Value, "a");
	EXPECT_TRUE(FParse::Value("-list=a,b c", "list=", Value, false));
	EXPECT_STREQ(*Value, "a,b");
}

TEST(ParseValue, NumbersParseLikeAtoi)
{
	// A key that is present counts as found whatever follows it: abc gives 0, -42x stops at the x,
	// and 99999999999 is clamped to INT32_MAX instead of wrapping.
	int32 Value = -1;
	EXPECT_TRUE(FParse::Value("-seed=abc", "seed=", Value));
	EXPECT_EQ(Value, 0);
	EXPECT_TRUE(FParse::Value("-seed=-42x", "seed=", Value));
	EXPECT_EQ(Value, -42);
	EXPECT_TRUE(FParse::Value("-seed=99999999999", "seed=", Value));
	EXPECT_EQ(Value, INT32_MAX);
}

TEST(ParseBool, WordsAndNumbers)
{
	struct FCase
	{
		const char* Stream;
		bool bExpected;
	};
	const FCase Cases[] = {{"-b=true", true}, {"-b=False", false}, {"-b=ON", true}, {"-b=no", false},
						   {"-b=1", true},	  {"-b=0", false},	   {"-b=2", true}};
	for (const FCase& Case : Cases)
	{
		// Starts as the opposite of the expected value, so the check passes only if Bool wrote its
		// result.
		bool bValue = !Case.bExpected;
		EXPECT_TRUE(FParse::Bool(Case.Stream, "b=", bValue)) << Case.Stream;
		EXPECT_EQ(bValue, Case.bExpected) << Case.Stream;
	}
	bool bUntouched = true;
	EXPECT_FALSE(FParse::Bool("-c=0", "b=", bUntouched));
	EXPECT_TRUE(bUntouched);
}

TEST(ParseToken, ReadsWordsAndQuotedTokens)
{
	// Token moves Cursor past what it reads, so the calls walk one string: the bare word, the
	// quoted pair without its quotes, c, then false at the end.
	const TCHAR* Cursor = "  r.ScreenPercentage  \"a b\" c";
	FString Token;
	ASSERT_TRUE(FParse::Token(Cursor, Token));
	EXPECT_STREQ(*Token, "r.ScreenPercentage");
	ASSERT_TRUE(FParse::Token(Cursor, Token));
	EXPECT_STREQ(*Token, "a b");
	ASSERT_TRUE(FParse::Token(Cursor, Token));
	EXPECT_STREQ(*Token, "c");
	EXPECT_FALSE(FParse::Token(Cursor, Token));
}

TEST(CommandLine, SetAppendAndReadBack)
{
	FCommandLine::Reset();
	EXPECT_STREQ(FCommandLine::Get(), "");
	EXPECT_FALSE(FCommandLine::IsInitialized());

	FCommandLine::Set("/Game/Maps/Demo -TKVDetectScalability");
	// Append changes the current line only; GetOriginal still returns what Set received.
	FCommandLine::Append(" -frames=3");
	EXPECT_STREQ(FCommandLine::Get(), "/Game/Maps/Demo -TKVDetectScalability -frames=3");
	EXPECT_STREQ(FCommandLine::GetOriginal(), "/Game/Maps/Demo -TKVDetectScalability");
	EXPECT_TRUE(FParse::Param(FCommandLine::Get(), "TKVDetectScalability"));
	EXPECT_FALSE(FParse::Param(FCommandLine::Get(), "TKVNoAutoScalability"));

	// A new "process": the switches of the previous one are gone.
	FCommandLine::Set("");
	EXPECT_FALSE(FParse::Param(FCommandLine::Get(), "TKVDetectScalability"));
	FCommandLine::Reset();
}

TEST(CommandLine, BuildFromArgVQuotesValuesWithSpaces)
{
	char Program[] = "Duskvale";
	char Map[] = "/Game/Maps/Demo";
	char Named[] = "-name=Dusk vale";
	char Spaced[] = "two words";
	char* ArgV[] = {Program, Map, Named, Spaced};
	// The program name is dropped. A named value is quoted after its equals sign, a plain argument
	// as a whole; that placement lets Value read the name back below.
	const FString Line = FCommandLine::BuildFromArgV(nullptr, 4, ArgV, nullptr);
	EXPECT_STREQ(*Line, "/Game/Maps/Demo -name=\"Dusk vale\" \"two words\"");

	FString Name;
	EXPECT_TRUE(FParse::Value(*Line, "name=", Name));
	EXPECT_STREQ(*Name, "Dusk vale");
}
