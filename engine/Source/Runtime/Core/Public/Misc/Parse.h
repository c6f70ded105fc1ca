#pragma once

#include "CoreTypes.h"

class FString;
class FName;

/**
 * Parsing of switches and values out of a command line or a console command. All matches ignore the case of ASCII
 * letters; text inside a double-quoted stretch never matches a switch.
 */
struct CORE_API FParse
{
	/// True when Stream holds the switch "-Param" or "/Param": the '-' or '/' stands at the start of the stream or
	/// right after white space, the name follows it directly and is followed by white space or the end, and the
	/// occurrence is not inside a double-quoted stretch. "-showstats=1", "--showstats" and "x-showstats" do not
	/// count. Null or empty inputs are false. Linear in the stream's length.
	static bool Param(const TCHAR* Stream, const TCHAR* Param);

	/// Finds Match (usually "key=") in Stream, not inside quotes and not as the tail of a longer word ("maxfps=" does
	/// not match "fps="), and copies the value after it: a double-quoted value without its quotes, otherwise up to the
	/// next white space (and, with bShouldStopOnSeparator, up to the next ',' or ')'). True when Match was found.
	static bool Value(const TCHAR* Stream, const TCHAR* Match, FString& Value, bool bShouldStopOnSeparator = true);
	/// As the string form, then converts like atoi: leading sign and digits, 0 when there are none. True when found.
	static bool Value(const TCHAR* Stream, const TCHAR* Match, int32& Value);
	/// As the string form, then converts like atoi into an unsigned value. True when found.
	static bool Value(const TCHAR* Stream, const TCHAR* Match, uint32& Value);
	/// As the string form, then converts like atof (0 when not a number). True when found.
	static bool Value(const TCHAR* Stream, const TCHAR* Match, float& Value);
	/// As the string form, then converts like atof (0 when not a number). True when found.
	static bool Value(const TCHAR* Stream, const TCHAR* Match, double& Value);
	/// As the string form, then reads the value as a name. True when found.
	static bool Value(const TCHAR* Stream, const TCHAR* Match, FName& Value);
	/// As Bool: true/yes/on and false/no/off (any case), otherwise a number that is non-zero. True when found.
	static bool Value(const TCHAR* Stream, const TCHAR* Match, bool& OnOff);
	/// Reads "Match" followed by a boolean word or number, as the engine's FParse::Bool. True when found; OnOff is
	/// left unchanged when not.
	static bool Bool(const TCHAR* Stream, const TCHAR* Match, bool& OnOff);

	/// Reads the next white-space separated token from Str and advances Str past it; a double-quoted token is read
	/// without its quotes and may hold spaces (with UseEscape, \" inside it is a quote). False at the end.
	static bool Token(const TCHAR*& Str, FString& Arg, bool UseEscape = false);

	/// True when Str starts with Match (ignoring case); then Str is advanced past Match and any white space after it.
	static bool Command(const TCHAR** Str, const TCHAR* Match);
};
