#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "TimerHandle.generated.h"

/// The delegate a timer calls.
DECLARE_DELEGATE(FTimerDelegate);

/// Names one timer of a timer manager. A default handle is invalid; a cleared timer's handle is invalidated.
USTRUCT(BlueprintType)
struct ENGINE_API FTimerHandle
{
	GENERATED_BODY()

	FTimerHandle() = default;

	/// Whether the handle was ever set (it may still name a timer that has since finished).
	bool IsValid() const { return Handle != 0; }
	/// Makes the handle name no timer.
	void Invalidate() { Handle = 0; }

	bool operator==(const FTimerHandle& Other) const { return Handle == Other.Handle; }
	bool operator!=(const FTimerHandle& Other) const { return Handle != Other.Handle; }

	/// Text for logs.
	FString ToString() const;

private:
	friend class FTimerManager;
	/// Serial number of the timer; 0 = none.
	uint64 Handle = 0;
};
