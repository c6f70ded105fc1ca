#include "GameFramework/Actor.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "TimerManager.h"
#include "Headless/AssetFiles.h"
#include "UObject/Class.h"

#include <limits>

#include "Engine/DamageEvents.h"
#include "GameFramework/DamageType.h"
#include "GameFramework/Pawn.h"

namespace
{
	// Actors are placed or spawned, never loaded from an asset file: the asset loader refuses a file naming one before
	// anything is constructed.
	const bool GActorsAreNotAssets = (FAssetFiles::AddNonAssetBaseClass(TEXT("Actor")), true);
} // namespace

AActor::AActor()
	: bHidden(false), bAllowTickBeforeBeginPlay(false), bFindCameraComponentWhenViewTarget(true), bReplicates(false),
	  bCanBeDamaged(true)
{
	PrimaryActorTick.TickGroup = TG_PrePhysics;
	PrimaryActorTick.bCanEverTick = false;
	PrimaryActorTick.bStartWithTickEnabled = true;
	PrimaryActorTick.Target = this;
}

// World and ownership ---------------------------------------------------------------------------------------

UWorld* AActor::GetWorld() const
{
	if (const ULevel* Level = GetLevel())
	{
		return Level->OwningWorld;
	}
	return nullptr;
}

ULevel* AActor::GetLevel() const
{
	return Cast<ULevel>(GetOuter());
}

UGameInstance* AActor::GetGameInstance() const
{
	const UWorld* World = GetWorld();
	return World ? World->GetGameInstance() : nullptr;
}

FTimerManager& AActor::GetWorldTimerManager() const
{
	UWorld* World = GetWorld();
	check(World);
	return World->GetTimerManager();
}

void AActor::SetOwner(AActor* NewOwner)
{
	if (Owner == NewOwner)
	{
		return;
	}
	for (AActor* Test = NewOwner; Test; Test = Test->Owner)
	{
		if (Test == this)
		{
			UE_LOG(LogTemp, Warning, TEXT("SetOwner(): refusing to make %s owned by %s (owner cycle)"), *GetName(),
				   *GetNameSafe(NewOwner));
			return;
		}
	}
	if (Owner)
	{
		Owner->Children.Remove(this);
	}
	Owner = NewOwner;
	if (Owner)
	{
		Owner->Children.AddUnique(this);
	}
}

AController* AActor::GetInstigatorController() const
{
	return Instigator ? Instigator->GetController() : nullptr;
}

void AActor::SetActorHiddenInGame(bool bNewHidden)
{
	bHidden = bNewHidden;
}

void AActor::SetActorEnableCollision(bool bNewActorEnableCollision)
{
	if (bActorEnableCollision == bNewActorEnableCollision)
	{
		return;
	}
	bActorEnableCollision = bNewActorEnableCollision;
	// The components' query flags in the collision scene include the actor's switch.
	for (UActorComponent* Component : OwnedComponents)
	{
		if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component))
		{
			Primitive->RecreatePhysicsState();
		}
	}
}

bool AActor::ActorHasTag(FName Tag) const
{
	return Tag != NAME_None && Tags.Contains(Tag);
}

FVector AActor::GetVelocity() const
{
	return RootComponent ? RootComponent->GetComponentVelocity() : FVector::ZeroVector;
}

void AActor::GetActorEyesViewPoint(FVector& OutLocation, FRotator& OutRotation) const
{
	OutLocation = GetActorLocation();
	OutRotation = GetActorRotation();
}

// Components ------------------------------------------------------------------------------------------------

bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
	if (NewRootComponent == nullptr || NewRootComponent->GetOwner() == this)
	{
		RootComponent = NewRootComponent;
		return true;
	}
	return false;
}

UActorComponent* AActor::FindComponentByClass(const TSubclassOf<UActorComponent> ComponentClass) const
{
	UClass* Class = ComponentClass.Get();
	if (!Class)
	{
		return nullptr;
	}
	for (UActorComponent* Component : OwnedComponents)
	{
		if (Component && Component->IsA(Class))
		{
			return Component;
		}
	}
	return nullptr;
}

UActorComponent* AActor::GetComponentByClass(TSubclassOf<UActorComponent> ComponentClass) const
{
	return FindComponentByClass(ComponentClass);
}

