#pragma once

#include "CoreMinimal.h"
#include "GameFramework/NavMovementComponent.h"
#include "PawnMovementComponent.generated.h"

class APawn;

/// A movement component of a pawn: the pawn's gathered movement input is read and consumed here.
UCLASS(Abstract, BlueprintType)
class ENGINE_API UPawnMovementComponent : public UNavMovementComponent
{
	GENERATED_BODY()

public:
	/// Sets the updated component; the pawn owner is its owner when that is a pawn.
	virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent) override;
	/// The pawn moved, or null.
	UFUNCTION(BlueprintCallable, Category = "Pawn|Components|PawnMovement")
	APawn* GetPawnOwner() const { return PawnOwner; }
	/// Adds to the pawn's pending input (scaled world direction); bForce adds even when input is ignored.
	UFUNCTION(BlueprintCallable, Category = "Pawn|Components|PawnMovement")
	virtual void AddInputVector(FVector WorldVector, bool bForce = false);
	/// The pawn's pending input this frame (zero without a pawn).
	UFUNCTION(BlueprintCallable, Category = "Pawn|Components|PawnMovement")
	FVector GetPendingInputVector() const;
	/// The input consumed last (zero without a pawn).
	UFUNCTION(BlueprintCallable, Category = "Pawn|Components|PawnMovement")
	FVector GetLastInputVector() const;
	/// Returns the pending input and clears it (zero without a pawn).
	UFUNCTION(BlueprintCallable, Category = "Pawn|Components|PawnMovement")
	virtual FVector ConsumeInputVector();
	/// Whether the pawn's controller ignores movement input.
	UFUNCTION(BlueprintCallable, Category = "Pawn|Components|PawnMovement")
	virtual bool IsMoveInputIgnored() const;
	/// Path following's input: added to the pawn's movement input, as if the pawn had been steered.
	virtual void RequestPathMove(const FVector& MoveInput) override;

protected:
	/// The owning pawn (set with the updated component).
	UPROPERTY(Transient)
	TObjectPtr<APawn> PawnOwner;
};
