/*
 * Checks how object paths are normalised and mapped to files, how JSON text becomes assets, and
 * how misses, malformed files and reference cycles are reported. Tests write small JSON files
 * below a temporary folder or register assets in memory, load them by path, then look at the
 * objects, the captured log lines and the load counters. Assets and counters are process-wide, so
 * the fixture resets them around each test. A log capture has to exist before the load whose lines
 * it counts.
 */
#include "ReflectionTestTypes.h"

#include "Headless/LogCapture.h"
#include "Headless/AssetFiles.h"
#include "UObject/Class.h"
#include "UObject/ConstructorHelpers.h"
#include "Headless/ProcessCaches.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/SoftObjectPtr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace
{
	// Asset files of the tests live in a folder of their own, mounted as "/TestRoot/".
	class AssetTest : public testing::Test
	{
	protected:
		// Resets first, so that assets and counters left by an earlier test cannot answer for this
		// one, and mounts the root afterwards. The process id in the folder name keeps test
		// processes that run side by side apart.
		void SetUp() override
		{
			FProcessCaches::ResetAll();
			Root = std::filesystem::temp_directory_path() /
				   ("DuskvaleAssetTest_" + std::to_string(static_cast<long>(getpid())));
			std::filesystem::create_directories(Root / "Sub");
			FAssetFiles::AddContentRoot(TEXT("/TestRoot/"), FString(Root.string().c_str()));
		}

		// Drops the loaded assets before their files go. The error_code overload of remove_all
		// reports a failed cleanup through its argument instead of throwing a filesystem error out
		// of TearDown.
		void TearDown() override
		{
			FProcessCaches::ResetAll();
			std::error_code Ignored;
			std::filesystem::remove_all(Root, Ignored);
		}

		// The stream is a temporary, so the text is flushed and the file closed before the caller
		// loads it. The parent folder must already exist; SetUp makes Root and Sub.
		void WriteFile(const char* Relative, const char* Text) { std::ofstream(Root / Relative) << Text; }

		std::filesystem::path Root;
	};
} // namespace

TEST_F(AssetTest, ObjectPathsNormaliseFromEveryForm)
{
	struct FCase
	{
		const TCHAR* Input;
		const TCHAR* Expected;
	};
	// Normalising strips outer spaces and a class prefix with its quotes, and repeats the last
	// path part where no object name is given: StaticMesh'/Game/Meshes/Rock' becomes
	// /Game/Meshes/Rock.Rock. Text without a leading slash or with an unclosed quote gives an
	// empty string.
	const FCase Cases[] = {
		{TEXT("/Engine/BasicShapes/Sphere.Sphere"), TEXT("/Engine/BasicShapes/Sphere.Sphere")},
		{TEXT("/Engine/BasicShapes/Sphere"), TEXT("/Engine/BasicShapes/Sphere.Sphere")},
		{TEXT("/Script/Engine.TextureRenderTarget2D'/TKVShadows/TKVShadows/Texture/"
			  "RT_ShadowMapNearBase.RT_ShadowMapNearBase'"),
		 TEXT("/TKVShadows/TKVShadows/Texture/RT_ShadowMapNearBase.RT_ShadowMapNearBase")},
		{TEXT("StaticMesh'/Game/Meshes/Rock'"), TEXT("/Game/Meshes/Rock.Rock")},
		{TEXT("  /Game/A/B.B  "), TEXT("/Game/A/B.B")},
		{TEXT("NotAPath"), TEXT("")},
		{TEXT(""), TEXT("")},
		{TEXT("Broken'/Game/A"), TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FAssetFiles::NormalizeObjectPath(Case.Input), FString(Case.Expected)) << Case.Input;
	}
	EXPECT_EQ(FSoftObjectPath(TEXT("/Game/A/B")).ToString(), TEXT("/Game/A/B.B"));
	EXPECT_EQ(FSoftObjectPath(TEXT("/Game/A/B.B")).GetLongPackageName(), TEXT("/Game/A/B"));
	EXPECT_EQ(FSoftObjectPath(TEXT("/Game/A/B.B")).GetAssetName(), TEXT("B"));

	// The first path part selects the content folder: /Game/ leads to content, /Engine/ to
	// engine/Content and /TKVShadows/ to TKVShadows/Content. An unknown first part is refused.
	// Checking only the end of the name keeps the test independent of where the project lies on
	// disk.
	FString File;
	ASSERT_TRUE(FAssetFiles::ObjectPathToFilename(TEXT("/Game/TKVDemo/Audio/X.X"), File));
	EXPECT_TRUE(File.EndsWith(TEXT("content/TKVDemo/Audio/X.json"))) << *File;
	ASSERT_TRUE(FAssetFiles::ObjectPathToFilename(TEXT("/TKVShadows/Texture/RT.RT"), File));
	EXPECT_TRUE(File.EndsWith(TEXT("TKVShadows/Content/Texture/RT.json"))) << *File;
	ASSERT_TRUE(FAssetFiles::ObjectPathToFilename(TEXT("/Engine/BasicShapes/Sphere.Sphere"), File));
	EXPECT_TRUE(File.EndsWith(TEXT("engine/Content/BasicShapes/Sphere.json"))) << *File;
	EXPECT_FALSE(FAssetFiles::ObjectPathToFilename(TEXT("/Unknown/A.A"), File));
}

