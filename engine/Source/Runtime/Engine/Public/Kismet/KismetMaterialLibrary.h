#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Headless/RenderRecordLog.h"
#include "KismetMaterialLibrary.generated.h"

class UMaterialInstanceDynamic;
class UMaterialInterface;
class UMaterialParameterCollection;
class UWorld;

/// One call of the library's collection setters, applied or not.
struct FMaterialCollectionCallRecord
{
	/// The world of the context object (null when it had none).
	TWeakObjectPtr<UWorld> World;
	/// The collection passed (null when none was).
	TWeakObjectPtr<UMaterialParameterCollection> Collection;
	/// The parameter named.
	FName ParameterName;
	/// True for SetVectorParameterValue.
	bool bVector = false;
	/// The scalar passed.
	float ScalarValue = 0.f;
	/// The vector passed.
	FLinearColor VectorValue = FLinearColor(0.f, 0.f, 0.f, 0.f);
	/// True when a world's instance took the value; false for a missing world or collection or an unknown name.
	bool bApplied = false;
};

/// Blueprint helpers over material parameter collections, as the engine's.
UCLASS()
class ENGINE_API UKismetMaterialLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/// Sets a scalar of the context's world instance of Collection; unknown names, a null collection or no world are
	/// ignored (one log line per unknown name). Recorded either way.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material", meta = (WorldContext = "WorldContextObject"))
	static void SetScalarParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection,
										FName ParameterName, float ParameterValue);

	/// Sets a vector of the context's world instance of Collection; see SetScalarParameterValue.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material", meta = (WorldContext = "WorldContextObject"))
	static void SetVectorParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection,
										FName ParameterName, const FLinearColor& ParameterValue);

	/// The current scalar of the context's world (the default until written); 0 when unknown.
	UFUNCTION(BlueprintPure, Category = "Rendering|Material", meta = (WorldContext = "WorldContextObject"))
	static float GetScalarParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection,
										 FName ParameterName);

	/// The current vector of the context's world; (0,0,0,0) when unknown.
	UFUNCTION(BlueprintPure, Category = "Rendering|Material", meta = (WorldContext = "WorldContextObject"))
	static FLinearColor GetVectorParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection,
												FName ParameterName);

	/// A dynamic instance of Parent owned by the context object (see UMaterialInstanceDynamic::Create).
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material", meta = (WorldContext = "WorldContextObject"))
	static UMaterialInstanceDynamic* CreateDynamicMaterialInstance(UObject* WorldContextObject,
																   UMaterialInterface* Parent,
																   FName OptionalName = NAME_None);

	/// Every setter call since the last reset (the most recent 4096), oldest first. Process-wide.
	static const TRenderRecordLog<FMaterialCollectionCallRecord>& GetCallRecords();
	/// Forgets the call records (tests call it in set-up).
	static void ResetCallRecords();
};
