/*
 * Checks the static gameplay helpers: looking up players and actors, time dilation, pause, and
 * starting or changing levels. FStaticsWorld builds a world by hand that is already playing when
 * its constructor returns, which suits the lookups and the clock tests. FScopedGameEngine installs
 * an initialized game engine instead, needed where a level file is loaded or travel takes place.
 * The helpers find the world through a context object, and the null checks pin down what they
 * return without one. Both classes tear down in their destructors, so pointers taken from them are
 * for use within the test.
 */
#include "Camera/CameraActor.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/DefaultPawn.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/WorldSettings.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace
{
	// Sixty steps make one second, so 30 ticks below stand for 0.5 seconds.
	constexpr float FrameStep = 1.f / 60.f;

	class FStaticsWorld
	{
	public:
		FStaticsWorld()
		{
			if (GEngine == nullptr)
			{
				GEngine = NewObject<UEngine>(GetTransientPackage());
			}
			World = UWorld::CreateWorld(EWorldType::Game, nullptr, TEXT("GameplayStaticsTestWorld"));
			World->InitWorld();
			FString Error;
			// The game mode comes before the login because the login gets the pawn from it. Play
			// begins last, with the controller and pawn already in the world.
			World->SpawnGameMode(AGameModeBase::StaticClass(), FString(), Error);
			PC = World->SpawnPlayActor(FString(), Error);
			World->BeginPlay();
		}
		~FStaticsWorld() { World->EndWorld(EEndPlayReason::Quit); }

		void Tick(int32 Frames = 1)
		{
			for (int32 Index = 0; Index < Frames; ++Index)
			{
				// Ticks the world alone, with no engine frame around it.
				World->Tick(LEVELTICK_All, FrameStep);
			}
		}

		UWorld* World = nullptr;
		APlayerController* PC = nullptr;
	};

	// Swaps in a game engine for one test and puts the previous engine back.
	class FScopedGameEngine
	{
	public:
		FScopedGameEngine()
		{
			// The previous engine may be null, and it is put back as it was.
			Previous = GEngine;
			Engine = NewObject<UGameEngine>(GetTransientPackage());
			// Installed before Init, so code that reads GEngine during initialization finds this
			// engine.
			GEngine = Engine;
			Engine->Init();
		}
		~FScopedGameEngine()
		{
			// Shuts down while GEngine still names this engine, and only then restores the
			// previous one.
			Engine->PreExit();
			GEngine = Previous;
		}

		UGameEngine* Engine = nullptr;
		UEngine* Previous = nullptr;
	};

	std::string WriteLevelFile(const char* FileName, const char* Text)
	{
		const std::string Path = testing::TempDir() + FileName;
		// The temporary stream closes at the end of this statement, so the text is on disk before
		// the path is returned.
		std::ofstream(Path) << Text;
		return Path;
	}
} // namespace

TEST(GameplayStatics, PlayersAndGameModeThroughAnyContext)
{
	FStaticsWorld W;
	APawn* Pawn = W.PC->GetPawn();
	ASSERT_NE(Pawn, nullptr);
	// The pawn itself works as the world context, as would any of its components.
	EXPECT_EQ(UGameplayStatics::GetPlayerController(Pawn, 0), W.PC);
	EXPECT_EQ(UGameplayStatics::GetPlayerPawn(W.World, 0), Pawn);
	EXPECT_EQ(UGameplayStatics::GetPlayerCameraManager(W.World, 0), W.PC->PlayerCameraManager);
	EXPECT_EQ(UGameplayStatics::GetGameMode(Pawn), W.World->GetAuthGameMode());
	EXPECT_EQ(UGameplayStatics::GetPlayerCharacter(W.World, 0), nullptr) << "a default pawn is no character";
	// Only player 0 exists, so -1 and 1 are just outside the range on either side; both give null.
	EXPECT_EQ(UGameplayStatics::GetPlayerController(W.World, -1), nullptr);
	EXPECT_EQ(UGameplayStatics::GetPlayerPawn(W.World, 1), nullptr);
	EXPECT_EQ(UGameplayStatics::GetPlayerController(nullptr, 0), nullptr);
	EXPECT_EQ(UGameplayStatics::GetGameMode(nullptr), nullptr);
}

