#include "Misc/FileHelper.h"

#include "DurableFileWrite.h"

#include "Logging/LogMacros.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace
{
	bool ReadBytes(const TCHAR* Filename, std::string& Out)
	{
		Out.clear();
		if (Filename == nullptr || *Filename == '\0')
		{
			UE_LOG(LogCore, Warning, TEXT("Cannot read a file with an empty name"));
			return false;
		}
		std::error_code Error;
		if (!std::filesystem::is_regular_file(std::filesystem::path(Filename), Error))
		{
			return false;
		}
		std::ifstream Stream(Filename, std::ios::binary);
		if (!Stream)
		{
			UE_LOG(LogCore, Warning, TEXT("Cannot open %s for reading: %s"), Filename, std::strerror(errno));
			return false;
		}
		Out.assign(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
		if (Stream.bad())
		{
			UE_LOG(LogCore, Warning, TEXT("Error while reading %s"), Filename);
			Out.clear();
			return false;
		}
		return true;
	}

	bool WriteBytes(const TCHAR* Filename, const char* Data, SIZE_T Size)
	{
		if (Filename == nullptr || *Filename == '\0')
		{
			UE_LOG(LogCore, Warning, TEXT("Cannot write a file with an empty name"));
			return false;
		}
		std::string Problem;
		if (!UE::Core::Private::WriteFileDurably(Filename, std::string(Data, Size), Problem))
		{
			UE_LOG(LogCore, Warning, TEXT("Cannot write %s: %s"), Filename, Problem.c_str());
			return false;
		}
		return true;
	}
} // namespace

bool FFileHelper::LoadFileToString(FString& Result, const TCHAR* Filename)
{
	std::string Bytes;
	if (!ReadBytes(Filename, Bytes))
	{
		Result.Empty();
		return false;
	}
	if (Bytes.size() >= 3 && static_cast<uint8>(Bytes[0]) == 0xEF && static_cast<uint8>(Bytes[1]) == 0xBB &&
		static_cast<uint8>(Bytes[2]) == 0xBF)
	{
		Bytes.erase(0, 3);
	}
	Result = FString(MoveTemp(Bytes));
	return true;
}

bool FFileHelper::LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename)
{
	Result.Reset();
	FString Text;
	if (!LoadFileToString(Text, Filename))
	{
		return false;
	}
	Text.ParseIntoArrayLines(Result, false);
	return true;
}

bool FFileHelper::LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename)
{
	Result.Reset();
	std::string Bytes;
	if (!ReadBytes(Filename, Bytes))
	{
		return false;
	}
	Result.Append(reinterpret_cast<const uint8*>(Bytes.data()), static_cast<int32>(Bytes.size()));
	return true;
}

bool FFileHelper::SaveStringToFile(const FString& String, const TCHAR* Filename, EEncodingOptions EncodingOptions)
{
	return WriteBytes(Filename, *String, static_cast<SIZE_T>(String.Len()));
}

bool FFileHelper::SaveArrayToFile(const TArray<uint8>& Bytes, const TCHAR* Filename)
{
	return WriteBytes(Filename, reinterpret_cast<const char*>(Bytes.GetData()), static_cast<SIZE_T>(Bytes.Num()));
}
