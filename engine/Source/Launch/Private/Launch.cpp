#include "CoreMinimal.h"
#include "Engine/Engine.h"
#include "Headless/EngineLoop.h"
#include "Headless/LevelFile.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "Templates/UniquePtr.h"
#include "Headless/AssetFiles.h"

#include "HeadlessInputDriver.h"
#include "HeadlessMemory.h"
#include "HeadlessReport.h"
#include "LaunchArguments.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv)
{
	SetGameThreadToCurrent();
	FCommandLine::Set(*FCommandLine::BuildFromArgV(nullptr, argc, argv, nullptr));
	const TCHAR* CommandLine = FCommandLine::Get();

	FLaunchArguments Args;
	FString ArgumentError;
	if (!ParseLaunchArguments(CommandLine, argc, argv, FString(DUSKVALE_SOURCE_DIR), Args, ArgumentError))
	{
		std::fprintf(stderr, "Duskvale: %s\n", *ArgumentError);
		return 2;
	}
	const FString& ProjectDir = Args.ProjectDir;
	// The folder comes from the command line: the non-throwing form, since a name the system refuses (too long,
	// unreadable) must end the run with a message, not an exception.
	std::error_code FolderError;
	const bool bHasContent = std::filesystem::is_directory(*(ProjectDir + TEXT("content")), FolderError);
	if (FolderError && FolderError != std::errc::no_such_file_or_directory)
	{
		std::fprintf(stderr, "Duskvale: -projectdir= names no usable folder (%s): %.200s\n",
					 FolderError.message().c_str(), *ProjectDir);
		return 2;
	}
	if (!bHasContent)
	{
		std::fprintf(stderr, "Duskvale: no content root at %scontent (set -projectdir=)\n", *ProjectDir);
		return 2;
	}
	FPaths::SetProjectDir(ProjectDir);
	FPaths::SetProjectContentDir(ProjectDir + TEXT("content/"));
	FPaths::SetEngineDir(ProjectDir + TEXT("engine/"));
	FConfigCacheIni::InitializeConfigSystem();

	// The platform seeds the generator at start-up; -seed= makes a run reproducible.
	FMath::RandInit(Args.bHasSeed ? Args.Seed : static_cast<int32>(std::time(nullptr)));
	const int32 MaxFrames = Args.MaxFrames;
	const float FramesPerSecond = Args.FramesPerSecond;

	FModuleManager::Get().StartupAllModules();

	FEngineLoopParams Params;
	Params.StartupMap = Args.StartupMap;
	Params.FixedDeltaSeconds = 1.f / FramesPerSecond;

	FEngineLoop EngineLoop;
	FString Error;
	if (!EngineLoop.Init(Params, &Error))
	{
		std::fprintf(stderr, "Duskvale: cannot start: %s\n", *Error);
		EngineLoop.Exit();
		FModuleManager::Get().ShutdownAllModules();
		return 1;
	}

	std::printf("Duskvale: map %s, %.0f frames per second%s\n", *Params.StartupMap, FramesPerSecond,
				MaxFrames >= 0 ? *FString::Printf(TEXT(", %d frames"), MaxFrames) : TEXT(""));

	// The run simulates a player's machine at the fixed frame rate: each frame takes its step on the platform clock
	// too, so waits in real seconds (the victory card's delay, retry intervals) last as many frames as they would at
	// that rate, and a seeded run repeats frame for frame however fast this machine runs it.
	FPlatformTime::InstallManualClock(FPlatformTime::Seconds());

	FHeadlessReport Report;
	Report.Update(EngineLoop);
	TUniquePtr<IHeadlessInputDriver> Driver;
	if (Args.bRandomInput)
	{
		Driver = MakeUnique<FRandomInputDriver>(Args.RandomInputSeed);
		std::printf("Duskvale: random input, seed %u\n", Args.RandomInputSeed);
	}
	FHeadlessMemory Memory;
	Memory.Sample(0);
	const auto LoopStart = std::chrono::steady_clock::now();
	while (!EngineLoop.IsExitRequested() &&
		   (MaxFrames < 0 || EngineLoop.GetFrameCount() < static_cast<uint64>(MaxFrames)))
	{
		if (Driver)
		{
			Driver->Drive(EngineLoop.GetWorld(), Params.FixedDeltaSeconds);
		}
		EngineLoop.Tick();
		FPlatformTime::AdvanceManualClock(Params.FixedDeltaSeconds);
		Report.Update(EngineLoop);
		Memory.Update(EngineLoop.GetFrameCount());
	}
	const double WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - LoopStart).count();
	Report.Finish(EngineLoop, WallSeconds, EngineLoop.IsExitRequested());
	std::printf("%s\n", *Memory.Describe());
	if (Args.bListAssets)
	{
		std::printf("Level file: %s\n", *FLevelFileLoader::ResolveLevelPath(Params.StartupMap));
		for (const FString& File : FAssetFiles::GetReadFiles())
		{
			std::printf("Asset file: %s\n", *File);
		}
	}

	EngineLoop.Exit();
	FModuleManager::Get().ShutdownAllModules();
	if (Args.bMemoryCheck)
	{
		FString Why;
		if (!Memory.IsBounded(Why))
		{
			std::fprintf(stderr, "Duskvale: memory is not bounded: %s\n", *Why);
			return 3;
		}
		std::printf("Memory stayed bounded\n");
	}
	return 0;
}
