#include "LaunchArguments.h"

#include "Misc/Parse.h"

namespace
{
	/// The map named by the first argument that is not a switch, as the engine takes a map on its command line.
	/// Switches start with '-' or '/'; an argument starting with '/' is a map when it is a path ("/Game/Maps/X",
	/// "/home/me/level.json"), so "/showstats" stays a switch.
	FString FindStartupMap(int argc, const char* const* argv)
	{
		for (int Index = 1; Index < argc; ++Index)
		{
			const FString Arg(argv[Index] ? argv[Index] : "");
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

	/// A whole number of at most nine digits: atoi would read "ten" as 0 and wrap what does not fit.
	bool IsWholeNumber(const FString& Text)
	{
		if (Text.IsEmpty() || Text.Len() > 9)
		{
			return false;
		}
		for (int32 Index = 0; Index < Text.Len(); ++Index)
		{
			if (Text[Index] < '0' || Text[Index] > '9')
			{
				return false;
			}
		}
		return true;
	}
} // namespace

bool ParseLaunchArguments(const TCHAR* CommandLine, int argc, const char* const* argv, const FString& DefaultProjectDir,
						  FLaunchArguments& Out, FString& OutError)
{
	Out = FLaunchArguments();
	if (!FParse::Value(CommandLine, TEXT("projectdir="), Out.ProjectDir))
	{
		Out.ProjectDir = DefaultProjectDir;
	}
	if (!Out.ProjectDir.EndsWith(TEXT("/")))
	{
		Out.ProjectDir += TEXT("/");
	}
	Out.StartupMap = FindStartupMap(argc, argv);
	Out.bHasSeed = FParse::Value(CommandLine, TEXT("seed="), Out.Seed);

	FString FramesText;
	if (FParse::Value(CommandLine, TEXT("frames="), FramesText))
	{
		if (!IsWholeNumber(FramesText))
		{
			OutError = FString::Printf(TEXT("-frames= must be a whole number of frames (got '%s')"), *FramesText);
			return false;
		}
		Out.MaxFrames = FCString::Atoi(*FramesText);
	}
	FParse::Value(CommandLine, TEXT("fps="), Out.FramesPerSecond);
	if (!(Out.FramesPerSecond > 0.f) || Out.FramesPerSecond > 1000.f)
	{
		OutError = FString::Printf(TEXT("-fps= must be between 0 and 1000 (got %g)"), Out.FramesPerSecond);
		return false;
	}

	FString InputSeedText;
	if (FParse::Value(CommandLine, TEXT("randominput="), InputSeedText))
	{
		if (!IsWholeNumber(InputSeedText))
		{
			OutError = FString::Printf(TEXT("-randominput= must be a whole number seed (got '%s')"), *InputSeedText);
			return false;
		}
		Out.bRandomInput = true;
		Out.RandomInputSeed = static_cast<uint32>(FCString::Atoi(*InputSeedText));
	}
	else
	{
		Out.bRandomInput = FParse::Param(CommandLine, TEXT("randominput"));
	}
	Out.bMemoryCheck = FParse::Param(CommandLine, TEXT("memcheck"));
	Out.bListAssets = FParse::Param(CommandLine, TEXT("listassets"));
	return true;
}
