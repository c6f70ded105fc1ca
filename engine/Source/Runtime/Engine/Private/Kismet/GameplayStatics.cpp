#include "Kismet/GameplayStatics.h"

#include "UObject/Class.h"

#include "Headless/Collision/CollisionGeometry.h"
#include "Components/AudioComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Headless/AudioRecordLog.h"
#include "Sound/SoundBase.h"
#include "Engine/DamageEvents.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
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

	// The engine's sphere overlap over all dynamic object types (world-static geometry takes no radial damage).
	// Primitives without a collision shape of their own are not in the collision scene; they are found by their
	// bounds box so that such components (test stand-ins, custom primitives) still take part.
	void GatherRadialOverlaps(UWorld* World, const FVector& Origin, float Radius, AActor* DamageCauser,
							  const TArray<AActor*>& IgnoreActors, TArray<UPrimitiveComponent*>& OutComponents)
	{
		static const FName RadialDamageTraceTag(TEXT("ApplyRadialDamage"));
		FCollisionQueryParams SphereParams(RadialDamageTraceTag, false, DamageCauser);
		SphereParams.AddIgnoredActors(IgnoreActors);
		TArray<FOverlapResult> Overlaps;
		World->OverlapMultiByObjectType(Overlaps, Origin, FQuat::Identity,
										FCollisionObjectQueryParams(FCollisionObjectQueryParams::AllDynamicObjects),
										FCollisionShape::MakeSphere(Radius), SphereParams);
		for (const FOverlapResult& Overlap : Overlaps)
		{
			if (UPrimitiveComponent* Component = Overlap.GetComponent())
			{
				OutComponents.AddUnique(Component);
			}
		}
		const double RadiusSq = double(Radius) * double(Radius);
		for (TActorIterator<AActor> It(World); It; ++It)
		{
			TArray<UPrimitiveComponent*> Primitives;
			It->GetComponents<UPrimitiveComponent>(Primitives);
			for (UPrimitiveComponent* Primitive : Primitives)
			{
				if (Primitive == nullptr || Primitive->HasCollisionSceneShape() || !Primitive->IsRegistered() ||
					!Primitive->IsQueryCollisionEnabled() || Primitive->GetCollisionObjectType() == ECC_WorldStatic)
				{
					continue;
				}
				FCollisionGeometry Geometry;
				FCollisionPose Pose;
				if (Primitive->GetCollisionGeometry(Geometry, Pose))
				{
					continue;
				}
				if (DistanceSquaredToBox(Origin, Primitive->Bounds.GetBox()) <= RadiusSq)
				{
					OutComponents.AddUnique(Primitive);
				}
			}
		}
	}

	// The engine's visibility test: a trace on the prevention channel from the origin to the component's bounds
	// centre, ignoring the causer and the ignore list. A blocking hit on the victim component is its hit; a
	// blocking hit on anything else protects it; no blocking hit counts as a hit at the component's location.
	bool ComponentIsDamageableFrom(UPrimitiveComponent* VictimComp, const FVector& Origin, AActor* IgnoredActor,
								   const TArray<AActor*>& IgnoreActors, ECollisionChannel TraceChannel,
								   FHitResult& OutHitResult)
	{
		UWorld* World = VictimComp->GetWorld();
		const FVector TraceEnd = VictimComp->Bounds.Origin;
		FVector TraceStart = Origin;
		if (Origin == TraceEnd)
		{
			// A zero-length trace finds nothing to decide by: lift it a little, as the engine does.
			TraceStart.Z += 0.01;
		}
		if (World && !(TraceStart == TraceEnd))
		{
			static const FName VisibilityTraceTag(TEXT("ComponentIsVisibleFrom"));
			FCollisionQueryParams LineParams(VisibilityTraceTag, true, IgnoredActor);
			LineParams.AddIgnoredActors(IgnoreActors);
			World->LineTraceSingleByChannel(OutHitResult, TraceStart, TraceEnd, TraceChannel, LineParams);
			if (OutHitResult.bBlockingHit)
			{
				return OutHitResult.GetComponent() == VictimComp;
			}
		}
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

	void RecordFireAndForget(UWorld* World, USoundBase* Sound, const FVector& Location, const FRotator& Rotation,
							 float Volume, float Pitch, float StartTime, bool b2D)
	{
		FAudioRecord Entry;
		Entry.Kind = b2D ? EAudioRecordKind::Play2D : EAudioRecordKind::PlayAtLocation;
		Entry.Sound = Sound;
		Entry.SoundName = GetPathNameSafe(Sound);
		Entry.Location = Location;
		Entry.Rotation = Rotation;
		Entry.Volume = Volume;
		Entry.Pitch = Pitch;
		Entry.StartTime = StartTime;
		Entry.b2D = b2D;
		Entry.WorldTime = World->GetAudioTimeSeconds();
		GetAudioRecordLog().Add(Entry);
	}

	UAudioComponent* MakeWorldAudioComponent(UWorld* World, USoundBase* Sound, float Volume, float Pitch,
											 bool bAutoDestroy)
	{
		UAudioComponent* Component = NewObject<UAudioComponent>(World);
		Component->bAutoActivate = false;
		Component->Sound = Sound;
		Component->VolumeMultiplier = Volume;
		Component->PitchMultiplier = Pitch;
		Component->bAutoDestroy = bAutoDestroy;
		return Component;
	}
} // namespace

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
	return Cast<ACharacter>(GetPlayerPawn(WorldContextObject, PlayerIndex));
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

