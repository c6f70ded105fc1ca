#include "ShowFlags.h"

namespace
{
	const TCHAR* const GShowFlagNames[] = {
#define DUSKVALE_SHOW_FLAG_NAME(Name, bGameDefault) TEXT(#Name),
		DUSKVALE_SHOW_FLAGS(DUSKVALE_SHOW_FLAG_NAME)
#undef DUSKVALE_SHOW_FLAG_NAME
	};
	constexpr int32 GShowFlagCount = static_cast<int32>(sizeof(GShowFlagNames) / sizeof(GShowFlagNames[0]));
} // namespace

FEngineShowFlags::FEngineShowFlags(EShowFlagInitMode InitMode)
{
	if (InitMode == ESFIM_All0)
	{
		for (int32 Index = 0; Index < GShowFlagCount; ++Index)
		{
			SetSingleFlag(static_cast<uint32>(Index), false);
		}
		return;
	}
	if (InitMode == ESFIM_Editor)
	{
		Editor = true;
		Selection = true;
		Grid = true;
	}
}

int32 FEngineShowFlags::FindIndexByName(const TCHAR* Name)
{
	if (!Name)
	{
		return INDEX_NONE;
	}
	const FString Wanted(Name);
	for (int32 Index = 0; Index < GShowFlagCount; ++Index)
	{
		if (Wanted.Equals(GShowFlagNames[Index], ESearchCase::IgnoreCase))
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

FString FEngineShowFlags::FindNameByIndex(uint32 Index)
{
	return Index < static_cast<uint32>(GShowFlagCount) ? FString(GShowFlagNames[Index]) : FString();
}

int32 FEngineShowFlags::Num()
{
	return GShowFlagCount;
}

bool FEngineShowFlags::GetSingleFlag(uint32 Index) const
{
	const bool* Flag = FlagAt(Index);
	return Flag ? *Flag : false;
}

void FEngineShowFlags::SetSingleFlag(uint32 Index, bool bSet)
{
	if (bool* Flag = FlagAt(Index))
	{
		*Flag = bSet;
	}
}

bool FEngineShowFlags::GetFlagByName(const FString& Name, bool* bOutFound) const
{
	const int32 Index = FindIndexByName(*Name);
	if (bOutFound)
	{
		*bOutFound = Index != INDEX_NONE;
	}
	return Index != INDEX_NONE && GetSingleFlag(static_cast<uint32>(Index));
}

bool FEngineShowFlags::SetFlagByName(const FString& Name, bool bSet)
{
	const int32 Index = FindIndexByName(*Name);
	if (Index == INDEX_NONE)
	{
		return false;
	}
	SetSingleFlag(static_cast<uint32>(Index), bSet);
	return true;
}

bool* FEngineShowFlags::FlagAt(uint32 Index)
{
	return const_cast<bool*>(static_cast<const FEngineShowFlags*>(this)->FlagAt(Index));
}

const bool* FEngineShowFlags::FlagAt(uint32 Index) const
{
	// The members follow the name table's order, so the index walks the same list.
	uint32 Current = 0;
#define DUSKVALE_SHOW_FLAG_LOOKUP(Name, bGameDefault)                                                                  \
	if (Current++ == Index)                                                                                            \
	{                                                                                                                  \
		return &Name;                                                                                                  \
	}
	DUSKVALE_SHOW_FLAGS(DUSKVALE_SHOW_FLAG_LOOKUP)
#undef DUSKVALE_SHOW_FLAG_LOOKUP
	return nullptr;
}
