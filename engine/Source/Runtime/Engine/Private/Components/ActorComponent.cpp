#include "Components/ActorComponent.h"

#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Headless/AssetFiles.h"

namespace
{
	// Components are placed or spawned, never loaded from an asset file: the asset loader refuses a file naming one
	// before anything is constructed.
	const bool GComponentsAreNotAssets = (FAssetFiles::AddNonAssetBaseClass(TEXT("ActorComponent")), true);
} // namespace

UActorComponent::UActorComponent()
	: bAutoActivate(false), bIsEditorOnly(false), bWantsInitializeComponent(false), bAutoRegister(true),
	  bTickInEditor(false), bIsActive(false)
{
	PrimaryComponentTick.TickGroup = TG_DuringPhysics;
	PrimaryComponentTick.bCanEverTick = false;
	PrimaryComponentTick.bStartWithTickEnabled = true;
	PrimaryComponentTick.Target = this;

	// Components join their actor at construction, so GetComponents sees default subobjects in creation order.
	OwnerPrivate = GetTypedOuter<AActor>();
	if (OwnerPrivate)
	{
		OwnerPrivate->AddOwnedComponent(this);
	}
}

AActor* UActorComponent::GetOwner() const
{
	return OwnerPrivate;
}

UWorld* UActorComponent::GetWorld() const
{
	if (WorldPrivate)
	{
		return WorldPrivate;
	}
	if (OwnerPrivate)
	{
		return OwnerPrivate->GetWorld();
	}
	return UObject::GetWorld();
}

ULevel* UActorComponent::GetComponentLevel() const
{
	return OwnerPrivate ? OwnerPrivate->GetLevel() : GetTypedOuter<ULevel>();
}

bool UActorComponent::ComponentHasTag(FName Tag) const
{
	return Tag != NAME_None && ComponentTags.Contains(Tag);
}

void UActorComponent::BeginPlay()
{
	bHasBegunPlay = true;
}

void UActorComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	bHasBegunPlay = false;
	RegisterAllComponentTickFunctions(false);
}

void UActorComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
}

void UActorComponent::OnRegister() {}

void UActorComponent::OnUnregister() {}

void UActorComponent::InitializeComponent()
{
	bHasBeenInitialized = true;
}

void UActorComponent::UninitializeComponent()
{
	bHasBeenInitialized = false;
}

void UActorComponent::OnComponentCreated() {}

void UActorComponent::OnComponentDestroyed(bool bDestroyingHierarchy) {}

void UActorComponent::RegisterComponent()
{
	UWorld* World = OwnerPrivate ? OwnerPrivate->GetWorld() : GetWorld();
	RegisterComponentWithWorld(World);
}

void UActorComponent::RegisterComponentWithWorld(UWorld* InWorld)
{
	if (bRegistered || !InWorld || bIsBeingDestroyed || !IsValid(this) || IsTemplate() || InWorld->IsTearingDown())
	{
		return;
	}
	if (OwnerPrivate && OwnerPrivate->IsPendingKillPending())
	{
		return;
	}
	WorldPrivate = InWorld;
	bRegistered = true;
	OnRegister();

	// Late registration (owner already initialized, or no owner): activation and initialization happen now.
	if (!OwnerPrivate || OwnerPrivate->IsActorInitialized())
	{
		if (bAutoActivate && !IsActive())
		{
			Activate(true);
		}
		if (bWantsInitializeComponent && !bHasBeenInitialized)
		{
			InitializeComponent();
		}
	}

	if (!OwnerPrivate)
	{
		// Owner-less components (effects spawned at a location) tick on their own.
		RegisterAllComponentTickFunctions(true);
		if (InWorld->HasBegunPlay() && !bHasBegunPlay)
		{
			BeginPlay();
		}
	}
	else if (OwnerPrivate->HasActorBegunPlay() || OwnerPrivate->IsActorBeginningPlay())
	{
		RegisterAllComponentTickFunctions(true);
		if (!bHasBegunPlay)
		{
			BeginPlay();
		}
	}
}

void UActorComponent::UnregisterComponent()
{
	if (!bRegistered)
	{
		return;
	}
	RegisterAllComponentTickFunctions(false);
	OnUnregister();
	bRegistered = false;
	WorldPrivate = nullptr;
}