void UGameplayStatics::GetAllActorsOfClass(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass,
										   TArray<AActor*>& OutActors)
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

void UGameplayStatics::GetAllActorsOfClassWithTag(const UObject* WorldContextObject, TSubclassOf<AActor> ActorClass,
												  FName Tag, TArray<AActor*>& OutActors)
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

UParticleSystemComponent* UGameplayStatics::SpawnEmitterAtLocation(const UObject* WorldContextObject,
																   UParticleSystem* EmitterTemplate, FVector Location,
																   FRotator Rotation, FVector Scale, bool bAutoDestroy,
																   EPSCPoolMethod PoolingMethod,
																   bool bAutoActivateSystem)
{
	return UParticleSystemComponent::SpawnEmitterAtLocation(WorldContextObject, EmitterTemplate, Location, Rotation,
															Scale, bAutoDestroy, PoolingMethod, bAutoActivateSystem);
}

UParticleSystemComponent* UGameplayStatics::SpawnEmitterAttached(UParticleSystem* EmitterTemplate,
																 USceneComponent* AttachToComponent,
																 FName AttachPointName, FVector Location,
																 FRotator Rotation, FVector Scale,
																 EAttachLocation::Type LocationType, bool bAutoDestroy,
																 EPSCPoolMethod PoolingMethod, bool bAutoActivate)
{
	return UParticleSystemComponent::SpawnEmitterAttached(EmitterTemplate, AttachToComponent, AttachPointName, Location,
														  Rotation, Scale, LocationType, bAutoDestroy, PoolingMethod,
														  bAutoActivate);
}

float UGameplayStatics::ApplyDamage(AActor* DamagedActor, float BaseDamage, AController* EventInstigator,
									AActor* DamageCauser, TSubclassOf<UDamageType> DamageTypeClass)
{
	// The engine's test is BaseDamage != 0, so a NaN amount goes through and negative amounts (healing) too.
	if (!IsValid(DamagedActor) || !(BaseDamage != 0.f))
	{
		return 0.f;
	}
	const FDamageEvent DamageEvent(ValidDamageType(DamageTypeClass));
	return DamagedActor->TakeDamage(BaseDamage, DamageEvent, EventInstigator, DamageCauser);
}

float UGameplayStatics::ApplyPointDamage(AActor* DamagedActor, float BaseDamage, const FVector& HitFromDirection,
										 const FHitResult& HitInfo, AController* EventInstigator, AActor* DamageCauser,
										 TSubclassOf<UDamageType> DamageTypeClass)
{
	if (!IsValid(DamagedActor) || !(BaseDamage != 0.f))
	{
		return 0.f;
	}
	const FPointDamageEvent PointDamageEvent(BaseDamage, HitInfo, HitFromDirection, ValidDamageType(DamageTypeClass));
	return DamagedActor->TakeDamage(BaseDamage, PointDamageEvent, EventInstigator, DamageCauser);
}

