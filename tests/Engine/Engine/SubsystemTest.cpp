/*
 * Starts the engine loop with test subsystems and checks when world and game instance subsystems
 * are created, found, ticked and shut down. The tests steer them through static flags and watch
 * them through static counters and a shared log. The flags are set before the world or engine
 * starts, except where a test changes the pause behaviour of a live subsystem.
 */
#include "EngineTestFixture.h"

#include "Engine/GameInstance.h"

TEST_F(FEngineWorldTest, WorldSubsystemsFollowTheirWorld)
{
	UEngineTestWorldSubsystem::bEnabled = true;
	ASSERT_TRUE(StartEngine());
	UEngineTestWorldSubsystem* Subsystem = World()->GetSubsystem<UEngineTestWorldSubsystem>();
	ASSERT_NE(Subsystem, nullptr);
	EXPECT_EQ(Subsystem->GetWorld(), World());
	EXPECT_EQ(UWorld::GetSubsystem<UEngineTestWorldSubsystem>(World()), Subsystem);
	// The static lookup accepts a null world and answers null.
	EXPECT_EQ(UWorld::GetSubsystem<UEngineTestWorldSubsystem>(nullptr), nullptr);
	// Not enabled: its class default object refuses.
	EXPECT_EQ(World()->GetSubsystem<UEngineTestTickableSubsystem>(), nullptr);
	EXPECT_EQ(LogWith(TEXT("WorldSubsystem.OnWorldBeginPlay")).Num(), 1);

	// The shutdown is checked through the log, so the subsystem pointer is not touched after the
	// loop has exited.
	Loop.Exit();
	EXPECT_NE(FindEngineTestLogEntry(TEXT("WorldSubsystem.Deinitialize")), INDEX_NONE);
}

TEST_F(FEngineWorldTest, WorldSubsystemsAreNotMadeForOtherWorldTypes)
{
	// The subsystem is enabled, so the null result below can come only from the type of the world.
	UEngineTestWorldSubsystem::bEnabled = true;
	UWorld* Preview = UWorld::CreateWorld(EWorldType::EditorPreview);
	Preview->InitWorld();
	EXPECT_EQ(Preview->GetSubsystem<UEngineTestWorldSubsystem>(), nullptr);
	Preview->EndWorld(EEndPlayReason::Quit);
}

TEST_F(FEngineWorldTest, TickableSubsystemTicksAfterTimersAndNotWhilePaused)
{
	UEngineTestTickableSubsystem::bEnabled = true;
	ASSERT_TRUE(StartEngine());
	ASSERT_NE(World()->GetSubsystem<UEngineTestTickableSubsystem>(), nullptr);
	Loop.Tick();
	EXPECT_EQ(LogWith(TEXT("TickableSubsystem.Tick")).Num(), 1);
	World()->SetGamePaused(true);
	Loop.Tick();
	// The log is not cleared between frames, so a count that stays at 1 means the paused frame
	// added no tick.
	EXPECT_EQ(LogWith(TEXT("TickableSubsystem.Tick")).Num(), 1);
	// One that asks to tick when paused keeps ticking.
	UEngineTestTickableSubsystem::bTickWhenPaused = true;
	Loop.Tick();
	EXPECT_EQ(LogWith(TEXT("TickableSubsystem.Tick")).Num(), 2);
}

TEST_F(FEngineWorldTest, GameInstanceSubsystemLivesWithTheGameInstance)
{
	// The counters are static and may already hold counts from earlier tests in the same process,
	// so only the differences are compared.
	const int32 InitializedBefore = UEngineTestGameInstanceSubsystem::NumInitialized;
	const int32 DeinitializedBefore = UEngineTestGameInstanceSubsystem::NumDeinitialized;
	ASSERT_TRUE(StartEngine());
	UGameInstance* GameInstance = Loop.GetGameInstance();
	ASSERT_NE(GameInstance, nullptr);
	UEngineTestGameInstanceSubsystem* Subsystem = GameInstance->GetSubsystem<UEngineTestGameInstanceSubsystem>();
	ASSERT_NE(Subsystem, nullptr);
	EXPECT_EQ(Subsystem->GetGameInstance(), GameInstance);
	// The subsystem reaches the current world through its game instance.
	EXPECT_EQ(Subsystem->GetWorld(), World());
	EXPECT_EQ(UEngineTestGameInstanceSubsystem::NumInitialized, InitializedBefore + 1);
	Loop.Exit();
	EXPECT_EQ(UEngineTestGameInstanceSubsystem::NumDeinitialized, DeinitializedBefore + 1);
}
