#pragma once

#include "CoreTypes.h"

/// Character tests and case mapping. Text is UTF-8: these work on ASCII and leave every other byte as it is, so
/// case-insensitive comparisons fold A-Z only.
struct FChar
{
	/// Upper-case form of an ASCII letter; other bytes unchanged.
	static constexpr TCHAR ToUpper(TCHAR C) { return (C >= 'a' && C <= 'z') ? static_cast<TCHAR>(C - 'a' + 'A') : C; }
	/// Lower-case form of an ASCII letter; other bytes unchanged.
	static constexpr TCHAR ToLower(TCHAR C) { return (C >= 'A' && C <= 'Z') ? static_cast<TCHAR>(C - 'A' + 'a') : C; }
	/// True for A-Z.
	static constexpr bool IsUpper(TCHAR C) { return C >= 'A' && C <= 'Z'; }
	/// True for a-z.
	static constexpr bool IsLower(TCHAR C) { return C >= 'a' && C <= 'z'; }
	/// True for ASCII letters.
	static constexpr bool IsAlpha(TCHAR C) { return IsUpper(C) || IsLower(C); }
	/// True for 0-9.
	static constexpr bool IsDigit(TCHAR C) { return C >= '0' && C <= '9'; }
	/// True for ASCII letters and digits.
	static constexpr bool IsAlnum(TCHAR C) { return IsAlpha(C) || IsDigit(C); }
	/// True for 0-9, a-f, A-F.
	static constexpr bool IsHexDigit(TCHAR C) { return IsDigit(C) || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F'); }
	/// True for space, tab, line feed, carriage return, vertical tab and form feed.
	static constexpr bool IsWhitespace(TCHAR C)
	{
		return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\v' || C == '\f';
	}
	/// True for line feed and carriage return.
	static constexpr bool IsLinebreak(TCHAR C) { return C == '\n' || C == '\r'; }
	/// True for printable ASCII punctuation.
	static constexpr bool IsPunct(TCHAR C)
	{
		return (C >= '!' && C <= '/') || (C >= ':' && C <= '@') || (C >= '[' && C <= '`') || (C >= '{' && C <= '~');
	}
	/// Value of a decimal digit character ('7' -> 7).
	static constexpr int32 ConvertCharDigitToInt(TCHAR C) { return static_cast<int32>(C - '0'); }
};
