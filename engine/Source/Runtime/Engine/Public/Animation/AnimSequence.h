#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimSequenceBase.h"
#include "AnimSequence.generated.h"

/**
 * One recorded animation clip. Asset file: { "class": "AnimSequence", "properties": { "SequenceLength": 1.2 } }.
 */
UCLASS(BlueprintType)
class ENGINE_API UAnimSequence : public UAnimSequenceBase
{
	GENERATED_BODY()

public:
	/// Whether the clip carries root motion (held only). Default false.
	UPROPERTY(EditAnywhere, Category = "RootMotion")
	bool bEnableRootMotion = false;
};
