#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ObjectPtr.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "ActorComponent.generated.h"

class AActor;
class UActorComponent;
class ULevel;
class UWorld;

/// How a component came to exist.
UENUM()
enum class EComponentCreationMethod : uint8
{
	/// A default subobject of the actor's class (CreateDefaultSubobject).
	Native,
	/// Created by a simple construction script (Blueprint components).
	SimpleConstructionScript,
	/// Created by the construction script (OnConstruction).
	UserConstructionScript,
	/// Created at run time and added with AddInstanceComponent.
	Instance,
};

/// OnComponentActivated / OnComponentDeactivated.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActorComponentActivatedSignature, UActorComponent*, Component, bool,
											 bReset);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FActorComponentDeactivateSignature, UActorComponent*, Component);

/// A reusable piece of behaviour of an actor.
///
/// Life cycle: constructed (joins its owner's component list when its outer is an actor) -> registered
/// (OnRegister; needs the owner's world) -> auto-activated and initialized -> BeginPlay (inside the owner's
/// BeginPlay, or at registration when the owner has begun play; registers the tick function) ->
/// TickComponent from the next frame while active and tick-enabled -> EndPlay -> unregistered.
///
/// Auto-activation rule: a component with bAutoActivate is activated (Activate(true)) when its owner
/// initializes its components (spawn or level load, before PostInitializeComponents), or, for a
/// component registered after that (run-time components), when it is registered. Deactivation disables
/// the component's tick; activation enables it.
UCLASS(Abstract, BlueprintType, Blueprintable)
class ENGINE_API UActorComponent : public UObject
{
	GENERATED_BODY()

public:
	UActorComponent();

	/// The component's tick (group TG_DuringPhysics, bCanEverTick false by default).
	FActorComponentTickFunction PrimaryComponentTick;

	/// Names for grouping and lookup (ComponentHasTag).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Tags")
	TArray<FName> ComponentTags;

	/// How the component was created. Native for default subobjects.
	UPROPERTY()
	EComponentCreationMethod CreationMethod = EComponentCreationMethod::Native;

	/// Whether the component activates when its owner initializes its components (or at late registration).
	/// Default false (as the engine; Niagara and audio components turn it on).
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Activation")
	uint8 bAutoActivate : 1;

	/// Whether the component exists only in the editor: a cooked game would not have it (stored). Default false.
	UPROPERTY()
	uint8 bIsEditorOnly : 1;

	/// Whether InitializeComponent is called at spawn / registration. Default false.
	uint8 bWantsInitializeComponent : 1;

	/// Whether the component registers itself when its owner registers its components. Default true.
	uint8 bAutoRegister : 1;

	/// Accepted and ignored. Default false.
	uint8 bTickInEditor : 1;

	/// Fired by Activate.
	UPROPERTY(BlueprintAssignable, Category = "Components|Activation")
	FActorComponentActivatedSignature OnComponentActivated;

	/// Fired by Deactivate.
	UPROPERTY(BlueprintAssignable, Category = "Components|Activation")
	FActorComponentDeactivateSignature OnComponentDeactivated;

	// Life cycle -----------------------------------------------------------------------------------------

	/// Play begins (called by the owner's BeginPlay or at late registration). Overrides call Super first.
	virtual void BeginPlay();
	/// Play ends (owner's EndPlay, DestroyComponent). Unregisters the tick.
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	/// Per-frame update while active and enabled; DeltaTime is the dilated step.
	virtual void TickComponent(float DeltaTime, enum ELevelTick TickType,
							   FActorComponentTickFunction* ThisTickFunction);
	/// Called when the component is registered with a world.
	virtual void OnRegister();
	/// Called when the component is unregistered.
	virtual void OnUnregister();
	/// Called once after registration when bWantsInitializeComponent is set.
	virtual void InitializeComponent();
	/// Undoes InitializeComponent.
	virtual void UninitializeComponent();
	/// Called when the component is created for an actor (spawn).
	virtual void OnComponentCreated();
	/// Called by DestroyComponent.
	virtual void OnComponentDestroyed(bool bDestroyingHierarchy);
	/// Whether BeginPlay has run (and EndPlay not since).
	bool HasBegunPlay() const { return bHasBegunPlay; }
	/// Whether InitializeComponent has run.
	bool HasBeenInitialized() const { return bHasBeenInitialized; }

