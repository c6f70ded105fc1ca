#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Headless/RenderRecordLog.h"

class UWorld;

/// Which kind of world query a record is.
enum class ECollisionQueryKind : uint8
{
	/// LineTrace* queries.
	LineTrace,
	/// Sweep* queries.
	Sweep,
	/// Overlap* queries.
	Overlap,
	/// A component's own swept move (not recorded: moves are not queries of game code).
	ComponentSweep
};

/// One world query, as game code issued it.
struct FCollisionQueryRecord
{
	/// What kind of query.
	ECollisionQueryKind Kind = ECollisionQueryKind::LineTrace;
	/// The query parameters' trace tag.
	FName TraceTag;
	/// Start (overlaps: the position), world cm.
	FVector Start = FVector::ZeroVector;
	/// End (overlaps: the position), world cm.
	FVector End = FVector::ZeroVector;
	/// The world queried (null when gone).
	TWeakObjectPtr<UWorld> World;
};

/// The process-wide record of world queries, oldest first (bounded: see TRenderRecordLog). Filled only while
/// recording is on, so that the many traces of play cost nothing extra; tests turn it on and reset it.
ENGINE_API TRenderRecordLog<FCollisionQueryRecord>& GetCollisionQueryLog();
/// Turns the query record on or off (default off).
ENGINE_API void SetCollisionQueryRecording(bool bEnabled);
/// Whether queries are being recorded.
ENGINE_API bool IsCollisionQueryRecording();
