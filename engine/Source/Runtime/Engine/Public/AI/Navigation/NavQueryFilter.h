#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"

/// What a navigation query may pass through. The layer builds one walkable area, so every filter passes all of it;
/// the type exists so that queries take the engine's filter argument.
class ENGINE_API FNavigationQueryFilter
{
public:
	virtual ~FNavigationQueryFilter() = default;
};

/// A filter shared between queries; null means the nav data's default filter.
typedef TSharedPtr<const FNavigationQueryFilter, ESPMode::ThreadSafe> FSharedConstNavQueryFilter;
