#pragma once

#include "CoreMinimal.h"
#include "NiagaraCommon.generated.h"

/// How a spawned Niagara component is pooled. The layer has no pool: AutoRelease behaves as auto-destroy on
/// completion; the manual methods keep the component until released.
UENUM(BlueprintType)
enum class ENCPoolMethod : uint8
{
	None,
	AutoRelease,
	ManualRelease,
	ManualRelease_OnComplete,
	FreeInPool,
};
