/*
 * Exercises a player controller inside a running game world: login, input, possession, camera,
 * fades and input modes. FPlayerWorld brings the world up with a game mode and a logged-in local
 * player, and steps it in fixed frames through Tick. Some effects, such as possession or ignore
 * counts, show at once, while injected input and camera updates need a Tick before they can be
 * read. Worlds are made per test, but GEngine is shared by them all once it exists.
 */
#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GameFramework/DefaultPawn.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
	// One frame at 60 per second, so 30 ticks are half a second and 60 a full one; the blend and
	// fade checks rely on this.
	constexpr float FrameStep = 1.f / 60.f;

	// A game world started the way the engine starts one: game mode, local player login, then begin play.
	class FPlayerWorld
	{
	public:
		// Reuses an existing GEngine and otherwise makes one, which stays after the world ends.
		// The game mode has to exist before SpawnPlayActor, since the login goes through it, and
		// play begins with the player already in place. Error is not looked at: a failed login has
		// to be noticed through PC.
		FPlayerWorld()
		{
			if (GEngine == nullptr)
			{
				GEngine = NewObject<UEngine>(GetTransientPackage());
			}
			World = UWorld::CreateWorld(EWorldType::Game, nullptr, TEXT("PlayerControllerTestWorld"));
			World->InitWorld();
			FString Error;
			World->SpawnGameMode(AGameModeBase::StaticClass(), FString(), Error);
			PC = World->SpawnPlayActor(FString(), Error);
			World->BeginPlay();
		}
		~FPlayerWorld() { World->EndWorld(EEndPlayReason::Quit); }

		// Passes the undilated step each time; time dilation set on the world is applied inside
		// World->Tick.
		void Tick(int32 Frames = 1)
		{
			for (int32 Index = 0; Index < Frames; ++Index)
			{
				World->Tick(LEVELTICK_All, FrameStep);
			}
		}

		// Spawns a pawn without giving it to a controller; a test that wants it controlled calls
		// Possess.
		APawn* SpawnPawn(const FVector& Location = FVector::ZeroVector,
						 const FRotator& Rotation = FRotator::ZeroRotator)
		{
			return World->SpawnActor<ADefaultPawn>(Location, Rotation);
		}

		UWorld* World = nullptr;
		APlayerController* PC = nullptr;
	};
} // namespace

// The login alone must leave a complete player: a listed controller, a local player, a camera
// manager owned by the controller, and a possessed pawn that is also the view target.
TEST(PlayerController, LoginRegistersTheControllerWithItsCameraManager)
{
	FPlayerWorld W;
	ASSERT_NE(W.PC, nullptr);
	EXPECT_EQ(W.World->GetFirstPlayerController(), W.PC);
	EXPECT_EQ(W.World->GetNumPlayerControllers(), 1);
	EXPECT_TRUE(W.PC->IsLocalController());
	EXPECT_TRUE(W.PC->IsLocalPlayerController());
	EXPECT_NE(W.PC->GetLocalPlayer(), nullptr);
	ASSERT_NE(W.PC->PlayerCameraManager, nullptr);
	EXPECT_EQ(W.PC->PlayerCameraManager->GetOwningPlayerController(), W.PC);
	EXPECT_EQ(W.PC->PlayerCameraManager->GetOwner(), W.PC);
	ASSERT_NE(W.PC->GetPawn(), nullptr);
	EXPECT_EQ(W.PC->GetViewTarget(), W.PC->GetPawn());
}

TEST(PlayerController, ControllerListKeepsSpawnOrder)
{
	FPlayerWorld W;
	// Spawned directly rather than logged in, yet it must join the world's list behind the first
	// one.
	APlayerController* Second = W.World->SpawnActor<APlayerController>();
	ASSERT_NE(Second, nullptr);
	EXPECT_EQ(W.World->GetNumPlayerControllers(), 2);
	EXPECT_EQ(W.World->GetFirstPlayerController(), W.PC);
	EXPECT_EQ(UGameplayStatics::GetPlayerController(W.World, 0), W.PC);
	EXPECT_EQ(UGameplayStatics::GetPlayerController(W.World, 1), Second);
	EXPECT_EQ(UGameplayStatics::GetPlayerController(W.World, 2), nullptr);

	W.PC->Destroy();
	// Removing the first controller moves the second up to index 0, so a player index is not a
	// lasting identity.
	EXPECT_EQ(W.World->GetFirstPlayerController(), Second);
	EXPECT_EQ(W.World->GetNumPlayerControllers(), 1);
}

