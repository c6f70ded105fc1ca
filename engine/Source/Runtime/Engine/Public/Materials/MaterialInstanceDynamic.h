#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInstance.h"
#include "MaterialInstanceDynamic.generated.h"

/**
 * A material instance made at run time whose parameters the game sets. Create it with Create(Parent, Outer); it lives
 * as long as its outer (an actor or component dies with its world).
 */
UCLASS(BlueprintType)
class ENGINE_API UMaterialInstanceDynamic : public UMaterialInstance
{
	GENERATED_BODY()

public:
	/// A new instance of ParentMaterial (null allowed: an orphan instance) owned by InOuter (the transient package when
	/// null). Never null.
	static UMaterialInstanceDynamic* Create(UMaterialInterface* ParentMaterial, UObject* InOuter);
	/// Same, with that object name (made unique within the outer when taken; a free name is kept as it is).
	static UMaterialInstanceDynamic* Create(UMaterialInterface* ParentMaterial, UObject* InOuter, FName Name);

	/// Overrides a global scalar parameter; every call counts as a write, even with an unchanged value.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	void SetScalarParameterValue(FName ParameterName, float Value);
	/// Overrides the scalar parameter named by the full info.
	void SetScalarParameterValueByInfo(const FMaterialParameterInfo& ParameterInfo, float Value);

	/// Overrides a global vector parameter; every call counts as a write.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	void SetVectorParameterValue(FName ParameterName, const FLinearColor& Value);
	/// Overrides the vector parameter named by the full info.
	void SetVectorParameterValueByInfo(const FMaterialParameterInfo& ParameterInfo, const FLinearColor& Value);

	/// Overrides a global texture parameter (null allowed); every call counts as a write.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	void SetTextureParameterValue(FName ParameterName, UTexture* Value);
	/// Overrides the texture parameter named by the full info.
	void SetTextureParameterValueByInfo(const FMaterialParameterInfo& ParameterInfo, UTexture* Value);

	/// The scalar value the instance answers (override, parent chain, base default); 0 when unknown.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	float K2_GetScalarParameterValue(FName ParameterName);
	/// The vector value the instance answers; (0,0,0,0) when unknown.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	FLinearColor K2_GetVectorParameterValue(FName ParameterName);
	/// The texture the instance answers; null when unknown.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	UTexture* K2_GetTextureParameterValue(FName ParameterName);

	/// Drops every override (the parent's values show again); not counted as writes.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material")
	void ClearParameterValues();

	/// Replaces this instance's overrides with a copy of Source's (null: just clears); not counted as writes.
	void CopyParameterOverrides(UMaterialInstance* Source);
};
