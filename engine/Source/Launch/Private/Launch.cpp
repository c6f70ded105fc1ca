#include "CoreMinimal.h"
#include "Engine/Engine.h"
#include "Headless/EngineLoop.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"

#include "HeadlessReport.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace
{
	/// The project folder: -projectdir= when given, else the source tree the executable was built from.
	FString FindProjectDir()
	{
		FString ProjectDir;
		if (!FParse::Value(FCommandLine::Get(), TEXT("projectdir="), ProjectDir))
		{
			ProjectDir = FString(DUSKVALE_SOURCE_DIR);
		}
		if (!ProjectDir.EndsWith(TEXT("/")))
		{
			ProjectDir += TEXT("/");
		}
		return ProjectDir;
	}

	/// The map named by the first argument that is not a switch, as the engine takes a map on its command line.
	/// Switches start with '-' or '/'; an argument starting with '/' is a map when it is a path ("/Game/Maps/X",
	/// "/home/me/level.json"), so "/showstats" stays a switch.
	FString FindStartupMap(int argc, char** argv)
	{
		for (int Index = 1; Index < argc; ++Index)
		{
			const FString Arg(argv[Index]);
			if (Arg.IsEmpty() || Arg.StartsWith(TEXT("-")))
			{
				continue;
			}
			if (Arg.StartsWith(TEXT("/")) && !Arg.RightChop(1).Contains(TEXT("/")) && !Arg.EndsWith(TEXT(".json")))
			{
				continue;
			}
			return Arg;
		}
		return FString(TEXT("/Game/Maps/DuskvaleDemo"));
	}
} // namespace

int main(int argc, char** argv)
{
	SetGameThreadToCurrent();
	FCommandLine::Set(*FCommandLine::BuildFromArgV(nullptr, argc, argv, nullptr));
	const TCHAR* CommandLine = FCommandLine::Get();

	const FString ProjectDir = FindProjectDir();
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
	int32 Seed = 0;
	if (FParse::Value(CommandLine, TEXT("seed="), Seed))
	{
		FMath::RandInit(Seed);
	}
	else
	{
		FMath::RandInit(static_cast<int32>(std::time(nullptr)));
	}

	int32 MaxFrames = -1;
	FString FramesText;
	if (FParse::Value(CommandLine, TEXT("frames="), FramesText))
	{
		// A number that atoi would read as 0 ("-frames=ten") must not turn into a run of no frames.
		if (FramesText.IsEmpty() || !FramesText.IsNumeric() || FramesText.Contains(TEXT(".")) ||
			FramesText.StartsWith(TEXT("-")))
		{
			std::fprintf(stderr, "Duskvale: -frames= must be a whole number of frames (got '%s')\n", *FramesText);
			return 2;
		}
		MaxFrames = FCString::Atoi(*FramesText);
	}
	float FramesPerSecond = 60.f;
	FParse::Value(CommandLine, TEXT("fps="), FramesPerSecond);
	if (!(FramesPerSecond > 0.f) || FramesPerSecond > 1000.f)
	{
		std::fprintf(stderr, "Duskvale: -fps= must be between 0 and 1000 (got %g)\n", FramesPerSecond);
		return 2;
	}

	FModuleManager::Get().StartupAllModules();

	FEngineLoopParams Params;
	Params.StartupMap = FindStartupMap(argc, argv);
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
	const auto LoopStart = std::chrono::steady_clock::now();
	while (!EngineLoop.IsExitRequested() &&
		   (MaxFrames < 0 || EngineLoop.GetFrameCount() < static_cast<uint64>(MaxFrames)))
	{
		EngineLoop.Tick();
		FPlatformTime::AdvanceManualClock(Params.FixedDeltaSeconds);
		Report.Update(EngineLoop);
	}
	const double WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - LoopStart).count();
	Report.Finish(EngineLoop, WallSeconds, EngineLoop.IsExitRequested());

	EngineLoop.Exit();
	FModuleManager::Get().ShutdownAllModules();
	return 0;
}
