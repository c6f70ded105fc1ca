#include "Components/PrimitiveComponent.h"

#include "Collision/WorldCollisionFilters.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Physics/PhysScene.h"

using namespace UE::Collision;

namespace
{
	// How far a blocked swept move stops short of the contact, along the motion, in cm. The kernel's queries are
	// exact and treat resting contact as no overlap, so this only keeps float rounding of the stored location
	// (double here, float in a hit result) from starting the next move inside the surface.
	constexpr double MovePullBackDistance = 0.1;

	FPhysScene* SceneOf(const UPrimitiveComponent* Component)
	{
		const UWorld* World = Component->GetWorld();
		return World ? World->GetPhysicsScene() : nullptr;
	}

	FHitResult ReversedHit(const FHitResult& Hit, UPrimitiveComponent* Mover)
	{
		FHitResult Result = Hit;
		Result.Normal = -Hit.Normal;
		Result.ImpactNormal = -Hit.ImpactNormal;
		Result.Component = Mover;
		Result.HitActor = Mover ? Mover->GetOwner() : nullptr;
		Result.BoneName = Hit.MyBoneName;
		Result.MyBoneName = Hit.BoneName;
		return Result;
	}
} // namespace

// Registration ----------------------------------------------------------------------------------------------

void UPrimitiveComponent::OnRegister()
{
	Super::OnRegister();
	if (FPhysScene* Phys = SceneOf(this))
	{
		Phys->AddComponent(this);
	}
}

void UPrimitiveComponent::OnUnregister()
{
	if (FPhysScene* Phys = SceneOf(this))
	{
		Phys->RemoveComponent(this);
	}
	CollisionSceneEntry = -1;
	Super::OnUnregister();
}

void UPrimitiveComponent::OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport)
{
	Super::OnUpdateTransform(UpdateTransformFlags, Teleport);
	if (CollisionSceneEntry < 0)
	{
		return;
	}
	if (FPhysScene* Phys = SceneOf(this))
	{
		Phys->UpdateComponentTransform(this);
	}
}

void UPrimitiveComponent::OnCollisionSettingsChanged()
{
	if (CollisionSceneEntry < 0)
	{
		return;
	}
	if (FPhysScene* Phys = SceneOf(this))
	{
		Phys->UpdateComponentFilter(this);
	}
}

void UPrimitiveComponent::RecreatePhysicsState()
{
	if (!IsRegistered())
	{
		return;
	}
	FPhysScene* Phys = SceneOf(this);
	if (!Phys)
	{
		return;
	}
	if (CollisionSceneEntry < 0)
	{
		Phys->AddComponent(this);
		return;
	}
	Phys->UpdateComponentTransform(this);
	Phys->UpdateComponentFilter(this);
}

// Shape -----------------------------------------------------------------------------------------------------

bool UPrimitiveComponent::GetCollisionGeometry(FCollisionGeometry& OutGeometry, FCollisionPose& OutPose) const
{
	return false;
}

FCollisionShape UPrimitiveComponent::GetCollisionShape(float Inflation) const
{
	FCollisionGeometry Geometry;
	FCollisionPose Pose;
	if (!GetCollisionGeometry(Geometry, Pose))
	{
		// Without a shape of its own the bounds box stands in, as in the engine.
		return FCollisionShape::MakeBox((Bounds.BoxExtent + FVector(Inflation)).ComponentMax(FVector::ZeroVector));
	}
	switch (Geometry.Type)
	{
		case ECollisionGeometryType::Box:
			return FCollisionShape::MakeBox(
				(Geometry.BoxHalfExtent + FVector(Inflation)).ComponentMax(FVector::ZeroVector));
		case ECollisionGeometryType::Capsule:
			return FCollisionShape::MakeCapsule(FMath::Max(0.f, float(Geometry.Radius) + Inflation),
												FMath::Max(0.f, float(Geometry.HalfHeight) + Inflation));
		default:
			return FCollisionShape::MakeSphere(FMath::Max(0.f, float(Geometry.Radius) + Inflation));
	}
}

float UPrimitiveComponent::GetClosestPointOnCollision(const FVector& Point, FVector& OutPointOnBody,
													  FName BoneName) const
{
	OutPointOnBody = Point;
	const FPhysScene* Phys = SceneOf(this);
	const FPhysScene::FEntry* Entry = Phys ? Phys->FindEntry(this) : nullptr;
	if (!Entry || !IsCollisionEnabled())
	{
		return -1.f;
	}
	const FCollisionClosestPoint Closest = Phys->GetScene().ClosestPoint(Entry->Shape, Point);
	OutPointOnBody = Closest.Point;
	return float(Closest.Distance);
}

// Moves -----------------------------------------------------------------------------------------------------

