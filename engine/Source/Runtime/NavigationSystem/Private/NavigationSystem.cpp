/*
 * Builds one nav mesh per world from level collision and routes navigation queries to it. Build
 * runs at begin play and on demand: it merges the bounds volumes, measures the AI pawns, collects
 * blocking shapes as boxes and hands them to an ARecastNavMesh, which becomes MainNavData only if
 * it ends up with polygons. Projection, random point and path queries use the nav data they are
 * given or else MainNavData, and report failure when both are null.
 */
#include "NavigationSystem.h"

#include "Headless/Collision/CollisionGeometry.h"
#include "Components/BoxComponent.h"
#include "Components/PrimitiveComponent.h"
#include "EngineUtils.h"
#include "GameFramework/Controller.h"
#include "GameFramework/PawnMovementComponent.h"
#include "UObject/Class.h"
#include "GameFramework/Pawn.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavMesh/RecastNavMesh.h"
#include "NavigationPath.h"

namespace
{
	/// Whether a component's collision goes into the nav mesh: it may affect navigation, collides, blocks pawns
	/// and belongs to level geometry (not to a pawn, a nav bounds volume or nav data).
	bool AffectsNavigation(const UPrimitiveComponent& Component)
	{
		const AActor* Owner = Component.GetOwner();
		if (Owner == nullptr || !IsValid(Owner) || Owner->IsPendingKillPending() || Owner->IsA<APawn>() ||
			Owner->IsA<ANavMeshBoundsVolume>() || Owner->IsA<ANavigationData>())
		{
			return false;
		}
		// Only a full block of the pawn channel counts, so a trigger that merely overlaps pawns
		// adds no obstacle.
		return Component.IsRegistered() && Component.bCanEverAffectNavigation && Component.IsCollisionEnabled() &&
			   Component.GetCollisionResponseToChannel(ECC_Pawn) == ECR_Block;
	}

	void AddShape(FNavMeshInputGeometry& Geometry, const FCollisionGeometry& Shape, const FCollisionPose& Pose)
	{
		switch (Shape.Type)
		{
		case ECollisionGeometryType::Box:
			Geometry.AddBox(Pose.Location, Shape.BoxHalfExtent, Pose.Rotation);
			break;
		case ECollisionGeometryType::Capsule:
			// Rounded shapes go in as their boxes: the agent radius rounds the walkable edge around them anyway.
			Geometry.AddBox(Pose.Location, FVector(Shape.Radius, Shape.Radius, Shape.HalfHeight), Pose.Rotation);
			break;
		// Other types are treated as spheres: a cube of half size Radius, left unrotated because
		// turning a sphere changes nothing. Radius 50 gives a cube 100 cm wide.
		default:
			Geometry.AddBox(Pose.Location, FVector(Shape.Radius), FQuat::Identity);
			break;
		}
	}
} // namespace

UNavigationSystemV1* UNavigationSystemV1::GetNavigationSystem(UObject* WorldContextObject)
{
	return GetCurrent<UNavigationSystemV1>(static_cast<const UObject*>(WorldContextObject));
}

bool UNavigationSystemV1::DoesSupportWorldType(const EWorldType::Type WorldType) const
{
	return WorldType == EWorldType::Game || WorldType == EWorldType::PIE;
}

ANavigationData* UNavigationSystemV1::GetDefaultNavDataInstance(FNavigationSystem::ECreateIfMissing CreateNewIfNoneFound)
{
	return MainNavData;
}

void UNavigationSystemV1::OnWorldBeginPlay(UWorld& InWorld)
{
	Super::OnWorldBeginPlay(InWorld);
	Build();
}

void UNavigationSystemV1::Deinitialize()
{
	MainNavData = nullptr;
	Super::Deinitialize();
}

