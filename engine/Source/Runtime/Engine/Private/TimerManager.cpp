#include "TimerManager.h"

#include "UObject/Object.h"

FString FTimerHandle::ToString() const
{
	return FString::Printf(TEXT("%llu"), (unsigned long long)Handle);
}

FTimerManager::FTimerManager() = default;

FTimerManager::~FTimerManager()
{
	ClearAllTimers();
	for (FTimerData* Data : Graveyard)
	{
		delete Data;
	}
	Graveyard.Empty();
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, FTimerDelegate const& InDelegate, float InRate, bool InbLoop,
							 float InFirstDelay)
{
	InternalSetTimer(InOutHandle, InDelegate, InRate, InbLoop, InFirstDelay, nullptr, false);
}

void FTimerManager::SetTimer(FTimerHandle& InOutHandle, TFunction<void(void)>&& Callback, float InRate, bool InbLoop,
							 float InFirstDelay)
{
	FTimerData Data;
	Data.Function = MoveTemp(Callback);
	InternalSetTimer(InOutHandle, MoveTemp(Data), InRate, InbLoop, InFirstDelay);
}

FTimerHandle FTimerManager::SetTimerForNextTick(FTimerDelegate const& InDelegate)
{
	FTimerHandle Handle;
	InternalSetTimer(Handle, InDelegate, 0.f, false, 0.f, nullptr, true);
	return Handle;
}

FTimerHandle FTimerManager::SetTimerForNextTick(TFunction<void(void)>&& Callback)
{
	FTimerHandle Handle;
	FTimerData Data;
	Data.Function = MoveTemp(Callback);
	// A next-tick timer has no rate: it fires once at the next timer tick.
	ClearTimer(Handle);
	Data.Serial = NextSerial++;
	Data.Rate = 0.f;
	Data.bLoop = false;
	// Active at the current time: the next timer tick's advance makes it expire.
	Data.ExpireTime = InternalTime;
	Data.Status = ETimerStatus::Active;
	Timers.Add(new FTimerData(MoveTemp(Data)));
	Handle.Handle = Timers.Last()->Serial;
	return Handle;
}

void FTimerManager::InternalSetTimer(FTimerHandle& InOutHandle, FTimerDelegate const& InDelegate, float InRate,
									 bool InbLoop, float InFirstDelay, const UObject* InObject, bool bNextTick)
{
	FTimerData Data;
	Data.Delegate = InDelegate;
	const UObject* BoundObject = InObject ? InObject : InDelegate.GetUObject();
	if (BoundObject)
	{
		Data.BoundObjectWeak = const_cast<UObject*>(BoundObject);
		Data.BoundObject = BoundObject;
		Data.bRequiresObject = true;
	}
	else
	{
		Data.BoundObject = InDelegate.GetObjectForTimerManager();
	}
	if (bNextTick)
	{
		ClearTimer(InOutHandle);
		Data.Serial = NextSerial++;
		Data.Status = ETimerStatus::Active;
		Data.ExpireTime = InternalTime;
		Timers.Add(new FTimerData(MoveTemp(Data)));
		InOutHandle.Handle = Timers.Last()->Serial;
		return;
	}
	InternalSetTimer(InOutHandle, MoveTemp(Data), InRate, InbLoop, InFirstDelay);
}

void FTimerManager::InternalSetTimer(FTimerHandle& InOutHandle, FTimerData&& Data, float InRate, bool InbLoop,
									 float InFirstDelay)
{
	// Setting a timer on a handle replaces its timer; a rate <= 0 only clears, as in the engine.
	ClearTimer(InOutHandle);
	if (!(InRate > 0.f))
	{
		return;
	}
	const float FirstDelay = InFirstDelay >= 0.f ? InFirstDelay : InRate;
	Data.Serial = NextSerial++;
	Data.Rate = InRate;
	Data.bLoop = InbLoop;
	if (bTickedThisFrame)
	{
		Data.Status = ETimerStatus::Active;
		Data.ExpireTime = InternalTime + FirstDelay;
	}
	else
	{
		// Counted from this frame's timer tick: ExpireTime holds the delay until then.
		Data.Status = ETimerStatus::Pending;
		Data.ExpireTime = FirstDelay;
	}
	Timers.Add(new FTimerData(MoveTemp(Data)));
	InOutHandle.Handle = Timers.Last()->Serial;
}

