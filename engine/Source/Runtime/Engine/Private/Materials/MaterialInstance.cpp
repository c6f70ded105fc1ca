#include "Materials/MaterialInstance.h"

#include "Engine/Texture.h"
#include "Materials/Material.h"

namespace
{
	template <typename ValueType>
	const ValueType* FindOverride(const TArray<ValueType>& Values, const FMaterialParameterInfo& Info)
	{
		for (const ValueType& Entry : Values)
		{
			if (Entry.ParameterInfo == Info)
			{
				return &Entry;
			}
		}
		return nullptr;
	}

	// The instance's own entry for Info, added (at its default value) when it has none yet.
	template <typename ValueType>
	ValueType& FindOrAddOverride(TArray<ValueType>& Values, const FMaterialParameterInfo& Info)
	{
		for (ValueType& Entry : Values)
		{
			if (Entry.ParameterInfo == Info)
			{
				return Entry;
			}
		}
		ValueType& Added = Values.AddDefaulted_GetRef();
		Added.ParameterInfo = Info;
		return Added;
	}

	/// Walks the parent chain from Start: each instance's own override first; the first base material met answers
	/// with its default (unless only overrides count). Bad content that loops is cut off by the depth limit.
	template <typename OutType, typename OverrideOf, typename BaseLookup>
	bool WalkParentChain(const UMaterialInstance* Start, OutType& OutValue, bool bOveriddenOnly, OverrideOf&& Override,
						 BaseLookup&& Base)
	{
		const UMaterialInterface* Current = Start;
		for (int32 Depth = 0; Current && Depth < UMaterialInstance::MaxParentChainDepth; ++Depth)
		{
			const UMaterialInstance* Instance = Cast<const UMaterialInstance>(Current);
			if (!Instance)
			{
				return Base(Current, OutValue, bOveriddenOnly);
			}
			if (Override(Instance, OutValue))
			{
				return true;
			}
			Current = Instance->Parent;
		}
		return false;
	}

	int32 CountOf(const TMap<FName, int32>& Counts, FName Name)
	{
		const int32* Found = Counts.Find(Name);
		return Found ? *Found : 0;
	}
} // namespace

UMaterial* UMaterialInstance::GetMaterial()
{
	return const_cast<UMaterial*>(static_cast<const UMaterialInstance*>(this)->GetMaterial());
}

const UMaterial* UMaterialInstance::GetMaterial() const
{
	const UMaterialInterface* Current = Parent;
	for (int32 Depth = 0; Current && Depth < MaxParentChainDepth; ++Depth)
	{
		const UMaterialInstance* Instance = Cast<const UMaterialInstance>(Current);
		if (!Instance)
		{
			return Cast<const UMaterial>(Current);
		}
		Current = Instance->Parent;
	}
	return nullptr;
}

bool UMaterialInstance::GetScalarParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, float& OutValue,
												bool bOveriddenOnly) const
{
	return WalkParentChain(
		this, OutValue, bOveriddenOnly,
		[&ParameterInfo](const UMaterialInstance* Instance, float& Out)
		{
			const FScalarParameterValue* Found = FindOverride(Instance->ScalarParameterValues, ParameterInfo);
			if (Found)
			{
				Out = Found->ParameterValue;
			}
			return Found != nullptr;
		},
		[&ParameterInfo](const UMaterialInterface* BaseMaterial, float& Out, bool bOnlyOverrides)
		{ return BaseMaterial->GetScalarParameterValue(ParameterInfo, Out, bOnlyOverrides); });
}

bool UMaterialInstance::GetVectorParameterValue(const FHashedMaterialParameterInfo& ParameterInfo,
												FLinearColor& OutValue, bool bOveriddenOnly) const
{
	return WalkParentChain(
		this, OutValue, bOveriddenOnly,
		[&ParameterInfo](const UMaterialInstance* Instance, FLinearColor& Out)
		{
			const FVectorParameterValue* Found = FindOverride(Instance->VectorParameterValues, ParameterInfo);
			if (Found)
			{
				Out = Found->ParameterValue;
			}
			return Found != nullptr;
		},
		[&ParameterInfo](const UMaterialInterface* BaseMaterial, FLinearColor& Out, bool bOnlyOverrides)
		{ return BaseMaterial->GetVectorParameterValue(ParameterInfo, Out, bOnlyOverrides); });
}

