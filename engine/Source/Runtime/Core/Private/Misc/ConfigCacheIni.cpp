#include "Misc/ConfigCacheIni.h"

#include "DurableFileWrite.h"

#include "Logging/LogMacros.h"
#include "Misc/ParseHelpers.h"
#include "Misc/Paths.h"
#include "Misc/ScopeLock.h"

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

DEFINE_LOG_CATEGORY_STATIC(LogConfig, Log, All);

using namespace DuskvaleParse;

namespace
{
	struct FConfigSection
	{
		std::string Name;
		std::vector<std::pair<std::string, std::string>> Pairs;
	};

	bool NamesEqual(const std::string& A, const std::string& B)
	{
		return A.size() == B.size() && EqualsNoCase(A.c_str(), B.c_str(), A.size());
	}

	std::string NormalizeFilename(const FString& Filename)
	{
		return std::filesystem::path(*Filename).lexically_normal().string();
	}

	/// Unquotes a text written in double quotes (\\, \", \n and \r escaped); anything else is returned as it is.
	std::string UnquoteValue(const std::string& Value)
	{
		if (Value.size() < 2 || Value.front() != '"' || Value.back() != '"')
		{
			return Value;
		}
		std::string Result;
		for (size_t Index = 1; Index + 1 < Value.size(); ++Index)
		{
			const TCHAR C = Value[Index];
			if (C == '\\' && Index + 2 < Value.size())
			{
				const TCHAR Next = Value[++Index];
				Result.push_back(Next == 'n' ? '\n' : (Next == 'r' ? '\r' : Next));
				continue;
			}
			Result.push_back(C);
		}
		return Result;
	}

	/// Text in double quotes with \\, \", line feeds and carriage returns escaped: reads back exactly.
	std::string Quote(const std::string& Text)
	{
		std::string Result = "\"";
		for (const TCHAR C : Text)
		{
			if (C == '"' || C == '\\')
			{
				Result.push_back('\\');
				Result.push_back(C);
			}
			else if (C == '\n')
			{
				Result += "\\n";
			}
			else if (C == '\r')
			{
				Result += "\\r";
			}
			else
			{
				Result.push_back(C);
			}
		}
		Result.push_back('"');
		return Result;
	}

	bool HasLineBreak(const std::string& Text)
	{
		return Text.find_first_of("\r\n") != std::string::npos;
	}

	bool HasOuterSpace(const std::string& Text)
	{
		return !Text.empty() && (IsSpace(Text.front()) || IsSpace(Text.back()));
	}

	/// A value that would not read back as it is (outer white space, a leading quote, a line break) is quoted.
	std::string WriteValue(const std::string& Value)
	{
		const bool bNeedsQuotes =
			HasOuterSpace(Value) || (!Value.empty() && Value.front() == '"') || HasLineBreak(Value);
		return bNeedsQuotes ? Quote(Value) : Value;
	}

	/// A key is quoted when written plainly it would read back as something else: a leading + - . ! (an operation),
	/// ; or # (a comment), [ (a section header) or quote, an '=', outer white space or a line break.
	std::string WriteKey(const std::string& Key)
	{
		const bool bNeedsQuotes = Key.empty() || std::string("+-.!;#[\"").find(Key.front()) != std::string::npos ||
								  Key.find('=') != std::string::npos || HasOuterSpace(Key) || HasLineBreak(Key);
		return bNeedsQuotes ? Quote(Key) : Key;
	}

	/// A section name is quoted inside its brackets when it is empty, has outer white space, a line break or a
	/// leading quote.
	std::string WriteSectionName(const std::string& Name)
	{
		const bool bNeedsQuotes = Name.empty() || HasOuterSpace(Name) || HasLineBreak(Name) || Name.front() == '"';
		return bNeedsQuotes ? Quote(Name) : Name;
	}

	/// Reads a quoted key at the start of Body: the key and the offset just past its closing quote; false when the
	/// quote is not closed.
	bool ReadQuotedKey(const std::string& Body, std::string& OutKey, size_t& OutEnd)
	{
		for (size_t Index = 1; Index < Body.size(); ++Index)
		{
			if (Body[Index] == '\\' && Index + 1 < Body.size())
			{
				++Index;
				continue;
			}
			if (Body[Index] == '"')
			{
				OutKey = UnquoteValue(Body.substr(0, Index + 1));
				OutEnd = Index + 1;
				return true;
			}
		}
		return false;
	}

