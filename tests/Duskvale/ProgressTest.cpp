/*
 * These tests cover how a graphics quality level is picked from a benchmark score, when a program
 * start does that, and how long the choice and the checkpoint last. Benchmark results and the
 * presence of the settings object are set through static test hooks, and the outcome is read from
 * the settings object's call log, the config cache and the settings file. The hooks and the file
 * are shared state, so each scenario sets them before the start it wants to observe. Starting
 * again as a fresh process separates what is saved from what only lives in memory.
 */
#include "DuskvaleTestFixture.h"

#include "TKVDemoProgressSubsystem.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/GameUserSettings.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/ConfigCacheIni.h"

#include <limits>

namespace
{
	const TCHAR* const Section = TEXT("/Script/Duskvale.TKVDemo");
	const TCHAR* const Key = TEXT("bScalabilityAutoDetected");

	bool RanBenchmark(const UGameUserSettings* Settings)
	{
		for (const FString& Call : Settings->GetCallLog())
		{
			// Log entries carry their arguments, as in "RunHardwareBenchmark(2,1.00,1.00)", so
			// only the start of the text is compared.
			if (Call.StartsWith(TEXT("RunHardwareBenchmark")))
			{
				return true;
			}
		}
		return false;
	}
} // namespace

class FProgressTest : public FDuskvaleWorldTest
{
protected:
	UTKVDemoProgressSubsystem* Progress() const
	{
		return UGameInstance::GetSubsystem<UTKVDemoProgressSubsystem>(GameInstance());
	}
};

TEST_F(FProgressTest, GpuIndexMapsToTheFourLevels)
{
	struct FCase
	{
		float GpuIndex;
		int32 ExpectedLevel;
	};
	// The lower bounds 75, 28 and 12 belong to the higher level: 28 gives 2 and 27.9 gives 1. NaN
	// compares false with any bound, and it must end at level 0 just like a negative index.
	const FCase Cases[] = {{75.f, 3},  {74.9f, 2}, {28.f, 2},
						   {27.9f, 1}, {12.f, 1},  {11.9f, 0},
						   {0.f, 0},   {-5.f, 0},  {std::numeric_limits<float>::quiet_NaN(), 0},
						   {1e9f, 3}};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UTKVDemoProgressSubsystem::ScalabilityLevelForGPUIndex(Case.GpuIndex), Case.ExpectedLevel)
			<< Case.GpuIndex;
		// The same through the whole detection with the benchmark reporting that index.
		UGameUserSettings::ResetGameUserSettingsForTesting();
		// Set after the reset and before the detection, so that each case is measured with its own
		// index. The first argument stays at 100 because only the GPU index is varied.
		UGameUserSettings::SetHardwareBenchmarkResultsForTesting(100.f, Case.GpuIndex);
		EXPECT_EQ(UTKVDemoProgressSubsystem::DetectAndApplyScalability(), Case.ExpectedLevel) << Case.GpuIndex;
		EXPECT_EQ(UGameUserSettings::GetGameUserSettings()->GetOverallScalabilityLevel(), Case.ExpectedLevel);
	}
}

TEST_F(FProgressTest, DetectionRunsBenchmarkThenSetsAppliesAndSaves)
{
	UGameUserSettings::SetHardwareBenchmarkResultsForTesting(100.f, 40.f);
	UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings();
	// Cleared after the object is fetched, so that index 0 below is the first call made by the
	// detection itself.
	Settings->ClearCallLog();
	EXPECT_EQ(UTKVDemoProgressSubsystem::DetectAndApplyScalability(), 2);
	const TArray<FString>& Calls = Settings->GetCallLog();
	ASSERT_GE(Calls.Num(), 4);
	EXPECT_EQ(Calls[0], TEXT("RunHardwareBenchmark(2,1.00,1.00)"));
	EXPECT_EQ(Calls[1], TEXT("SetOverallScalabilityLevel(2)"));
	EXPECT_EQ(Calls[2], TEXT("ApplySettings(false)"));
	// Looked up from the end because other calls may be logged between applying and saving; saving
	// only has to come last.
	EXPECT_EQ(Calls.Last(), TEXT("SaveSettings"));
	EXPECT_FALSE(GConfig->DoesSectionExist(Section, GGameUserSettingsIni)) << "a script call never records the flag";

	UGameUserSettings::SetGameUserSettingsAvailableForTesting(false);
	// Without a settings object there is no level to report, and -1 lies outside the valid range
	// of 0 to 3.
	EXPECT_EQ(UTKVDemoProgressSubsystem::DetectAndApplyScalability(), -1);
}

