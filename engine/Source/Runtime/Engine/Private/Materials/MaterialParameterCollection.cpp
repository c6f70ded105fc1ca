#include "Materials/MaterialParameterCollection.h"

const FCollectionScalarParameter* UMaterialParameterCollection::GetScalarParameterByName(FName ParameterName) const
{
	for (const FCollectionScalarParameter& Parameter : ScalarParameters)
	{
		if (Parameter.ParameterName == ParameterName)
		{
			return &Parameter;
		}
	}
	return nullptr;
}

const FCollectionVectorParameter* UMaterialParameterCollection::GetVectorParameterByName(FName ParameterName) const
{
	for (const FCollectionVectorParameter& Parameter : VectorParameters)
	{
		if (Parameter.ParameterName == ParameterName)
		{
			return &Parameter;
		}
	}
	return nullptr;
}

void UMaterialParameterCollection::GetParameterNames(TArray<FName>& OutParameterNames, bool bVectorParameters) const
{
	if (bVectorParameters)
	{
		for (const FCollectionVectorParameter& Parameter : VectorParameters)
		{
			OutParameterNames.Add(Parameter.ParameterName);
		}
		return;
	}
	for (const FCollectionScalarParameter& Parameter : ScalarParameters)
	{
		OutParameterNames.Add(Parameter.ParameterName);
	}
}

float UMaterialParameterCollection::GetScalarParameterDefaultValue(FName ParameterName, bool& bParameterFound) const
{
	const FCollectionScalarParameter* Parameter = GetScalarParameterByName(ParameterName);
	bParameterFound = Parameter != nullptr;
	return Parameter ? Parameter->DefaultValue : 0.f;
}

FLinearColor UMaterialParameterCollection::GetVectorParameterDefaultValue(FName ParameterName,
																		  bool& bParameterFound) const
{
	const FCollectionVectorParameter* Parameter = GetVectorParameterByName(ParameterName);
	bParameterFound = Parameter != nullptr;
	return Parameter ? Parameter->DefaultValue : FLinearColor(0.f, 0.f, 0.f, 0.f);
}
