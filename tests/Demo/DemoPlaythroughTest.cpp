#include "DemoPlaythroughFixture.h"

#include "DemoTimeline.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Pawn.h"
#include "Misc/AssertionMacros.h"
#include "TableTests.h"

#include <ostream>

namespace
{
	/// The objective and banner texts of the wave, the exploration and the start of the boss fight, in the order a
	/// player sees them come up. The kill count climbs by one per kill; the last kill's "20 / 20" is replaced by the
	/// exploration's objective on the same frame, so it is never drawn.
	TArray<FString> HudTextsToTheBoss(int32 KillGoal)
	{
		TArray<FString> Texts = {TEXT("TKV SHADOWS"), TEXT("A game made with gaussian splatting"),
								 TEXT("HOLD YOUR GROUND"), FString::Printf(TEXT("Kill %d spiders"), KillGoal),
								 TEXT("Kill the spiders")};
		for (int32 Kills = 0; Kills < KillGoal; ++Kills)
		{
			Texts.Add(FString::Printf(TEXT("%d / %d"), Kills, KillGoal));
		}
		Texts.Append({TEXT("AREA CLEAR"), TEXT("You can move now  -  W A S D"), TEXT("Climb the stairs"),
					  TEXT("Follow the golden scan"), TEXT("Find the relic"),
					  TEXT("Up the stairs - follow the golden scan"), TEXT("Defeat Rampage"),
					  TEXT("Shoot him while he winds up a smash to stagger him"), TEXT("RAMPAGE"),
					  TEXT("DEFEAT RAMPAGE")});
		return Texts;
	}

	const ADemoTimeline* FindTimeline(UWorld* World)
	{
		for (TActorIterator<ADemoTimeline> It(World); It; ++It)
		{
			return *It;
		}
		return nullptr;
	}

	struct FSeedRow
	{
		const char* Name;
		int32 Seed;
	};

	void PrintTo(const FSeedRow& Row, std::ostream* Out) { *Out << Row.Name; }

	// A few seeds: the spiders come from other volumes at other times, the autopilot still has to clear the wave.
	const FSeedRow SeedRows[] = {{"seed 1", 1}, {"seed 7", 7}, {"seed 23", 23}};
} // namespace

class FDemoToTheBossTest : public FDemoPlaythroughTest, public testing::WithParamInterface<FSeedRow>
{
};

// From the dark intro through the wave, the stairs and the relic to the start of the boss fight: the phases in
// order, what the HUD showed, the kills counted to the goal, where the player got to, and nothing gone wrong.
TEST_P(FDemoToTheBossTest, AutopilotClearsTheWaveClimbsToTheRelicAndStartsTheFight)
{
	const int32 EnsuresBefore = FDebug::GetEnsureCount();
	ASSERT_TRUE(StartDemo(GetParam().Seed));
	ATKVDemoDirector* TheDirector = Director();
	ASSERT_NE(TheDirector, nullptr) << "the default level places a director";
	const int32 KillGoal = TheDirector->SpiderKillGoal;
	const bool bHasBoss = LevelHasBoss();

	ASSERT_TRUE(PlayUntilPhase(ETKVDemoPhase::Boss, 60.f)) << "stuck in phase " << int32(Phase());
	PlayFrame();

	// The phases in order, each once; the relic's cinematic only when the level has a boss to bring in.
	const std::vector<std::string> Expected =
		bHasBoss ? PhaseNames({ETKVDemoPhase::Waiting, ETKVDemoPhase::Intro, ETKVDemoPhase::SpiderWave,
							   ETKVDemoPhase::Explore, ETKVDemoPhase::Cinematic, ETKVDemoPhase::Boss})
				 : PhaseNames({ETKVDemoPhase::Waiting, ETKVDemoPhase::Intro, ETKVDemoPhase::SpiderWave,
							   ETKVDemoPhase::Explore, ETKVDemoPhase::Boss});
	EXPECT_EQ(PhaseOrder(0), Expected);
	EXPECT_EQ(PhasesByLevel.Num(), 1) << "the level was never reloaded";

	ExpectShownInOrder(HudTextsToTheBoss(KillGoal), TEXT("TKVDemoHUDWidget"));

	// Every spider of the goal was killed by the autopilot's shots and counted, one at a time.
	const ADemoTimeline* Timeline = FindTimeline(World());
	ASSERT_NE(Timeline, nullptr);
	EXPECT_GE(Timeline->GetKills(), KillGoal);
	for (int32 Kill = 1; Kill <= KillGoal; ++Kill)
	{
		EXPECT_TRUE(TimelineHas(FString::Printf(TEXT("Kill %d ("), Kill))) << "kill " << Kill;
	}

	// The pickup: the player stood at the relic, up the stairs, on the frame the exploration ended.
	const TArray<FPhaseEntry>& Phases = PhasesByLevel[0];
	const FPhaseEntry* AfterExplore = nullptr;
	for (int32 Index = 0; Index + 1 < Phases.Num(); ++Index)
	{
		if (Phases[Index].Phase == ETKVDemoPhase::Explore)
		{
			AfterExplore = &Phases[Index + 1];
		}
	}
	ASSERT_NE(AfterExplore, nullptr);
	const FVector Relic = RelicWorldLocation();
	// One frame of walking past the director's test.
	EXPECT_LE(FVector::Dist(AfterExplore->PawnLocation, Relic), TheDirector->RelicPickupRadius + 20.f)
		<< "player at " << *AfterExplore->PawnLocation.ToString() << ", relic at " << *Relic.ToString();
	const FVector StairFoot =
		TheDirector->GetActorTransform().TransformPosition(TheDirector->StairBeaconLocation);
	EXPECT_GT(AfterExplore->PawnLocation.Z, StairFoot.Z + 300.0) << "the relic's platform is up the stairs";

	// The fight started and the checkpoint is set for a restart.
	EXPECT_EQ(Checkpoint(), 1);
	EXPECT_TRUE(MessageTexts().IsEmpty()) << "on screen: " << *FString::Join(MessageTexts(), TEXT(" | "));
	EXPECT_EQ(FDebug::GetEnsureCount(), EnsuresBefore);

	for (const TCHAR* Line : {TEXT("Phase: Intro"), TEXT("Checkpoint: 0"), TEXT("Phase: SpiderWave"),
							  TEXT("Phase: Explore"), TEXT("Phase: Boss"), TEXT("Checkpoint: 1")})
	{
		EXPECT_TRUE(TimelineHas(Line)) << Line;
	}
	EXPECT_FALSE(TimelineHas(TEXT("Player died")));
}

INSTANTIATE_TEST_SUITE_P(Rows, FDemoToTheBossTest, testing::ValuesIn(SeedRows), FRowName());