	/// Registers the component with its owner's world (no-op without a world or when registered).
	UFUNCTION(BlueprintCallable, Category = "Components")
	void RegisterComponent();
	/// Unregisters the component.
	UFUNCTION(BlueprintCallable, Category = "Components")
	void UnregisterComponent();
	/// Registers with a given world (RegisterComponent uses the owner's).
	void RegisterComponentWithWorld(UWorld* InWorld);
	/// Whether the component is registered.
	UFUNCTION(BlueprintCallable, Category = "Components")
	bool IsRegistered() const { return bRegistered; }
	/// Ends play, unregisters, leaves the owner and marks the component garbage.
	UFUNCTION(BlueprintCallable, Category = "Components", meta = (DisplayName = "DestroyComponent"))
	virtual void DestroyComponent(bool bPromoteChildren = false);
	/// Blueprint form of DestroyComponent.
	void K2_DestroyComponent(UObject* Object) { DestroyComponent(); }
	/// Whether DestroyComponent has run.
	bool IsBeingDestroyed() const { return bIsBeingDestroyed; }

	// Activation -----------------------------------------------------------------------------------------

	/// Activates (enables the tick); with bReset false only when ShouldActivate().
	UFUNCTION(BlueprintCallable, Category = "Components|Activation")
	virtual void Activate(bool bReset = false);
	/// Deactivates (disables the tick) when ShouldActivate() is false (the component is active).
	UFUNCTION(BlueprintCallable, Category = "Components|Activation")
	virtual void Deactivate();
	/// Activates or deactivates.
	UFUNCTION(BlueprintCallable, Category = "Components|Activation")
	virtual void SetActive(bool bNewActive, bool bReset = false);
	/// Flips the active state.
	UFUNCTION(BlueprintCallable, Category = "Components|Activation")
	virtual void ToggleActive();
	/// Whether the component is active.
	UFUNCTION(BlueprintCallable, Category = "Components|Activation")
	bool IsActive() const { return bIsActive; }
	/// Sets bAutoActivate.
	UFUNCTION(BlueprintCallable, Category = "Components|Activation")
	virtual void SetAutoActivate(bool bNewAutoActivate);
	/// Whether Activate without reset would activate: the component is not active.
	virtual bool ShouldActivate() const;

	// Ticking --------------------------------------------------------------------------------------------

	/// Enables or disables the component's tick.
	UFUNCTION(BlueprintCallable, Category = "Components|Tick")
	virtual void SetComponentTickEnabled(bool bEnabled);
	/// Whether the component's tick is enabled.
	UFUNCTION(BlueprintCallable, Category = "Components|Tick")
	virtual bool IsComponentTickEnabled() const;
	/// Sets the tick interval in seconds.
	UFUNCTION(BlueprintCallable, Category = "Components|Tick")
	void SetComponentTickInterval(float TickInterval);
	/// The tick interval in seconds.
	float GetComponentTickInterval() const;
	/// Sets the tick group.
	void SetTickGroup(ETickingGroup NewTickGroup);
	/// Makes this component's tick run after PrerequisiteActor's tick.
	void AddTickPrerequisiteActor(AActor* PrerequisiteActor);
	/// Makes this component's tick run after PrerequisiteComponent's tick.
	void AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent);
	/// Registers or unregisters the component's tick functions.
	virtual void RegisterComponentTickFunctions(bool bRegister);
	/// Registers or unregisters every tick function of the component.
	void RegisterAllComponentTickFunctions(bool bRegister);

	// Ownership ------------------------------------------------------------------------------------------

	/// The owning actor (the outer actor), or null.
	AActor* GetOwner() const;
	/// The owning actor cast to T, or null.
	template <class T>
	T* GetOwner() const
	{
		return Cast<T>(GetOwner());
	}
	/// The owner's world (or the registered world), or null.
	virtual UWorld* GetWorld() const override;
	/// Whether ComponentTags holds Tag.
	UFUNCTION(BlueprintCallable, Category = "Components")
	bool ComponentHasTag(FName Tag) const;
	/// Whether the component is owned by the actor.
	bool IsOwnedBy(const AActor* TestOwner) const { return GetOwner() == TestOwner; }
	/// The component's level (its owner's), or null.
	ULevel* GetComponentLevel() const;

protected:
	/// Activation flag (use IsActive / SetActive).
	UPROPERTY()
	uint8 bIsActive : 1;

private:
	AActor* OwnerPrivate = nullptr;
	UWorld* WorldPrivate = nullptr;
	bool bRegistered = false;
	bool bHasBegunPlay = false;
	bool bHasBeenInitialized = false;
	bool bIsBeingDestroyed = false;
};
