#include "WorldCollision.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Headless/CollisionQueryLog.h"
#include "Physics/PhysScene.h"
#include "Collision/WorldCollisionFilters.h"
#include "Headless/ProcessCaches.h"

const FCollisionShape FCollisionShape::LineShape;
const FCollisionQueryParams FCollisionQueryParams::DefaultQueryParam;
const FComponentQueryParams FComponentQueryParams::DefaultComponentQueryParams;
const FCollisionObjectQueryParams
	FCollisionObjectQueryParams::DefaultObjectQueryParam(FCollisionObjectQueryParams::AllObjects);
const FCollisionResponseParams FCollisionResponseParams::DefaultResponseParam;

// Query record ----------------------------------------------------------------------------------------------

namespace
{
	bool GCollisionQueryRecording = false;

	void RecordQuery(const UWorld* World, ECollisionQueryKind Kind, const FCollisionQueryParams& Params,
					 const FVector& Start, const FVector& End)
	{
		if (!GCollisionQueryRecording)
		{
			return;
		}
		FCollisionQueryRecord Record;
		Record.Kind = Kind;
		Record.TraceTag = Params.TraceTag;
		Record.Start = Start;
		Record.End = End;
		Record.World = const_cast<UWorld*>(World);
		GetCollisionQueryLog().Add(Record);
	}
} // namespace

TRenderRecordLog<FCollisionQueryRecord>& GetCollisionQueryLog()
{
	static TRenderRecordLog<FCollisionQueryRecord> Log;
	return Log;
}

void SetCollisionQueryRecording(bool bEnabled)
{
	GCollisionQueryRecording = bEnabled;
}

bool IsCollisionQueryRecording()
{
	return GCollisionQueryRecording;
}

// Parameters ------------------------------------------------------------------------------------------------

void FCollisionIgnoreList::Add(uint32 Id)
{
	if (Contains(Id))
	{
		return;
	}
	if (NumInline < InlineCapacity)
	{
		Inline[NumInline++] = Id;
		return;
	}
	Overflow.Add(Id);
}

TArray<uint32> FCollisionIgnoreList::ToArray() const
{
	TArray<uint32> Result;
	for (int32 Index = 0; Index < NumInline; ++Index)
	{
		Result.Add(Inline[Index]);
	}
	Result.Append(Overflow);
	return Result;
}

FCollisionQueryParams::FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex, const AActor* InIgnoreActor)
	: TraceTag(InTraceTag), bTraceComplex(bInTraceComplex)
{
	AddIgnoredActor(InIgnoreActor);
}

void FCollisionQueryParams::AddIgnoredActor(const AActor* Actor)
{
	if (Actor)
	{
		IgnoredActors.Add(Actor->GetUniqueID());
	}
}

void FCollisionQueryParams::AddIgnoredActors(const TArray<AActor*>& Actors)
{
	for (const AActor* Actor : Actors)
	{
		AddIgnoredActor(Actor);
	}
}

void FCollisionQueryParams::AddIgnoredActors(const TArray<const AActor*>& Actors)
{
	for (const AActor* Actor : Actors)
	{
		AddIgnoredActor(Actor);
	}
}

void FCollisionQueryParams::AddIgnoredComponent(const UPrimitiveComponent* Component)
{
	if (Component)
	{
		IgnoredComponents.Add(Component->GetUniqueID());
	}
}

void FCollisionQueryParams::AddIgnoredComponents(const TArray<UPrimitiveComponent*>& Components)
{
	for (const UPrimitiveComponent* Component : Components)
	{
		AddIgnoredComponent(Component);
	}
}

FCollisionObjectQueryParams::FCollisionObjectQueryParams(InitType QueryType)
{
	switch (QueryType)
	{
		case AllStaticObjects:
			ObjectTypesToQuery = GetStaticObjectMask();
			break;
		case AllDynamicObjects:
			ObjectTypesToQuery = GetDynamicObjectMask();
			break;
		default:
			ObjectTypesToQuery = GetStaticObjectMask() | GetDynamicObjectMask();
			break;
	}
}

FCollisionObjectQueryParams::FCollisionObjectQueryParams(const TArray<TEnumAsByte<ECollisionChannel>>& ObjectTypes)
{
	for (const TEnumAsByte<ECollisionChannel>& Channel : ObjectTypes)
	{
		AddObjectTypesToQuery(Channel.GetValue());
	}
}

int32 FCollisionObjectQueryParams::GetStaticObjectMask()
{
	return ECC_TO_BITFIELD(ECC_WorldStatic);
}

