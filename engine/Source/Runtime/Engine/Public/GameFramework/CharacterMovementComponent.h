#pragma once

#include "CoreMinimal.h"
#include "Engine/HitResult.h"
#include "GameFramework/PawnMovementComponent.h"
#include "CharacterMovementComponent.generated.h"

class ACharacter;
class UCapsuleComponent;

/// How a character moves at the moment.
UENUM(BlueprintType)
enum EMovementMode : int
{
	/// No movement (not updated).
	MOVE_None,
	/// On a walkable floor.
	MOVE_Walking,
	/// Walking driven by navigation (treated as walking).
	MOVE_NavWalking,
	/// In the air under gravity.
	MOVE_Falling,
	/// Accepted; moves as flying without gravity.
	MOVE_Flying,
	/// Accepted; not simulated (treated as none).
	MOVE_Custom,
};

/// The floor under a character: the downward sweep's result.
USTRUCT(BlueprintType)
struct ENGINE_API FFindFloorResult
{
	GENERATED_BODY()

	/// A blocking surface was found within reach. Default false.
	UPROPERTY(BlueprintReadOnly, Category = CharacterFloor)
	bool bBlockingHit = false;
	/// That surface is walkable (its normal's Z at least the walkable floor Z). Default false.
	UPROPERTY(BlueprintReadOnly, Category = CharacterFloor)
	bool bWalkableFloor = false;
	/// Gap between the capsule bottom and the floor, cm. Default 0.
	UPROPERTY(BlueprintReadOnly, Category = CharacterFloor)
	float FloorDist = 0.f;
	/// The sweep's hit.
	UPROPERTY(BlueprintReadOnly, Category = CharacterFloor)
	FHitResult HitResult;

	/// True when standing is possible: a walkable blocking floor.
	bool IsWalkableFloor() const { return bBlockingHit && bWalkableFloor; }
	/// Forgets the floor.
	void Clear() { *this = FFindFloorResult(); }
};

/**
 * The movement of an ACharacter on the level's collision. Each update: consumes the pawn's movement input (or a
 * path-following request) as acceleration; walking accelerates toward MaxWalkSpeed with friction and braking,
 * moves the capsule by swept moves (sliding along walls, stepping up ledges no higher than MaxStepHeight) and keeps
 * it on the floor found by a downward capsule sweep; without a walkable floor within reach it falls under gravity
 * and lands on the first walkable surface it hits. Launches and jumps start a fall. Velocity in cm/s.
 */
UCLASS()
class ENGINE_API UCharacterMovementComponent : public UPawnMovementComponent
{
	GENERATED_BODY()

public:
	/// Ticks before physics (TG_PrePhysics), walkable floor angle 44.765 degrees.
	UCharacterMovementComponent();

	// Tunables

	/// Top ground speed, cm/s. Default 600.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking")
	float MaxWalkSpeed = 600.f;
	/// Acceleration from input, cm/s². Default 2048.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (General Settings)")
	float MaxAcceleration = 2048.f;
	/// Deceleration without input on the ground, cm/s². Default 2048.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking")
	float BrakingDecelerationWalking = 2048.f;
	/// Deceleration without input in the air, cm/s². Default 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Jumping / Falling")
	float BrakingDecelerationFalling = 0.f;
	/// Ground friction (turning and braking), 1/s. Default 8.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking")
	float GroundFriction = 8.f;
	/// Multiplier of the world gravity. Default 1.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (General Settings)")
	float GravityScale = 1.f;
	/// Vertical speed of a jump, cm/s. Default 420.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Jumping / Falling")
	float JumpZVelocity = 420.f;
	/// Share of the input acceleration available in the air, 0..1. Default 0.05.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Jumping / Falling")
	float AirControl = 0.05f;
	/// Highest ledge the character steps onto while walking, cm. Default 45.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking")
	float MaxStepHeight = 45.f;
	/// Turn the character's yaw toward its acceleration at RotationRate. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (Rotation Settings)")
	uint8 bOrientRotationToMovement : 1;
	/// Turn rate for bOrientRotationToMovement, degrees per second per axis. Default (0, 360, 0).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (Rotation Settings)")
	FRotator RotationRate = FRotator(0.0, 360.0, 0.0);
	/// Accepted; no avoidance is simulated. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Avoidance")
	uint8 bUseRVOAvoidance : 1;
	/// The mode a character starts in and returns to on landing. Default MOVE_Walking.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (General Settings)")
	TEnumAsByte<EMovementMode> DefaultLandMovementMode = MOVE_Walking;

	/// Steepest walkable slope, degrees (0..90). Default 44.765 (walkable floor Z 0.71).
	float GetWalkableFloorAngle() const { return WalkableFloorAngle; }
	/// Sets the steepest walkable slope in degrees (clamped to 0..90) and the matching floor Z.
	UFUNCTION(BlueprintCallable, Category = "Character Movement: Walking")
	void SetWalkableFloorAngle(float InWalkableFloorAngle);
	/// Lowest walkable floor normal Z (cos of the angle). Default 0.71.
	float GetWalkableFloorZ() const { return WalkableFloorZ; }

