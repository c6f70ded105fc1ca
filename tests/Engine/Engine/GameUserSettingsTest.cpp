/*
 * Checks the defaults, clamping, benchmark levels and saving of the per-user quality settings.
 * Each test first makes an FSettingsSandbox, which points the global ini path at its own temporary
 * file. Values go from the setters into the settings object, reach the disk on SaveSettings, and
 * come back through Restart, which drops all cached state. After a restart the tests read the
 * newly returned object, not the one they held before.
 */
#include "GameFramework/GameUserSettings.h"
#include "HAL/IConsoleManager.h"
#include "Misc/ConfigCacheIni.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace
{
	// Points the per-user settings file at a fresh temporary file for one test, and simulates program starts:
	// the config cache forgets the file and the settings object is made again from what is on disk.
	class FSettingsSandbox
	{
	public:
		explicit FSettingsSandbox(const char* FileName)
		{
			// The old path is kept before it is overwritten, so the destructor can put it back.
			SavedIni = GGameUserSettingsIni;
			const std::string Path = testing::TempDir() + FileName;
			// Removes what an earlier run may have left, so the test starts from defaults; a file
			// that does not exist is fine.
			std::remove(Path.c_str());
			GGameUserSettingsIni = FString(Path.c_str());
			// The cache is emptied and the object reset only after the path has changed, so the
			// next GetGameUserSettings call reads the new file.
			GConfig->UnloadFile(GGameUserSettingsIni);
			UGameUserSettings::ResetGameUserSettingsForTesting();
		}
		~FSettingsSandbox()
		{
			// Unloads while the global still names the temporary file; after the next line that
			// path would be lost.
			GConfig->UnloadFile(GGameUserSettingsIni);
			GGameUserSettingsIni = SavedIni;
			UGameUserSettings::ResetGameUserSettingsForTesting();
		}

		UGameUserSettings* Restart()
		{
			// The same steps as in the constructor, but the file stays, so only saved values come
			// back.
			GConfig->UnloadFile(GGameUserSettingsIni);
			UGameUserSettings::ResetGameUserSettingsForTesting();
			return UGameUserSettings::GetGameUserSettings();
		}

	private:
		FString SavedIni;
	};

	int32 ConsoleInt(const TCHAR* Name)
	{
		IConsoleVariable* CVar = IConsoleManager::Get().FindConsoleVariable(Name);
		// -100 is not a quality level, so a missing variable fails a comparison instead of passing
		// for a real value.
		return CVar ? CVar->GetInt() : -100;
	}
} // namespace

TEST(GameUserSettings, DefaultsAreEpicWithNoBenchmark)
{
	FSettingsSandbox Sandbox("FrameworkSettingsDefaults.ini");
	UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings();
	ASSERT_NE(Settings, nullptr);
	EXPECT_EQ(Settings, UGameUserSettings::GetGameUserSettings()) << "one object per run";
	EXPECT_EQ(Settings->GetOverallScalabilityLevel(), 3);
	// -1 stands for a benchmark that has not been run.
	EXPECT_EQ(Settings->GetLastGPUBenchmarkResult(), -1.f);
	EXPECT_EQ(Settings->GetLastCPUBenchmarkResult(), -1.f);
}

TEST(GameUserSettings, ScalabilityLevelSurvivesARestart)
{
	FSettingsSandbox Sandbox("FrameworkSettingsRoundTrip.ini");
	UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings();
	// The CPU result comes first, then the GPU result. Both have to be set before the benchmark
	// runs, since it takes its results from here.
	UGameUserSettings::SetHardwareBenchmarkResultsForTesting(60.f, 30.f);
	Settings->RunHardwareBenchmark(2, 1.0f, 1.0f);
	// Replaces the levels the benchmark has just chosen, while its two results stay and are saved
	// too.
	Settings->SetOverallScalabilityLevel(1);
	Settings->ApplySettings(false);
	Settings->SaveSettings();

	// SaveSettings is listed twice because ApplySettings saves as well, ahead of the explicit
	// call.
	const TArray<FString> ExpectedCalls = {
		TEXT("RunHardwareBenchmark(2,1.00,1.00)"),
		TEXT("SetOverallScalabilityLevel(1)"),
		TEXT("ApplySettings(false)"),
		TEXT("SaveSettings"),
		TEXT("SaveSettings"),
	};
	EXPECT_EQ(Settings->GetCallLog(), ExpectedCalls);
	EXPECT_EQ(ConsoleInt(TEXT("sg.ShadowQuality")), 1) << "applying puts the levels into the console variables";
	EXPECT_EQ(Settings->GetAppliedQualityLevels().GetSingleQualityLevel(), 1);

	UGameUserSettings* Restarted = Sandbox.Restart();
	ASSERT_NE(Restarted, nullptr);
	EXPECT_EQ(Restarted->GetOverallScalabilityLevel(), 1);
	EXPECT_FLOAT_EQ(Restarted->GetLastGPUBenchmarkResult(), 30.f);
	EXPECT_FLOAT_EQ(Restarted->GetLastCPUBenchmarkResult(), 60.f);
	// The call log belongs to the object and is not saved.
	EXPECT_TRUE(Restarted->GetCallLog().IsEmpty());
}

