#include "Components/MeshComponent.h"

#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialInterface.h"

UMaterialInterface* UMeshComponent::GetMaterial(int32 ElementIndex) const
{
	if (OverrideMaterials.IsValidIndex(ElementIndex) && OverrideMaterials[ElementIndex])
	{
		return OverrideMaterials[ElementIndex];
	}
	return GetMeshMaterial(ElementIndex);
}

void UMeshComponent::SetMaterial(int32 ElementIndex, UMaterialInterface* Material)
{
	if (ElementIndex < 0)
	{
		return;
	}
	if (!OverrideMaterials.IsValidIndex(ElementIndex))
	{
		OverrideMaterials.SetNum(ElementIndex + 1);
	}
	OverrideMaterials[ElementIndex] = Material;
}

int32 UMeshComponent::GetNumMaterials() const
{
	return FMath::Max(OverrideMaterials.Num(), GetNumMeshMaterials());
}

TArray<UMaterialInterface*> UMeshComponent::GetMaterials() const
{
	TArray<UMaterialInterface*> Result;
	const int32 Count = GetNumMaterials();
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Result.Add(GetMaterial(Index));
	}
	return Result;
}

UMaterialInstanceDynamic* UMeshComponent::CreateDynamicMaterialInstance(int32 ElementIndex,
																		UMaterialInterface* SourceMaterial,
																		FName OptionalName)
{
	if (SourceMaterial)
	{
		SetMaterial(ElementIndex, SourceMaterial);
	}
	UMaterialInterface* SlotMaterial = GetMaterial(ElementIndex);
	if (!SlotMaterial)
	{
		return nullptr;
	}
	if (UMaterialInstanceDynamic* Existing = Cast<UMaterialInstanceDynamic>(SlotMaterial))
	{
		return Existing;
	}
	UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(SlotMaterial, this, OptionalName);
	SetMaterial(ElementIndex, Instance);
	return Instance;
}
