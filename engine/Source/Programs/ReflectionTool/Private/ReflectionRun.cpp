#include "ReflectionRun.h"

#include "CodeGenerator.h"
#include "HeaderReader.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>

namespace
{
	bool ReadFile(const std::filesystem::path& Path, std::string& Out)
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
		if (ReadFile(Path, Existing) && Existing == Text)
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

	std::vector<std::string> ReadHeaderList(const std::string& Text)
	{
		std::vector<std::string> Paths;
		std::istringstream Lines(Text);
		std::string Line;
		while (std::getline(Lines, Line))
		{
			while (!Line.empty() && (Line.back() == '\r' || Line.back() == ' ' || Line.back() == '\t'))
			{
				Line.pop_back();
			}
			if (!Line.empty())
			{
				Paths.push_back(Line);
			}
		}
		return Paths;
	}

	// Generated headers left from headers that are no longer reflected would still be found on the include path and
	// hide the error a stale include should give.
	void RemoveStaleGeneratedHeaders(const std::filesystem::path& OutDir, const std::set<std::string>& Written)
	{
		std::error_code Ec;
		for (const auto& Entry : std::filesystem::directory_iterator(OutDir, Ec))
		{
			const std::string Name = Entry.path().filename().string();
			const std::string Suffix = ".generated.h";
			const bool bGenerated =
				Name.size() > Suffix.size() && Name.compare(Name.size() - Suffix.size(), Suffix.size(), Suffix) == 0;
			if (bGenerated && !Written.count(Name))
			{
				std::filesystem::remove(Entry.path(), Ec);
			}
		}
	}
} // namespace

const char* ReflectionUsage()
{
	return "usage: ReflectionTool --module <Name> [--package /Script/<Name>] --out <GenDir> --headers <listfile> "
		   "[--stamp <file>]";
}

bool ParseReflectionArguments(const std::vector<std::string>& Args, FReflectionRunOptions& Out, std::string& OutError)
{
	for (size_t I = 0; I < Args.size(); I += 2)
	{
		const std::string& Key = Args[I];
		std::string* Field = Key == "--module"	  ? &Out.Module
							 : Key == "--package" ? &Out.Package
							 : Key == "--out"	  ? &Out.OutDir
							 : Key == "--headers" ? &Out.HeaderListFile
							 : Key == "--stamp"	  ? &Out.StampFile
												  : nullptr;
		if (!Field)
		{
			OutError = "unknown argument '" + Key + "'";
			return false;
		}
		if (I + 1 >= Args.size())
		{
			OutError = Key + " needs a value";
			return false;
		}
		*Field = Args[I + 1];
	}
	const char* Missing = Out.Module.empty()		   ? "--module"
						  : Out.OutDir.empty()		   ? "--out"
						  : Out.HeaderListFile.empty() ? "--headers"
													   : nullptr;
	if (Missing)
	{
		OutError = std::string("missing ") + Missing;
		return false;
	}
	if (Out.Package.empty())
	{
		Out.Package = "/Script/" + Out.Module;
	}
	return true;
}

bool RunReflection(const FReflectionRunOptions& Options, std::ostream& Errors)
{
	std::string ListText;
	if (!ReadFile(Options.HeaderListFile, ListText))
	{
		Errors << Options.HeaderListFile << ":1: cannot read the header list\n";
		return false;
	}

	std::vector<FHeaderInfo> Reflected;
	std::set<std::string> Written;
	bool bFailed = false;
	for (const std::string& Path : ReadHeaderList(ListText))
	{
		std::string Source;
		if (!ReadFile(Path, Source))
		{
			Errors << Path << ":1: cannot read the header\n";
			bFailed = true;
			continue;
		}
		FHeaderReadResult Header = ReadHeader(Path, Source);
		if (!Header.bOk)
		{
			Errors << Header.Error << "\n";
			bFailed = true;
			continue;
		}
		if (!Header.bReflected)
		{
			continue;
		}
		if (!Written.insert(Header.Info.BaseName + ".generated.h").second)
		{
			Errors << Path << ":1: another header of module " << Options.Module << " is also called "
				   << Header.Info.BaseName << ".h, and their generated headers would collide\n";
			bFailed = true;
			continue;
		}
		Reflected.push_back(std::move(Header.Info));
	}
	if (bFailed)
	{
		return false;
	}

	const std::filesystem::path OutDir(Options.OutDir);
	std::error_code Ec;
	std::filesystem::create_directories(OutDir, Ec);
	const FCodeGenerator Generator(Options.Module, Options.Package);
	for (const FHeaderInfo& H : Reflected)
	{
		const std::string Name = H.BaseName + ".generated.h";
		if (!WriteIfChanged(OutDir / Name, Generator.GenerateHeader(H)))
		{
			Errors << (OutDir / Name).string() << ":1: cannot write the generated header\n";
			return false;
		}
	}
	const std::filesystem::path Source = OutDir / (Options.Module + ".gen.cpp");
	if (!WriteIfChanged(Source, Generator.GenerateSource(Reflected)))
	{
		Errors << Source.string() << ":1: cannot write the registration source\n";
		return false;
	}
	RemoveStaleGeneratedHeaders(OutDir, Written);

	if (!Options.StampFile.empty())
	{
		std::ofstream Stamp(Options.StampFile, std::ios::binary | std::ios::trunc);
		for (const FHeaderInfo& H : Reflected)
		{
			Stamp << H.Path << "\n";
		}
		if (!Stamp)
		{
			Errors << Options.StampFile << ":1: cannot write the stamp\n";
			return false;
		}
	}
	return true;
}