TArray<UActorComponent*> AActor::GetComponentsByTag(TSubclassOf<UActorComponent> ComponentClass, FName Tag) const
{
	TArray<UActorComponent*> Result;
	UClass* Class = ComponentClass.Get();
	for (UActorComponent* Component : OwnedComponents)
	{
		if (Component && (!Class || Component->IsA(Class)) && Component->ComponentHasTag(Tag))
		{
			Result.Add(Component);
		}
	}
	return Result;
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
	if (Component && !OwnedComponents.Contains(Component))
	{
		OwnedComponents.Add(Component);
	}
}

void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
	OwnedComponents.Remove(Component);
	if (RootComponent == Component)
	{
		RootComponent = nullptr;
	}
}

void AActor::AddInstanceComponent(UActorComponent* Component)
{
	if (!Component)
	{
		return;
	}
	AddOwnedComponent(Component);
	InstanceComponents.AddUnique(Component);
}

void AActor::RemoveInstanceComponent(UActorComponent* Component)
{
	InstanceComponents.Remove(Component);
}

void AActor::ClearInstanceComponents(bool bDestroyComponents)
{
	const TArray<UActorComponent*> Components = InstanceComponents;
	InstanceComponents.Empty();
	if (bDestroyComponents)
	{
		for (UActorComponent* Component : Components)
		{
			if (IsValid(Component))
			{
				Component->DestroyComponent();
			}
		}
	}
}

void AActor::RegisterAllComponents()
{
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	// The root first so that children compute their world transforms from a placed parent.
	if (RootComponent && !RootComponent->IsRegistered() && RootComponent->bAutoRegister)
	{
		RootComponent->RegisterComponentWithWorld(World);
	}
	const TArray<UActorComponent*> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (IsValid(Component) && !Component->IsRegistered() && Component->bAutoRegister)
		{
			Component->RegisterComponentWithWorld(World);
		}
	}
	bHasRegisteredAllComponents = true;
}

void AActor::UnregisterAllComponents(bool bForReregister)
{
	const TArray<UActorComponent*> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (Component && Component->IsRegistered())
		{
			Component->UnregisterComponent();
		}
	}
	bHasRegisteredAllComponents = false;
}

void AActor::InitializeComponents()
{
	const TArray<UActorComponent*> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (IsValid(Component) && Component->IsRegistered())
		{
			if (Component->bAutoActivate && !Component->IsActive())
			{
				Component->Activate(true);
			}
			if (Component->bWantsInitializeComponent && !Component->HasBeenInitialized())
			{
				Component->InitializeComponent();
			}
		}
	}
}

void AActor::UninitializeComponents()
{
	const TArray<UActorComponent*> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (Component && Component->HasBeenInitialized())
		{
			Component->UninitializeComponent();
		}
	}
}

// Life cycle ------------------------------------------------------------------------------------------------

void AActor::PostSpawnInitialize(const FTransform& SpawnTransform, AActor* InOwner, APawn* InInstigator,
								 bool bDeferConstruction)
{
	SetOwner(InOwner);
	Instigator = InInstigator;
	if (RootComponent)
	{
		// The root's own relative transform (set in the constructor) is composed with the spawn transform.
		const FTransform RootRelative = RootComponent->GetRelativeTransform();
		RootComponent->SetWorldTransform(RootRelative * SpawnTransform);
	}
	// The collision handling decides before anything registers, so a refused actor never touches the world.
	if (!ResolveSpawnCollision())
	{
		MarkComponentsAsGarbage();
		MarkAsGarbage();
		return;
	}
	for (UActorComponent* Component : TArray<UActorComponent*>(OwnedComponents))
	{
		if (IsValid(Component))
		{
			Component->OnComponentCreated();
		}
	}
	RegisterAllComponents();
	if (bDeferConstruction)
	{
		bHasFinishedSpawning = false;
		return;
	}
	FinishSpawning(SpawnTransform, true);
}

void AActor::FinishSpawning(const FTransform& Transform, bool bIsDefaultTransform)
{
	if (bActorInitialized || IsPendingKillPending())
	{
		return;
	}
	if (!bHasFinishedSpawning && !bIsDefaultTransform && RootComponent)
	{
		// A deferred spawn may be finished at a new transform.
		RootComponent->SetWorldTransform(Transform);
	}
	bHasFinishedSpawning = true;
	if (!bHasRegisteredAllComponents)
	{
		RegisterAllComponents();
	}
	const ULevel* Level = GetLevel();
	// The construction script runs only for actors of visible levels.
	if (!Level || Level->bIsVisible)
	{
		OnConstruction(RootComponent ? RootComponent->GetComponentTransform() : Transform);
	}
	// A construction script may add components: register them too.
	RegisterAllComponents();
	if (IsPendingKillPending())
	{
		return;
	}
	PreInitializeComponents();
	InitializeComponents();
	PostInitializeComponents();
	if (IsPendingKillPending())
	{
		return;
	}
	UWorld* World = GetWorld();
	if (World && World->HasBegunPlay())
	{
		DispatchBeginPlay();
	}
}