int32 FCollisionObjectQueryParams::GetDynamicObjectMask()
{
	return ECC_TO_BITFIELD(ECC_WorldDynamic) | ECC_TO_BITFIELD(ECC_Pawn) | ECC_TO_BITFIELD(ECC_PhysicsBody) |
		   ECC_TO_BITFIELD(ECC_Vehicle) | ECC_TO_BITFIELD(ECC_Destructible);
}

UPrimitiveComponent* FOverlapResult::GetComponent() const
{
	return Component.Get();
}

AActor* FOverlapResult::GetActor() const
{
	return OverlapActor.Get();
}

// Helpers ---------------------------------------------------------------------------------------------------

namespace UE::Collision
{
	void FillHitResult(FHitResult& OutHit, const FCollisionSceneHit& SceneHit, const FPhysScene& Phys,
					   const FVector& Start, const FVector& End)
	{
		OutHit = FHitResult(Start, End);
		const FCollisionQueryHit& Hit = SceneHit.Hit;
		OutHit.Time = float(Hit.Time);
		OutHit.Distance = float(Hit.Distance);
		OutHit.Location = Hit.Location;
		OutHit.ImpactPoint = Hit.ImpactPoint;
		if (!Hit.bHit)
		{
			// The engine leaves a miss at the trace end, Time 1.
			OutHit.Location = End;
			OutHit.ImpactPoint = End;
			return;
		}
		OutHit.Normal = Hit.Normal;
		OutHit.ImpactNormal = Hit.ImpactNormal;
		OutHit.PenetrationDepth = float(Hit.PenetrationDepth);
		OutHit.bStartPenetrating = Hit.bStartPenetrating;
		OutHit.bBlockingHit = SceneHit.bBlocking;
		if (UPrimitiveComponent* Component = Phys.GetComponent(SceneHit.OwnerId))
		{
			OutHit.Component = Component;
			OutHit.HitActor = Component->GetOwner();
		}
	}

	void FillOverlapResult(FOverlapResult& OutOverlap, const FCollisionSceneOverlap& SceneOverlap,
						   const FPhysScene& Phys)
	{
		OutOverlap = FOverlapResult();
		OutOverlap.bBlockingHit = SceneOverlap.bBlocking;
		if (UPrimitiveComponent* Component = Phys.GetComponent(SceneOverlap.OwnerId))
		{
			OutOverlap.Component = Component;
			OutOverlap.OverlapActor = Component->GetOwner();
		}
	}

	bool MakeQueryGeometry(const FCollisionShape& Shape, FCollisionGeometry& OutGeometry)
	{
		if (Shape.IsNearlyZero())
		{
			return false;
		}
		switch (Shape.ShapeType)
		{
			case ECollisionShape::Box:
				OutGeometry = FCollisionGeometry::MakeBox(Shape.GetBox());
				return true;
			case ECollisionShape::Capsule:
				OutGeometry = FCollisionGeometry::MakeCapsule(Shape.GetCapsuleRadius(), Shape.GetCapsuleHalfHeight());
				return true;
			default:
				OutGeometry = FCollisionGeometry::MakeSphere(Shape.GetSphereRadius());
				return true;
		}
	}

	FCollisionGeometry MakeOverlapGeometry(const FCollisionShape& Shape)
	{
		FCollisionGeometry Geometry;
		// A line shape overlaps as a point.
		return MakeQueryGeometry(Shape, Geometry) ? Geometry : FCollisionGeometry::MakeSphere(0.0);
	}
} // namespace UE::Collision

using namespace UE::Collision;

namespace
{
	template <typename FFilter>
	bool TraceSingle(const UWorld& World, FHitResult& OutHit, const FVector& Start, const FVector& End,
					 const FQuat& Rot, const FCollisionShape* Shape, const FCollisionQueryParams& Params,
					 FFilter& Filter)
	{
		const FPhysScene& Phys = *World.GetPhysicsScene();
		FCollisionGeometry Geometry;
		FCollisionSceneHit SceneHit;
		if (Shape && MakeQueryGeometry(*Shape, Geometry))
		{
			SceneHit =
				Phys.GetScene().SweepSingle(FCollisionSweepInput{Geometry, Rot.GetNormalized(), Start, End}, Filter);
		}
		else
		{
			SceneHit =
				Phys.GetScene().RaycastSingle(FCollisionRayInput{Start, End, !Params.bFindInitialOverlaps}, Filter);
		}
		FillHitResult(OutHit, SceneHit, Phys, Start, End);
		return OutHit.bBlockingHit;
	}

