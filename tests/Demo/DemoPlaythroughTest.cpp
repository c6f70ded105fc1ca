#include "DemoPlaythroughFixture.h"

#include "DemoTimeline.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/DamageType.h"
#include "GameFramework/Pawn.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/AssertionMacros.h"
#include "PlayerHealthComponent.h"
#include "RampageEnemy.h"
#include "TableTests.h"
#include "UObject/Class.h"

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

	/// The texts of the whole run in order: to the boss as above with the cinematic's banner before the fight, then
	/// the death banner and the victory card.
	TArray<FString> HudTextsToTheVictory(int32 KillGoal)
	{
		TArray<FString> Texts = HudTextsToTheBoss(KillGoal);
		Texts.Insert(TEXT("Guardian of the stairs"), Texts.Find(FString(TEXT("Defeat Rampage"))));
		Texts.Add(TEXT("RAMPAGE DEFEATED"));
		return Texts;
	}

	const TArray<FString> VictoryCardTexts = {TEXT("CONGRATULATIONS"), TEXT("You defeated Rampage"),
											  TEXT("Get TKV Rerovez on Fab"), TEXT("Play again")};

	const ARampageEnemy* FindBoss(UWorld* World)
	{
		for (TActorIterator<ARampageEnemy> It(World); It; ++It)
		{
			return *It;
		}
		return nullptr;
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

	ASSERT_TRUE(PlayUntilPhase(ETKVDemoPhase::Boss, 60.f)) << "stuck in phase " << *PhaseName(Phase());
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

// The player dies in the boss fight: the level reopens after the health component's restart delay, the short
// checkpoint intro plays, the fight resumes without the wave or the climb, the checkpoint kept, and is won.
TEST_F(FDemoPlaythroughTest, DeathAtTheBossReopensTheLevelAndTheCheckpointIntroResumesTheFight)
{
	const int32 EnsuresBefore = FDebug::GetEnsureCount();
	ASSERT_TRUE(StartDemo(1));
	ASSERT_TRUE(PlayUntilPhase(ETKVDemoPhase::Boss, 60.f)) << "stuck in phase " << *PhaseName(Phase());
	PlayUntil([] { return false; }, 1.f);
	ASSERT_EQ(Checkpoint(), 1);

	UPlayerHealthComponent* Health = PlayerHealth();
	ASSERT_NE(Health, nullptr);
	const float RestartDelay = Health->RestartDelayOnDeath;
	const UWorld* FirstWorld = World();
	// A blow beyond the player's whole health, through the engine's generic damage call as the boss's would come.
	UGameplayStatics::ApplyDamage(PlayerPawn(), Health->MaxHealth * 2.f, nullptr, nullptr, UDamageType::StaticClass());
	ASSERT_TRUE(Health->IsDead());
	const uint64 DeathFrame = FramesPlayed;

	ASSERT_TRUE(PlayUntil([&] { return World() != FirstWorld; }, RestartDelay + 1.f)) << "the level did not reopen";
	ASSERT_EQ(PhasesByLevel.Num(), 2);
	const uint64 RestartFrame = PhasesByLevel[1][0].Frame;
	EXPECT_NEAR(double(RestartFrame - DeathFrame) * Loop.GetFixedDeltaSeconds(), RestartDelay, 0.05);
	EXPECT_EQ(Checkpoint(), 1) << "the checkpoint survives the reload";

	ASSERT_TRUE(PlayUntilPhase(ETKVDemoPhase::Boss, 10.f)) << "stuck in phase " << *PhaseName(Phase());
	PlayFrame();
	// The reopened level begins play at the frame boundary and its director ticks in that same frame, so its first
	// phase seen is already the intro.
	EXPECT_EQ(PhaseOrder(1), PhaseNames({ETKVDemoPhase::Intro, ETKVDemoPhase::Boss}));
	// The short intro: about 2.4 s from the reload to the fight.
	const uint64 BossFrame = PhasesByLevel[1].Last().Frame;
	EXPECT_LT(double(BossFrame - RestartFrame) * Loop.GetFixedDeltaSeconds(), 3.5);

	// The new level's HUD: the fight's texts with the checkpoint subtitle, none of the first run's intro or wave.
	for (const TCHAR* Text : {TEXT("Defeat Rampage"), TEXT("RAMPAGE"), TEXT("DEFEAT RAMPAGE"), TEXT("Checkpoint")})
	{
		EXPECT_GE(FrameShown(Text, RestartFrame, TEXT("TKVDemoHUDWidget")), 0) << Text;
	}
	for (const TCHAR* Text : {TEXT("TKV SHADOWS"), TEXT("HOLD YOUR GROUND"), TEXT("Kill the spiders")})
	{
		EXPECT_EQ(FrameShown(Text, RestartFrame, TEXT("TKVDemoHUDWidget")), -1) << Text;
	}
	ASSERT_NE(PlayerHealth(), nullptr);
	EXPECT_FALSE(PlayerHealth()->IsDead());
	EXPECT_EQ(PlayerHealth()->GetHealth(), PlayerHealth()->MaxHealth);

	// And the resumed fight is won.
	ASSERT_TRUE(PlayUntil([this] { return VictoryCardShown(); }, 120.f))
		<< "no victory card after the restart; stopped in phase " << *PhaseName(Phase());
	EXPECT_EQ(PhasesByLevel.Num(), 2) << "no second death";
	EXPECT_EQ(PhaseOrder(1), PhaseNames({ETKVDemoPhase::Intro, ETKVDemoPhase::Boss, ETKVDemoPhase::Victory}));
	EXPECT_GE(FrameShown(TEXT("RAMPAGE DEFEATED"), RestartFrame, TEXT("TKVDemoHUDWidget")), 0);
	EXPECT_EQ(Checkpoint(), 0);

	EXPECT_TRUE(TimelineHas(TEXT("Player died: the level restarts")));
	EXPECT_TRUE(TimelineHas(TEXT("Outcome: victory at ")));
	EXPECT_TRUE(MessageTexts().IsEmpty()) << "on screen: " << *FString::Join(MessageTexts(), TEXT(" | "));
	EXPECT_EQ(FDebug::GetEnsureCount(), EnsuresBefore);
}

class FDemoVictoryTest : public FDemoPlaythroughTest, public testing::WithParamInterface<FSeedRow>
{
};

// The whole demo as the README's command plays it: every phase in order to the victory card, what the HUD and the
// card showed, the boss beaten, the checkpoint cleared, the timeline's story, and the run ended by the autopilot.
TEST_P(FDemoVictoryTest, AutopilotPlaysFromTheDarkIntroToTheVictoryCard)
{
	const int32 EnsuresBefore = FDebug::GetEnsureCount();
	ASSERT_TRUE(StartDemo(GetParam().Seed));
	ASSERT_TRUE(LevelHasBoss()) << "the default level places the boss";
	ATKVDemoDirector* TheDirector = Director();
	ASSERT_NE(TheDirector, nullptr);
	const int32 KillGoal = TheDirector->SpiderKillGoal;
	const float VictoryDelay = TheDirector->VictoryDelay;

	ASSERT_TRUE(PlayUntil([this] { return VictoryCardShown(); }, 300.f))
		<< "no victory card; stopped in phase " << *PhaseName(Phase());

	EXPECT_EQ(PhaseOrder(0), PhaseNames({ETKVDemoPhase::Waiting, ETKVDemoPhase::Intro, ETKVDemoPhase::SpiderWave,
										 ETKVDemoPhase::Explore, ETKVDemoPhase::Cinematic, ETKVDemoPhase::Boss,
										 ETKVDemoPhase::Victory}));
	EXPECT_EQ(PhasesByLevel.Num(), 1) << "the autopilot never died";
	ExpectShownInOrder(HudTextsToTheVictory(KillGoal), TEXT("TKVDemoHUDWidget"));
	ExpectShownInOrder(VictoryCardTexts, TEXT("TKVDemoVictoryWidget"));

	// The card comes up VictoryDelay real seconds after the boss's death, whatever the slow motion did meanwhile.
	const uint64 DeathFrame = PhasesByLevel[0].Last().Frame;
	const int64 CardFrame = FrameShown(TEXT("Play again"), DeathFrame, TEXT("TKVDemoVictoryWidget"));
	EXPECT_NEAR(double(CardFrame - int64(DeathFrame)) * Loop.GetFixedDeltaSeconds(), VictoryDelay, 0.05);

	const ARampageEnemy* Boss = FindBoss(World());
	ASSERT_NE(Boss, nullptr);
	EXPECT_LE(Boss->GetHealth(), 0.f);
	EXPECT_EQ(Checkpoint(), 0) << "the victory clears the checkpoint";
	ASSERT_NE(PlayerHealth(), nullptr);
	EXPECT_FALSE(PlayerHealth()->IsDead());
	EXPECT_TRUE(MessageTexts().IsEmpty()) << "on screen: " << *FString::Join(MessageTexts(), TEXT(" | "));
	EXPECT_EQ(FDebug::GetEnsureCount(), EnsuresBefore);

	for (const TCHAR* Line : {TEXT("Phase: Cinematic"), TEXT("Phase: Boss"), TEXT("Checkpoint: 1"),
							  TEXT("Boss health "), TEXT("Phase: Victory"), TEXT("Outcome: victory at "),
							  TEXT("Checkpoint: 0")})
	{
		EXPECT_TRUE(TimelineHas(Line)) << Line;
	}
	EXPECT_TRUE(TimelineHas(FString::Printf(TEXT("Boss health 0 / %.0f"), Boss->MaxHealth)));

	// Without -replay the autopilot looks at the card for a moment and ends the run.
	ASSERT_TRUE(PlayUntil([] { return IsEngineExitRequested(); }, 5.f)) << "the run did not end at the card";
}

INSTANTIATE_TEST_SUITE_P(Rows, FDemoVictoryTest, testing::ValuesIn(SeedRows), FRowName());

// "-replay": the autopilot answers the first victory card with "Play again"; the level reopens with the checkpoint
// cleared and the full intro plays again, into a new spider wave.
TEST_F(FDemoPlaythroughTest, ReplayPressesPlayAgainAndTheDemoStartsOverFromTheIntro)
{
	const int32 EnsuresBefore = FDebug::GetEnsureCount();
	ASSERT_TRUE(StartDemo(1, TEXT("-replay")));
	ASSERT_TRUE(PlayUntil([this] { return VictoryCardShown(); }, 300.f))
		<< "no victory card; stopped in phase " << *PhaseName(Phase());
	const uint64 CardFrame = FramesPlayed;

	ASSERT_TRUE(PlayUntil([this] { return PhasesByLevel.Num() == 2 && Phase() == ETKVDemoPhase::SpiderWave; }, 30.f))
		<< "levels " << PhasesByLevel.Num() << ", phase " << *PhaseName(Phase());
	EXPECT_FALSE(IsEngineExitRequested()) << "a replay does not end the run";
	EXPECT_EQ(PhaseOrder(0).back(), "Victory");
	// The reopened level's director ticks in the frame of the travel, so its first phase seen is the intro.
	EXPECT_EQ(PhaseOrder(1), PhaseNames({ETKVDemoPhase::Intro, ETKVDemoPhase::SpiderWave}));
	EXPECT_EQ(Checkpoint(), 0);

	const uint64 ReplayFrame = PhasesByLevel[1][0].Frame;
	EXPECT_GT(ReplayFrame, CardFrame);
	// The full intro: the title banner again, then the wave's texts, and no checkpoint subtitle.
	ExpectShownInOrder({TEXT("TKV SHADOWS"), TEXT("HOLD YOUR GROUND"), TEXT("Kill the spiders")},
					   TEXT("TKVDemoHUDWidget"));
	EXPECT_GE(FrameShown(TEXT("TKV SHADOWS"), ReplayFrame, TEXT("TKVDemoHUDWidget")), 0);
	EXPECT_GE(FrameShown(FString::Printf(TEXT("0 / %d"), Director()->SpiderKillGoal), ReplayFrame,
						 TEXT("TKVDemoHUDWidget")),
			  0);
	EXPECT_EQ(FrameShown(TEXT("Checkpoint"), ReplayFrame, TEXT("TKVDemoHUDWidget")), -1);
	EXPECT_TRUE(MessageTexts().IsEmpty()) << "on screen: " << *FString::Join(MessageTexts(), TEXT(" | "));
	EXPECT_EQ(FDebug::GetEnsureCount(), EnsuresBefore);
}