TEST(PlayerController, InputIsLatchedAtTheStartOfEachWorldFrame)
{
	FPlayerWorld W;
	// Injected keys, mouse and stick values are held back until the next Tick takes them over
	// together.
	W.PC->InjectKeyState(EKeys::F7, true);
	W.PC->SetMouseDelta(4.f, -3.f);
	W.PC->SetAnalogState(EKeys::Gamepad_RightX, 0.5f);
	EXPECT_FALSE(W.PC->WasInputKeyJustPressed(EKeys::F7)) << "injected input waits for the next frame";

	W.Tick();
	EXPECT_TRUE(W.PC->WasInputKeyJustPressed(EKeys::F7));
	EXPECT_TRUE(W.PC->IsInputKeyDown(EKeys::F7));
	float DX = 0.f;
	float DY = 0.f;
	W.PC->GetInputMouseDelta(DX, DY);
	EXPECT_EQ(DX, 4.f);
	EXPECT_EQ(DY, -3.f);
	EXPECT_FLOAT_EQ(W.PC->GetInputAnalogKeyState(EKeys::Gamepad_RightX), 0.5f);

	// With nothing new injected, the just-pressed edge lasts one frame and the mouse delta falls
	// to zero, while the held key and the stick position stay until changed.
	W.Tick();
	EXPECT_FALSE(W.PC->WasInputKeyJustPressed(EKeys::F7));
	EXPECT_TRUE(W.PC->IsInputKeyDown(EKeys::F7));
	W.PC->GetInputMouseDelta(DX, DY);
	EXPECT_EQ(DX, 0.f);
	EXPECT_EQ(DY, 0.f);
	EXPECT_FLOAT_EQ(W.PC->GetInputAxisKeyValue(EKeys::Gamepad_RightX), 0.5f);

	W.PC->InjectKeyState(EKeys::F7, false);
	W.Tick();
	EXPECT_TRUE(W.PC->WasInputKeyJustReleased(EKeys::F7));
	EXPECT_FALSE(W.PC->IsInputKeyDown(EKeys::F7));
}

TEST(PlayerController, InputIsLatchedWhilePaused)
{
	FPlayerWorld W;
	// The frame must still latch input when the game is paused, or a key meant to leave the pause
	// would never be seen.
	UGameplayStatics::SetGamePaused(W.World, true);
	W.PC->InjectKeyState(EKeys::Escape, true);
	W.Tick();
	EXPECT_TRUE(W.PC->WasInputKeyJustPressed(EKeys::Escape));
}

TEST(PlayerController, IgnoreInputCountsUpAndDown)
{
	// Each step sets move and look alike; the count never goes below zero.
	struct FStep
	{
		bool bIgnore;
		int32 ExpectedCount;
	};
	// The surplus false at zero must not be remembered: the true after {false, 0} gives 1, where a
	// count that had gone to -1 would give 0.
	const std::vector<FStep> Steps = {
		{true, 1}, {true, 2}, {false, 1}, {false, 0}, {false, 0}, {true, 1}, {false, 0}, {false, 0}, {true, 1},
	};
	FPlayerWorld W;
	for (size_t Index = 0; Index < Steps.size(); ++Index)
	{
		W.PC->SetIgnoreMoveInput(Steps[Index].bIgnore);
		W.PC->SetIgnoreLookInput(Steps[Index].bIgnore);
		EXPECT_EQ(W.PC->GetIgnoreMoveInputCount(), Steps[Index].ExpectedCount) << "step " << Index;
		EXPECT_EQ(W.PC->IsMoveInputIgnored(), Steps[Index].ExpectedCount > 0) << "step " << Index;
		EXPECT_EQ(W.PC->IsLookInputIgnored(), Steps[Index].ExpectedCount > 0) << "step " << Index;
	}
	W.PC->SetIgnoreMoveInput(true);
	W.PC->SetIgnoreLookInput(true);
	// The last step left both counts at 1 and the calls above raised them to 2, so one reset has
	// to clear the whole count rather than take one off.
	W.PC->ResetIgnoreInputFlags();
	EXPECT_FALSE(W.PC->IsMoveInputIgnored());
	EXPECT_FALSE(W.PC->IsLookInputIgnored());

	W.PC->SetIgnoreMoveInput(true);
	W.PC->SetIgnoreLookInput(true);
	// Move and look are counted apart, so resetting one leaves the other ignored.
	W.PC->ResetIgnoreMoveInput();
	EXPECT_FALSE(W.PC->IsMoveInputIgnored());
	EXPECT_TRUE(W.PC->IsLookInputIgnored());
	W.PC->ResetIgnoreLookInput();
	EXPECT_FALSE(W.PC->IsLookInputIgnored());
}

