#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInterface.h"
#include "Material.generated.h"

/// How a material's output is combined with the scene; held for content, never used by the headless layer.
UENUM(BlueprintType)
enum EBlendMode : int
{
	BLEND_Opaque,
	BLEND_Masked,
	BLEND_Translucent,
	BLEND_Additive,
	BLEND_Modulate,
};

/// Where a material is used; held for content (post-process materials are blendables).
UENUM(BlueprintType)
enum EMaterialDomain : int
{
	MD_Surface,
	MD_DeferredDecal,
	MD_LightFunction,
	MD_Volume,
	MD_PostProcess,
	MD_UI,
};

/**
 * A base material asset. It has no shader graph here: it declares its parameters with their default values, which
 * is all that instances and the system read. Asset file: { "class": "Material", "properties": {
 * "ScalarParameterDefaults": [ { "ParameterInfo": { "Name": "Opacity" }, "ParameterValue": 1.0 } ], ... } }.
 */
UCLASS(BlueprintType)
class ENGINE_API UMaterial : public UMaterialInterface
{
	GENERATED_BODY()

public:
	/// Declared scalar parameters with their defaults; empty by default.
	UPROPERTY(EditAnywhere, Category = "Parameters")
	TArray<FScalarParameterValue> ScalarParameterDefaults;

	/// Declared vector parameters with their defaults; empty by default.
	UPROPERTY(EditAnywhere, Category = "Parameters")
	TArray<FVectorParameterValue> VectorParameterDefaults;

	/// Declared texture parameters with their default textures; empty by default.
	UPROPERTY(EditAnywhere, Category = "Parameters")
	TArray<FTextureParameterValue> TextureParameterDefaults;

	/// Blend mode; default opaque.
	UPROPERTY(EditAnywhere, Category = "Material")
	TEnumAsByte<EBlendMode> BlendMode = BLEND_Opaque;

	/// Material domain; default surface.
	UPROPERTY(EditAnywhere, Category = "Material")
	TEnumAsByte<EMaterialDomain> MaterialDomain = MD_Surface;

	/// This material.
	virtual UMaterial* GetMaterial() override { return this; }
	/// This material.
	virtual const UMaterial* GetMaterial() const override { return this; }

	/// The declared default; with bOveriddenOnly always false (a base material overrides nothing). O(parameters).
	virtual bool GetScalarParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, float& OutValue,
										 bool bOveriddenOnly = false) const override;
	/// The declared default; see GetScalarParameterValue.
	virtual bool GetVectorParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, FLinearColor& OutValue,
										 bool bOveriddenOnly = false) const override;
	/// The declared default texture; see GetScalarParameterValue.
	virtual bool GetTextureParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, UTexture*& OutValue,
										  bool bOveriddenOnly = false) const override;
};
