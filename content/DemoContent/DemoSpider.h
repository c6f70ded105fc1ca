#pragma once

#include "CoreMinimal.h"
#include "SpiderEnemy.h"
#include "DemoSpider.generated.h"

/**
 * Stands in for the demo's spider Blueprint, BP_PumpkinSpider, whose generated class it is: the spider with its
 * content: the pumpkin spider mesh (two material slots, body and legs, that read the hit flash's "GlowColor" and
 * "GlowIntensity"), its animation Blueprint ABP_PumpkinSpider, and the wind-up, air and death animations.
 */
UCLASS(Blueprintable)
class ADemoSpider : public ASpiderEnemy
{
	GENERATED_BODY()

public:
	ADemoSpider();
};
