#pragma once

#include "CoreTypes.h"
#include "Misc/Char.h"

#include <cstdlib>
#include <cstring>
#include <limits>

/// C-string helpers in the engine's names. Every function accepts null where the C library would crash and treats it
/// as the empty string; number parsing never has undefined behaviour on overflow (values clamp).
struct FCString
{
	/// Length in bytes; 0 for null.
	static int32 Strlen(const TCHAR* String) { return String ? static_cast<int32>(std::strlen(String)) : 0; }
	/// Case-sensitive comparison: <0, 0 or >0.
	static int32 Strcmp(const TCHAR* A, const TCHAR* B) { return std::strcmp(Safe(A), Safe(B)); }
	/// Case-sensitive comparison of at most Count bytes.
	static int32 Strncmp(const TCHAR* A, const TCHAR* B, SIZE_T Count) { return std::strncmp(Safe(A), Safe(B), Count); }
	/// Comparison that folds ASCII case: <0, 0 or >0.
	static int32 Stricmp(const TCHAR* A, const TCHAR* B) { return Strnicmp(A, B, std::numeric_limits<SIZE_T>::max()); }
	/// Comparison of at most Count bytes that folds ASCII case.
	static int32 Strnicmp(const TCHAR* A, const TCHAR* B, SIZE_T Count)
	{
		A = Safe(A);
		B = Safe(B);
		for (SIZE_T Index = 0; Index < Count; ++Index)
		{
			const unsigned char CA = static_cast<unsigned char>(FChar::ToLower(A[Index]));
			const unsigned char CB = static_cast<unsigned char>(FChar::ToLower(B[Index]));
			if (CA != CB || CA == 0)
			{
				return static_cast<int32>(CA) - static_cast<int32>(CB);
			}
		}
		return 0;
	}
	/// First occurrence of Find in String (case-sensitive), or null.
	static const TCHAR* Strstr(const TCHAR* String, const TCHAR* Find)
	{
		return String ? std::strstr(String, Safe(Find)) : nullptr;
	}
	/// First occurrence of Find in String folding ASCII case, or null. An empty Find matches at the start.
	static const TCHAR* Stristr(const TCHAR* String, const TCHAR* Find)
	{
		if (String == nullptr)
		{
			return nullptr;
		}
		Find = Safe(Find);
		const SIZE_T FindLen = std::strlen(Find);
		for (const TCHAR* Start = String; *Start; ++Start)
		{
			if (Strnicmp(Start, Find, FindLen) == 0)
			{
				return Start;
			}
		}
		return FindLen == 0 ? String : nullptr;
	}
	/// First occurrence of a character, or null.
	static const TCHAR* Strchr(const TCHAR* String, TCHAR C) { return String ? std::strchr(String, C) : nullptr; }
	/// Last occurrence of a character, or null.
	static const TCHAR* Strrchr(const TCHAR* String, TCHAR C) { return String ? std::strrchr(String, C) : nullptr; }
	/// Leading decimal integer ("12abc" -> 12, "abc" -> 0); clamps to the int32 range.
	static int32 Atoi(const TCHAR* String) { return static_cast<int32>(Strtoi(String, nullptr, 10)); }
	/// Leading decimal 64-bit integer; clamps to the int64 range.
	static int64 Atoi64(const TCHAR* String) { return Strtoi64(String, nullptr, 10); }
	/// Leading floating-point number ("1.5x" -> 1.5f, "x" -> 0).
	static float Atof(const TCHAR* String) { return static_cast<float>(Atod(String)); }
	/// Leading floating-point number as a double.
	static double Atod(const TCHAR* String) { return std::strtod(Safe(String), nullptr); }
	/// Leading integer in Base (2..36, or 0 for C prefixes); End receives the first unparsed character.
	static int32 Strtoi(const TCHAR* String, TCHAR** End, int32 Base)
	{
		const int64 Value = Strtoi64(String, End, Base);
		if (Value > std::numeric_limits<int32>::max())
		{
			return std::numeric_limits<int32>::max();
		}
		if (Value < std::numeric_limits<int32>::min())
		{
			return std::numeric_limits<int32>::min();
		}
		return static_cast<int32>(Value);
	}
	/// Leading 64-bit integer in Base; End receives the first unparsed character.
	static int64 Strtoi64(const TCHAR* String, TCHAR** End, int32 Base)
	{
		return static_cast<int64>(std::strtoll(Safe(String), End, Base));
	}
	/// True for "True", "Yes", "On" (any case) or a non-zero number, as the engine reads booleans.
	static bool ToBool(const TCHAR* String)
	{
		String = Safe(String);
		if (Stricmp(String, "True") == 0 || Stricmp(String, "Yes") == 0 || Stricmp(String, "On") == 0)
		{
			return true;
		}
		return Atoi(String) != 0;
	}
	/// True when the string is a decimal number: optional sign, digits, at most one '.', nothing else.
	static bool IsNumeric(const TCHAR* String)
	{
		String = Safe(String);
		if (*String == '-' || *String == '+')
		{
			++String;
		}
		bool bHasDot = false;
		bool bHasDigit = false;
		for (; *String; ++String)
		{
			if (*String == '.')
			{
				if (bHasDot)
				{
					return false;
				}
				bHasDot = true;
			}
			else if (FChar::IsDigit(*String))
			{
				bHasDigit = true;
			}
			else
			{
				return false;
			}
		}
		return bHasDigit;
	}

private:
	static const TCHAR* Safe(const TCHAR* String) { return String ? String : ""; }
};
