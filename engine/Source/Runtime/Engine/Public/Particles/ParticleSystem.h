#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ParticleSystem.generated.h"

/// Base of effect assets (legacy particle systems and Niagara systems), so code can hold either.
UCLASS(Abstract)
class ENGINE_API UFXSystemAsset : public UObject
{
	GENERATED_BODY()

public:
	/// The layer's stand-in for the emitters' lifetimes: an active effect completes after this many seconds of
	/// ticks; 0 (default) loops until deactivated.
	UPROPERTY(EditAnywhere, Category = "Effect")
	float SystemLifetime = 0.f;
};

/// A legacy (Cascade) particle system asset. Asset file: { "class": "ParticleSystem", "properties":
/// { "SystemLifetime": 1.5 } }.
UCLASS(BlueprintType)
class ENGINE_API UParticleSystem : public UFXSystemAsset
{
	GENERATED_BODY()
};