	std::string FloatToText(double Value)
	{
		// Shortest form that reads back exactly; integers keep one decimal as the engine's sanitised floats do.
		if (!std::isfinite(Value))
		{
			return std::isnan(Value) ? "nan" : (Value > 0 ? "inf" : "-inf");
		}
		char Buffer[64];
		for (int Precision = 1; Precision <= 17; ++Precision)
		{
			std::snprintf(Buffer, sizeof(Buffer), "%.*g", Precision, Value);
			if (std::strtod(Buffer, nullptr) == Value)
			{
				break;
			}
		}
		std::string Text = Buffer;
		if (Text.find_first_of(".eE") == std::string::npos)
		{
			Text += ".0";
		}
		return Text;
	}
} // namespace

struct FConfigCacheIni::FConfigFile
{
	std::string Filename;
	std::vector<FConfigSection> Sections;
	bool bDirty = false;

	FConfigSection* FindSection(const std::string& Name)
	{
		for (FConfigSection& Section : Sections)
		{
			if (NamesEqual(Section.Name, Name))
			{
				return &Section;
			}
		}
		return nullptr;
	}

	FConfigSection& FindOrAddSection(const std::string& Name)
	{
		if (FConfigSection* Existing = FindSection(Name))
		{
			return *Existing;
		}
		Sections.push_back(FConfigSection{Name, {}});
		return Sections.back();
	}

	const std::string* FindFirstValue(const std::string& SectionName, const std::string& Key)
	{
		FConfigSection* Section = FindSection(SectionName);
		if (!Section)
		{
			return nullptr;
		}
		for (const auto& Pair : Section->Pairs)
		{
			if (NamesEqual(Pair.first, Key))
			{
				return &Pair.second;
			}
		}
		return nullptr;
	}

	void SetValues(const std::string& SectionName, const std::string& Key, const std::vector<std::string>& Values)
	{
		FConfigSection& Section = FindOrAddSection(SectionName);
		// The first value keeps the key's place in the section, so a rewritten file reads in the same order.
		size_t Insert = Section.Pairs.size();
		for (size_t Index = 0; Index < Section.Pairs.size();)
		{
			if (NamesEqual(Section.Pairs[Index].first, Key))
			{
				Insert = Insert == Section.Pairs.size() ? Index : Insert;
				Section.Pairs.erase(Section.Pairs.begin() + static_cast<std::ptrdiff_t>(Index));
				continue;
			}
			++Index;
		}
		Insert = Insert > Section.Pairs.size() ? Section.Pairs.size() : Insert;
		for (const std::string& Value : Values)
		{
			Section.Pairs.insert(Section.Pairs.begin() + static_cast<std::ptrdiff_t>(Insert++), {Key, Value});
		}
		bDirty = true;
	}

	void ReportBadLine(int32 LineNumber, const char* Problem) const
	{
		UE_LOG(LogConfig, Warning, TEXT("%s:%d: %s; line skipped"), Filename.c_str(), LineNumber, Problem);
	}