TEST_F(AssetTest, EveryPathFormFindsTheSameRegisteredAsset)
{
	// Made in memory and registered at its path, so each form below must lead to this very
	// pointer, not to an equal copy.
	UReflectionTestAsset* Asset = FAssetFiles::CreateAsset<UReflectionTestAsset>(TEXT("/Game/Tests/Snd.Snd"));
	ASSERT_NE(Asset, nullptr);
	EXPECT_EQ(Asset->GetPathName(), TEXT("/Game/Tests/Snd.Snd"));
	const TCHAR* Forms[] = {
		TEXT("/Game/Tests/Snd.Snd"),
		TEXT("/Game/Tests/Snd"),
		TEXT("/game/tests/snd.snd"),
		TEXT("/Script/CoreUObjectTests.ReflectionTestAsset'/Game/Tests/Snd.Snd'"),
		TEXT("ReflectionTestAsset'/Game/Tests/Snd'"),
	};
	for (const TCHAR* Form : Forms)
	{
		EXPECT_EQ(LoadObject<UReflectionTestAsset>(nullptr, Form), Asset) << Form;
		// PathToFind is static and is read by the constructor, so it must be set before NewObject.
		UReflectionTestFinderUser::PathToFind = Form;
		UReflectionTestFinderUser* User = NewObject<UReflectionTestFinderUser>();
		EXPECT_TRUE(User->bSucceeded) << Form;
		EXPECT_EQ(User->Found, Asset) << Form;
	}
	// The wrong class is a miss.
	EXPECT_EQ(LoadObject<UReflectionTestPart>(nullptr, TEXT("/Game/Tests/Snd.Snd")), nullptr);
	EXPECT_EQ(StaticLoadObject(UReflectionTestAsset::StaticClass(), nullptr, TEXT("/Game/Tests/Snd")), Asset);
	EXPECT_EQ(TSoftObjectPtr<UReflectionTestAsset>(FSoftObjectPath(TEXT("/Game/Tests/Snd"))).LoadSynchronous(), Asset);
}