	// State

	/// The current mode. MOVE_None until the first update picks the default land mode.
	UPROPERTY(BlueprintReadOnly, Category = "Character Movement: MovementMode")
	TEnumAsByte<EMovementMode> MovementMode = MOVE_None;
	/// The floor of the last floor check.
	UPROPERTY(VisibleInstanceOnly, BlueprintReadOnly, Category = "Character Movement: Walking")
	FFindFloorResult CurrentFloor;

	/// Switches the mode (falling -> walking zeroes the vertical speed).
	UFUNCTION(BlueprintCallable, Category = "Pawn|Components|CharacterMovement")
	virtual void SetMovementMode(EMovementMode NewMovementMode);
	/// True while walking (walking or nav walking) with the updated component in place.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Pawn|Components|CharacterMovement")
	bool IsMovingOnGround() const;
	/// True while falling.
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Pawn|Components|CharacterMovement")
	bool IsFalling() const;
	/// True while flying.
	bool IsFlying() const { return MovementMode == MOVE_Flying; }
	/// The input acceleration of the last update, cm/s².
	FVector GetCurrentAcceleration() const { return Acceleration; }
	/// Top speed of the current mode, cm/s.
	virtual float GetMaxSpeed() const override;
	/// World gravity times GravityScale, cm/s² (negative is down).
	virtual float GetGravityZ() const override;

	/// Zeroes the velocity and forgets pending launches and move requests.
	virtual void StopMovementImmediately() override;
	/// Velocity the next update applies (and starts a fall with); see ACharacter::LaunchCharacter.
	void Launch(const FVector& LaunchVel) { PendingLaunchVelocity = LaunchVel; }
	/// Starts a jump when walking; true when it started.
	virtual bool DoJump();
	/// Path following's request: move at MoveVelocity this update (capped at the max speed unless bForceMaxSpeed, which
	/// moves at exactly the max speed).
	virtual void RequestDirectMove(const FVector& MoveVelocity, bool bForceMaxSpeed) override;
	/// Forgets a path-following request.
	void ClearPendingMoveRequest() { bHasRequestedVelocity = false; }

	/// Sweeps the capsule down from Location by MaxStepHeight plus a small margin and reports the floor.
	/// Starting inside geometry reports a blocking, unwalkable floor at distance 0.
	virtual void FindFloor(const FVector& CapsuleLocation, FFindFloorResult& OutFloorResult) const;
	/// Whether a hit's surface is walkable: blocking with an impact normal Z of at least WalkableFloorZ.
	bool IsWalkable(const FHitResult& Hit) const;
	/// Whether a floor hit of the capsule at CapsuleLocation can carry it: the contact is under its centre line, or a
	/// line straight down from the centre meets a walkable surface within reach. Off an edge the character falls.
	bool IsSupportedBy(const FHitResult& Hit, const FVector& CapsuleLocation) const;

	/// One update: input, mode simulation, rotation and the published component velocity.
	virtual void TickComponent(float DeltaTime, ELevelTick TickType,
							   FActorComponentTickFunction* ThisTickFunction) override;
	/// The owner as a character, or null.
	ACharacter* GetCharacterOwner() const { return CharacterOwner; }
	/// Finds the owning character and takes its capsule as the updated component when none is set.
	virtual void OnRegister() override;

protected:
	virtual void PhysWalking(float DeltaTime);
	virtual void PhysFalling(float DeltaTime);
	virtual void PhysFlying(float DeltaTime);
	/// Ground velocity update: friction turning toward the acceleration, braking without it, capped at MaxSpeed.
	void CalcVelocity(float DeltaTime, float Friction, float BrakingDeceleration);
	/// Moves Delta on the ground: slides along walls and steps up low ledges. Returns whether it moved at all.
	bool MoveAlongFloor(const FVector& Delta);
	/// Tries to climb a ledge hit by a horizontal move; true when the character ended on a walkable floor.
	bool StepUp(const FVector& Delta, const FHitResult& Hit);
	/// Keeps a walking character at the rest height above its floor, or starts the fall when the floor is gone.
	void AdjustToFloor();
	/// Falling hit a walkable surface: lands.
	void ProcessLanded(const FHitResult& Hit);
	/// bOrientRotationToMovement: turns the yaw toward the acceleration.
	void PhysicsRotation(float DeltaTime);

	UPROPERTY(Transient, DuplicateTransient)
	TObjectPtr<ACharacter> CharacterOwner;

	float WalkableFloorAngle = 44.765f;
	float WalkableFloorZ = 0.71f;
	FVector Acceleration = FVector::ZeroVector;
	FVector PendingLaunchVelocity = FVector::ZeroVector;
	FVector RequestedVelocity = FVector::ZeroVector;
	bool bHasRequestedVelocity = false;
	/// Speed cap of this update's path-following request; -1 without one.
	float RequestedSpeedLimit = -1.f;
};
