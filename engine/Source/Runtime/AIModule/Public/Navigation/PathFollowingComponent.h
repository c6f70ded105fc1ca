#pragma once

#include "CoreMinimal.h"
#include "AITypes.h"
#include "Components/ActorComponent.h"
#include "NavigationData.h"
#include "PathFollowingComponent.generated.h"

class APawn;
class UNavMovementComponent;

/// What a move request answered.
UENUM(BlueprintType)
namespace EPathFollowingRequestResult
{
	enum Type : int
	{
		Failed,
		AlreadyAtGoal,
		RequestSuccessful,
	};
}

/// What path following is doing.
UENUM(BlueprintType)
namespace EPathFollowingStatus
{
	enum Type : int
	{
		/// No move: none requested, or the last one ended.
		Idle,
		/// Waiting for a path.
		Waiting,
		/// Paused.
		Paused,
		/// Following a path.
		Moving,
	};
}

/// How the last move ended.
UENUM(BlueprintType)
namespace EPathFollowingResult
{
	enum Type : int
	{
		Success,
		Blocked,
		OffPath,
		Aborted,
		Skipped_DEPRECATED,
		Invalid,
	};
}

/**
 * Moves a controller's pawn along a path: each frame it steers the pawn's movement toward the next corner (as
 * movement input) until the goal is within the acceptance radius (grown by the agent's and the goal's radii when
 * asked), the path's end is reached, or the pawn stops making progress; then it goes idle. A moving goal actor gets
 * a fresh path when it has moved away from the path's end.
 */
UCLASS()
class AIMODULE_API UPathFollowingComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UPathFollowingComponent();

	/// Starts following Path for Request (replacing any move). Path needs two corners.
	void RequestMove(const FAIMoveRequest& Request, FNavPathSharedPtr Path);
	/// Ends the current move (status Idle, result Aborted); nothing while idle.
	void AbortMove();
	/// The current status.
	EPathFollowingStatus::Type GetStatus() const { return Status; }
	/// How the last finished move ended.
	EPathFollowingResult::Type GetLastResult() const { return LastResult; }
	/// The path being followed (null when idle).
	FNavPathSharedPtr GetPath() const { return Path; }
	/// The corner being steered to.
	int32 GetNextPathIndex() const { return NextPathIndex; }
	/// Whether the pawn already stands at Request's goal (acceptance radius and the radii the request includes).
	bool HasReached(const FAIMoveRequest& Request) const;
	/// Number of paths found again for a moving goal since the move began.
	int32 GetRepathCount() const { return RepathCount; }

	virtual void TickComponent(float DeltaTime, ELevelTick TickType,
							   FActorComponentTickFunction* ThisTickFunction) override;

private:
	APawn* GetPawn() const;
	void Finish(EPathFollowingResult::Type Result);
	void UpdateGoalPath();

	FAIMoveRequest Request;
	FNavPathSharedPtr Path;
	EPathFollowingStatus::Type Status = EPathFollowingStatus::Idle;
	EPathFollowingResult::Type LastResult = EPathFollowingResult::Invalid;
	int32 NextPathIndex = 1;
	int32 RepathCount = 0;
	float RepathCooldown = 0.f;
	// Progress check: where the pawn was at the last samples, one every BlockSampleInterval.
	float BlockSampleTimer = 0.f;
	TArray<FVector> BlockSamples;
};
