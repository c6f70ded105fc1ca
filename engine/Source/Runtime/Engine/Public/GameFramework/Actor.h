#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ObjectPtr.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Templates/SubclassOf.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Components/ActorComponent.h"
#include "Components/SceneComponent.h"
#include "Actor.generated.h"

class AActor;
class AController;
class APawn;
class APlayerController;
class UDamageType;
class UGameInstance;
class ULevel;
class UPrimitiveComponent;
class UWorld;
struct FDamageEvent;

/// A component array with inline room, for GetComponents.
template <class T, uint32 NumElements = 24>
using TInlineComponentArray = TArray<T, TInlineAllocator<NumElements>>;

/// OnDestroyed: fired inside Destroy, while weak pointers to the actor still resolve.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FActorDestroyedSignature, AActor*, DestroyedActor);
/// OnTakeAnyDamage: fired by TakeDamage for every non-zero amount.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(FTakeAnyDamageSignature, AActor*, DamagedActor, float, Damage,
											  const UDamageType*, DamageType, AController*, InstigatedBy, AActor*,
											  DamageCauser);
/// OnTakePointDamage: fired by TakeDamage for non-zero point damage.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_NineParams(FTakePointDamageSignature, AActor*, DamagedActor, float, Damage,
											  AController*, InstigatedBy, FVector, HitLocation, UPrimitiveComponent*,
											  FHitComponent, FName, BoneName, FVector, ShotFromDirection,
											  const UDamageType*, DamageType, AActor*, DamageCauser);
/// OnTakeRadialDamage: fired by TakeDamage for non-zero radial damage.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_SevenParams(FTakeRadialDamageSignature, AActor*, DamagedActor, float, Damage,
											   const UDamageType*, DamageType, FVector, Origin, const FHitResult&,
											   HitInfo, AController*, InstigatedBy, AActor*, DamageCauser);
/// OnActorBeginOverlap (fired by the collision code).
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActorBeginOverlapSignature, AActor*, OverlappedActor, AActor*,
											 OtherActor);
/// OnActorEndOverlap (fired by the collision code).
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FActorEndOverlapSignature, AActor*, OverlappedActor, AActor*, OtherActor);
/// OnActorHit (fired by the collision code for blocking hits of swept moves).
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FActorHitSignature, AActor*, SelfActor, AActor*, OtherActor, FVector,
											  NormalImpulse, const FHitResult&, Hit);

/// An object placed or spawned in a world's level, with components, a tick and a life cycle.
///
/// Life cycle: constructor (default subobjects) -> spawn transform on the root -> components registered ->
/// OnConstruction -> PreInitializeComponents -> components auto-activated and initialized ->
/// PostInitializeComponents -> BeginPlay (when the world has begun play; components begin play inside
/// AActor::BeginPlay, in component order) -> Tick each frame from the next frame on -> EndPlay -> garbage.
UCLASS(BlueprintType, Blueprintable)
class ENGINE_API AActor : public UObject
{
	GENERATED_BODY()

public:
	AActor();

	/// The actor's main tick (group TG_PrePhysics, bCanEverTick false by default).
	FActorTickFunction PrimaryActorTick;

	/// Hidden in game: primitives of a hidden actor are not rendered. Default false.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Rendering")
	uint8 bHidden : 1;

	/// Whether the actor may tick before BeginPlay (accepted only: an actor never ticks before BeginPlay). Default
	/// false.
	UPROPERTY()
	uint8 bAllowTickBeforeBeginPlay : 1;

	/// Whether the camera uses this actor's camera component when it is the view target. Default true.
	UPROPERTY(EditAnywhere, Category = "Actor")
	uint8 bFindCameraComponentWhenViewTarget : 1;

	/// Accepted and ignored (single player). Default false.
	UPROPERTY(EditAnywhere, Category = "Replication")
	uint8 bReplicates : 1;

	/// Whether the actor can take damage.
	bool CanBeDamaged() const { return bCanBeDamaged; }
	/// Sets whether the actor can take damage, with no other effect.
	void SetCanBeDamaged(bool bInCanBeDamaged) { bCanBeDamaged = bInCanBeDamaged; }

	/// Seconds the actor lives after BeginPlay; 0 = forever. Default 0.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Actor")
	float InitialLifeSpan = 0.f;