FTimerManager::FTimerData* FTimerManager::FindTimer(FTimerHandle InHandle)
{
	if (!InHandle.IsValid())
	{
		return nullptr;
	}
	for (FTimerData* Data : Timers)
	{
		if (Data->Serial == InHandle.Handle && !Data->bCleared)
		{
			return Data;
		}
	}
	return nullptr;
}

const FTimerManager::FTimerData* FTimerManager::FindTimer(FTimerHandle InHandle) const
{
	return const_cast<FTimerManager*>(this)->FindTimer(InHandle);
}

void FTimerManager::RemoveTimer(uint64 Serial)
{
	for (int32 Index = 0; Index < Timers.Num(); ++Index)
	{
		if (Timers[Index]->Serial == Serial)
		{
			FTimerData* Data = Timers[Index];
			Data->bCleared = true;
			Timers.RemoveAt(Index);
			// The executing timer's data may still be in use by the caller's stack: free it after the tick.
			if (bInTick)
			{
				Graveyard.Add(Data);
			}
			else
			{
				delete Data;
			}
			return;
		}
	}
}

void FTimerManager::ClearTimer(FTimerHandle& InHandle)
{
	if (FTimerData* Data = FindTimer(InHandle))
	{
		RemoveTimer(Data->Serial);
	}
	InHandle.Invalidate();
}

void FTimerManager::ClearAllTimersForObject(const void* Object)
{
	if (!Object)
	{
		return;
	}
	TArray<uint64> ToRemove;
	for (FTimerData* Data : Timers)
	{
		if (Data->BoundObject == Object)
		{
			ToRemove.Add(Data->Serial);
		}
	}
	for (uint64 Serial : ToRemove)
	{
		RemoveTimer(Serial);
	}
}

void FTimerManager::ClearAllTimers()
{
	while (Timers.Num() > 0)
	{
		RemoveTimer(Timers[0]->Serial);
	}
}

void FTimerManager::PauseTimer(FTimerHandle InHandle)
{
	FTimerData* Data = FindTimer(InHandle);
	if (!Data || Data->Status == ETimerStatus::Paused)
	{
		return;
	}
	if (Data->Status == ETimerStatus::Active || Data->Status == ETimerStatus::Executing)
	{
		Data->ExpireTime = FMath::Max(Data->ExpireTime - InternalTime, 0.0);
		Data->StatusBeforePause = ETimerStatus::Active;
	}
	else
	{
		Data->StatusBeforePause = ETimerStatus::Pending;
	}
	Data->Status = ETimerStatus::Paused;
}

void FTimerManager::UnPauseTimer(FTimerHandle InHandle)
{
	FTimerData* Data = FindTimer(InHandle);
	if (!Data || Data->Status != ETimerStatus::Paused)
	{
		return;
	}
	if (bTickedThisFrame)
	{
		Data->ExpireTime += InternalTime;
		Data->Status = ETimerStatus::Active;
	}
	else
	{
		Data->Status = ETimerStatus::Pending;
	}
}

bool FTimerManager::IsTimerActive(FTimerHandle InHandle) const
{
	const FTimerData* Data = FindTimer(InHandle);
	return Data && Data->Status != ETimerStatus::Paused;
}

bool FTimerManager::IsTimerPaused(FTimerHandle InHandle) const
{
	const FTimerData* Data = FindTimer(InHandle);
	return Data && Data->Status == ETimerStatus::Paused;
}

bool FTimerManager::IsTimerPending(FTimerHandle InHandle) const
{
	const FTimerData* Data = FindTimer(InHandle);
	return Data && Data->Status == ETimerStatus::Pending;
}

