#pragma once

#include "CoreMinimal.h"
#include "AITypes.h"
#include "GameFramework/Controller.h"
#include "Navigation/PathFollowingComponent.h"
#include "AIController.generated.h"

class UNavigationQueryFilter;

/// What a move request returned, with the request's id.
struct FPathFollowingRequestResult
{
	uint32 MoveId = 0;
	EPathFollowingRequestResult::Type Code = EPathFollowingRequestResult::Failed;
	operator EPathFollowingRequestResult::Type() const { return Code; }
};

/**
 * A controller for AI pawns: moves its pawn with a path-following component over the world's navigation (or in a
 * straight line when asked to skip path finding). Pawns get one through AutoPossessAI and AIControllerClass.
 */
UCLASS()
class AIMODULE_API AAIController : public AController
{
	GENERATED_BODY()

public:
	AAIController();

	/// Moves toward Goal (followed as it moves). AcceptanceRadius below 0 means 0; bStopOnOverlap adds the pawn's
	/// and the goal's radii. Without path finding the pawn heads straight at the goal. Aborts any current move.
	UFUNCTION(BlueprintCallable, Category = "AI|Navigation")
	EPathFollowingRequestResult::Type MoveToActor(AActor* Goal, float AcceptanceRadius = -1,
												  bool bStopOnOverlap = true, bool bUsePathfinding = true,
												  bool bCanStrafe = true,
												  TSubclassOf<UNavigationQueryFilter> FilterClass = {},
												  bool bAllowPartialPath = true);
	/// Moves toward Dest; bProjectDestinationToNavigation moves Dest onto the nav data first (failing when it cannot
	/// be). Aborts any current move.
	UFUNCTION(BlueprintCallable, Category = "AI|Navigation")
	EPathFollowingRequestResult::Type MoveToLocation(const FVector& Dest, float AcceptanceRadius = -1,
													 bool bStopOnOverlap = true, bool bUsePathfinding = true,
													 bool bProjectDestinationToNavigation = false,
													 bool bCanStrafe = true,
													 TSubclassOf<UNavigationQueryFilter> FilterClass = {},
													 bool bAllowPartialPath = true);
	/// Issues MoveRequest; OutPath receives the path followed.
	FPathFollowingRequestResult MoveTo(const FAIMoveRequest& MoveRequest, FNavPathSharedPtr* OutPath = nullptr);
	/// The path following's status (Idle without the component).
	EPathFollowingStatus::Type GetMoveStatus() const;
	/// Aborts the current move.
	virtual void StopMovement() override;
	/// The path-following component.
	UPathFollowingComponent* GetPathFollowingComponent() const { return PathFollowingComponent; }

protected:
	virtual void OnUnPossess() override;

private:
	UPROPERTY(VisibleDefaultsOnly, Category = AI)
	TObjectPtr<UPathFollowingComponent> PathFollowingComponent;

	uint32 NextMoveId = 1;
};