void AActor::PostInitializeComponents()
{
	bActorInitialized = true;
}

void AActor::DispatchBeginPlay(bool bFromLevelStreaming)
{
	UWorld* World = GetWorld();
	if (!World || ActorHasBegunPlay != EActorBeginPlayState::HasNotBegunPlay || IsPendingKillPending())
	{
		return;
	}
	ActorHasBegunPlay = EActorBeginPlayState::BeginningPlay;
	BeginPlay();
	if (ActorHasBegunPlay == EActorBeginPlayState::BeginningPlay)
	{
		ActorHasBegunPlay = EActorBeginPlayState::HasBegunPlay;
	}
}

void AActor::BeginPlay()
{
	SetLifeSpan(InitialLifeSpan);
	RegisterAllActorTickFunctions(true, false);
	// Components begin play before the actor's own BeginPlay body continues past Super::BeginPlay().
	const TArray<UActorComponent*> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (IsValid(Component) && Component->IsRegistered() && !Component->HasBegunPlay())
		{
			Component->RegisterAllComponentTickFunctions(true);
			Component->BeginPlay();
		}
	}
}

void AActor::RouteEndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (ActorHasBegunPlay != EActorBeginPlayState::HasNotBegunPlay)
	{
		EndPlay(EndPlayReason);
	}
	if (bActorInitialized)
	{
		UninitializeComponents();
	}
}

void AActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	ActorHasBegunPlay = EActorBeginPlayState::HasNotBegunPlay;
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearAllTimersForObject(this);
	}
	TimerHandle_LifeSpanExpired.Invalidate();
	const TArray<UActorComponent*> Components = OwnedComponents;
	for (UActorComponent* Component : Components)
	{
		if (Component && Component->HasBegunPlay())
		{
			Component->EndPlay(EndPlayReason);
		}
	}
	RegisterAllActorTickFunctions(false, true);
}

void AActor::Tick(float DeltaSeconds) {}

void AActor::TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction)
{
	if (IsValid(this) && !IsPendingKillPending() && TickType != LEVELTICK_ViewportsOnly)
	{
		Tick(DeltaTime);
	}
}

void AActor::Destroyed()
{
	RouteEndPlay(EEndPlayReason::Destroyed);
	OnDestroyed.Broadcast(this);
}

bool AActor::Destroy(bool bNetForce, bool bShouldModifyLevel)
{
	if (IsPendingKillPending())
	{
		return true;
	}
	UWorld* World = GetWorld();
	if (!World)
	{
		// An actor outside any world (a template) is only marked.
		bActorIsBeingDestroyed = true;
		MarkComponentsAsGarbage();
		MarkAsGarbage();
		return true;
	}
	return World->DestroyActor(this, bNetForce, bShouldModifyLevel);
}

void AActor::K2_DestroyActor()
{
	Destroy();
}

bool AActor::IsPendingKillPending() const
{
	return bActorIsBeingDestroyed || !IsValid(this);
}

void AActor::MarkComponentsAsGarbage()
{
	for (UActorComponent* Component : OwnedComponents)
	{
		if (IsValid(Component))
		{
			Component->MarkAsGarbage();
		}
	}
}

void AActor::SetLifeSpan(float InLifespan)
{
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	if (InLifespan > 0.f)
	{
		World->GetTimerManager().SetTimer(TimerHandle_LifeSpanExpired, this, &AActor::LifeSpanExpired, InLifespan);
	}
	else
	{
		World->GetTimerManager().ClearTimer(TimerHandle_LifeSpanExpired);
	}
}

float AActor::GetLifeSpan() const
{
	const UWorld* World = GetWorld();
	if (!World)
	{
		return 0.f;
	}
	const float Remaining = World->GetTimerManager().GetTimerRemaining(TimerHandle_LifeSpanExpired);
	return Remaining >= 0.f ? Remaining : 0.f;
}

void AActor::LifeSpanExpired()
{
	Destroy();
}

