#pragma once

#include "CoreMinimal.h"
#include "AI/Navigation/NavQueryFilter.h"
#include "AI/Navigation/NavigationTypes.h"
#include "GameFramework/Actor.h"
#include "Templates/SharedPointer.h"
#include "NavigationData.generated.h"

class ANavigationData;

/// How a navigation query ended.
namespace ENavigationQueryResult
{
	enum Type
	{
		Invalid,
		Error,
		Fail,
		Success,
	};
} // namespace ENavigationQueryResult

/// A path found on navigation data: its corners from start to end (straight segments between them).
class NAVIGATIONSYSTEM_API FNavigationPath
{
public:
	/// The corners, start first.
	TArray<FNavPathPoint>& GetPathPoints() { return PathPoints; }
	const TArray<FNavPathPoint>& GetPathPoints() const { return PathPoints; }
	/// True when the path has at least two corners.
	bool IsValid() const { return bIsReady && PathPoints.Num() > 1; }
	/// True when the goal could not be reached and the path ends at the reachable point nearest to it.
	bool IsPartial() const { return bIsPartial; }
	void SetIsPartial(bool bPartial) { bIsPartial = bPartial; }
	void MarkReady() { bIsReady = true; }
	/// Length along the corners, cm.
	FVector::FReal GetLength() const;
	/// The last corner (zero for an empty path).
	FVector GetEndLocation() const { return PathPoints.Num() > 0 ? PathPoints.Last().Location : FVector::ZeroVector; }

protected:
	TArray<FNavPathPoint> PathPoints;
	bool bIsPartial = false;
	bool bIsReady = false;
};

typedef TSharedPtr<FNavigationPath, ESPMode::ThreadSafe> FNavPathSharedPtr;

/// A path query: from where to where on which nav data, with which filter.
struct NAVIGATIONSYSTEM_API FPathFindingQuery
{
	/// Who asks (for context; unused by the layer).
	TWeakObjectPtr<const UObject> Owner;
	/// The nav data to search; none fails the query.
	TWeakObjectPtr<const ANavigationData> NavData;
	FVector StartLocation = FVector::ZeroVector;
	FVector EndLocation = FVector::ZeroVector;
	/// Null: the nav data's default filter.
	FSharedConstNavQueryFilter QueryFilter;
	/// Whether a path toward an unreachable goal may end at the nearest reachable point. Default true.
	bool bAllowPartialPaths = true;

	FPathFindingQuery() = default;
	FPathFindingQuery(const UObject* InOwner, const ANavigationData& InNavData, const FVector& Start,
					  const FVector& End, FSharedConstNavQueryFilter SourceQueryFilter = nullptr);
	FPathFindingQuery& SetAllowPartialPaths(bool bAllow)
	{
		bAllowPartialPaths = bAllow;
		return *this;
	}
};

/// The answer to a path query.
struct NAVIGATIONSYSTEM_API FPathFindingResult
{
	FNavPathSharedPtr Path;
	ENavigationQueryResult::Type Result = ENavigationQueryResult::Invalid;

	FPathFindingResult() = default;
	explicit FPathFindingResult(ENavigationQueryResult::Type InResult) : Result(InResult) {}
	bool IsSuccessful() const { return Result == ENavigationQueryResult::Success; }
	bool IsPartial() const { return IsSuccessful() && Path && Path->IsPartial(); }
};

/**
 * Navigation data of one agent size in a world: answers projections, paths and random points. The base holds
 * nothing and fails every query; the nav mesh (ARecastNavMesh) is the one kind the layer builds.
 */
UCLASS(Abstract, NotPlaceable)
class NAVIGATIONSYSTEM_API ANavigationData : public AActor
{
	GENERATED_BODY()

public:
	ANavigationData();

	/// Extent of the box a projection searches when its caller gives none, cm (half sizes). Default (50, 50, 250).
	UPROPERTY(EditAnywhere, Category = Query)
	FVector DefaultQueryExtent = FVector(50.0, 50.0, 250.0);

	/// The query extent the data uses for INVALID_NAVEXTENT.
	FVector GetConfigAgentQueryExtent() const { return DefaultQueryExtent; }
	/// The nearest point of the data to Point inside the box Point ± Extent; false when there is none.
	virtual bool ProjectPoint(const FVector& Point, FNavLocation& OutLocation, const FVector& Extent,
							  FSharedConstNavQueryFilter Filter = nullptr, const UObject* Querier = nullptr) const
	{
		return false;
	}
	/// A path for Query (straight corners); a failed result without a path when none exists.
	virtual FPathFindingResult FindPath(const FPathFindingQuery& Query) const
	{
		return FPathFindingResult(ENavigationQueryResult::Fail);
	}
	/// A random point reachable from Origin along the data within Radius of it (draws through FMath::Rand).
	virtual bool GetRandomReachablePointInRadius(const FVector& Origin, float Radius, FNavLocation& OutResult,
												 FSharedConstNavQueryFilter Filter = nullptr,
												 const UObject* Querier = nullptr) const
	{
		return false;
	}
	/// A random point of the data within Radius of Origin, reachable or not (draws through FMath::Rand).
	virtual bool GetRandomPointInNavigableRadius(const FVector& Origin, float Radius, FNavLocation& OutResult,
												 FSharedConstNavQueryFilter Filter = nullptr,
												 const UObject* Querier = nullptr) const
	{
		return false;
	}
};
