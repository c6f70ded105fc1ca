#include "Camera/CameraComponent.h"

#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"

UCameraComponent::UCameraComponent()
{
	// Cameras are active from the start, so a pawn views through its camera without extra set-up.
	bAutoActivate = true;
	FieldOfView = 90.f;
	AspectRatio = 1.7777778f;
	bConstrainAspectRatio = false;
	bUsePawnControlRotation = false;
	PostProcessBlendWeight = 1.f;
}

void UCameraComponent::AddOrUpdateBlendable(UObject* InBlendableObject, float InWeight)
{
	for (FWeightedBlendable& Entry : PostProcessSettings.WeightedBlendables.Array)
	{
		if (Entry.Object == InBlendableObject)
		{
			Entry.Weight = InWeight;
			return;
		}
	}
	PostProcessSettings.AddBlendable(InBlendableObject, InWeight);
}

void UCameraComponent::GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView)
{
	if (bUsePawnControlRotation)
	{
		const APawn* OwningPawn = Cast<APawn>(GetOwner());
		const AController* OwningController = OwningPawn ? OwningPawn->GetController() : nullptr;
		if (OwningController && OwningController->IsLocalPlayerController())
		{
			const FRotator PawnViewRotation = OwningPawn->GetViewRotation();
			if (!PawnViewRotation.Equals(GetComponentRotation()))
			{
				SetWorldRotation(PawnViewRotation);
			}
		}
	}

	DesiredView.Location = GetComponentLocation();
	DesiredView.Rotation = GetComponentRotation();
	DesiredView.FOV = FieldOfView;
	DesiredView.AspectRatio = AspectRatio;
	DesiredView.bConstrainAspectRatio = bConstrainAspectRatio;
	DesiredView.PostProcessBlendWeight = PostProcessBlendWeight;
	DesiredView.PostProcessSettings = PostProcessSettings;
}
