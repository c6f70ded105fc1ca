#include "SpiderAnimInstance.h"

#include "Components/SkeletalMeshComponent.h"
#include "SpiderCrawlMovementComponent.h"

USpiderAnimInstance::~USpiderAnimInstance() = default;

void USpiderAnimInstance::NativeUpdateAnimation(float DeltaSeconds)
{
	Super::NativeUpdateAnimation(DeltaSeconds);
	const ASpiderEnemy* Spider = Cast<ASpiderEnemy>(TryGetPawnOwner());
	if (!Spider)
	{
		return;
	}
	SpiderState = Spider->GetSpiderState();
	bIsCrawling = Spider->CrawlMovement && Spider->CrawlMovement->MoveMode == ESpiderMoveMode::Crawl;
	Speed = bIsCrawling ? float(Spider->GetVelocity().Size()) : 0.f;

	const float TargetAlpha = FMath::Clamp(Speed / FMath::Max(FullWalkSpeed, 1.f), 0.f, 1.f);
	const float Gap = TargetAlpha - WalkAlpha;
	if (Gap * Gap >= 1e-8f)
	{
		WalkAlpha += FMath::Clamp(12.f * DeltaSeconds, 0.f, 1.f) * Gap;
	}
	else
	{
		WalkAlpha = TargetAlpha;
	}

	const USkeletalMeshComponent* Owning = GetOwningComponent();
	const float ScaleX = Owning ? float(Owning->GetComponentScale().X) : 1.f;
	// Capped first, then raised: when the minimum exceeds the maximum, the minimum wins.
	WalkPlayRate =
		FMath::Max(FMath::Min(Speed / FMath::Max(ScaleX * WalkAnimSpeed, 1.f), MaxWalkPlayRate), MinWalkPlayRate);
}
