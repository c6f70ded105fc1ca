#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

/// Reading and writing whole files (the engine's FFileHelper). Every function returns false on any error and never
/// throws; failures are logged to LogCore with the file name and the reason.
struct FFileHelper
{
	/// How text is written. Text is always written as UTF-8 without a byte-order mark here; the values exist for the
	/// engine's signatures.
	enum class EEncodingOptions
	{
		AutoDetect,
		ForceAnsi,
		ForceUnicode,
		ForceUTF8,
		ForceUTF8WithoutBOM,
	};

	/// Reads a whole text file into Result (a UTF-8 byte-order mark is dropped). On failure Result is emptied.
	static bool LoadFileToString(FString& Result, const TCHAR* Filename);
	/// Reads a text file as lines ("\n" or "\r\n"; a trailing empty line is dropped) into Result.
	static bool LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename);
	/// Reads a whole file's bytes into Result.
	static bool LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename);
	/// Writes String to Filename, creating missing folders. The file is written beside and then renamed into
	/// place, so a failed write never leaves half a file.
	static bool SaveStringToFile(const FString& String, const TCHAR* Filename,
								 EEncodingOptions EncodingOptions = EEncodingOptions::AutoDetect);
	/// Writes bytes to Filename the same way.
	static bool SaveArrayToFile(const TArray<uint8>& Bytes, const TCHAR* Filename);
};