TEST(GameUserSettings, MixedGroupsHaveNoOverallLevelAndRoundTrip)
{
	FSettingsSandbox Sandbox("FrameworkSettingsMixed.ini");
	UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings();
	Settings->SetOverallScalabilityLevel(2);
	// One group now differs from the rest, so there is no common level and the overall level reads
	// -1.
	Settings->SetShadowQuality(0);
	EXPECT_EQ(Settings->GetOverallScalabilityLevel(), -1);
	EXPECT_EQ(Settings->GetShadowQuality(), 0);
	Settings->SaveSettings();

	UGameUserSettings* Restarted = Sandbox.Restart();
	EXPECT_EQ(Restarted->GetOverallScalabilityLevel(), -1);
	EXPECT_EQ(Restarted->GetShadowQuality(), 0);
	EXPECT_EQ(Restarted->GetTextureQuality(), 2);
}

TEST(GameUserSettings, UnsavedChangesAreLostOnRestart)
{
	FSettingsSandbox Sandbox("FrameworkSettingsUnsaved.ini");
	UGameUserSettings::GetGameUserSettings()->SetOverallScalabilityLevel(0);
	EXPECT_EQ(Sandbox.Restart()->GetOverallScalabilityLevel(), 3);
}

TEST(GameUserSettings, LevelsAreClamped)
{
	FSettingsSandbox Sandbox("FrameworkSettingsClamp.ini");
	UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings();
	// 9 is cut to 4 and -3 is raised to 0; 4 and 0 are the limits themselves, and 2 passes
	// unchanged.
	const int32 Requests[][2] = {{9, 4}, {4, 4}, {-3, 0}, {0, 0}, {2, 2}};
	for (const auto& Row : Requests)
	{
		Settings->SetOverallScalabilityLevel(Row[0]);
		EXPECT_EQ(Settings->GetOverallScalabilityLevel(), Row[1]) << Row[0];
	}
}

TEST(GameUserSettings, BenchmarkResultsGiveLevelsPerGroup)
{
	struct FRow
	{
		float CPU;
		float GPU;
		float GPUMultiplier;
		int32 ExpectedTexture; // GPU against 18 / 42 / 115
		int32 ExpectedShadow;  // lower of CPU and GPU against 20 / 50 / 70
	};
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	// In the first row, GPU 100 lies between 42 and 115, giving texture 2, and the lower of 100
	// and 100 passes 70, giving shadow 3. In the third, CPU 10 is below 20 and holds shadows at 0
	// despite the fast GPU. GPU 18 gives texture 1, so a threshold counts as reached when
	// equalled. GPU 30 with multiplier 2 counts as 60, giving 2 and 2. NaN reaches no threshold
	// and gives the lowest levels.
	const FRow Rows[] = {
		{100.f, 100.f, 1.f, 2, 3}, {100.f, 200.f, 1.f, 3, 3}, {10.f, 200.f, 1.f, 3, 0}, {100.f, 17.9f, 1.f, 0, 0},
		{100.f, 18.f, 1.f, 1, 0},  {100.f, 30.f, 2.f, 2, 2},  {100.f, NaN, 1.f, 0, 0},
	};
	FSettingsSandbox Sandbox("FrameworkSettingsBenchmark.ini");
	UGameUserSettings* Settings = UGameUserSettings::GetGameUserSettings();
	for (const FRow& Row : Rows)
	{
		UGameUserSettings::SetHardwareBenchmarkResultsForTesting(Row.CPU, Row.GPU);
		Settings->RunHardwareBenchmark(10, 1.f, Row.GPUMultiplier);
		EXPECT_EQ(Settings->GetTextureQuality(), Row.ExpectedTexture) << Row.CPU << " " << Row.GPU;
		EXPECT_EQ(Settings->GetShadowQuality(), Row.ExpectedShadow) << Row.CPU << " " << Row.GPU;
		// NaN never equals itself, so the stored result cannot be compared in that row.
		if (!std::isnan(Row.GPU))
		{
			EXPECT_FLOAT_EQ(Settings->GetLastGPUBenchmarkResult(), Row.GPU * Row.GPUMultiplier);
		}
	}
}

TEST(GameUserSettings, TestsCanTakeTheSettingsAway)
{
	FSettingsSandbox Sandbox("FrameworkSettingsAway.ini");
	UGameUserSettings::SetGameUserSettingsAvailableForTesting(false);
	EXPECT_EQ(UGameUserSettings::GetGameUserSettings(), nullptr);
	// Availability is a switch for the whole process that the sandbox does not restore, so it is
	// turned back on here for later tests.
	UGameUserSettings::SetGameUserSettingsAvailableForTesting(true);
	EXPECT_NE(UGameUserSettings::GetGameUserSettings(), nullptr);
}
