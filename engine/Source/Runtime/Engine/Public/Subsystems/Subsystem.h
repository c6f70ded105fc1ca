#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "Subsystem.generated.h"

class FSubsystemCollectionBase;

/// An object with the lifetime of its outer (a world, a game instance), created for every non-abstract
/// subclass whose class default object agrees (ShouldCreateSubsystem).
UCLASS(Abstract)
class ENGINE_API USubsystem : public UObject
{
	GENERATED_BODY()

public:
	USubsystem();

	/// Asked on the class default object: whether to create an instance for Outer. Default true.
	virtual bool ShouldCreateSubsystem(UObject* Outer) const { return true; }
	/// Called once after creation, in creation order.
	virtual void Initialize(FSubsystemCollectionBase& Collection) {}
	/// Called once when the outer goes away, in creation order.
	virtual void Deinitialize() {}
	/// Whether Initialize has run and Deinitialize has not.
	bool IsInitialized() const { return bInitialized; }

private:
	friend class FSubsystemCollectionBase;
	bool bInitialized = false;
};
