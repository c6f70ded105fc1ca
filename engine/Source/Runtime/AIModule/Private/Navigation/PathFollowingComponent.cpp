#include "Navigation/PathFollowingComponent.h"

#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "GameFramework/Controller.h"
#include "GameFramework/PawnMovementComponent.h"
#include "GameFramework/Pawn.h"
#include "NavigationSystem.h"

namespace
{
	/// A corner counts as passed within this share of the agent's radius (at least MinCornerRadius).
	constexpr float CornerRadiusShare = 0.5f;
	constexpr float MinCornerRadius = 20.f;
	/// A moving goal gets a new path when it is this far from the path's end, at most every RepathInterval.
	constexpr float RepathDistance = 100.f;
	constexpr float RepathInterval = 0.25f;
	/// The pawn counts as blocked when it moved less than BlockDistance over BlockSampleCount samples.
	constexpr float BlockSampleInterval = 0.5f;
	constexpr int32 BlockSampleCount = 4;
	constexpr float BlockDistance = 10.f;
	/// Height slack of the reach test over the agent's half height (the goal is usually on the floor).
	constexpr float AgentHalfHeightShare = 1.05f;

	/// The actor's collision cylinder: its root capsule's radius and half height, else its root bounds.
	void GetCylinder(const AActor* Actor, float& OutRadius, float& OutHalfHeight)
	{
		OutRadius = 0.f;
		OutHalfHeight = 0.f;
		if (Actor == nullptr)
		{
			return;
		}
		if (const UCapsuleComponent* Capsule = Cast<UCapsuleComponent>(Actor->GetRootComponent()))
		{
			OutRadius = Capsule->GetScaledCapsuleRadius();
			OutHalfHeight = Capsule->GetScaledCapsuleHalfHeight();
			return;
		}
		if (const USceneComponent* Root = Actor->GetRootComponent())
		{
			const FVector Extent = Root->Bounds.BoxExtent;
			OutRadius = float(FMath::Max(Extent.X, Extent.Y));
			OutHalfHeight = float(Extent.Z);
		}
	}
} // namespace

UPathFollowingComponent::UPathFollowingComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.TickGroup = TG_PrePhysics;
}

APawn* UPathFollowingComponent::GetPawn() const
{
	const AController* Controller = Cast<AController>(GetOwner());
	return Controller != nullptr ? Controller->GetPawn() : nullptr;
}

void UPathFollowingComponent::RequestMove(const FAIMoveRequest& InRequest, FNavPathSharedPtr InPath)
{
	Request = InRequest;
	Path = InPath;
	Status = (Path.IsValid() && Path->GetPathPoints().Num() > 1) ? EPathFollowingStatus::Moving
																	: EPathFollowingStatus::Idle;
	NextPathIndex = 1;
	RepathCount = 0;
	RepathCooldown = RepathInterval;
	BlockSampleTimer = 0.f;
	BlockSamples.Empty();
}

void UPathFollowingComponent::AbortMove()
{
	if (Status == EPathFollowingStatus::Idle)
	{
		return;
	}
	Finish(EPathFollowingResult::Aborted);
}

void UPathFollowingComponent::Finish(EPathFollowingResult::Type Result)
{
	Status = EPathFollowingStatus::Idle;
	LastResult = Result;
	Path = nullptr;
	BlockSamples.Empty();
}

bool UPathFollowingComponent::HasReached(const FAIMoveRequest& InRequest) const
{
	const APawn* Pawn = GetPawn();
	if (Pawn == nullptr || !InRequest.IsValid())
	{
		return false;
	}
	float AgentRadius = 0.f;
	float AgentHalfHeight = 0.f;
	GetCylinder(Pawn, AgentRadius, AgentHalfHeight);
	float GoalRadius = 0.f;
	float GoalHalfHeight = 0.f;
	if (InRequest.IsMoveToActorRequest())
	{
		GetCylinder(InRequest.GetGoalActor(), GoalRadius, GoalHalfHeight);
	}
	float Radius = FMath::Max(0.f, InRequest.GetAcceptanceRadius());
	if (InRequest.IsReachTestIncludingAgentRadius())
	{
		Radius += AgentRadius;
	}
	if (InRequest.IsReachTestIncludingGoalRadius())
	{
		Radius += GoalRadius;
	}
	const FVector ToGoal = InRequest.GetDestination() - Pawn->GetActorLocation();
	if (ToGoal.Size2D() > Radius)
	{
		return false;
	}
	return FMath::Abs(ToGoal.Z) <= GoalHalfHeight + AgentHalfHeight * AgentHalfHeightShare;
}

