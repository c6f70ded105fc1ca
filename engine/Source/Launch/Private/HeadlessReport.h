#pragma once

#include "CoreMinimal.h"
#include "Headless/GameViewportWidgets.h"

class FEngineLoop;
class UWorld;

/// What the headless run prints as it goes, so a reader sees what a player would: the world when it changes
/// (start-up and every level travel), on-screen messages when they are added, and the texts of the widgets on
/// screen when they change; each line stamped with the frame and world time. When a world starts it also lists
/// the Niagara components its actors set up (system, state, integer user parameters).
class FHeadlessReport
{
public:
	/// Prints what is new since the last call.
	void Update(const FEngineLoop& EngineLoop);

	/// The scene captures' counts and the closing summary; WallSeconds is the time the frame loop took.
	void Finish(const FEngineLoop& EngineLoop, double WallSeconds, bool bQuitRequested);

private:
	/// One line per particle component of the new world: what was set up at begin play.
	void PrintParticleComponents(const FEngineLoop& EngineLoop, UWorld* World) const;
	void PrintLine(const FEngineLoop& EngineLoop, const FString& Text) const;

	/// Messages of the engine's log already printed.
	int32 PrintedMessages = 0;
	/// The world last reported; compared by identity only, never dereferenced after a travel.
	const UWorld* ReportedWorld = nullptr;
	int32 WorldsStarted = 0;
	UE::UMG::FWidgetTextWatcher WidgetTexts;
};