TEST(GameplayStatics, ActorsByClassAndTagInSpawnOrder)
{
	FStaticsWorld W;
	APlayerStart* StartA = W.World->SpawnActor<APlayerStart>();
	// Spawned between the two starts, so the tag search below has to keep spawn order across
	// classes.
	ACameraActor* Camera = W.World->SpawnActor<ACameraActor>();
	APlayerStart* StartB = W.World->SpawnActor<APlayerStart>();
	APlayerStart* Doomed = W.World->SpawnActor<APlayerStart>();
	StartB->Tags.Add(TEXT("Exit"));
	Camera->Tags.Add(TEXT("Exit"));
	// Tagged before it is destroyed, so it would turn up in the class search and in the tag
	// searches if destroyed actors counted.
	Doomed->Tags.Add(TEXT("Exit"));
	Doomed->Destroy();

	TArray<AActor*> Found;
	UGameplayStatics::GetAllActorsOfClass(W.World, APlayerStart::StaticClass(), Found);
	ASSERT_EQ(Found.Num(), 2) << "destroyed actors are skipped";
	EXPECT_EQ(Found[0], StartA);
	EXPECT_EQ(Found[1], StartB);

	// The array still holds the two starts, so a count of 1 also shows that each search replaces
	// the old contents.
	UGameplayStatics::GetAllActorsOfClass(W.World, APawn::StaticClass(), Found);
	ASSERT_EQ(Found.Num(), 1) << "subclasses count";
	EXPECT_EQ(Found[0], W.PC->GetPawn());

	// The lower-case tag matches "Exit" because names ignore case. The camera comes first since it
	// was spawned earlier, although StartB was tagged before it.
	UGameplayStatics::GetAllActorsWithTag(W.World, TEXT("exit"), Found);
	ASSERT_EQ(Found.Num(), 2);
	EXPECT_EQ(Found[0], Camera);
	EXPECT_EQ(Found[1], StartB);

	// Both conditions must hold: StartA has no tag, and the camera has the tag but the wrong
	// class.
	UGameplayStatics::GetAllActorsOfClassWithTag(W.World, APlayerStart::StaticClass(), TEXT("Exit"), Found);
	ASSERT_EQ(Found.Num(), 1);
	EXPECT_EQ(Found[0], StartB);

	EXPECT_EQ(UGameplayStatics::GetActorOfClass(W.World, APlayerStart::StaticClass()), StartA);
	EXPECT_EQ(UGameplayStatics::GetActorOfClass(W.World, nullptr), nullptr);
	// The array holds one entry going in, so zero shows that it is emptied even without a world.
	UGameplayStatics::GetAllActorsOfClass(nullptr, AActor::StaticClass(), Found);
	EXPECT_EQ(Found.Num(), 0);
}

TEST(GameplayStatics, TimeDilationIsClampedAndStretchesGameTime)
{
	struct FRow
	{
		float Requested;
		float Expected;
	};
	// A request of 0 becomes 0.0001, so dilation alone cannot freeze the game, and 50 is cut to
	// 20.
	const FRow Rows[] = {{0.5f, 0.5f}, {1.f, 1.f}, {0.f, 0.0001f}, {50.f, 20.f}};
	for (const FRow& Row : Rows)
	{
		// A new world for each row, so no row starts from the dilation of the one before.
		FStaticsWorld W;
		UGameplayStatics::SetGlobalTimeDilation(W.World, Row.Requested);
		EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(W.World), Row.Expected) << Row.Requested;
	}

	FStaticsWorld W;
	UGameplayStatics::SetGlobalTimeDilation(W.World, 0.5f);
	// 60 frames are one real second; at half speed game time moves by 0.5, and each frame's delta
	// is 1/120.
	W.Tick(60);
	EXPECT_NEAR(UGameplayStatics::GetTimeSeconds(W.World), 0.5, 1e-6);
	EXPECT_NEAR(UGameplayStatics::GetRealTimeSeconds(W.World), 1.0, 1e-6);
	EXPECT_NEAR(UGameplayStatics::GetWorldDeltaSeconds(W.World), FrameStep * 0.5f, 1e-7);
	EXPECT_FLOAT_EQ(UGameplayStatics::GetGlobalTimeDilation(nullptr), 1.f);
}