	/// Multiplier of the delta passed to this actor's and its components' ticks. Default 1.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Actor")
	float CustomTimeDilation = 1.f;

	/// Names for grouping and lookup (ActorHasTag).
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Actor")
	TArray<FName> Tags;

	/// The pawn responsible for damage and other gameplay events this actor causes.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Actor")
	TObjectPtr<APawn> Instigator;

	/// Fired inside Destroy, after EndPlay, while weak pointers to the actor still resolve.
	UPROPERTY(BlueprintAssignable, Category = "Game")
	FActorDestroyedSignature OnDestroyed;

	/// Fired by TakeDamage for any non-zero damage (negative and NaN included).
	UPROPERTY(BlueprintAssignable, Category = "Game|Damage")
	FTakeAnyDamageSignature OnTakeAnyDamage;

	/// Fired by TakeDamage for non-zero point damage.
	UPROPERTY(BlueprintAssignable, Category = "Game|Damage")
	FTakePointDamageSignature OnTakePointDamage;

	/// Fired by TakeDamage for non-zero radial damage.
	UPROPERTY(BlueprintAssignable, Category = "Game|Damage")
	FTakeRadialDamageSignature OnTakeRadialDamage;

	/// Fired by the collision code when a component of this actor starts overlapping another actor.
	UPROPERTY(BlueprintAssignable, Category = "Collision")
	FActorBeginOverlapSignature OnActorBeginOverlap;

	/// Fired by the collision code when overlapping ends.
	UPROPERTY(BlueprintAssignable, Category = "Collision")
	FActorEndOverlapSignature OnActorEndOverlap;

	/// Fired by the collision code for blocking hits of this actor's swept moves.
	UPROPERTY(BlueprintAssignable, Category = "Collision")
	FActorHitSignature OnActorHit;

	// Life cycle -----------------------------------------------------------------------------------------