TEST(PlayerController, MovementInputRespectsIgnoreMoveInput)
{
	FPlayerWorld W;
	APawn* Pawn = W.PC->GetPawn();
	ASSERT_NE(Pawn, nullptr);
	Pawn->AddMovementInput(FVector(1.0, 0.0, 0.0), 0.5f);
	Pawn->AddMovementInput(FVector(0.0, 1.0, 0.0), 2.f);
	// Inputs add up as direction times scale, (1, 0, 0) * 0.5 + (0, 1, 0) * 2, and are not limited
	// to length 1 here.
	EXPECT_EQ(Pawn->GetPendingMovementInputVector(), FVector(0.5, 2.0, 0.0));

	W.PC->SetIgnoreMoveInput(true);
	EXPECT_TRUE(Pawn->IsMoveInputIgnored());
	Pawn->AddMovementInput(FVector(0.0, 0.0, 1.0), 1.f);
	EXPECT_EQ(Pawn->GetPendingMovementInputVector(), FVector(0.5, 2.0, 0.0));
	// The last argument forces the input through even though the controller ignores movement.
	Pawn->AddMovementInput(FVector(0.0, 0.0, 1.0), 1.f, true);
	EXPECT_EQ(Pawn->GetPendingMovementInputVector(), FVector(0.5, 2.0, 1.0)) << "forced input passes";

	// Consuming returns the sum, empties the pending vector and keeps the value as the last input.
	EXPECT_EQ(Pawn->ConsumeMovementInputVector(), FVector(0.5, 2.0, 1.0));
	EXPECT_EQ(Pawn->GetPendingMovementInputVector(), FVector::ZeroVector);
	EXPECT_EQ(Pawn->GetLastMovementInputVector(), FVector(0.5, 2.0, 1.0));
}

TEST(PlayerController, LookInputTurnsTheControlRotationWithinTheViewLimits)
{
	FPlayerWorld W;
	APawn* Pawn = W.PC->GetPawn();
	ASSERT_NE(Pawn, nullptr);
	// Starts from a known rotation, since possessing the pawn at login has already set one.
	W.PC->SetControlRotation(FRotator::ZeroRotator);

	Pawn->AddControllerYawInput(30.f);
	EXPECT_DOUBLE_EQ(W.PC->GetControlRotation().Yaw, 30.0);
	// 30 - 40 is -10, which is stored as 350.
	Pawn->AddControllerYawInput(-40.f);
	EXPECT_NEAR(W.PC->GetControlRotation().Yaw, 350.0, 1e-9) << "yaw is kept in [0, 360)";

	// Steps under 180 degrees: a larger one wraps round and is clamped from the other side, as in the engine.
	Pawn->AddControllerPitchInput(80.f);
	// 80 + 20 would be 100, beyond the upper view limit, so it stops at 89.9.
	Pawn->AddControllerPitchInput(20.f);
	EXPECT_NEAR(W.PC->GetControlRotation().Pitch, 89.9, 1e-4);
	// Two steps are needed to cross the range: 89.9 - 100 is -10.1, and the second step goes past
	// the lower limit and is held at -89.9.
	Pawn->AddControllerPitchInput(-100.f);
	Pawn->AddControllerPitchInput(-100.f);
	EXPECT_NEAR(W.PC->GetControlRotation().Pitch, 360.0 - 89.9, 1e-4) << "pitch -89.9 is stored as 270.1";

	W.PC->SetIgnoreLookInput(true);
	const FRotator Before = W.PC->GetControlRotation();
	Pawn->AddControllerYawInput(10.f);
	Pawn->AddControllerPitchInput(10.f);
	EXPECT_EQ(W.PC->GetControlRotation(), Before);
}

