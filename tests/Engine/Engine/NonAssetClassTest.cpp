#include "EngineTestTypes.h"

#include "Engine/StaticMesh.h"
#include "Headless/LogCapture.h"
#include "Headless/AssetFiles.h"
#include "Headless/ObjectArena.h"
#include "Headless/ProcessCaches.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
	struct FNonAssetCase
	{
		const char* Name;
		const TCHAR* ClassName;
		const TCHAR* Base;
	};

	class NonAssetClassTest : public testing::TestWithParam<FNonAssetCase>
	{
	protected:
		void SetUp() override { FProcessCaches::ResetAll(); }
		void TearDown() override { FProcessCaches::ResetAll(); }
	};
} // namespace

// An actor or component named by an asset file is refused before its constructor runs: that constructor may hold
// the finder that is loading the file (the splat actor's finds the sphere mesh), which would re-enter itself.
TEST_P(NonAssetClassTest, FilesNamingActorsOrComponentsAreRefusedBeforeConstruction)
{
	const FNonAssetCase& Case = GetParam();
	const FString Path = TEXT("/Game/Tests/NotAnAsset/Sphere");
	FAssetFiles::RegisterAssetText(Path, FString::Printf(TEXT("{ \"class\": \"%s\" }"), Case.ClassName));
	const int32 ObjectsBefore = FObjectArena::GetObjectCount();
	FLogCapture Log;
	EXPECT_EQ(LoadObject<UObject>(nullptr, *Path), nullptr);
	EXPECT_EQ(LoadObject<UStaticMesh>(nullptr, *Path), nullptr);
	EXPECT_EQ(FObjectArena::GetObjectCount(), ObjectsBefore);
	ASSERT_EQ(Log.Num(), 2);
	const FString Line = Log.GetLines()[0].Line;
	EXPECT_TRUE(Line.Contains(TEXT("Sphere"))) << *Line;
	EXPECT_TRUE(Line.Contains(TEXT("not an asset class"))) << *Line;
	EXPECT_TRUE(Line.Contains(Case.Base)) << *Line;
}

INSTANTIATE_TEST_SUITE_P(Classes, NonAssetClassTest,
						 testing::Values(FNonAssetCase{"Actor", TEXT("EngineTestLevelActor"), TEXT("Actor")},
										 FNonAssetCase{"Component", TEXT("EngineTestLogComponent"),
													   TEXT("ActorComponent")}),
						 [](const testing::TestParamInfo<FNonAssetCase>& Info)
						 { return std::string(Info.param.Name); });