	/// The construction script: runs once at spawn (and level load), after components are registered.
	virtual void OnConstruction(const FTransform& Transform) {}
	/// Before components are initialized.
	virtual void PreInitializeComponents() {}
	/// After components are initialized, before BeginPlay.
	virtual void PostInitializeComponents();
	/// Play begins: begins play of the registered components (component order), sets the life span and
	/// registers the tick functions. Overrides call Super::BeginPlay() first.
	virtual void BeginPlay();
	/// Play ends: clears the actor's timers and ends play of its components.
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
	/// Per-frame update with the (dilated) frame step in seconds.
	virtual void Tick(float DeltaSeconds);
	/// Called by the tick function: runs Tick unless the actor is being destroyed.
	virtual void TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction);
	/// Called inside Destroy: ends play (EEndPlayReason::Destroyed) and fires OnDestroyed.
	virtual void Destroyed();
	/// Calls BeginPlay once (no-op when play has begun or the actor is being destroyed).
	void DispatchBeginPlay(bool bFromLevelStreaming = false);
	/// Ends play once with the reason (no-op when play has not begun).
	void RouteEndPlay(const EEndPlayReason::Type EndPlayReason);
	/// Whether BeginPlay has completed.
	bool HasActorBegunPlay() const { return ActorHasBegunPlay == EActorBeginPlayState::HasBegunPlay; }
	/// Whether BeginPlay is running now.
	bool IsActorBeginningPlay() const { return ActorHasBegunPlay == EActorBeginPlayState::BeginningPlay; }
	/// Whether PostInitializeComponents has run.
	bool IsActorInitialized() const { return bActorInitialized; }
	/// Whether construction finished (false between SpawnActorDeferred and FinishSpawning).
	bool HasActorFinishedSpawning() const { return bHasFinishedSpawning; }

	/// Destroys the actor (see UWorld::DestroyActor). Safe inside its own tick and inside callbacks.
	/// Returns true when the actor is destroyed or already being destroyed.
	UFUNCTION(BlueprintCallable, Category = "Actor")
	virtual bool Destroy(bool bNetForce = false, bool bShouldModifyLevel = true);
	/// The Blueprint form of Destroy.
	UFUNCTION(BlueprintCallable, Category = "Actor", meta = (DisplayName = "DestroyActor"))
	void K2_DestroyActor();
	/// Whether Destroy has started (or the actor is garbage).
	bool IsPendingKillPending() const;
	/// Whether Destroy has started.
	bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }

	/// Destroys the actor after InLifespan dilated seconds (timer); <= 0 cancels.
	UFUNCTION(BlueprintCallable, Category = "Actor")
	virtual void SetLifeSpan(float InLifespan);
	/// Seconds until the life span ends, or 0 when none is set.
	UFUNCTION(BlueprintCallable, Category = "Actor")
	virtual float GetLifeSpan() const;
	/// Called when the life span ends: destroys the actor.
	virtual void LifeSpanExpired();

	/// Damage entry point: returns the damage taken (radial events scaled by distance) and fires the damage
	/// delegates for non-zero amounts.
	virtual float TakeDamage(float DamageAmount, struct FDamageEvent const& DamageEvent, AController* EventInstigator,
							 AActor* DamageCauser);

	// Ticking --------------------------------------------------------------------------------------------

	/// Enables or disables the actor's tick (only the actor's; components keep ticking).
	UFUNCTION(BlueprintCallable, Category = "Actor|Tick")
	void SetActorTickEnabled(bool bEnabled);
	/// Whether the actor's tick is enabled.
	UFUNCTION(BlueprintCallable, Category = "Actor|Tick")
	bool IsActorTickEnabled() const;
	/// Sets the actor's tick interval in seconds (0 = every frame).
	UFUNCTION(BlueprintCallable, Category = "Actor|Tick")
	void SetActorTickInterval(float TickInterval);
	/// The actor's tick interval in seconds.
	UFUNCTION(BlueprintCallable, Category = "Actor|Tick")
	float GetActorTickInterval() const;
	/// Sets the actor's tick group.
	void SetTickGroup(ETickingGroup NewTickGroup);
	/// Makes this actor's tick run after PrerequisiteActor's tick.
	void AddTickPrerequisiteActor(AActor* PrerequisiteActor);
	/// Makes this actor's tick run after PrerequisiteComponent's tick.
	void AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent);
	/// Registers or unregisters the actor's tick function (and, unless bDoComponents is false, its components').
	void RegisterAllActorTickFunctions(bool bRegister, bool bDoComponents);

	// World and ownership --------------------------------------------------------------------------------

	/// The world of the actor's level, or null (class default objects).
	virtual UWorld* GetWorld() const override;
	/// The level the actor lives in (its outer).
	ULevel* GetLevel() const;
	/// The game instance of the actor's world, or null.
	UGameInstance* GetGameInstance() const;
	/// The game instance cast to T, or null.
	template <class T>
	T* GetGameInstance() const
	{
		return Cast<T>(GetGameInstance());
	}
	/// The world's timer manager. Only valid while the actor is in a world.
	class FTimerManager& GetWorldTimerManager() const;
	/// The owning actor, or null.
	AActor* GetOwner() const { return Owner; }
	/// The owning actor cast to T, or null.
	template <class T>
	T* GetOwner() const
	{
		return Cast<T>(GetOwner());
	}
	/// Sets the owner (no cycles: an owner chain that reaches this actor is refused).
	virtual void SetOwner(AActor* NewOwner);
	/// The actors this actor owns.
	const TArray<AActor*>& GetChildren() const { return Children; }
	/// The instigating pawn, or null.
	APawn* GetInstigator() const { return Instigator; }
	/// The instigating pawn cast to T, or null.
	template <class T>
	T* GetInstigator() const
	{
		return Cast<T>(GetInstigator());
	}
	/// Sets the instigating pawn.
	void SetInstigator(APawn* InInstigator) { Instigator = InInstigator; }
	/// The instigator's controller, or null.
	virtual AController* GetInstigatorController() const;
	/// Whether the actor is hidden in game.
	bool IsHidden() const { return bHidden; }
	/// Hides or shows the actor in game.
	UFUNCTION(BlueprintCallable, Category = "Rendering")
	virtual void SetActorHiddenInGame(bool bNewHidden);
	/// Enables or disables collision for the whole actor: off hides every component from queries and makes its
	/// swept moves teleports; the components' shapes are refreshed in the collision scene.
	UFUNCTION(BlueprintCallable, Category = "Collision")
	virtual void SetActorEnableCollision(bool bNewActorEnableCollision);
	/// Called for a blocking hit of one of this actor's components (bSelfMoved: this side moved), before OnActorHit.
	virtual void NotifyHit(UPrimitiveComponent* MyComp, AActor* Other, UPrimitiveComponent* OtherComp, bool bSelfMoved,
						   FVector HitLocation, FVector HitNormal, FVector NormalImpulse, const FHitResult& Hit)
	{
	}
	/// Fires NotifyHit, OnActorHit and MyComp's OnComponentHit for a blocking hit (the collision code calls it).
	void DispatchBlockingHit(UPrimitiveComponent* MyComp, UPrimitiveComponent* OtherComp, bool bSelfMoved,
							 const FHitResult& Hit);
	/// Whether collision is enabled for the actor. Default true.
	UFUNCTION(BlueprintCallable, Category = "Collision")
	bool GetActorEnableCollision() const { return bActorEnableCollision; }
	/// Whether Tags holds Tag (NAME_None never matches).
	UFUNCTION(BlueprintCallable, Category = "Actor")
	bool ActorHasTag(FName Tag) const;
	/// The actor's velocity: the root component's velocity, or zero.
	virtual FVector GetVelocity() const;
	/// The actor's eyes: its location and rotation.
	virtual void GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const;
	/// Input hooks for player controllers (empty here).
	virtual void EnableInput(APlayerController* PlayerController) {}
	/// Input hooks for player controllers (empty here).
	virtual void DisableInput(APlayerController* PlayerController) {}

	// Components -----------------------------------------------------------------------------------------

	/// The root component, or null.
	USceneComponent* GetRootComponent() const { return RootComponent; }
	/// The Blueprint form of GetRootComponent.
	UFUNCTION(BlueprintCallable, Category = "Components")
	USceneComponent* K2_GetRootComponent() const { return RootComponent; }
	/// Sets the root (it must be owned by this actor); returns whether it was set.
	bool SetRootComponent(USceneComponent* NewRootComponent);
	/// Every owned component of class T (or derived) in component order: default subobjects in creation order,
	/// then components that joined later (created with this actor as outer, or added as instance
	/// components) in the order they joined.
	template <class T, class AllocatorType>
	void GetComponents(TArray<T*, AllocatorType>& OutComponents, bool bIncludeFromChildActors = false) const
	{
		OutComponents.Reset();
		for (UActorComponent* Component : OwnedComponents)
		{
			if (T* Typed = Cast<T>(Component))
			{
				OutComponents.Add(Typed);
			}
		}
	}
	/// Every owned component of the class (or derived) in component order.
	template <class AllocatorType>
	void GetComponents(TSubclassOf<UActorComponent> ComponentClass,
					   TArray<UActorComponent*, AllocatorType>& OutComponents) const
	{
		OutComponents.Reset();
		for (UActorComponent* Component : OwnedComponents)
		{
			if (Component && ComponentClass && Component->IsA(ComponentClass))
			{
				OutComponents.Add(Component);
			}
		}
	}
	/// Every owned component in component order.
	const TArray<UActorComponent*>& GetComponents() const { return OwnedComponents; }
	/// The first owned component of class T (or derived), or null.
	template <class T>
	T* FindComponentByClass() const
	{
		for (UActorComponent* Component : OwnedComponents)
		{
			if (T* Typed = Cast<T>(Component))
			{
				return Typed;
			}
		}
		return nullptr;
	}
	/// The first owned component of the class (or derived), or null.
	UActorComponent* FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const;
	/// The first owned component of the class (or derived), or null.
	UActorComponent* GetComponentByClass(TSubclassOf<UActorComponent> ComponentClass) const;
	/// The first owned component of class T (or derived), or null.
	template <class T>
	T* GetComponentByClass() const
	{
		return FindComponentByClass<T>();
	}
	/// Components of the class that carry Tag.
	TArray<UActorComponent*> GetComponentsByTag(TSubclassOf<UActorComponent> ComponentClass, FName Tag) const;
	/// Adds a component created at run time to the instance components (and to the owned list).
	void AddInstanceComponent(UActorComponent* Component);
	/// Removes a component from the instance components (it stays owned).
	void RemoveInstanceComponent(UActorComponent* Component);
	/// Removes every instance component from the list.
	void ClearInstanceComponents(bool bDestroyComponents);
	/// The instance components in the order added.
	const TArray<UActorComponent*>& GetInstanceComponents() const { return InstanceComponents; }
	/// Adds a component to the owned list (components whose outer is the actor join at construction).
	void AddOwnedComponent(UActorComponent* Component);
	/// Removes a component from the owned list.
	void RemoveOwnedComponent(UActorComponent* Component);
	/// Registers every owned component that is not registered (roots first, then in component order).
	virtual void RegisterAllComponents();
	/// Unregisters every registered component.
	virtual void UnregisterAllComponents(bool bForReregister = false);
	/// Auto-activates and initializes the registered components (spawn and level load).
	void InitializeComponents();
	/// Uninitializes the initialized components.
	void UninitializeComponents();

	// Transform ------------------------------------------------------------------------------------------

	/// The root's world location, or zero without a root.
	UFUNCTION(BlueprintCallable, Category = "Transformation", meta = (DisplayName = "GetActorLocation"))
	FVector K2_GetActorLocation() const { return GetActorLocation(); }
	/// The root's world location, or zero without a root.
	FVector GetActorLocation() const;
	/// The root's world rotation, or zero without a root.
	FRotator GetActorRotation() const;
	/// The root's world rotation as a quaternion, or identity.
	FQuat GetActorQuat() const;
	/// The root's world scale, or one.
	FVector GetActorScale3D() const;
	/// The root's world scale, or one.
	FVector GetActorScale() const { return GetActorScale3D(); }
	/// The root's world transform, or identity.
	const FTransform& GetActorTransform() const;
	/// The root's forward (X) axis, or (1,0,0).
	FVector GetActorForwardVector() const;
	/// The root's right (Y) axis, or (0,1,0).
	FVector GetActorRightVector() const;
	/// The root's up (Z) axis, or (0,0,1).
	FVector GetActorUpVector() const;
	/// The root's relative scale, or one.
	FVector GetActorRelativeScale3D() const;
	/// Moves the root (sweep accepted; the collision code sweeps). False without a root.
	bool SetActorLocation(const FVector& NewLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
						  ETeleportType Teleport = ETeleportType::None);
	/// Blueprint form of SetActorLocation.
	UFUNCTION(BlueprintCallable, Category = "Transformation", meta = (DisplayName = "SetActorLocation"))
	bool K2_SetActorLocation(FVector NewLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport);
	/// Rotates the root. False without a root.
	bool SetActorRotation(FRotator NewRotation, ETeleportType Teleport = ETeleportType::None);
	/// Rotates the root. False without a root.
	bool SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport = ETeleportType::None);
	/// Blueprint form of SetActorRotation.
	UFUNCTION(BlueprintCallable, Category = "Transformation", meta = (DisplayName = "SetActorRotation"))
	bool K2_SetActorRotation(FRotator NewRotation, bool bTeleportPhysics);
	/// Moves and rotates the root. False without a root.
	bool SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false,
									 FHitResult* OutSweepHitResult = nullptr,
									 ETeleportType Teleport = ETeleportType::None);
	/// Moves and rotates the root. False without a root.
	bool SetActorLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep = false,
									 FHitResult* OutSweepHitResult = nullptr,
									 ETeleportType Teleport = ETeleportType::None);
	/// Blueprint form of SetActorLocationAndRotation; SweepHitResult receives the sweep's hit (cleared without one).
	UFUNCTION(BlueprintCallable, Category = "Transformation", meta = (DisplayName = "SetActorLocationAndRotation"))
	bool K2_SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep,
										FHitResult& SweepHitResult, bool bTeleport);
	/// Sets the root's world transform. False without a root.
	bool SetActorTransform(const FTransform& NewTransform, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
						   ETeleportType Teleport = ETeleportType::None);
	/// Sets the root's world scale.
	void SetActorScale3D(FVector NewScale3D);
	/// Sets the root's relative scale.
	void SetActorRelativeScale3D(FVector NewRelativeScale);
	/// Sets the root's relative location.
	void SetActorRelativeLocation(FVector NewRelativeLocation, bool bSweep = false,
								  FHitResult* OutSweepHitResult = nullptr,
								  ETeleportType Teleport = ETeleportType::None);
	/// Sets the root's relative rotation.
	void SetActorRelativeRotation(FRotator NewRelativeRotation, bool bSweep = false,
								  FHitResult* OutSweepHitResult = nullptr,
								  ETeleportType Teleport = ETeleportType::None);
	/// Moves the root by a world-space offset.
	void AddActorWorldOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
							 ETeleportType Teleport = ETeleportType::None);
	/// Rotates the root in world space.
	void AddActorWorldRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
							   ETeleportType Teleport = ETeleportType::None);
	/// Rotates the root in world space.
	void AddActorWorldRotation(const FQuat& DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
							   ETeleportType Teleport = ETeleportType::None);
	/// Moves the root by an offset in its own frame.
	void AddActorLocalOffset(FVector DeltaLocation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
							 ETeleportType Teleport = ETeleportType::None);
	/// Rotates the root in its own frame.
	void AddActorLocalRotation(FRotator DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
							   ETeleportType Teleport = ETeleportType::None);
	/// Rotates the root in its own frame.
	void AddActorLocalRotation(const FQuat& DeltaRotation, bool bSweep = false, FHitResult* OutSweepHitResult = nullptr,
							   ETeleportType Teleport = ETeleportType::None);

	// Attachment -----------------------------------------------------------------------------------------

	/// Attaches the root to another actor's root (or a named socket of it).
	bool AttachToActor(AActor* ParentActor, const FAttachmentTransformRules& AttachmentRules,
					   FName SocketName = NAME_None);
	/// Attaches the root to a component.
	bool AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules,
						   FName SocketName = NAME_None);
	/// Detaches the root from its parent.
	void DetachFromActor(const FDetachmentTransformRules& DetachmentRules);
	/// The actor the root is attached to, or null.
	AActor* GetAttachParentActor() const;
	/// The actors attached to this actor's components.
	void GetAttachedActors(TArray<AActor*>& OutActors, bool bResetArray = true,
						   bool bRecursivelyIncludeAttachedActors = false) const;

	// Layer internals used by UWorld and the level loader ------------------------------------------------

	/// Spawn-time set-up: places the root at the transform (root relative transform composed), registers
	/// components. Run by UWorld::SpawnActor.
	void PostSpawnInitialize(const FTransform& SpawnTransform, AActor* InOwner, APawn* InInstigator,
							 bool bDeferConstruction);
	/// Finishes a deferred spawn: construction script, component initialization, BeginPlay when the world
	/// has begun play.
	void FinishSpawning(const FTransform& Transform, bool bIsDefaultTransform = false);
	/// How a spawn of this actor treats blocking geometry where it would stand: set by the class (constructor) or
	/// by FActorSpawnParameters::SpawnCollisionHandlingOverride. Undefined means AlwaysSpawn.
	ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingMethod = ESpawnActorCollisionHandlingMethod::Undefined;
	/// Applies SpawnCollisionHandlingMethod at the placed root: the root primitive's collision shape is tested for
	/// blocking overlaps on its object type with its responses; the adjusting methods push it out along the
	/// penetration (up to 8 steps). False when the spawn must be refused. Run by PostSpawnInitialize.
	bool ResolveSpawnCollision();
	/// Marks the actor and its components garbage (end of Destroy).
	void MarkComponentsAsGarbage();
	/// Internal: marks the actor as being destroyed.
	void SetActorIsBeingDestroyed() { bActorIsBeingDestroyed = true; }

