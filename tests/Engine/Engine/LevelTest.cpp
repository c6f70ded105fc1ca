/*
 * Checks how level JSON becomes actors in a world through FLevelFileLoader, and how level names
 * map to files. LoadFromString takes the text and returns an FLevelLoadResult with a success flag,
 * an error text, the placed actors and warnings. The cases separate structural faults, which fail
 * the load and place nothing, from unknown names, which give a warning while the rest still loads.
 * Tests that load into World() start the engine first through the fixture.
 */
#include "EngineTestFixture.h"

#include "Headless/LevelFile.h"
#include "EngineUtils.h"

namespace
{
	// Walks the world itself instead of relying on the load result, so actors left behind by a
	// failed load would be counted.
	int32 CountLevelActors(UWorld* World)
	{
		int32 Count = 0;
		for (TActorIterator<AEngineTestLevelActor> It(World); It; ++It)
		{
			++Count;
		}
		return Count;
	}
} // namespace

// The cases share one world, and the count after the loop must still be 0. In the fourth case
// element 0 is a good actor and element 1 is the number 3, so the loader must reject the file
// without leaving element 0 in the world.
TEST_F(FEngineWorldTest, BadLevelFilesFailNamingTheFileAndPlaceNothing)
{
	struct FCase
	{
		const TCHAR* Text;
		const TCHAR* Problem;
	};
	const FCase Cases[] = {
		{TEXT("{ \"actors\": [ { \"class\": \"EngineTestLevelActor\" } "), TEXT("malformed JSON")},
		{TEXT("[ 1, 2 ]"), TEXT("top level")},
		{TEXT("{ \"actors\": { } }"), TEXT("\"actors\" must be an array")},
		{TEXT("{ \"actors\": [ { \"class\": \"EngineTestLevelActor\" }, 3 ] }"), TEXT("actor #1")},
		{TEXT("{ \"actors\": [ { \"name\": \"NoClass\" } ] }"), TEXT("\"class\"")},
		{TEXT("{ \"actors\": [ { \"class\": \"EngineTestLevelActor\", \"location\": [1, 2] } ] }"), TEXT("location")},
		// A number beyond double range is the parser's out_of_range, not a parse_error: still a malformed file.
		{TEXT("{ \"actors\": [], \"x\": 1e400 }"), TEXT("malformed JSON")},
	};
	ASSERT_TRUE(StartEngine());
	for (const FCase& Case : Cases)
	{
		// The text is passed in directly, and the last argument is the label that error messages
		// must carry.
		const FLevelLoadResult Result = FLevelFileLoader::LoadFromString(World(), Case.Text, TEXT("Broken.json"));
		EXPECT_FALSE(Result.bSuccess) << *FString(Case.Text);
		EXPECT_TRUE(Result.Error.Contains(TEXT("Broken.json"))) << *Result.Error;
		EXPECT_TRUE(Result.Error.Contains(Case.Problem)) << *Result.Error;
		EXPECT_EQ(Result.Actors.Num(), 0);
	}
	EXPECT_EQ(CountLevelActors(World()), 0);
}

// A bad startup map makes StartEngine return false and puts the file's path in LastError, both
// when the file is absent and when it exists but cannot be parsed.
TEST_F(FEngineWorldTest, MissingAndMalformedStartupMapsReportTheFile)
{
	const FString Missing = TEXT("/tmp/definitely_missing_level_file.json");
	EXPECT_FALSE(StartEngine(Missing, true));
	EXPECT_TRUE(LastError.Contains(Missing)) << *LastError;
	// The engine still runs an empty world.
	ASSERT_NE(World(), nullptr);
	// One tick shows that the empty world is usable, and the exit ends this run before the engine
	// is started again with the second file.
	Loop.Tick();
	Loop.Exit();

	const FString Malformed = WriteLevel(TEXT("{ \"actors\": [ "));
	EXPECT_FALSE(StartEngine(Malformed, true));
	EXPECT_TRUE(LastError.Contains(Malformed)) << *LastError;
	EXPECT_TRUE(LastError.Contains(TEXT("malformed"))) << *LastError;
}

// An unknown class costs one actor and an unknown property costs one value, but neither fails the
// load. Ghost is dropped, so Kept sits at index 0, and its Speed must still be applied although it
// stands beside the unknown property.
TEST_F(FEngineWorldTest, UnknownClassesAndPropertiesAreReportedAndSkipped)
{
	ASSERT_TRUE(StartEngine());
	const FLevelLoadResult Result = FLevelFileLoader::LoadFromString(World(), TEXT(R"({ "actors": [
		{ "class": "NoSuchActorClass", "name": "Ghost" },
		{ "class": "EngineTestLevelActor", "name": "Kept", "properties": { "NoSuchProperty": 1, "Speed": 4.5 } } ] })"),
																	 TEXT("Level.json"));
	ASSERT_TRUE(Result.bSuccess) << *Result.Error;
	// Both counts are asserted, not just expected, because the lines below index into the arrays.
	ASSERT_EQ(Result.Actors.Num(), 1);
	ASSERT_EQ(Result.Warnings.Num(), 2);
	EXPECT_TRUE(Result.Warnings[0].Contains(TEXT("Level.json")));
	EXPECT_TRUE(Result.Warnings[0].Contains(TEXT("NoSuchActorClass")));
	EXPECT_TRUE(Result.Warnings[1].Contains(TEXT("Kept")));
	EXPECT_TRUE(Result.Warnings[1].Contains(TEXT("NoSuchProperty")));
	const AEngineTestLevelActor* Kept = Cast<AEngineTestLevelActor>(Result.Actors[0]);
	ASSERT_NE(Kept, nullptr);
	EXPECT_FLOAT_EQ(Kept->Speed, 4.5f);
}

