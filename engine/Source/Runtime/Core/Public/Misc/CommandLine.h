#pragma once

#include "CoreTypes.h"

class FString;

/**
 * The process command line: one string per process. The executable sets it from its arguments at start; tests set it
 * before they start a game instance or world. Switches are read from it with FParse::Param and FParse::Value.
 */
struct CORE_API FCommandLine
{
	/// The current command line (empty until set). The pointer stays valid until the next Set or Append.
	static const TCHAR* Get();
	/// The command line as first set in this process (Set with bResetOriginal true replaces it too).
	static const TCHAR* GetOriginal();
	/// True once Set has been called.
	static bool IsInitialized();
	/// Replaces the command line (null means empty); always true. Tests call it to simulate a new process.
	static bool Set(const TCHAR* NewCommandLine);
	/// Appends text as given (callers add their own leading space).
	static void Append(const TCHAR* AppendString);
	/// Forgets the command line and the original one, as at process start. Tests only.
	static void Reset();
	/// Joins arguments into one command line: arguments holding white space are quoted (only the value part of
	/// "-key=value with spaces"), Prefix and Suffix are added as they are. Arguments start at ArgV[1].
	static FString BuildFromArgV(const TCHAR* Prefix, int32 ArgC, TCHAR* ArgV[], const TCHAR* Suffix);
};
