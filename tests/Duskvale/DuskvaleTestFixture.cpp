#include "DuskvaleTestFixture.h"

#include "GameFramework/GameUserSettings.h"
#include "HAL/IConsoleManager.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"

#include <filesystem>
#include <string>

void FDuskvaleWorldTest::SetUp()
{
	FDuskvaleTestWorld::SetUp();
	std::error_code Ignored;
	std::filesystem::remove(std::string(*SettingsFile()), Ignored);
	SimulateFreshProcess();
}

void FDuskvaleWorldTest::TearDown()
{
	SimulateFreshProcess();
	std::error_code Ignored;
	std::filesystem::remove(std::string(*SettingsFile()), Ignored);
	FDuskvaleTestWorld::TearDown();
}

void FDuskvaleWorldTest::SimulateFreshProcess(const TCHAR* CommandLine)
{
	StopEngine();
	FCommandLine::Set(CommandLine);
	GConfig->Reset();
	IConsoleManager::Get().ResetAllVariablesToDefaultForTests();
	UGameUserSettings::ResetGameUserSettingsForTesting();
}

bool FDuskvaleWorldTest::RestartProgram(const TCHAR* CommandLine, const FString& Map)
{
	SimulateFreshProcess(CommandLine);
	return StartEngine(Map);
}

FString FDuskvaleWorldTest::SettingsFile()
{
	return GGameUserSettingsIni;
}

void FDuskvaleWorldTest::WriteSettingsFile(const FString& Text)
{
	const std::filesystem::path Path{std::string(*SettingsFile())};
	std::error_code Ignored;
	std::filesystem::create_directories(Path.parent_path(), Ignored);
	FFileHelper::SaveStringToFile(Text, *SettingsFile());
}

FString FDuskvaleWorldTest::ReadSettingsFile()
{
	FString Text;
	FFileHelper::LoadFileToString(Text, *SettingsFile());
	return Text;
}
