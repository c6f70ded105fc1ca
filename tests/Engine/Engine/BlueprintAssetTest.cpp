/*
 * Registers small JSON texts as Blueprint asset files and checks how they resolve into Blueprint
 * objects and native generated classes. The same file is reached by two paths: the asset path
 * gives the Blueprint, and the path ending in _C gives the class it names. From there the tests
 * follow the class to its users: direct loads, a class finder in an actor's constructor, and a
 * class property in a level file. A table of faulty files then checks that each yields no class
 * and exactly one log line. Every test starts from the two good assets that SetUp registers.
 */
#include "BlueprintTestTypes.h"
#include "AnimationTestTypes.h"
#include "EngineTestFixture.h"

#include "Animation/AnimBlueprint.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/Blueprint.h"
#include "Headless/LevelFile.h"
#include "Headless/LogCapture.h"
#include "UObject/Class.h"
#include "Headless/AssetFiles.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
	// Each class path is its asset path with _C added to the object name; no separate file is
	// registered for it.
	const TCHAR* AnimBlueprintPath = TEXT("/Game/BlueprintTest/ABP_Test.ABP_Test");
	const TCHAR* AnimClassPath = TEXT("/Game/BlueprintTest/ABP_Test.ABP_Test_C");
	const TCHAR* ActorBlueprintPath = TEXT("/Game/BlueprintTest/BP_Actor.BP_Actor");
	const TCHAR* ActorClassPath = TEXT("/Game/BlueprintTest/BP_Actor.BP_Actor_C");

	/// Blueprint asset files as the content holds them: a class and its native generated class.
	class FBlueprintAssetTest : public FEngineWorldTest
	{
	protected:
		void SetUp() override
		{
			// The base fixture is set up first, and the assets are registered on top of it.
			FEngineWorldTest::SetUp();
			// This file names no ParentClass while the actor one below does, so the two cover both
			// ways of finding a Blueprint's parent.
			FAssetFiles::RegisterAssetText(AnimBlueprintPath, TEXT(R"({ "class": "AnimBlueprint", "properties": {
				"GeneratedClass": "/Script/EngineTests.BlueprintTestAnimInstance" } })"));
			FAssetFiles::RegisterAssetText(ActorBlueprintPath, TEXT(R"({ "class": "Blueprint", "properties": {
				"ParentClass": "/Script/Engine.Actor", "GeneratedClass": "/Script/EngineTests.BlueprintTestActor" } })"));
		}
	};
} // namespace

TEST_F(FBlueprintAssetTest, TheAssetPathIsTheBlueprintAndTheClassPathItsGeneratedClass)
{
	UAnimBlueprint* Blueprint = LoadObject<UAnimBlueprint>(nullptr, AnimBlueprintPath);
	ASSERT_NE(Blueprint, nullptr);
	EXPECT_EQ(Blueprint->GeneratedClass.Get(), UBlueprintTestAnimInstance::StaticClass());
	// Without a ParentClass in the file, the parent is the class the stand-in derives from.
	EXPECT_EQ(Blueprint->ParentClass.Get(), UAnimInstance::StaticClass());
	// A path without the object name after the dot finds the same object, not a second copy.
	EXPECT_EQ(LoadObject<UBlueprint>(nullptr, TEXT("/Game/BlueprintTest/ABP_Test")), Blueprint);

	UClass* const Generated = UBlueprintTestAnimInstance::StaticClass();
	EXPECT_EQ(StaticLoadClass(UAnimInstance::StaticClass(), nullptr, AnimClassPath), Generated);
	EXPECT_EQ(LoadClass<UAnimInstance>(nullptr, AnimClassPath), Generated);
	// The quoted form with a class name in front, as used in exported references, resolves like
	// the plain path.
	EXPECT_EQ(
		LoadClass<UAnimInstance>(nullptr, TEXT("AnimBlueprintGeneratedClass'/Game/BlueprintTest/ABP_Test.ABP_Test_C'")),
		Generated);
	EXPECT_EQ(LoadObject<UClass>(nullptr, AnimClassPath), Generated);
	EXPECT_EQ(FAssetFiles::FindLoadedAsset(AnimClassPath), static_cast<UObject*>(Generated));
	// The Blueprint asset is not a class, and its class is no actor class.
	EXPECT_EQ(LoadObject<UClass>(nullptr, AnimBlueprintPath), nullptr);
	// The requested base class is checked against the generated class: an animation instance class
	// is refused for AActor. LOAD_Quiet marks the failure as expected.
	EXPECT_EQ(StaticLoadClass(AActor::StaticClass(), nullptr, AnimClassPath, nullptr, LOAD_Quiet), nullptr);

	UBlueprint* ActorBlueprint = LoadObject<UBlueprint>(nullptr, ActorBlueprintPath);
	ASSERT_NE(ActorBlueprint, nullptr);
	EXPECT_EQ(ActorBlueprint->ParentClass.Get(), AActor::StaticClass());
	EXPECT_EQ(LoadClass<AActor>(nullptr, ActorClassPath), ABlueprintTestActor::StaticClass());
	// One file behind both paths: read once.
	EXPECT_EQ(FAssetFiles::GetFileLoadCount(AnimBlueprintPath), 1);
}