TEST_F(AssetTest, MissingAssetsAreNullAndFindersRefuseOutsideConstructors)
{
	FLogCapture Log;
	EXPECT_EQ(LoadObject<UReflectionTestAsset>(nullptr, TEXT("/Game/Tests/Nothing.Nothing")), nullptr);
	EXPECT_EQ(Log.CountContaining(TEXT("/Game/Tests/Nothing.Nothing")), 1);
	Log.Clear();
	EXPECT_EQ(LoadObject<UReflectionTestAsset>(nullptr, TEXT("/Game/Tests/Nothing.Nothing"), nullptr,
											   LOAD_NoWarn | LOAD_Quiet),
			  nullptr);
	EXPECT_EQ(Log.Num(), 0);
	// Attempts are counted per asset, with misses and quiet loads included: the two loads above
	// make 2, even though this query leaves out the object name.
	EXPECT_EQ(FAssetFiles::GetLoadAttemptCount(TEXT("/Game/Tests/Nothing")), 2);

	// A miss inside a constructor is a data problem, not a misuse: no ensure.
	const int32 EnsuresBefore = FDebug::GetEnsureCount();
	UReflectionTestFinderUser::PathToFind = TEXT("/Game/Tests/Nothing.Nothing");
	UReflectionTestFinderUser* User = NewObject<UReflectionTestFinderUser>();
	EXPECT_FALSE(User->bSucceeded);
	EXPECT_EQ(User->Found, nullptr);
	EXPECT_EQ(FDebug::GetEnsureCount(), EnsuresBefore);

	// Outside a constructor the engine stops with a fatal error; here the misuse is a failed ensure tests see.
	FAssetFiles::CreateAsset<UReflectionTestAsset>(TEXT("/Game/Tests/Present"));
	// The asset was registered just above, so this failure comes from where the finder is used,
	// not from a miss.
	ConstructorHelpers::FObjectFinder<UReflectionTestAsset> OutsideConstructor(TEXT("/Game/Tests/Present"));
	EXPECT_FALSE(OutsideConstructor.Succeeded());
	EXPECT_EQ(FDebug::GetEnsureCount(), EnsuresBefore + 1);
	EXPECT_NE(FDebug::GetLastEnsureMessage().find("inside a constructor ('/Game/Tests/Present"), std::string::npos)
		<< FDebug::GetLastEnsureMessage();
}

TEST_F(AssetTest, AssetFilesLoadOnceWithPropertiesReferencesAndExtraFields)
{
	// Good.json names Other.json in Next, so loading the first pulls in the second. The generator
	// block sits beside the properties, and its size still reaches the asset as GeneratorSize 4.
	WriteFile(
		"Sub/Good.json",
		R"({ "class": "ReflectionTestAsset", "properties": { "Duration": 2.5, "Next": "/TestRoot/Sub/Other" }, "generator": { "size": 4 } })");
	WriteFile("Sub/Other.json", R"({ "class": "ReflectionTestAsset", "properties": { "Duration": 1 } })");
	UReflectionTestAsset* Good = LoadObject<UReflectionTestAsset>(nullptr, TEXT("/TestRoot/Sub/Good.Good"));
	ASSERT_NE(Good, nullptr);
	EXPECT_FLOAT_EQ(Good->Duration, 2.5f);
	EXPECT_EQ(Good->GeneratorSize, 4);
	EXPECT_EQ(Good->NumPostLoad, 1);
	ASSERT_NE(Good->Next, nullptr);
	EXPECT_FLOAT_EQ(Good->Next->Duration, 1.f);
	// The outer is the package, whose name is the path without the object part.
	EXPECT_EQ(Good->GetOuter()->GetName(), TEXT("/TestRoot/Sub/Good"));

	// Found again from the cache, not read again.
	EXPECT_EQ(LoadObject<UReflectionTestAsset>(nullptr, TEXT("/TestRoot/Sub/Good")), Good);
	EXPECT_EQ(LoadObject<UObject>(nullptr, TEXT("/TestRoot/Sub/Other.Other")), Good->Next);
	// Each file was read once although both assets were asked for again. Attempts also count cache
	// hits, which is why Good stands at 2 below.
	EXPECT_EQ(FAssetFiles::GetFileLoadCount(TEXT("/TestRoot/Sub/Good.Good")), 1);
	EXPECT_EQ(FAssetFiles::GetFileLoadCount(TEXT("/TestRoot/Sub/Other.Other")), 1);
	EXPECT_EQ(FAssetFiles::GetLoadAttemptCount(TEXT("/TestRoot/Sub/Good.Good")), 2);
	EXPECT_EQ(Good->NumPostLoad, 1);
}

