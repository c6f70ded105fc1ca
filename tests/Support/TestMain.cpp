#include "HAL/PlatformProcess.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <string>

#include <unistd.h>

int main(int argc, char** argv)
{
	testing::InitGoogleTest(&argc, argv);

	// Tests read content from the source tree and write saved files into a scratch folder, so a run never touches
	// the user's own settings and every run starts from the same files.
	FPaths::SetProjectDir(FString(DUSKVALE_SOURCE_DIR) + TEXT("/"));
	FPaths::SetProjectContentDir(FString(DUSKVALE_SOURCE_DIR) + TEXT("/content/"));
	FPaths::SetEngineDir(FString(DUSKVALE_SOURCE_DIR) + TEXT("/engine/"));
	// CTest runs test processes side by side: each gets a scratch folder of its own.
	const std::filesystem::path Scratch =
		std::filesystem::path(DUSKVALE_TEST_SCRATCH_DIR) / std::to_string(static_cast<long>(getpid()));
	std::filesystem::remove_all(Scratch);
	std::filesystem::create_directories(Scratch);
	FPaths::SetProjectSavedDir(FString(Scratch.string().c_str()) + TEXT("/Saved/"));
	// Files a test writes through testing::TempDir() go there too, so two processes never share one.
	std::filesystem::create_directories(Scratch / "tmp");
	setenv("TEST_TMPDIR", (Scratch / "tmp").string().c_str(), 1);
	// The settings paths are computed when Core loads; recompute them for the scratch folder.
	FConfigCacheIni::InitializeConfigSystem();
	SetGameThreadToCurrent();
	const int Result = RUN_ALL_TESTS();
	std::error_code Ignored;
	std::filesystem::remove_all(Scratch, Ignored);
	return Result;
}
