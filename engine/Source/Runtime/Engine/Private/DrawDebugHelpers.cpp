#include "DrawDebugHelpers.h"

#include "Engine/World.h"
#include "Headless/DebugDrawRecords.h"
#include "Headless/ProcessCaches.h"

namespace
{
	TRenderRecordLog<FDebugDrawRecord>& DrawLog()
	{
		static TRenderRecordLog<FDebugDrawRecord> Log;
		return Log;
	}

	void Record(const UWorld* World, EDebugDrawKind Kind, const FVector& A, const FVector& B, float Size,
				const FColor& Color, bool bPersistent, float LifeTime)
	{
		if (!World)
		{
			return;
		}
		FDebugDrawRecord Entry;
		Entry.Kind = Kind;
		Entry.World = World;
		Entry.A = A;
		Entry.B = B;
		Entry.Size = Size;
		Entry.Color = Color;
		Entry.bPersistent = bPersistent;
		Entry.LifeTime = LifeTime;
		DrawLog().Add(Entry);
	}

	// Part of the one reset of the layer (FProcessCaches::ResetAll).
	FProcessCacheReset GDebugDrawRecordsReset(TEXT("DebugDrawRecords"), []() { DrawLog().Reset(); });
} // namespace

const TRenderRecordLog<FDebugDrawRecord>& FDebugDrawRecords::Get()
{
	return DrawLog();
}

void FDebugDrawRecords::Reset()
{
	DrawLog().Reset();
}

void FDebugDrawRecords::Add(const FDebugDrawRecord& Entry)
{
	DrawLog().Add(Entry);
}

void DrawDebugLine(const UWorld* InWorld, FVector const& LineStart, FVector const& LineEnd, FColor const& Color,
				   bool bPersistentLines, float LifeTime, uint8 DepthPriority, float Thickness)
{
	Record(InWorld, EDebugDrawKind::Line, LineStart, LineEnd, Thickness, Color, bPersistentLines, LifeTime);
}

void DrawDebugPoint(const UWorld* InWorld, FVector const& Position, float Size, FColor const& PointColor,
					bool bPersistentLines, float LifeTime, uint8 DepthPriority)
{
	Record(InWorld, EDebugDrawKind::Point, Position, Position, Size, PointColor, bPersistentLines, LifeTime);
}

void DrawDebugDirectionalArrow(const UWorld* InWorld, FVector const& LineStart, FVector const& LineEnd, float ArrowSize,
							   FColor const& Color, bool bPersistentLines, float LifeTime, uint8 DepthPriority,
							   float Thickness)
{
	Record(InWorld, EDebugDrawKind::DirectionalArrow, LineStart, LineEnd, ArrowSize, Color, bPersistentLines, LifeTime);
}

void DrawDebugBox(const UWorld* InWorld, FVector const& Center, FVector const& Extent, FColor const& Color,
				  bool bPersistentLines, float LifeTime, uint8 DepthPriority, float Thickness)
{
	Record(InWorld, EDebugDrawKind::Box, Center, Extent, Thickness, Color, bPersistentLines, LifeTime);
}

void DrawDebugSphere(const UWorld* InWorld, FVector const& Center, float Radius, int32 Segments, FColor const& Color,
					 bool bPersistentLines, float LifeTime, uint8 DepthPriority, float Thickness)
{
	Record(InWorld, EDebugDrawKind::Sphere, Center, Center, Radius, Color, bPersistentLines, LifeTime);
}

void DrawDebugCapsule(const UWorld* InWorld, FVector const& Center, float HalfHeight, float Radius,
					  const FQuat& Rotation, FColor const& Color, bool bPersistentLines, float LifeTime,
					  uint8 DepthPriority, float Thickness)
{
	if (!InWorld)
	{
		return;
	}
	FDebugDrawRecord Entry;
	Entry.Kind = EDebugDrawKind::Capsule;
	Entry.World = InWorld;
	Entry.A = Center;
	Entry.B = Rotation.GetUpVector();
	Entry.Size = Radius;
	Entry.HalfHeight = HalfHeight;
	Entry.Color = Color;
	Entry.bPersistent = bPersistentLines;
	Entry.LifeTime = LifeTime;
	DrawLog().Add(Entry);
}

void DrawDebugString(const UWorld* InWorld, FVector const& TextLocation, const FString& Text, AActor* TestBaseActor,
					 FColor const& TextColor, float Duration, bool bDrawShadow, float FontScale)
{
	if (!InWorld)
	{
		return;
	}
	FDebugDrawRecord Entry;
	Entry.Kind = EDebugDrawKind::String;
	Entry.World = InWorld;
	Entry.A = TextLocation;
	Entry.Color = TextColor;
	Entry.LifeTime = Duration;
	Entry.Text = Text;
	DrawLog().Add(Entry);
}

void FlushPersistentDebugLines(const UWorld* InWorld)
{
	Record(InWorld, EDebugDrawKind::FlushPersistent, FVector(0.0, 0.0, 0.0), FVector(0.0, 0.0, 0.0), 0.f, FColor::White,
		   false, 0.f);
}