TEST(PlayerController, PawnFacesTheControlYawEachFrame)
{
	FPlayerWorld W;
	APawn* Pawn = W.PC->GetPawn();
	ASSERT_NE(Pawn, nullptr);
	// The arguments are pitch, yaw, roll, so this looks up by 20 degrees while facing 90.
	W.PC->SetControlRotation(FRotator(20.0, 90.0, 0.0));
	W.Tick();
	EXPECT_NEAR(Pawn->GetActorRotation().Yaw, 90.0, 1e-4);
	EXPECT_NEAR(Pawn->GetActorRotation().Pitch, 0.0, 1e-4) << "pawns follow controller pitch only when asked";
}

TEST(PlayerController, PossessionMovesBetweenPawnsAndControllers)
{
	FPlayerWorld W;
	APawn* First = W.PC->GetPawn();
	APawn* Second = W.SpawnPawn(FVector(500.0, 0.0, 0.0), FRotator(0.0, 45.0, 0.0));
	ASSERT_NE(First, nullptr);
	ASSERT_NE(Second, nullptr);

	// Taking a second pawn releases the first one, turns the control rotation to the new pawn's
	// and moves the view target, all without a Tick.
	W.PC->Possess(Second);
	EXPECT_EQ(W.PC->GetPawn(), Second);
	EXPECT_EQ(Second->GetController(), W.PC);
	EXPECT_EQ(First->GetController(), nullptr);
	EXPECT_TRUE(Second->IsPlayerControlled());
	EXPECT_TRUE(Second->IsLocallyControlled());
	EXPECT_FALSE(First->IsPlayerControlled());
	EXPECT_NEAR(W.PC->GetControlRotation().Yaw, 45.0, 1e-4) << "control rotation starts from the pawn's";
	EXPECT_EQ(W.PC->GetViewTarget(), Second);

	// Another controller taking the pawn takes it from us.
	APlayerController* Other = W.World->SpawnActor<APlayerController>();
	Other->Possess(Second);
	EXPECT_EQ(Second->GetController(), Other);
	EXPECT_EQ(W.PC->GetPawn(), nullptr);
	// With no pawn left, the controller becomes its own view target.
	EXPECT_EQ(W.PC->GetViewTarget(), W.PC);

	Other->UnPossess();
	EXPECT_EQ(Second->GetController(), nullptr);
	EXPECT_EQ(Other->GetPawn(), nullptr);

	// A destroyed pawn lets its controller go.
	W.PC->Possess(First);
	First->Destroy();
	EXPECT_EQ(W.PC->GetPawn(), nullptr);
}

