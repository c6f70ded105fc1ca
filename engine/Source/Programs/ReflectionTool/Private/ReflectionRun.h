#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// One run of the header tool over one module: every header of the module goes in, and the tool decides which are
// reflected. It writes X.generated.h for each reflected header and <Module>.gen.cpp with the module's registrations,
// each only when its text changed, so that an unchanged header rebuilds nothing; it removes the generated headers of
// headers that are no longer reflected; and it touches the stamp last, as the build step's output.

struct FReflectionRunOptions
{
	std::string Module;
	/// "/Script/<Module>" when empty.
	std::string Package;
	std::string OutDir;
	/// A file naming one header per line (blank lines and trailing spaces ignored).
	std::string HeaderListFile;
	/// Written when the run succeeds; none when empty.
	std::string StampFile;
};

/// Reads the command line (without the program name) into Out. Returns false with OutError on an unknown switch, a
/// switch without its value or a missing --module, --out or --headers.
bool ParseReflectionArguments(const std::vector<std::string>& Args, FReflectionRunOptions& Out, std::string& OutError);

/// The usage line printed on a bad command line.
const char* ReflectionUsage();

/// Runs the tool. Every problem goes to Errors as one "file:line: message" line; returns false if there was any, and
/// then writes nothing (a header that does not parse leaves every output as it was).
bool RunReflection(const FReflectionRunOptions& Options, std::ostream& Errors);
