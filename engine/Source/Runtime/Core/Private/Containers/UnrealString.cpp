#include "Containers/UnrealString.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace
{
	bool CharsEqual(TCHAR A, TCHAR B, ESearchCase::Type SearchCase)
	{
		return SearchCase == ESearchCase::CaseSensitive ? A == B : FChar::ToLower(A) == FChar::ToLower(B);
	}

	bool MatchesAt(const std::string& Haystack, SIZE_T Position, const std::string& Needle,
				   ESearchCase::Type SearchCase)
	{
		if (Position + Needle.size() > Haystack.size())
		{
			return false;
		}
		for (SIZE_T Index = 0; Index < Needle.size(); ++Index)
		{
			if (!CharsEqual(Haystack[Position + Index], Needle[Index], SearchCase))
			{
				return false;
			}
		}
		return true;
	}

	// vsnprintf into a string of the exact length: one pass to measure, one to write.
	void AppendFormatted(std::string& Out, const TCHAR* Format, va_list Args)
	{
		if (Format == nullptr)
		{
			return;
		}
		va_list Measure;
		va_copy(Measure, Args);
		const int Needed = std::vsnprintf(nullptr, 0, Format, Measure);
		va_end(Measure);
		if (Needed <= 0)
		{
			return;
		}
		const SIZE_T OldSize = Out.size();
		Out.resize(OldSize + static_cast<SIZE_T>(Needed));
		std::vsnprintf(Out.data() + OldSize, static_cast<SIZE_T>(Needed) + 1, Format, Args);
	}

	bool IsWhitespaceChar(TCHAR C)
	{
		return FChar::IsWhitespace(C);
	}
} // namespace

FString::FString(int32 Count, const TCHAR* String)
{
	if (String == nullptr || Count <= 0)
	{
		return;
	}
	SIZE_T Length = 0;
	while (Length < static_cast<SIZE_T>(Count) && String[Length] != '\0')
	{
		++Length;
	}
	Data.assign(String, Length);
}

FString& FString::Append(const TCHAR* Text, int32 Count)
{
	Data += FString(Count, Text).Data;
	return *this;
}

FString& FString::AppendInt(int32 Number)
{
	Data += std::to_string(Number);
	return *this;
}

FString& FString::Appendf(const TCHAR* Format, ...)
{
	va_list Args;
	va_start(Args, Format);
	AppendFormatted(Data, Format, Args);
	va_end(Args);
	return *this;
}

FString& FString::PathAppend(const TCHAR* Text, int32 TextLen)
{
	if (Text == nullptr || TextLen <= 0)
	{
		return *this;
	}
	const bool bEndsWithSlash = !Data.empty() && (Data.back() == '/' || Data.back() == '\\');
	const bool bStartsWithSlash = Text[0] == '/' || Text[0] == '\\';
	if (!Data.empty() && !bEndsWithSlash && !bStartsWithSlash)
	{
		Data += '/';
	}
	if (bEndsWithSlash && bStartsWithSlash)
	{
		++Text;
		--TextLen;
	}
	Data.append(Text, static_cast<SIZE_T>(TextLen));
	return *this;
}

void FString::InsertAt(int32 Index, TCHAR Character)
{
	checkf(Index >= 0 && Index <= Len(), TEXT("String insert index %d out of range 0..%d"), Index, Len());
	Data.insert(Data.begin() + Index, Character);
}

void FString::InsertAt(int32 Index, const FString& Characters)
{
	checkf(Index >= 0 && Index <= Len(), TEXT("String insert index %d out of range 0..%d"), Index, Len());
	Data.insert(static_cast<SIZE_T>(Index), Characters.Data);
}

void FString::RemoveAt(int32 Index, int32 Count)
{
	if (Index < 0 || Index >= Len() || Count <= 0)
	{
		return;
	}
	Data.erase(static_cast<SIZE_T>(Index), static_cast<SIZE_T>(std::min(Count, Len() - Index)));
}

