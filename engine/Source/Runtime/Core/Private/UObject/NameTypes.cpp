#include "UObject/NameTypes.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace
{
	// Case-insensitive FNV-1a over the ASCII-folded text, and its length.
	uint32 HashFolded(const TCHAR* Text, size_t& OutLength)
	{
		uint32 Hash = 2166136261u;
		size_t Length = 0;
		for (; Text[Length] != '\0'; ++Length)
		{
			Hash = (Hash ^ uint32(uint8(FChar::ToLower(Text[Length])))) * 16777619u;
		}
		OutLength = Length;
		return Hash;
	}

	bool EqualsFolded(const std::string& Spelling, const TCHAR* Text, size_t Length)
	{
		if (Spelling.size() != Length)
		{
			return false;
		}
		for (size_t I = 0; I < Length; ++I)
		{
			if (FChar::ToLower(Spelling[I]) != FChar::ToLower(Text[I]))
			{
				return false;
			}
		}
		return true;
	}

	// Lookups take no lock: entries are written once, in chunks that never move, and published to the bucket
	// chains with release stores after they are complete, so a reader that sees an index sees its entry. Adding
	// takes the one writers' mutex and checks the chain again under it. The bucket count is fixed (a chain grows
	// by one entry per 4 names per bucket past 256k names, which nothing here comes near).
	class FNameTable
	{
	public:
		FNameTable() { Add("None", 4, HashOf("None")); }

		uint32 FindOrAdd(const TCHAR* Text, EFindName FindType)
		{
			if (Text == nullptr || *Text == '\0')
			{
				return 0;
			}
			size_t Length = 0;
			const uint32 Hash = HashFolded(Text, Length);
			const uint32 Found = Find(Text, Length, Hash);
			if (Found != NotFound || FindType == FNAME_Find)
			{
				return Found == NotFound ? 0 : Found;
			}
			std::lock_guard<std::mutex> Write(WriteMutex);
			// Another thread may have added it since the look-up.
			const uint32 Again = Find(Text, Length, Hash);
			return Again != NotFound ? Again : Add(Text, Length, Hash);
		}

		const std::string& Get(uint32 Index) const
		{
			static const std::string None("None");
			return Index < Count.load(std::memory_order_acquire) ? EntryAt(Index).Spelling : None;
		}

		int32 Num() const { return static_cast<int32>(Count.load(std::memory_order_acquire)); }

	private:
		static constexpr uint32 NotFound = ~0u;
		static constexpr uint32 NumBuckets = 1u << 16;
		static constexpr uint32 ChunkBits = 12;
		static constexpr uint32 ChunkSize = 1u << ChunkBits;
		static constexpr uint32 MaxChunks = 4096;

		struct FEntry
		{
			std::string Spelling;
			uint32 Hash = 0;
			// The next entry of the same bucket, NotFound at the end.
			uint32 Next = NotFound;
		};

		static uint32 HashOf(const TCHAR* Text)
		{
			size_t Length = 0;
			return HashFolded(Text, Length);
		}

		const FEntry& EntryAt(uint32 Index) const
		{
			return Chunks[Index >> ChunkBits].load(std::memory_order_acquire)[Index & (ChunkSize - 1)];
		}

		uint32 Find(const TCHAR* Text, size_t Length, uint32 Hash) const
		{
			for (uint32 Index = Buckets[Hash & (NumBuckets - 1)].load(std::memory_order_acquire); Index != NotFound;)
			{
				const FEntry& Entry = EntryAt(Index);
				if (Entry.Hash == Hash && EqualsFolded(Entry.Spelling, Text, Length))
				{
					return Index;
				}
				Index = Entry.Next;
			}
			return NotFound;
		}

		// Under WriteMutex (or in the constructor).
		uint32 Add(const TCHAR* Text, size_t Length, uint32 Hash)
		{
			const uint32 Index = Count.load(std::memory_order_relaxed);
			const uint32 Chunk = Index >> ChunkBits;
			if (Chunk >= MaxChunks)
			{
				// 16 million names: nothing a game makes; refuse rather than overrun.
				return 0;
			}
			FEntry* Entries = Chunks[Chunk].load(std::memory_order_relaxed);
			if (Entries == nullptr)
			{
				Entries = new FEntry[ChunkSize];
				Chunks[Chunk].store(Entries, std::memory_order_release);
			}
			FEntry& Entry = Entries[Index & (ChunkSize - 1)];
			Entry.Spelling.assign(Text, Length);
			Entry.Hash = Hash;
			std::atomic<uint32>& Head = Buckets[Hash & (NumBuckets - 1)];
			Entry.Next = Head.load(std::memory_order_relaxed);
			Count.store(Index + 1, std::memory_order_release);
			Head.store(Index, std::memory_order_release);
			return Index;
		}

		std::unique_ptr<std::atomic<uint32>[]> Buckets = MakeBuckets();
		std::unique_ptr<std::atomic<FEntry*>[]> Chunks = std::make_unique<std::atomic<FEntry*>[]>(MaxChunks);
		std::atomic<uint32> Count{0};
		std::mutex WriteMutex;

		static std::unique_ptr<std::atomic<uint32>[]> MakeBuckets()
		{
			auto Made = std::make_unique<std::atomic<uint32>[]>(NumBuckets);
			for (uint32 I = 0; I < NumBuckets; ++I)
			{
				Made[I].store(NotFound, std::memory_order_relaxed);
			}
			return Made;
		}
	};

	// Made on first use: names are built during static initialisation of other modules (log categories, statics).
	// Never destroyed, so names used by other statics' destructors stay readable at shut-down.
	FNameTable& GetNameTable()
	{
		static FNameTable* Table = new FNameTable();
		return *Table;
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
	return FCString::Stricmp(GetNameTable().Get(Index).c_str(), GetNameTable().Get(Other.Index).c_str());
}

bool operator==(const FName& A, const TCHAR* B)
{
	if (B == nullptr || *B == '\0')
	{
		return A.IsNone();
	}
	return FCString::Stricmp(GetNameTable().Get(A.GetComparisonIndex()).c_str(), B) == 0;
}

int32 FName::GetNumNames()
{
	return GetNameTable().Num();
}
