/*
 * Measures paths, fills in path queries, and mirrors a found path's corners into the plain array
 * that UNavigationPath exposes.
 */
#include "NavigationData.h"

#include "NavigationPath.h"

FVector::FReal FNavigationPath::GetLength() const
{
	FVector::FReal Length = 0.0;
	// Each corner pairs with the one before it, so a path of zero or one corner measures 0.
	for (int32 Index = 1; Index < PathPoints.Num(); ++Index)
	{
		Length += FVector::Dist(PathPoints[Index - 1].Location, PathPoints[Index].Location);
	}
	return Length;
}

FPathFindingQuery::FPathFindingQuery(const UObject* InOwner, const ANavigationData& InNavData, const FVector& Start,
									 const FVector& End, FSharedConstNavQueryFilter SourceQueryFilter)
	: Owner(InOwner), NavData(&InNavData), StartLocation(Start), EndLocation(End), QueryFilter(SourceQueryFilter)
{
}

ANavigationData::ANavigationData()
{
	PrimaryActorTick.bCanEverTick = false;
}

void UNavigationPath::SetPath(FNavPathSharedPtr NewPath)
{
	SharedPath = NewPath;
	// Cleared first, so a null NewPath leaves no corners of the previous path behind.
	PathPoints.Empty();
	if (SharedPath.IsValid())
	{
		for (const FNavPathPoint& Point : SharedPath->GetPathPoints())
		{
			PathPoints.Add(Point.Location);
		}
	}
}
