#include "EngineTestFixture.h"

#include "TimerManager.h"

TEST_F(FEngineWorldTest, FrameOrderAcrossGroupsAndWithinAGroup)
{
	UEngineTestTickableSubsystem::bEnabled = true;
	ASSERT_TRUE(StartEngine());
	FActorSpawnParameters ParamsA;
	ParamsA.Name = FName(TEXT("TickA"));
	FActorSpawnParameters ParamsB;
	ParamsB.Name = FName(TEXT("TickB"));
	AEngineTestActor* A = Spawn<AEngineTestActor>(FVector::ZeroVector, ParamsA);
	AEngineTestActor* B = Spawn<AEngineTestActor>(FVector::ZeroVector, ParamsB);
	B->ChildComponent->SetTickGroup(TG_PostUpdateWork);
	World()->GetTimerManager().SetTimer(
		A->TestTimer, [] { GetEngineTestLog().Add(TEXT("Timer")); }, 0.001f, false);
	GetEngineTestLog().Empty();
	Loop.Tick();
	GetEngineTestLog().Empty();
	World()->GetTimerManager().SetTimer(
		A->TestTimer, [] { GetEngineTestLog().Add(TEXT("Timer")); }, 0.001f, false, 0.f);
	Loop.Tick();

	const TArray<FString> Expected = {
		TEXT("TickA.Tick"),
		TEXT("TickB.Tick"),
		TEXT("TickA.LogComponent.Tick"),
		TEXT("TickA.ChildComponent.Tick"),
		TEXT("TickB.LogComponent.Tick"),
		TEXT("Timer"),
		TEXT("TickableSubsystem.Tick"),
		TEXT("TickB.ChildComponent.Tick"),
	};
	TArray<FString> Seen;
	for (const FString& Entry : GetEngineTestLog())
	{
		if (Entry.StartsWith(TEXT("Tick")) || Entry == TEXT("Timer"))
		{
			Seen.Add(Entry);
		}
	}
	ASSERT_EQ(Seen.Num(), Expected.Num());
	for (int32 Index = 0; Index < Expected.Num(); ++Index)
	{
		EXPECT_EQ(Seen[Index], Expected[Index]) << Index;
	}
}

TEST_F(FEngineWorldTest, PrerequisiteOrdersInsideAGroupAndPullsIntoALaterOne)
{
	ASSERT_TRUE(StartEngine());
	FActorSpawnParameters ParamsA;
	ParamsA.Name = FName(TEXT("First"));
	FActorSpawnParameters ParamsB;
	ParamsB.Name = FName(TEXT("Second"));
	AEngineTestActor* A = Spawn<AEngineTestActor>(FVector::ZeroVector, ParamsA);
	AEngineTestActor* B = Spawn<AEngineTestActor>(FVector::ZeroVector, ParamsB);
	A->AddTickPrerequisiteActor(B);
	Loop.Tick();
	EXPECT_LT(FindEngineTestLogEntry(TEXT("Second.Tick")), FindEngineTestLogEntry(TEXT("First.Tick")));

	// A prerequisite in a later group moves the dependent after it.
	GetEngineTestLog().Empty();
	A->AddTickPrerequisiteComponent(B->LogComponent);
	Loop.Tick();
	EXPECT_LT(FindEngineTestLogEntry(TEXT("Second.LogComponent.Tick")), FindEngineTestLogEntry(TEXT("First.Tick")));
}

TEST_F(FEngineWorldTest, SpawnedActorFirstTicksNextFrame)
{
	ASSERT_TRUE(StartEngine());
	AEngineTestActor* Spawner = Spawn<AEngineTestActor>();
	Spawner->SpawnClassInTick = AEngineTestActor::StaticClass();
	Loop.Tick();
	AEngineTestActor* Spawned = Cast<AEngineTestActor>(Spawner->SpawnedInTick);
	ASSERT_NE(Spawned, nullptr);
	EXPECT_TRUE(Spawned->HasActorBegunPlay());
	EXPECT_EQ(Spawned->NumTicks, 0);
	EXPECT_EQ(Spawned->LogComponent->NumTicks, 0);
	Loop.Tick();
	EXPECT_EQ(Spawned->NumTicks, 1);
	EXPECT_EQ(Spawned->LogComponent->NumTicks, 1);
}

TEST_F(FEngineWorldTest, TickEnableAndInterval)
{
	ASSERT_TRUE(StartEngine());
	AEngineTestActor* Actor = Spawn<AEngineTestActor>();
	Actor->SetActorTickEnabled(false);
	Loop.Tick();
	EXPECT_EQ(Actor->NumTicks, 0);
	// Only the actor's tick stops; its components keep ticking.
	EXPECT_EQ(Actor->LogComponent->NumTicks, 1);

	Actor->SetActorTickEnabled(true);
	Actor->SetActorTickInterval(0.1f);
	for (int32 Frame = 0; Frame < 12; ++Frame)
	{
		Loop.Tick(0.025f);
	}
	// 0.3 s at one tick per 0.1 s: the first tick comes at once, then one every four frames.
	EXPECT_EQ(Actor->NumTicks, 3);
	EXPECT_NEAR(Actor->LastDeltaSeconds, 0.1f, 1e-4);
}

TEST_F(FEngineWorldTest, PauseStopsTicksAndTimersExceptTicksThatRunWhenPaused)
{
	ASSERT_TRUE(StartEngine());
	AEngineTestActor* Plain = Spawn<AEngineTestActor>();
	AEngineTestActor* Awake = Spawn<AEngineTestActor>();
	Awake->PrimaryActorTick.bTickEvenWhenPaused = true;
	World()->GetTimerManager().SetTimer(Plain->TestTimer, Plain, &AEngineTestActor::OnTestTimer, 0.05f, true);
	Loop.Tick(0.1f);
	const int32 TimerCallsBefore = Plain->NumTimerCalls;

	World()->SetGamePaused(true);
	Loop.Tick(0.1f);
	Loop.Tick(0.1f);
	EXPECT_EQ(Plain->NumTicks, 1);
	EXPECT_EQ(Plain->LogComponent->NumTicks, 1);
	EXPECT_EQ(Plain->NumTimerCalls, TimerCallsBefore);
	// The flag is per tick function: the actor ticks, its components (not flagged) do not.
	EXPECT_EQ(Awake->NumTicks, 3);
	EXPECT_EQ(Awake->LogComponent->NumTicks, 1);
}
