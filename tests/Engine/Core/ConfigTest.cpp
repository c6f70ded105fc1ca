/*
 * Checks the ini cache behind GConfig: typed reads, writes, flushing to disk, tolerance of
 * malformed lines, array operators and the move of the user settings file. Each test gets its own
 * temporary folder and an empty cache, writes a file by hand or through the setters, and then
 * reads it through GConfig. To prove that a value reached the disk, a test empties the cache with
 * Reset or passes true to Flush, so that the next read has to load the file again. A parameterized
 * suite repeats that round trip for sections, keys and values that clash with the ini syntax.
 */
#include "Misc/ConfigCacheIni.h"
#include "Headless/LogCapture.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
	const TCHAR* const DemoSection = TEXT("/Script/Duskvale.TKVDemo");

	class ConfigTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The process id and the test name keep test processes that run side by side out of
			// each other's folder. The name of a parameterized test contains a slash, which makes
			// the path one level deeper, hence create_directories.
			const ::testing::TestInfo* Info = ::testing::UnitTest::GetInstance()->current_test_info();
			Folder = std::filesystem::temp_directory_path() /
					 ("duskvale-config-" + std::to_string(::getpid()) + "-" + Info->name());
			// Clears what an earlier process with the same id may have left.
			std::filesystem::remove_all(Folder);
			std::filesystem::create_directories(Folder);
			File = FString((Folder / "GameUserSettings.ini").string());
			// GConfig is shared by the whole process, so entries from an earlier test have to go
			// before this one starts.
			GConfig->Reset();
		}

		void TearDown() override
		{
			// Emptied before the folder is deleted, so the cache keeps nothing that refers to the
			// removed files.
			GConfig->Reset();
			std::filesystem::remove_all(Folder);
		}

		// Binary mode and std::string keep the text byte for byte, including "\r\n" and an
		// embedded zero byte, which the malformed-file test relies on.
		void WriteFile(const std::string& Text) const
		{
			std::ofstream Out(std::filesystem::path(*File), std::ios::binary);
			Out << Text;
		}

		// Returns the raw bytes on disk, past the cache. The round-trip test also prints them when
		// a check fails.
		std::string ReadFile() const
		{
			std::ifstream In(std::filesystem::path(*File), std::ios::binary);
			std::ostringstream Text;
			Text << In.rdbuf();
			return Text.str();
		}

		std::filesystem::path Folder;
		// Only the path; the file does not exist until WriteFile or a flush creates it.
		FString File;
	};
} // namespace

TEST_F(ConfigTest, GetBoolReportsWhetherTheKeyWasFound)
{
	WriteFile("[/Script/Duskvale.TKVDemo]\nbScalabilityAutoDetected=True\nbOther=no\nbNumber=1\n");

	bool bValue = false;
	EXPECT_TRUE(GConfig->GetBool(DemoSection, TEXT("bScalabilityAutoDetected"), bValue, File));
	EXPECT_TRUE(bValue);
	// Keys are found without regard to case. The value "no" has to overwrite the true left by the
	// previous read.
	EXPECT_TRUE(GConfig->GetBool(DemoSection, TEXT("BOTHER"), bValue, File));
	EXPECT_FALSE(bValue);

	// Not found: false, and the output keeps what the caller put there.
	bool bUntouched = true;
	// The three misses are an unknown key, an unknown section and a file that does not exist. The
	// output starts as true, so a lookup that wrote a default of false would be noticed.
	EXPECT_FALSE(GConfig->GetBool(DemoSection, TEXT("bMissing"), bUntouched, File));
	EXPECT_TRUE(bUntouched);
	EXPECT_FALSE(GConfig->GetBool(TEXT("/Script/Other"), TEXT("bScalabilityAutoDetected"), bUntouched, File));
	EXPECT_TRUE(bUntouched);
	EXPECT_FALSE(GConfig->GetBool(DemoSection, TEXT("bScalabilityAutoDetected"), bUntouched,
								  FString((Folder / "Missing.ini").string())));
	EXPECT_TRUE(bUntouched);
}

TEST_F(ConfigTest, BoolWordsIgnoreCase)
{
	struct FCase
	{
		const char* Text;
		bool bExpected;
	};
	const FCase Cases[] = {{"True", true}, {"TRUE", true}, {"false", false}, {"False", false}, {"1", true},
						   {"0", false},   {"yes", true},  {"No", false},	 {"on", true},	   {"off", false}};
	std::string Text = "[S]\n";
	for (int32 Index = 0; Index < static_cast<int32>(std::size(Cases)); ++Index)
	{
		Text += "K" + std::to_string(Index) + "=" + Cases[Index].Text + "\n";
	}
	WriteFile(Text);
	for (int32 Index = 0; Index < static_cast<int32>(std::size(Cases)); ++Index)
	{
		// Starts as the opposite of the expected value, so a read that leaves the output alone
		// cannot pass.
		bool bValue = !Cases[Index].bExpected;
		const std::string Key = "K" + std::to_string(Index);
		EXPECT_TRUE(GConfig->GetBool(TEXT("S"), Key.c_str(), bValue, File)) << Cases[Index].Text;
		EXPECT_EQ(bValue, Cases[Index].bExpected) << Cases[Index].Text;
	}
}