bool FString::RemoveFromStart(const FString& Prefix, ESearchCase::Type SearchCase)
{
	if (Prefix.IsEmpty() || !StartsWith(Prefix, SearchCase))
	{
		return false;
	}
	Data.erase(0, Prefix.Data.size());
	return true;
}

bool FString::RemoveFromEnd(const FString& Suffix, ESearchCase::Type SearchCase)
{
	if (Suffix.IsEmpty() || !EndsWith(Suffix, SearchCase))
	{
		return false;
	}
	Data.erase(Data.size() - Suffix.Data.size());
	return true;
}

bool FString::Equals(const FString& Other, ESearchCase::Type SearchCase) const
{
	if (Data.size() != Other.Data.size())
	{
		return false;
	}
	if (SearchCase == ESearchCase::CaseSensitive)
	{
		return Data == Other.Data;
	}
	return MatchesAt(Data, 0, Other.Data, SearchCase);
}

int32 FString::Compare(const FString& Other, ESearchCase::Type SearchCase) const
{
	if (SearchCase == ESearchCase::CaseSensitive)
	{
		return FCString::Strcmp(Data.c_str(), Other.Data.c_str());
	}
	return FCString::Stricmp(Data.c_str(), Other.Data.c_str());
}

int32 FString::Find(const FString& SubStr, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir,
					int32 StartPosition) const
{
	const int32 StringLen = Len();
	const int32 SubLen = SubStr.Len();
	if (SearchDir == ESearchDir::FromStart)
	{
		const int32 Start = StartPosition == INDEX_NONE ? 0 : std::max(0, StartPosition);
		for (int32 Position = Start; Position + SubLen <= StringLen; ++Position)
		{
			if (MatchesAt(Data, static_cast<SIZE_T>(Position), SubStr.Data, SearchCase))
			{
				return Position;
			}
		}
		return INDEX_NONE;
	}
	// From the end, StartPosition is the index the match must start before, as in the engine.
	int32 Position = StringLen - SubLen;
	if (StartPosition != INDEX_NONE)
	{
		Position = std::min(Position, StartPosition - SubLen);
	}
	for (; Position >= 0; --Position)
	{
		if (MatchesAt(Data, static_cast<SIZE_T>(Position), SubStr.Data, SearchCase))
		{
			return Position;
		}
	}
	return INDEX_NONE;
}

bool FString::StartsWith(const FString& Prefix, ESearchCase::Type SearchCase) const
{
	return MatchesAt(Data, 0, Prefix.Data, SearchCase);
}

bool FString::EndsWith(const FString& Suffix, ESearchCase::Type SearchCase) const
{
	if (Suffix.Data.size() > Data.size())
	{
		return false;
	}
	return MatchesAt(Data, Data.size() - Suffix.Data.size(), Suffix.Data, SearchCase);
}

bool FString::FindChar(TCHAR Character, int32& Index) const
{
	const SIZE_T Position = Data.find(Character);
	Index = Position == std::string::npos ? INDEX_NONE : static_cast<int32>(Position);
	return Index != INDEX_NONE;
}

bool FString::FindLastChar(TCHAR Character, int32& Index) const
{
	const SIZE_T Position = Data.rfind(Character);
	Index = Position == std::string::npos ? INDEX_NONE : static_cast<int32>(Position);
	return Index != INDEX_NONE;
}

FString FString::Left(int32 Count) const
{
	return Mid(0, Count);
}

FString FString::LeftChop(int32 Count) const
{
	return Mid(0, Len() - std::max(0, Count));
}

FString FString::Right(int32 Count) const
{
	const int32 Clamped = std::clamp(Count, 0, Len());
	return Mid(Len() - Clamped, Clamped);
}

FString FString::RightChop(int32 Count) const
{
	return Mid(std::max(0, Count));
}

