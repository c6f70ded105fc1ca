#pragma once

#include "CoreMinimal.h"
#include "Engine/Blueprint.h"
#include "AnimBlueprint.generated.h"

/**
 * An animation Blueprint asset: its generated class is an animation instance class, which a skeletal mesh component
 * takes as its AnimClass. Asset file: { "class": "AnimBlueprint", "properties": { "GeneratedClass":
 * "/Script/M.MyAnimInstance" } }; a generated class that is not an animation instance class refuses the file.
 */
UCLASS()
class ENGINE_API UAnimBlueprint : public UBlueprint
{
	GENERATED_BODY()

protected:
	virtual UClass* GetGeneratedClassBase() const override;
};
