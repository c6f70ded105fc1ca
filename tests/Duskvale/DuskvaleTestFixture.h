#pragma once

#include "CoreMinimal.h"
#include "DuskvaleTestWorld.h"

/**
 * An engine for the game's tests (started by the test, StartEngine): a game world (empty, or a map), its player
 * controller and the game instance with the game's subsystems. Each test gets an empty per-user settings file and an
 * empty command line, and can simulate later starts of the program over the files left on disk.
 */
class FDuskvaleWorldTest : public FDuskvaleTestWorld
{
protected:
	void SetUp() override;
	void TearDown() override;
	/// Ends the engine and puts the process back to a fresh start: CommandLine as the command line, the config
	/// cache emptied (files reload from disk), console variables at their defaults, a new settings object on next
	/// use and the benchmark's default results. Files on disk are kept. Call StartEngine next.
	void SimulateFreshProcess(const TCHAR* CommandLine = TEXT(""));
	/// SimulateFreshProcess, then StartEngine.
	bool RestartProgram(const TCHAR* CommandLine = TEXT(""), const FString& Map = FString());

	/// The per-user game settings file (empty and absent at the start of each test).
	static FString SettingsFile();
	/// Replaces the settings file on disk with Text (the config cache is not told; restart to read it).
	static void WriteSettingsFile(const FString& Text);
	/// The settings file's text on disk; empty when absent.
	static FString ReadSettingsFile();
};
