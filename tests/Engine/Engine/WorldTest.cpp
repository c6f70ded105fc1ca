/*
 * Exercises the world layer of the engine: start-up order, spawning and its refusals, actor
 * iteration, clocks, on-screen messages and console commands. Each test starts the engine itself,
 * then spawns actors, ticks the loop or runs commands and compares the outcome. Order is checked
 * through a shared text log that the test actors, their components and the world subsystem write
 * to, so a test that wants only its own entries has to empty the log after the start.
 */
#include "EngineTestFixture.h"

#include "Engine/Engine.h"
#include "EngineUtils.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "HAL/IConsoleManager.h"

namespace
{
	// A names its class without the leading A and B names it with one, so both spellings have to
	// resolve for the two actors to appear.
	const TCHAR* TwoActorLevel = TEXT(R"({ "actors": [
		{ "class": "EngineTestActor", "name": "A" },
		{ "class": "AEngineTestActor", "name": "B", "location": [100, 0, 0] } ] })");
}

TEST_F(FEngineWorldTest, WorldStartRunsSubsystemsThenActorsInSpawnOrder)
{
	// Has to be set before the engine starts, or the subsystem would not be there to log its
	// Initialize while the world is being set up.
	UEngineTestWorldSubsystem::bEnabled = true;
	ASSERT_TRUE(StartEngine(WriteLevel(TwoActorLevel)));
	const TArray<FString>& Log = GetEngineTestLog();
	const int32 Init = FindEngineTestLogEntry(TEXT("WorldSubsystem.Initialize"));
	const int32 ConstructA = FindEngineTestLogEntry(TEXT("A.OnConstruction"));
	const int32 PostInitA = FindEngineTestLogEntry(TEXT("A.PostInitializeComponents"));
	const int32 SubsystemBeginPlay = FindEngineTestLogEntry(TEXT("WorldSubsystem.OnWorldBeginPlay(pc=1,pawn=1)"));
	const int32 ComponentBeginPlayA = FindEngineTestLogEntry(TEXT("LogComponent.BeginPlay"));
	const int32 BeginPlayA = FindEngineTestLogEntry(TEXT("A.BeginPlay"));
	const int32 BeginPlayB = FindEngineTestLogEntry(TEXT("B.BeginPlay"));
	// One existence check is enough: each comparison below demands a larger index than the one
	// before, so an entry that was not found (INDEX_NONE, which is -1) would fail there.
	ASSERT_NE(Init, INDEX_NONE) << Log.Num();
	// Subsystems first, then placed actors are constructed; the player controller and its pawn exist by the
	// subsystems' begin play.
	EXPECT_LT(Init, ConstructA);
	EXPECT_LT(ConstructA, PostInitA);
	EXPECT_LT(PostInitA, SubsystemBeginPlay);
	EXPECT_LT(SubsystemBeginPlay, ComponentBeginPlayA);
	EXPECT_LT(ComponentBeginPlayA, BeginPlayA);
	EXPECT_LT(BeginPlayA, BeginPlayB);
	EXPECT_TRUE(World()->HasBegunPlay());
	EXPECT_NE(World()->GetFirstPlayerController(), nullptr);
}

TEST_F(FEngineWorldTest, SpawnDuringPlayBeginsPlayBeforeReturning)
{
	ASSERT_TRUE(StartEngine());
	// Drops what the start-up wrote, since the comparison below is with the whole log and not just
	// a part of it.
	GetEngineTestLog().Empty();
	FActorSpawnParameters Params;
	Params.Name = FName(TEXT("Spawned"));
	AEngineTestActor* Actor = Spawn<AEngineTestActor>(FVector(10, 20, 30), Params);
	ASSERT_NE(Actor, nullptr);
	EXPECT_TRUE(Actor->HasActorBegunPlay());
	// The whole start-up runs inside SpawnActor, in the engine's order.
	const TArray<FString> Expected = {
		TEXT("Spawned.OnConstruction"), TEXT("Spawned.PostInitializeComponents"),
		TEXT("LogComponent.BeginPlay"), TEXT("ChildComponent.BeginPlay"),
		TEXT("Spawned.BeginPlay"),
	};
	EXPECT_EQ(GetEngineTestLog(), Expected);
	EXPECT_TRUE(Actor->bComponentBegunPlayBeforeBody);
	EXPECT_EQ(Actor->GetActorLocation(), FVector(10, 20, 30));
	EXPECT_EQ(Actor->GetLevel(), World()->PersistentLevel);
	EXPECT_EQ(Actor->GetWorld(), World());
}

