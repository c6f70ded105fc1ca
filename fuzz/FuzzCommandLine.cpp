// The command-line parsers: the input is split into arguments at NUL bytes, joined as the executable joins its
// argv, and read by the launcher's argument parser and the engine's switch, value and token readers.
#include "CoreMinimal.h"
#include "LaunchArguments.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	std::vector<std::string> Args(1, "Duskvale");
	Args.emplace_back();
	for (size_t Index = 0; Index < Size && Args.size() < 64; ++Index)
	{
		if (Data[Index] == 0)
		{
			Args.emplace_back();
		}
		else
		{
			Args.back().push_back(static_cast<char>(Data[Index]));
		}
	}
	std::vector<char*> ArgV;
	for (std::string& Arg : Args)
	{
		ArgV.push_back(Arg.data());
	}
	const FString Joined = FCommandLine::BuildFromArgV(nullptr, static_cast<int32>(ArgV.size()), ArgV.data(), nullptr);
	FCommandLine::Set(*Joined);
	const TCHAR* CommandLine = FCommandLine::Get();

	FLaunchArguments Launch;
	FString Error;
	ParseLaunchArguments(CommandLine, static_cast<int>(ArgV.size()), ArgV.data(), TEXT("/project/"), Launch, Error);

	FString Text;
	int32 Int = 0;
	uint32 Unsigned = 0;
	float Float = 0.f;
	double Double = 0.0;
	bool bFlag = false;
	FName Name;
	FParse::Value(CommandLine, TEXT("map="), Text);
	FParse::Value(CommandLine, TEXT("map="), Text, false);
	FParse::Value(CommandLine, TEXT("seed="), Int);
	FParse::Value(CommandLine, TEXT("seed="), Unsigned);
	FParse::Value(CommandLine, TEXT("fps="), Float);
	FParse::Value(CommandLine, TEXT("fps="), Double);
	FParse::Value(CommandLine, TEXT("name="), Name);
	FParse::Value(CommandLine, TEXT("flag="), bFlag);
	FParse::Bool(CommandLine, TEXT("flag="), bFlag);
	FParse::Param(CommandLine, TEXT("TKVDetectScalability"));
	FParse::Param(CommandLine, TEXT("showstats"));
	const TCHAR* Stream = CommandLine;
	FString Token;
	for (int32 Count = 0; Count < 256 && FParse::Token(Stream, Token, Count % 2 == 0); ++Count)
	{
	}
	FCommandLine::Reset();
	return 0;
}
