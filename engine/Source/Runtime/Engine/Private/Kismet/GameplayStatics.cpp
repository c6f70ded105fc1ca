#include "Kismet/GameplayStatics.h"

#include "UObject/Class.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/DamageEvents.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Actor.h"
#include "GameFramework/DamageType.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"

namespace
{
	UWorld* WorldOf(const UObject* WorldContextObject)
	{
		if (WorldContextObject == nullptr || GEngine == nullptr)
		{
			return nullptr;
		}
		return GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull);
	}

	TSubclassOf<UDamageType> ValidDamageType(TSubclassOf<UDamageType> DamageTypeClass)
	{
		return DamageTypeClass ? DamageTypeClass : TSubclassOf<UDamageType>(UDamageType::StaticClass());
	}

	// Squared distance from a point to a box; 0 inside.
	double DistanceSquaredToBox(const FVector& Point, const FBox& Box)
	{
		double DistSq = 0.0;
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			const double P = Point[Axis];
			if (P < Box.Min[Axis])
			{
				DistSq += FMath::Square(Box.Min[Axis] - P);
			}
			else if (P > Box.Max[Axis])
			{
				DistSq += FMath::Square(P - Box.Max[Axis]);
			}
		}
		return DistSq;
	}

	struct FRadialVictim
	{
		AActor* Actor = nullptr;
		TArray<FHitResult> ComponentHits;
	};

	// Stand-in for the engine's sphere overlap over all dynamic objects: every registered primitive component
	// that queries see, is not world-static and whose bounds box reaches into the sphere, in actor spawn order then component order. The collision
	// layer replaces this with its overlap query; callers only rely on "components in range".
	void GatherRadialOverlaps(UWorld* World, const FVector& Origin, float Radius, TArray<UPrimitiveComponent*>& OutComponents)
	{
		const double RadiusSq = double(Radius) * double(Radius);
		for (TActorIterator<AActor> It(World); It; ++It)
		{
			TArray<UPrimitiveComponent*> Primitives;
			It->GetComponents<UPrimitiveComponent>(Primitives);
			for (UPrimitiveComponent* Primitive : Primitives)
			{
				// The engine's query covers all dynamic object types: world-static geometry takes no radial damage.
				if (Primitive == nullptr || !Primitive->IsRegistered() || !Primitive->IsQueryCollisionEnabled()
					|| Primitive->GetCollisionObjectType() == ECC_WorldStatic)
				{
					continue;
				}
				if (DistanceSquaredToBox(Origin, Primitive->Bounds.GetBox()) <= RadiusSq)
				{
					OutComponents.Add(Primitive);
				}
			}
		}
	}

	// Stand-in for the engine's visibility test: the engine traces from the origin to the component's bounds
	// centre on the prevention channel; a blocking hit on the victim component is its hit, a blocking hit on
	// anything else protects it, and no blocking hit counts as a hit at the component's location. Without traces
	// in the layer nothing blocks, so every component gets that last, no-blocking-hit result.
	bool ComponentIsDamageableFrom(UPrimitiveComponent* VictimComp, const FVector& Origin, AActor* IgnoredActor, const TArray<AActor*>& IgnoreActors, ECollisionChannel TraceChannel, FHitResult& OutHitResult)
	{
		const FVector FakeHitLoc = VictimComp->GetComponentLocation();
		const FVector FakeHitNorm = (Origin - FakeHitLoc).GetSafeNormal();
		OutHitResult = FHitResult();
		OutHitResult.Location = FakeHitLoc;
		OutHitResult.ImpactPoint = FakeHitLoc;
		OutHitResult.Normal = FakeHitNorm;
		OutHitResult.ImpactNormal = FakeHitNorm;
		OutHitResult.TraceStart = Origin;
		OutHitResult.TraceEnd = FakeHitLoc;
		OutHitResult.Component = VictimComp;
		OutHitResult.HitActor = VictimComp->GetOwner();
		return true;
	}
}

UGameInstance* UGameplayStatics::GetGameInstance(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetGameInstance() : nullptr;
}

APlayerController* UGameplayStatics::GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (World == nullptr || PlayerIndex < 0)
	{
		return nullptr;
	}
	int32 Index = 0;
	for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
	{
		APlayerController* PlayerController = It->Get();
		if (Index == PlayerIndex)
		{
			return PlayerController;
		}
		++Index;
	}
	return nullptr;
}

APawn* UGameplayStatics::GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex)
{
	APlayerController* PC = GetPlayerController(WorldContextObject, PlayerIndex);
	return PC ? PC->GetPawn() : nullptr;
}

ACharacter* UGameplayStatics::GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex)
{
	// Characters join the layer with character movement; until then no pawn is one.
	APawn* Pawn = GetPlayerPawn(WorldContextObject, PlayerIndex);
	if (Pawn == nullptr)
	{
		return nullptr;
	}
	for (const UClass* Class = Pawn->GetClass(); Class != nullptr; Class = Class->GetSuperClass())
	{
		if (Class->GetName() == TEXT("Character"))
		{
			return reinterpret_cast<ACharacter*>(Pawn);
		}
	}
	return nullptr;
}

