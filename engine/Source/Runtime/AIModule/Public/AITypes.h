#pragma once

#include "CoreMinimal.h"
#include "AI/Navigation/NavQueryFilter.h"
#include "NavFilters/NavigationQueryFilter.h"
#include "Templates/SubclassOf.h"
#include "UObject/WeakObjectPtrTemplates.h"

class AActor;
class UNavigationQueryFilter;

/// One move order for path following: a goal (an actor, followed as it moves, or a location) and how to get there.
struct AIMODULE_API FAIMoveRequest
{
	FAIMoveRequest() = default;
	explicit FAIMoveRequest(AActor* InGoalActor) { SetGoalActor(InGoalActor); }
	explicit FAIMoveRequest(const FVector& InGoalLocation) { SetGoalLocation(InGoalLocation); }

	FAIMoveRequest& SetGoalActor(const AActor* InGoalActor);
	FAIMoveRequest& SetGoalLocation(const FVector& InGoalLocation)
	{
		GoalActor = nullptr;
		GoalLocation = InGoalLocation;
		bMoveToActor = false;
		bInitialized = true;
		return *this;
	}
	FAIMoveRequest& SetAcceptanceRadius(float Radius)
	{
		AcceptanceRadius = Radius;
		return *this;
	}
	FAIMoveRequest& SetReachTestIncludesAgentRadius(bool bIncludeRadius)
	{
		bReachTestIncludesAgentRadius = bIncludeRadius;
		return *this;
	}
	FAIMoveRequest& SetReachTestIncludesGoalRadius(bool bIncludeRadius)
	{
		bReachTestIncludesGoalRadius = bIncludeRadius;
		return *this;
	}
	FAIMoveRequest& SetUsePathfinding(bool bPathfinding)
	{
		bUsePathfinding = bPathfinding;
		return *this;
	}
	FAIMoveRequest& SetProjectGoalLocation(bool bProject)
	{
		bProjectGoalOnNavigation = bProject;
		return *this;
	}
	FAIMoveRequest& SetCanStrafe(bool bStrafe)
	{
		bCanStrafe = bStrafe;
		return *this;
	}
	FAIMoveRequest& SetAllowPartialPath(bool bAllowPartial)
	{
		bAllowPartialPath = bAllowPartial;
		return *this;
	}
	FAIMoveRequest& SetNavigationFilter(TSubclassOf<UNavigationQueryFilter> Filter)
	{
		FilterClass = Filter;
		return *this;
	}

	bool IsValid() const { return bInitialized && (!bMoveToActor || GoalActor.IsValid()); }
	bool IsMoveToActorRequest() const { return bMoveToActor; }
	AActor* GetGoalActor() const { return bMoveToActor ? const_cast<AActor*>(GoalActor.Get()) : nullptr; }
	/// The goal actor's current location for actor goals, else the goal location.
	FVector GetDestination() const;
	FVector GetGoalLocation() const { return GoalLocation; }
	float GetAcceptanceRadius() const { return AcceptanceRadius; }
	bool IsReachTestIncludingAgentRadius() const { return bReachTestIncludesAgentRadius; }
	bool IsReachTestIncludingGoalRadius() const { return bReachTestIncludesGoalRadius; }
	bool IsUsingPathfinding() const { return bUsePathfinding; }
	bool IsProjectingGoal() const { return bProjectGoalOnNavigation; }
	bool CanStrafe() const { return bCanStrafe; }
	bool IsUsingPartialPaths() const { return bAllowPartialPath; }
	TSubclassOf<UNavigationQueryFilter> GetNavigationFilter() const { return FilterClass; }
	/// Replaces the goal location (after projection onto navigation).
	void UpdateGoalLocation(const FVector& NewLocation) { GoalLocation = NewLocation; }

private:
	TWeakObjectPtr<const AActor> GoalActor;
	FVector GoalLocation = FVector::ZeroVector;
	TSubclassOf<UNavigationQueryFilter> FilterClass;
	float AcceptanceRadius = -1.f;
	bool bInitialized = false;
	bool bMoveToActor = false;
	bool bUsePathfinding = true;
	bool bAllowPartialPath = true;
	bool bProjectGoalOnNavigation = true;
	bool bCanStrafe = false;
	bool bReachTestIncludesAgentRadius = true;
	bool bReachTestIncludesGoalRadius = true;
};