bool UMaterialInstance::GetTextureParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, UTexture*& OutValue,
												 bool bOveriddenOnly) const
{
	return WalkParentChain(
		this, OutValue, bOveriddenOnly,
		[&ParameterInfo](const UMaterialInstance* Instance, UTexture*& Out)
		{
			const FTextureParameterValue* Found = FindOverride(Instance->TextureParameterValues, ParameterInfo);
			if (Found)
			{
				Out = Found->ParameterValue;
			}
			return Found != nullptr;
		},
		[&ParameterInfo](const UMaterialInterface* BaseMaterial, UTexture*& Out, bool bOnlyOverrides)
		{ return BaseMaterial->GetTextureParameterValue(ParameterInfo, Out, bOnlyOverrides); });
}

int32 UMaterialInstance::GetParameterWriteCount(FName ParameterName) const
{
	return CountOf(ScalarWriteCounts, ParameterName) + CountOf(VectorWriteCounts, ParameterName) +
		   CountOf(TextureWriteCounts, ParameterName);
}

int32 UMaterialInstance::GetParameterWriteCount(FName ParameterName, EMaterialParameterType Type) const
{
	switch (Type)
	{
		case EMaterialParameterType::Scalar:
			return CountOf(ScalarWriteCounts, ParameterName);
		case EMaterialParameterType::Vector:
			return CountOf(VectorWriteCounts, ParameterName);
		case EMaterialParameterType::Texture:
			return CountOf(TextureWriteCounts, ParameterName);
	}
	return 0;
}

void UMaterialInstance::ResetParameterWriteRecords()
{
	ScalarWriteCounts.Empty();
	VectorWriteCounts.Empty();
	TextureWriteCounts.Empty();
	WriteLog.Reset();
}

void UMaterialInstance::SetScalarParameterValueInternal(const FMaterialParameterInfo& ParameterInfo, float Value)
{
	FindOrAddOverride(ScalarParameterValues, ParameterInfo).ParameterValue = Value;

	FMaterialParameterWrite Write;
	Write.Type = EMaterialParameterType::Scalar;
	Write.Name = ParameterInfo.Name;
	Write.ScalarValue = Value;
	RecordWrite(Write);
}

void UMaterialInstance::SetVectorParameterValueInternal(const FMaterialParameterInfo& ParameterInfo,
														const FLinearColor& Value)
{
	FindOrAddOverride(VectorParameterValues, ParameterInfo).ParameterValue = Value;

	FMaterialParameterWrite Write;
	Write.Type = EMaterialParameterType::Vector;
	Write.Name = ParameterInfo.Name;
	Write.VectorValue = Value;
	RecordWrite(Write);
}

void UMaterialInstance::SetTextureParameterValueInternal(const FMaterialParameterInfo& ParameterInfo, UTexture* Value)
{
	FindOrAddOverride(TextureParameterValues, ParameterInfo).ParameterValue = Value;

	FMaterialParameterWrite Write;
	Write.Type = EMaterialParameterType::Texture;
	Write.Name = ParameterInfo.Name;
	Write.TextureValue = Value;
	RecordWrite(Write);
}

void UMaterialInstance::ClearParameterValuesInternal()
{
	ScalarParameterValues.Empty();
	VectorParameterValues.Empty();
	TextureParameterValues.Empty();
}

void UMaterialInstance::RecordWrite(const FMaterialParameterWrite& Write)
{
	if (!UE::Headless::AreRecordsEnabled())
	{
		WriteLog.CountOnly();
		return;
	}
	TMap<FName, int32>& Counts = Write.Type == EMaterialParameterType::Scalar	? ScalarWriteCounts
								 : Write.Type == EMaterialParameterType::Vector ? VectorWriteCounts
																				: TextureWriteCounts;
	Counts.FindOrAdd(Write.Name) += 1;
	WriteLog.Add(Write);
}
