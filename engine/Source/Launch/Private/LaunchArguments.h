#pragma once

#include "CoreMinimal.h"

/// What the executable's command line asks for. Switches are read with FParse from the process command line, the
/// map is the first argument that is not a switch.
struct FLaunchArguments
{
	/// The project folder, ending in '/': -projectdir= or the source tree.
	FString ProjectDir;
	/// The start-up map; "/Game/Maps/DuskvaleDemo" when none is given.
	FString StartupMap;
	/// -seed=: seeds the random source (the platform's seed otherwise).
	bool bHasSeed = false;
	int32 Seed = 0;
	/// -frames=: stop after that many frames; -1 runs until the game asks to quit.
	int32 MaxFrames = -1;
	/// -fps=: the fixed frame rate, (0, 1000].
	float FramesPerSecond = 60.f;
	/// -randominput[=seed]: the seeded random-input driver plays through the player controller.
	bool bRandomInput = false;
	uint32 RandomInputSeed = 1;
	/// -memcheck: fail the run (exit 3) when memory does not stay bounded.
	bool bMemoryCheck = false;
	/// -listassets: print every asset path the run bound, one per line, at the end.
	bool bListAssets = false;
};

/**
 * Parses the command line (CommandLine as FCommandLine holds it; argv for the map). False with OutError naming the
 * switch and the bad value ("-frames= must be a whole number of frames (got 'ten')"). DefaultProjectDir is used
 * without -projectdir=. Touches no file: the project folder is checked by the caller.
 */
bool ParseLaunchArguments(const TCHAR* CommandLine, int argc, const char* const* argv, const FString& DefaultProjectDir,
						  FLaunchArguments& Out, FString& OutError);