bool UGameplayStatics::ApplyRadialDamage(const UObject* WorldContextObject, float BaseDamage, const FVector& Origin,
										 float DamageRadius, TSubclassOf<UDamageType> DamageTypeClass,
										 const TArray<AActor*>& IgnoreActors, AActor* DamageCauser,
										 AController* InstigatedByController, bool bDoFullDamage,
										 ECollisionChannel DamagePreventionChannel)
{
	const float DamageFalloff = bDoFullDamage ? 0.f : 1.f;
	return ApplyRadialDamageWithFalloff(WorldContextObject, BaseDamage, 0.f, Origin, 0.f, DamageRadius, DamageFalloff,
										DamageTypeClass, IgnoreActors, DamageCauser, InstigatedByController,
										DamagePreventionChannel);
}

bool UGameplayStatics::ApplyRadialDamageWithFalloff(const UObject* WorldContextObject, float BaseDamage,
													float MinimumDamage, const FVector& Origin, float DamageInnerRadius,
													float DamageOuterRadius, float DamageFalloff,
													TSubclassOf<UDamageType> DamageTypeClass,
													const TArray<AActor*>& IgnoreActors, AActor* DamageCauser,
													AController* InstigatedByController,
													ECollisionChannel DamagePreventionChannel)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (World == nullptr)
	{
		return false;
	}

	TArray<UPrimitiveComponent*> Overlaps;
	GatherRadialOverlaps(World, Origin, DamageOuterRadius, DamageCauser, IgnoreActors, Overlaps);

	// One entry per victim actor, in the order its first component was found.
	TArray<FRadialVictim> Victims;
	for (UPrimitiveComponent* Component : Overlaps)
	{
		AActor* const OverlapActor = Component->GetOwner();
		if (OverlapActor == nullptr || !OverlapActor->CanBeDamaged() || OverlapActor == DamageCauser ||
			IgnoreActors.Contains(OverlapActor))
		{
			continue;
		}
		FHitResult Hit;
		if (!ComponentIsDamageableFrom(Component, Origin, DamageCauser, IgnoreActors, DamagePreventionChannel, Hit))
		{
			continue;
		}
		FRadialVictim* Victim =
			Victims.FindByPredicate([OverlapActor](const FRadialVictim& Entry) { return Entry.Actor == OverlapActor; });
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
	DmgEvent.Params =
		FRadialDamageParams(BaseDamage, MinimumDamage, DamageInnerRadius, DamageOuterRadius, DamageFalloff);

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

// Projectiles -----------------------------------------------------------------------------------------------

bool UGameplayStatics::SuggestProjectileVelocity(const UObject* WorldContextObject, FVector& OutTossVelocity,
												 FVector StartLocation, FVector EndLocation, float TossSpeed,
												 bool bHighArc, float CollisionRadius, float OverrideGravityZ,
												 ESuggestProjVelocityTraceOption::Type TraceOption,
												 const FCollisionResponseParams& ResponseParam,
												 const TArray<AActor*>& ActorsToIgnore, bool bDrawDebug,
												 bool bAcceptClosestOnNoSolutions)
{
	OutTossVelocity = FVector::ZeroVector;
	const FVector Delta = EndLocation - StartLocation;
	const double Run = Delta.Size2D();
	const double Rise = Delta.Z;
	if (Delta.IsNearlyZero() || !(TossSpeed > 0.f))
	{
		return false;
	}
	const UWorld* World = WorldOf(WorldContextObject);
	const double GravityZ =
		FMath::IsNearlyZero(OverrideGravityZ) ? (World ? World->GetGravityZ() : -980.0) : double(OverrideGravityZ);
	const double G = -GravityZ;
	const double Speed = TossSpeed;
	const double SpeedSq = Speed * Speed;
	const FVector RunDir = Run > UE_KINDA_SMALL_NUMBER ? FVector(Delta.X / Run, Delta.Y / Run, 0.0) : FVector::ZeroVector;
	if (FMath::Abs(G) <= UE_KINDA_SMALL_NUMBER)
	{
		// No gravity: straight at the end.
		OutTossVelocity = Delta.GetSafeNormal() * Speed;
		return true;
	}
	if (Run <= UE_KINDA_SMALL_NUMBER)
	{
		// Straight up or down: reachable when the speed carries that high.
		if (Rise > 0.0 && SpeedSq < 2.0 * G * Rise)
		{
			return false;
		}
		OutTossVelocity = FVector(0.0, 0.0, Rise >= 0.0 ? Speed : -Speed);
		return true;
	}
	// The launch angle's tangent solves G Run^2 T^2 - 2 v^2 Run T + (2 v^2 Rise + G Run^2) = 0 (flight time
	// Run / (v cos)); the smaller root is the low arc.
	const double Determinant = SpeedSq * SpeedSq - G * (G * Run * Run + 2.0 * Rise * SpeedSq);
	if (Determinant < 0.0)
	{
		if (bAcceptClosestOnNoSolutions)
		{
			const double Half = UE_DOUBLE_PI / 4.0;
			OutTossVelocity = (RunDir * FMath::Cos(Half) + FVector(0.0, 0.0, FMath::Sin(Half))) * Speed;
			return true;
		}
		return false;
	}
	const double Root = FMath::Sqrt(Determinant);
	const double Tangent = (SpeedSq + (bHighArc ? Root : -Root)) / (G * Run);
	const double Angle = FMath::Atan(Tangent);
	OutTossVelocity = (RunDir * FMath::Cos(Angle) + FVector(0.0, 0.0, FMath::Sin(Angle))) * Speed;
	return true;
}

bool UGameplayStatics::SuggestProjectileVelocity_CustomArc(const UObject* WorldContextObject,
														   FVector& OutLaunchVelocity, FVector StartPos, FVector EndPos,
														   float OverrideGravityZ, float ArcParam)
{
	OutLaunchVelocity = FVector::ZeroVector;
	const FVector StartToEnd = EndPos - StartPos;
	const double Distance = StartToEnd.Size();
	if (Distance <= UE_KINDA_SMALL_NUMBER)
	{
		return false;
	}
	const UWorld* World = WorldOf(WorldContextObject);
	const double GravityZ =
		FMath::IsNearlyZero(OverrideGravityZ) ? (World ? World->GetGravityZ() : -980.0) : double(OverrideGravityZ);
	const FVector LaunchDir = FMath::Lerp(FVector::UpVector, StartToEnd / Distance, double(ArcParam)).GetSafeNormal();
	// In the vertical plane through start and end: horizontal run H, rise Z, launch angle with cosine C and sine S.
	// The flight reaches the run at t = H / (v C); the height there, v S t + g t^2 / 2, must be Z, which gives
	// v^2 = g H^2 / (2 C (Z C - H S)).
	const double H = StartToEnd.Size2D();
	const double Z = StartToEnd.Z;
	const double C = LaunchDir.Size2D();
	const double S = LaunchDir.Z;
	const double Denominator = 2.0 * C * (Z * C - H * S);
	if (C <= UE_KINDA_SMALL_NUMBER || H <= UE_KINDA_SMALL_NUMBER || FMath::Abs(Denominator) <= UE_SMALL_NUMBER)
	{
		return false;
	}
	const double SpeedSquared = GravityZ * H * H / Denominator;
	if (!(SpeedSquared > 0.0) || !FMath::IsFinite(SpeedSquared))
	{
		return false;
	}
	OutLaunchVelocity = LaunchDir * FMath::Sqrt(SpeedSquared);
	return true;
}

// Sounds ----------------------------------------------------------------------------------------------------

void UGameplayStatics::PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location,
										   FRotator Rotation, float VolumeMultiplier, float PitchMultiplier,
										   float StartTime, USoundAttenuation* AttenuationSettings,
										   USoundConcurrency* ConcurrencySettings, const AActor* OwningActor,
										   const UInitialActiveSoundParams* InitialParams)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (!Sound || !World)
	{
		return;
	}
	RecordFireAndForget(World, Sound, Location, Rotation, VolumeMultiplier, PitchMultiplier, StartTime, false);
}

