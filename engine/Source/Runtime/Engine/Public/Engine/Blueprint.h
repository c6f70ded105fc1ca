#pragma once

#include "CoreMinimal.h"
#include "Engine/BlueprintCore.h"
#include "Blueprint.generated.h"

/**
 * A Blueprint asset. Asset file: { "class": "Blueprint", "properties": { "GeneratedClass": "/Script/M.Class",
 * "ParentClass": "/Script/M.Parent" } }. The file is refused (a missing asset, one line naming the file) when the
 * generated class is missing or unknown, or does not derive from ParentClass. Without ParentClass the parent is the
 * generated class's super class, as the native stand-in derives from the Blueprint's parent.
 */
UCLASS()
class ENGINE_API UBlueprint : public UBlueprintCore
{
	GENERATED_BODY()

public:
	/// The class the Blueprint derives from.
	UPROPERTY(VisibleAnywhere, Category = "Blueprint")
	TSubclassOf<UObject> ParentClass;

	virtual bool ImportAssetFields(const nlohmann::json& AssetJson, FString& OutError) override;

protected:
	/// The class every generated class of this kind of Blueprint derives from (UObject for a plain Blueprint).
	virtual UClass* GetGeneratedClassBase() const;
};
