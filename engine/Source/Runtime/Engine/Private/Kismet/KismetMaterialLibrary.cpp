#include "Kismet/KismetMaterialLibrary.h"

#include "Engine/World.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialParameterCollection.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "Headless/ProcessCaches.h"

DEFINE_LOG_CATEGORY_STATIC(LogMaterialParameterCollection, Log, All);

namespace
{
	TRenderRecordLog<FMaterialCollectionCallRecord>& GetMutableCallRecords()
	{
		static TRenderRecordLog<FMaterialCollectionCallRecord> Records;
		return Records;
	}

	UWorld* WorldOf(UObject* WorldContextObject)
	{
		return WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
	}

	/// A collection missing a name is content trouble: say so once per collection and name, not every frame.
	void ReportUnknownParameter(const UMaterialParameterCollection* Collection, FName ParameterName)
	{
		static TSet<FString> Reported;
		const FString Key = Collection->GetPathName() + TEXT(":") + ParameterName.ToString();
		if (Reported.Contains(Key))
		{
			return;
		}
		Reported.Add(Key);
		UE_LOG(LogMaterialParameterCollection, Warning, TEXT("Unable to find parameter %s in collection %s; ignored."),
			   *ParameterName.ToString(), *Collection->GetPathName());
	}

	/// A set call on the world's instance of Collection: Apply writes the value (false for a name the collection does
	/// not have, which is reported), and the call goes into the records with its world, collection, name and outcome
	/// beside the value Record already holds.
	template <class FApply>
	void ApplyAndRecord(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName,
						FMaterialCollectionCallRecord& Record, const FApply& Apply)
	{
		UWorld* World = WorldOf(WorldContextObject);
		Record.World = World;
		Record.Collection = Collection;
		Record.ParameterName = ParameterName;
		if (UMaterialParameterCollectionInstance* Instance = FindOrCreateParameterCollectionInstance(World, Collection))
		{
			Record.bApplied = Apply(*Instance);
			if (!Record.bApplied)
			{
				ReportUnknownParameter(Collection, ParameterName);
			}
		}
		GetMutableCallRecords().Add(Record);
	}
} // namespace

void UKismetMaterialLibrary::SetScalarParameterValue(UObject* WorldContextObject,
													 UMaterialParameterCollection* Collection, FName ParameterName,
													 float ParameterValue)
{
	FMaterialCollectionCallRecord Record;
	Record.ScalarValue = ParameterValue;
	ApplyAndRecord(WorldContextObject, Collection, ParameterName, Record,
				   [ParameterName, ParameterValue](UMaterialParameterCollectionInstance& Instance)
				   { return Instance.SetScalarParameterValue(ParameterName, ParameterValue); });
}

void UKismetMaterialLibrary::SetVectorParameterValue(UObject* WorldContextObject,
													 UMaterialParameterCollection* Collection, FName ParameterName,
													 const FLinearColor& ParameterValue)
{
	FMaterialCollectionCallRecord Record;
	Record.bVector = true;
	Record.VectorValue = ParameterValue;
	ApplyAndRecord(WorldContextObject, Collection, ParameterName, Record,
				   [ParameterName, &ParameterValue](UMaterialParameterCollectionInstance& Instance)
				   { return Instance.SetVectorParameterValue(ParameterName, ParameterValue); });
}

float UKismetMaterialLibrary::GetScalarParameterValue(UObject* WorldContextObject,
													  UMaterialParameterCollection* Collection, FName ParameterName)
{
	float Value = 0.f;
	if (UMaterialParameterCollectionInstance* Instance =
			FindOrCreateParameterCollectionInstance(WorldOf(WorldContextObject), Collection))
	{
		Instance->GetScalarParameterValue(ParameterName, Value);
	}
	return Value;
}

FLinearColor UKismetMaterialLibrary::GetVectorParameterValue(UObject* WorldContextObject,
															 UMaterialParameterCollection* Collection,
															 FName ParameterName)
{
	FLinearColor Value(0.f, 0.f, 0.f, 0.f);
	if (UMaterialParameterCollectionInstance* Instance =
			FindOrCreateParameterCollectionInstance(WorldOf(WorldContextObject), Collection))
	{
		Instance->GetVectorParameterValue(ParameterName, Value);
	}
	return Value;
}

UMaterialInstanceDynamic* UKismetMaterialLibrary::CreateDynamicMaterialInstance(UObject* WorldContextObject,
																				UMaterialInterface* Parent,
																				FName OptionalName)
{
	return UMaterialInstanceDynamic::Create(Parent, WorldContextObject, OptionalName);
}

const TRenderRecordLog<FMaterialCollectionCallRecord>& UKismetMaterialLibrary::GetCallRecords()
{
	return GetMutableCallRecords();
}

void UKismetMaterialLibrary::ResetCallRecords()
{
	GetMutableCallRecords().Reset();
}

namespace
{
	// Part of the one reset of the layer (FProcessCaches::ResetAll).
	FProcessCacheReset GMaterialCollectionCallRecordsReset(TEXT("MaterialCollectionCallRecords"),
														   []() { UKismetMaterialLibrary::ResetCallRecords(); });
} // namespace
