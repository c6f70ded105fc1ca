#pragma once

#include "CoreMinimal.h"
#include "AI/Navigation/NavigationTypes.h"
#include "GameFramework/MovementComponent.h"
#include "NavMovementComponent.generated.h"

/// A movement component that navigation can drive: it carries the agent's size for nav mesh building and takes
/// path following's requests.
UCLASS(Abstract)
class ENGINE_API UNavMovementComponent : public UMovementComponent
{
	GENERATED_BODY()

public:
	/// The agent's size for navigation. Default unset (-1).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = NavMovement)
	FNavAgentProperties NavAgentProps;

	/// The agent's size for navigation.
	FNavAgentProperties& GetNavAgentPropertiesRef() { return NavAgentProps; }
	const FNavAgentProperties& GetNavAgentPropertiesRef() const { return NavAgentProps; }

	/// Path following's velocity request for this update; the base ignores it.
	virtual void RequestDirectMove(const FVector& MoveVelocity, bool bForceMaxSpeed) {}
	/// Path following's input request (a direction scaled 0..1) for this update; the base ignores it.
	virtual void RequestPathMove(const FVector& MoveInput) {}
	/// Whether requests take the acceleration path (RequestPathMove) rather than a direct velocity. Default true.
	virtual bool UseAccelerationForPathFollowing() const { return true; }
};