TEST_F(AssetTest, MalformedFilesAreMissingAssetsWithOneLineNamingTheFile)
{
	struct FCase
	{
		const char* File;
		const char* Text;
		const TCHAR* Problem;
	};
	// The rows fail at different stages: parsing, finding the class, reading the properties, or
	// handling the extra fields. NotAnObject.json is valid JSON, but an array has no class entry,
	// so it ends with the same complaint as NoClass.json.
	const FCase Cases[] = {
		{"BadJson.json", "{ \"class\": \"ReflectionTestAsset\", ", TEXT("parse error")},
		{"NoClass.json", "{ \"properties\": {} }", TEXT("\"class\"")},
		{"UnknownClass.json", "{ \"class\": \"NoSuchClass\" }", TEXT("unknown class 'NoSuchClass'")},
		{"BadProperties.json", "{ \"class\": \"ReflectionTestAsset\", \"properties\": [1] }",
		 TEXT("must be an object")},
		{"Rejected.json", "{ \"class\": \"ReflectionTestAsset\", \"reject\": true }", TEXT("refuses this file")},
		{"BadGenerator.json", "{ \"class\": \"ReflectionTestAsset\", \"generator\": 3 }", TEXT("generator")},
		{"NotAnObject.json", "[1, 2]", TEXT("\"class\"")},
		// nlohmann throws out_of_range, not parse_error, for a number beyond double range.
		{"HugeNumber.json", "{ \"class\": \"ReflectionTestAsset\", \"properties\": { \"Duration\": 1e400 } }",
		 TEXT("number overflow")},
	};
	for (const FCase& Case : Cases)
	{
		WriteFile(Case.File, Case.Text);
		std::string Name(Case.File);
		// Cuts the five characters of ".json": BadJson.json has 12, the first 7 stay, and the path
		// becomes /TestRoot/BadJson.
		Name = Name.substr(0, Name.size() - 5);
		const FString Path = FString((std::string("/TestRoot/") + Name).c_str());
		// A fresh capture for each row, so the expected count of 1 covers this load alone. The
		// ASSERT on that count also guards the access to the first line.
		FLogCapture Log;
		EXPECT_EQ(LoadObject<UReflectionTestAsset>(nullptr, *Path), nullptr) << Case.File;
		ASSERT_EQ(Log.Num(), 1) << Case.File;
		const FString Line = Log.GetLines()[0].Line;
		EXPECT_TRUE(Line.Contains(FString(Case.File))) << *Line;
		EXPECT_TRUE(Line.Contains(Case.Problem)) << *Line;
	}

	// A bad property value is reported with the file, and the asset still loads.
	WriteFile("BadValue.json", R"({ "class": "ReflectionTestAsset", "properties": { "Duration": "long" } })");
	FLogCapture Log;
	UReflectionTestAsset* Asset = LoadObject<UReflectionTestAsset>(nullptr, TEXT("/TestRoot/BadValue"));
	ASSERT_NE(Asset, nullptr);
	EXPECT_EQ(Log.CountContaining(TEXT("BadValue.json")), 1);
	EXPECT_EQ(Log.CountContaining(TEXT("Duration: expected a number")), 1);
}

TEST_F(AssetTest, TestsRegisterReplaceAndRemoveAssets)
{
	// One path is answered in turn by the file, by a registered object and by a removal; the
	// latest of these steps wins over the file on disk.
	WriteFile("OnDisk.json", R"({ "class": "ReflectionTestAsset", "properties": { "Duration": 3 } })");
	UReflectionTestAsset* FromDisk = LoadObject<UReflectionTestAsset>(nullptr, TEXT("/TestRoot/OnDisk"));
	ASSERT_NE(FromDisk, nullptr);

	// A registration replaces the file's object.
	UReflectionTestAsset* Replacement = NewObject<UReflectionTestAsset>();
	FAssetFiles::RegisterAsset(TEXT("/TestRoot/OnDisk.OnDisk"), Replacement);
	EXPECT_EQ(LoadObject<UReflectionTestAsset>(nullptr, TEXT("/TestRoot/OnDisk")), Replacement);

	// Removal makes the path missing even though the file exists.
	FAssetFiles::RemoveAsset(TEXT("/TestRoot/OnDisk"));
	EXPECT_EQ(LoadObject<UReflectionTestAsset>(nullptr, TEXT("/TestRoot/OnDisk"), nullptr, LOAD_NoWarn), nullptr);

	// In-memory file text loads like a file.
	FAssetFiles::RegisterAssetText(TEXT("/Game/Tests/Memory"),
								   TEXT(R"({ "class": "ReflectionTestAsset", "properties": { "Duration": 7 } })"));
	UReflectionTestAsset* FromText = LoadObject<UReflectionTestAsset>(nullptr, TEXT("/Game/Tests/Memory.Memory"));
	ASSERT_NE(FromText, nullptr);
	EXPECT_FLOAT_EQ(FromText->Duration, 7.f);

	// A reset forgets everything: the file is read again; objects the registry made are dead.
	TWeakObjectPtr<UReflectionTestAsset> WeakFromDisk(FromDisk);
	FProcessCaches::ResetAll();
	EXPECT_FALSE(WeakFromDisk.IsValid());
	// The test made this object itself and only registered it, so the reset forgets it without
	// destroying it.
	EXPECT_TRUE(IsValid(Replacement));
	UReflectionTestAsset* Again = LoadObject<UReflectionTestAsset>(nullptr, TEXT("/TestRoot/OnDisk"));
	ASSERT_NE(Again, nullptr);
	EXPECT_NE(Again, FromDisk);
	// The counters start over too: this test has read the file twice, before and after the reset,
	// yet the count is 1.
	EXPECT_EQ(FAssetFiles::GetFileLoadCount(TEXT("/TestRoot/OnDisk")), 1);
	// Registered text has no file behind it, so after the reset its path is a miss.
	EXPECT_EQ(LoadObject<UReflectionTestAsset>(nullptr, TEXT("/Game/Tests/Memory"), nullptr, LOAD_NoWarn), nullptr);
}

