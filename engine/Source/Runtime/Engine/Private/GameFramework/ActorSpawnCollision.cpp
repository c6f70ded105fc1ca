#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "WorldCollision.h"

namespace
{
	constexpr int32 MaxAdjustSteps = 8;
	/// Extra push beyond the reported depth, so the adjusted spot is clear and not merely touching.
	constexpr double AdjustSkin = 0.125;

	bool IsBlocked(const UWorld& World, const UPrimitiveComponent& Root, const FVector& Location, const FQuat& Rotation,
				   const FCollisionShape& Shape, const FCollisionQueryParams& Params,
				   const FCollisionResponseParams& Responses)
	{
		return World.OverlapBlockingTestByChannel(Location, Rotation, Root.GetCollisionObjectType(), Shape, Params,
												  Responses);
	}
} // namespace

bool AActor::ResolveSpawnCollision()
{
	using EMethod = ESpawnActorCollisionHandlingMethod;
	const EMethod Method = SpawnCollisionHandlingMethod;
	if (Method == EMethod::Undefined || Method == EMethod::AlwaysSpawn)
	{
		return true;
	}
	UWorld* World = GetWorld();
	UPrimitiveComponent* Root = Cast<UPrimitiveComponent>(RootComponent);
	if (!World || !Root || !Root->IsQueryCollisionEnabled())
	{
		return true;
	}
	const FCollisionShape Shape = Root->GetCollisionShape();
	if (Shape.IsNearlyZero())
	{
		return true;
	}
	static const FName SpawnTag(TEXT("SpawnActorCollision"));
	const FCollisionQueryParams Params(SpawnTag, false, this);
	const FCollisionResponseParams Responses(Root->GetCollisionResponseToChannels());
	const FQuat Rotation = Root->GetComponentQuat();
	FVector Location = Root->GetComponentLocation();
	if (!IsBlocked(*World, *Root, Location, Rotation, Shape, Params, Responses))
	{
		return true;
	}
	if (Method == EMethod::DontSpawnIfColliding)
	{
		return false;
	}
	// Adjusting: push out along the penetration of the first blocking shape, again until clear or out of steps.
	bool bClear = false;
	for (int32 Step = 0; Step < MaxAdjustSteps && !bClear; ++Step)
	{
		FHitResult Hit;
		const FVector End = Location + FVector(0.0, 0.0, 0.01);
		if (!World->SweepSingleByChannel(Hit, Location, End, Rotation, Root->GetCollisionObjectType(), Shape, Params,
										 Responses) ||
			!Hit.bStartPenetrating)
		{
			break;
		}
		Location += Hit.Normal * (static_cast<double>(Hit.PenetrationDepth) + AdjustSkin);
		bClear = !IsBlocked(*World, *Root, Location, Rotation, Shape, Params, Responses);
	}
	if (bClear)
	{
		Root->SetWorldLocation(Location);
		return true;
	}
	return Method == EMethod::AdjustIfPossibleButAlwaysSpawn;
}