TEST(PlayerController, CameraFollowsThePawnsEyesOrItsCameraComponent)
{
	FPlayerWorld W;
	APawn* Pawn = W.PC->GetPawn();
	ASSERT_NE(Pawn, nullptr);
	Pawn->BaseEyeHeight = 50.f;
	// The eyes are above the actor's origin by BaseEyeHeight, so the camera is expected at Z = 300
	// + 50 = 350, turned by the control rotation.
	Pawn->SetActorLocation(FVector(100.0, 200.0, 300.0));
	W.PC->SetControlRotation(FRotator(10.0, 20.0, 0.0));
	W.Tick();
	APlayerCameraManager* Camera = W.PC->PlayerCameraManager;
	EXPECT_EQ(Camera->GetCameraLocation(), FVector(100.0, 200.0, 350.0));
	EXPECT_NEAR(Camera->GetCameraRotation().Pitch, 10.0, 1e-4);
	EXPECT_NEAR(Camera->GetCameraRotation().Yaw, 20.0, 1e-4);

	// Once the pawn has a camera component, the view comes from it instead of the eyes, field of
	// view included. It is attached and set up before it is registered, so its world position is
	// right on the next frame.
	UCameraComponent* CameraComponent = NewObject<UCameraComponent>(Pawn, TEXT("TestCamera"));
	CameraComponent->SetupAttachment(Pawn->GetRootComponent());
	CameraComponent->SetRelativeLocation(FVector(0.0, 0.0, 80.0));
	CameraComponent->SetFieldOfView(70.f);
	CameraComponent->bUsePawnControlRotation = true;
	CameraComponent->RegisterComponent();
	Pawn->AddInstanceComponent(CameraComponent);
	W.Tick();
	EXPECT_EQ(Camera->GetCameraLocation(), CameraComponent->GetComponentLocation());
	EXPECT_FLOAT_EQ(Camera->GetFOVAngle(), 70.f);
	EXPECT_NEAR(Camera->GetCameraRotation().Pitch, 10.0, 1e-4) << "the camera turns with the control rotation";
}

TEST(PlayerController, ViewTargetBlendsOverRealTime)
{
	FPlayerWorld W;
	APawn* Pawn = W.PC->GetPawn();
	ASSERT_NE(Pawn, nullptr);
	Pawn->BaseEyeHeight = 0.f;
	Pawn->SetActorLocation(FVector::ZeroVector);
	ACameraActor* CameraActor = W.World->SpawnActor<ACameraActor>(FVector(1000.0, 0.0, 0.0), FRotator::ZeroRotator);
	ASSERT_NE(CameraActor, nullptr);
	// Slowed time separates the two clocks: after 30 frames real time is 0.5 s and the blend is at
	// X = 500, while dilated time would be 0.125 s and X = 125.
	UGameplayStatics::SetGlobalTimeDilation(W.World, 0.25f);
	W.Tick();

	// Blends linearly over one second, with exponent 0 and without locking the outgoing view.
	W.PC->SetViewTargetWithBlend(CameraActor, 1.f, VTBlend_Linear, 0.f, false);
	APlayerCameraManager* Camera = W.PC->PlayerCameraManager;
	EXPECT_EQ(Camera->GetLastViewTargetTransition().BlendTime, 1.f);
	EXPECT_EQ(Camera->GetLastViewTargetTransition().BlendFunction, VTBlend_Linear);
	W.Tick(30);
	EXPECT_EQ(W.PC->GetViewTarget(), Pawn) << "the old target stays the view target while the blend runs";
	EXPECT_EQ(Camera->GetPendingViewTarget(), CameraActor);
	EXPECT_NEAR(Camera->GetCameraLocation().X, 500.0, 1.0) << "halfway after half a second of real time";

	// Makes 61 frames in all, one more than the second needs, so rounding in the summed steps
	// cannot leave the blend unfinished.
	W.Tick(31);
	EXPECT_EQ(W.PC->GetViewTarget(), CameraActor);
	EXPECT_EQ(Camera->GetPendingViewTarget(), nullptr);
	EXPECT_EQ(Camera->GetCameraLocation(), FVector(1000.0, 0.0, 0.0));

	// Without a blend time the switch is immediate.
	W.PC->SetViewTargetWithBlend(Pawn);
	EXPECT_EQ(W.PC->GetViewTarget(), Pawn);
}