void UGameplayStatics::PlaySoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound, FVector Location,
										   float VolumeMultiplier, float PitchMultiplier, float StartTime,
										   USoundAttenuation* AttenuationSettings,
										   USoundConcurrency* ConcurrencySettings,
										   const UInitialActiveSoundParams* InitialParams)
{
	PlaySoundAtLocation(WorldContextObject, Sound, Location, FRotator::ZeroRotator, VolumeMultiplier, PitchMultiplier,
						StartTime, AttenuationSettings, ConcurrencySettings, nullptr, InitialParams);
}

void UGameplayStatics::PlaySound2D(const UObject* WorldContextObject, USoundBase* Sound, float VolumeMultiplier,
								   float PitchMultiplier, float StartTime, USoundConcurrency* ConcurrencySettings,
								   const AActor* OwningActor, bool bIsUISound)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (!Sound || !World)
	{
		return;
	}
	RecordFireAndForget(World, Sound, FVector::ZeroVector, FRotator::ZeroRotator, VolumeMultiplier, PitchMultiplier,
						StartTime, true);
}

UAudioComponent* UGameplayStatics::SpawnSound2D(const UObject* WorldContextObject, USoundBase* Sound,
												float VolumeMultiplier, float PitchMultiplier, float StartTime,
												USoundConcurrency* ConcurrencySettings,
												bool bPersistAcrossLevelTransition, bool bAutoDestroy)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (!Sound || !World)
	{
		return nullptr;
	}
	UAudioComponent* Component = MakeWorldAudioComponent(World, Sound, VolumeMultiplier, PitchMultiplier, bAutoDestroy);
	Component->bAllowSpatialization = false;
	Component->bIsUISound = true;
	Component->RegisterComponentWithWorld(World);
	Component->Play(StartTime);
	return Component;
}