float AActor::TakeDamage(float DamageAmount, FDamageEvent const& DamageEvent, AController* EventInstigator,
						 AActor* DamageCauser)
{
	float ActualDamage = DamageAmount;
	UDamageType const* const DamageTypeCDO =
		DamageEvent.DamageTypeClass ? Cast<UDamageType>(DamageEvent.DamageTypeClass.Get()->GetDefaultObject())
									: GetDefault<UDamageType>();
	if (DamageEvent.IsOfType(FPointDamageEvent::ClassID))
	{
		const FPointDamageEvent* const PointDamageEvent = static_cast<const FPointDamageEvent*>(&DamageEvent);
		if (ActualDamage != 0.f)
		{
			OnTakePointDamage.Broadcast(this, ActualDamage, EventInstigator, PointDamageEvent->HitInfo.ImpactPoint,
										PointDamageEvent->HitInfo.GetComponent(), PointDamageEvent->HitInfo.BoneName,
										PointDamageEvent->ShotDirection, DamageTypeCDO, DamageCauser);
		}
	}
	else if (DamageEvent.IsOfType(FRadialDamageEvent::ClassID))
	{
		const FRadialDamageEvent* const RadialDamageEvent = static_cast<const FRadialDamageEvent*>(&DamageEvent);
		// The amount falls off with the distance from the origin to the closest hit on this actor.
		float ClosestHitDistance = std::numeric_limits<float>::max();
		FHitResult ClosestHit;
		for (const FHitResult& Hit : RadialDamageEvent->ComponentHits)
		{
			const float Distance = (float)(Hit.ImpactPoint - RadialDamageEvent->Origin).Size();
			if (Distance < ClosestHitDistance)
			{
				ClosestHitDistance = Distance;
				ClosestHit = Hit;
			}
		}
		const float Scale = RadialDamageEvent->ComponentHits.Num() > 0
								? FMath::Max(0.f, RadialDamageEvent->Params.GetDamageScale(ClosestHitDistance))
								: 0.f;
		ActualDamage = FMath::Lerp(RadialDamageEvent->Params.MinimumDamage, ActualDamage, Scale);
		if (ActualDamage != 0.f)
		{
			OnTakeRadialDamage.Broadcast(this, ActualDamage, DamageTypeCDO, RadialDamageEvent->Origin, ClosestHit,
										 EventInstigator, DamageCauser);
		}
	}
	if (ActualDamage != 0.f)
	{
		OnTakeAnyDamage.Broadcast(this, ActualDamage, DamageTypeCDO, EventInstigator, DamageCauser);
	}
	return ActualDamage;
}

// Ticking ---------------------------------------------------------------------------------------------------

void AActor::SetActorTickEnabled(bool bEnabled)
{
	if (!IsTemplate() && PrimaryActorTick.bCanEverTick)
	{
		PrimaryActorTick.SetTickFunctionEnable(bEnabled);
	}
}

bool AActor::IsActorTickEnabled() const
{
	return PrimaryActorTick.bCanEverTick && PrimaryActorTick.IsTickFunctionEnabled();
}

void AActor::SetActorTickInterval(float TickInterval)
{
	PrimaryActorTick.UpdateTickIntervalAndCoolDown(TickInterval);
}

float AActor::GetActorTickInterval() const
{
	return PrimaryActorTick.TickInterval;
}

void AActor::SetTickGroup(ETickingGroup NewTickGroup)
{
	PrimaryActorTick.TickGroup = NewTickGroup;
}

void AActor::AddTickPrerequisiteActor(AActor* PrerequisiteActor)
{
	if (PrimaryActorTick.bCanEverTick && IsValid(PrerequisiteActor) && PrerequisiteActor->PrimaryActorTick.bCanEverTick)
	{
		PrimaryActorTick.AddPrerequisite(PrerequisiteActor, PrerequisiteActor->PrimaryActorTick);
	}
}

void AActor::AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent)
{
	if (PrimaryActorTick.bCanEverTick && IsValid(PrerequisiteComponent) &&
		PrerequisiteComponent->PrimaryComponentTick.bCanEverTick)
	{
		PrimaryActorTick.AddPrerequisite(PrerequisiteComponent, PrerequisiteComponent->PrimaryComponentTick);
	}
}

