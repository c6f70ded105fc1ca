/*
 * Checks how the game mode chooses a start spot and gives the player a pawn, in a bare world that
 * no engine loop drives. Tests place their actors first, then call SpawnGameMode and Login, and
 * begin play only where it matters. The order counts, because the login picks the pawn and its
 * place from what is in the world by then. FStartingWorld ends the world in its destructor, so its
 * raw pointers are meant for use only while it lives.
 */
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/DefaultPawn.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
	// Runs the engine's start sequence step by step so a test can look between the steps: the level's actors are
	// placed first, then the game mode, the login, and begin play.
	class FStartingWorld
	{
	public:
		FStartingWorld()
		{
			// An engine object is made only when there is none, and it stays in GEngine for the
			// tests that follow.
			if (GEngine == nullptr)
			{
				GEngine = NewObject<UEngine>(GetTransientPackage());
			}
			World = UWorld::CreateWorld(EWorldType::Game, nullptr, TEXT("GameModeTestWorld"));
			World->InitWorld();
		}
		~FStartingWorld() { World->EndWorld(EEndPlayReason::Quit); }

		APlayerStart* PlaceStart(const FVector& Location, const FRotator& Rotation, FName Tag = NAME_None)
		{
			// The order of these calls matters to tests, since untagged lookups return the start
			// placed first.
			APlayerStart* Start = World->SpawnActor<APlayerStart>(Location, Rotation);
			Start->PlayerStartTag = Tag;
			return Start;
		}

		AGameModeBase* SpawnGameMode(const FString& Options = FString())
		{
			FString Error;
			// The error text is dropped; a failure shows only as a null result, which is also
			// stored in GameMode.
			GameMode = World->SpawnGameMode(AGameModeBase::StaticClass(), Options, Error);
			return GameMode;
		}

		APlayerController* Login()
		{
			FString Error;
			PC = World->SpawnPlayActor(FString(), Error);
			return PC;
		}

		int32 CountPawns() const
		{
			int32 Count = 0;
			// The iterator also visits subclasses, so default pawns are counted.
			for (TActorIterator<APawn> It(World); It; ++It)
			{
				++Count;
			}
			return Count;
		}

		UWorld* World = nullptr;
		AGameModeBase* GameMode = nullptr;
		APlayerController* PC = nullptr;
	};
} // namespace

TEST(GameMode, PawnSpawnsAtTheFirstPlayerStartBeforeBeginPlay)
{
	FStartingWorld W;
	// Pitch 15 and roll 5 are there to be ignored, which would go unnoticed with zeros. The second
	// start lies elsewhere, so the location proves that the first one was used.
	W.PlaceStart(FVector(100.0, 200.0, 300.0), FRotator(15.0, 90.0, 5.0));
	W.PlaceStart(FVector(-500.0, 0.0, 0.0), FRotator(0.0, 180.0, 0.0));
	ASSERT_NE(W.SpawnGameMode(), nullptr);
	ASSERT_NE(W.Login(), nullptr);

	APawn* Pawn = W.PC->GetPawn();
	ASSERT_NE(Pawn, nullptr);
	EXPECT_TRUE(Pawn->IsA(ADefaultPawn::StaticClass()));
	EXPECT_EQ(Pawn->GetController(), W.PC);
	EXPECT_EQ(Pawn->GetActorLocation(), FVector(100.0, 200.0, 300.0));
	EXPECT_NEAR(Pawn->GetActorRotation().Yaw, 90.0, 1e-4);
	EXPECT_NEAR(Pawn->GetActorRotation().Pitch, 0.0, 1e-4) << "only the start's yaw is taken";
	EXPECT_NEAR(W.PC->GetControlRotation().Yaw, 90.0, 1e-4);
	EXPECT_EQ(W.PC->GetControlRotation().Roll, 0.0);

	// The controller and pawn exist before play begins, so begin-play code of any actor finds them.
	EXPECT_FALSE(W.World->HasBegunPlay());
	EXPECT_FALSE(Pawn->HasActorBegunPlay());
	EXPECT_FALSE(W.PC->HasActorBegunPlay());
	// Begins play on the actors that already exist, the controller and pawn from the login among
	// them.
	W.World->BeginPlay();
	EXPECT_TRUE(Pawn->HasActorBegunPlay());
	EXPECT_TRUE(W.PC->HasActorBegunPlay());
}

TEST(GameMode, WithoutAPlayerStartThePawnStartsAtTheOrigin)
{
	FStartingWorld W;
	W.SpawnGameMode();
	W.Login();
	ASSERT_NE(W.PC, nullptr);
	ASSERT_NE(W.PC->GetPawn(), nullptr);
	EXPECT_EQ(W.PC->GetPawn()->GetActorLocation(), FVector::ZeroVector);
	// Shows that the origin is a fallback and not the location of a start that was found.
	EXPECT_EQ(W.GameMode->FindPlayerStart(W.PC), nullptr);
}

