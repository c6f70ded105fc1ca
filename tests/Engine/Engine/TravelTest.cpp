/*
 * Runs one absolute travel through the engine loop and checks what survives it. The request leaves
 * the old world running; the next Loop.Tick destroys it, loads the second level and keeps the same
 * game instance and subsystem.
 */
#include "EngineTestFixture.h"

#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "EngineUtils.h"

TEST_F(FEngineWorldTest, TravelAtTheFrameBoundaryKeepsTheGameInstance)
{
	UEngineTestWorldSubsystem::bEnabled = true;
	const FString First = WriteLevel(TEXT(R"({ "actors": [ { "class": "EngineTestActor", "name": "Old" } ] })"));
	const FString Second = WriteLevel(TEXT(R"({ "actors": [ { "class": "EngineTestActor", "name": "New" } ] })"));
	ASSERT_TRUE(StartEngine(First));
	UWorld* OldWorld = World();
	UGameInstance* GameInstance = Loop.GetGameInstance();
	UEngineTestGameInstanceSubsystem* Subsystem = GameInstance->GetSubsystem<UEngineTestGameInstanceSubsystem>();
	// Weak pointers show whether the old objects are gone; the raw OldWorld must not be
	// dereferenced after the tick.
	const TWeakObjectPtr<UWorld> WeakOld(OldWorld);
	const TWeakObjectPtr<AActor> OldActor(OldWorld->FindActorByName(FName(TEXT("Old"))));
	ASSERT_TRUE(OldActor.IsValid());

	GEngine->SetClientTravel(OldWorld, *(Second + TEXT("?Checkpoint=2")), TRAVEL_Absolute);
	// Code after the request still runs in the old world.
	EXPECT_EQ(World(), OldWorld);
	EXPECT_TRUE(OldActor.IsValid());
	// Emptied so that the order checks below see entries of the travelling tick alone.
	GetEngineTestLog().Empty();
	Loop.Tick();

	UWorld* NewWorld = World();
	ASSERT_NE(NewWorld, nullptr);
	EXPECT_FALSE(WeakOld.IsValid());
	EXPECT_FALSE(OldActor.IsValid());
	EXPECT_NE(FindEngineTestLogEntry(TEXT("Old.EndPlay(LevelTransition)")), INDEX_NONE);
	// A missing entry yields INDEX_NONE, which is -1, so a lost Deinitialize entry fails this
	// comparison too.
	EXPECT_LT(FindEngineTestLogEntry(TEXT("Old.EndPlay(LevelTransition)")),
			  FindEngineTestLogEntry(TEXT("WorldSubsystem.Deinitialize")));
	EXPECT_LT(FindEngineTestLogEntry(TEXT("WorldSubsystem.Deinitialize")),
			  FindEngineTestLogEntry(TEXT("New.BeginPlay")));
	EXPECT_NE(NewWorld->FindActorByName(FName(TEXT("New"))), nullptr);
	EXPECT_EQ(NewWorld->URLOptions, TEXT("?Checkpoint=2"));
	EXPECT_EQ(Loop.GetGameInstance(), GameInstance);
	EXPECT_EQ(GameInstance->GetSubsystem<UEngineTestGameInstanceSubsystem>(), Subsystem);
	EXPECT_EQ(GameInstance->GetWorld(), NewWorld);
	EXPECT_NE(NewWorld->GetFirstPlayerController(), nullptr);
	EXPECT_EQ(Loop.GetEngine()->GetNumMapLoads(), 2);
	// The new world's actors tick from the next frame on.
	AEngineTestActor* NewActor = Cast<AEngineTestActor>(NewWorld->FindActorByName(FName(TEXT("New"))));
	ASSERT_NE(NewActor, nullptr);
	// The single Loop.Tick both swapped the worlds and ticked the new one, hence a count of 1.
	EXPECT_EQ(NewActor->NumTicks, 1);
}
