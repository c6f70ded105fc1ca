#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "EngineBaseTypes.generated.h"

class UObject;
class ULevel;
class UWorld;
class AActor;
class UActorComponent;

/// What kind of update a level tick performs.
enum ELevelTick
{
	/// Only the clocks advance; nothing ticks.
	LEVELTICK_TimeOnly = 0,
	/// Only viewports update (unused headless).
	LEVELTICK_ViewportsOnly = 1,
	/// Everything ticks: tick groups, timers, subsystems.
	LEVELTICK_All = 2,
	/// The world is paused: only functions that tick even when paused run.
	LEVELTICK_PauseTick = 3,
};

/// How a travel URL combines with the current one.
enum ETravelType
{
	/// The URL replaces the current one (OpenLevel).
	TRAVEL_Absolute,
	/// Partial (carries name, options; same as absolute here).
	TRAVEL_Partial,
	/// Relative to the current URL (same as absolute here).
	TRAVEL_Relative,
	TRAVEL_MAX,
};

/// The phases of a frame a tick function can run in, in frame order.
/// A frame runs PrePhysics, StartPhysics, DuringPhysics, EndPhysics, PostPhysics, then timers, tickable
/// world subsystems and camera managers, then PostUpdateWork and LastDemotable.
UENUM(BlueprintType)
enum ETickingGroup : int
{
	/// Before physics: the default for actors.
	TG_PrePhysics UMETA(DisplayName = "Pre Physics"),
	/// Physics starts (engine-internal; still ticked in order).
	TG_StartPhysics UMETA(Hidden, DisplayName = "Start Physics"),
	/// In parallel with physics: the default for components.
	TG_DuringPhysics UMETA(DisplayName = "During Physics"),
	/// Physics ends (engine-internal; still ticked in order).
	TG_EndPhysics UMETA(Hidden, DisplayName = "End Physics"),
	/// After physics.
	TG_PostPhysics UMETA(DisplayName = "Post Physics"),
	/// After the camera update.
	TG_PostUpdateWork UMETA(DisplayName = "Post Update Work"),
	/// Last group of the frame.
	TG_LastDemotable UMETA(Hidden, DisplayName = "Last Demotable"),
	/// Not a group of its own here: functions registered during a frame first run on the next frame.
	TG_NewlySpawned UMETA(Hidden, DisplayName = "Newly Spawned"),
	TG_MAX UMETA(Hidden),
};

struct FTickFunction;

/// A tick function another one waits for (same frame, same or earlier group).
struct ENGINE_API FTickPrerequisite
{
	/// The object owning the prerequisite function; the link is ignored once the object is gone.
	TWeakObjectPtr<UObject> PrerequisiteObject;
	/// The function to wait for (valid while PrerequisiteObject lives).
	FTickFunction* PrerequisiteTickFunction = nullptr;

	FTickPrerequisite() = default;
	FTickPrerequisite(UObject* InObject, FTickFunction& InFunction);

	/// The prerequisite function, or null when its object is gone.
	FTickFunction* Get() const;
};

/// One function a world calls every frame (or every TickInterval seconds) in its tick group.
/// Registered functions run in registration order within their group, except that a function runs
/// after its prerequisites; a prerequisite in a later group moves the dependent into that group.
/// A function registered during a frame first runs on the next frame.
struct ENGINE_API FTickFunction
{
	/// The group this function runs in. Default TG_PrePhysics.
	TEnumAsByte<ETickingGroup> TickGroup = TG_PrePhysics;
	/// Unused: kept for the engine's field set. Default TG_PrePhysics.
	TEnumAsByte<ETickingGroup> EndTickGroup = TG_PrePhysics;
	/// Runs even while the world is paused. Default false.
	uint8 bTickEvenWhenPaused : 1;
	/// Whether this function may ever tick; false means it is never registered. Default false.
	uint8 bCanEverTick : 1;
	/// Whether the function is enabled when it is registered. Default true.
	uint8 bStartWithTickEnabled : 1;
	/// Accepted and ignored (single process, no dedicated server). Default true.
	uint8 bAllowTickOnDedicatedServer : 1;
	/// Accepted and ignored (headless; ticks always run in order on the game thread). Default false.
	uint8 bRunOnAnyThread : 1;
	/// Seconds between ticks; 0 ticks every frame. The delta passed is the time since the last tick. Default 0.
	float TickInterval = 0.f;

