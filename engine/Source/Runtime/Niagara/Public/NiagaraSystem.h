#pragma once

#include "CoreMinimal.h"
#include "Particles/ParticleSystem.h"
#include "NiagaraSystem.generated.h"

/**
 * A Niagara system asset: what a Niagara component runs. Nothing is simulated headless; the asset carries its name,
 * its fixed bounds and (SystemLifetime, inherited) how long an active instance runs before it completes by itself.
 * Asset file: { "class": "NiagaraSystem", "properties": { "bFixedBounds": true, "FixedBounds": { "Min": [..],
 * "Max": [..] } } }.
 */
UCLASS(BlueprintType)
class NIAGARA_API UNiagaraSystem : public UFXSystemAsset
{
	GENERATED_BODY()

public:
	/// Whether the system's bounds are FixedBounds rather than computed. Default false.
	UPROPERTY(EditAnywhere, Category = "System")
	bool bFixedBounds = false;

	/// The system's fixed local bounds, used when bFixedBounds; default the box (-100)..(100).
	UPROPERTY(EditAnywhere, Category = "System")
	FBox FixedBounds = FBox(FVector(-100.0, -100.0, -100.0), FVector(100.0, 100.0, 100.0));

	/// The system's fixed bounds when bFixedBounds, else an invalid box.
	FBox GetFixedBounds() const;
};
