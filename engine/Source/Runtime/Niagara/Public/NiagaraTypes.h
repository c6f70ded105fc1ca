#pragma once

#include "CoreMinimal.h"
#include "NiagaraTypes.generated.h"

/// The run state of a Niagara system instance.
UENUM(BlueprintType)
enum class ENiagaraExecutionState : uint32
{
	/// Running and spawning.
	Active,
	/// Running without spawning: completing after a Deactivate.
	Inactive,
	/// Clearing its particles, then inactive.
	InactiveClear,
	/// Finished; nothing runs.
	Complete,
	/// Not running at all (no system instance, or no asset).
	Disabled,
	Num UMETA(Hidden),
};

/// The type a user parameter was written with.
UENUM()
enum class ENiagaraUserParameterType : uint8
{
	Bool,
	Int,
	Float,
	Vec2,
	Vec3,
	Vec4,
	LinearColor,
	Quat,
	Position,
	Texture,
	Material,
	Object,
	Actor,
};