TEST_F(FBlueprintAssetTest, ACacheResetDropsTheBlueprintButNotItsGeneratedClass)
{
	UAnimBlueprint* Blueprint = LoadObject<UAnimBlueprint>(nullptr, AnimBlueprintPath);
	ASSERT_NE(Blueprint, nullptr);
	UClass* const Generated = LoadClass<UAnimInstance>(nullptr, AnimClassPath);
	ASSERT_EQ(Generated, UBlueprintTestAnimInstance::StaticClass());
	// Both pointers are taken before the reset, so the checks below compare what happened to the
	// same two objects.
	FAssetFiles::ResetCache();
	// The Blueprint was the loader's to make and is gone; the native class it named is not the loader's.
	EXPECT_FALSE(IsValid(Blueprint));
	EXPECT_TRUE(IsValid(Generated));
	EXPECT_EQ(UClass::FindByName(TEXT("BlueprintTestAnimInstance")), Generated);
	// Has to be asked before the class is loaded again, since that load would make the path known
	// once more.
	EXPECT_EQ(FAssetFiles::FindLoadedAsset(AnimClassPath), nullptr);
	// The asset is registered again before loading, so the reload does not depend on the text
	// given in SetUp.
	FAssetFiles::RegisterAssetText(AnimBlueprintPath, TEXT(R"({ "class": "AnimBlueprint", "properties": {
		"GeneratedClass": "/Script/EngineTests.BlueprintTestAnimInstance" } })"));
	EXPECT_EQ(LoadClass<UAnimInstance>(nullptr, AnimClassPath), Generated);
	// The file was read once before the reset and once after, yet the count is 1, so counting
	// started anew. The class path counts for the same file as the asset path.
	EXPECT_EQ(FAssetFiles::GetFileLoadCount(AnimClassPath), 1);
}

TEST_F(FBlueprintAssetTest, AClassFinderGivesTheMeshItsAnimationBlueprint)
{
	ASSERT_TRUE(StartEngine());
	// The finder runs in the holder's constructor, so the spawn itself does the lookup and the
	// mesh already has its instance when it returns.
	ABlueprintTestHolder* Holder = Spawn<ABlueprintTestHolder>();
	ASSERT_NE(Holder, nullptr);
	EXPECT_EQ(Holder->FoundAnimClass, UBlueprintTestAnimInstance::StaticClass());
	ASSERT_NE(Holder->Mesh->GetAnimInstance(), nullptr);
	EXPECT_TRUE(Holder->Mesh->GetAnimInstance()->IsA(UBlueprintTestAnimInstance::StaticClass()));

	// The finder follows its Blueprint: a Blueprint that changes its generated class changes what the next actor
	// binds, and one that goes missing leaves the next actor without an animation instance.
	FAssetFiles::RegisterAssetText(AnimBlueprintPath, TEXT(R"({ "class": "AnimBlueprint", "properties": {
		"GeneratedClass": "/Script/EngineTests.AnimationTestInstance" } })"));
	// Registering text under a known path replaces the earlier asset. A new actor has to be
	// spawned to see it, because FoundAnimClass is filled in during construction.
	ABlueprintTestHolder* Changed = Spawn<ABlueprintTestHolder>();
	ASSERT_NE(Changed, nullptr);
	EXPECT_EQ(Changed->FoundAnimClass, UAnimationTestInstance::StaticClass());
	FAssetFiles::RemoveAsset(AnimBlueprintPath);
	ABlueprintTestHolder* Missing = Spawn<ABlueprintTestHolder>();
	ASSERT_NE(Missing, nullptr);
	// The constructor skips the assignment when the finder fails, so the field keeps its initial
	// null and the mesh gets no animation class.
	EXPECT_EQ(Missing->FoundAnimClass, nullptr);
	EXPECT_EQ(Missing->Mesh->GetAnimInstance(), nullptr);
}