TEST_F(AssetTest, StaticFindersFollowTheTestSeams)
{
	// The finder is a function-local static: its first answer stands for the process, except that the test seams
	// (registering at its path, removing, resetting) update it as if the process had started that way.
	UReflectionTestStaticFinderUser* First = NewObject<UReflectionTestStaticFinderUser>();
	// Nothing is registered at the path yet, so the finder answers null; the next steps check that
	// this null does not stick.
	EXPECT_EQ(First->Found, nullptr);
	UReflectionTestAsset* Asset = FAssetFiles::CreateAsset<UReflectionTestAsset>(TEXT("/Game/Tests/StaticFinderAsset"));
	UReflectionTestStaticFinderUser* Second = NewObject<UReflectionTestStaticFinderUser>();
	EXPECT_EQ(Second->Found, Asset);
	FAssetFiles::RemoveAsset(TEXT("/Game/Tests/StaticFinderAsset"));
	EXPECT_EQ(NewObject<UReflectionTestStaticFinderUser>()->Found, nullptr);
	// Registered once more so that the reset has something to clear; otherwise the last check
	// would already hold because of the removal.
	FAssetFiles::CreateAsset<UReflectionTestAsset>(TEXT("/Game/Tests/StaticFinderAsset"));
	FProcessCaches::ResetAll();
	EXPECT_EQ(NewObject<UReflectionTestStaticFinderUser>()->Found, nullptr);
}

TEST_F(AssetTest, ResetRunsTheRegisteredHooks)
{
	int32 Calls = 0;
	// The hook captures a local by reference, so it must be unregistered before the test ends;
	// otherwise the reset in TearDown would call it after Calls is gone.
	FProcessCaches::RegisterResetHook(TEXT("AssetTest"), [&Calls]() { ++Calls; });
	// Compared as a difference, because earlier resets, such as the one in SetUp, have already
	// moved the counter.
	const int32 Generation = FProcessCaches::GetResetGeneration();
	FProcessCaches::ResetAll();
	EXPECT_EQ(Calls, 1);
	EXPECT_EQ(FProcessCaches::GetResetGeneration(), Generation + 1);
	FProcessCaches::UnregisterResetHook(TEXT("AssetTest"));
	FProcessCaches::ResetAll();
	EXPECT_EQ(Calls, 1);
}