TEST_F(FProgressTest, StartUpMatrixOfRecordedFlagAndSwitches)
{
	// A missing key and a stored false are kept apart although both must lead to a detection.
	enum class EKey
	{
		Absent,
		False,
		True
	};
	struct FCase
	{
		EKey KeyState;
		const TCHAR* CommandLine;
		bool bExpectBenchmark;
		bool bExpectWritten;
	};
	// The rows follow one rule: the No switch wins in either order, then the Detect switch forces
	// a run, and otherwise the recorded flag decides. The last six show that case and a leading
	// slash are accepted, while a longer word or a prefix glued to the switch is not.
	const FCase Cases[] = {
		{EKey::Absent, TEXT(""), true, true},
		{EKey::Absent, TEXT("-TKVDetectScalability"), true, true},
		{EKey::Absent, TEXT("-TKVNoAutoScalability"), false, false},
		{EKey::Absent, TEXT("-TKVDetectScalability -TKVNoAutoScalability"), false, false},
		{EKey::False, TEXT(""), true, true},
		{EKey::False, TEXT("-TKVDetectScalability"), true, true},
		{EKey::False, TEXT("-TKVNoAutoScalability"), false, false},
		{EKey::False, TEXT("-TKVNoAutoScalability -TKVDetectScalability"), false, false},
		{EKey::True, TEXT(""), false, false},
		{EKey::True, TEXT("-TKVDetectScalability"), true, true},
		{EKey::True, TEXT("-TKVNoAutoScalability"), false, false},
		{EKey::True, TEXT("-TKVDetectScalability -TKVNoAutoScalability"), false, false},
		// Switches as the engine's parameter test finds them.
		{EKey::True, TEXT("/tkvdetectscalability"), true, true},
		{EKey::True, TEXT("game.exe -TKVDETECTSCALABILITY -windowed"), true, true},
		{EKey::True, TEXT("-TKVDetectScalabilityNow"), false, false},
		{EKey::True, TEXT("x-TKVDetectScalability"), false, false},
		{EKey::Absent, TEXT("/TKVNOAUTOSCALABILITY"), false, false},
		{EKey::Absent, TEXT("-TKVNoAutoScalability2"), true, true},
	};
	for (const FCase& Case : Cases)
	{
		// The flag is stored as "1" (which reads as true): a write by the start rewrites it as "True".
		switch (Case.KeyState)
		{
			case EKey::Absent:
				// An unrelated section gives the start a real file to read that simply lacks the
				// flag.
				WriteSettingsFile(TEXT("[Other]\nA=1\n"));
				break;
			case EKey::False:
				WriteSettingsFile(TEXT("[/Script/Duskvale.TKVDemo]\nbScalabilityAutoDetected=0\n"));
				break;
			case EKey::True:
				WriteSettingsFile(TEXT("[/Script/Duskvale.TKVDemo]\nbScalabilityAutoDetected=1\n"));
				break;
		}
		// Taken before the start so that an untouched file can be told from a rewritten one.
		const FString Before = ReadSettingsFile();
		ASSERT_TRUE(RestartProgram(Case.CommandLine));
		const FString What = FString::Printf(TEXT("key %d, \"%s\""), (int32)Case.KeyState, Case.CommandLine);
		EXPECT_EQ(RanBenchmark(UGameUserSettings::GetGameUserSettings()), Case.bExpectBenchmark) << *What;
		const FString After = ReadSettingsFile();
		// A stored "=1" does not match this text, so a row whose flag was already set still shows
		// whether this start wrote it.
		EXPECT_EQ(After.Contains(TEXT("bScalabilityAutoDetected=True")), Case.bExpectWritten) << *What << "\n"
																							  << *After;
		// Only rows with neither a benchmark nor a write can demand an identical file, since a
		// detection saves settings as well.
		if (!Case.bExpectWritten && !Case.bExpectBenchmark)
		{
			EXPECT_EQ(After, Before) << *What << ": nothing is read into the file or written";
		}
	}
}

