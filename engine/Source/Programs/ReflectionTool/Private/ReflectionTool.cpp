// The header tool: reads every header of a module, decides which are reflected, and writes X.generated.h for each
// of those plus <Module>.gen.cpp with the module's registrations.
//
//   ReflectionTool --module <Name> [--package /Script/<Name>] --out <GenDir> --headers <listfile> [--stamp <file>]
//
// The list file names one header per line. A header that cannot be read or parsed fails the run with
// "file:line: message" and a non-zero exit code. Outputs are only rewritten when their text changes, so an unchanged
// header does not rebuild the module; the stamp is the build step's output.

#include "ReflectionRun.h"

#include <iostream>

int main(int Argc, char** Argv)
{
	const std::vector<std::string> Args(Argv + 1, Argv + Argc);
	FReflectionRunOptions Options;
	std::string Error;
	if (!ParseReflectionArguments(Args, Options, Error))
	{
		std::cerr << "ReflectionTool: " << Error << "\n" << ReflectionUsage() << "\n";
		return 2;
	}
	return RunReflection(Options, std::cerr) ? 0 : 1;
}
