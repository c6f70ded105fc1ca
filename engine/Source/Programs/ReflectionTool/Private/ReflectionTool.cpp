// The header tool: reads a module's reflected headers and writes X.generated.h for each plus <Module>.gen.cpp.
//
//   ReflectionTool --module <Name> --package /Script/<Name> --out <GenDir> --headers <listfile>
//
// The list file names one header per line. A header that cannot be read or parsed fails the run with
// "file:line: message" and a non-zero exit code. Outputs are only rewritten when their text changes, so an unchanged
// header does not rebuild the module.

#include "CodeGenerator.h"
#include "HeaderLexer.h"
#include "HeaderParser.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace
{
	bool ReadFile(const std::string& Path, std::string& Out)
	{
		std::ifstream In(Path, std::ios::binary);
		if (!In)
		{
			return false;
		}
		std::stringstream Buffer;
		Buffer << In.rdbuf();
		Out = Buffer.str();
		return true;
	}

	bool WriteIfChanged(const std::filesystem::path& Path, const std::string& Text)
	{
		std::string Existing;
		if (ReadFile(Path.string(), Existing) && Existing == Text)
		{
			return true;
		}
		std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
		if (!Out)
		{
			return false;
		}
		Out << Text;
		return static_cast<bool>(Out);
	}

	int Usage()
	{
		std::cerr
			<< "usage: ReflectionTool --module <Name> --package /Script/<Name> --out <GenDir> --headers <listfile>\n";
		return 2;
	}
} // namespace

int main(int Argc, char** Argv)
{
	std::string Module;
	std::string Package;
	std::string OutDir;
	std::string ListFile;
	for (int I = 1; I + 1 < Argc; I += 2)
	{
		const std::string Key = Argv[I];
		const std::string Value = Argv[I + 1];
		if (Key == "--module")
		{
			Module = Value;
		}
		else if (Key == "--package")
		{
			Package = Value;
		}
		else if (Key == "--out")
		{
			OutDir = Value;
		}
		else if (Key == "--headers")
		{
			ListFile = Value;
		}
		else
		{
			return Usage();
		}
	}
	if (Module.empty() || OutDir.empty() || ListFile.empty())
	{
		return Usage();
	}
	if (Package.empty())
	{
		Package = "/Script/" + Module;
	}

	std::string ListText;
	if (!ReadFile(ListFile, ListText))
	{
		std::cerr << ListFile << ":1: cannot read the header list\n";
		return 1;
	}
	std::vector<FHeaderInfo> Headers;
	std::istringstream Lines(ListText);
	std::string Line;
	bool bFailed = false;
	while (std::getline(Lines, Line))
	{
		while (!Line.empty() && (Line.back() == '\r' || Line.back() == ' ' || Line.back() == '\t'))
		{
			Line.pop_back();
		}
		if (Line.empty())
		{
			continue;
		}
		std::string Source;
		if (!ReadFile(Line, Source))
		{
			std::cerr << Line << ":1: cannot read the header\n";
			bFailed = true;
			continue;
		}
		FHeaderLexer Lexer;
		std::vector<FToken> Tokens;
		std::string Error;
		int ErrorLine = 0;
		if (!Lexer.Tokenize(Source, Tokens, Error, ErrorLine))
		{
			std::cerr << Line << ":" << ErrorLine << ": " << Error << "\n";
			bFailed = true;
			continue;
		}
		FHeaderInfo Info;
		FHeaderParser Parser(Line, std::move(Tokens));
		if (!Parser.Parse(Info, Error))
		{
			std::cerr << Error << "\n";
			bFailed = true;
			continue;
		}
		Info.BaseName = std::filesystem::path(Line).stem().string();
		Headers.push_back(std::move(Info));
	}
	if (bFailed)
	{
		return 1;
	}

	std::error_code Ec;
	std::filesystem::create_directories(OutDir, Ec);
	const FCodeGenerator Generator(Module, Package);
	for (const FHeaderInfo& H : Headers)
	{
		const std::filesystem::path Path = std::filesystem::path(OutDir) / (H.BaseName + ".generated.h");
		if (!WriteIfChanged(Path, Generator.GenerateHeader(H)))
		{
			std::cerr << Path.string() << ":1: cannot write the generated header\n";
			return 1;
		}
	}
	const std::filesystem::path Source = std::filesystem::path(OutDir) / (Module + ".gen.cpp");
	if (!WriteIfChanged(Source, Generator.GenerateSource(Headers)))
	{
		std::cerr << Source.string() << ":1: cannot write the registration source\n";
		return 1;
	}
	return 0;
}
