#pragma once

#include "CoreTypes.h"

#include <string>

// Character and text helpers shared by the command-line, console and config parsers. ASCII only: bytes of UTF-8
// sequences are never letters, digits or white space here, so they compare exactly.
namespace DuskvaleParse
{
	inline bool IsSpace(TCHAR C)
	{
		return C == ' ' || C == '\t' || C == '\r' || C == '\n' || C == '\v' || C == '\f';
	}

	inline bool IsAlnum(TCHAR C)
	{
		return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9');
	}

	inline TCHAR ToLowerAscii(TCHAR C)
	{
		return (C >= 'A' && C <= 'Z') ? static_cast<TCHAR>(C - 'A' + 'a') : C;
	}

	/// True when the Len characters at A and B are equal ignoring the case of ASCII letters.
	inline bool EqualsNoCase(const TCHAR* A, const TCHAR* B, size_t Len)
	{
		for (size_t Index = 0; Index < Len; ++Index)
		{
			if (ToLowerAscii(A[Index]) != ToLowerAscii(B[Index]))
			{
				return false;
			}
		}
		return true;
	}

	inline std::string ToLower(const std::string& Text)
	{
		std::string Result = Text;
		for (TCHAR& C : Result)
		{
			C = ToLowerAscii(C);
		}
		return Result;
	}

	inline std::string Trim(const std::string& Text)
	{
		size_t Start = 0;
		size_t End = Text.size();
		while (Start < End && IsSpace(Text[Start]))
		{
			++Start;
		}
		while (End > Start && IsSpace(Text[End - 1]))
		{
			--End;
		}
		return Text.substr(Start, End - Start);
	}

	/// The engine's text-to-bool rule: true/yes/on and false/no/off in any case, otherwise a non-zero integer.
	bool ToBool(const std::string& Text);

	/// atoi: optional white space, sign and decimal digits; 0 when there are none; saturates instead of overflowing.
	int64 ToInt64(const std::string& Text);

	/// atof: a leading decimal number (with exponent), 0 when there is none.
	double ToDouble(const std::string& Text);

	/// Parses a whole boolean word (true/false/yes/no/on/off/1/0, any case, white space around allowed). False when
	/// the text is none of them; OutValue is then unchanged.
	bool TryParseBoolWord(const std::string& Text, bool& OutValue);
} // namespace DuskvaleParse
