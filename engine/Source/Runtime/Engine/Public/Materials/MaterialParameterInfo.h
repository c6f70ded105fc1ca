#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectPtr.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "MaterialParameterInfo.generated.h"

class UTexture;

/// Where a material parameter lives: on the material itself (global) or on one of its layers or blends.
UENUM()
enum EMaterialParameterAssociation : int
{
	LayerParameter,
	BlendParameter,
	GlobalParameter,
};

/// The kind of value a material parameter holds.
UENUM()
enum class EMaterialParameterType : uint8
{
	Scalar,
	Vector,
	Texture,
};

/// Names one material parameter. Converts implicitly from a name or a text literal, so that lookups read
/// `GetScalarParameterValue(TEXT("Opacity"), Value)` as in the engine.
USTRUCT(BlueprintType)
struct FMaterialParameterInfo
{
	GENERATED_BODY()

	/// The parameter's name; compared without case, as every FName.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Parameter")
	FName Name;

	/// Global for parameters of the material itself (default).
	UPROPERTY(EditAnywhere, Category = "Parameter")
	TEnumAsByte<EMaterialParameterAssociation> Association = GlobalParameter;

	/// Layer or blend index; INDEX_NONE for global parameters (default).
	UPROPERTY(EditAnywhere, Category = "Parameter")
	int32 Index = INDEX_NONE;

	FMaterialParameterInfo() = default;
	/// A global parameter of that name.
	FMaterialParameterInfo(const TCHAR* InName) : Name(InName) {}
	/// A parameter of that name, association and layer index.
	FMaterialParameterInfo(FName InName, EMaterialParameterAssociation InAssociation = GlobalParameter,
						   int32 InIndex = INDEX_NONE)
		: Name(InName), Association(InAssociation), Index(InIndex)
	{
	}

	/// Same name (without case), association and index.
	bool operator==(const FMaterialParameterInfo& Other) const
	{
		return Name == Other.Name && Association == Other.Association && Index == Other.Index;
	}
	bool operator!=(const FMaterialParameterInfo& Other) const { return !(*this == Other); }
};

/// The engine hashes parameter infos for its lookups; the layer's lookups take the plain info.
using FHashedMaterialParameterInfo = FMaterialParameterInfo;

/// One scalar parameter value: an instance's override, or a base material's default.
USTRUCT(BlueprintType)
struct FScalarParameterValue
{
	GENERATED_BODY()

	/// Which parameter.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Parameter")
	FMaterialParameterInfo ParameterInfo;

	/// Its value; default 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Parameter")
	float ParameterValue = 0.f;

	/// Member-wise equality.
	bool operator==(const FScalarParameterValue& Other) const = default;
};

/// One vector (colour) parameter value.
USTRUCT(BlueprintType)
struct FVectorParameterValue
{
	GENERATED_BODY()

	/// Which parameter.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Parameter")
	FMaterialParameterInfo ParameterInfo;

	/// Its value; default (0,0,0,0).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Parameter")
	FLinearColor ParameterValue = FLinearColor(0.f, 0.f, 0.f, 0.f);

	/// Member-wise equality.
	bool operator==(const FVectorParameterValue& Other) const = default;
};

/// One texture parameter value; a null texture is a valid value (the slot is bound to nothing).
USTRUCT(BlueprintType)
struct FTextureParameterValue
{
	GENERATED_BODY()

	/// Which parameter.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Parameter")
	FMaterialParameterInfo ParameterInfo;

	/// Its texture; default null.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Parameter")
	TObjectPtr<UTexture> ParameterValue = nullptr;

	/// Member-wise equality.
	bool operator==(const FTextureParameterValue& Other) const = default;
};

/// One recorded parameter write on a material instance, for tests ("written", "not written", "written twice").
struct FMaterialParameterWrite
{
	/// Scalar, vector or texture.
	EMaterialParameterType Type = EMaterialParameterType::Scalar;
	/// The parameter written.
	FName Name;
	/// The value of a scalar write.
	float ScalarValue = 0.f;
	/// The value of a vector write.
	FLinearColor VectorValue = FLinearColor(0.f, 0.f, 0.f, 0.f);
	/// The texture of a texture write (null once the texture is gone, or when null was written).
	TWeakObjectPtr<UTexture> TextureValue;
};
