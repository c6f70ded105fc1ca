#include "RampageAnimBlueprint.h"

#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"

URampageAnimBlueprint::URampageAnimBlueprint()
{
	GraphSlots = {FName(TEXT("DefaultSlot")), FName(TEXT("UpperBody"))};
}

void URampageAnimBlueprint::NativeUpdateAnimation(float DeltaSeconds)
{
	Super::NativeUpdateAnimation(DeltaSeconds);
	const APawn* Pawn = TryGetPawnOwner();
	if (!Pawn)
	{
		return;
	}
	const FVector Velocity = Pawn->GetVelocity();
	Speed = static_cast<float>(FVector(Velocity.X, Velocity.Y, 0.0).Size());
	const ACharacter* Character = Cast<ACharacter>(Pawn);
	const UCharacterMovementComponent* Movement = Character ? Character->GetCharacterMovement() : nullptr;
	bIsInAir = Movement && Movement->IsFalling();
}
