/*
 * Checks the core services that report and store things: ensure and check failures, log formatting
 * and filtering, output devices, path helpers and whole-file reads and writes. Log output is
 * observed by placing an FLogCapture on the stack before the lines are written and querying it
 * afterwards. Several tests change process-wide state, namely the ensure counter, a category's
 * verbosity, the device list and the project folders, and put it back before they end. Fatal
 * outcomes run as death tests, because they end the process.
 */
#include "CoreMinimal.h"
#include "Headless/LogCapture.h"
#include "Misc/FileHelper.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The default level Log hides Verbose lines at first, while the compiled-in limit All keeps them
// available for a test that raises the level at run time.
DEFINE_LOG_CATEGORY_STATIC(LogCoreTest, Log, All);

namespace
{
	bool EnsureWithMessage(const int32* Pointer)
	{
		// Keeping the macro in one helper gives repeated calls the same call site, which the count
		// of repeats below depends on.
		if (!ensureMsgf(Pointer != nullptr, TEXT("No value for %s"), TEXT("CoreTest")))
		{
			return false;
		}
		return true;
	}
} // namespace

TEST(CoreEnsure, FailuresCountLogAndYieldFalse)
{
	// The counter is process-wide, so it starts from zero here whatever ran earlier.
	FDebug::ResetEnsureCount();
	FLogCapture Capture;
	EXPECT_TRUE(ensure(1 + 1 == 2));
	EXPECT_EQ(FDebug::GetEnsureCount(), 0);
	EXPECT_FALSE(ensure(1 + 1 == 3));
	EXPECT_EQ(FDebug::GetEnsureCount(), 1);
	EXPECT_FALSE(EnsureWithMessage(nullptr));
	EXPECT_FALSE(EnsureWithMessage(nullptr));
	// Every failure counts, also repeats of the same call site.
	EXPECT_EQ(FDebug::GetEnsureCount(), 3);
	// The stored message holds the formatted text, with CoreTest already substituted for %s.
	EXPECT_NE(FDebug::GetLastEnsureMessage().find("No value for CoreTest"), std::string::npos);
	EXPECT_FALSE(ensureAlways(false));
	EXPECT_EQ(FDebug::GetEnsureCount(), 4);
	// The four failures are the false comparison, the two null pointers and ensureAlways(false);
	// each gives one line at Error level, and the passing ensure gives none.
	EXPECT_EQ(Capture.CountContaining(TEXT("Ensure condition failed")), 4);
	EXPECT_EQ(Capture.CountWithVerbosity(ELogVerbosity::Error), 4);
	FDebug::ResetEnsureCount();
	EXPECT_EQ(FDebug::GetEnsureCount(), 0);
	EXPECT_TRUE(FDebug::GetLastEnsureMessage().empty());
}

TEST(CoreCheckDeathTest, CheckPrintsAndAborts)
{
	// The threadsafe style runs each death statement in a freshly started copy of the test program
	// instead of a bare fork, which matters once other threads exist.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	const int32 Value = 3;
	EXPECT_DEATH(check(Value == 4), "Assertion failed: Value == 4");
	EXPECT_DEATH(checkf(Value == 4, TEXT("Value was %d"), Value), "Value was 3");
	EXPECT_DEATH(checkNoEntry(), "should never be called");
	// A Fatal log line ends the process just as a failed check does, so it needs a death test too.
	EXPECT_DEATH(UE_LOG(LogCoreTest, Fatal, TEXT("Cannot go on")), "Cannot go on");
}