TEST(GameplayStatics, PauseStopsGameTimeButNotRealTime)
{
	FStaticsWorld W;
	EXPECT_FALSE(UGameplayStatics::IsGamePaused(W.World));
	EXPECT_TRUE(UGameplayStatics::SetGamePaused(W.World, true));
	EXPECT_TRUE(UGameplayStatics::IsGamePaused(W.World));
	// 30 paused frames add 0.5 seconds of real time, while game time must stay at exactly zero.
	W.Tick(30);
	EXPECT_EQ(UGameplayStatics::GetTimeSeconds(W.World), 0.0);
	EXPECT_NEAR(UGameplayStatics::GetRealTimeSeconds(W.World), 0.5, 1e-6);
	EXPECT_TRUE(UGameplayStatics::SetGamePaused(W.World, false));
	W.Tick(30);
	// 0.5 and not 1.0: the time spent paused is not made up afterwards.
	EXPECT_NEAR(UGameplayStatics::GetTimeSeconds(W.World), 0.5, 1e-6);
	// Returns false because the request could not be carried out, unlike the two calls above.
	EXPECT_FALSE(UGameplayStatics::SetGamePaused(nullptr, true));
}

TEST(GameplayStatics, EngineStartPutsThePawnOnTheLevelsPlayerStart)
{
	// The middle rotation number is the yaw, as the 45 degrees checked below show. The file has to
	// exist before Start, which reads it.
	const std::string Level = WriteLevelFile("FrameworkStartLevel.json", R"({
		"actors": [
			{ "class": "PlayerStart", "name": "Start", "location": [10, 20, 30], "rotation": [0, 45, 0] }
		]
	})");
	FScopedGameEngine Scoped;
	FString Error;
	ASSERT_TRUE(Scoped.Engine->Start(FString(Level.c_str()), Error)) << *Error;
	UWorld* World = Scoped.Engine->GetGameWorld();
	ASSERT_NE(World, nullptr);
	// No tick has run yet: Start itself loads the level, logs the player in and begins play.
	APawn* Pawn = UGameplayStatics::GetPlayerPawn(World, 0);
	ASSERT_NE(Pawn, nullptr);
	EXPECT_EQ(Pawn->GetActorLocation(), FVector(10.0, 20.0, 30.0));
	EXPECT_NEAR(Pawn->GetActorRotation().Yaw, 45.0, 1e-4);
	EXPECT_TRUE(Pawn->HasActorBegunPlay());
	// The level's name is the file's name without its folder and extension.
	EXPECT_EQ(UGameplayStatics::GetCurrentLevelName(World), FString(TEXT("FrameworkStartLevel")));
}

TEST(GameplayStatics, OpenLevelTravelsAtTheNextFrameAndKeepsTheGameInstance)
{
	const std::string Level = WriteLevelFile("FrameworkTravelLevel.json", R"({ "actors": [] })");
	FScopedGameEngine Scoped;
	FString Error;
	ASSERT_TRUE(Scoped.Engine->Start(FString(Level.c_str()), Error)) << *Error;
	UWorld* OldWorld = Scoped.Engine->GetGameWorld();
	ASSERT_NE(OldWorld, nullptr);
	// Kept from before the travel, so the same object can be recognised in the new world.
	UGameInstance* GameInstance = UGameplayStatics::GetGameInstance(OldWorld);
	ASSERT_NE(GameInstance, nullptr);
	APlayerController* OldPC = UGameplayStatics::GetPlayerController(OldWorld, 0);

	// Opens the file that is already running, so the different world below comes from a real
	// reload and not from a different level. The controller serves as the context here.
	UGameplayStatics::OpenLevel(OldPC, FName(Level.c_str()));
	EXPECT_EQ(Scoped.Engine->GetGameWorld(), OldWorld) << "travel waits for the frame boundary";
	EXPECT_TRUE(IsValid(OldPC));

	// One engine frame is enough to carry out the travel that was asked for, including the login
	// in the new world.
	Scoped.Engine->Tick(FrameStep);
	UWorld* NewWorld = Scoped.Engine->GetGameWorld();
	ASSERT_NE(NewWorld, nullptr);
	EXPECT_NE(NewWorld, OldWorld);
	EXPECT_EQ(UGameplayStatics::GetGameInstance(NewWorld), GameInstance);
	EXPECT_FALSE(IsValid(OldPC)) << "the old world's actors are gone";
	APlayerController* NewPC = UGameplayStatics::GetPlayerController(NewWorld, 0);
	ASSERT_NE(NewPC, nullptr);
	EXPECT_NE(NewPC->GetPawn(), nullptr);
}