TEST_F(ConfigTest, SetIsReadBackAtOnceAndFlushKeepsOtherKeys)
{
	WriteFile("[/Script/Engine.GameUserSettings]\nResolutionSizeX=1920\nsg.ShadowQuality=2\n\n"
			  "[/Script/Duskvale.TKVDemo]\nOtherKey=\"two words\"\n");

	GConfig->SetBool(DemoSection, TEXT("bScalabilityAutoDetected"), true, File);
	bool bValue = false;
	EXPECT_TRUE(GConfig->GetBool(DemoSection, TEXT("bScalabilityAutoDetected"), bValue, File));
	EXPECT_TRUE(bValue);
	// The value is readable at once, but it lives only in the cache until the flush.
	EXPECT_TRUE(GConfig->IsFileDirty(File));

	GConfig->Flush(false, File);
	EXPECT_FALSE(GConfig->IsFileDirty(File));
	// No temporary file may remain beside the settings file after a flush.
	EXPECT_FALSE(std::filesystem::exists(std::string(*File) + ".tmp"));

	// A fresh process reads everything back from disk.
	GConfig->Reset();
	int32 Width = 0;
	FString Other;
	EXPECT_TRUE(GConfig->GetInt(TEXT("/Script/Engine.GameUserSettings"), TEXT("ResolutionSizeX"), Width, File));
	EXPECT_EQ(Width, 1920);
	EXPECT_TRUE(GConfig->GetString(DemoSection, TEXT("OtherKey"), Other, File));
	// The quotes in the file enclose the value and are not part of it.
	EXPECT_STREQ(*Other, "two words");
	// Set back to false so that the true from the first read cannot hide a value that was never
	// saved.
	bValue = false;
	EXPECT_TRUE(GConfig->GetBool(DemoSection, TEXT("bScalabilityAutoDetected"), bValue, File));
	EXPECT_TRUE(bValue);
	int32 Shadows = 0;
	// A dot inside a key is an ordinary character; only a leading one is an array operator.
	EXPECT_TRUE(GConfig->GetInt(TEXT("/Script/Engine.GameUserSettings"), TEXT("sg.ShadowQuality"), Shadows, File));
	EXPECT_EQ(Shadows, 2);
}

TEST_F(ConfigTest, FlushWritesOnlyChangedFilesAndCanDropThem)
{
	WriteFile("; hand-written comment\n[S]\nA=1\n");
	int32 Value = 0;
	// This read loads the file into the cache without marking it as changed.
	EXPECT_TRUE(GConfig->GetInt(TEXT("S"), TEXT("A"), Value, File));
	GConfig->Flush(true, File);
	// Nothing changed: the file on disk is untouched (its comment stays) and the cache dropped it.
	EXPECT_EQ(ReadFile(), "; hand-written comment\n[S]\nA=1\n");
	EXPECT_FALSE(GConfig->IsFileCached(File));

	// The file is no longer cached here, so the setters have to load it first. Otherwise the flush
	// would write only the new keys, and A would be missing below.
	GConfig->SetInt(TEXT("S"), TEXT("B"), -7, File);
	GConfig->SetFloat(TEXT("S"), TEXT("C"), 0.1f, File);
	GConfig->SetString(TEXT("New"), TEXT("Text"), TEXT(" padded "), File);
	GConfig->Flush(true, File);
	EXPECT_FALSE(GConfig->IsFileCached(File));
	float C = 0.f;
	FString Text;
	EXPECT_TRUE(GConfig->GetInt(TEXT("S"), TEXT("A"), Value, File));
	EXPECT_EQ(Value, 1);
	EXPECT_TRUE(GConfig->GetInt(TEXT("S"), TEXT("B"), Value, File));
	EXPECT_EQ(Value, -7);
	EXPECT_TRUE(GConfig->GetFloat(TEXT("S"), TEXT("C"), C, File));
	// Compared exactly: the saved text has to carry enough digits to give back the same float.
	EXPECT_EQ(C, 0.1f);
	EXPECT_TRUE(GConfig->GetString(TEXT("New"), TEXT("Text"), Text, File));
	EXPECT_STREQ(*Text, " padded ");
}