TEST_F(FEngineWorldTest, SpawnRefusals)
{
	ASSERT_TRUE(StartEngine());
	// The casts choose the overload that takes location and rotation by pointer; a bare nullptr
	// would not say which one is meant.
	EXPECT_EQ(World()->SpawnActor(nullptr, (FVector const*)nullptr, (FRotator const*)nullptr), nullptr);
	EXPECT_EQ(
		World()->SpawnActor(UEngineTestLogComponent::StaticClass(), (FVector const*)nullptr, (FRotator const*)nullptr),
		nullptr);

	// A hook that returns false refuses the spawn. It is cleared right after the check, or the
	// spawns further down would be refused as well.
	World()->SpawnRefusalHook = [](UClass*, const FTransform&, const FActorSpawnParameters&) { return false; };
	EXPECT_EQ(Spawn<AEngineTestActor>(), nullptr);
	World()->SpawnRefusalHook = nullptr;

	FActorSpawnParameters Named;
	Named.Name = FName(TEXT("Unique"));
	AEngineTestActor* First = Spawn<AEngineTestActor>(FVector::ZeroVector, Named);
	ASSERT_NE(First, nullptr);
	EXPECT_EQ(First->GetName(), TEXT("Unique"));
	// With the name mode left at its default, a name already in use refuses the spawn. Requested
	// treats the name as a wish, so the next attempt succeeds under a different name.
	EXPECT_EQ(Spawn<AEngineTestActor>(FVector::ZeroVector, Named), nullptr);
	Named.NameMode = ESpawnActorNameMode::Requested;
	AEngineTestActor* Second = Spawn<AEngineTestActor>(FVector::ZeroVector, Named);
	ASSERT_NE(Second, nullptr);
	EXPECT_NE(Second->GetName(), TEXT("Unique"));
}

TEST_F(FEngineWorldTest, ActorIteratorVisitsSpawnOrderAndSkipsDestroyed)
{
	ASSERT_TRUE(StartEngine());
	AEngineTestActor* A = Spawn<AEngineTestActor>();
	AEngineTestActor* B = Spawn<AEngineTestActor>();
	AEngineTestActor* C = Spawn<AEngineTestActor>();
	// Removing the middle actor shows in one pass that the gap is skipped and that the remaining
	// two keep their order.
	B->Destroy();
	TArray<AEngineTestActor*> Seen;
	for (TActorIterator<AEngineTestActor> It(World()); It; ++It)
	{
		Seen.Add(*It);
	}
	ASSERT_EQ(Seen.Num(), 2);
	EXPECT_EQ(Seen[0], A);
	EXPECT_EQ(Seen[1], C);
	int32 RangeCount = 0;
	for (AEngineTestActor* Actor : TActorRange<AEngineTestActor>(World()))
	{
		EXPECT_TRUE(IsValid(Actor));
		++RangeCount;
	}
	EXPECT_EQ(RangeCount, 2);
}

TEST_F(FEngineWorldTest, ClocksDilationAndPause)
{
	ASSERT_TRUE(StartEngine());
	AWorldSettings* Settings = World()->GetWorldSettings();
	ASSERT_NE(Settings, nullptr);
	Loop.Tick(0.1f);
	EXPECT_NEAR(World()->GetTimeSeconds(), 0.1, 1e-6);

	EXPECT_FLOAT_EQ(Settings->SetTimeDilation(0.5f), 0.5f);
	Loop.Tick(0.1f);
	// Game time gains 0.1 s at full speed and 0.05 s at half speed, which makes 0.15 s, while real
	// time ignores dilation and reaches 0.2 s.
	EXPECT_NEAR(World()->GetTimeSeconds(), 0.15, 1e-6);
	EXPECT_NEAR(World()->GetRealTimeSeconds(), 0.2, 1e-6);
	EXPECT_NEAR(World()->GetDeltaSeconds(), 0.05, 1e-6);

	// Dilation and the step are clamped as the engine does.
	EXPECT_FLOAT_EQ(Settings->SetTimeDilation(100.f), 20.f);
	EXPECT_FLOAT_EQ(Settings->SetTimeDilation(0.f), 0.0001f);
	// Back to 1, so that the next measurement shows the limit on the step alone: a frame of 2 s
	// moves game time by 0.4 s.
	Settings->SetTimeDilation(1.f);
	const double Before = World()->GetTimeSeconds();
	Loop.Tick(2.f);
	EXPECT_NEAR(World()->GetTimeSeconds() - Before, 0.4, 1e-6);

	World()->SetGamePaused(true);
	const double Paused = World()->GetTimeSeconds();
	// Spawned during the pause, so its tick count starts at 0, stays there through the paused
	// frame and becomes 1 with the first frame after it.
	AEngineTestActor* Actor = Spawn<AEngineTestActor>();
	Loop.Tick(0.1f);
	EXPECT_EQ(World()->GetTimeSeconds(), Paused);
	EXPECT_EQ(Actor->NumTicks, 0);
	World()->SetGamePaused(false);
	Loop.Tick(0.1f);
	EXPECT_EQ(Actor->NumTicks, 1);
}

