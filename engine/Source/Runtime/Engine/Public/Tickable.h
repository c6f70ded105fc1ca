#pragma once

#include "CoreMinimal.h"

/// A stat id (statistics are not collected headless).
struct TStatId
{
};
#define STATGROUP_Tickables 0
#define RETURN_QUICK_DECLARE_CYCLE_STAT(StatId, GroupId) return TStatId()
#define DECLARE_CYCLE_STAT(CounterName, StatId, GroupId)
#define SCOPE_CYCLE_COUNTER(Stat)
#define QUICK_SCOPE_CYCLE_COUNTER(Stat)

class UWorld;

/// When a tickable object ticks.
enum class ETickableTickType : uint8
{
	/// IsTickable is asked every frame.
	Conditional,
	/// Always ticks.
	Always,
	/// Never ticks.
	Never,
};

/// An object ticked once per frame by the engine: the ones with a world (GetTickableGameObjectWorld) inside
/// that world's tick after the timers, the others after the world tick. Registration order is tick order.
class ENGINE_API FTickableGameObject
{
public:
	/// Registers the object (ticks from the next frame).
	FTickableGameObject();
	/// Unregisters the object.
	virtual ~FTickableGameObject();

	/// Per-frame update with the dilated step of the world (or the engine step).
	virtual void Tick(float DeltaTime) = 0;
	/// A stat id (statistics are not collected).
	virtual TStatId GetStatId() const = 0;
	/// When to tick. Default Conditional.
	virtual ETickableTickType GetTickableTickType() const { return ETickableTickType::Conditional; }
	/// Whether to tick now (Conditional). Default true.
	virtual bool IsTickable() const { return true; }
	/// Whether to tick while the world is paused. Default false.
	virtual bool IsTickableWhenPaused() const { return false; }
	/// Whether to tick in the editor. Default false.
	virtual bool IsTickableInEditor() const { return false; }
	/// The world this object ticks with, or null for the engine tick.
	virtual UWorld* GetTickableGameObjectWorld() const { return nullptr; }

	/// Ticks every registered object whose world is World (null: world-less objects) with DeltaSeconds.
	static void TickObjects(UWorld* World, bool bIsPaused, float DeltaSeconds);
	/// The number of registered objects. For tests.
	static int32 GetNumTickableObjects();
};
