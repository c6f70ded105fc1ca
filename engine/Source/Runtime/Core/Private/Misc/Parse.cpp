#include "Misc/Parse.h"

#include "Containers/UnrealString.h"
#include "Misc/ParseHelpers.h"
#include "UObject/NameTypes.h"

#include <climits>
#include <cstring>
#include <string>

using namespace DuskvaleParse;

namespace
{
	/// Finds Match in Stream ignoring case, outside double-quoted stretches, and not as the tail of a longer word.
	/// Returns the position just after the match, or null.
	const TCHAR* FindValueStart(const TCHAR* Stream, const TCHAR* Match)
	{
		if (!Stream || !Match || !*Match)
		{
			return nullptr;
		}
		const size_t MatchLen = std::strlen(Match);
		bool bInQuotes = false;
		for (const TCHAR* Cursor = Stream; *Cursor; ++Cursor)
		{
			if (*Cursor == '"')
			{
				bInQuotes = !bInQuotes;
				continue;
			}
			if (bInQuotes)
			{
				continue;
			}
			const bool bWordStart = Cursor == Stream || !(IsAlnum(Cursor[-1]) || Cursor[-1] == '_');
			if (bWordStart && EqualsNoCase(Cursor, Match, MatchLen))
			{
				// EqualsNoCase stopped at the first mismatch, so a shorter stream cannot be read past its end: the
				// terminating zero never equals a character of Match.
				return Cursor + MatchLen;
			}
		}
		return nullptr;
	}

	bool ReadValue(const TCHAR* Stream, const TCHAR* Match, std::string& OutValue, bool bShouldStopOnSeparator)
	{
		const TCHAR* Start = FindValueStart(Stream, Match);
		if (!Start)
		{
			return false;
		}
		OutValue.clear();
		if (*Start == '"')
		{
			const TCHAR* End = std::strchr(Start + 1, '"');
			OutValue = End ? std::string(Start + 1, End) : std::string(Start + 1);
			return true;
		}
		const TCHAR* End = Start;
		while (*End && !IsSpace(*End) && !(bShouldStopOnSeparator && (*End == ',' || *End == ')')))
		{
			++End;
		}
		OutValue.assign(Start, End);
		return true;
	}

	int32 SaturateToInt32(int64 Value)
	{
		return Value > INT_MAX ? INT_MAX : (Value < INT_MIN ? INT_MIN : static_cast<int32>(Value));
	}
} // namespace

bool FParse::Param(const TCHAR* Stream, const TCHAR* Param)
{
	if (!Stream || !Param || !*Param)
	{
		return false;
	}
	const size_t ParamLen = std::strlen(Param);
	bool bInQuotes = false;
	for (const TCHAR* Cursor = Stream; *Cursor; ++Cursor)
	{
		if (*Cursor == '"')
		{
			bInQuotes = !bInQuotes;
			continue;
		}
		if (bInQuotes || (*Cursor != '-' && *Cursor != '/'))
		{
			continue;
		}
		const bool bSwitchStart = Cursor == Stream || IsSpace(Cursor[-1]);
		if (!bSwitchStart || !EqualsNoCase(Cursor + 1, Param, ParamLen))
		{
			continue;
		}
		const TCHAR After = Cursor[1 + ParamLen];
		if (After == '\0' || IsSpace(After))
		{
			return true;
		}
	}
	return false;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, FString& Value, bool bShouldStopOnSeparator)
{
	std::string Text;
	if (!ReadValue(Stream, Match, Text, bShouldStopOnSeparator))
	{
		return false;
	}
	Value = FString(Text.c_str());
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, int32& Value)
{
	std::string Text;
	if (!ReadValue(Stream, Match, Text, true))
	{
		return false;
	}
	Value = SaturateToInt32(ToInt64(Text));
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, uint32& Value)
{
	std::string Text;
	if (!ReadValue(Stream, Match, Text, true))
	{
		return false;
	}
	const int64 Parsed = ToInt64(Text);
	Value = Parsed < 0 ? static_cast<uint32>(SaturateToInt32(Parsed))
					   : (Parsed > UINT_MAX ? UINT_MAX : static_cast<uint32>(Parsed));
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, float& Value)
{
	std::string Text;
	if (!ReadValue(Stream, Match, Text, true))
	{
		return false;
	}
	Value = static_cast<float>(ToDouble(Text));
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, double& Value)
{
	std::string Text;
	if (!ReadValue(Stream, Match, Text, true))
	{
		return false;
	}
	Value = ToDouble(Text);
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, FName& Value)
{
	std::string Text;
	if (!ReadValue(Stream, Match, Text, true))
	{
		return false;
	}
	Value = FName(Text.c_str());
	return true;
}

bool FParse::Value(const TCHAR* Stream, const TCHAR* Match, bool& OnOff)
{
	return Bool(Stream, Match, OnOff);
}

bool FParse::Bool(const TCHAR* Stream, const TCHAR* Match, bool& OnOff)
{
	std::string Text;
	if (!ReadValue(Stream, Match, Text, true))
	{
		return false;
	}
	OnOff = ToBool(Text);
	return true;
}

bool FParse::Token(const TCHAR*& Str, FString& Arg, bool UseEscape)
{
	if (!Str)
	{
		return false;
	}
	while (*Str && IsSpace(*Str))
	{
		++Str;
	}
	if (!*Str)
	{
		return false;
	}
	std::string Text;
	if (*Str == '"')
	{
		++Str;
		while (*Str && *Str != '"')
		{
			if (UseEscape && Str[0] == '\\' && Str[1] == '"')
			{
				++Str;
			}
			Text.push_back(*Str++);
		}
		if (*Str == '"')
		{
			++Str;
		}
	}
	else
	{
		while (*Str && !IsSpace(*Str))
		{
			Text.push_back(*Str++);
		}
	}
	Arg = FString(Text.c_str());
	return true;
}

bool FParse::Command(const TCHAR** Str, const TCHAR* Match)
{
	if (!Str || !*Str || !Match || !*Match)
	{
		return false;
	}
	const TCHAR* Cursor = *Str;
	while (*Cursor && IsSpace(*Cursor))
	{
		++Cursor;
	}
	const size_t MatchLen = std::strlen(Match);
	if (!EqualsNoCase(Cursor, Match, MatchLen))
	{
		return false;
	}
	const TCHAR After = Cursor[MatchLen];
	if (IsAlnum(After) || After == '_')
	{
		return false;
	}
	Cursor += MatchLen;
	while (*Cursor && IsSpace(*Cursor))
	{
		++Cursor;
	}
	*Str = Cursor;
	return true;
}