	void Parse(const std::string& Text)
	{
		std::istringstream Stream(Text);
		std::string RawLine;
		FConfigSection* Current = nullptr;
		bool bInBrokenSection = false;
		int32 LineNumber = 0;
		while (std::getline(Stream, RawLine))
		{
			++LineNumber;
			if (LineNumber == 1 && RawLine.rfind("\xEF\xBB\xBF", 0) == 0)
			{
				RawLine.erase(0, 3);
			}
			const std::string Line = Trim(RawLine);
			if (Line.empty() || Line.front() == ';' || Line.front() == '#')
			{
				continue;
			}
			if (Line.find('\0') != std::string::npos)
			{
				ReportBadLine(LineNumber, "the line holds a NUL byte");
				continue;
			}
			if (Line.front() == '[')
			{
				const std::string Inner = Line.back() == ']' ? Trim(Line.substr(1, Line.size() - 2)) : std::string();
				const bool bQuoted = Inner.size() >= 2 && Inner.front() == '"' && Inner.back() == '"';
				if (Inner.empty())
				{
					ReportBadLine(LineNumber, "broken section header (keys up to the next section are skipped too)");
					Current = nullptr;
					bInBrokenSection = true;
					continue;
				}
				Current = &FindOrAddSection(bQuoted ? UnquoteValue(Inner) : Inner);
				bInBrokenSection = false;
				continue;
			}
			if (bInBrokenSection)
			{
				continue;
			}
			const TCHAR Op = (Line.front() == '+' || Line.front() == '-' || Line.front() == '.' || Line.front() == '!')
								 ? Line.front()
								 : '\0';
			const std::string Body = Op ? Line.substr(1) : Line;
			std::string Key;
			size_t Equals = std::string::npos;
			if (!Body.empty() && Body.front() == '"')
			{
				// A quoted key, as the writer leaves a key that would not read back plainly.
				size_t KeyEnd = 0;
				if (!ReadQuotedKey(Body, Key, KeyEnd))
				{
					ReportBadLine(LineNumber, "unclosed quote in the key");
					continue;
				}
				const size_t Next = Body.find_first_not_of(" \t", KeyEnd);
				Equals = (Next != std::string::npos && Body[Next] == '=') ? Next : std::string::npos;
				if (Equals == std::string::npos && (Op != '!' || Next != std::string::npos))
				{
					ReportBadLine(LineNumber, "expected Key=Value");
					continue;
				}
			}
			else
			{
				Equals = Body.find('=');
				if (Equals == std::string::npos && Op != '!')
				{
					ReportBadLine(LineNumber, "expected Key=Value");
					continue;
				}
				Key = Trim(Body.substr(0, Equals));
				if (Key.empty())
				{
					ReportBadLine(LineNumber, "empty key");
					continue;
				}
			}
			if (!Current)
			{
				ReportBadLine(LineNumber, "key before any [Section] header");
				continue;
			}
			const std::string Value =
				Equals == std::string::npos ? std::string() : UnquoteValue(Trim(Body.substr(Equals + 1)));
			ApplyLine(*Current, Op, Key, Value);
		}
	}

	static void ApplyLine(FConfigSection& Section, TCHAR Op, const std::string& Key, const std::string& Value)
	{
		auto Matches = [&](const std::pair<std::string, std::string>& Pair, bool bCompareValue)
		{ return NamesEqual(Pair.first, Key) && (!bCompareValue || Pair.second == Value); };
		switch (Op)
		{
			case '!':
				std::erase_if(Section.Pairs, [&](const auto& Pair) { return Matches(Pair, false); });
				break;
			case '-':
				std::erase_if(Section.Pairs, [&](const auto& Pair) { return Matches(Pair, true); });
				break;
			case '+':
				for (const auto& Pair : Section.Pairs)
				{
					if (Matches(Pair, true))
					{
						return;
					}
				}
				Section.Pairs.emplace_back(Key, Value);
				break;
			default:
				Section.Pairs.emplace_back(Key, Value);
				break;
		}
	}

	std::string Serialize() const
	{
		std::string Text;
		for (const FConfigSection& Section : Sections)
		{
			if (!Text.empty())
			{
				Text += '\n';
			}
			Text += '[' + WriteSectionName(Section.Name) + "]\n";
			for (const auto& Pair : Section.Pairs)
			{
				Text += WriteKey(Pair.first) + '=' + WriteValue(Pair.second) + '\n';
			}
		}
		return Text;
	}

	bool Write() const
	{
		std::string Problem;
		if (!UE::Core::Private::WriteFileDurably(Filename, Serialize(), Problem))
		{
			UE_LOG(LogConfig, Error, TEXT("Cannot write config file %s: %s"), Filename.c_str(), Problem.c_str());
			return false;
		}
		return true;
	}
};

namespace
{
	/// The folder SetUserFolder named; empty means FPaths::ProjectSavedDir().
	std::string& UserFolderOverride()
	{
		static std::string Folder;
		return Folder;
	}

	FString UserConfigPath(const char* File)
	{
		const FString Folder = FConfigCacheIni::GetUserFolder();
		return FString((std::filesystem::path(*Folder) / "Config" / File).lexically_normal().string());
	}

	FConfigCacheIni GConfigInstance;
} // namespace

