#include "UObject/NameTypes.h"

#include <deque>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace
{
	std::string FoldCase(const TCHAR* Text)
	{
		std::string Key = Text ? Text : "";
		for (TCHAR& C : Key)
		{
			C = FChar::ToLower(C);
		}
		return Key;
	}

	// Entries live in a deque so that growing the table never moves existing spellings. The lookup key is the
	// case-folded text; entry 0 is "None", which the empty string also maps to.
	class FNameTable
	{
	public:
		FNameTable()
		{
			Entries.emplace_back("None");
			Lookup.emplace("none", 0u);
		}

		uint32 FindOrAdd(const TCHAR* Text, EFindName FindType)
		{
			if (Text == nullptr || *Text == '\0')
			{
				return 0;
			}
			std::string Key = FoldCase(Text);
			{
				std::shared_lock<std::shared_mutex> Read(Mutex);
				const auto Found = Lookup.find(Key);
				if (Found != Lookup.end())
				{
					return Found->second;
				}
			}
			if (FindType == FNAME_Find)
			{
				return 0;
			}
			std::unique_lock<std::shared_mutex> Write(Mutex);
			// Another thread may have added it between the two locks.
			const auto Found = Lookup.find(Key);
			if (Found != Lookup.end())
			{
				return Found->second;
			}
			const uint32 NewIndex = static_cast<uint32>(Entries.size());
			Entries.emplace_back(Text);
			Lookup.emplace(MoveTemp(Key), NewIndex);
			return NewIndex;
		}

		std::string Get(uint32 Index) const
		{
			std::shared_lock<std::shared_mutex> Read(Mutex);
			return Index < Entries.size() ? Entries[Index] : std::string("None");
		}

		int32 Num() const
		{
			std::shared_lock<std::shared_mutex> Read(Mutex);
			return static_cast<int32>(Entries.size());
		}

	private:
		mutable std::shared_mutex Mutex;
		std::deque<std::string> Entries;
		std::unordered_map<std::string, uint32> Lookup;
	};

	// Made on first use: names are built during static initialisation of other modules (log categories, statics).
	FNameTable& GetNameTable()
	{
		static FNameTable Table;
		return Table;
	}
} // namespace

FName::FName(const TCHAR* Text, EFindName FindType) : Index(GetNameTable().FindOrAdd(Text, FindType)) {}

FString FName::ToString() const
{
	return FString(GetNameTable().Get(Index));
}

bool FName::IsValid() const
{
	return static_cast<int32>(Index) < GetNameTable().Num();
}

bool FName::LexicalLess(const FName& Other) const
{
	return Compare(Other) < 0;
}

int32 FName::Compare(const FName& Other) const
{
	if (Index == Other.Index)
	{
		return 0;
	}
	return FCString::Stricmp(*ToString(), *Other.ToString());
}

bool operator==(const FName& A, const TCHAR* B)
{
	if (B == nullptr || *B == '\0')
	{
		return A.IsNone();
	}
	return FCString::Stricmp(*A.ToString(), B) == 0;
}

int32 FName::GetNumNames()
{
	return GetNameTable().Num();
}