bool UPrimitiveComponent::MoveComponentImpl(const FVector& Delta, const FQuat& NewRotation, bool bSweep,
											FHitResult* OutHit, EMoveComponentFlags MoveFlags, ETeleportType Teleport)
{
	const FVector TraceStart = GetComponentLocation();
	const FVector TraceEnd = TraceStart + Delta;
	const FQuat InitialRotation = GetComponentQuat();
	if (OutHit)
	{
		*OutHit = FHitResult(TraceStart, TraceEnd);
	}

	FPhysScene* Phys = SceneOf(this);
	const FPhysScene::FEntry* Self = Phys ? Phys->FindEntry(this) : nullptr;
	FCollisionGeometry Geometry;
	FCollisionPose Pose;
	const bool bCanSweep = bSweep && Self && IsQueryCollisionEnabled() && Delta.SizeSquared() > 1.e-12 &&
						   GetCollisionGeometry(Geometry, Pose);
	if (!bCanSweep)
	{
		const bool bChanged = InternalSetWorldLocationAndRotation(TraceEnd, NewRotation, false, Teleport);
		return bChanged || Delta.IsZero();
	}

	AActor* const Owner = GetOwner();
	FComponentQueryParams Params;
	// A move never hits its own actor, nor what it was told to ignore.
	Params.AddIgnoredActor(Owner);
	for (AActor* Ignored : MoveIgnoreActors)
	{
		if (IsValid(Ignored))
		{
			Params.AddIgnoredActor(Ignored);
		}
	}
	for (UPrimitiveComponent* Ignored : MoveIgnoreComponents)
	{
		if (IsValid(Ignored))
		{
			Params.AddIgnoredComponent(Ignored);
		}
	}
	const int64 SelfId = int64(CollisionSceneEntry);
	FMoverFilter Filter(*Phys, Params, Phys->GetScene().GetFilter(Self->Shape), SelfId);

	// The shape may sit off the component's origin (a mesh's collision centre): sweep it by the same delta.
	const FVector ShapeOffset = Pose.Location - TraceStart;
	const FCollisionSweepInput Input{Geometry, Pose.Rotation, Pose.Location, Pose.Location + Delta};
	FCollisionSceneHit SceneHit;
	for (int32 Attempt = 0; Attempt <= FMoverFilter::MaxExcluded; ++Attempt)
	{
		SceneHit = Phys->GetScene().SweepSingle(Input, Filter);
		if (!SceneHit.Hit.bHit || !SceneHit.Hit.bStartPenetrating || (MoveFlags & MOVECOMP_NeverIgnoreBlockingOverlaps))
		{
			break;
		}
		// Starting inside something and moving out of it: the engine lets such moves through, so a shape can
		// leave a penetration it was put in.
		const bool bMovingOut = (Delta.GetSafeNormal() | SceneHit.Hit.Normal) > 0.0;
		if (!bMovingOut || !Filter.Exclude(SceneHit.Shape))
		{
			break;
		}
	}

	FHitResult BlockingHit(TraceStart, TraceEnd);
	FVector NewLocation = TraceEnd;
	if (SceneHit.Hit.bHit)
	{
		FillHitResult(BlockingHit, SceneHit, *Phys, TraceStart, TraceEnd);
		const double Distance = Delta.Size();
		double Time = SceneHit.Hit.Time;
		if (!SceneHit.Hit.bStartPenetrating)
		{
			Time = FMath::Max(0.0, Time - MovePullBackDistance / Distance);
		}
		NewLocation = TraceStart + Delta * Time;
		BlockingHit.Time = float(Time);
		BlockingHit.Distance = float(Time * Distance);
		BlockingHit.Location = NewLocation;
		if (SceneHit.Hit.bStartPenetrating)
		{
			BlockingHit.ImpactPoint = SceneHit.Hit.ImpactPoint - ShapeOffset;
		}
	}

	const bool bMoved = !(NewLocation == TraceStart);
	const bool bRotated = !(NewRotation == InitialRotation);
	if (bMoved || bRotated)
	{
		InternalSetWorldLocationAndRotation(NewLocation, NewRotation, false, Teleport);
	}
	if (OutHit)
	{
		*OutHit = BlockingHit;
	}
	if (BlockingHit.bBlockingHit && Owner && IsValid(Owner) && !(MoveFlags & MOVECOMP_DisableBlockingOverlapDispatch))
	{
		// Handlers may destroy either side: nothing of this move runs after them.
		DispatchBlockingHit(*Owner, BlockingHit);
	}
	return bMoved || bRotated;
}

void UPrimitiveComponent::DispatchBlockingHit(AActor& Owner, const FHitResult& BlockingHit)
{
	UPrimitiveComponent* OtherComp = BlockingHit.GetComponent();
	Owner.DispatchBlockingHit(this, OtherComp, true, BlockingHit);
	if (!OtherComp || !IsValid(OtherComp))
	{
		return;
	}
	AActor* OtherOwner = OtherComp->GetOwner();
	if (OtherOwner && IsValid(OtherOwner))
	{
		OtherOwner->DispatchBlockingHit(OtherComp, this, false, ReversedHit(BlockingHit, this));
	}
}

void AActor::DispatchBlockingHit(UPrimitiveComponent* MyComp, UPrimitiveComponent* OtherComp, bool bSelfMoved,
								 const FHitResult& Hit)
{
	AActor* OtherActor = OtherComp ? OtherComp->GetOwner() : Hit.HitActor.Get();
	const FVector NormalImpulse = FVector::ZeroVector;
	NotifyHit(MyComp, OtherActor, OtherComp, bSelfMoved, Hit.ImpactPoint, Hit.ImpactNormal, NormalImpulse, Hit);
	if (!IsValid(this))
	{
		return;
	}
	OnActorHit.Broadcast(this, OtherActor, NormalImpulse, Hit);
	if (MyComp && IsValid(MyComp))
	{
		MyComp->OnComponentHit.Broadcast(MyComp, OtherActor, OtherComp, NormalImpulse, Hit);
	}
}
