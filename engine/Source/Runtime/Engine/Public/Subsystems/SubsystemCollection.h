#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/SubclassOf.h"
#include "Subsystems/Subsystem.h"

/// The subsystems of one outer. Creation order: the classes derived from the base class in the order the
/// class registry lists them (module load, then declaration order), abstract classes skipped, each created
/// only when its class default object's ShouldCreateSubsystem(Outer) agrees. InitializeDependency creates
/// (and initializes) a needed subsystem first.
class ENGINE_API FSubsystemCollectionBase
{
public:
	explicit FSubsystemCollectionBase(UClass* InBaseType);
	virtual ~FSubsystemCollectionBase();
	FSubsystemCollectionBase(const FSubsystemCollectionBase&) = delete;
	FSubsystemCollectionBase& operator=(const FSubsystemCollectionBase&) = delete;

	/// Creates and initializes the subsystems for NewOuter (no-op when already initialized).
	void Initialize(UObject* NewOuter);
	/// Deinitializes the subsystems (creation order) and forgets them.
	void Deinitialize();
	/// Creates and initializes a subsystem another one depends on; returns it (or null when refused).
	USubsystem* InitializeDependency(TSubclassOf<USubsystem> SubsystemClass);
	/// Template form of InitializeDependency.
	template <class T>
	T* InitializeDependency()
	{
		return Cast<T>(InitializeDependency(T::StaticClass()));
	}
	/// Whether Initialize has run.
	bool IsInitialized() const { return Outer != nullptr; }
	/// The outer.
	UObject* GetOuter() const { return Outer; }

	/// The subsystem of Class exactly, else the first of a derived class, or null.
	USubsystem* GetSubsystemInternal(UClass* SubsystemClass) const;
	/// Typed GetSubsystemInternal.
	template <class T>
	T* GetSubsystem(UClass* SubsystemClass) const
	{
		return static_cast<T*>(GetSubsystemInternal(SubsystemClass));
	}
	/// Every subsystem of Class (or derived), in creation order.
	template <class T>
	TArray<T*> GetSubsystemArray(UClass* SubsystemClass) const
	{
		TArray<T*> Result;
		for (USubsystem* Subsystem : Subsystems)
		{
			if (Subsystem && Subsystem->IsA(SubsystemClass))
			{
				Result.Add(static_cast<T*>(Subsystem));
			}
		}
		return Result;
	}
	/// Every subsystem in creation order.
	const TArray<USubsystem*>& GetAll() const { return Subsystems; }

private:
	USubsystem* AddAndInitializeSubsystem(UClass* SubsystemClass);

	UClass* BaseType = nullptr;
	UObject* Outer = nullptr;
	TArray<USubsystem*> Subsystems;
	TArray<UClass*> InitializingClasses;
	bool bPopulating = false;
};

/// The subsystems of one outer whose classes derive from TBaseType.
template <class TBaseType>
class FSubsystemCollection : public FSubsystemCollectionBase
{
public:
	FSubsystemCollection() : FSubsystemCollectionBase(TBaseType::StaticClass()) {}
};