UAudioComponent* UGameplayStatics::SpawnSoundAtLocation(const UObject* WorldContextObject, USoundBase* Sound,
														FVector Location, FRotator Rotation, float VolumeMultiplier,
														float PitchMultiplier, float StartTime,
														USoundAttenuation* AttenuationSettings,
														USoundConcurrency* ConcurrencySettings, bool bAutoDestroy)
{
	UWorld* World = WorldOf(WorldContextObject);
	if (!Sound || !World)
	{
		return nullptr;
	}
	UAudioComponent* Component = MakeWorldAudioComponent(World, Sound, VolumeMultiplier, PitchMultiplier, bAutoDestroy);
	Component->SetWorldLocationAndRotation(Location, Rotation);
	Component->RegisterComponentWithWorld(World);
	Component->Play(StartTime);
	return Component;
}

UAudioComponent* UGameplayStatics::SpawnSoundAttached(USoundBase* Sound, USceneComponent* AttachToComponent,
													  FName AttachPointName, FVector Location, FRotator Rotation,
													  EAttachLocation::Type LocationType,
													  bool bStopWhenAttachedToDestroyed, float VolumeMultiplier,
													  float PitchMultiplier, float StartTime,
													  USoundAttenuation* AttenuationSettings,
													  USoundConcurrency* ConcurrencySettings, bool bAutoDestroy)
{
	if (!Sound || !IsValid(AttachToComponent))
	{
		return nullptr;
	}
	UWorld* World = AttachToComponent->GetWorld();
	if (!World)
	{
		return nullptr;
	}
	AActor* Owner = AttachToComponent->GetOwner();
	UAudioComponent* Component =
		NewObject<UAudioComponent>(Owner ? static_cast<UObject*>(Owner) : static_cast<UObject*>(World));
	Component->bAutoActivate = false;
	Component->Sound = Sound;
	Component->VolumeMultiplier = VolumeMultiplier;
	Component->PitchMultiplier = PitchMultiplier;
	Component->bAutoDestroy = bAutoDestroy;
	Component->bStopWhenOwnerDestroyed = bStopWhenAttachedToDestroyed;
	Component->SetupAttachment(AttachToComponent, AttachPointName);
	switch (LocationType)
	{
		case EAttachLocation::KeepWorldPosition:
			Component->SetWorldLocationAndRotation(Location, Rotation);
			break;
		case EAttachLocation::SnapToTarget:
		case EAttachLocation::SnapToTargetIncludingScale:
			Component->SetRelativeLocationAndRotation(FVector::ZeroVector, FRotator::ZeroRotator);
			break;
		default:
			Component->SetRelativeLocationAndRotation(Location, Rotation);
			break;
	}
	Component->RegisterComponentWithWorld(World);
	Component->Play(StartTime);
	return Component;
}
