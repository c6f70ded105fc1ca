#pragma once

#include "CoreMinimal.h"
#include "Headless/RenderRecordLog.h"
#include "Navigation/PathFollowingComponent.h"
#include "UObject/WeakObjectPtrTemplates.h"

class AAIController;

/// One MoveToActor or MoveToLocation call, with its arguments and answer.
struct FAIMoveRequestRecord
{
	TWeakObjectPtr<AAIController> Controller;
	/// True for MoveToActor.
	bool bToActor = false;
	TWeakObjectPtr<AActor> GoalActor;
	/// The location asked for (MoveToLocation) or the goal actor's location at the call.
	FVector GoalLocation = FVector::ZeroVector;
	float AcceptanceRadius = -1.f;
	bool bStopOnOverlap = true;
	bool bUsePathfinding = true;
	bool bProjectDestinationToNavigation = false;
	bool bCanStrafe = true;
	bool bHasFilterClass = false;
	bool bAllowPartialPath = true;
	EPathFollowingRequestResult::Type Result = EPathFollowingRequestResult::Failed;
	/// World time of the call, s.
	double WorldTime = 0.0;
};

/// Every AI move request, oldest first (bounded). Tests reset it between cases.
AIMODULE_API TRenderRecordLog<FAIMoveRequestRecord>& GetAIMoveRequestLog();
