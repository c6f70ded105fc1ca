#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInstance.h"
#include "MaterialInstanceConstant.generated.h"

/**
 * A material instance asset: its overrides come from the asset file and do not change at run time. Asset file:
 * { "class": "MaterialInstanceConstant", "properties": { "Parent": "/Game/M_Base.M_Base",
 * "ScalarParameterValues": [ { "ParameterInfo": { "Name": "EmissiveIntensity" }, "ParameterValue": 2.0 } ] } }.
 */
UCLASS(BlueprintType)
class ENGINE_API UMaterialInstanceConstant : public UMaterialInstance
{
	GENERATED_BODY()

public:
	/// Sets a scalar override as the editor would (counted like any write).
	void SetScalarParameterValueEditorOnly(const FMaterialParameterInfo& ParameterInfo, float Value)
	{
		SetScalarParameterValueInternal(ParameterInfo, Value);
	}
	/// Sets a vector override as the editor would.
	void SetVectorParameterValueEditorOnly(const FMaterialParameterInfo& ParameterInfo, FLinearColor Value)
	{
		SetVectorParameterValueInternal(ParameterInfo, Value);
	}
	/// Sets a texture override as the editor would.
	void SetTextureParameterValueEditorOnly(const FMaterialParameterInfo& ParameterInfo, UTexture* Value)
	{
		SetTextureParameterValueInternal(ParameterInfo, Value);
	}
	/// Re-parents the instance as the editor would.
	void SetParentEditorOnly(UMaterialInterface* NewParent) { Parent = NewParent; }
};
