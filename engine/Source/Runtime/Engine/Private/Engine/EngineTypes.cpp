#include "Engine/EngineTypes.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"

FAttachmentTransformRules FAttachmentTransformRules::KeepRelativeTransform(EAttachmentRule::KeepRelative, false);
FAttachmentTransformRules FAttachmentTransformRules::KeepWorldTransform(EAttachmentRule::KeepWorld, false);
FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetNotIncludingScale(EAttachmentRule::SnapToTarget,
																				   EAttachmentRule::SnapToTarget,
																				   EAttachmentRule::KeepWorld, false);
FAttachmentTransformRules FAttachmentTransformRules::SnapToTargetIncludingScale(EAttachmentRule::SnapToTarget, false);

FDetachmentTransformRules FDetachmentTransformRules::KeepRelativeTransform(EDetachmentRule::KeepRelative, true);
FDetachmentTransformRules FDetachmentTransformRules::KeepWorldTransform(EDetachmentRule::KeepWorld, true);

bool CollisionEnabledHasQuery(ECollisionEnabled::Type CollisionEnabled)
{
	return CollisionEnabled == ECollisionEnabled::QueryOnly || CollisionEnabled == ECollisionEnabled::QueryAndPhysics ||
		   CollisionEnabled == ECollisionEnabled::QueryAndProbe;
}

bool CollisionEnabledHasPhysics(ECollisionEnabled::Type CollisionEnabled)
{
	return CollisionEnabled == ECollisionEnabled::PhysicsOnly ||
		   CollisionEnabled == ECollisionEnabled::QueryAndPhysics || CollisionEnabled == ECollisionEnabled::ProbeOnly;
}

FCollisionResponseContainer::FCollisionResponseContainer()
{
	SetAllChannels(ECR_Block);
}

FCollisionResponseContainer::FCollisionResponseContainer(ECollisionResponse DefaultResponse)
{
	SetAllChannels(DefaultResponse);
}

bool FCollisionResponseContainer::SetResponse(ECollisionChannel Channel, ECollisionResponse NewResponse)
{
	if ((int32)Channel < 0 || (int32)Channel >= 32)
	{
		return false;
	}
	const bool bChanged = EnumArray[Channel] != (uint8)NewResponse;
	EnumArray[Channel] = (uint8)NewResponse;
	return bChanged;
}

bool FCollisionResponseContainer::SetAllChannels(ECollisionResponse NewResponse)
{
	bool bChanged = false;
	for (uint8& Response : EnumArray)
	{
		bChanged |= Response != (uint8)NewResponse;
		Response = (uint8)NewResponse;
	}
	return bChanged;
}

bool FCollisionResponseContainer::ReplaceChannels(ECollisionResponse ResponseToReplace, ECollisionResponse NewResponse)
{
	bool bChanged = false;
	for (uint8& Response : EnumArray)
	{
		if (Response == (uint8)ResponseToReplace)
		{
			Response = (uint8)NewResponse;
			bChanged = true;
		}
	}
	return bChanged;
}

ECollisionResponse FCollisionResponseContainer::GetResponse(ECollisionChannel Channel) const
{
	if ((int32)Channel < 0 || (int32)Channel >= 32)
	{
		return ECR_Ignore;
	}
	return (ECollisionResponse)EnumArray[Channel];
}

bool FCollisionResponseContainer::operator==(const FCollisionResponseContainer& Other) const
{
	for (int32 Index = 0; Index < 32; ++Index)
	{
		if (EnumArray[Index] != Other.EnumArray[Index])
		{
			return false;
		}
	}
	return true;
}

const FCollisionResponseContainer& FCollisionResponseContainer::GetDefaultResponseContainer()
{
	static const FCollisionResponseContainer Default(ECR_Block);
	return Default;
}

FHitResult::FHitResult() : bBlockingHit(false), bStartPenetrating(false) {}

FHitResult::FHitResult(float InTime) : bBlockingHit(false), bStartPenetrating(false)
{
	Time = InTime;
}

FHitResult::FHitResult(const FVector& Start, const FVector& End) : bBlockingHit(false), bStartPenetrating(false)
{
	TraceStart = Start;
	TraceEnd = End;
}

FHitResult::FHitResult(AActor* InActor, UPrimitiveComponent* InComponent, const FVector& HitLoc, const FVector& HitNorm)
	: bBlockingHit(false), bStartPenetrating(false)
{
	Location = HitLoc;
	ImpactPoint = HitLoc;
	Normal = HitNorm;
	ImpactNormal = HitNorm;
	Component = InComponent;
	HitActor = InActor;
}

void FHitResult::Reset(float InTime, bool bPreserveTraceData)
{
	const FVector SavedStart = TraceStart;
	const FVector SavedEnd = TraceEnd;
	*this = FHitResult(InTime);
	if (bPreserveTraceData)
	{
		TraceStart = SavedStart;
		TraceEnd = SavedEnd;
	}
}

void FHitResult::Init(const FVector& Start, const FVector& End)
{
	*this = FHitResult(Start, End);
}

void FHitResult::Init()
{
	*this = FHitResult(1.f);
}

AActor* FHitResult::GetActor() const
{
	if (UPrimitiveComponent* HitComponent = Component.Get())
	{
		if (AActor* Owner = HitComponent->GetOwner())
		{
			return Owner;
		}
	}
	return HitActor.Get();
}

UPrimitiveComponent* FHitResult::GetComponent() const
{
	return Component.Get();
}

FString FHitResult::ToString() const
{
	return FString::Printf(TEXT("bBlockingHit:%s bStartPenetrating:%s Time:%f Location:%s ImpactPoint:%s Normal:%s "
								"ImpactNormal:%s Actor:%s Component:%s"),
						   bBlockingHit ? TEXT("True") : TEXT("False"),
						   bStartPenetrating ? TEXT("True") : TEXT("False"), Time, *Location.ToString(),
						   *ImpactPoint.ToString(), *Normal.ToString(), *ImpactNormal.ToString(),
						   *GetNameSafe(GetActor()), *GetNameSafe(GetComponent()));
}
