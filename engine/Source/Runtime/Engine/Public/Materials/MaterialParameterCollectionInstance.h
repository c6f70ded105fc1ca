#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Headless/RenderRecordLog.h"
#include "MaterialParameterCollectionInstance.generated.h"

class UMaterialParameterCollection;
class UWorld;

/// One accepted write on a collection instance.
struct FCollectionParameterWrite
{
	/// The parameter written.
	FName ParameterName;
	/// True for a vector write, false for a scalar one.
	bool bVector = false;
	/// The value of a scalar write.
	float ScalarValue = 0.f;
	/// The value of a vector write.
	FLinearColor VectorValue = FLinearColor(0.f, 0.f, 0.f, 0.f);
};

/**
 * One world's current values of a parameter collection. Values start at the collection's defaults (read through,
 * so they follow the asset); writes to names the collection does not declare are ignored and answer false.
 * Made on first use by UWorld::GetParameterCollectionInstance, owned by the world.
 */
UCLASS()
class ENGINE_API UMaterialParameterCollectionInstance : public UObject
{
	GENERATED_BODY()

public:
	/// Binds the instance to its collection; called once by its creator.
	void SetCollection(UMaterialParameterCollection* InCollection) { Collection = InCollection; }

	/// The collection this instance holds values for (null once the asset is gone).
	UMaterialParameterCollection* GetCollection() const { return Collection; }

	/// Sets a scalar; false (nothing stored, nothing logged) when the collection has no scalar of that name.
	bool SetScalarParameterValue(FName ParameterName, float ParameterValue);
	/// Sets a vector; false when the collection has no vector of that name.
	bool SetVectorParameterValue(FName ParameterName, const FLinearColor& ParameterValue);

	/// The current scalar (the default until written); false for an unknown name.
	bool GetScalarParameterValue(FName ParameterName, float& OutParameterValue) const;
	/// The current vector (the default until written); false for an unknown name.
	bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutParameterValue) const;

	/// The accepted writes, oldest first (the most recent 4096).
	const TRenderRecordLog<FCollectionParameterWrite>& GetWriteLog() const { return WriteLog; }
	/// How many writes to that name were accepted.
	int32 GetWriteCount(FName ParameterName) const;
	/// How many writes were ignored because the name is unknown.
	int32 GetIgnoredWriteCount() const { return IgnoredWriteCount; }

private:
	UPROPERTY()
	TObjectPtr<UMaterialParameterCollection> Collection = nullptr;

	TMap<FName, float> ScalarParameterValues;
	TMap<FName, FLinearColor> VectorParameterValues;
	TMap<FName, int32> WriteCounts;
	TRenderRecordLog<FCollectionParameterWrite> WriteLog;
	int32 IgnoredWriteCount = 0;
};

/// The world's instance of that collection, made (outer: the world) on first use; null for a null world or
/// collection. UWorld::GetParameterCollectionInstance answers through this. O(collections in use).
ENGINE_API UMaterialParameterCollectionInstance*
FindOrCreateParameterCollectionInstance(UWorld* World, const UMaterialParameterCollection* Collection);

/// The world's instance of that collection when it was already made, else null; never creates.
ENGINE_API UMaterialParameterCollectionInstance*
FindParameterCollectionInstance(UWorld* World, const UMaterialParameterCollection* Collection);
