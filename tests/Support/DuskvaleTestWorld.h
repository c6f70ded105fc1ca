#pragma once

#include "CoreMinimal.h"
#include "Headless/EngineLoop.h"
#include "Templates/Function.h"

#include <gtest/gtest.h>

class APawn;
class APlayerController;
class UGameInstance;
class UWorld;
struct FOnScreenMessageRecord;

/**
 * The base of every test world. A suite's fixture derives from it and adds only its own content:
 *
 *     class FSpiderWorldTest : public FDuskvaleTestWorld
 *     {
 *     protected:
 *         void SetUp() override
 *         {
 *             FDuskvaleTestWorld::SetUp();
 *             EngineParams.DefaultGameModeClass = ASpiderTestGameMode::StaticClass();
 *             ASSERT_TRUE(StartEngine());   // or StartEngine(TEXT("/Game/Maps/DuskvaleDemo"))
 *         }
 *     };
 *
 *     TEST_F(FSpiderWorldTest, Something) { Frames(60); EXPECT_EQ(MessageTexts(), ...); }
 *
 * SetUp puts the process back to a fresh start with FProcessCaches::ResetAll: every record, cache and test seam of
 * the layer (played sounds, collision queries, effect spawns, material collection calls, launched links, the viewport,
 * on-screen messages, the headless GPU and renderer, Blueprint event handlers, the asset cache, console variables,
 * game user settings, the platform clock). TearDown stops the engine and resets again. A suite that overrides them
 * calls FDuskvaleTestWorld::SetUp first and FDuskvaleTestWorld::TearDown last.
 *
 * Beside it in tests/Support: a table of cases is a parameterised test (a fixture deriving from the suite's fixture
 * and testing::WithParamInterface<FRow>, rows named with FRowName from TableTests.h), never a loop that calls
 * TearDown(); SetUp(); per row. Vector closeness: Near, AngleDeg, ExpectVectorNear (VectorChecks.h). Reflected
 * properties (names, order, flags, defaults): ExpectOwnProperties, ExpectProperties (ReflectedPropertyChecks.h).
 */
class FDuskvaleTestWorld : public testing::Test
{
protected:
	void SetUp() override;
	void TearDown() override;

	/// Starts the engine loop with EngineParams on Map (empty: an empty game world with a game mode, a player
	/// controller and its pawn). A bad map fails the test unless bExpectFailure; LastError holds the error either way.
	bool StartEngine(const FString& Map = FString(), bool bExpectFailure = false);
	/// Ends the engine loop: the world ends (Quit), the game instance shuts down, objects are reclaimed. Idempotent.
	void StopEngine();

	/// One frame of the fixed step (EngineParams.FixedDeltaSeconds, 1/60 s unless a suite sets another).
	void Frame();
	/// One frame of DeltaSeconds, undilated: the world, then widgets with the same step.
	void Frame(float DeltaSeconds);
	/// Count frames of the fixed step.
	void Frames(int32 Count);
	/// Count frames of DeltaSeconds each.
	void Frames(int32 Count, float DeltaSeconds);
	/// Fixed-step frames until Done answers true or MaxSeconds of frames have run; true when Done answered true.
	bool RunUntil(const TFunction<bool()>& Done, float MaxSeconds);

	/// The game world, or null before StartEngine.
	UWorld* World() const;
	/// The game instance, or null before StartEngine.
	UGameInstance* GameInstance() const;
	/// The first player controller, or null.
	APlayerController* PC() const;
	/// The first player controller's pawn, or null.
	APawn* PlayerPawn() const;

	/// Every on-screen message since the engine started, oldest first (empty while it is not running).
	const TArray<FOnScreenMessageRecord>& Messages() const;
	/// The texts of Messages(), in order.
	TArray<FString> MessageTexts() const;

	/// Moves the platform clock (FPlatformTime::Seconds) forward by Seconds (negative counts as 0). The first move of
	/// a test swaps the real clock for a manual one that starts from the latest reading of this process (now, or the
	/// end of an earlier test world, whichever is later), so a process-wide wait timed on it that an earlier test
	/// began (a retry interval, a throttle) is over once Seconds exceeds it; after that the clock moves only by hand
	/// and by FPlatformProcess::Sleep. The real clock returns at the next reset.
	void MovePlatformClock(double Seconds);

	/// What StartEngine starts with: a suite sets its game mode or game instance class here before starting.
	FEngineLoopParams EngineParams;
	/// The error of the last StartEngine (empty when it started cleanly).
	FString LastError;
	FEngineLoop Loop;
};