TEST_F(ConfigTest, MalformedFileIsReadAsFarAsValid)
{
	WriteFile(std::string("\xEF\xBB\xBF") +
			  "Orphan=1\n"
			  "[Good]\n"
			  "A=1\n"
			  "this line has no equals sign\n"
			  "=no key\n"
			  "B = 2 \r\n"
			  "[Broken\n"
			  "Hidden=1\n"
			  "[Good2]\n"
			  "C=3\n" +
			  std::string("D=\0x\n", 5) + "E=5");
	// Created before the first read, because the file is parsed, and its bad lines are reported,
	// when GetInt first loads it.
	FLogCapture Capture;
	int32 Value = 0;
	EXPECT_TRUE(GConfig->GetInt(TEXT("Good"), TEXT("A"), Value, File));
	EXPECT_EQ(Value, 1);
	EXPECT_TRUE(GConfig->GetInt(TEXT("Good"), TEXT("B"), Value, File));
	EXPECT_EQ(Value, 2);
	EXPECT_TRUE(GConfig->GetInt(TEXT("Good2"), TEXT("C"), Value, File));
	EXPECT_EQ(Value, 3);
	EXPECT_TRUE(GConfig->GetInt(TEXT("Good2"), TEXT("E"), Value, File));
	EXPECT_EQ(Value, 5);
	EXPECT_FALSE(GConfig->GetInt(TEXT("Good"), TEXT("Orphan"), Value, File));
	// A broken header takes its keys with it: Hidden must not fall into the section before it.
	EXPECT_FALSE(GConfig->GetInt(TEXT("Good"), TEXT("Hidden"), Value, File));
	EXPECT_FALSE(GConfig->GetInt(TEXT("Good2"), TEXT("D"), Value, File));

	// One line per bad line, each naming the file and the line number.
	const std::string FileName = *File;
	for (const int32 Line : {1, 4, 5, 7, 11})
	{
		EXPECT_TRUE(Capture.Contains((FileName + ":" + std::to_string(Line) + ":").c_str()))
			<< "no report for line " << Line;
	}
	EXPECT_EQ(Capture.CountContaining(FileName.c_str()), 5);

	// A flush after a change keeps every valid key.
	GConfig->SetInt(TEXT("Good"), TEXT("A"), 10, File);
	GConfig->Flush(true, File);
	EXPECT_TRUE(GConfig->GetInt(TEXT("Good"), TEXT("B"), Value, File));
	EXPECT_EQ(Value, 2);
	EXPECT_TRUE(GConfig->GetInt(TEXT("Good2"), TEXT("E"), Value, File));
	EXPECT_EQ(Value, 5);
}

TEST_F(ConfigTest, ArraysAndArrayOperators)
{
	// Step by step: the plain lines give a, b; +b is already there and adds nothing; +c gives a,
	// b, c; .a appends despite the duplicate, giving a, b, c, a; -b leaves a, c, a. Clearing Gone
	// before it has a value does no harm to the line after it.
	WriteFile("[S]\nPaths=a\nPaths=b\n+Paths=b\n+Paths=c\n.Paths=a\n-Paths=b\n!Gone\nGone=1\n");
	TArray<FString> Values;
	EXPECT_EQ(GConfig->GetArray(TEXT("S"), TEXT("Paths"), Values, File), 3);
	EXPECT_STREQ(*Values[0], "a");
	EXPECT_STREQ(*Values[1], "c");
	EXPECT_STREQ(*Values[2], "a");
	FString First;
	// A single read of a key with several values returns the first.
	EXPECT_TRUE(GConfig->GetString(TEXT("S"), TEXT("Paths"), First, File));
	EXPECT_STREQ(*First, "a");
	EXPECT_EQ(GConfig->GetArray(TEXT("S"), TEXT("Gone"), Values, File), 1);
}

TEST_F(ConfigTest, UserFolderMovesTheSettingsFile)
{
	// By default the settings live in the project's saved folder.
	FConfigCacheIni::SetUserFolder(FString());
	EXPECT_STREQ(*GGameUserSettingsIni,
				 (std::filesystem::path(*FPaths::ProjectSavedDir()) / "Config" / "GameUserSettings.ini")
					 .lexically_normal()
					 .c_str());

	FConfigCacheIni::SetUserFolder(FString(Folder.string()));
	EXPECT_STREQ(*GGameUserSettingsIni, (Folder / "Config" / "GameUserSettings.ini").string().c_str());

	GConfig->SetBool(DemoSection, TEXT("bScalabilityAutoDetected"), true, GGameUserSettingsIni);
	// Nothing here has created the Config folder, so the flush has to.
	GConfig->Flush(false, GGameUserSettingsIni);
	EXPECT_TRUE(std::filesystem::exists(Folder / "Config" / "GameUserSettings.ini"));

	// The folder is a process-wide setting and would carry over to later tests. The checks above
	// are EXPECTs, so this line is reached even when one fails.
	FConfigCacheIni::SetUserFolder(FString());
}

