#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Misc/AssertionMacros.h"
#include "Misc/CString.h"
#include "Templates/TypeHash.h"

#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

/// Whether a search or comparison folds ASCII case.
namespace ESearchCase
{
	enum Type
	{
		/// Bytes must match exactly.
		CaseSensitive,
		/// A-Z and a-z compare equal; other bytes must match.
		IgnoreCase,
	};
}

/// Which end a search starts from.
namespace ESearchDir
{
	enum Type
	{
		/// From the first character towards the end.
		FromStart,
		/// From the last character towards the start.
		FromEnd,
	};
}

/// A growable UTF-8 string (the engine's FString) over std::string. Lengths and indices count bytes.
/// As in the engine, operator==, operator!= and operator< ignore case, and so does GetTypeHash, so TMap and TSet keys
/// of FString are case-insensitive; Equals and Compare are case-sensitive unless told otherwise.
class FString
{
public:
	using ElementType = TCHAR;

	/// The empty string.
	FString() = default;
	/// Copy of a null-terminated string; null gives the empty string.
	FString(const TCHAR* String) : Data(String ? String : "") {}
	/// Copy of the first Count bytes of String (fewer if String ends first).
	FString(int32 Count, const TCHAR* String);
	/// Copy of a standard string.
	FString(const std::string& String) : Data(String) {}
	/// Takes a standard string.
	FString(std::string&& String) : Data(MoveTemp(String)) {}
	/// Copy of a string view.
	explicit FString(std::string_view String) : Data(String) {}
	FString(const FString&) = default;
	FString(FString&&) noexcept = default;
	FString& operator=(const FString&) = default;
	FString& operator=(FString&&) noexcept = default;
	/// Assigns a null-terminated string; null gives the empty string.
	FString& operator=(const TCHAR* String)
	{
		Data = String ? String : "";
		return *this;
	}

	// Access