protected:
	/// The component that defines the actor's transform.
	UPROPERTY(BlueprintReadOnly, Category = "Utilities|Transformation")
	TObjectPtr<USceneComponent> RootComponent;

private:
	enum class EActorBeginPlayState : uint8
	{
		HasNotBegunPlay,
		BeginningPlay,
		HasBegunPlay,
	};

	/// Whether the actor can take damage (TakeDamage still runs; pawns and radial damage check it). Private as in
	/// the engine: read with CanBeDamaged, set with SetCanBeDamaged. Default true.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Actor", meta = (AllowPrivateAccess = "true"))
	uint8 bCanBeDamaged : 1;

	/// Owning actor.
	UPROPERTY()
	TObjectPtr<AActor> Owner;

	TArray<AActor*> Children;
	/// Every component owned by the actor, in component order.
	TArray<UActorComponent*> OwnedComponents;
	/// Components added with AddInstanceComponent, in the order added.
	TArray<UActorComponent*> InstanceComponents;
	FTimerHandle TimerHandle_LifeSpanExpired;
	EActorBeginPlayState ActorHasBegunPlay = EActorBeginPlayState::HasNotBegunPlay;
	bool bActorInitialized = false;
	bool bActorIsBeingDestroyed = false;
	bool bHasFinishedSpawning = true;
	bool bActorEnableCollision = true;
	bool bHasRegisteredAllComponents = false;
};