// What is saved reads back exactly: keys that plainly written would be an operation (+ - . !), a comment (; #), a
// section header ([) or split at an '=', values and section names with line breaks or outer spaces. The key after
// the odd one must survive too (a broken header used to drop the rest of its section).
struct FRoundTripCase
{
	// Becomes the end of the test's name, so it has to be unique and consist of letters, digits
	// and underscores.
	const char* Name;
	const char* Section;
	const char* Key;
	const char* Value;
};

// Adds only the parameter interface, because ConfigTest already derives from testing::Test and
// TestWithParam would bring in that base a second time.
class ConfigRoundTripTest : public ConfigTest, public ::testing::WithParamInterface<FRoundTripCase>
{
};

TEST_P(ConfigRoundTripTest, SavedKeysAndValuesReadBackExactly)
{
	const FRoundTripCase& Case = GetParam();
	GConfig->SetString(Case.Section, Case.Key, Case.Value, File);
	GConfig->SetString(Case.Section, TEXT("After"), TEXT("kept"), File);
	// Dropping the file from the cache makes the reads below parse what was actually written.
	GConfig->Flush(true, File);
	ASSERT_FALSE(GConfig->IsFileCached(File));

	// Started before the file is loaded again. An empty log at the end shows that the parser found
	// no malformed line in the saved text.
	FLogCapture Log;
	TArray<FString> Values;
	// Exactly one value under exactly this key. Written plainly, key "a=b" with value "c" would
	// become a=b=c and read back as key a with value b=c.
	EXPECT_EQ(GConfig->GetArray(Case.Section, Case.Key, Values, File), 1) << ReadFile();
	ASSERT_EQ(Values.Num(), 1);
	EXPECT_EQ(Values[0].ToStdString(), std::string(Case.Value)) << ReadFile();
	FString After;
	EXPECT_TRUE(GConfig->GetString(Case.Section, TEXT("After"), After, File)) << ReadFile();
	EXPECT_EQ(After, FString(TEXT("kept")));
	EXPECT_EQ(Log.Num(), 0) << ReadFile();
}

// Most cases vary just one of section, key and value and keep the others plain, so a failing name
// points to the part that was not preserved.
INSTANTIATE_TEST_SUITE_P(
	Keys, ConfigRoundTripTest,
	::testing::Values(FRoundTripCase{"PlusKey", "S", "+x", "1"}, FRoundTripCase{"MinusKey", "S", "-x", "1"},
					  FRoundTripCase{"DotKey", "S", ".x", "1"}, FRoundTripCase{"BangKey", "S", "!x", "1"},
					  FRoundTripCase{"SemicolonKey", "S", ";x", "1"}, FRoundTripCase{"HashKey", "S", "#x", "1"},
					  FRoundTripCase{"BracketKey", "S", "[Note", "1"}, FRoundTripCase{"QuoteKey", "S", "\"x\"", "1"},
					  FRoundTripCase{"EqualsInKey", "S", "a=b", "c"}, FRoundTripCase{"SpacedKey", "S", " x ", "1"},
					  FRoundTripCase{"LineBreakKey", "S", "a\nb", "1"}, FRoundTripCase{"BackslashKey", "S", "a\\", "1"},
					  FRoundTripCase{"CarriageReturnValue", "S", "K", "a\rb"},
					  FRoundTripCase{"LineBreakValue", "S", "K", "a\nb\r\n"},
					  FRoundTripCase{"QuotedValue", "S", "K", "\"q\""}, FRoundTripCase{"SpacedValue", "S", "K", "  v "},
					  FRoundTripCase{"BackslashValue", "S", "K", "\\n\\"}, FRoundTripCase{"EmptyValue", "S", "K", ""},
					  FRoundTripCase{"SpacedSection", " S ", "K", "1"},
					  FRoundTripCase{"LineBreakSection", "A\nB", "K", "1"},
					  FRoundTripCase{"QuoteSection", "\"S", "K", "1"}, FRoundTripCase{"EmptySection", "", "K", "1"}),
	[](const ::testing::TestParamInfo<FRoundTripCase>& Info) { return std::string(Info.param.Name); });

TEST_F(ConfigTest, SavingLeavesNoTemporaryFilesBehind)
{
	for (int Round = 0; Round < 3; ++Round)
	{
		// Each round stores a different number, so each flush has a change to write over the same
		// file.
		GConfig->SetInt(DemoSection, TEXT("Round"), Round, File);
		GConfig->Flush(false, File);
	}
	int Files = 0;
	for (const auto& Entry : std::filesystem::directory_iterator(Folder))
	{
		++Files;
		EXPECT_EQ(Entry.path().filename().string(), "GameUserSettings.ini");
	}
	// The count also catches an empty folder, for which the loop would check nothing.
	EXPECT_EQ(Files, 1);
}
