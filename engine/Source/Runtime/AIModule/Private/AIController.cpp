#include "AIController.h"

#include "Engine/World.h"
#include "GameFramework/Pawn.h"
#include "Headless/AIMoveRequestLog.h"
#include "NavigationSystem.h"

AAIController::AAIController()
{
	PathFollowingComponent = CreateDefaultSubobject<UPathFollowingComponent>(TEXT("PathFollowingComponent"));
}

FPathFollowingRequestResult AAIController::MoveTo(const FAIMoveRequest& MoveRequest, FNavPathSharedPtr* OutPath)
{
	FPathFollowingRequestResult Result;
	APawn* MyPawn = GetPawn();
	if (MyPawn == nullptr || PathFollowingComponent == nullptr || !MoveRequest.IsValid())
	{
		return Result;
	}
	UNavigationSystemV1* NavSys = FNavigationSystem::GetCurrent<UNavigationSystemV1>(GetWorld());
	FAIMoveRequest Request = MoveRequest;
	if (!Request.IsMoveToActorRequest() && Request.IsProjectingGoal() && Request.IsUsingPathfinding() &&
		NavSys != nullptr)
	{
		FNavLocation Projected;
		if (!NavSys->ProjectPointToNavigation(Request.GetGoalLocation(), Projected))
		{
			return Result;
		}
		Request.UpdateGoalLocation(Projected.Location);
	}

	// A new request replaces the current move either way.
	PathFollowingComponent->AbortMove();
	if (PathFollowingComponent->HasReached(Request))
	{
		Result.Code = EPathFollowingRequestResult::AlreadyAtGoal;
		Result.MoveId = NextMoveId++;
		return Result;
	}

	FNavPathSharedPtr Path;
	const FVector Goal = Request.GetDestination();
	if (Request.IsUsingPathfinding())
	{
		ANavigationData* NavData = NavSys != nullptr ? NavSys->GetDefaultNavDataInstance() : nullptr;
		if (NavData == nullptr)
		{
			return Result;
		}
		FPathFindingQuery Query(this, *NavData, MyPawn->GetActorLocation(), Goal);
		Query.SetAllowPartialPaths(Request.IsUsingPartialPaths());
		const FPathFindingResult Found = NavSys->FindPathSync(Query);
		if (!Found.IsSuccessful() || !Found.Path.IsValid() || !Found.Path->IsValid())
		{
			return Result;
		}
		Path = Found.Path;
	}
	else
	{
		Path = MakeShared<FNavigationPath, ESPMode::ThreadSafe>();
		Path->GetPathPoints().Add(FNavPathPoint(MyPawn->GetActorLocation()));
		Path->GetPathPoints().Add(FNavPathPoint(Goal));
		Path->MarkReady();
	}
	PathFollowingComponent->RequestMove(Request, Path);
	if (OutPath != nullptr)
	{
		*OutPath = Path;
	}
	Result.Code = EPathFollowingRequestResult::RequestSuccessful;
	Result.MoveId = NextMoveId++;
	return Result;
}

EPathFollowingRequestResult::Type AAIController::MoveToActor(AActor* Goal, float AcceptanceRadius, bool bStopOnOverlap,
															 bool bUsePathfinding, bool bCanStrafe,
															 TSubclassOf<UNavigationQueryFilter> FilterClass,
															 bool bAllowPartialPath)
{
	EPathFollowingRequestResult::Type Code = EPathFollowingRequestResult::Failed;
	if (Goal != nullptr)
	{
		FAIMoveRequest Request(Goal);
		Request.SetAcceptanceRadius(AcceptanceRadius)
			.SetReachTestIncludesAgentRadius(bStopOnOverlap)
			.SetReachTestIncludesGoalRadius(bStopOnOverlap)
			.SetUsePathfinding(bUsePathfinding)
			.SetCanStrafe(bCanStrafe)
			.SetNavigationFilter(FilterClass)
			.SetAllowPartialPath(bAllowPartialPath);
		Code = MoveTo(Request).Code;
	}
	FAIMoveRequestRecord Record;
	Record.Controller = this;
	Record.bToActor = true;
	Record.GoalActor = Goal;
	Record.GoalLocation = Goal != nullptr ? Goal->GetActorLocation() : FVector::ZeroVector;
	Record.AcceptanceRadius = AcceptanceRadius;
	Record.bStopOnOverlap = bStopOnOverlap;
	Record.bUsePathfinding = bUsePathfinding;
	Record.bCanStrafe = bCanStrafe;
	Record.bHasFilterClass = FilterClass != nullptr;
	Record.bAllowPartialPath = bAllowPartialPath;
	Record.Result = Code;
	Record.WorldTime = GetWorld() != nullptr ? GetWorld()->GetTimeSeconds() : 0.0;
	GetAIMoveRequestLog().Add(Record);
	return Code;
}

EPathFollowingRequestResult::Type AAIController::MoveToLocation(const FVector& Dest, float AcceptanceRadius,
																bool bStopOnOverlap, bool bUsePathfinding,
																bool bProjectDestinationToNavigation, bool bCanStrafe,
																TSubclassOf<UNavigationQueryFilter> FilterClass,
																bool bAllowPartialPath)
{
	FAIMoveRequest Request(Dest);
	Request.SetAcceptanceRadius(AcceptanceRadius)
		.SetReachTestIncludesAgentRadius(bStopOnOverlap)
		.SetUsePathfinding(bUsePathfinding)
		.SetProjectGoalLocation(bProjectDestinationToNavigation)
		.SetCanStrafe(bCanStrafe)
		.SetNavigationFilter(FilterClass)
		.SetAllowPartialPath(bAllowPartialPath);
	const EPathFollowingRequestResult::Type Code = MoveTo(Request).Code;
	FAIMoveRequestRecord Record;
	Record.Controller = this;
	Record.GoalLocation = Dest;
	Record.AcceptanceRadius = AcceptanceRadius;
	Record.bStopOnOverlap = bStopOnOverlap;
	Record.bUsePathfinding = bUsePathfinding;
	Record.bProjectDestinationToNavigation = bProjectDestinationToNavigation;
	Record.bCanStrafe = bCanStrafe;
	Record.bHasFilterClass = FilterClass != nullptr;
	Record.bAllowPartialPath = bAllowPartialPath;
	Record.Result = Code;
	Record.WorldTime = GetWorld() != nullptr ? GetWorld()->GetTimeSeconds() : 0.0;
	GetAIMoveRequestLog().Add(Record);
	return Code;
}

EPathFollowingStatus::Type AAIController::GetMoveStatus() const
{
	return PathFollowingComponent != nullptr ? PathFollowingComponent->GetStatus() : EPathFollowingStatus::Idle;
}

void AAIController::StopMovement()
{
	if (PathFollowingComponent != nullptr)
	{
		PathFollowingComponent->AbortMove();
	}
}

void AAIController::OnUnPossess()
{
	StopMovement();
	Super::OnUnPossess();
}