FString FString::Mid(int32 Start, int32 Count) const
{
	const int64 StringLen = Len();
	int64 First = std::clamp<int64>(Start, 0, StringLen);
	int64 Last = std::clamp<int64>(static_cast<int64>(Start) + std::max<int64>(Count, 0), First, StringLen);
	return FString(Data.substr(static_cast<SIZE_T>(First), static_cast<SIZE_T>(Last - First)));
}

bool FString::Split(const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase,
					ESearchDir::Type SearchDir) const
{
	if (InS.IsEmpty())
	{
		return false;
	}
	const int32 Position = Find(InS, SearchCase, SearchDir);
	if (Position == INDEX_NONE)
	{
		return false;
	}
	const FString Before = Left(Position);
	const FString After = Mid(Position + InS.Len());
	if (LeftS)
	{
		*LeftS = Before;
	}
	if (RightS)
	{
		*RightS = After;
	}
	return true;
}

int32 FString::ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delimiter, bool bCullEmpty) const
{
	OutArray.Reset();
	const std::string Delim = Delimiter ? Delimiter : "";
	if (Delim.empty())
	{
		if (!bCullEmpty || !Data.empty())
		{
			OutArray.Add(*this);
		}
		return OutArray.Num();
	}
	SIZE_T Start = 0;
	while (true)
	{
		const SIZE_T Position = Data.find(Delim, Start);
		const SIZE_T End = Position == std::string::npos ? Data.size() : Position;
		if (!bCullEmpty || End > Start)
		{
			OutArray.Add(FString(Data.substr(Start, End - Start)));
		}
		if (Position == std::string::npos)
		{
			break;
		}
		Start = Position + Delim.size();
	}
	return OutArray.Num();
}

int32 FString::ParseIntoArrayWS(TArray<FString>& OutArray, const TCHAR* ExtraDelimiter, bool bCullEmpty) const
{
	OutArray.Reset();
	const std::string Extra = ExtraDelimiter ? ExtraDelimiter : "";
	std::string Piece;
	SIZE_T Index = 0;
	auto Flush = [&]()
	{
		if (!bCullEmpty || !Piece.empty())
		{
			OutArray.Add(FString(Piece));
		}
		Piece.clear();
	};
	while (Index < Data.size())
	{
		if (IsWhitespaceChar(Data[Index]))
		{
			Flush();
			++Index;
		}
		else if (!Extra.empty() && Data.compare(Index, Extra.size(), Extra) == 0)
		{
			Flush();
			Index += Extra.size();
		}
		else
		{
			Piece += Data[Index];
			++Index;
		}
	}
	Flush();
	return OutArray.Num();
}

int32 FString::ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty) const
{
	OutArray.Reset();
	std::string Piece;
	for (SIZE_T Index = 0; Index < Data.size(); ++Index)
	{
		const TCHAR C = Data[Index];
		if (C != '\n' && C != '\r')
		{
			Piece += C;
			continue;
		}
		// "\r\n" is one line break.
		if (C == '\r' && Index + 1 < Data.size() && Data[Index + 1] == '\n')
		{
			++Index;
		}
		if (!bCullEmpty || !Piece.empty())
		{
			OutArray.Add(FString(Piece));
		}
		Piece.clear();
	}
	if (!Piece.empty())
	{
		OutArray.Add(FString(Piece));
	}
	return OutArray.Num();
}

FString FString::ToUpper() const
{
	FString Result(*this);
	Result.ToUpperInline();
	return Result;
}

FString FString::ToLower() const
{
	FString Result(*this);
	Result.ToLowerInline();
	return Result;
}

void FString::ToUpperInline()
{
	for (TCHAR& C : Data)
	{
		C = FChar::ToUpper(C);
	}
}

void FString::ToLowerInline()
{
	for (TCHAR& C : Data)
	{
		C = FChar::ToLower(C);
	}
}

FString FString::TrimStart() const
{
	FString Result(*this);
	Result.TrimStartInline();
	return Result;
}

FString FString::TrimEnd() const
{
	FString Result(*this);
	Result.TrimEndInline();
	return Result;
}

FString FString::TrimStartAndEnd() const
{
	FString Result(*this);
	Result.TrimStartAndEndInline();
	return Result;
}

