#pragma once

#include "CoreMinimal.h"
#include "SpiderAnimInstance.h"
#include "DemoSpiderAnimBlueprint.generated.h"

class UAnimSequence;

/**
 * Stands in for the spider's animation Blueprint, ABP_PumpkinSpider, whose generated class it is. Its graph blends
 * the idle and walk cycles by the base's WalkAlpha, plays the walk at WalkPlayRate, and blends the spider's wind-up,
 * air and death montages through its "DefaultSlot" (the spider's AnimSlot). The walk tunables keep the base's
 * defaults, which the Blueprint's class defaults hold.
 */
UCLASS()
class UDemoSpiderAnimBlueprint : public USpiderAnimInstance
{
	GENERATED_BODY()

public:
	UDemoSpiderAnimBlueprint();

	/// The montage slots the graph has.
	UPROPERTY(VisibleDefaultsOnly, BlueprintReadOnly, Category = "Spider|Graph")
	TArray<FName> GraphSlots;

	/// The cycle the graph plays at rest.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Spider|Graph")
	TObjectPtr<UAnimSequence> IdleAnim;

	/// The walk cycle, blended in by WalkAlpha and played at WalkPlayRate.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Spider|Graph")
	TObjectPtr<UAnimSequence> WalkAnim;

	/// Whether the graph has a slot of that name, so that a montage played there shows.
	bool HasGraphSlot(FName SlotName) const { return GraphSlots.Contains(SlotName); }
};