FConfigCacheIni* GConfig = &GConfigInstance;
FString GGameUserSettingsIni = UserConfigPath("GameUserSettings.ini");
FString GEngineIni = UserConfigPath("Engine.ini");
FString GGameIni = UserConfigPath("Game.ini");

FConfigCacheIni::FConfigCacheIni() = default;
FConfigCacheIni::~FConfigCacheIni() = default;

FConfigCacheIni::FConfigFile& FConfigCacheIni::FindOrLoad(const std::string& Filename)
{
	auto It = Files.find(Filename);
	if (It != Files.end())
	{
		return *It->second;
	}
	auto File = std::make_unique<FConfigFile>();
	File->Filename = Filename;
	std::ifstream In(Filename, std::ios::binary);
	if (In)
	{
		std::ostringstream Contents;
		Contents << In.rdbuf();
		File->Parse(Contents.str());
	}
	FConfigFile& Result = *File;
	Files.emplace(Filename, std::move(File));
	return Result;
}

bool FConfigCacheIni::GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename)
{
	if (!Section || !Key)
	{
		return false;
	}
	FScopeLock Lock(&Mutex);
	const std::string* Found = FindOrLoad(NormalizeFilename(Filename)).FindFirstValue(Section, Key);
	if (!Found)
	{
		return false;
	}
	Value = FString(*Found);
	return true;
}

bool FConfigCacheIni::GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename))
	{
		return false;
	}
	Value = ToBool(Trim(Text.ToStdString()));
	return true;
}

bool FConfigCacheIni::GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename))
	{
		return false;
	}
	const int64 Parsed = ToInt64(Text.ToStdString());
	Value = Parsed > INT32_MAX ? INT32_MAX : (Parsed < INT32_MIN ? INT32_MIN : static_cast<int32>(Parsed));
	return true;
}

bool FConfigCacheIni::GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename)
{
	double Parsed = 0.0;
	if (!GetDouble(Section, Key, Parsed, Filename))
	{
		return false;
	}
	Value = static_cast<float>(Parsed);
	return true;
}

bool FConfigCacheIni::GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename))
	{
		return false;
	}
	Value = ToDouble(Text.ToStdString());
	return true;
}

int32 FConfigCacheIni::GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Values,
								const FString& Filename)
{
	Values.Empty();
	if (!Section || !Key)
	{
		return 0;
	}
	FScopeLock Lock(&Mutex);
	FConfigSection* Found = FindOrLoad(NormalizeFilename(Filename)).FindSection(Section);
	if (!Found)
	{
		return 0;
	}
	for (const auto& Pair : Found->Pairs)
	{
		if (NamesEqual(Pair.first, Key))
		{
			Values.Add(FString(Pair.second));
		}
	}
	return Values.Num();
}

void FConfigCacheIni::SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename)
{
	if (!Section || !Key || !*Key)
	{
		return;
	}
	FScopeLock Lock(&Mutex);
	FindOrLoad(NormalizeFilename(Filename)).SetValues(Section, Key, {Value ? Value : ""});
}

void FConfigCacheIni::SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename)
{
	SetString(Section, Key, Value ? TEXT("True") : TEXT("False"), Filename);
}

void FConfigCacheIni::SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename)
{
	SetString(Section, Key, std::to_string(Value).c_str(), Filename);
}

void FConfigCacheIni::SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename)
{
	// Through float precision, so that GetFloat returns exactly the float that was set.
	char Buffer[64];
	for (int Precision = 1; Precision <= 9; ++Precision)
	{
		std::snprintf(Buffer, sizeof(Buffer), "%.*g", Precision, static_cast<double>(Value));
		if (static_cast<float>(std::strtod(Buffer, nullptr)) == Value)
		{
			break;
		}
	}
	std::string Text = std::isfinite(Value) ? std::string(Buffer) : FloatToText(Value);
	if (std::isfinite(Value) && Text.find_first_of(".eE") == std::string::npos)
	{
		Text += ".0";
	}
	SetString(Section, Key, Text.c_str(), Filename);
}

void FConfigCacheIni::SetDouble(const TCHAR* Section, const TCHAR* Key, double Value, const FString& Filename)
{
	SetString(Section, Key, FloatToText(Value).c_str(), Filename);
}

