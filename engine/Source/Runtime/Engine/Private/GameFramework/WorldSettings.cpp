#include "GameFramework/WorldSettings.h"

#include "Engine/Level.h"
#include "Engine/World.h"

AWorldSettings::AWorldSettings() : bGlobalGravitySet(false) {}

float AWorldSettings::SetTimeDilation(float NewTimeDilation)
{
	TimeDilation = FMath::Clamp(NewTimeDilation, MinGlobalTimeDilation, MaxGlobalTimeDilation);
	return TimeDilation;
}

float AWorldSettings::GetEffectiveTimeDilation() const
{
	return bAllowTimeDilation ? TimeDilation * CinematicTimeDilation : 1.f;
}

float AWorldSettings::FixupDeltaSeconds(float DeltaSeconds, float RealDeltaSeconds)
{
	// Clamped as the engine does: the undilated step stays within [Min, Max]UndilatedFrameTime.
	const float Dilation = GetEffectiveTimeDilation();
	return FMath::Clamp(DeltaSeconds, MinUndilatedFrameTime * Dilation, MaxUndilatedFrameTime * Dilation);
}

float AWorldSettings::GetGravityZ() const
{
	return bGlobalGravitySet ? GlobalGravityZ : -980.f;
}

void AWorldSettings::NotifyBeginPlay()
{
	UWorld* World = GetWorld();
	if (!World || !World->PersistentLevel)
	{
		return;
	}
	// By index: actors spawned by a BeginPlay are appended and begin play in this same pass.
	TArray<AActor*>& Actors = World->PersistentLevel->Actors;
	for (int32 Index = 0; Index < Actors.Num(); ++Index)
	{
		AActor* Actor = Actors[Index];
		if (IsValid(Actor) && !Actor->HasActorBegunPlay() && !Actor->IsPendingKillPending())
		{
			Actor->DispatchBeginPlay();
		}
	}
}