TEST_F(FProgressTest, FlagIsRecordedEvenWithoutSettingsObject)
{
	SimulateFreshProcess();
	// The start has nothing to apply a level to, yet the flag must still reach the file.
	UGameUserSettings::SetGameUserSettingsAvailableForTesting(false);
	ASSERT_TRUE(StartEngine());
	EXPECT_TRUE(ReadSettingsFile().Contains(TEXT("bScalabilityAutoDetected=True")));
	// Restored before the next start, because RanBenchmark reads the call log through the settings
	// object.
	UGameUserSettings::SetGameUserSettingsAvailableForTesting(true);

	// The next start skips the detection.
	ASSERT_TRUE(RestartProgram());
	EXPECT_FALSE(RanBenchmark(UGameUserSettings::GetGameUserSettings()));
}

TEST_F(FProgressTest, ChosenLevelPersistsAcrossStartsUntilForced)
{
	// First start: GPU index 30 gives level 2, saved with the flag.
	SimulateFreshProcess();
	UGameUserSettings::SetHardwareBenchmarkResultsForTesting(100.f, 30.f);
	ASSERT_TRUE(StartEngine());
	EXPECT_EQ(UGameUserSettings::GetGameUserSettings()->GetOverallScalabilityLevel(), 2);
	bool bDone = false;
	// GetBool returns whether the key was found and puts its value in bDone, so both are checked.
	// bDone begins false, so a true can only come from the config.
	EXPECT_TRUE(GConfig->GetBool(Section, Key, bDone, GGameUserSettingsIni));
	EXPECT_TRUE(bDone);

	// Second start on a faster machine: no benchmark, the saved level stays.
	SimulateFreshProcess();
	// An index of 90 would give level 3, so a level still at 2 shows that the saved choice was
	// used.
	UGameUserSettings::SetHardwareBenchmarkResultsForTesting(100.f, 90.f);
	ASSERT_TRUE(StartEngine());
	UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings();
	EXPECT_FALSE(RanBenchmark(Settings));
	EXPECT_EQ(Settings->GetOverallScalabilityLevel(), 2);

	// The player lowers it (as F6 does); the next start keeps the player's level.
	Settings->SetOverallScalabilityLevel(1);
	Settings->ApplySettings(false);
	// Saving is what carries level 1 over the restart; the level set in memory alone would be lost
	// with the process.
	Settings->SaveSettings();
	ASSERT_TRUE(RestartProgram());
	EXPECT_EQ(UGameUserSettings::GetGameUserSettings()->GetOverallScalabilityLevel(), 1);

	// The force switch measures again and overwrites it.
	SimulateFreshProcess(TEXT("-TKVDetectScalability"));
	// The result is set after the simulated fresh process and before the start that measures it:
	// 90 is at least 75 and gives level 3.
	UGameUserSettings::SetHardwareBenchmarkResultsForTesting(100.f, 90.f);
	ASSERT_TRUE(StartEngine());
	EXPECT_EQ(UGameUserSettings::GetGameUserSettings()->GetOverallScalabilityLevel(), 3);
}

TEST_F(FProgressTest, CheckpointSurvivesReopeningTheLevelButNotANewProgramStart)
{
	ASSERT_TRUE(StartEngine(TEXT("DuskvaleDemo")));
	UTKVDemoProgressSubsystem* Before = Progress();
	ASSERT_NE(Before, nullptr);
	EXPECT_EQ(Before->Checkpoint, 0);
	Before->Checkpoint = 1;
	UWorld* OldWorld = World();
	// OpenLevel only requests the travel, which is carried out during the next frame. The old
	// world's pointer is used afterwards for comparison only.
	UGameplayStatics::OpenLevel(OldWorld, FName(*UGameplayStatics::GetCurrentLevelName(OldWorld, true)), true,
								FString());
	Frame(1.f / 60.f);
	ASSERT_NE(World(), nullptr);
	EXPECT_NE(World(), OldWorld);
	// The subsystem belongs to the game instance, which outlives a level change, so it must be the
	// same object and not a copy with the same value.
	EXPECT_EQ(Progress(), Before);
	EXPECT_EQ(Progress()->Checkpoint, 1);

	ASSERT_TRUE(RestartProgram(TEXT(""), TEXT("DuskvaleDemo")));
	// Fetched again because the restart replaces the game instance, and the earlier Before pointer
	// must not be used past this point.
	ASSERT_NE(Progress(), nullptr);
	EXPECT_EQ(Progress()->Checkpoint, 0);
}
