#include "GameFramework/Character.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/CharacterMovementComponent.h"

FName ACharacter::CapsuleComponentName(TEXT("CollisionCylinder"));
FName ACharacter::MeshComponentName(TEXT("CharacterMesh0"));
FName ACharacter::CharacterMovementComponentName(TEXT("CharMoveComp"));

ACharacter::ACharacter()
{
	bPressedJump = false;

	CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(CapsuleComponentName);
	CapsuleComponent->InitCapsuleSize(34.f, 88.f);
	CapsuleComponent->SetCollisionProfileName(FName(TEXT("Pawn")));
	RootComponent = CapsuleComponent;

	CharacterMovement = CreateDefaultSubobject<UCharacterMovementComponent>(CharacterMovementComponentName);
	if (CharacterMovement != nullptr)
	{
		CharacterMovement->UpdatedComponent = CapsuleComponent;
	}

	Mesh = CreateDefaultSubobject<USkeletalMeshComponent>(MeshComponentName);
	if (Mesh != nullptr)
	{
		Mesh->SetupAttachment(CapsuleComponent);
		// The mesh is looked at, not collided with: the capsule is the character's collision.
		Mesh->SetCollisionProfileName(FName(TEXT("CharacterMesh")));
	}

	BaseEyeHeight = 64.f;
	bUseControllerRotationYaw = true;
}

UPawnMovementComponent* ACharacter::GetMovementComponent() const
{
	return CharacterMovement;
}

void ACharacter::Jump()
{
	bPressedJump = true;
}

void ACharacter::StopJumping()
{
	bPressedJump = false;
}

bool ACharacter::CanJump() const
{
	return CharacterMovement != nullptr && CharacterMovement->IsMovingOnGround() &&
		   CharacterMovement->JumpZVelocity > 0.f;
}

void ACharacter::LaunchCharacter(FVector LaunchVelocity, bool bXYOverride, bool bZOverride)
{
	if (CharacterMovement == nullptr)
	{
		return;
	}
	FVector FinalVelocity = LaunchVelocity;
	const FVector Current = CharacterMovement->Velocity;
	if (!bXYOverride)
	{
		FinalVelocity.X += Current.X;
		FinalVelocity.Y += Current.Y;
	}
	if (!bZOverride)
	{
		FinalVelocity.Z += Current.Z;
	}
	CharacterMovement->Launch(FinalVelocity);
}

void ACharacter::Landed(const FHitResult& /*Hit*/)
{
	++LandedCount;
}
