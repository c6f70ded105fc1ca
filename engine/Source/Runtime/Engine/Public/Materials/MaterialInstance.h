#pragma once

#include "CoreMinimal.h"
#include "Materials/MaterialInterface.h"
#include "Headless/RenderRecordLog.h"
#include "MaterialInstance.generated.h"

/**
 * A material that overrides some parameters of its parent. Lookups walk the parent chain: this instance's override,
 * then the parent's (an instance's override or a base material's default). A chain longer than
 * MaxParentChainDepth, or one that loops back on itself through bad content, ends the walk with "not found".
 *
 * Every write through the protected setters is counted per name and logged (the most recent 4096 writes), because
 * the system's tests check that a parameter was written, not written, or written again.
 */
UCLASS(Abstract, BlueprintType)
class ENGINE_API UMaterialInstance : public UMaterialInterface
{
	GENERATED_BODY()

public:
	/// Longest parent chain a lookup follows before it gives up.
	static constexpr int32 MaxParentChainDepth = 64;

	/// The material this instance overrides; null for an orphan instance (lookups then find only its own overrides).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "MaterialInstance")
	TObjectPtr<UMaterialInterface> Parent = nullptr;

	/// This instance's scalar overrides, in first-write order.
	UPROPERTY(EditAnywhere, Category = "MaterialInstance")
	TArray<FScalarParameterValue> ScalarParameterValues;

	/// This instance's vector overrides, in first-write order.
	UPROPERTY(EditAnywhere, Category = "MaterialInstance")
	TArray<FVectorParameterValue> VectorParameterValues;

	/// This instance's texture overrides, in first-write order.
	UPROPERTY(EditAnywhere, Category = "MaterialInstance")
	TArray<FTextureParameterValue> TextureParameterValues;

	/// The base material at the end of the parent chain; null when there is none. O(chain length).
	virtual UMaterial* GetMaterial() override;
	/// Const form of GetMaterial.
	virtual const UMaterial* GetMaterial() const override;

	/// Override here, else the parent chain, else the base material's default. O(chain length x parameters).
	virtual bool GetScalarParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, float& OutValue,
										 bool bOveriddenOnly = false) const override;
	/// See GetScalarParameterValue.
	virtual bool GetVectorParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, FLinearColor& OutValue,
										 bool bOveriddenOnly = false) const override;
	/// See GetScalarParameterValue.
	virtual bool GetTextureParameterValue(const FHashedMaterialParameterInfo& ParameterInfo, UTexture*& OutValue,
										  bool bOveriddenOnly = false) const override;

	/// How many times any parameter of that name was written on this instance (all kinds); 0 when never.
	int32 GetParameterWriteCount(FName ParameterName) const;
	/// How many times a parameter of that name and kind was written on this instance.
	int32 GetParameterWriteCount(FName ParameterName, EMaterialParameterType Type) const;
	/// The most recent writes on this instance, oldest first.
	const TRenderRecordLog<FMaterialParameterWrite>& GetParameterWriteLog() const { return WriteLog; }
	/// Forgets the write counts and the log (the values stay).
	void ResetParameterWriteRecords();

protected:
	/// Stores the scalar override and records the write.
	void SetScalarParameterValueInternal(const FMaterialParameterInfo& ParameterInfo, float Value);
	/// Stores the vector override and records the write.
	void SetVectorParameterValueInternal(const FMaterialParameterInfo& ParameterInfo, const FLinearColor& Value);
	/// Stores the texture override (null allowed) and records the write.
	void SetTextureParameterValueInternal(const FMaterialParameterInfo& ParameterInfo, UTexture* Value);
	/// Drops every override; not recorded as writes.
	void ClearParameterValuesInternal();

private:
	void RecordWrite(const FMaterialParameterWrite& Write);

	TMap<FName, int32> ScalarWriteCounts;
	TMap<FName, int32> VectorWriteCounts;
	TMap<FName, int32> TextureWriteCounts;
	TRenderRecordLog<FMaterialParameterWrite> WriteLog;
};