void UNavigationSystemV1::Build()
{
	UWorld* World = GetWorld();
	if (World == nullptr || World->IsTearingDown())
	{
		return;
	}
	// Counted before the bounds check, so a build that finds no volume still counts.
	++BuildCount;

	// ForceInit leaves the box invalid until a volume is added, which the check after the loop
	// relies on. The volumes merge into one enclosing box: X ranges 0 to 100 and 300 to 400 give 0
	// to 400, gap included.
	FBox Bounds(ForceInit);
	for (TActorIterator<ANavMeshBoundsVolume> It(World); It; ++It)
	{
		if (UBoxComponent* Brush = It->GetBrushComponent())
		{
			Bounds += Brush->Bounds.GetBox();
		}
	}
	if (!Bounds.IsValid)
	{
		// No bounds, no nav data: queries fail and AI moves fall back to whatever their callers do without it.
		if (MainNavData != nullptr)
		{
			MainNavData->Destroy();
			MainNavData = nullptr;
		}
		return;
	}

	FNavMeshInputGeometry Geometry;
	// -1 marks a dimension that no agent has supplied. Each maximum is kept separately, so agents
	// of radius 40, height 100 and radius 30, height 180 yield 40 and 180, a size neither of them
	// has.
	float AgentRadius = -1.f;
	float AgentHeight = -1.f;
	float AgentStep = -1.f;
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		AActor* Actor = *It;
		// The controller class alone qualifies a pawn, whether or not a controller possesses it
		// and wherever it stands relative to the bounds.
		if (const APawn* Pawn = Cast<APawn>(Actor); Pawn != nullptr && Pawn->AIControllerClass != nullptr)
		{
			if (const UNavMovementComponent* Movement = Cast<UNavMovementComponent>(Pawn->GetMovementComponent()))
			{
				const FNavAgentProperties& Props = Movement->GetNavAgentPropertiesRef();
				if (Props.IsValid())
				{
					AgentRadius = FMath::Max(AgentRadius, Props.AgentRadius);
					AgentHeight = FMath::Max(AgentHeight, Props.AgentHeight);
					AgentStep = FMath::Max(AgentStep, Props.AgentStepHeight);
				}
			}
		}
		for (UActorComponent* Component : Actor->GetComponents())
		{
			const UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
			if (Primitive == nullptr || !AffectsNavigation(*Primitive))
			{
				continue;
			}
			FCollisionGeometry Shape;
			FCollisionPose Pose;
			if (!Primitive->GetCollisionGeometry(Shape, Pose))
			{
				continue;
			}
			FVector Min;
			FVector Max;
			CollisionComputeBounds(Shape, Pose, Min, Max);
			// Tests the shape's axis-aligned bounds; a shape that straddles the edge is added
			// whole and left to BuildFromGeometry to clip.
			if (!Bounds.Intersect(FBox(Min, Max)))
			{
				continue;
			}
			AddShape(Geometry, Shape, Pose);
		}
	}

	// A mesh from an earlier build is rebuilt in place; an actor is spawned only when there is
	// none to reuse.
	ARecastNavMesh* NavMesh = Cast<ARecastNavMesh>(MainNavData);
	if (NavMesh == nullptr)
	{
		FActorSpawnParameters Params;
		Params.Name = FName(TEXT("RecastNavMesh-Default"));
		Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
		NavMesh = World->SpawnActor<ARecastNavMesh>(ARecastNavMesh::StaticClass(), FVector::ZeroVector,
													 FRotator::ZeroRotator, Params);
		if (NavMesh == nullptr)
		{
			return;
		}
	}
	// Fallbacks come from the class defaults and not from NavMesh, because a reused mesh still
	// holds the agent size of its last build.
	const ARecastNavMesh* Defaults = ARecastNavMesh::StaticClass()->GetDefaultObject<ARecastNavMesh>();
	NavMesh->AgentRadius = AgentRadius >= 0.f ? AgentRadius : Defaults->AgentRadius;
	NavMesh->AgentHeight = AgentHeight >= 0.f ? AgentHeight : Defaults->AgentHeight;
	NavMesh->AgentMaxStepHeight = AgentStep >= 0.f ? AgentStep : Defaults->AgentMaxStepHeight;
	NavMesh->BuildFromGeometry(Geometry, Bounds);
	// A build that yields no walkable polygon leaves the world without nav data, as the engine's would.
	MainNavData = NavMesh->HasNavMesh() ? NavMesh : nullptr;
	// Destroying the empty mesh means the next build that finds bounds spawns a fresh actor.
	if (MainNavData == nullptr)
	{
		NavMesh->Destroy();
	}
}

bool UNavigationSystemV1::ProjectPointToNavigation(const FVector& Point, FNavLocation& OutLocation,
												   const FVector& Extent, const ANavigationData* NavData,
												   FSharedConstNavQueryFilter QueryFilter) const
{
	const ANavigationData* Data = ResolveNavData(NavData);
	return Data != nullptr && Data->ProjectPoint(Point, OutLocation, Extent, QueryFilter);
}

bool UNavigationSystemV1::GetRandomReachablePointInRadius(const FVector& Origin, float Radius,
														  FNavLocation& ResultLocation, ANavigationData* NavData,
														  FSharedConstNavQueryFilter QueryFilter) const
{
	const ANavigationData* Data = ResolveNavData(NavData);
	return Data != nullptr && Data->GetRandomReachablePointInRadius(Origin, Radius, ResultLocation, QueryFilter);
}

bool UNavigationSystemV1::GetRandomPointInNavigableRadius(const FVector& Origin, float Radius,
														  FNavLocation& ResultLocation, ANavigationData* NavData,
														  FSharedConstNavQueryFilter QueryFilter) const
{
	const ANavigationData* Data = ResolveNavData(NavData);
	return Data != nullptr && Data->GetRandomPointInNavigableRadius(Origin, Radius, ResultLocation, QueryFilter);
}

FPathFindingResult UNavigationSystemV1::FindPathSync(FPathFindingQuery Query, EPathFindingMode::Type Mode)
{
	// The weak pointer also reads null once its nav data has been destroyed, as a rebuild can do,
	// so such a query falls back to the main data.
	const ANavigationData* Data = Query.NavData.Get();
	if (Data == nullptr)
	{
		Data = MainNavData;
	}
	if (Data == nullptr)
	{
		return FPathFindingResult(ENavigationQueryResult::Error);
	}
	return Data->FindPath(Query);
}

UNavigationPath* UNavigationSystemV1::FindPathToLocationSynchronously(UObject* WorldContextObject,
																	  const FVector& PathStart, const FVector& PathEnd,
																	  AActor* PathfindingContext,
																	  TSubclassOf<UNavigationQueryFilter> FilterClass)
{
	UNavigationSystemV1* NavSys = GetNavigationSystem(WorldContextObject);
	if (NavSys == nullptr)
	{
		return nullptr;
	}
	// Null is returned only when there is no navigation system. A missing mesh or a failed search
	// yields an object without a path, whose IsValid is false.
	UNavigationPath* Result = NewObject<UNavigationPath>(NavSys);
	if (ANavigationData* Data = NavSys->GetDefaultNavDataInstance())
	{
		// The query keeps its default of allowing partial paths, so callers that need to reach the
		// exact goal must also check IsPartial.
		const FPathFindingResult Found =
			NavSys->FindPathSync(FPathFindingQuery(PathfindingContext, *Data, PathStart, PathEnd));
		if (Found.IsSuccessful())
		{
			Result->SetPath(Found.Path);
		}
	}
	return Result;
}