TEST(CoreLog, LinesHaveTheEngineFormat)
{
	FLogCapture Capture;
	UE_LOG(LogCoreTest, Log, TEXT("Plain %d"), 1);
	UE_LOG(LogCoreTest, Warning, TEXT("Careful %s"), *FString(TEXT("now")));
	UE_LOG(LogCoreTest, Error, TEXT("Broken"));
	UE_LOG(LogCoreTest, Display, TEXT("Shown"));
	UE_LOG(LogTemp, Log, TEXT("Temp"));
	UE_LOG(LogCoreTest, Verbose, TEXT("Hidden by default"));
	const TArray<FCapturedLogLine> Lines = Capture.GetLines();
	// Six lines are written but five arrive, since the Verbose one is below the category's default
	// level. The exact count also keeps the index into Expected within bounds.
	ASSERT_EQ(Lines.Num(), 5);
	// Log is the one level here without a label: other levels put their name between the category
	// and the text.
	const TCHAR* Expected[] = {
		TEXT("LogCoreTest: Plain 1"),
		TEXT("LogCoreTest: Warning: Careful now"),
		TEXT("LogCoreTest: Error: Broken"),
		TEXT("LogCoreTest: Display: Shown"),
		TEXT("LogTemp: Temp"),
	};
	for (int32 Index = 0; Index < Lines.Num(); ++Index)
	{
		EXPECT_TRUE(Lines[Index].Line.Equals(Expected[Index], ESearchCase::CaseSensitive)) << *Lines[Index].Line;
	}
	// Message holds only the formatted text, whereas Line also has the category and level in
	// front.
	EXPECT_TRUE(Lines[1].Message.Equals(TEXT("Careful now")));
	EXPECT_EQ(Lines[1].Verbosity, ELogVerbosity::Warning);
	EXPECT_EQ(Lines[1].Category, FName(TEXT("LogCoreTest")));
}

TEST(CoreLog, VerbosityCanChangeAtRunTime)
{
	FLogCapture Capture;
	FLogCategoryBase* Category = FLogCategoryBase::FindCategory(FName(TEXT("LogCoreTest")));
	// The lookup by name must give the static object itself, so that changing its verbosity
	// affects the UE_LOG calls in this file.
	ASSERT_EQ(Category, &LogCoreTest);
	Category->SetVerbosity(ELogVerbosity::Verbose);
	UE_LOG(LogCoreTest, Verbose, TEXT("Now shown"));
	// With the level at Error, a Warning is dropped while an Error still passes. The two captured
	// lines are therefore "Now shown" and "Conditional".
	Category->SetVerbosity(ELogVerbosity::Error);
	UE_LOG(LogCoreTest, Warning, TEXT("Now hidden"));
	UE_CLOG(true, LogCoreTest, Error, TEXT("Conditional"));
	UE_CLOG(false, LogCoreTest, Error, TEXT("Never"));
	// The category is shared by the tests in this file, and LinesHaveTheEngineFormat relies on its
	// default level.
	Category->ResetToDefault();
	EXPECT_EQ(Capture.Num(), 2);
	EXPECT_TRUE(Capture.Contains(TEXT("Now shown")));
	EXPECT_FALSE(Capture.Contains(TEXT("Now hidden")));
	EXPECT_FALSE(Capture.Contains(TEXT("Never")));
}

TEST(CoreLog, DevicesComeAndGo)
{
	struct FCountingDevice : FOutputDevice
	{
		int32 Count = 0;
		void Serialize(const TCHAR*, ELogVerbosity::Type, const FName&) override { ++Count; }
	};
	FCountingDevice Device;
	GLog->AddOutputDevice(&Device);
	// Adding the same device again has no effect: "one" is counted once, and a single removal is
	// enough to stop delivery.
	GLog->AddOutputDevice(&Device);
	UE_LOG(LogCoreTest, Log, TEXT("one"));
	EXPECT_TRUE(GLog->IsRedirectingTo(&Device));
	// The device lives on the stack, so it must be removed before the test returns or the log
	// would keep a dangling pointer.
	GLog->RemoveOutputDevice(&Device);
	UE_LOG(LogCoreTest, Log, TEXT("two"));
	EXPECT_EQ(Device.Count, 1);
	EXPECT_FALSE(GLog->IsRedirectingTo(&Device));
}

