#include "DemoTimeline.h"

#include "CoreGlobals.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "PlayerHealthComponent.h"
#include "RampageEnemy.h"
#include "SpiderEnemy.h"
#include "TKVDemoDirector.h"
#include "TKVDemoProgressSubsystem.h"
#include "UObject/Class.h"

#include <cstdio>

ADemoTimeline::ADemoTimeline()
{
	PrimaryActorTick.bCanEverTick = true;
	// After everything else has moved this frame, so a line tells what the frame ended with.
	PrimaryActorTick.TickGroup = TG_PostUpdateWork;
}

void ADemoTimeline::Print(const FString& Text) const
{
	// The executable's own line format: frame and world time.
	const UWorld* World = GetWorld();
	std::printf("[%6llu %8.3fs] %s\n", static_cast<unsigned long long>(GFrameCounter),
				World ? World->GetTimeSeconds() : 0.0, *Text);
	std::fflush(stdout);
}

void ADemoTimeline::BeginPlay()
{
	Super::BeginPlay();
	SpiderDiedHandle = SpiderDiedNotification.AddUObject(this, &ADemoTimeline::HandleSpiderDied);
}

void ADemoTimeline::HandleSpiderDied(ASpiderEnemy* Spider)
{
	int32 Alive = 0;
	for (TActorIterator<ASpiderEnemy> It(GetWorld()); It; ++It)
	{
		Alive += It->IsAlive() ? 1 : 0;
	}
	++Kills;
	Print(FString::Printf(TEXT("Kill %d (%d spiders alive)"), Kills, Alive));
}

void ADemoTimeline::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (!bOutcomePrinted && EndPlayReason != EEndPlayReason::LevelTransition)
	{
		const ATKVDemoDirector* Director = nullptr;
		for (TActorIterator<ATKVDemoDirector> It(GetWorld()); It; ++It)
		{
			Director = *It;
			break;
		}
		Print(FString::Printf(TEXT("Outcome: stopped before victory, in phase %s"),
							  Director ? *StaticEnum<ETKVDemoPhase>()->GetNameStringByValue(int64(Director->GetPhase()))
									   : TEXT("(no director)")));
	}
	SpiderDiedNotification.Remove(SpiderDiedHandle);
	Super::EndPlay(EndPlayReason);
}

void ADemoTimeline::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	WatchDirector();
	WatchBoss();
	WatchPlayer();
}

void ADemoTimeline::WatchDirector()
{
	for (TActorIterator<ATKVDemoDirector> It(GetWorld()); It; ++It)
	{
		const int32 Phase = int32(It->GetPhase());
		if (Phase != LastPhase)
		{
			LastPhase = Phase;
			Print(FString::Printf(TEXT("Phase: %s"),
								  *StaticEnum<ETKVDemoPhase>()->GetNameStringByValue(int64(It->GetPhase()))));
			if (It->GetPhase() == ETKVDemoPhase::Victory && !bOutcomePrinted)
			{
				bOutcomePrinted = true;
				Print(FString::Printf(TEXT("Outcome: victory at %.1f s of game time"), GetWorld()->GetTimeSeconds()));
			}
		}
		break;
	}

	const UGameInstance* GameInstance = GetWorld() ? GetWorld()->GetGameInstance() : nullptr;
	const UTKVDemoProgressSubsystem* Progress =
		GameInstance ? GameInstance->GetSubsystem<UTKVDemoProgressSubsystem>() : nullptr;
	if (Progress != nullptr && Progress->Checkpoint != LastCheckpoint)
	{
		LastCheckpoint = Progress->Checkpoint;
		Print(FString::Printf(TEXT("Checkpoint: %d"), LastCheckpoint));
	}
}

void ADemoTimeline::WatchBoss()
{
	for (TActorIterator<ARampageEnemy> It(GetWorld()); It; ++It)
	{
		const float Max = It->MaxHealth;
		if (Max <= 0.f)
		{
			break;
		}
		const int32 Tenth = FMath::CeilToInt(10.f * FMath::Max(It->GetHealth(), 0.f) / Max);
		if (Tenth != LastBossTenth)
		{
			if (LastBossTenth >= 0)
			{
				Print(FString::Printf(TEXT("Boss health %.0f / %.0f"), It->GetHealth(), Max));
			}
			LastBossTenth = Tenth;
		}
		break;
	}
}

void ADemoTimeline::WatchPlayer()
{
	const APlayerController* PC = GetWorld()->GetFirstPlayerController();
	const APawn* Pawn = PC ? PC->GetPawn() : nullptr;
	const UPlayerHealthComponent* Health = Pawn ? Pawn->FindComponentByClass<UPlayerHealthComponent>() : nullptr;
	if (Health == nullptr)
	{
		return;
	}
	const float Now = Health->GetHealth();
	if (LastPlayerHealth >= 0.f && Now != LastPlayerHealth)
	{
		Print(FString::Printf(TEXT("Player health %.0f (%+.0f)"), Now, Now - LastPlayerHealth));
	}
	LastPlayerHealth = Now;
	if (Health->IsDead() && !bPlayerDead)
	{
		bPlayerDead = true;
		Print(TEXT("Player died: the level restarts"));
	}
}
