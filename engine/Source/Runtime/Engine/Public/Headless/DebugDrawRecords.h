#pragma once

#include "CoreMinimal.h"
#include "Headless/RenderRecordLog.h"
#include "UObject/WeakObjectPtrTemplates.h"

class UWorld;

/// Which DrawDebug helper made a record.
enum class EDebugDrawKind : uint8
{
	Line,
	Point,
	DirectionalArrow,
	Box,
	Sphere,
	Capsule,
	String,
	FlushPersistent,
};

/// One debug drawing call.
struct FDebugDrawRecord
{
	EDebugDrawKind Kind = EDebugDrawKind::Line;
	TWeakObjectPtr<const UWorld> World;
	/// Line start, point, centre or text location.
	FVector A = FVector(0.0, 0.0, 0.0);
	/// Line or arrow end; box extent.
	FVector B = FVector(0.0, 0.0, 0.0);
	/// Radius, point size or arrow size; capsule radius.
	float Size = 0.f;
	/// Capsule half height.
	float HalfHeight = 0.f;
	FColor Color = FColor::White;
	bool bPersistent = false;
	float LifeTime = -1.f;
	/// The text of a string.
	FString Text;
};

/// The process-wide record of debug drawing (the most recent 4096), for tests.
class ENGINE_API FDebugDrawRecords
{
public:
	/// The calls since the last reset, oldest first.
	static const TRenderRecordLog<FDebugDrawRecord>& Get();
	/// Forgets every call.
	static void Reset();
	/// Appends one call (the helpers call this).
	static void Add(const FDebugDrawRecord& Record);
};
