#include "DuskvaleTestWorld.h"

#include "Blueprint/GameViewportWidgets.h"
#include "Engine/World.h"
#include "GameFramework/GameUserSettings.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformProcess.h"
#include "Kismet/KismetMaterialLibrary.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "UObject/ProcessCaches.h"

#include <filesystem>
#include <string>

void FDuskvaleWorldTest::SetUp()
{
	FProcessCaches::ResetAll();
	UE::UMG::FViewport::Get().ResetForTests();
	UKismetMaterialLibrary::ResetCallRecords();
	FPlatformProcess::ClearLaunchedURLs();
	std::error_code Ignored;
	std::filesystem::remove(std::string(*SettingsFile()), Ignored);
	SimulateFreshProcess();
}

void FDuskvaleWorldTest::TearDown()
{
	Loop.Exit();
	UE::UMG::FViewport::Get().ResetForTests();
	SimulateFreshProcess();
	std::error_code Ignored;
	std::filesystem::remove(std::string(*SettingsFile()), Ignored);
}

bool FDuskvaleWorldTest::StartEngine(const FString& Map)
{
	FEngineLoopParams Params;
	Params.StartupMap = Map;
	FString Error;
	const bool bOk = Loop.Init(Params, &Error);
	EXPECT_TRUE(bOk) << *Error;
	return bOk;
}

void FDuskvaleWorldTest::SimulateFreshProcess(const TCHAR* CommandLine)
{
	Loop.Exit();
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

void FDuskvaleWorldTest::Frames(int32 Count, float DeltaSeconds)
{
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Loop.Tick(DeltaSeconds);
	}
}

APlayerController* FDuskvaleWorldTest::PC() const
{
	return World() ? World()->GetFirstPlayerController() : nullptr;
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
