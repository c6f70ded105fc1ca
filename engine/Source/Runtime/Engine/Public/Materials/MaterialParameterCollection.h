#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "MaterialParameterCollection.generated.h"

/// One scalar parameter of a collection with its default value.
USTRUCT(BlueprintType)
struct FCollectionScalarParameter
{
	GENERATED_BODY()

	/// The parameter's name (compared without case).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Parameter")
	FName ParameterName;

	/// The value every world starts with; default 0.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Parameter")
	float DefaultValue = 0.f;

	/// Member-wise equality.
	bool operator==(const FCollectionScalarParameter& Other) const = default;
};

/// One vector parameter of a collection with its default value.
USTRUCT(BlueprintType)
struct FCollectionVectorParameter
{
	GENERATED_BODY()

	/// The parameter's name (compared without case).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Parameter")
	FName ParameterName;

	/// The value every world starts with; default (0,0,0,0).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Parameter")
	FLinearColor DefaultValue = FLinearColor(0.f, 0.f, 0.f, 0.f);

	/// Member-wise equality.
	bool operator==(const FCollectionVectorParameter& Other) const = default;
};

/**
 * A material parameter collection asset: named scalars and vectors with defaults, shared by every material that
 * reads them. Each world holds its own current values in a UMaterialParameterCollectionInstance. Asset file:
 * { "class": "MaterialParameterCollection", "properties": { "ScalarParameters": [ { "ParameterName": "PulseRadius",
 * "DefaultValue": 0 } ], "VectorParameters": [ { "ParameterName": "PulseCenter", "DefaultValue": [0,0,0,1] } ] } }.
 */
UCLASS(BlueprintType)
class ENGINE_API UMaterialParameterCollection : public UObject
{
	GENERATED_BODY()

public:
	/// The scalar parameters in declaration order.
	UPROPERTY(EditAnywhere, Category = "Material")
	TArray<FCollectionScalarParameter> ScalarParameters;

	/// The vector parameters in declaration order.
	UPROPERTY(EditAnywhere, Category = "Material")
	TArray<FCollectionVectorParameter> VectorParameters;

	/// The scalar parameter of that name, or null. O(parameters).
	const FCollectionScalarParameter* GetScalarParameterByName(FName ParameterName) const;
	/// The vector parameter of that name, or null. O(parameters).
	const FCollectionVectorParameter* GetVectorParameterByName(FName ParameterName) const;

	/// The names of the vector parameters (bVectorParameters) or of the scalar ones, in declaration order.
	void GetParameterNames(TArray<FName>& OutParameterNames, bool bVectorParameters) const;

	/// The default of that scalar; 0 and bParameterFound false when the collection has no such scalar.
	float GetScalarParameterDefaultValue(FName ParameterName, bool& bParameterFound) const;
	/// The default of that vector; (0,0,0,0) and bParameterFound false when unknown.
	FLinearColor GetVectorParameterDefaultValue(FName ParameterName, bool& bParameterFound) const;
};