TEST(GameMode, NoDefaultPawnClassMeansNoPawn)
{
	FStartingWorld W;
	W.PlaceStart(FVector(1.0, 2.0, 3.0), FRotator::ZeroRotator);
	// Has to happen between the two calls: the game mode must exist to be changed, and the login
	// reads the class when it spawns the pawn.
	W.SpawnGameMode()->DefaultPawnClass = nullptr;
	W.Login();
	ASSERT_NE(W.PC, nullptr);
	EXPECT_EQ(W.PC->GetPawn(), nullptr);
	EXPECT_EQ(W.CountPawns(), 0);
	// With no pawn to look through, the controller is its own view target.
	EXPECT_EQ(W.PC->GetViewTarget(), W.PC);
}

TEST(GameMode, PlacedPawnThatAutoPossessesPlayerZeroWins)
{
	FStartingWorld W;
	W.PlaceStart(FVector(1.0, 2.0, 3.0), FRotator::ZeroRotator);
	ADefaultPawn* Placed = W.World->SpawnActor<ADefaultPawn>(FVector(40.0, 0.0, 0.0), FRotator::ZeroRotator);
	// Set before the login, which looks for such a pawn. Its location differs from the start's, so
	// the last check shows it was not moved there.
	Placed->AutoPossessPlayer = EAutoReceiveInput::Player0;
	W.SpawnGameMode();
	W.Login();
	ASSERT_NE(W.PC, nullptr);
	EXPECT_EQ(W.PC->GetPawn(), Placed);
	EXPECT_EQ(W.CountPawns(), 1) << "no default pawn is spawned beside it";
	EXPECT_EQ(Placed->GetActorLocation(), FVector(40.0, 0.0, 0.0));
}

TEST(GameMode, PlayerStartsAreFoundByTagThenByOrder)
{
	FStartingWorld W;
	APlayerStart* First = W.PlaceStart(FVector(1.0, 0.0, 0.0), FRotator::ZeroRotator);
	// Placed second, so finding it proves that the tag is stronger than the order.
	APlayerStart* Tagged = W.PlaceStart(FVector(2.0, 0.0, 0.0), FRotator::ZeroRotator, TEXT("Arena"));
	W.SpawnGameMode();
	EXPECT_EQ(W.GameMode->FindPlayerStart(nullptr), First);
	EXPECT_EQ(W.GameMode->FindPlayerStart(nullptr, TEXT("Arena")), Tagged);
	EXPECT_EQ(W.GameMode->FindPlayerStart(nullptr, TEXT("arena")), Tagged) << "tags are names";
	// An unknown tag does not fail the lookup; it falls back to the first start.
	EXPECT_EQ(W.GameMode->FindPlayerStart(nullptr, TEXT("Elsewhere")), First);
}

TEST(GameMode, RestartPlayerGivesANewPawnAfterTheOldOneDies)
{
	FStartingWorld W;
	W.PlaceStart(FVector(7.0, 8.0, 9.0), FRotator(0.0, 30.0, 0.0));
	W.SpawnGameMode();
	W.Login();
	// Play has to be running here, or the replacement pawn would not begin play on spawning.
	W.World->BeginPlay();
	APawn* Old = W.PC->GetPawn();
	ASSERT_NE(Old, nullptr);
	Old->Destroy();
	// Destroying the pawn releases it from the controller at once, without a tick; RestartPlayer
	// depends on that, as it does nothing for a controller that still has a pawn.
	EXPECT_EQ(W.PC->GetPawn(), nullptr);
	W.GameMode->RestartPlayer(W.PC);
	APawn* New = W.PC->GetPawn();
	ASSERT_NE(New, nullptr);
	EXPECT_NE(New, Old);
	EXPECT_TRUE(New->HasActorBegunPlay()) << "spawned during play, it begins play at once";
	EXPECT_EQ(New->GetActorLocation(), FVector(7.0, 8.0, 9.0));

	// A controller that has a pawn keeps it.
	W.GameMode->RestartPlayer(W.PC);
	EXPECT_EQ(W.PC->GetPawn(), New);
}

TEST(GameMode, InitGameKeepsTheOptions)
{
	FStartingWorld W;
	W.SpawnGameMode(TEXT("?Difficulty=Hard"));
	ASSERT_NE(W.GameMode, nullptr);
	// The string is kept whole, with its leading question mark.
	EXPECT_EQ(W.GameMode->OptionsString, FString(TEXT("?Difficulty=Hard")));
	EXPECT_EQ(W.World->GetAuthGameMode(), W.GameMode);
	EXPECT_EQ(W.GameMode->PlayerControllerClass.Get(), APlayerController::StaticClass());
	EXPECT_EQ(W.GameMode->DefaultPawnClass.Get(), ADefaultPawn::StaticClass());
}