void FString::TrimStartInline()
{
	SIZE_T First = 0;
	while (First < Data.size() && IsWhitespaceChar(Data[First]))
	{
		++First;
	}
	Data.erase(0, First);
}

void FString::TrimEndInline()
{
	SIZE_T End = Data.size();
	while (End > 0 && IsWhitespaceChar(Data[End - 1]))
	{
		--End;
	}
	Data.erase(End);
}

void FString::TrimStartAndEndInline()
{
	TrimEndInline();
	TrimStartInline();
}

FString FString::TrimQuotes(bool* bQuotesRemoved) const
{
	const bool bQuoted = Data.size() >= 2 && Data.front() == '"' && Data.back() == '"';
	if (bQuotesRemoved)
	{
		*bQuotesRemoved = bQuoted;
	}
	return bQuoted ? Mid(1, Len() - 2) : *this;
}

FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase) const
{
	FString Result(*this);
	Result.ReplaceInline(From, To, SearchCase);
	return Result;
}

int32 FString::ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase)
{
	const std::string FromText = From ? From : "";
	const std::string ToText = To ? To : "";
	if (FromText.empty() || Data.empty())
	{
		return 0;
	}
	std::string Result;
	Result.reserve(Data.size());
	int32 Count = 0;
	SIZE_T Index = 0;
	while (Index < Data.size())
	{
		if (MatchesAt(Data, Index, FromText, SearchCase))
		{
			Result += ToText;
			Index += FromText.size();
			++Count;
		}
		else
		{
			Result += Data[Index];
			++Index;
		}
	}
	Data = MoveTemp(Result);
	return Count;
}

FString FString::Reverse() const
{
	return FString(std::string(Data.rbegin(), Data.rend()));
}

FString FString::LeftPad(int32 ChCount) const
{
	const int32 Pad = ChCount - Len();
	return Pad > 0 ? ChrN(Pad, ' ') + *this : *this;
}

FString FString::RightPad(int32 ChCount) const
{
	const int32 Pad = ChCount - Len();
	return Pad > 0 ? *this + ChrN(Pad, ' ') : *this;
}

FString FString::Printf(const TCHAR* Format, ...)
{
	std::string Result;
	va_list Args;
	va_start(Args, Format);
	AppendFormatted(Result, Format, Args);
	va_end(Args);
	return FString(MoveTemp(Result));
}

FString FString::FromInt(int32 Number)
{
	return FString(std::to_string(Number));
}

FString FString::SanitizeFloat(double Number, int32 MinFractionalDigits)
{
	std::string Text = Printf(TEXT("%f"), Number).Data;
	const SIZE_T Dot = Text.find('.');
	if (Dot == std::string::npos)
	{
		// inf and nan print without a decimal point; keep them as printf writes them.
		return FString(MoveTemp(Text));
	}
	const SIZE_T MinEnd = Dot + 1 + static_cast<SIZE_T>(std::max(0, MinFractionalDigits));
	SIZE_T End = Text.size();
	while (End > MinEnd && End > Dot + 1 && Text[End - 1] == '0')
	{
		--End;
	}
	Text.erase(End);
	if (MinFractionalDigits <= 0 && Text.back() == '.')
	{
		Text.pop_back();
	}
	while (MinFractionalDigits > 0 && Text.size() < MinEnd)
	{
		Text += '0';
	}
	return FString(MoveTemp(Text));
}

uint32 GetTypeHash(const FString& String)
{
	// FNV-1a over the lower-cased bytes.
	uint32 Hash = 2166136261u;
	for (const TCHAR C : String)
	{
		Hash ^= static_cast<uint8>(FChar::ToLower(C));
		Hash *= 16777619u;
	}
	return Hash;
}

FString LexToString(float Value)
{
	return FString::Printf(TEXT("%f"), static_cast<double>(Value));
}

FString LexToString(double Value)
{
	return FString::Printf(TEXT("%f"), Value);
}
