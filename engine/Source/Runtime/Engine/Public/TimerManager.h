#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/TimerHandle.h"
#include "Templates/Function.h"
#include "UObject/WeakObjectPtrTemplates.h"

class UObject;
class UWorld;

/// Timers of one world (or of a game instance), running on dilated world time.
///
/// Rules, as the engine's:
/// - SetTimer with a rate <= 0 clears the handle's timer and invalidates the handle.
/// - A timer never fires inside SetTimer. A timer set before the manager has ticked in the current frame
///   (actor and component ticks, BeginPlay) counts from the time of that frame's timer tick; one set after
///   (timer callbacks themselves, later tick groups) counts from the current timer time.
/// - A timer fires when the timer time is strictly greater than its expiry time.
/// - A looping timer that expired several periods in one long frame fires once per elapsed period
///   in that frame; its next expiry keeps the original phase.
/// - Clearing, pausing or re-arming a timer (also the one executing) from inside a callback is safe: a
///   cleared timer stops its catch-up calls; a re-armed handle names the new timer.
/// - A timer bound to an object that is gone is skipped and removed.
/// - Timers do not run while the world is paused.
class ENGINE_API FTimerManager
{
public:
	FTimerManager();
	~FTimerManager();
	FTimerManager(const FTimerManager&) = delete;
	FTimerManager& operator=(const FTimerManager&) = delete;

	/// Calls InObj->InTimerMethod after InFirstDelay (< 0: InRate) and then every InRate seconds when looping.
	template <class UserClass>
	void SetTimer(FTimerHandle& InOutHandle, UserClass* InObj, void (UserClass::*InTimerMethod)(), float InRate,
				  bool InbLoop = false, float InFirstDelay = -1.f)
	{
		InternalSetTimer(InOutHandle, FTimerDelegate::CreateUObject(InObj, InTimerMethod), InRate, InbLoop,
						 InFirstDelay, InObj);
	}
	/// Const-method form of SetTimer.
	template <class UserClass>
	void SetTimer(FTimerHandle& InOutHandle, UserClass* InObj, void (UserClass::*InTimerMethod)() const, float InRate,
				  bool InbLoop = false, float InFirstDelay = -1.f)
	{
		InternalSetTimer(InOutHandle, FTimerDelegate::CreateUObject(InObj, InTimerMethod), InRate, InbLoop,
						 InFirstDelay, InObj);
	}
	/// Calls a delegate (an object binding is skipped once its object is gone).
	void SetTimer(FTimerHandle& InOutHandle, FTimerDelegate const& InDelegate, float InRate, bool InbLoop,
				  float InFirstDelay = -1.f);
	/// Calls a function (never skipped for a dead object: it holds none).
	void SetTimer(FTimerHandle& InOutHandle, TFunction<void(void)>&& Callback, float InRate, bool InbLoop,
				  float InFirstDelay = -1.f);
	/// Calls the delegate at the next timer tick; returns its handle.
	FTimerHandle SetTimerForNextTick(FTimerDelegate const& InDelegate);
	/// Calls the function at the next timer tick; returns its handle.
	FTimerHandle SetTimerForNextTick(TFunction<void(void)>&& Callback);
	/// Calls InObj->InTimerMethod at the next timer tick.
	template <class UserClass>
	FTimerHandle SetTimerForNextTick(UserClass* InObj, void (UserClass::*InTimerMethod)())
	{
		FTimerHandle Handle;
		InternalSetTimer(Handle, FTimerDelegate::CreateUObject(InObj, InTimerMethod), 0.f, false, 0.f, InObj, true);
		return Handle;
	}

	/// Clears the timer and invalidates the handle (no-op for an unknown handle).
	void ClearTimer(FTimerHandle& InHandle);
	/// Clears every timer bound to Object (delegates bound to it). O(timers).
	void ClearAllTimersForObject(const void* Object);
	/// Pauses a timer: its remaining time is kept.
	void PauseTimer(FTimerHandle InHandle);
	/// Resumes a paused timer.
	void UnPauseTimer(FTimerHandle InHandle);

	/// Whether the timer exists and is not paused (pending and executing timers count).
	bool IsTimerActive(FTimerHandle InHandle) const;
	/// Whether the timer exists and is paused.
	bool IsTimerPaused(FTimerHandle InHandle) const;
	/// Whether the timer is set but not yet counting (it starts at the next timer tick).
	bool IsTimerPending(FTimerHandle InHandle) const;
	/// Whether the handle names a timer (active, pending or paused).
	bool TimerExists(FTimerHandle InHandle) const;
	/// The timer's rate in seconds, or -1 when it does not exist.
	float GetTimerRate(FTimerHandle InHandle) const;
	/// Seconds since the timer last fired (or was set), or -1 when it does not exist.
	float GetTimerElapsed(FTimerHandle InHandle) const;
	/// Seconds until the timer fires, or -1 when it does not exist.
	float GetTimerRemaining(FTimerHandle InHandle) const;

	/// Advances the timer time by DeltaTime and fires expired timers. Once per frame (see BeginFrame).
	void Tick(float DeltaTime);
	/// Starts a new frame: the next Tick may run, and timers set until then are pending.
	void BeginFrame();
	/// The timer time: the sum of the deltas passed to Tick, in seconds.
	double GetTimerTime() const { return InternalTime; }
	/// The number of timers (any state). For tests.
	int32 GetNumTimers() const;
	/// Removes every timer.
	void ClearAllTimers();

private:
	enum class ETimerStatus : uint8
	{
		Pending,
		Active,
		Paused,
		Executing,
	};

	struct FTimerData
	{
		uint64 Serial = 0;
		FTimerDelegate Delegate;
		TFunction<void(void)> Function;
		/// The bound object, when the delegate is an object binding; the timer is dropped once it is gone.
		TWeakObjectPtr<UObject> BoundObjectWeak;
		/// The bound object's address, for ClearAllTimersForObject.
		const void* BoundObject = nullptr;
		/// Whether the timer needs its object alive to fire.
		bool bRequiresObject = false;
		float Rate = 0.f;
		bool bLoop = false;
		ETimerStatus Status = ETimerStatus::Pending;
		/// Active: the timer time of expiry. Pending/paused: the seconds remaining.
		double ExpireTime = 0.0;
		/// Status to return to when unpaused.
		ETimerStatus StatusBeforePause = ETimerStatus::Active;
		bool bCleared = false;
	};

	void InternalSetTimer(FTimerHandle& InOutHandle, FTimerData&& Data, float InRate, bool InbLoop, float InFirstDelay);
	void InternalSetTimer(FTimerHandle& InOutHandle, FTimerDelegate const& InDelegate, float InRate, bool InbLoop,
						  float InFirstDelay, const UObject* InObject = nullptr, bool bNextTick = false);
	FTimerData* FindTimer(FTimerHandle InHandle);
	const FTimerData* FindTimer(FTimerHandle InHandle) const;
	void RemoveTimer(uint64 Serial);
	bool IsBindingAlive(const FTimerData& Data) const;

	/// Timers by creation order (the firing order among timers of equal expiry).
	TArray<FTimerData*> Timers;
	/// Timers removed while a callback may still reference them; freed at the end of Tick.
	TArray<FTimerData*> Graveyard;
	uint64 NextSerial = 1;
	double InternalTime = 0.0;
	bool bTickedThisFrame = false;
	bool bInTick = false;
	uint64 ExecutingSerial = 0;
};