	template <typename FFilter>
	bool TraceMulti(const UWorld& World, TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
					const FQuat& Rot, const FCollisionShape* Shape, const FCollisionQueryParams& Params,
					FFilter& Filter)
	{
		const FPhysScene& Phys = *World.GetPhysicsScene();
		FCollisionGeometry Geometry;
		bool bBlocked = false;
		if (Shape && MakeQueryGeometry(*Shape, Geometry))
		{
			bBlocked = Phys.GetScene().SweepMulti(FCollisionSweepInput{Geometry, Rot.GetNormalized(), Start, End},
												  Filter, Phys.ScratchHits);
		}
		else
		{
			bBlocked = Phys.GetScene().RaycastMulti(FCollisionRayInput{Start, End, !Params.bFindInitialOverlaps},
													Filter, Phys.ScratchHits);
		}
		OutHits.Reset();
		for (const FCollisionSceneHit& SceneHit : Phys.ScratchHits)
		{
			FillHitResult(OutHits.AddDefaulted_GetRef(), SceneHit, Phys, Start, End);
		}
		return bBlocked;
	}

	template <typename FFilter>
	bool OverlapMulti(const UWorld& World, TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot,
					  const FCollisionShape& Shape, FFilter& Filter)
	{
		const FPhysScene& Phys = *World.GetPhysicsScene();
		const bool bBlocking = Phys.GetScene().OverlapMulti(
			MakeOverlapGeometry(Shape), FCollisionPose(Rot.GetNormalized(), Pos), Filter, Phys.ScratchOverlaps);
		OutOverlaps.Reset();
		for (const FCollisionSceneOverlap& SceneOverlap : Phys.ScratchOverlaps)
		{
			FillOverlapResult(OutOverlaps.AddDefaulted_GetRef(), SceneOverlap, Phys);
		}
		return bBlocking;
	}
} // namespace

// Line traces -----------------------------------------------------------------------------------------------

bool UWorld::LineTraceTestByChannel(const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
									const FCollisionQueryParams& Params,
									const FCollisionResponseParams& ResponseParam) const
{
	FHitResult Hit;
	return LineTraceSingleByChannel(Hit, Start, End, TraceChannel, Params, ResponseParam);
}

bool UWorld::LineTraceTestByObjectType(const FVector& Start, const FVector& End,
									   const FCollisionObjectQueryParams& ObjectQueryParams,
									   const FCollisionQueryParams& Params) const
{
	FHitResult Hit;
	return LineTraceSingleByObjectType(Hit, Start, End, ObjectQueryParams, Params);
}

bool UWorld::LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End,
									  ECollisionChannel TraceChannel, const FCollisionQueryParams& Params,
									  const FCollisionResponseParams& ResponseParam) const
{
	RecordQuery(this, ECollisionQueryKind::LineTrace, Params, Start, End);
	FChannelQueryFilter Filter(*PhysicsScene, Params, TraceChannel, ResponseParam);
	return TraceSingle(*this, OutHit, Start, End, FQuat::Identity, nullptr, Params, Filter);
}

bool UWorld::LineTraceSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End,
										 const FCollisionObjectQueryParams& ObjectQueryParams,
										 const FCollisionQueryParams& Params) const
{
	RecordQuery(this, ECollisionQueryKind::LineTrace, Params, Start, End);
	FObjectQueryFilter Filter(*PhysicsScene, Params, ObjectQueryParams);
	return TraceSingle(*this, OutHit, Start, End, FQuat::Identity, nullptr, Params, Filter);
}

bool UWorld::LineTraceMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
									 ECollisionChannel TraceChannel, const FCollisionQueryParams& Params,
									 const FCollisionResponseParams& ResponseParam) const
{
	RecordQuery(this, ECollisionQueryKind::LineTrace, Params, Start, End);
	FChannelQueryFilter Filter(*PhysicsScene, Params, TraceChannel, ResponseParam);
	return TraceMulti(*this, OutHits, Start, End, FQuat::Identity, nullptr, Params, Filter);
}

// Sweeps ----------------------------------------------------------------------------------------------------

bool UWorld::SweepTestByChannel(const FVector& Start, const FVector& End, const FQuat& Rot,
								ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
								const FCollisionQueryParams& Params,
								const FCollisionResponseParams& ResponseParam) const
{
	FHitResult Hit;
	return SweepSingleByChannel(Hit, Start, End, Rot, TraceChannel, CollisionShape, Params, ResponseParam);
}

