// The ini reader and writer. The input is a list of section, key and value texts separated by NUL bytes: each is
// set, the file is saved and read back, and every key must read back exactly what was set (the round trip is the
// oracle). The same bytes are also read as an ini file of their own, which must not crash.
#include "CoreMinimal.h"
#include "Misc/ConfigCacheIni.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
	const std::filesystem::path& Folder()
	{
		static const std::filesystem::path Path = []
		{
			std::filesystem::path Dir =
				std::filesystem::temp_directory_path() / ("duskvale-fuzz-ini-" + std::to_string(getpid()));
			std::filesystem::create_directories(Dir);
			return Dir;
		}();
		return Path;
	}

	std::vector<std::string> Split(const uint8_t* Data, size_t Size)
	{
		std::vector<std::string> Fields(1);
		for (size_t Index = 0; Index < Size; ++Index)
		{
			if (Data[Index] == 0)
			{
				Fields.emplace_back();
			}
			else
			{
				Fields.back().push_back(static_cast<char>(Data[Index]));
			}
		}
		return Fields;
	}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString File = FString((Folder() / "RoundTrip.ini").string().c_str());
	const FString RawFile = FString((Folder() / "Raw.ini").string().c_str());
	GConfig->Reset();
	std::error_code Ignored;
	std::filesystem::remove(std::string(*File), Ignored);

	// Round trip.
	const std::vector<std::string> Fields = Split(Data, Size);
	std::vector<std::pair<std::string, std::string>> Keys;
	for (size_t Index = 0; Index + 2 < Fields.size() && Keys.size() < 16; Index += 3)
	{
		if (Fields[Index + 1].empty())
		{
			continue;
		}
		GConfig->SetString(Fields[Index].c_str(), Fields[Index + 1].c_str(), Fields[Index + 2].c_str(), File);
		Keys.emplace_back(Fields[Index], Fields[Index + 1]);
	}
	std::vector<TArray<FString>> Before;
	for (const auto& [Section, Key] : Keys)
	{
		TArray<FString> Values;
		GConfig->GetArray(Section.c_str(), Key.c_str(), Values, File);
		Before.push_back(Values);
	}
	GConfig->Flush(true, File);
	for (size_t Index = 0; Index < Keys.size(); ++Index)
	{
		TArray<FString> Values;
		GConfig->GetArray(Keys[Index].first.c_str(), Keys[Index].second.c_str(), Values, File);
		if (Values != Before[Index])
		{
			std::fprintf(stderr, "ini round trip lost [%s] %s\n", Keys[Index].first.c_str(),
						 Keys[Index].second.c_str());
			std::abort();
		}
	}

	// The bytes as a file of their own.
	{
		std::ofstream Out(std::string(*RawFile), std::ios::binary | std::ios::trunc);
		Out.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(Size));
	}
	GConfig->UnloadFile(RawFile);
	FString Value;
	GConfig->GetString(TEXT("/Script/Duskvale.TKVDemo"), TEXT("bScalabilityAutoDetected"), Value, RawFile);
	TArray<FString> Values;
	GConfig->GetArray(TEXT("Section"), TEXT("Key"), Values, RawFile);
	GConfig->UnloadFile(RawFile);
	return 0;
}