TEST_F(FEngineWorldTest, OnScreenMessagesAreRecordedAndKeyed)
{
	ASSERT_TRUE(StartEngine());
	ASSERT_NE(GEngine, nullptr);
	TArray<FString> Printed;
	GEngine->OnScreenMessageAdded.AddLambda([&Printed](const FOnScreenMessageRecord& Record)
											{ Printed.Add(Record.Message); });
	// Key -1 means no key, so each of these messages gets its own line. The second message with
	// key 7 replaces the first on screen while the log keeps both, hence four logged and three
	// active.
	GEngine->AddOnScreenDebugMessage(-1, 2.f, FColor::Red, TEXT("first"));
	GEngine->AddOnScreenDebugMessage(-1, 2.f, FColor::Red, TEXT("second"));
	GEngine->AddOnScreenDebugMessage(7, 5.f, FColor::Green, TEXT("keyed"));
	GEngine->AddOnScreenDebugMessage(7, 5.f, FColor::Green, TEXT("keyed again"), false);

	const TArray<FOnScreenMessageRecord>& Log = GEngine->GetOnScreenMessageLog();
	ASSERT_EQ(Log.Num(), 4);
	EXPECT_EQ(Log[2].Key, 7u);
	EXPECT_EQ(Log[3].bNewerOnTop, false);
	EXPECT_EQ(Log[0].DisplayColor, FColor::Red);
	EXPECT_EQ(Printed.Num(), 4);

	const TArray<FOnScreenMessageRecord> Active = GEngine->GetActiveOnScreenMessages();
	ASSERT_EQ(Active.Num(), 3);
	EXPECT_EQ(Active[0].Message, TEXT("second"));
	EXPECT_EQ(Active[1].Message, TEXT("first"));
	EXPECT_EQ(Active[2].Message, TEXT("keyed again"));

	// Unkeyed lines expire after their time (real time).
	Loop.Tick(0.25f);
	// Together with the tick above this makes 11 x 0.25 = 2.75 s, which is past the 2 s of the
	// unkeyed lines but within the 5 s of the keyed one.
	for (int32 Frame = 0; Frame < 10; ++Frame)
	{
		Loop.Tick(0.25f);
	}
	const TArray<FOnScreenMessageRecord> Later = GEngine->GetActiveOnScreenMessages();
	ASSERT_EQ(Later.Num(), 1);
	EXPECT_EQ(Later[0].Message, TEXT("keyed again"));
}

TEST_F(FEngineWorldTest, ExecSetsConsoleVariables)
{
	static TAutoConsoleVariable<int32> CVarEngineTestValue(TEXT("enginetest.Value"), 1,
														   TEXT("A variable for the engine-layer tests."));
	ASSERT_TRUE(StartEngine());
	EXPECT_TRUE(GEngine->Exec(World(), TEXT("enginetest.Value 58")));
	EXPECT_EQ(CVarEngineTestValue.GetValueOnGameThread(), 58);
	EXPECT_FALSE(GEngine->Exec(World(), TEXT("enginetest.NoSuchThing 1")));
	// The unknown command is logged too, so the count covers what was asked for and not only what
	// was carried out.
	ASSERT_EQ(GEngine->GetExecLog().Num(), 2);
	EXPECT_EQ(GEngine->GetExecLog()[0], TEXT("enginetest.Value 58"));

	// "quit" is a request: the current frame still ends and the loop stops after it.
	EXPECT_FALSE(Loop.IsExitRequested());
	// The whole word has to match, so a longer word that begins with quit is unknown, whereas
	// letter case and surrounding blanks make no difference.
	EXPECT_FALSE(GEngine->Exec(World(), TEXT("quitter")));
	EXPECT_FALSE(Loop.IsExitRequested());
	EXPECT_TRUE(GEngine->Exec(World(), TEXT(" QUIT ")));
	EXPECT_TRUE(Loop.IsExitRequested());
	EXPECT_NE(World(), nullptr);
}