// Left names Right as its partner before Right appears in the text, and Right points back.
// Resolving a reference at the moment its actor is read would miss the forward one. The class name
// is accepted with and without its leading A.
TEST_F(FEngineWorldTest, PropertiesPrivateMembersReferencesAndTransforms)
{
	ASSERT_TRUE(StartEngine());
	const FLevelLoadResult Result = FLevelFileLoader::LoadFromString(World(), TEXT(R"({ "actors": [
		{ "class": "AEngineTestLevelActor", "name": "Left", "location": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
		  "properties": { "Speed": 7, "SecretValue": 42, "Partner": "Right", "Tags": ["Flesh"] } },
		{ "class": "EngineTestLevelActor", "name": "Right", "properties": { "Partner": "Left" },
		  "components": { "Root": { "location": [0, 0, 50] }, "Missing": { } } },
		{ "class": "EngineTestLevelActor", "name": "Left" } ] })"),
																	 TEXT("Refs.json"));
	ASSERT_TRUE(Result.bSuccess) << *Result.Error;
	ASSERT_EQ(Result.Actors.Num(), 3);
	AEngineTestLevelActor* Left = Cast<AEngineTestLevelActor>(Result.Actors[0]);
	AEngineTestLevelActor* Right = Cast<AEngineTestLevelActor>(Result.Actors[1]);
	ASSERT_TRUE(Left && Right);
	EXPECT_EQ(Left->GetName(), TEXT("Left"));
	EXPECT_EQ(Right->GetName(), TEXT("Right"));
	// The name was already taken, so the third actor stays in the level under another name.
	EXPECT_NE(Result.Actors[2]->GetName(), TEXT("Left"));
	EXPECT_EQ(Left->GetSecretValue(), 42);
	EXPECT_FLOAT_EQ(Left->SpeedSeenByConstruction, 7.f);
	EXPECT_EQ(Left->Partner, Right);
	// Two entries ask for the name Left, and the reference goes to the first, which kept it.
	EXPECT_EQ(Right->Partner, Left);
	EXPECT_TRUE(Left->ActorHasTag(FName(TEXT("Flesh"))));
	EXPECT_TRUE(Left->GetActorLocation().Equals(FVector(1, 2, 3), 1e-9));
	// The rotation is read as pitch, yaw, roll, so [0, 90, 0] is a yaw of 90 degrees and turns
	// forward from +X to +Y.
	EXPECT_TRUE(Left->GetActorForwardVector().Equals(FVector(0, 1, 0), 1e-9));
	EXPECT_TRUE(Left->GetActorScale3D().Equals(FVector(2, 2, 2), 1e-9));
	// Right has no location of its own in the text; the 50 comes from the entry for its Root
	// component.
	EXPECT_TRUE(Right->GetActorLocation().Equals(FVector(0, 0, 50), 1e-9));
	// The second "Left" is reported with the name it got; the missing component is reported too.
	ASSERT_EQ(Result.Warnings.Num(), 2);
	EXPECT_TRUE(Result.Warnings[0].Contains(TEXT("Refs.json")));
	EXPECT_TRUE(Result.Warnings[0].Contains(Result.Actors[2]->GetName()));
	EXPECT_TRUE(Result.Warnings[1].Contains(TEXT("Missing")));
}

// A /Game/ path and a bare map name lead to the same file under content/Maps, while a path to a
// .json file comes back unchanged. Matching the end of the path keeps the check independent of
// where the content folder lies.
TEST_F(FEngineWorldTest, LevelNamesResolveToFiles)
{
	EXPECT_TRUE(FLevelFileLoader::ResolveLevelPath(TEXT("/Game/Maps/DuskvaleDemo"))
					.EndsWith(TEXT("content/Maps/DuskvaleDemo.json")));
	EXPECT_TRUE(
		FLevelFileLoader::ResolveLevelPath(TEXT("DuskvaleDemo")).EndsWith(TEXT("content/Maps/DuskvaleDemo.json")));
	EXPECT_EQ(FLevelFileLoader::ResolveLevelPath(TEXT("/tmp/x.json")), TEXT("/tmp/x.json"));
	EXPECT_EQ(FLevelFileLoader::GetShortMapName(TEXT("/Game/Maps/DuskvaleDemo")), TEXT("DuskvaleDemo"));
}
