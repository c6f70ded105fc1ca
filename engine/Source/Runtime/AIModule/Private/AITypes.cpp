#include "AITypes.h"

#include "GameFramework/Actor.h"

FAIMoveRequest& FAIMoveRequest::SetGoalActor(const AActor* InGoalActor)
{
	GoalActor = InGoalActor;
	bMoveToActor = true;
	bInitialized = true;
	if (InGoalActor != nullptr)
	{
		GoalLocation = InGoalActor->GetActorLocation();
	}
	return *this;
}

FVector FAIMoveRequest::GetDestination() const
{
	if (bMoveToActor && GoalActor.IsValid())
	{
		return GoalActor->GetActorLocation();
	}
	return GoalLocation;
}
