#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"
#include "Character.generated.h"

class UCapsuleComponent;
class UCharacterMovementComponent;
class UPawnMovementComponent;
class USkeletalMeshComponent;

/**
 * A walking pawn: a capsule as root (collision and the feet at its bottom), a skeletal mesh under it and a
 * character movement component that walks it on the level's collision, makes it fall and land, jump and be launched.
 */
UCLASS(Blueprintable)
class ENGINE_API ACharacter : public APawn
{
	GENERATED_BODY()

public:
	/// Builds the capsule root (34 x 88, profile "Pawn"), the mesh under it and the movement; follows the controller's
	/// yaw.
	ACharacter();

	/// Name of the capsule subobject ("CollisionCylinder", as the engine names it).
	static FName CapsuleComponentName;
	/// Name of the mesh subobject ("CharacterMesh0").
	static FName MeshComponentName;
	/// Name of the movement subobject ("CharMoveComp").
	static FName CharacterMovementComponentName;

	/// The root capsule (radius 34, half height 88 by default).
	UCapsuleComponent* GetCapsuleComponent() const { return CapsuleComponent; }
	/// The skeletal mesh attached to the capsule; may be null when a subclass opted out.
	USkeletalMeshComponent* GetMesh() const { return Mesh; }
	/// The character movement component.
	UCharacterMovementComponent* GetCharacterMovement() const { return CharacterMovement; }
	/// The character movement as the pawn's movement component.
	virtual UPawnMovementComponent* GetMovementComponent() const override;

	// Jumping

	/// Asks for a jump: carried out by the movement at its next update when CanJump allows it.
	UFUNCTION(BlueprintCallable, Category = Character)
	virtual void Jump();
	/// Releases the jump request.
	UFUNCTION(BlueprintCallable, Category = Character)
	virtual void StopJumping();
	/// True while walking on a floor with jumping allowed (JumpZVelocity above 0).
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = Character)
	bool CanJump() const;
	/// Whether a jump was asked for and not yet carried out or released. Default false.
	UPROPERTY(BlueprintReadOnly, Category = Character)
	uint32 bPressedJump : 1;

	/// Sets a launch velocity (cm/s) applied at the movement's next update; the override flags replace the current
	/// horizontal / vertical velocity instead of adding to it. The character falls after the launch.
	UFUNCTION(BlueprintCallable, Category = Character)
	virtual void LaunchCharacter(FVector LaunchVelocity, bool bXYOverride, bool bZOverride);

	/// Called by the movement when a fall ends on a walkable floor (Hit: the floor). Counts the landings.
	virtual void Landed(const FHitResult& Hit);
	/// Number of Landed calls since spawn.
	int32 GetLandedCount() const { return LandedCount; }

	/// Half height of the capsule while not crouching (cm). Default 88.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Character)
	float BaseCapsuleHalfHeight = 88.f;

private:
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = Character, meta = (AllowPrivateAccess = "true"))
	TObjectPtr<UCapsuleComponent> CapsuleComponent;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = Character, meta = (AllowPrivateAccess = "true"))
	TObjectPtr<USkeletalMeshComponent> Mesh;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = Character, meta = (AllowPrivateAccess = "true"))
	TObjectPtr<UCharacterMovementComponent> CharacterMovement;

	int32 LandedCount = 0;
};
