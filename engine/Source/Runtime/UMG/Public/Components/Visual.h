#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "Visual.generated.h"

/// Base of everything in a widget tree: widgets and the slots that place them.
UCLASS(Abstract)
class UMG_API UVisual : public UObject
{
	GENERATED_BODY()

public:
	/// Drops the underlying (Slate) widgets this object built; children too when bReleaseChildren.
	virtual void ReleaseSlateResources(bool bReleaseChildren) {}
};