	/// The characters as a null-terminated string; valid until the string changes. Never null.
	const TCHAR* operator*() const { return Data.c_str(); }
	/// Length in bytes. O(1).
	int32 Len() const { return static_cast<int32>(Data.size()); }
	/// True for the empty string.
	bool IsEmpty() const { return Data.empty(); }
	/// True when Index addresses a character.
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Len(); }
	/// Character at Index; fails a check when out of range.
	TCHAR& operator[](int32 Index)
	{
		checkf(IsValidIndex(Index), TEXT("String index out of bounds: %d in a string of length %d"), Index, Len());
		return Data[static_cast<SIZE_T>(Index)];
	}
	/// Character at Index; fails a check when out of range.
	const TCHAR& operator[](int32 Index) const
	{
		checkf(IsValidIndex(Index), TEXT("String index out of bounds: %d in a string of length %d"), Index, Len());
		return Data[static_cast<SIZE_T>(Index)];
	}
	/// The underlying standard string.
	const std::string& ToStdString() const { return Data; }
	/// The underlying standard string, writable.
	std::string& GetStdString() { return Data; }
	/// Iteration over the bytes.
	TCHAR* begin() { return Data.data(); }
	TCHAR* end() { return Data.data() + Data.size(); }
	const TCHAR* begin() const { return Data.data(); }
	const TCHAR* end() const { return Data.data() + Data.size(); }

	// Changing

	/// Makes the string empty, keeping room for Slack bytes.
	void Empty(int32 Slack = 0)
	{
		Data.clear();
		if (Slack > 0)
		{
			Data.reserve(static_cast<SIZE_T>(Slack));
		}
		else
		{
			Data.shrink_to_fit();
		}
	}
	/// Makes the string empty and keeps its storage.
	void Reset(int32 NewReservedSize = 0)
	{
		Data.clear();
		Reserve(NewReservedSize);
	}
	/// Makes room for CharacterCount bytes.
	void Reserve(int32 CharacterCount)
	{
		if (CharacterCount > 0)
		{
			Data.reserve(static_cast<SIZE_T>(CharacterCount));
		}
	}
	/// Appends Text.
	FString& Append(const FString& Text)
	{
		Data += Text.Data;
		return *this;
	}
	/// Appends a null-terminated string (null appends nothing).
	FString& Append(const TCHAR* Text)
	{
		if (Text)
		{
			Data += Text;
		}
		return *this;
	}
	/// Appends the first Count bytes of Text.
	FString& Append(const TCHAR* Text, int32 Count);
	/// Appends one character.
	FString& AppendChar(TCHAR Character)
	{
		Data += Character;
		return *this;
	}
	/// Appends an integer in decimal.
	FString& AppendInt(int32 Number);
	/// Appends printf-style formatted text (see Printf).
	FString& Appendf(const TCHAR* Format, ...) DUSKVALE_PRINTF_FORMAT(2, 3);
	/// Appends Text.
	FString& operator+=(const FString& Text) { return Append(Text); }
	/// Appends a null-terminated string.
	FString& operator+=(const TCHAR* Text) { return Append(Text); }
	/// Appends one character.
	FString& operator+=(TCHAR Character) { return AppendChar(Character); }
	/// Appends a path part with exactly one '/' between (the engine's operator/=).
	FString& PathAppend(const TCHAR* Text, int32 TextLen);
	/// Appends a path part with exactly one '/' between.
	FString& operator/=(const FString& Text) { return PathAppend(*Text, Text.Len()); }
	/// Appends a path part with exactly one '/' between.
	FString& operator/=(const TCHAR* Text) { return PathAppend(Text, FCString::Strlen(Text)); }
	/// Inserts a character at Index (0..Len()).
	void InsertAt(int32 Index, TCHAR Character);
	/// Inserts a string at Index (0..Len()).
	void InsertAt(int32 Index, const FString& Characters);
	/// Removes Count bytes from Index (clamped to the string).
	void RemoveAt(int32 Index, int32 Count = 1);
	/// Removes Prefix from the start if present; returns whether it did.
	bool RemoveFromStart(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	/// Removes Suffix from the end if present; returns whether it did.
	bool RemoveFromEnd(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);

	// Comparing

	/// Whether both strings are equal; case-sensitive unless told otherwise (the engine's default).
	bool Equals(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
	/// <0, 0 or >0 as this string orders before, with or after Other; case-sensitive unless told otherwise.
	int32 Compare(const FString& Other, ESearchCase::Type SearchCase = ESearchCase::CaseSensitive) const;
	/// Equal ignoring case (the engine's operator==).
	friend bool operator==(const FString& A, const FString& B) { return A.Equals(B, ESearchCase::IgnoreCase); }
	/// Equal ignoring case.
	friend bool operator==(const FString& A, const TCHAR* B) { return FCString::Stricmp(*A, B) == 0; }
	/// Equal ignoring case.
	friend bool operator==(const TCHAR* A, const FString& B) { return FCString::Stricmp(A, *B) == 0; }
	/// Not equal ignoring case.
	friend bool operator!=(const FString& A, const FString& B) { return !(A == B); }
	/// Not equal ignoring case.
	friend bool operator!=(const FString& A, const TCHAR* B) { return !(A == B); }
	/// Not equal ignoring case.
	friend bool operator!=(const TCHAR* A, const FString& B) { return !(A == B); }
	/// Orders ignoring case (the engine's operator<).
	friend bool operator<(const FString& A, const FString& B) { return A.Compare(B, ESearchCase::IgnoreCase) < 0; }
	/// Orders ignoring case.
	friend bool operator>(const FString& A, const FString& B) { return B < A; }
	/// Orders ignoring case.
	friend bool operator<=(const FString& A, const FString& B) { return !(B < A); }
	/// Orders ignoring case.
	friend bool operator>=(const FString& A, const FString& B) { return !(A < B); }

	// Searching

	/// Index of the first (or last) occurrence of SubStr at or after (before) StartPosition, or INDEX_NONE. An empty
	/// SubStr is found at the search start. Ignores case unless told otherwise (the engine's default).
	int32 Find(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
			   ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const;
	/// Same as the FString form.
	int32 Find(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
			   ESearchDir::Type SearchDir = ESearchDir::FromStart, int32 StartPosition = INDEX_NONE) const
	{
		return Find(FString(SubStr), SearchCase, SearchDir, StartPosition);
	}
	/// True when SubStr occurs; ignores case unless told otherwise.
	bool Contains(const FString& SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
				  ESearchDir::Type SearchDir = ESearchDir::FromStart) const
	{
		return Find(SubStr, SearchCase, SearchDir) != INDEX_NONE;
	}
	/// True when SubStr occurs; ignores case unless told otherwise.
	bool Contains(const TCHAR* SubStr, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
				  ESearchDir::Type SearchDir = ESearchDir::FromStart) const
	{
		return Find(SubStr, SearchCase, SearchDir) != INDEX_NONE;
	}
	/// True when the string begins with Prefix; ignores case unless told otherwise. Any string starts with "".
	bool StartsWith(const FString& Prefix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	/// True when the string ends with Suffix; ignores case unless told otherwise.
	bool EndsWith(const FString& Suffix, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	/// Finds the first occurrence of a character; writes its index (INDEX_NONE if absent) and returns whether found.
	bool FindChar(TCHAR Character, int32& Index) const;
	/// Finds the last occurrence of a character; writes its index (INDEX_NONE if absent) and returns whether found.
	bool FindLastChar(TCHAR Character, int32& Index) const;

	// Pieces

	/// The first Count bytes (all when Count >= Len(), empty when Count <= 0).
	FString Left(int32 Count) const;
	/// All but the last Count bytes.
	FString LeftChop(int32 Count) const;
	/// The last Count bytes.
	FString Right(int32 Count) const;
	/// All but the first Count bytes.
	FString RightChop(int32 Count) const;
	/// Count bytes from Start, clamped to the string.
	FString Mid(int32 Start, int32 Count = std::numeric_limits<int32>::max()) const;
	/// Splits at the first (or last) occurrence of InS: the parts before and after go to LeftS and RightS (either may
	/// be null). Returns false, leaving both untouched, when InS does not occur.
	bool Split(const FString& InS, FString* LeftS, FString* RightS,
			   ESearchCase::Type SearchCase = ESearchCase::IgnoreCase,
			   ESearchDir::Type SearchDir = ESearchDir::FromStart) const;
	/// Breaks the string at every Delimiter into OutArray (replacing its contents), dropping empty pieces when
	/// bCullEmpty; returns the number of pieces. An empty delimiter gives the whole string as one piece.
	int32 ParseIntoArray(TArray<FString>& OutArray, const TCHAR* Delimiter, bool bCullEmpty = true) const;
	/// Breaks the string at white space (and the optional extra delimiter) into OutArray, dropping empty pieces.
	int32 ParseIntoArrayWS(TArray<FString>& OutArray, const TCHAR* ExtraDelimiter = nullptr,
						   bool bCullEmpty = true) const;
	/// Breaks the string into lines at "\n" and "\r\n", dropping empty lines when bCullEmpty.
	int32 ParseIntoArrayLines(TArray<FString>& OutArray, bool bCullEmpty = true) const;

	// Transforms

	/// Copy with a-z turned to A-Z.
	FString ToUpper() const;
	/// Copy with A-Z turned to a-z.
	FString ToLower() const;
	/// Turns a-z to A-Z in place.
	void ToUpperInline();
	/// Turns A-Z to a-z in place.
	void ToLowerInline();
	/// Copy without leading white space.
	FString TrimStart() const;
	/// Copy without trailing white space.
	FString TrimEnd() const;
	/// Copy without leading and trailing white space.
	FString TrimStartAndEnd() const;
	/// Removes leading white space in place.
	void TrimStartInline();
	/// Removes trailing white space in place.
	void TrimEndInline();
	/// Removes leading and trailing white space in place.
	void TrimStartAndEndInline();
	/// Copy with one pair of surrounding double quotes removed, if present.
	FString TrimQuotes(bool* bQuotesRemoved = nullptr) const;
	/// Copy with every occurrence of From replaced by To (left to right, no overlap); ignores case unless told
	/// otherwise (the engine's default). An empty From changes nothing.
	FString Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase) const;
	/// Replaces in place; returns the number of replacements.
	int32 ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase = ESearchCase::IgnoreCase);
	/// Copy with the bytes in reverse order.
	FString Reverse() const;
	/// Copy padded on the left with spaces to at least ChCount bytes.
	FString LeftPad(int32 ChCount) const;
	/// Copy padded on the right with spaces to at least ChCount bytes.
	FString RightPad(int32 ChCount) const;
	/// True when the string is a decimal number (see FCString::IsNumeric).
	bool IsNumeric() const { return FCString::IsNumeric(Data.c_str()); }
	/// "True"/"Yes"/"On" (any case) or a non-zero number.
	bool ToBool() const { return FCString::ToBool(Data.c_str()); }

	// Making strings

	/// printf-style formatting (vsnprintf): %s takes a const TCHAR* (pass an FString as *Str), %d an int32, %f a
	/// double, %lld a long long. The compiler checks the arguments against a literal format. No length limit.
	static FString Printf(const TCHAR* Format, ...) DUSKVALE_PRINTF_FORMAT(1, 2);
	/// Decimal form of an integer.
	static FString FromInt(int32 Number);
	/// A float in its shortest plain form that keeps at least MinFractionalDigits decimals ("1.0", "0.5", "-2.25"),
	/// as the engine's SanitizeFloat; six decimals at most, trailing zeros dropped.
	static FString SanitizeFloat(double Number, int32 MinFractionalDigits = 1);
	/// A string of one character.
	static FString Chr(TCHAR Character) { return FString(std::string(1, Character)); }
	/// A string of NumCharacters copies of Character.
	static FString ChrN(int32 NumCharacters, TCHAR Character)
	{
		return FString(std::string(static_cast<SIZE_T>(NumCharacters > 0 ? NumCharacters : 0), Character));
	}
	/// The pieces of Range (anything iterable whose items convert to FString or const TCHAR*) with Separator between.
	template <typename RangeType>
	static FString Join(const RangeType& Range, const TCHAR* Separator)
	{
		FString Result;
		bool bFirst = true;
		for (const auto& Item : Range)
		{
			if (!bFirst)
			{
				Result.Append(Separator);
			}
			Result.Append(FString(Item));
			bFirst = false;
		}
		return Result;
	}

	/// Concatenation.
	friend FString operator+(const FString& A, const FString& B) { return FString(A.Data + B.Data); }
	/// Concatenation.
	friend FString operator+(FString&& A, const FString& B) { return MoveTemp(A.Append(B)); }
	/// Concatenation.
	friend FString operator+(const FString& A, const TCHAR* B) { return FString(A).Append(B); }
	/// Concatenation.
	friend FString operator+(FString&& A, const TCHAR* B) { return MoveTemp(A.Append(B)); }
	/// Concatenation.
	friend FString operator+(const TCHAR* A, const FString& B) { return FString(A).Append(B); }
	/// Concatenation of a character.
	friend FString operator+(const FString& A, TCHAR B) { return FString(A).AppendChar(B); }
	/// Path concatenation with one '/' between.
	friend FString operator/(const FString& A, const FString& B) { return FString(A) /= B; }
	/// Path concatenation with one '/' between.
	friend FString operator/(const FString& A, const TCHAR* B) { return FString(A) /= B; }

private:
	std::string Data;
};

/// Case-insensitive hash (ASCII case folded), consistent with FString's operator==.
uint32 GetTypeHash(const FString& String);

/// The string itself.
inline FString LexToString(const FString& Value)
{
	return Value;
}
/// A copy of the C string.
inline FString LexToString(const TCHAR* Value)
{
	return FString(Value);
}
/// "true" or "false", as the engine writes booleans.
inline FString LexToString(bool Value)
{
	return FString(Value ? TEXT("true") : TEXT("false"));
}
/// Decimal form of any integer.
template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) FString LexToString(T Value)
{
	return FString(std::to_string(Value));
}
/// Six decimals, as printf's %f (the engine's LexToString for floats).
FString LexToString(float Value);
/// Six decimals, as printf's %f.
FString LexToString(double Value);

/// Parses an integer (0 when not a number).
inline void LexFromString(int32& OutValue, const TCHAR* String)
{
	OutValue = FCString::Atoi(String);
}
/// Parses a 64-bit integer (0 when not a number).
inline void LexFromString(int64& OutValue, const TCHAR* String)
{
	OutValue = FCString::Atoi64(String);
}
/// Parses a float (0 when not a number).
inline void LexFromString(float& OutValue, const TCHAR* String)
{
	OutValue = FCString::Atof(String);
}
/// Parses a double (0 when not a number).
inline void LexFromString(double& OutValue, const TCHAR* String)
{
	OutValue = FCString::Atod(String);
}
/// Parses a boolean ("true", "yes", "on" or a non-zero number).
inline void LexFromString(bool& OutValue, const TCHAR* String)
{
	OutValue = FCString::ToBool(String);
}
/// Copies the string.
inline void LexFromString(FString& OutValue, const TCHAR* String)
{
	OutValue = String;
}