void UActorComponent::DestroyComponent(bool bPromoteChildren)
{
	if (bIsBeingDestroyed || !IsValid(this))
	{
		return;
	}
	bIsBeingDestroyed = true;
	if (bHasBegunPlay)
	{
		EndPlay(EEndPlayReason::Destroyed);
	}
	if (bHasBeenInitialized)
	{
		UninitializeComponent();
	}
	OnComponentDestroyed(false);
	UnregisterComponent();
	if (OwnerPrivate)
	{
		OwnerPrivate->RemoveInstanceComponent(this);
		OwnerPrivate->RemoveOwnedComponent(this);
	}
	MarkAsGarbage();
}

void UActorComponent::Activate(bool bReset)
{
	if (bReset || ShouldActivate())
	{
		SetComponentTickEnabled(true);
		bIsActive = true;
		OnComponentActivated.Broadcast(this, bReset);
	}
}

void UActorComponent::Deactivate()
{
	if (!ShouldActivate())
	{
		SetComponentTickEnabled(false);
		bIsActive = false;
		OnComponentDeactivated.Broadcast(this);
	}
}

void UActorComponent::SetActive(bool bNewActive, bool bReset)
{
	if (bNewActive != IsActive() || bReset)
	{
		if (bNewActive)
		{
			Activate(bReset);
		}
		else
		{
			Deactivate();
		}
	}
}

void UActorComponent::ToggleActive()
{
	SetActive(!IsActive());
}

void UActorComponent::SetAutoActivate(bool bNewAutoActivate)
{
	bAutoActivate = bNewAutoActivate;
}

bool UActorComponent::ShouldActivate() const
{
	return !IsActive();
}

void UActorComponent::SetComponentTickEnabled(bool bEnabled)
{
	if (PrimaryComponentTick.bCanEverTick && !IsTemplate())
	{
		PrimaryComponentTick.SetTickFunctionEnable(bEnabled);
	}
}

bool UActorComponent::IsComponentTickEnabled() const
{
	return PrimaryComponentTick.bCanEverTick && PrimaryComponentTick.IsTickFunctionEnabled();
}

void UActorComponent::SetComponentTickInterval(float TickInterval)
{
	PrimaryComponentTick.UpdateTickIntervalAndCoolDown(TickInterval);
}

float UActorComponent::GetComponentTickInterval() const
{
	return PrimaryComponentTick.TickInterval;
}

void UActorComponent::SetTickGroup(ETickingGroup NewTickGroup)
{
	PrimaryComponentTick.TickGroup = NewTickGroup;
}

void UActorComponent::AddTickPrerequisiteActor(AActor* PrerequisiteActor)
{
	if (PrimaryComponentTick.bCanEverTick && IsValid(PrerequisiteActor) &&
		PrerequisiteActor->PrimaryActorTick.bCanEverTick)
	{
		PrimaryComponentTick.AddPrerequisite(PrerequisiteActor, PrerequisiteActor->PrimaryActorTick);
	}
}

void UActorComponent::AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent)
{
	if (PrimaryComponentTick.bCanEverTick && IsValid(PrerequisiteComponent) &&
		PrerequisiteComponent->PrimaryComponentTick.bCanEverTick)
	{
		PrimaryComponentTick.AddPrerequisite(PrerequisiteComponent, PrerequisiteComponent->PrimaryComponentTick);
	}
}

void UActorComponent::RegisterComponentTickFunctions(bool bRegister)
{
	if (bRegister)
	{
		if (PrimaryComponentTick.bCanEverTick && !IsTemplate())
		{
			PrimaryComponentTick.Target = this;
			ULevel* Level = GetComponentLevel();
			if (!Level && WorldPrivate)
			{
				Level = WorldPrivate->PersistentLevel;
			}
			PrimaryComponentTick.RegisterTickFunction(Level);
		}
	}
	else
	{
		PrimaryComponentTick.UnRegisterTickFunction();
	}
}

void UActorComponent::RegisterAllComponentTickFunctions(bool bRegister)
{
	RegisterComponentTickFunctions(bRegister);
}