void FConfigCacheIni::SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Values,
							   const FString& Filename)
{
	if (!Section || !Key || !*Key)
	{
		return;
	}
	std::vector<std::string> Texts;
	for (const FString& Value : Values)
	{
		Texts.push_back(Value.ToStdString());
	}
	FScopeLock Lock(&Mutex);
	FindOrLoad(NormalizeFilename(Filename)).SetValues(Section, Key, Texts);
}

bool FConfigCacheIni::RemoveKey(const TCHAR* Section, const TCHAR* Key, const FString& Filename)
{
	if (!Section || !Key)
	{
		return false;
	}
	FScopeLock Lock(&Mutex);
	FConfigFile& File = FindOrLoad(NormalizeFilename(Filename));
	FConfigSection* Found = File.FindSection(Section);
	if (!Found)
	{
		return false;
	}
	const std::string KeyText = Key;
	const size_t Removed =
		std::erase_if(Found->Pairs, [&](const auto& Pair) { return NamesEqual(Pair.first, KeyText); });
	File.bDirty = File.bDirty || Removed > 0;
	return Removed > 0;
}

bool FConfigCacheIni::EmptySection(const TCHAR* Section, const FString& Filename)
{
	if (!Section)
	{
		return false;
	}
	FScopeLock Lock(&Mutex);
	FConfigFile& File = FindOrLoad(NormalizeFilename(Filename));
	FConfigSection* Found = File.FindSection(Section);
	if (!Found)
	{
		return false;
	}
	File.bDirty = File.bDirty || !Found->Pairs.empty();
	Found->Pairs.clear();
	return true;
}

bool FConfigCacheIni::DoesSectionExist(const TCHAR* Section, const FString& Filename)
{
	if (!Section)
	{
		return false;
	}
	FScopeLock Lock(&Mutex);
	return FindOrLoad(NormalizeFilename(Filename)).FindSection(Section) != nullptr;
}

void FConfigCacheIni::Flush(bool bRemoveFromCache, const FString& Filename)
{
	FScopeLock Lock(&Mutex);
	const bool bAllFiles = Filename.IsEmpty();
	const std::string Name = bAllFiles ? std::string() : NormalizeFilename(Filename);
	for (auto It = Files.begin(); It != Files.end();)
	{
		if (!bAllFiles && It->first != Name)
		{
			++It;
			continue;
		}
		FConfigFile& File = *It->second;
		if (File.bDirty && File.Write())
		{
			File.bDirty = false;
		}
		// A file whose write failed stays cached even when asked to drop it, so its values are not lost.
		It = (bRemoveFromCache && !File.bDirty) ? Files.erase(It) : std::next(It);
	}
}

bool FConfigCacheIni::LoadFile(const FString& Filename)
{
	const std::string Name = NormalizeFilename(Filename);
	FScopeLock Lock(&Mutex);
	FindOrLoad(Name);
	std::error_code Error;
	return std::filesystem::is_regular_file(Name, Error);
}

void FConfigCacheIni::UnloadFile(const FString& Filename)
{
	FScopeLock Lock(&Mutex);
	Files.erase(NormalizeFilename(Filename));
}

void FConfigCacheIni::Reset()
{
	FScopeLock Lock(&Mutex);
	Files.clear();
}

bool FConfigCacheIni::IsFileCached(const FString& Filename) const
{
	FScopeLock Lock(&Mutex);
	return Files.count(NormalizeFilename(Filename)) > 0;
}

bool FConfigCacheIni::IsFileDirty(const FString& Filename) const
{
	FScopeLock Lock(&Mutex);
	const auto It = Files.find(NormalizeFilename(Filename));
	return It != Files.end() && It->second->bDirty;
}

void FConfigCacheIni::InitializeConfigSystem()
{
	GGameUserSettingsIni = UserConfigPath("GameUserSettings.ini");
	GEngineIni = UserConfigPath("Engine.ini");
	GGameIni = UserConfigPath("Game.ini");
}

void FConfigCacheIni::SetUserFolder(const FString& Folder)
{
	UserFolderOverride() = Folder.ToStdString();
	InitializeConfigSystem();
}

FString FConfigCacheIni::GetUserFolder()
{
	const std::string& Override = UserFolderOverride();
	return Override.empty() ? FPaths::ProjectSavedDir() : FString(Override);
}