TEST(CorePaths, PiecesOfAPath)
{
	struct FCase
	{
		FString Actual;
		const TCHAR* Expected;
	};
	// The edge cases are these: only the last extension is dropped, a dot in a folder name is not
	// an extension, a path without a folder gives an empty path, and Combine neither doubles
	// separators nor adds one for an empty piece.
	const FCase Cases[] = {
		{FPaths::GetCleanFilename(TEXT("content/Maps/Demo.json")), TEXT("Demo.json")},
		{FPaths::GetCleanFilename(TEXT("Demo.json")), TEXT("Demo.json")},
		{FPaths::GetBaseFilename(TEXT("content/Maps/Demo.level.json")), TEXT("Demo.level")},
		{FPaths::GetBaseFilename(TEXT("content/Maps/Demo.json"), false), TEXT("content/Maps/Demo")},
		{FPaths::GetPath(TEXT("content/Maps/Demo.json")), TEXT("content/Maps")},
		{FPaths::GetPath(TEXT("Demo.json")), TEXT("")},
		{FPaths::GetExtension(TEXT("content/Maps/Demo.json")), TEXT("json")},
		{FPaths::GetExtension(TEXT("content/Maps/Demo.json"), true), TEXT(".json")},
		{FPaths::GetExtension(TEXT("content.d/Maps/Demo")), TEXT("")},
		{FPaths::ChangeExtension(TEXT("a/b.ini"), TEXT("bak")), TEXT("a/b.bak")},
		{FPaths::Combine(TEXT("a/"), TEXT("/b"), FString(TEXT("c.txt"))), TEXT("a/b/c.txt")},
		{FPaths::Combine(TEXT("a"), TEXT(""), TEXT("b")), TEXT("a/b")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_TRUE(Case.Actual.Equals(Case.Expected, ESearchCase::CaseSensitive))
			<< *Case.Actual << " vs " << Case.Expected;
	}
	// "./" vanishes and "b/.." cancels out, leaving "a/c/" with its trailing slash.
	FString Collapsed(TEXT("a/./b/../c/"));
	EXPECT_TRUE(FPaths::CollapseRelativeDirectories(Collapsed));
	EXPECT_TRUE(Collapsed.Equals(TEXT("a/c/")));
	FString Above(TEXT("../x"));
	// A leading ".." has no folder before it to cancel, so the collapse reports failure.
	EXPECT_FALSE(FPaths::CollapseRelativeDirectories(Above));
	EXPECT_TRUE(FPaths::IsRelative(TEXT("a/b")));
	EXPECT_FALSE(FPaths::IsRelative(TEXT("/a/b")));
}

TEST(CorePaths, SettableFoldersAndFileRoundTrip)
{
	const std::filesystem::path Scratch = std::filesystem::temp_directory_path() / "duskvale-core-paths-test";
	// Clears what an interrupted earlier run may have left, since the test later expects the
	// settings file to be absent.
	std::filesystem::remove_all(Scratch);
	const FString Root(Scratch.generic_string());

	// The test main points the folders at the source tree and a scratch folder: start from the defaults and put
	// those back afterwards, so later tests in this process see them.
	const FString SavedProjectDir = FPaths::ProjectDir();
	const FString SavedContentDir = FPaths::ProjectContentDir();
	const FString SavedSavedDir = FPaths::ProjectSavedDir();
	const FString SavedEngineDir = FPaths::EngineDir();
	FPaths::ResetToDefaults();

	// With the defaults in force, the content, saved and user folders follow the project folder.
	// The getters end in a slash even though Root has none.
	FPaths::SetProjectDir(Root);
	EXPECT_TRUE(FPaths::ProjectDir().Equals(Root + TEXT("/")));
	EXPECT_TRUE(FPaths::ProjectContentDir().Equals(Root + TEXT("/Content/")));
	EXPECT_TRUE(FPaths::ProjectSavedDir().Equals(Root + TEXT("/Saved/")));
	EXPECT_TRUE(FPaths::ProjectUserDir().Equals(Root + TEXT("/")));
	// Once set explicitly, a folder no longer follows the project folder, but the generated config
	// folder still follows the saved one.
	FPaths::SetProjectSavedDir(Root + TEXT("/Elsewhere"));
	FPaths::SetProjectUserDir(Root + TEXT("/User"));
	EXPECT_TRUE(FPaths::ProjectSavedDir().Equals(Root + TEXT("/Elsewhere/")));
	EXPECT_TRUE(FPaths::GeneratedConfigDir().Equals(Root + TEXT("/Elsewhere/Config/")));
	EXPECT_TRUE(FPaths::ProjectUserDir().Equals(Root + TEXT("/User/")));

	const FString File = FPaths::Combine(FPaths::GeneratedConfigDir(), TEXT("Linux"), TEXT("GameUserSettings.ini"));
	EXPECT_FALSE(FPaths::FileExists(File));
	// Starts non-empty to show that a failed load clears the string instead of leaving old text in
	// it.
	FString Loaded(TEXT("stale"));
	EXPECT_FALSE(FFileHelper::LoadFileToString(Loaded, *File));
	EXPECT_TRUE(Loaded.IsEmpty());
	// Neither the scratch folder nor the config folders below it exist yet, so the save has to
	// create them.
	EXPECT_TRUE(FFileHelper::SaveStringToFile(TEXT("[Section]\nKey=1\n"), *File));
	EXPECT_TRUE(FPaths::FileExists(File));
	EXPECT_TRUE(FPaths::DirectoryExists(FPaths::GetPath(File)));
	EXPECT_TRUE(FFileHelper::LoadFileToString(Loaded, *File));
	EXPECT_TRUE(Loaded.Equals(TEXT("[Section]\nKey=1\n")));
	TArray<FString> Lines;
	EXPECT_TRUE(FFileHelper::LoadFileToStringArray(Lines, *File));
	// The newline at the end closes the second line and does not start an empty third one.
	EXPECT_EQ(Lines.Num(), 2);
	// The path names a folder here, which exists but cannot be read as a file.
	EXPECT_FALSE(FFileHelper::LoadFileToString(Loaded, *FPaths::GetPath(File)));

	FPaths::ResetToDefaults();
	EXPECT_TRUE(FPaths::ProjectDir().EndsWith(TEXT("/")));
	EXPECT_FALSE(FPaths::ProjectDir().Equals(Root + TEXT("/")));
	std::filesystem::remove_all(Scratch);

	// These run even after a failed expectation, because the test uses EXPECT throughout; an
	// ASSERT would return early and leave later tests on the scratch folders.
	FPaths::SetProjectDir(SavedProjectDir);
	FPaths::SetProjectContentDir(SavedContentDir);
	FPaths::SetProjectSavedDir(SavedSavedDir);
	FPaths::SetEngineDir(SavedEngineDir);
}

TEST(CoreFileHelper, ASaveReplacesTheFileWholeAndLeavesNoTemporaryBeside)
{
	const std::filesystem::path Folder = std::filesystem::path(testing::TempDir()) / "file-helper-save";
	std::filesystem::remove_all(Folder);
	// Counts direct entries only. The folder must exist when this is called, as the iterator
	// throws otherwise; the first save creates it.
	const auto EntriesInFolder = [&Folder]()
	{
		int Count = 0;
		for ([[maybe_unused]] const auto& Entry : std::filesystem::directory_iterator(Folder))
		{
			++Count;
		}
		return Count;
	};
	const FString File((Folder / "Saved.txt").string().c_str());
	EXPECT_TRUE(FFileHelper::SaveStringToFile(TEXT("the first version, a longer one"), *File));
	// The new text is shorter than the first, so any leftover tail of the old contents would show
	// up in the load.
	EXPECT_TRUE(FFileHelper::SaveStringToFile(TEXT("second"), *File));
	FString Loaded;
	EXPECT_TRUE(FFileHelper::LoadFileToString(Loaded, *File));
	EXPECT_TRUE(Loaded.Equals(TEXT("second")));
	// One entry means that the target is there and no helper file stayed next to it.
	EXPECT_EQ(EntriesInFolder(), 1);

	// A file stands where the folder of the target should be: the save fails, and what was saved is intact.
	const FString Blocked((Folder / "Saved.txt" / "Inner.txt").string().c_str());
	EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("lost"), *Blocked));
	EXPECT_EQ(EntriesInFolder(), 1);
	EXPECT_TRUE(FFileHelper::LoadFileToString(Loaded, *File));
	EXPECT_TRUE(Loaded.Equals(TEXT("second")));
	std::filesystem::remove_all(Folder);
}