bool FTimerManager::TimerExists(FTimerHandle InHandle) const
{
	return FindTimer(InHandle) != nullptr;
}

float FTimerManager::GetTimerRate(FTimerHandle InHandle) const
{
	const FTimerData* Data = FindTimer(InHandle);
	return Data ? Data->Rate : -1.f;
}

float FTimerManager::GetTimerRemaining(FTimerHandle InHandle) const
{
	const FTimerData* Data = FindTimer(InHandle);
	if (!Data)
	{
		return -1.f;
	}
	if (Data->Status == ETimerStatus::Active || Data->Status == ETimerStatus::Executing)
	{
		return (float)(Data->ExpireTime - InternalTime);
	}
	return (float)Data->ExpireTime;
}

float FTimerManager::GetTimerElapsed(FTimerHandle InHandle) const
{
	const FTimerData* Data = FindTimer(InHandle);
	if (!Data)
	{
		return -1.f;
	}
	return Data->Rate - GetTimerRemaining(InHandle);
}

int32 FTimerManager::GetNumTimers() const
{
	return Timers.Num();
}

bool FTimerManager::IsBindingAlive(const FTimerData& Data) const
{
	if (Data.Function)
	{
		return true;
	}
	if (Data.bRequiresObject && !Data.BoundObjectWeak.IsValid())
	{
		return false;
	}
	return Data.Delegate.IsBound();
}

void FTimerManager::BeginFrame()
{
	bTickedThisFrame = false;
}

void FTimerManager::Tick(float DeltaTime)
{
	if (bTickedThisFrame || bInTick)
	{
		return;
	}
	bInTick = true;
	InternalTime += DeltaTime;

	for (;;)
	{
		// The earliest expired active timer; ties fire in creation order.
		FTimerData* Top = nullptr;
		for (FTimerData* Data : Timers)
		{
			if (Data->Status == ETimerStatus::Active && InternalTime > Data->ExpireTime &&
				(!Top || Data->ExpireTime < Top->ExpireTime))
			{
				Top = Data;
			}
		}
		if (!Top)
		{
			break;
		}
		const uint64 Serial = Top->Serial;
		if (!IsBindingAlive(*Top))
		{
			RemoveTimer(Serial);
			continue;
		}
		const int32 CallCount =
			(Top->bLoop && Top->Rate > 0.f) ? (int32)((InternalTime - Top->ExpireTime) / Top->Rate) + 1 : 1;
		Top->Status = ETimerStatus::Executing;
		ExecutingSerial = Serial;
		for (int32 CallIndex = 0; CallIndex < CallCount; ++CallIndex)
		{
			if (Top->Function)
			{
				// Copy: the callback may re-arm or clear its own timer.
				TFunction<void(void)> Function = Top->Function;
				Function();
			}
			else
			{
				FTimerDelegate Delegate = Top->Delegate;
				Delegate.ExecuteIfBound();
			}
			// Stop when the callback cleared, paused or replaced the timer.
			if (Top->bCleared || Top->Status != ETimerStatus::Executing || !IsBindingAlive(*Top))
			{
				break;
			}
		}
		ExecutingSerial = 0;
		if (Top->bCleared)
		{
			continue;
		}
		if (Top->Status == ETimerStatus::Executing)
		{
			if (Top->bLoop && IsBindingAlive(*Top))
			{
				Top->ExpireTime += CallCount * (double)Top->Rate;
				Top->Status = ETimerStatus::Active;
			}
			else
			{
				RemoveTimer(Serial);
			}
		}
	}

	bTickedThisFrame = true;
	// Timers set before this tick (pending) count from now.
	for (FTimerData* Data : Timers)
	{
		if (Data->Status == ETimerStatus::Pending)
		{
			Data->ExpireTime += InternalTime;
			Data->Status = ETimerStatus::Active;
		}
	}
	bInTick = false;
	for (FTimerData* Data : Graveyard)
	{
		delete Data;
	}
	Graveyard.Empty();
}
