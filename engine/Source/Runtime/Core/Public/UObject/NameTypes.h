#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Templates/TypeHash.h"

/// Whether constructing an FName may add the text to the name table.
enum EFindName
{
	/// Only look the name up: text that was never made a name gives NAME_None, and nothing is added.
	FNAME_Find,
	/// Look the name up and add it when missing (the default).
	FNAME_Add,
};

/// Names the table is built with. NAME_None is entry 0, spelled "None".
enum EName
{
	NAME_None = 0,
};

/// A case-insensitive name (the engine's FName): an index into a process-wide, thread-safe name table. Comparison and
/// hashing ignore ASCII case; the table keeps the spelling a name was first made with, and ToString() returns that
/// spelling ("Foo" then "FOO" both give "Foo"). The empty string and "None" (any case) are NAME_None. Number suffixes
/// are not split off: "Foo_1" is one name.
class FName
{
public:
	/// NAME_None.
	constexpr FName() = default;
	/// NAME_None (from the enum, so `FName Name = NAME_None;` works).
	constexpr FName(EName) {}
	/// The name of Text, added to the table unless FindType is FNAME_Find. Null or "" give NAME_None.
	FName(const TCHAR* Text, EFindName FindType = FNAME_Add);
	/// The name of Text, added to the table unless FindType is FNAME_Find.
	FName(const FString& Text, EFindName FindType = FNAME_Add) : FName(*Text, FindType) {}

	/// The spelling the name was first made with; "None" for NAME_None. Copies; O(length).
	FString ToString() const;
	/// Writes ToString() into Out.
	void ToString(FString& Out) const { Out = ToString(); }
	/// Appends ToString() to Out.
	void AppendString(FString& Out) const { Out += ToString(); }
	/// Same as ToString (there are no number suffixes).
	FString GetPlainNameString() const { return ToString(); }
	/// 0: number suffixes are not split off.
	int32 GetNumber() const { return 0; }
	/// True for NAME_None.
	bool IsNone() const { return Index == 0; }
	/// True when the index names an entry of the table (always, for names made through the constructors).
	bool IsValid() const;
	/// The table index; equal for names that compare equal. Stable for the process lifetime.
	uint32 GetComparisonIndex() const { return Index; }
	/// The table index of the displayed spelling (the same entry here).
	uint32 GetDisplayIndex() const { return Index; }
	/// Whether both are the same name (ignores case). O(1).
	bool IsEqual(const FName& Other) const { return Index == Other.Index; }
	/// Orders by the text, ignoring case (the engine's LexicalLess). O(length).
	bool LexicalLess(const FName& Other) const;
	/// Orders by table index: fast and stable within a run, but not alphabetical.
	bool FastLess(const FName& Other) const { return Index < Other.Index; }
	/// Compares the text ignoring case: <0, 0 or >0.
	int32 Compare(const FName& Other) const;

	/// Same name (ignores case). O(1).
	friend bool operator==(const FName& A, const FName& B) { return A.Index == B.Index; }
	/// Different names.
	friend bool operator!=(const FName& A, const FName& B) { return A.Index != B.Index; }
	/// True for NAME_None.
	friend bool operator==(const FName& A, EName) { return A.Index == 0; }
	/// False for NAME_None.
	friend bool operator!=(const FName& A, EName) { return A.Index != 0; }
	/// Compares with text, ignoring case, without adding it to the table.
	friend bool operator==(const FName& A, const TCHAR* B);
	/// Compares with text, ignoring case, without adding it to the table.
	friend bool operator!=(const FName& A, const TCHAR* B) { return !(A == B); }
	/// Alphabetical order ignoring case, as the engine's operator<.
	friend bool operator<(const FName& A, const FName& B) { return A.LexicalLess(B); }

	/// Number of entries in the name table (NAME_None included). Thread-safe.
	static int32 GetNumNames();

private:
	uint32 Index = 0;
};

/// Hash of the table index (so equal names in any case hash the same).
inline uint32 GetTypeHash(const FName& Name)
{
	return GetTypeHash(Name.GetComparisonIndex());
}

/// The name's spelling.
inline FString LexToString(const FName& Name)
{
	return Name.ToString();
}

/// Makes a name of the text.
inline void LexFromString(FName& OutValue, const TCHAR* String)
{
	OutValue = FName(String);
}
