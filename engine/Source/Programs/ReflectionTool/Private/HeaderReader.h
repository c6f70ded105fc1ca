#pragma once

#include "ReflectionModel.h"

#include <string>

// Decides what one header is to the header tool and reads it. A header is reflected when it includes its own
// "X.generated.h"; only those are parsed. A header that uses the reflection macros without that include is an error,
// since its types could never be registered.

struct FHeaderReadResult
{
	/// False when the text cannot be read (a lexer or parser error, or reflection macros without the include).
	bool bOk = false;
	/// True when the header includes its own X.generated.h; Info then holds what it declares.
	bool bReflected = false;
	FHeaderInfo Info;
	/// "file:line: message" when bOk is false.
	std::string Error;
};

/// Reads Source, the text of the header at Path. Path names the header in errors and in the registration source;
/// its stem is the header's base name.
FHeaderReadResult ReadHeader(const std::string& Path, const std::string& Source);