bool UWorld::SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot,
								  ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
								  const FCollisionQueryParams& Params,
								  const FCollisionResponseParams& ResponseParam) const
{
	RecordQuery(this, ECollisionQueryKind::Sweep, Params, Start, End);
	FChannelQueryFilter Filter(*PhysicsScene, Params, TraceChannel, ResponseParam);
	return TraceSingle(*this, OutHit, Start, End, Rot, &CollisionShape, Params, Filter);
}

bool UWorld::SweepSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot,
									 const FCollisionObjectQueryParams& ObjectQueryParams,
									 const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params) const
{
	RecordQuery(this, ECollisionQueryKind::Sweep, Params, Start, End);
	FObjectQueryFilter Filter(*PhysicsScene, Params, ObjectQueryParams);
	return TraceSingle(*this, OutHit, Start, End, Rot, &CollisionShape, Params, Filter);
}

bool UWorld::SweepMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
								 const FQuat& Rot, ECollisionChannel TraceChannel,
								 const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params,
								 const FCollisionResponseParams& ResponseParam) const
{
	RecordQuery(this, ECollisionQueryKind::Sweep, Params, Start, End);
	FChannelQueryFilter Filter(*PhysicsScene, Params, TraceChannel, ResponseParam);
	return TraceMulti(*this, OutHits, Start, End, Rot, &CollisionShape, Params, Filter);
}

// Overlaps --------------------------------------------------------------------------------------------------

bool UWorld::OverlapBlockingTestByChannel(const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel,
										  const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params,
										  const FCollisionResponseParams& ResponseParam) const
{
	RecordQuery(this, ECollisionQueryKind::Overlap, Params, Pos, Pos);
	FChannelQueryFilter Filter(*PhysicsScene, Params, TraceChannel, ResponseParam);
	return PhysicsScene->GetScene().OverlapAny(MakeOverlapGeometry(CollisionShape),
											   FCollisionPose(Rot.GetNormalized(), Pos), Filter, true);
}

bool UWorld::OverlapAnyTestByChannel(const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel,
									 const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params,
									 const FCollisionResponseParams& ResponseParam) const
{
	RecordQuery(this, ECollisionQueryKind::Overlap, Params, Pos, Pos);
	FChannelQueryFilter Filter(*PhysicsScene, Params, TraceChannel, ResponseParam);
	return PhysicsScene->GetScene().OverlapAny(MakeOverlapGeometry(CollisionShape),
											   FCollisionPose(Rot.GetNormalized(), Pos), Filter, false);
}

bool UWorld::OverlapAnyTestByObjectType(const FVector& Pos, const FQuat& Rot,
										const FCollisionObjectQueryParams& ObjectQueryParams,
										const FCollisionShape& CollisionShape,
										const FCollisionQueryParams& Params) const
{
	RecordQuery(this, ECollisionQueryKind::Overlap, Params, Pos, Pos);
	FObjectQueryFilter Filter(*PhysicsScene, Params, ObjectQueryParams);
	return PhysicsScene->GetScene().OverlapAny(MakeOverlapGeometry(CollisionShape),
											   FCollisionPose(Rot.GetNormalized(), Pos), Filter, false);
}

bool UWorld::OverlapMultiByChannel(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot,
								   ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
								   const FCollisionQueryParams& Params,
								   const FCollisionResponseParams& ResponseParam) const
{
	RecordQuery(this, ECollisionQueryKind::Overlap, Params, Pos, Pos);
	FChannelQueryFilter Filter(*PhysicsScene, Params, TraceChannel, ResponseParam);
	return OverlapMulti(*this, OutOverlaps, Pos, Rot, CollisionShape, Filter);
}

bool UWorld::OverlapMultiByObjectType(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot,
									  const FCollisionObjectQueryParams& ObjectQueryParams,
									  const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params) const
{
	RecordQuery(this, ECollisionQueryKind::Overlap, Params, Pos, Pos);
	FObjectQueryFilter Filter(*PhysicsScene, Params, ObjectQueryParams);
	OverlapMulti(*this, OutOverlaps, Pos, Rot, CollisionShape, Filter);
	return OutOverlaps.Num() > 0;
}

namespace
{
	// Part of the one reset of the layer (FProcessCaches::ResetAll).
	FProcessCacheReset GCollisionQueryRecordsReset(TEXT("CollisionQueryRecords"),
												   []()
												   {
													   SetCollisionQueryRecording(false);
													   GetCollisionQueryLog().Reset();
												   });
} // namespace
