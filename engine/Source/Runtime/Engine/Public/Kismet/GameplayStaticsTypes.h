#pragma once

#include "CoreMinimal.h"
#include "GameplayStaticsTypes.generated.h"

/// Which part of a suggested projectile path is checked against the world.
UENUM()
namespace ESuggestProjVelocityTraceOption
{
	enum Type : int
	{
		/// No trace: the pure ballistic answer.
		DoNotTrace,
		/// Trace the whole arc (accepted; the layer answers without tracing).
		TraceFullPath,
		/// Trace while rising (accepted; the layer answers without tracing).
		OnlyTraceWhileAscending,
	};
}