void AActor::RegisterAllActorTickFunctions(bool bRegister, bool bDoComponents)
{
	if (IsTemplate())
	{
		return;
	}
	if (bRegister)
	{
		if (PrimaryActorTick.bCanEverTick)
		{
			PrimaryActorTick.Target = this;
			PrimaryActorTick.RegisterTickFunction(GetLevel());
		}
	}
	else
	{
		PrimaryActorTick.UnRegisterTickFunction();
	}
	if (bDoComponents)
	{
		for (UActorComponent* Component : OwnedComponents)
		{
			if (Component)
			{
				Component->RegisterAllComponentTickFunctions(bRegister);
			}
		}
	}
}

// Transform -------------------------------------------------------------------------------------------------

FVector AActor::GetActorLocation() const
{
	return RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
}

FRotator AActor::GetActorRotation() const
{
	return RootComponent ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator;
}

FQuat AActor::GetActorQuat() const
{
	return RootComponent ? RootComponent->GetComponentQuat() : FQuat::Identity;
}

FVector AActor::GetActorScale3D() const
{
	return RootComponent ? RootComponent->GetComponentScale() : FVector::OneVector;
}

const FTransform& AActor::GetActorTransform() const
{
	return RootComponent ? RootComponent->GetComponentTransform() : FTransform::Identity;
}

FVector AActor::GetActorForwardVector() const
{
	return RootComponent ? RootComponent->GetForwardVector() : FVector::ForwardVector;
}

FVector AActor::GetActorRightVector() const
{
	return RootComponent ? RootComponent->GetRightVector() : FVector::RightVector;
}

FVector AActor::GetActorUpVector() const
{
	return RootComponent ? RootComponent->GetUpVector() : FVector::UpVector;
}

FVector AActor::GetActorRelativeScale3D() const
{
	return RootComponent ? RootComponent->GetRelativeScale3D() : FVector::OneVector;
}

bool AActor::SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult,
							  ETeleportType Teleport)
{
	if (!RootComponent)
	{
		if (OutSweepHitResult)
		{
			*OutSweepHitResult = FHitResult();
		}
		return false;
	}
	const FVector Delta = NewLocation - GetActorLocation();
	return RootComponent->MoveComponent(Delta, GetActorQuat(), bSweep, OutSweepHitResult, MOVECOMP_NoFlags, Teleport);
}

bool AActor::K2_SetActorLocation(FVector NewLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport)
{
	return SetActorLocation(NewLocation, bSweep, &SweepHitResult,
							bTeleport ? ETeleportType::TeleportPhysics : ETeleportType::None);
}

bool AActor::K2_SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep,
											FHitResult& SweepHitResult, bool bTeleport)
{
	SweepHitResult = FHitResult();
	return SetActorLocationAndRotation(NewLocation, NewRotation, bSweep, &SweepHitResult,
									   bTeleport ? ETeleportType::TeleportPhysics : ETeleportType::None);
}

bool AActor::SetActorRotation(FRotator NewRotation, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
	return true;
}

bool AActor::SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldRotation(NewRotation, false, nullptr, Teleport);
	return true;
}

bool AActor::K2_SetActorRotation(FRotator NewRotation, bool bTeleportPhysics)
{
	return SetActorRotation(NewRotation, bTeleportPhysics ? ETeleportType::TeleportPhysics : ETeleportType::None);
}

bool AActor::SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep,
										 FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	if (bSweep)
	{
		return RootComponent->MoveComponent(NewLocation - GetActorLocation(), NewRotation, true, OutSweepHitResult,
											MOVECOMP_NoFlags, Teleport);
	}
	RootComponent->SetWorldLocationAndRotation(NewLocation, NewRotation, false, OutSweepHitResult, Teleport);
	return true;
}

bool AActor::SetActorLocationAndRotation(FVector NewLocation, const FQuat& NewRotation, bool bSweep,
										 FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	if (bSweep)
	{
		return RootComponent->MoveComponent(NewLocation - GetActorLocation(), NewRotation, true, OutSweepHitResult,
											MOVECOMP_NoFlags, Teleport);
	}
	RootComponent->SetWorldLocationAndRotation(NewLocation, NewRotation, false, OutSweepHitResult, Teleport);
	return true;
}

bool AActor::SetActorTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult,
							   ETeleportType Teleport)
{
	if (!RootComponent)
	{
		return false;
	}
	RootComponent->SetWorldTransform(NewTransform, bSweep, OutSweepHitResult, Teleport);
	return true;
}

void AActor::SetActorScale3D(FVector NewScale3D)
{
	if (RootComponent)
	{
		RootComponent->SetWorldScale3D(NewScale3D);
	}
}

