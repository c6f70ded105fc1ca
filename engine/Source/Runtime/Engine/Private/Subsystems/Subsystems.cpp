#include "Subsystems/Subsystem.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Subsystems/GameInstanceSubsystem.h"
#include "Subsystems/SubsystemCollection.h"
#include "Subsystems/WorldSubsystem.h"
#include "UObject/Class.h"
#include "UObject/UObjectHash.h"

USubsystem::USubsystem() = default;

FSubsystemCollectionBase::FSubsystemCollectionBase(UClass* InBaseType) : BaseType(InBaseType) {}

FSubsystemCollectionBase::~FSubsystemCollectionBase() = default;

void FSubsystemCollectionBase::Initialize(UObject* NewOuter)
{
	if (Outer || !NewOuter || !BaseType)
	{
		return;
	}
	Outer = NewOuter;
	bPopulating = true;
	TArray<UClass*> Classes;
	GetDerivedClasses(BaseType, Classes, true);
	for (UClass* Class : Classes)
	{
		AddAndInitializeSubsystem(Class);
	}
	bPopulating = false;
}

USubsystem* FSubsystemCollectionBase::AddAndInitializeSubsystem(UClass* SubsystemClass)
{
	if (!SubsystemClass || SubsystemClass->HasAnyClassFlags(CLASS_Abstract) || !SubsystemClass->IsChildOf(BaseType))
	{
		return nullptr;
	}
	if (USubsystem* Existing = GetSubsystemInternal(SubsystemClass))
	{
		if (Existing->GetClass() == SubsystemClass)
		{
			return Existing;
		}
	}
	if (InitializingClasses.Contains(SubsystemClass))
	{
		return nullptr;
	}
	const USubsystem* Default = Cast<USubsystem>(SubsystemClass->GetDefaultObject());
	if (!Default || !Default->ShouldCreateSubsystem(Outer))
	{
		return nullptr;
	}
	USubsystem* Subsystem = NewObject<USubsystem>(Outer, SubsystemClass);
	if (!Subsystem)
	{
		return nullptr;
	}
	Subsystems.Add(Subsystem);
	InitializingClasses.Add(SubsystemClass);
	Subsystem->Initialize(*this);
	Subsystem->bInitialized = true;
	InitializingClasses.Remove(SubsystemClass);
	return Subsystem;
}

USubsystem* FSubsystemCollectionBase::InitializeDependency(TSubclassOf<USubsystem> SubsystemClass)
{
	if (!Outer)
	{
		return nullptr;
	}
	UClass* Class = SubsystemClass.Get();
	if (USubsystem* Existing = GetSubsystemInternal(Class))
	{
		return Existing;
	}
	return AddAndInitializeSubsystem(Class);
}

void FSubsystemCollectionBase::Deinitialize()
{
	const TArray<USubsystem*> ToDeinitialize = Subsystems;
	for (USubsystem* Subsystem : ToDeinitialize)
	{
		if (Subsystem && Subsystem->bInitialized)
		{
			Subsystem->Deinitialize();
			Subsystem->bInitialized = false;
		}
	}
	for (USubsystem* Subsystem : ToDeinitialize)
	{
		if (IsValid(Subsystem))
		{
			Subsystem->MarkAsGarbage();
		}
	}
	Subsystems.Empty();
	Outer = nullptr;
}

USubsystem* FSubsystemCollectionBase::GetSubsystemInternal(UClass* SubsystemClass) const
{
	if (!SubsystemClass)
	{
		return nullptr;
	}
	for (USubsystem* Subsystem : Subsystems)
	{
		if (Subsystem && Subsystem->GetClass() == SubsystemClass)
		{
			return Subsystem;
		}
	}
	for (USubsystem* Subsystem : Subsystems)
	{
		if (Subsystem && Subsystem->IsA(SubsystemClass))
		{
			return Subsystem;
		}
	}
	return nullptr;
}

// World subsystems ------------------------------------------------------------------------------------------

UWorldSubsystem::UWorldSubsystem() = default;

UWorld* UWorldSubsystem::GetWorld() const
{
	return Cast<UWorld>(GetOuter());
}

UWorld& UWorldSubsystem::GetWorldRef() const
{
	UWorld* World = GetWorld();
	check(World);
	return *World;
}

bool UWorldSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
	const UWorld* World = Cast<UWorld>(Outer);
	return World && DoesSupportWorldType((EWorldType::Type)World->WorldType.GetValue());
}

bool UWorldSubsystem::DoesSupportWorldType(const EWorldType::Type WorldType) const
{
	return WorldType == EWorldType::Game || WorldType == EWorldType::Editor || WorldType == EWorldType::PIE;
}

UTickableWorldSubsystem::UTickableWorldSubsystem() = default;

UWorld* UTickableWorldSubsystem::GetTickableGameObjectWorld() const
{
	return GetWorld();
}

ETickableTickType UTickableWorldSubsystem::GetTickableTickType() const
{
	return IsTemplate() ? ETickableTickType::Never : ETickableTickType::Conditional;
}

bool UTickableWorldSubsystem::IsTickable() const
{
	return IsInitialized() && IsValid(this);
}

void UTickableWorldSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
	Super::Initialize(Collection);
}

void UTickableWorldSubsystem::Deinitialize()
{
	Super::Deinitialize();
}

// Game instance subsystems ----------------------------------------------------------------------------------

UGameInstanceSubsystem::UGameInstanceSubsystem() = default;

UGameInstance* UGameInstanceSubsystem::GetGameInstance() const
{
	return Cast<UGameInstance>(GetOuter());
}

UWorld* UGameInstanceSubsystem::GetWorld() const
{
	const UGameInstance* GameInstance = GetGameInstance();
	return GameInstance ? GameInstance->GetWorld() : nullptr;
}
