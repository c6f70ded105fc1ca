#include "Materials/Material.h"

namespace
{
	template <typename ValueArray>
	const auto* FindDeclared(const ValueArray& Values, const FMaterialParameterInfo& Info)
	{
		for (const auto& Entry : Values)
		{
			if (Entry.ParameterInfo == Info)
			{
				return &Entry;
			}
		}
		return static_cast<decltype(&Values[0])>(nullptr);
	}
} // namespace

bool UMaterial::GetScalarParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, float& OutValue,
										bool bOveriddenOnly) const
{
	if (bOveriddenOnly)
	{
		return false;
	}
	if (const FScalarParameterValue* Found = FindDeclared(ScalarParameterDefaults, ParameterInfo))
	{
		OutValue = Found->ParameterValue;
		return true;
	}
	return false;
}

bool UMaterial::GetVectorParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, FLinearColor& OutValue,
										bool bOveriddenOnly) const
{
	if (bOveriddenOnly)
	{
		return false;
	}
	if (const FVectorParameterValue* Found = FindDeclared(VectorParameterDefaults, ParameterInfo))
	{
		OutValue = Found->ParameterValue;
		return true;
	}
	return false;
}

bool UMaterial::GetTextureParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, UTexture*& OutValue,
										 bool bOveriddenOnly) const
{
	if (bOveriddenOnly)
	{
		return false;
	}
	if (const FTextureParameterValue* Found = FindDeclared(TextureParameterDefaults, ParameterInfo))
	{
		OutValue = Found->ParameterValue;
		return true;
	}
	return false;
}