void AActor::SetActorRelativeScale3D(FVector NewRelativeScale)
{
	if (RootComponent)
	{
		RootComponent->SetRelativeScale3D(NewRelativeScale);
	}
}

void AActor::SetActorRelativeLocation(FVector NewRelativeLocation, bool bSweep, FHitResult* OutSweepHitResult,
									  ETeleportType Teleport)
{
	if (RootComponent)
	{
		RootComponent->SetRelativeLocation(NewRelativeLocation, bSweep, OutSweepHitResult, Teleport);
	}
}

void AActor::SetActorRelativeRotation(FRotator NewRelativeRotation, bool bSweep, FHitResult* OutSweepHitResult,
									  ETeleportType Teleport)
{
	if (RootComponent)
	{
		RootComponent->SetRelativeRotation(NewRelativeRotation, bSweep, OutSweepHitResult, Teleport);
	}
}

void AActor::AddActorWorldOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult,
								 ETeleportType Teleport)
{
	if (RootComponent)
	{
		RootComponent->AddWorldOffset(DeltaLocation, bSweep, OutSweepHitResult, Teleport);
	}
}

void AActor::AddActorWorldRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult,
								   ETeleportType Teleport)
{
	if (RootComponent)
	{
		RootComponent->AddWorldRotation(DeltaRotation, bSweep, OutSweepHitResult, Teleport);
	}
}

void AActor::AddActorWorldRotation(const FQuat& DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult,
								   ETeleportType Teleport)
{
	if (RootComponent)
	{
		RootComponent->AddWorldRotation(DeltaRotation, bSweep, OutSweepHitResult, Teleport);
	}
}

void AActor::AddActorLocalOffset(FVector DeltaLocation, bool bSweep, FHitResult* OutSweepHitResult,
								 ETeleportType Teleport)
{
	if (RootComponent)
	{
		RootComponent->AddLocalOffset(DeltaLocation, bSweep, OutSweepHitResult, Teleport);
	}
}

void AActor::AddActorLocalRotation(FRotator DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult,
								   ETeleportType Teleport)
{
	if (RootComponent)
	{
		RootComponent->AddLocalRotation(DeltaRotation, bSweep, OutSweepHitResult, Teleport);
	}
}

void AActor::AddActorLocalRotation(const FQuat& DeltaRotation, bool bSweep, FHitResult* OutSweepHitResult,
								   ETeleportType Teleport)
{
	if (RootComponent)
	{
		RootComponent->AddLocalRotation(DeltaRotation, bSweep, OutSweepHitResult, Teleport);
	}
}

// Attachment ------------------------------------------------------------------------------------------------

bool AActor::AttachToActor(AActor* ParentActor, const FAttachmentTransformRules& AttachmentRules, FName SocketName)
{
	if (!ParentActor || ParentActor == this || !RootComponent || !ParentActor->GetRootComponent())
	{
		return false;
	}
	return RootComponent->AttachToComponent(ParentActor->GetRootComponent(), AttachmentRules, SocketName);
}

bool AActor::AttachToComponent(USceneComponent* Parent, const FAttachmentTransformRules& AttachmentRules,
							   FName SocketName)
{
	if (!Parent || !RootComponent)
	{
		return false;
	}
	return RootComponent->AttachToComponent(Parent, AttachmentRules, SocketName);
}

void AActor::DetachFromActor(const FDetachmentTransformRules& DetachmentRules)
{
	if (RootComponent)
	{
		RootComponent->DetachFromComponent(DetachmentRules);
	}
}

AActor* AActor::GetAttachParentActor() const
{
	return RootComponent ? RootComponent->GetAttachParentActor() : nullptr;
}

void AActor::GetAttachedActors(TArray<AActor*>& OutActors, bool bResetArray,
							   bool bRecursivelyIncludeAttachedActors) const
{
	if (bResetArray)
	{
		OutActors.Reset();
	}
	for (UActorComponent* Component : OwnedComponents)
	{
		USceneComponent* Scene = Cast<USceneComponent>(Component);
		if (!Scene)
		{
			continue;
		}
		for (USceneComponent* Child : Scene->GetAttachChildren())
		{
			AActor* ChildOwner = Child ? Child->GetOwner() : nullptr;
			if (ChildOwner && ChildOwner != this && !OutActors.Contains(ChildOwner))
			{
				OutActors.Add(ChildOwner);
				if (bRecursivelyIncludeAttachedActors)
				{
					ChildOwner->GetAttachedActors(OutActors, false, true);
				}
			}
		}
	}
}
