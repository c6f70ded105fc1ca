#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimInstance.h"
#include "SpiderEnemy.h"
#include "SpiderAnimInstance.generated.h"

/**
 * The native base of the spider's animation blueprint: each update copies the spider's state and whether it crawls,
 * and publishes its crawl speed, a smoothed walk blend weight and a walk play rate that keeps the feet in step with
 * the ground at any mesh scale.
 */
UCLASS()
class DUSKVALE_API USpiderAnimInstance : public UAnimInstance
{
	GENERATED_BODY()

public:
	virtual ~USpiderAnimInstance() override;

	/// Ground speed at which the walk cycle plays at rate 1 at world scale 1, cm/s.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Spider")
	float WalkAnimSpeed = 192.f;

	/// Speed at which the walk blend weight reaches 1, cm/s.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Spider")
	float FullWalkSpeed = 40.f;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Spider")
	float MinWalkPlayRate = 0.6f;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Spider")
	float MaxWalkPlayRate = 2.5f;

	/// The spider's speed while crawling, else 0.
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Spider")
	float Speed = 0.f;

	/// Smoothed walk blend weight, 0 to 1.
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Spider")
	float WalkAlpha = 0.f;

	UPROPERTY(BlueprintReadOnly, Transient, Category = "Spider")
	float WalkPlayRate = 1.f;

	UPROPERTY(BlueprintReadOnly, Transient, Category = "Spider")
	bool bIsCrawling = false;

	UPROPERTY(BlueprintReadOnly, Transient, Category = "Spider")
	ESpiderState SpiderState = ESpiderState::Spawning;

	virtual void NativeUpdateAnimation(float DeltaSeconds) override;
};