void UPathFollowingComponent::UpdateGoalPath()
{
	if (!Request.IsMoveToActorRequest() || !Path.IsValid() || RepathCooldown > 0.f)
	{
		return;
	}
	const AActor* Goal = Request.GetGoalActor();
	const APawn* Pawn = GetPawn();
	UNavigationSystemV1* NavSys = FNavigationSystem::GetCurrent<UNavigationSystemV1>(GetWorld());
	if (Goal == nullptr || Pawn == nullptr)
	{
		return;
	}
	if (FVector::Dist(Goal->GetActorLocation(), Path->GetEndLocation()) <= RepathDistance &&
		FVector::Dist2D(Goal->GetActorLocation(), Path->GetEndLocation()) <= RepathDistance)
	{
		return;
	}
	RepathCooldown = RepathInterval;
	if (!Request.IsUsingPathfinding())
	{
		FNavPathSharedPtr Direct = MakeShared<FNavigationPath, ESPMode::ThreadSafe>();
		Direct->GetPathPoints().Add(FNavPathPoint(Pawn->GetActorLocation()));
		Direct->GetPathPoints().Add(FNavPathPoint(Goal->GetActorLocation()));
		Direct->MarkReady();
		Path = Direct;
		NextPathIndex = 1;
		++RepathCount;
		return;
	}
	ANavigationData* NavData = NavSys != nullptr ? NavSys->GetDefaultNavDataInstance() : nullptr;
	if (NavData == nullptr)
	{
		return;
	}
	FPathFindingQuery Query(Pawn, *NavData, Pawn->GetActorLocation(), Goal->GetActorLocation());
	Query.SetAllowPartialPaths(Request.IsUsingPartialPaths());
	const FPathFindingResult Found = NavSys->FindPathSync(Query);
	if (Found.IsSuccessful() && Found.Path.IsValid() && Found.Path->IsValid())
	{
		Path = Found.Path;
		NextPathIndex = 1;
		++RepathCount;
	}
}

void UPathFollowingComponent::TickComponent(float DeltaTime, ELevelTick TickType,
											FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (Status != EPathFollowingStatus::Moving)
	{
		return;
	}
	APawn* Pawn = GetPawn();
	if (Pawn == nullptr || !Request.IsValid() || !Path.IsValid())
	{
		Finish(EPathFollowingResult::Aborted);
		return;
	}
	if (HasReached(Request))
	{
		Finish(EPathFollowingResult::Success);
		return;
	}
	RepathCooldown -= DeltaTime;
	UpdateGoalPath();

	float AgentRadius = 0.f;
	float AgentHalfHeight = 0.f;
	GetCylinder(Pawn, AgentRadius, AgentHalfHeight);
	const float CornerRadius = FMath::Max(MinCornerRadius, AgentRadius * CornerRadiusShare);
	const TArray<FNavPathPoint>& Points = Path->GetPathPoints();
	const FVector Location = Pawn->GetActorLocation();
	while (NextPathIndex < Points.Num() - 1 && FVector::Dist2D(Location, Points[NextPathIndex].Location) <= CornerRadius)
	{
		++NextPathIndex;
	}
	if (NextPathIndex >= Points.Num())
	{
		Finish(EPathFollowingResult::Success);
		return;
	}
	const FVector Target = Points[NextPathIndex].Location;
	FVector ToTarget = Target - Location;
	ToTarget.Z = 0.0;
	if (NextPathIndex == Points.Num() - 1 && ToTarget.Size() <= CornerRadius)
	{
		// The end of the path and still outside the goal's reach: a partial path, or a goal off the path's end.
		Finish(Path->IsPartial() ? EPathFollowingResult::Blocked : EPathFollowingResult::Success);
		return;
	}

	// Progress check: a pawn pushing against something for a while gives up.
	BlockSampleTimer -= DeltaTime;
	if (BlockSampleTimer <= 0.f)
	{
		BlockSampleTimer = BlockSampleInterval;
		BlockSamples.Add(Location);
		if (BlockSamples.Num() > BlockSampleCount)
		{
			BlockSamples.RemoveAt(0);
		}
		if (BlockSamples.Num() == BlockSampleCount)
		{
			double Travel = 0.0;
			for (const FVector& Sample : BlockSamples)
			{
				Travel = FMath::Max(Travel, FVector::Dist(Sample, BlockSamples[0]));
			}
			if (Travel < BlockDistance)
			{
				Finish(EPathFollowingResult::Blocked);
				return;
			}
		}
	}

	UNavMovementComponent* Movement = Cast<UNavMovementComponent>(Pawn->GetMovementComponent());
	if (Movement == nullptr)
	{
		return;
	}
	const FVector Direction = ToTarget.GetSafeNormal();
	if (Movement->UseAccelerationForPathFollowing())
	{
		Movement->RequestPathMove(Direction);
	}
	else
	{
		Movement->RequestDirectMove(Direction * Movement->GetMaxSpeed(), false);
	}
}
