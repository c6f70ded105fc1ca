#pragma once

#include "CoreMinimal.h"

class AActor;
class UWorld;

/*
 * Debug drawing. Headless, nothing is drawn: every call with a world is recorded (Headless/DebugDrawRecords.h) so
 * a diagnostic can be checked; calls without a world do nothing. Durations and depth priorities are held only.
 */

/// A line from LineStart to LineEnd.
ENGINE_API void DrawDebugLine(const UWorld* InWorld, FVector const& LineStart, FVector const& LineEnd,
							  FColor const& Color, bool bPersistentLines = false, float LifeTime = -1.f,
							  uint8 DepthPriority = 0, float Thickness = 0.f);
/// A point of Size pixels.
ENGINE_API void DrawDebugPoint(const UWorld* InWorld, FVector const& Position, float Size, FColor const& PointColor,
							   bool bPersistentLines = false, float LifeTime = -1.f, uint8 DepthPriority = 0);
/// A line with an arrow head of ArrowSize at LineEnd.
ENGINE_API void DrawDebugDirectionalArrow(const UWorld* InWorld, FVector const& LineStart, FVector const& LineEnd,
										  float ArrowSize, FColor const& Color, bool bPersistentLines = false,
										  float LifeTime = -1.f, uint8 DepthPriority = 0, float Thickness = 0.f);
/// An axis-aligned box of half size Extent.
ENGINE_API void DrawDebugBox(const UWorld* InWorld, FVector const& Center, FVector const& Extent, FColor const& Color,
							 bool bPersistentLines = false, float LifeTime = -1.f, uint8 DepthPriority = 0,
							 float Thickness = 0.f);
/// A wire sphere of Segments segments.
ENGINE_API void DrawDebugSphere(const UWorld* InWorld, FVector const& Center, float Radius, int32 Segments,
								FColor const& Color, bool bPersistentLines = false, float LifeTime = -1.f,
								uint8 DepthPriority = 0, float Thickness = 0.f);
/// A wire capsule.
ENGINE_API void DrawDebugCapsule(const UWorld* InWorld, FVector const& Center, float HalfHeight, float Radius,
								 const FQuat& Rotation, FColor const& Color, bool bPersistentLines = false,
								 float LifeTime = -1.f, uint8 DepthPriority = 0, float Thickness = 0.f);
/// A text at a location (relative to TestBaseActor when given).
ENGINE_API void DrawDebugString(const UWorld* InWorld, FVector const& TextLocation, const FString& Text,
								AActor* TestBaseActor = nullptr, FColor const& TextColor = FColor::White,
								float Duration = -1.f, bool bDrawShadow = false, float FontScale = 1.f);
/// Removes persistent lines (recorded as a flush).
ENGINE_API void FlushPersistentDebugLines(const UWorld* InWorld);
