#pragma once

#include "CoreMinimal.h"
#include "Headless/GameViewportWidgets.h"
#include "DuskvaleTestWorld.h"
#include "TKVDemoDirector.h"
#include "UObject/Class.h"

#include <string>
#include <vector>

class UPlayerHealthComponent;

/// A phase's short name ("Boss"), as the timeline prints it.
inline FString PhaseName(ETKVDemoPhase Phase)
{
	return StaticEnum<ETKVDemoPhase>()->GetNameStringByValue(int64(Phase));
}

/**
 * A whole play-through of the default level, in process: the command line "-autoplay -seed=N" (plus the test's own
 * switches), the generator seeded with N, the engine started on "/Game/Maps/DuskvaleDemo", and the autopilot playing
 * through the player controller's input as a person would. Every frame also moves the platform clock by the frame
 * step, as the wall clock moves for a player at 60 frames per second, so the delays that count real seconds (the
 * victory card) come after the same frames as in the game.
 *
 * After each frame the fixture writes down what a person watching would: the director's phase changes (one list per
 * level load, so a restart or a "Play again" starts a new one), every text that comes up on screen with the frame it
 * came on, and the executable's timeline lines, which the demo prints on the standard output.
 */
class FDemoPlaythroughTest : public FDuskvaleTestWorld
{
protected:
	void TearDown() override;

	/// Starts the demo as `Duskvale -autoplay -seed=Seed Switches` would. False (the test failed) when the level does
	/// not load.
	bool StartDemo(int32 Seed, const FString& Switches = FString());

	/// One frame of the run: the world, the platform clock by the same step, then the records.
	void PlayFrame();
	/// Frames until Done answers true or MaxSeconds of game frames have run; true when Done answered true.
	bool PlayUntil(const TFunction<bool()>& Done, float MaxSeconds);
	/// Frames until the director of the current level is in Phase; true when it got there within MaxSeconds.
	bool PlayUntilPhase(ETKVDemoPhase Phase, float MaxSeconds);

	/// The current level's director, or null.
	ATKVDemoDirector* Director() const;
	/// Its phase (Waiting when there is none).
	ETKVDemoPhase Phase() const;
	/// The progress subsystem's checkpoint (-1 when there is none).
	int32 Checkpoint() const;
	/// The player's health component, or null.
	UPlayerHealthComponent* PlayerHealth() const;
	/// Whether the level holds the boss.
	bool LevelHasBoss() const;
	/// Whether the victory card is up: its "Play again" button's label has come up on screen in this level.
	bool VictoryCardShown() const;
	/// The relic's resting point in world space (the director's RelicLocation through its transform).
	FVector RelicWorldLocation() const;

	/// One phase a level's director was seen in, with where the player stood on the frame it began.
	struct FPhaseEntry
	{
		ETKVDemoPhase Phase = ETKVDemoPhase::Waiting;
		uint64 Frame = 0;
		FVector PawnLocation = FVector::ZeroVector;
	};
	/// The phases of each level load in the order they came (index 0: the first level of the run).
	TArray<TArray<FPhaseEntry>> PhasesByLevel;
	/// The names of the phases of level load Index ("Waiting", "Intro", ...; empty for an index never reached).
	std::vector<std::string> PhaseOrder(int32 Index) const;
	/// The names of Phases, to compare with PhaseOrder.
	static std::vector<std::string> PhaseNames(std::initializer_list<ETKVDemoPhase> Phases);

	/// A text that came up on screen: a text block turned visible with a non-empty text, or changed its text.
	struct FScreenText
	{
		FString Widget;
		FString Text;
		uint64 Frame = 0;
	};
	TArray<FScreenText> ScreenTexts;
	/// The frame Text first came up at or after frame From in a widget whose name starts with WidgetPrefix; -1 when
	/// it never did.
	int64 FrameShown(const FString& Text, uint64 From = 0, const TCHAR* WidgetPrefix = TEXT("")) const;
	/// Expects the texts to come up in this order (several may come up on one frame), each in a widget whose name
	/// starts with WidgetPrefix; a missing or late text fails the test with its name.
	void ExpectShownInOrder(const TArray<FString>& Texts, const TCHAR* WidgetPrefix = TEXT("")) const;

	/// The timeline printed so far (what the executable shows on its standard output), one entry per line. The
	/// standard output is captured only while the fixture starts the engine and plays frames, so that a failed
	/// expectation's message, which goes to the standard output too, is never swallowed.
	const TArray<FString>& TimelineLines() const;
	/// Whether some timeline line starts with Prefix (after the "[frame time]" stamp).
	bool TimelineHas(const FString& Prefix) const;

	uint64 FramesPlayed = 0;

private:
	void StepAndRecord();
	void Record();
	void BeginCapture();
	void EndCapture();

	const UWorld* RecordedWorld = nullptr;
	ETKVDemoPhase LastPhase = ETKVDemoPhase::Waiting;
	TArray<FString> Timeline;
	UE::UMG::FWidgetTextWatcher Watcher;
};