APlayerCameraManager* UGameplayStatics::GetPlayerCameraManager(const UObject* WorldContextObject, int32 PlayerIndex)
{
	APlayerController* PC = GetPlayerController(WorldContextObject, PlayerIndex);
	return PC ? PC->PlayerCameraManager.Get() : nullptr;
}

AGameModeBase* UGameplayStatics::GetGameMode(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetAuthGameMode() : nullptr;
}

void UGameplayStatics::GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, TArray<AActor*>& OutActors)
{
	OutActors.Reset();
	UWorld* World = WorldOf(WorldContextObject);
	if (World == nullptr || !ActorClass)
	{
		return;
	}
	for (TActorIterator<AActor> It(World, ActorClass); It; ++It)
	{
		OutActors.Add(*It);
	}
}

void UGameplayStatics::GetAllActorsWithTag(const UObject* WorldContextObject, FName Tag, TArray<AActor*>& OutActors)
{
	OutActors.Reset();
	UWorld* World = WorldOf(WorldContextObject);
	if (World == nullptr || Tag == NAME_None)
	{
		return;
	}
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		if (It->ActorHasTag(Tag))
		{
			OutActors.Add(*It);
		}
	}
}

void UGameplayStatics::GetAllActorsOfClassWithTag(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass, FName Tag, TArray<AActor*>& OutActors)
{
	OutActors.Reset();
	UWorld* World = WorldOf(WorldContextObject);
	if (World == nullptr || !ActorClass)
	{
		return;
	}
	for (TActorIterator<AActor> It(World, ActorClass); It; ++It)
	{
		if (It->ActorHasTag(Tag))
		{
			OutActors.Add(*It);
		}
	}
}

AActor* UGameplayStatics::GetActorOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (World == nullptr || !ActorClass)
	{
		return nullptr;
	}
	for (TActorIterator<AActor> It(World, ActorClass); It; ++It)
	{
		return *It;
	}
	return nullptr;
}

void UGameplayStatics::OpenLevel(const UObject* WorldContextObject, FName LevelName, bool bAbsolute, FString Options)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (World == nullptr)
	{
		return;
	}
	FString Cmd = LevelName.ToString();
	if (Options.Len() > 0)
	{
		Cmd += FString(TEXT("?")) + Options;
	}
	GEngine->SetClientTravel(World, *Cmd, bAbsolute ? TRAVEL_Absolute : TRAVEL_Relative);
}

FString UGameplayStatics::GetCurrentLevelName(const UObject* WorldContextObject, bool bRemovePrefixString)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (World == nullptr)
	{
		return FString();
	}
	FString LevelName = World->GetMapName();
	if (bRemovePrefixString && LevelName.StartsWith(TEXT("UEDPIE_")))
	{
		// "UEDPIE_<instance>_Map": drop everything up to the second underscore.
		const int32 Second = LevelName.Find(TEXT("_"), ESearchCase::CaseSensitive, ESearchDir::FromStart, 7);
		if (Second != INDEX_NONE)
		{
			LevelName = LevelName.RightChop(Second + 1);
		}
	}
	return LevelName;
}

void UGameplayStatics::SetGlobalTimeDilation(const UObject* WorldContextObject, float TimeDilation)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (World == nullptr)
	{
		return;
	}
	if (AWorldSettings* WorldSettings = World->GetWorldSettings())
	{
		WorldSettings->SetTimeDilation(TimeDilation);
	}
}

float UGameplayStatics::GetGlobalTimeDilation(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	AWorldSettings* WorldSettings = World ? World->GetWorldSettings() : nullptr;
	return WorldSettings ? WorldSettings->TimeDilation : 1.f;
}

bool UGameplayStatics::SetGamePaused(const UObject* WorldContextObject, bool bPaused)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (World == nullptr)
	{
		return false;
	}
	World->SetGamePaused(bPaused);
	return World->IsPaused() == bPaused;
}

bool UGameplayStatics::IsGamePaused(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->IsPaused() : false;
}

double UGameplayStatics::GetTimeSeconds(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetTimeSeconds() : 0.0;
}

double UGameplayStatics::GetRealTimeSeconds(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetRealTimeSeconds() : 0.0;
}

float UGameplayStatics::GetWorldDeltaSeconds(const UObject* WorldContextObject)
{
	UWorld* World = WorldOf(WorldContextObject);
	return World ? World->GetDeltaSeconds() : 0.f;
}

UParticleSystemComponent* UGameplayStatics::SpawnEmitterAtLocation(const UObject* WorldContextObject, UParticleSystem* EmitterTemplate, FVector Location, FRotator Rotation, FVector Scale, bool bAutoDestroy, EPSCPoolMethod PoolingMethod, bool bAutoActivateSystem)
{
	return UParticleSystemComponent::SpawnEmitterAtLocation(WorldContextObject, EmitterTemplate, Location, Rotation, Scale, bAutoDestroy, PoolingMethod, bAutoActivateSystem);
}