TEST_F(FBlueprintAssetTest, ALevelFileNamesABlueprintClassByItsPath)
{
	ASSERT_TRUE(StartEngine());
	// ActorClass accepts ABlueprintTestActor and classes derived from it, so of these three paths
	// only the first names a usable class.
	const FLevelLoadResult Result = FLevelFileLoader::LoadFromString(World(), TEXT(R"({ "actors": [
		{ "class": "BlueprintTestHolder", "name": "ByBlueprint",
		  "properties": { "ActorClass": "/Game/BlueprintTest/BP_Actor.BP_Actor_C" } },
		{ "class": "BlueprintTestHolder", "name": "ByAnimBlueprint",
		  "properties": { "ActorClass": "/Game/BlueprintTest/ABP_Test.ABP_Test_C" } },
		{ "class": "BlueprintTestHolder", "name": "ByMissingBlueprint",
		  "properties": { "ActorClass": "/Game/BlueprintTest/BP_None.BP_None_C" } } ] })"),
																	 TEXT("Level.json"));
	// A property that cannot be set does not fail the load: all three actors are still created and
	// the trouble shows up as warnings.
	ASSERT_TRUE(Result.bSuccess) << *Result.Error;
	ASSERT_EQ(Result.Actors.Num(), 3);
	EXPECT_EQ(Cast<ABlueprintTestHolder>(Result.Actors[0])->ActorClass.Get(), ABlueprintTestActor::StaticClass());
	// An animation Blueprint's class is no actor class, and a missing Blueprint has none: both are reported and the
	// property keeps its default.
	EXPECT_EQ(Cast<ABlueprintTestHolder>(Result.Actors[1])->ActorClass.Get(), nullptr);
	EXPECT_EQ(Cast<ABlueprintTestHolder>(Result.Actors[2])->ActorClass.Get(), nullptr);
	// Warnings follow the order of the actors in the file, so the first belongs to the second
	// actor and the second to the third.
	ASSERT_EQ(Result.Warnings.Num(), 2);
	EXPECT_TRUE(Result.Warnings[0].Contains(TEXT("ByAnimBlueprint"))) << *Result.Warnings[0];
	EXPECT_TRUE(Result.Warnings[1].Contains(TEXT("BP_None"))) << *Result.Warnings[1];
}

namespace
{
	struct FBadBlueprintCase
	{
		const char* Name;
		/// The Blueprint's file ("" for none).
		const TCHAR* Text;
		/// What the one line says.
		const TCHAR* Problem;
		/// Whether the asset path still loads (a file of another class, which just generates no class).
		bool bAssetLoads;

		// GoogleTest finds this by argument lookup and prints the case name in place of the raw
		// bytes of the struct.
		friend void PrintTo(const FBadBlueprintCase& Case, std::ostream* Out) { *Out << Case.Name; }
	};

	class FBadBlueprintTest : public FBlueprintAssetTest, public testing::WithParamInterface<FBadBlueprintCase>
	{
	};