TEST(PlayerController, CameraFadeAdvancesInRealTime)
{
	struct FRow
	{
		bool bHold;
		int32 Frames;
		float ExpectedAmount;
		bool bExpectFading;
	};
	// Half a second gives half the fade. After 61 frames it is complete, and the hold flag decides
	// whether fading stays switched on at the full amount or turns itself off.
	const FRow Rows[] = {
		{false, 30, 0.5f, true},
		{false, 61, 1.f, false},
		{true, 61, 1.f, true},
	};
	for (const FRow& Row : Rows)
	{
		FPlayerWorld W;
		// Dilated time would give only 0.25 after 30 frames, so the first row fails if the fade
		// follows the game clock.
		UGameplayStatics::SetGlobalTimeDilation(W.World, 0.5f);
		APlayerCameraManager* Camera = W.PC->PlayerCameraManager;
		Camera->StartCameraFade(0.f, 1.f, 1.f, FLinearColor::Black, false, Row.bHold);
		EXPECT_FLOAT_EQ(Camera->FadeAmount, 0.f);
		W.Tick(Row.Frames);
		EXPECT_NEAR(Camera->FadeAmount, Row.ExpectedAmount, 1e-3) << "hold " << Row.bHold << " frames " << Row.Frames;
		EXPECT_EQ(bool(Camera->bEnableFading), Row.bExpectFading) << "hold " << Row.bHold << " frames " << Row.Frames;
	}
}

TEST(PlayerController, ManualFadeAndStop)
{
	FPlayerWorld W;
	APlayerCameraManager* Camera = W.PC->PlayerCameraManager;
	Camera->SetManualCameraFade(0.3f, FLinearColor::White, false);
	W.Tick(10);
	EXPECT_FLOAT_EQ(Camera->FadeAmount, 0.3f) << "a manual fade does not move";
	Camera->StartCameraFade(1.f, 0.f, 2.f, FLinearColor::Black, true, true);
	// There is no Tick between start and stop, so the amount of 0 comes from the stop and not from
	// two seconds of fading.
	Camera->StopCameraFade();
	EXPECT_FALSE(Camera->bEnableFading);
	EXPECT_FLOAT_EQ(Camera->FadeAmount, 0.f) << "stopping leaves the fade at its target";
}

TEST(PlayerController, InputModeAndCursorAreRecorded)
{
	FPlayerWorld W;
	EXPECT_EQ(W.PC->GetCurrentInputMode(), EInputModeKind::GameOnly);
	EXPECT_FALSE(W.PC->bShowMouseCursor);
	FInputModeUIOnly UIOnly;
	// The number only has to say that some widget was asked for; switching to game-only below must
	// forget the focus again.
	UIOnly.SetWidgetToFocus(42);
	W.PC->SetInputMode(UIOnly);
	W.PC->bShowMouseCursor = true;
	EXPECT_EQ(W.PC->GetCurrentInputMode(), EInputModeKind::UIOnly);
	EXPECT_TRUE(W.PC->DidInputModeFocusWidget());
	EXPECT_EQ(W.PC->CurrentInputModeDebugString, FString(TEXT("UIOnly")));
	W.PC->SetInputMode(FInputModeGameOnly());
	EXPECT_EQ(W.PC->GetCurrentInputMode(), EInputModeKind::GameOnly);
	EXPECT_FALSE(W.PC->DidInputModeFocusWidget());
	// Counts the two SetInputMode calls; the mode that the controller starts in is not a change.
	EXPECT_EQ(W.PC->GetInputModeChangeCount(), 2);
}

TEST(PlayerController, ConsoleCommandGoesThroughTheEngine)
{
	FPlayerWorld W;
	// The engine's log is shared with earlier tests, so the check compares against its size before
	// the command.
	const int32 Before = GEngine->GetExecLog().Num();
	W.PC->ConsoleCommand(TEXT("r.ScreenPercentage 58"));
	ASSERT_EQ(GEngine->GetExecLog().Num(), Before + 1);
	EXPECT_EQ(GEngine->GetExecLog().Last(), FString(TEXT("r.ScreenPercentage 58")));
}

TEST(PlayerController, PawnInputSwitch)
{
	FPlayerWorld W;
	APawn* Pawn = W.PC->GetPawn();
	ASSERT_NE(Pawn, nullptr);
	EXPECT_TRUE(Pawn->InputEnabled());
	Pawn->DisableInput(W.PC);
	EXPECT_FALSE(Pawn->InputEnabled());
	// Enabling works without naming a controller, although the input was disabled with one.
	Pawn->EnableInput(nullptr);
	EXPECT_TRUE(Pawn->InputEnabled());
}
