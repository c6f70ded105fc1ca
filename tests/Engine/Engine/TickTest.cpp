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

namespace
{
	AEngineTestActor* SpawnInGroup(UWorld* World, ETickingGroup Group)
	{
		AEngineTestActor* Actor =
			World->SpawnActorDeferred<AEngineTestActor>(AEngineTestActor::StaticClass(), FTransform::Identity);
		Actor->PrimaryActorTick.TickGroup = Group;
		Actor->FinishSpawning(FTransform::Identity);
		return Actor;
	}

	struct FSpawnTickCase
	{
		const char* Name;
		/// Where the spawn happens: the spawner's tick group, or TG_MAX for a timer (after the physics groups).
		ETickingGroup SpawnerGroup;
		ETickingGroup SpawnedGroup;
		/// The group the spawned actor ticks in during the frame it was spawned.
		ETickingGroup FirstFrameGroup;
	};

	void PrintTo(const FSpawnTickCase& Case, std::ostream* Out)
	{
		*Out << Case.Name;
	}

	class FSpawnTickTest : public FEngineWorldTest, public ::testing::WithParamInterface<FSpawnTickCase>
	{
	};
} // namespace

// As the engine's newly spawned ticks: an actor spawned while the frame's groups run ticks in that frame, in its own
// group if that is still to come, else in the next group still to come (never a physics-only one), and after the
// last group in a pass of its own. From the next frame on it ticks in its own group.
TEST_P(FSpawnTickTest, SpawnedDuringAFrameTicksInThatFrame)
{
	const FSpawnTickCase& Case = GetParam();
	ASSERT_TRUE(StartEngine());
	AEngineTestActor* Spawned = nullptr;
	auto SpawnOnce = [this, &Spawned, Group = Case.SpawnedGroup]
	{
		if (!Spawned)
		{
			Spawned = SpawnInGroup(World(), Group);
		}
	};
	AEngineTestActor* Spawner = Spawn<AEngineTestActor>();
	if (Case.SpawnerGroup == TG_MAX)
	{
		World()->GetTimerManager().SetTimer(Spawner->TestTimer, SpawnOnce, 0.001f, false);
		// A timer set between frames counts from the next frame's timer tick: it fires in the frame after.
		Loop.Tick();
		ASSERT_EQ(Spawned, nullptr);
	}
	else
	{
		Spawner->SetTickGroup(Case.SpawnerGroup);
		Spawner->RunInTick = SpawnOnce;
	}

	Loop.Tick();
	ASSERT_NE(Spawned, nullptr);
	EXPECT_TRUE(Spawned->HasActorBegunPlay());
	EXPECT_EQ(Spawned->NumTicks, 1);
	EXPECT_EQ(Spawned->LastTickGroup, Case.FirstFrameGroup);
	EXPECT_EQ(Spawned->LogComponent->NumTicks, 1);

	Loop.Tick();
	EXPECT_EQ(Spawned->NumTicks, 2);
	EXPECT_EQ(Spawned->LastTickGroup, Case.SpawnedGroup);
	EXPECT_EQ(Spawned->LogComponent->NumTicks, 2);
}

const FSpawnTickCase SpawnTickCases[] = {
	{"OwnGroupPassedStartsInTheNextNonPhysicsGroup", TG_PrePhysics, TG_PrePhysics, TG_DuringPhysics},
	{"OwnGroupStillToComeStartsThere", TG_PrePhysics, TG_PostPhysics, TG_PostPhysics},
	{"EndPhysicsIsSkipped", TG_DuringPhysics, TG_DuringPhysics, TG_PostPhysics},
	{"SpawnedInPostPhysicsStartsInPostUpdateWork", TG_PostPhysics, TG_PrePhysics, TG_PostUpdateWork},
	// Spawns between groups are queued when the next group has run.
	{"SpawnedByATimerStartsAfterTheNextGroup", TG_MAX, TG_PostUpdateWork, TG_LastDemotable},
	{"SpawnedInTheLastGroupRunsInThePassAfterIt", TG_LastDemotable, TG_PrePhysics, TG_NewlySpawned},
};

INSTANTIATE_TEST_SUITE_P(Groups, FSpawnTickTest, ::testing::ValuesIn(SpawnTickCases),
						 [](const ::testing::TestParamInfo<FSpawnTickCase>& Info) { return Info.param.Name; });

TEST_F(FEngineWorldTest, SpawnsOfNewlySpawnedActorsRunInFurtherPassesOfTheSameFrame)
{
	ASSERT_TRUE(StartEngine());
	AEngineTestActor* Spawner = Spawn<AEngineTestActor>();
	Spawner->SetTickGroup(TG_LastDemotable);
	AEngineTestActor* First = nullptr;
	Spawner->RunInTick = [this, &First]
	{
		if (!First)
		{
			First = SpawnInGroup(World(), TG_PrePhysics);
			First->SpawnClassInTick = AEngineTestActor::StaticClass();
		}
	};
	Loop.Tick();
	ASSERT_NE(First, nullptr);
	AEngineTestActor* Second = Cast<AEngineTestActor>(First->SpawnedInTick);
	ASSERT_NE(Second, nullptr);
	EXPECT_EQ(First->NumTicks, 1);
	EXPECT_EQ(Second->NumTicks, 1);
	EXPECT_EQ(Second->LastTickGroup, TG_NewlySpawned);
	EXPECT_LT(FindEngineTestLogEntry(First->GetName() + TEXT(".Tick")),
			  FindEngineTestLogEntry(Second->GetName() + TEXT(".Tick")));
}

TEST_F(FEngineWorldTest, ActorSpawnedBetweenFramesFirstTicksInItsOwnGroupNextFrame)
{
	ASSERT_TRUE(StartEngine());
	Loop.Tick();
	AEngineTestActor* Spawned = SpawnInGroup(World(), TG_PostPhysics);
	EXPECT_EQ(Spawned->NumTicks, 0);
	Loop.Tick();
	EXPECT_EQ(Spawned->NumTicks, 1);
	EXPECT_EQ(Spawned->LastTickGroup, TG_PostPhysics);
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