// A reference back to an asset that is still loading would load it again without end (the asset is cached only
// once it is whole): the reference stays null, with one warning naming the referring and the referred file.
struct FAssetCycleCase
{
	// Used as the test name suffix, so it may hold only letters, digits and underscores and must
	// differ between cases.
	const char* Name;
	// File name and JSON text of each asset in the cycle; the number of entries is also the
	// expected number of links.
	std::vector<std::pair<const char*, const char*>> Files;
	const TCHAR* Loaded;
	// The file whose reference closes the cycle, which need not be the one asked for: loading
	// A.json reaches B.json, and B.json refers back to A.json.
	const TCHAR* ReferringFile;
	const TCHAR* ReferredFile;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one AssetTest already has.
class AssetCycleTest : public AssetTest, public testing::WithParamInterface<FAssetCycleCase>
{
};

TEST_P(AssetCycleTest, ReferencesBackToALoadingAssetStayNullWithOneWarning)
{
	const FAssetCycleCase& Case = GetParam();
	// The files must all be on disk before the load, since the first asset pulls in the next.
	for (const auto& [File, Text] : Case.Files)
	{
		WriteFile(File, Text);
	}
	FLogCapture Log;
	UReflectionTestAsset* Asset = LoadObject<UReflectionTestAsset>(nullptr, Case.Loaded);
	ASSERT_NE(Asset, nullptr);
	ASSERT_EQ(Log.Num(), 1);
	const FString Line = Log.GetLines()[0].Line;
	EXPECT_TRUE(Line.Contains(TEXT("cycle"))) << *Line;
	EXPECT_TRUE(Line.Contains(Case.ReferringFile)) << *Line;
	EXPECT_TRUE(Line.Contains(Case.ReferredFile)) << *Line;
	// Every asset of the cycle still loads once, and the one reference that closed the cycle is empty.
	int32 Links = 0;
	// The limit of 4 makes an uncut cycle give a wrong count instead of looping for ever. Self
	// counts 1 link; the pair goes A, B, null and counts 2.
	for (UReflectionTestAsset* Current = Asset; Current && Links < 4; Current = Current->Next)
	{
		++Links;
	}
	EXPECT_EQ(Links, static_cast<int32>(Case.Files.size()));
	// The asset that began the cycle is cached despite the warning, so a second load returns the
	// same object.
	EXPECT_EQ(LoadObject<UReflectionTestAsset>(nullptr, Case.Loaded), Asset);
}

INSTANTIATE_TEST_SUITE_P(
	Cycles, AssetCycleTest,
	testing::Values(
		FAssetCycleCase{
			"Self",
			{{"Self.json", R"({ "class": "ReflectionTestAsset", "properties": { "Next": "/TestRoot/Self" } })"}},
			TEXT("/TestRoot/Self"),
			TEXT("Self.json"),
			TEXT("Self.json")},
		FAssetCycleCase{"Pair",
						{{"A.json", R"({ "class": "ReflectionTestAsset", "properties": { "Next": "/TestRoot/B" } })"},
						 {"B.json", R"({ "class": "ReflectionTestAsset", "properties": { "Next": "/TestRoot/A" } })"}},
						TEXT("/TestRoot/A"),
						TEXT("B.json"),
						TEXT("A.json")}),
	[](const testing::TestParamInfo<FAssetCycleCase>& Info) { return std::string(Info.param.Name); });

TEST_F(AssetTest, AnAssetOfAClassUnderConstructionIsRefusedBeforeAnythingIsMade)
{
	// The finder user's constructor looks the path up; were the file's object made, that constructor would run
	// again inside itself, and again, until the stack overflows.
	WriteFile("FinderUser.json", R"({ "class": "ReflectionTestFinderUser" })");
	UReflectionTestFinderUser::PathToFind = TEXT("/TestRoot/FinderUser");
	FLogCapture Log;
	UReflectionTestFinderUser* User = NewObject<UReflectionTestFinderUser>();
	// The path is static and outlives this test, so it is cleared before the ASSERT below could
	// end the test early.
	UReflectionTestFinderUser::PathToFind = FString();
	ASSERT_NE(User, nullptr);
	EXPECT_FALSE(User->bSucceeded);
	EXPECT_EQ(User->Found, nullptr);
	EXPECT_EQ(Log.CountContaining(TEXT("FinderUser.json")), 1);
	EXPECT_EQ(Log.CountContaining(TEXT("being constructed")), 1);
	// Nothing is cached under the path, so the refusal left no half-made asset behind.
	EXPECT_EQ(FAssetFiles::FindLoadedAsset(TEXT("/TestRoot/FinderUser")), nullptr);
}

