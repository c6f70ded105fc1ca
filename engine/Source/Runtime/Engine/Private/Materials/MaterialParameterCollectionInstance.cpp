#include "Materials/MaterialParameterCollectionInstance.h"

#include "Engine/World.h"
#include "Materials/MaterialParameterCollection.h"

namespace
{
	/// The per-world instances made so far. Entries hold weak pointers, so a torn-down world or a removed asset
	/// simply stops matching; dead entries are dropped on the next lookup.
	struct FCollectionInstanceEntry
	{
		TWeakObjectPtr<UWorld> World;
		TWeakObjectPtr<UMaterialParameterCollection> Collection;
		TWeakObjectPtr<UMaterialParameterCollectionInstance> Instance;
	};

	TArray<FCollectionInstanceEntry>& GetCollectionInstanceEntries()
	{
		static TArray<FCollectionInstanceEntry> Entries;
		return Entries;
	}

	UMaterialParameterCollectionInstance* FindEntry(UWorld* World, const UMaterialParameterCollection* Collection)
	{
		TArray<FCollectionInstanceEntry>& Entries = GetCollectionInstanceEntries();
		UMaterialParameterCollectionInstance* Result = nullptr;
		for (int32 Index = Entries.Num() - 1; Index >= 0; --Index)
		{
			const FCollectionInstanceEntry& Entry = Entries[Index];
			if (!Entry.World.IsValid() || !Entry.Collection.IsValid() || !Entry.Instance.IsValid())
			{
				Entries.RemoveAt(Index);
				continue;
			}
			if (Entry.World.Get() == World && Entry.Collection.Get() == Collection)
			{
				Result = Entry.Instance.Get();
			}
		}
		return Result;
	}
} // namespace

bool UMaterialParameterCollectionInstance::SetScalarParameterValue(FName ParameterName, float ParameterValue)
{
	if (!Collection || !Collection->GetScalarParameterByName(ParameterName))
	{
		++IgnoredWriteCount;
		return false;
	}
	ScalarParameterValues.Add(ParameterName, ParameterValue);
	if (UE::Headless::AreRecordsEnabled())
	{
		WriteCounts.FindOrAdd(ParameterName) += 1;
	}
	FCollectionParameterWrite Write;
	Write.ParameterName = ParameterName;
	Write.ScalarValue = ParameterValue;
	WriteLog.Add(Write);
	return true;
}

bool UMaterialParameterCollectionInstance::SetVectorParameterValue(FName ParameterName,
																   const FLinearColor& ParameterValue)
{
	if (!Collection || !Collection->GetVectorParameterByName(ParameterName))
	{
		++IgnoredWriteCount;
		return false;
	}
	VectorParameterValues.Add(ParameterName, ParameterValue);
	if (UE::Headless::AreRecordsEnabled())
	{
		WriteCounts.FindOrAdd(ParameterName) += 1;
	}
	FCollectionParameterWrite Write;
	Write.ParameterName = ParameterName;
	Write.bVector = true;
	Write.VectorValue = ParameterValue;
	WriteLog.Add(Write);
	return true;
}

bool UMaterialParameterCollectionInstance::GetScalarParameterValue(FName ParameterName, float& OutParameterValue) const
{
	const FCollectionScalarParameter* Parameter =
		Collection ? Collection->GetScalarParameterByName(ParameterName) : nullptr;
	if (!Parameter)
	{
		return false;
	}
	const float* Current = ScalarParameterValues.Find(ParameterName);
	OutParameterValue = Current ? *Current : Parameter->DefaultValue;
	return true;
}

bool UMaterialParameterCollectionInstance::GetVectorParameterValue(FName ParameterName,
																   FLinearColor& OutParameterValue) const
{
	const FCollectionVectorParameter* Parameter =
		Collection ? Collection->GetVectorParameterByName(ParameterName) : nullptr;
	if (!Parameter)
	{
		return false;
	}
	const FLinearColor* Current = VectorParameterValues.Find(ParameterName);
	OutParameterValue = Current ? *Current : Parameter->DefaultValue;
	return true;
}

int32 UMaterialParameterCollectionInstance::GetWriteCount(FName ParameterName) const
{
	const int32* Found = WriteCounts.Find(ParameterName);
	return Found ? *Found : 0;
}

UMaterialParameterCollectionInstance* FindParameterCollectionInstance(UWorld* World,
																	  const UMaterialParameterCollection* Collection)
{
	if (!World || !Collection)
	{
		return nullptr;
	}
	return FindEntry(World, Collection);
}

UMaterialParameterCollectionInstance*
FindOrCreateParameterCollectionInstance(UWorld* World, const UMaterialParameterCollection* Collection)
{
	if (!IsValid(World) || !IsValid(Collection))
	{
		return nullptr;
	}
	if (UMaterialParameterCollectionInstance* Existing = FindEntry(World, Collection))
	{
		return Existing;
	}
	UMaterialParameterCollection* MutableCollection = const_cast<UMaterialParameterCollection*>(Collection);
	UMaterialParameterCollectionInstance* Instance = NewObject<UMaterialParameterCollectionInstance>(World);
	Instance->SetCollection(MutableCollection);
	FCollectionInstanceEntry Entry;
	Entry.World = World;
	Entry.Collection = MutableCollection;
	Entry.Instance = Instance;
	GetCollectionInstanceEntries().Add(Entry);
	return Instance;
}