UParticleSystemComponent* UGameplayStatics::SpawnEmitterAttached(UParticleSystem* EmitterTemplate, USceneComponent* AttachToComponent, FName AttachPointName, FVector Location, FRotator Rotation, FVector Scale, EAttachLocation::Type LocationType, bool bAutoDestroy, EPSCPoolMethod PoolingMethod, bool bAutoActivate)
{
	return UParticleSystemComponent::SpawnEmitterAttached(EmitterTemplate, AttachToComponent, AttachPointName, Location, Rotation, Scale, LocationType, bAutoDestroy, PoolingMethod, bAutoActivate);
}

float UGameplayStatics::ApplyDamage(AActor* DamagedActor, float BaseDamage, AController* EventInstigator, AActor* DamageCauser, TSubclassOf<UDamageType> DamageTypeClass)
{
	// The engine's test is BaseDamage != 0, so a NaN amount goes through and negative amounts (healing) too.
	if (!IsValid(DamagedActor) || !(BaseDamage != 0.f))
	{
		return 0.f;
	}
	const FDamageEvent DamageEvent(ValidDamageType(DamageTypeClass));
	return DamagedActor->TakeDamage(BaseDamage, DamageEvent, EventInstigator, DamageCauser);
}

float UGameplayStatics::ApplyPointDamage(AActor* DamagedActor, float BaseDamage, const FVector& HitFromDirection, const FHitResult& HitInfo, AController* EventInstigator, AActor* DamageCauser, TSubclassOf<UDamageType> DamageTypeClass)
{
	if (!IsValid(DamagedActor) || !(BaseDamage != 0.f))
	{
		return 0.f;
	}
	const FPointDamageEvent PointDamageEvent(BaseDamage, HitInfo, HitFromDirection, ValidDamageType(DamageTypeClass));
	return DamagedActor->TakeDamage(BaseDamage, PointDamageEvent, EventInstigator, DamageCauser);
}

bool UGameplayStatics::ApplyRadialDamage(const UObject* WorldContextObject, float BaseDamage, const FVector& Origin, float DamageRadius, TSubclassOf<UDamageType> DamageTypeClass, const TArray<AActor*>& IgnoreActors, AActor* DamageCauser, AController* InstigatedByController, bool bDoFullDamage, ECollisionChannel DamagePreventionChannel)
{
	const float DamageFalloff = bDoFullDamage ? 0.f : 1.f;
	return ApplyRadialDamageWithFalloff(WorldContextObject, BaseDamage, 0.f, Origin, 0.f, DamageRadius, DamageFalloff, DamageTypeClass, IgnoreActors, DamageCauser, InstigatedByController, DamagePreventionChannel);
}

bool UGameplayStatics::ApplyRadialDamageWithFalloff(const UObject* WorldContextObject, float BaseDamage, float MinimumDamage, const FVector& Origin, float DamageInnerRadius, float DamageOuterRadius, float DamageFalloff, TSubclassOf<UDamageType> DamageTypeClass, const TArray<AActor*>& IgnoreActors, AActor* DamageCauser, AController* InstigatedByController, ECollisionChannel DamagePreventionChannel)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (World == nullptr)
	{
		return false;
	}

	TArray<UPrimitiveComponent*> Overlaps;
	GatherRadialOverlaps(World, Origin, DamageOuterRadius, Overlaps);

	// One entry per victim actor, in the order its first component was found.
	TArray<FRadialVictim> Victims;
	for (UPrimitiveComponent* Component : Overlaps)
	{
		AActor* const OverlapActor = Component->GetOwner();
		if (OverlapActor == nullptr || !OverlapActor->bCanBeDamaged || OverlapActor == DamageCauser || IgnoreActors.Contains(OverlapActor))
		{
			continue;
		}
		FHitResult Hit;
		if (!ComponentIsDamageableFrom(Component, Origin, DamageCauser, IgnoreActors, DamagePreventionChannel, Hit))
		{
			continue;
		}
		FRadialVictim* Victim = Victims.FindByPredicate([OverlapActor](const FRadialVictim& Entry) { return Entry.Actor == OverlapActor; });
		if (Victim == nullptr)
		{
			Victim = &Victims.AddDefaulted_GetRef();
			Victim->Actor = OverlapActor;
		}
		Victim->ComponentHits.Add(Hit);
	}

	if (Victims.Num() == 0)
	{
		return false;
	}

	FRadialDamageEvent DmgEvent;
	DmgEvent.DamageTypeClass = ValidDamageType(DamageTypeClass);
	DmgEvent.Origin = Origin;
	DmgEvent.Params = FRadialDamageParams(BaseDamage, MinimumDamage, DamageInnerRadius, DamageOuterRadius, DamageFalloff);

	bool bAppliedDamage = false;
	for (FRadialVictim& Victim : Victims)
	{
		// A victim destroyed by an earlier victim's damage handling gets nothing.
		if (!IsValid(Victim.Actor))
		{
			continue;
		}
		DmgEvent.ComponentHits = Victim.ComponentHits;
		Victim.Actor->TakeDamage(BaseDamage, DmgEvent, InstigatedByController, DamageCauser);
		bAppliedDamage = true;
	}
	return bAppliedDamage;
}