	// A Blueprint with a bad class reference fails as a whole, so its asset path does not load
	// either. For example, BlueprintTestActor derives straight from Actor, so a ParentClass of
	// Pawn rejects it. NotABlueprint is the one case whose asset is sound in itself and loads,
	// though it has no class to give.
	const FBadBlueprintCase BadBlueprintCases[] = {
		{"NoGeneratedClass", TEXT(R"({ "class": "Blueprint", "properties": {} })"), TEXT("has no GeneratedClass"),
		 false},
		{"UnknownGeneratedClass",
		 TEXT(R"({ "class": "AnimBlueprint", "properties": { "GeneratedClass": "/Script/Nowhere.NoSuchClass" } })"),
		 TEXT("'/Script/Nowhere.NoSuchClass' is not a known class"), false},
		{"AnimBlueprintOfAnActor",
		 TEXT(
			 R"({ "class": "AnimBlueprint", "properties": { "GeneratedClass": "/Script/EngineTests.BlueprintTestActor" } })"),
		 TEXT("does not derive from AnimInstance"), false},
		{"GeneratedClassOutsideItsParent",
		 TEXT(R"({ "class": "Blueprint", "properties": { "ParentClass": "/Script/Engine.Pawn",
			"GeneratedClass": "/Script/EngineTests.BlueprintTestActor" } })"),
		 TEXT("does not derive from its ParentClass Pawn"), false},
		{"UnknownParentClass", TEXT(R"({ "class": "Blueprint", "properties": { "ParentClass": "/Script/Nowhere.Parent",
			"GeneratedClass": "/Script/EngineTests.BlueprintTestActor" } })"),
		 TEXT("ParentClass '/Script/Nowhere.Parent' is not a known class"), false},
		{"NotABlueprint", TEXT(R"({ "class": "AnimSequence", "properties": { "SequenceLength": 1 } })"),
		 TEXT("AnimSequence generates no class"), true},
		// A generated class is always named by its Blueprint: a file of the generated class's own class is unknown.
		{"GeneratedClassFile", TEXT(R"({ "class": "AnimBlueprintGeneratedClass", "parent": "AnimInstance" })"),
		 TEXT("unknown class 'AnimBlueprintGeneratedClass'"), false},
		{"MissingFile", TEXT(""), TEXT("Failed to find object '/Game/BlueprintTest/BP_Bad.BP_Bad'"), false},
	};
} // namespace

TEST_P(FBadBlueprintTest, IsAMissingAssetWithOneLineNamingTheFile)
{
	const FBadBlueprintCase& Case = GetParam();
	const TCHAR* AssetPath = TEXT("/Game/BlueprintTest/BP_Bad.BP_Bad");
	const TCHAR* ClassPath = TEXT("/Game/BlueprintTest/BP_Bad.BP_Bad_C");
	// A case without text registers nothing, so the load below meets a path that has no file.
	if (*Case.Text)
	{
		FAssetFiles::RegisterAssetText(AssetPath, Case.Text);
	}
	// Capturing starts after the registration and right before the load, so the lines counted are
	// those of the load.
	FLogCapture Log;
	// Every class derives from UObject, so a base class mismatch cannot be the reason for the null
	// result; it has to come from the file.
	EXPECT_EQ(StaticLoadClass(UObject::StaticClass(), nullptr, ClassPath), nullptr);
	const TArray<FCapturedLogLine> Lines = Log.GetLines();
	ASSERT_EQ(Lines.Num(), 1);
	EXPECT_TRUE(Lines[0].Message.Contains(TEXT("BP_Bad"))) << *Lines[0].Line;
	EXPECT_TRUE(Lines[0].Message.Contains(Case.Problem)) << *Lines[0].Line;
	// The problem must be logged at some level other than plain Log.
	EXPECT_NE(Lines[0].Verbosity, ELogVerbosity::Log);
	// The lines have already been copied, so whatever this second load does cannot disturb the
	// checks above.
	EXPECT_EQ(LoadObject<UObject>(nullptr, AssetPath, nullptr, LOAD_Quiet) != nullptr, Case.bAssetLoads);
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FBadBlueprintTest, testing::ValuesIn(BadBlueprintCases),
						 [](const testing::TestParamInfo<FBadBlueprintCase>& Info) { return Info.param.Name; });