	FTickFunction();
	FTickFunction(const FTickFunction&) = delete;
	FTickFunction& operator=(const FTickFunction&) = delete;
	virtual ~FTickFunction();

	/// Called by the world in the function's group. DeltaTime is dilated seconds since its last tick.
	virtual void ExecuteTick(float DeltaTime, ELevelTick TickType) = 0;
	/// A short description for diagnostics.
	virtual FString DiagnosticMessage() { return TEXT("TickFunction"); }

	/// Adds this function to the world of the level (no-op when already registered or bCanEverTick is false).
	void RegisterTickFunction(ULevel* Level);
	/// Removes this function from its world's tick list (safe while ticking).
	void UnRegisterTickFunction();
	/// Whether the function is in a world's tick list.
	bool IsTickFunctionRegistered() const { return RegisteredWorld != nullptr; }
	/// Enables or disables ticking (kept across registration). O(1).
	void SetTickFunctionEnable(bool bInEnabled);
	/// Whether the function is enabled: as last set, else bStartWithTickEnabled.
	bool IsTickFunctionEnabled() const
	{
		return TickEnabledState < 0 ? (bool)bStartWithTickEnabled : TickEnabledState > 0;
	}
	/// Makes this function run after TargetFunction in each frame (TargetObject owns TargetFunction).
	void AddPrerequisite(UObject* TargetObject, FTickFunction& TargetFunction);
	/// Removes a prerequisite added by AddPrerequisite.
	void RemovePrerequisite(UObject* TargetObject, FTickFunction& TargetFunction);
	/// The prerequisites, in the order added.
	const TArray<FTickPrerequisite>& GetPrerequisites() const { return Prerequisites; }
	/// Sets TickInterval; the next tick comes after at most the new interval.
	void UpdateTickIntervalAndCoolDown(float NewTickInterval);
	/// Sets the tick group.
	void SetTickGroup(ETickingGroup InGroup) { TickGroup = InGroup; }

private:
	friend class FWorldTickList;
	TArray<FTickPrerequisite> Prerequisites;
	UWorld* RegisteredWorld = nullptr;
	/// -1: never set (bStartWithTickEnabled decides), 0: disabled, 1: enabled.
	int8 TickEnabledState = -1;
	/// Registered while the world's tick groups were running: waits to be queued after the running group.
	bool bAwaitingSpawnQueue = false;
	/// The frame in which a newly spawned function was queued, and the group it starts in that frame.
	uint64 SpawnQueueFrame = 0;
	ETickingGroup SpawnStartGroup = TG_PrePhysics;
	/// Order of registration in the world (the order inside a group).
	uint64 RegistrationSerial = 0;
	/// Seconds until an interval function runs again.
	float Cooldown = 0.f;
	/// World time of the function's last run, or a negative value before the first run.
	double LastTickTime = -1.0;
	/// The last frame this function ran (guards against double runs through prerequisites).
	uint64 LastRunFrame = 0;
	/// Set while the function's prerequisites are being resolved (cycle guard).
	bool bVisiting = false;
};

/// The tick function of an actor: calls AActor::TickActor.
struct ENGINE_API FActorTickFunction : public FTickFunction
{
	/// The actor to tick.
	AActor* Target = nullptr;

	virtual void ExecuteTick(float DeltaTime, ELevelTick TickType) override;
	virtual FString DiagnosticMessage() override;
};

/// The tick function of a component: calls UActorComponent::TickComponent.
struct ENGINE_API FActorComponentTickFunction : public FTickFunction
{
	/// The component to tick.
	UActorComponent* Target = nullptr;

	virtual void ExecuteTick(float DeltaTime, ELevelTick TickType) override;
	virtual FString DiagnosticMessage() override;
};
