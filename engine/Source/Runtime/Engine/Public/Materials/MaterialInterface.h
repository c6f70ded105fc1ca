#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Materials/MaterialParameterInfo.h"
#include "MaterialInterface.generated.h"

class UMaterial;
class UTexture;

/**
 * Base of every material: a base material (UMaterial) or an instance of one (UMaterialInstance). Parameter lookups
 * answer the value the renderer would use: an instance's own override first, then its parent chain, then the base
 * material's declared default.
 */
UCLASS(Abstract, BlueprintType)
class ENGINE_API UMaterialInterface : public UObject
{
	GENERATED_BODY()

public:
	/// The base material at the root of the parent chain, or null when the chain ends without one. O(chain length).
	virtual UMaterial* GetMaterial() { return nullptr; }
	/// Const form of GetMaterial.
	virtual const UMaterial* GetMaterial() const { return nullptr; }

	/// Same as GetMaterial, under the name blueprints use.
	UMaterial* GetBaseMaterial() { return GetMaterial(); }

	/// The scalar value of that parameter; false (OutValue untouched) when neither this material, its parents nor the
	/// base material declare it. With bOveriddenOnly, only instance overrides count (base defaults do not).
	virtual bool GetScalarParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, float& OutValue,
										 bool bOveriddenOnly = false) const
	{
		return false;
	}

	/// The vector value of that parameter; same lookup rules as GetScalarParameterValue.
	virtual bool GetVectorParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, FLinearColor& OutValue,
										 bool bOveriddenOnly = false) const
	{
		return false;
	}

	/// The texture of that parameter (may be null when null was set); same lookup rules as GetScalarParameterValue.
	virtual bool GetTextureParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, UTexture*& OutValue,
										  bool bOveriddenOnly = false) const
	{
		return false;
	}
};
