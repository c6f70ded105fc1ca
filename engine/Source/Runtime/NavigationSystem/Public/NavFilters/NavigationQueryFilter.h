#pragma once

#include "CoreMinimal.h"
#include "AI/Navigation/NavQueryFilter.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "NavigationQueryFilter.generated.h"

class ANavigationData;

/// A filter class that move requests and queries may name. The layer has one walkable area, so every class stands
/// for the nav data's default filter.
UCLASS(Abstract)
class NAVIGATIONSYSTEM_API UNavigationQueryFilter : public UObject
{
	GENERATED_BODY()

public:
	/// The shared filter of FilterClass for NavData: the default filter (null) in this layer.
	static FSharedConstNavQueryFilter GetQueryFilter(const ANavigationData& NavData, const UObject* Querier,
													 TSubclassOf<UNavigationQueryFilter> FilterClass)
	{
		return nullptr;
	}
};
