// The relic cinematic: a code-driven cut from the relic pickup to the start of the boss fight.
#include "TKVDemoDirector.h"

#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/PointLightComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SpotLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "PlayerHealthComponent.h"
#include "TKVDemoDirectorShared.h"
#include "TKVDemoHUDWidget.h"
#include "TKVScanPulseSubsystem.h"

namespace
{
	constexpr float RelicPulseIntensity = 2.0f;
	constexpr float RelicPulseSpeed = 3200.f;
	constexpr float RelicPulseRadius = 3500.f;
	/// Heights above the boss at which the camera first looks, keeps looking and the lights aim.
	constexpr double FirstLookHeight = 60.0;
	constexpr double TrackHeight = 50.0;
	constexpr double LightAimHeight = 60.0;
	/// Distance of the assumed camera behind the boss when there is no camera.
	constexpr double AssumedCameraDistance = 1000.0;
	/// Fill light offsets relative to the key light's (toward the camera, sideways, up).
	constexpr float FillForward = 0.9f;
	constexpr float FillSide = 1.2f;
	constexpr float FillUp = 0.25f;
	constexpr float LandingHitStrength = 30.f;
	// CineDir is flat, so this is the whole upward speed of the launch when the boss lands.
	constexpr double KnockbackUpSpeed = 650.0;
	/// The player is put back this far above where the demo began, and falls onto the ground.
	constexpr double PutBackHeight = 40.0;
	/// A boss that never reports its landing is taken as landed after this long.
	constexpr float LandingFallbackTime = 15.f;
} // namespace

// Stages the scene and leaves step 0 running; TickCinematic then carries it on to EnterBoss.
// Without a player controller or a boss there is nothing to stage, so the fight starts at once.
void ATKVDemoDirector::EnterCinematic()
{
	APawn* Pawn = TKVDemoDirector::GetPlayerPawn(this);
	APlayerController* PC = TKVDemoDirector::PlayerControllerOf(Pawn);
	if (!PC || !GetRampageActor())
	{
		EnterBoss(false);
		return;
	}

	Phase = ETKVDemoPhase::Cinematic;
	PhaseTime = 0.f;
	CineStep = 0;
	CineStepTime = 0.f;
	bBannerShown = false;

	// Where the relic is drawn, bobbing included.
	const FVector RelicAt = RelicMesh ? RelicMesh->GetComponentLocation() : GetActorLocation();
	if (RelicMesh)
	{
		RelicMesh->SetHiddenInGame(true, true);
	}
	if (RelicLight)
	{
		RelicLight->SetVisibility(false, true);
	}
	if (BeaconLight)
	{
		BeaconLight->SetVisibility(false, true);
	}
	if (UTKVScanPulseSubsystem* Pulses = TKVDemoDirector::GetScanPulses(this))
	{
		Pulses->TriggerPulse(RelicAt, TKVDemoDirector::GoldPulseColor, RelicPulseIntensity, RelicPulseSpeed,
							 RelicPulseRadius);
	}
	KillAllSpiders();
	// Stays in force through the whole cinematic; EnterBoss gives input and movement back.
	LockPlayerControl(false, false);
	PlayOneShot(RelicSound, 0.9f);
	FadeOutMusic(1.2f);
	if (ACharacter* Character = Cast<ACharacter>(Pawn))
	{
		if (UCharacterMovementComponent* Movement = Character->GetCharacterMovement())
		{
			// Locking input does not remove speed the player already has. Without this stop the
			// player could slide away from P, from which the facing and the camera are worked out
			// below.
			Movement->StopMovementImmediately();
		}
	}

	const FVector P = Pawn->GetActorLocation();
	const FVector A = ToWorld(RampageAppearLocation);
	// Flat unit direction from player to boss, fixed for the whole cinematic: the leap target and
	// the knockback reuse it. A player at (-2620, 0, 1400) and an appear point at (-3400, 0, 1700)
	// give (-1, 0, 0).
	CineDir = (A - P).GetSafeNormal2D();
	const FRotator Facing(0.f, CineDir.Rotation().Yaw, 0.f);
	// Pawn and controller turn together; a pawn that follows its controller's yaw would otherwise
	// swing back to the old heading.
	Pawn->SetActorRotation(Facing, ETeleportType::None);
	PC->SetControlRotation(Facing);

	// Behind the player, to the right when facing the boss, and up.
	const FVector Up(0.0, 0.0, 1.0);
	const FVector Right(-CineDir.Y, CineDir.X, 0.0);
	// With P at (-2620, 0, 1400), CineDir (-1, 0, 0) and the default offset, Right is (0, -1, 0)
	// and the camera stands at (-2200, -170, 1510).
	const FVector CameraAt = P - CameraOffset.X * CineDir + CameraOffset.Y * Right + CameraOffset.Z * Up;
	// Aims at the appear point rather than at the boss, whose entrance starts only when step 0
	// ends.
	const FRotator CameraRotation = ((A + FVector(0.0, 0.0, FirstLookHeight)) - CameraAt).Rotation();
	FActorSpawnParameters Params;
	Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	CineCamera = GetWorld()->SpawnActor<ACameraActor>(CameraAt, CameraRotation, Params);
	if (CineCamera)
	{
		if (UCameraComponent* Camera = CineCamera->GetCameraComponent())
		{
			Camera->SetFieldOfView(CameraFOV);
			// Camera actors constrain their aspect ratio by default, which could add bars of their
			// own to the HUD's letterbox.
			Camera->bConstrainAspectRatio = false;
		}
		PC->SetViewTargetWithBlend(CineCamera, 1.0f, VTBlend_Cubic, 0.f, false);
	}

	if (Hud)
	{
		Hud->SetLetterbox(true);
	}
	// The cinematic lights reach only channel 1; the boss keeps it afterwards.
	if (USkeletalMeshComponent* BossMesh = GetRampageMesh())
	{
		BossMesh->SetLightingChannels(true, true, false);
	}
	if (CineKeyLight)
	{
		CineKeyLight->SetIntensity(CineKeyIntensity);
		CineKeyLight->SetVisibility(true, true);
	}
	if (CineFillLight)
	{
		CineFillLight->SetIntensity(CineFillIntensity);
		CineFillLight->SetVisibility(true, true);
	}
	// Has to follow the visibility calls: it returns early while the key light is hidden, and the
	// lights would show at their old place until the next tick.
	UpdateCineLights();
}

// Steps: 0 lets the camera blend in, 1 plays the entrance, 2 shows the knockback, 3 moves the
// player behind a black screen, 4 fades back in. Each change of step restarts CineStepTime, and at
// most one timed step is left per tick.
void ATKVDemoDirector::TickCinematic(float DeltaTime)
{
	CineStepTime += DeltaTime;
	UpdateCineLights();

	const AActor* Boss = GetRampageActor();
	// Tracking ends with the landing, when the view goes back to the player. The higher speed in
	// step 1 keeps up with the moving boss: at 60 frames per second it closes about 6.7% of the
	// remaining angle per frame, against 2.5% in step 0.
	if (IsValid(CineCamera) && Boss && CineStep <= 1)
	{
		const FVector Target = Boss->GetActorLocation() + FVector(0.0, 0.0, TrackHeight);
		const FRotator Desired = (Target - CineCamera->GetActorLocation()).Rotation();
		CineCamera->SetActorRotation(
			FMath::RInterpTo(CineCamera->GetActorRotation(), Desired, DeltaTime, CineStep == 0 ? 1.5f : 4.0f));
	}

	switch (CineStep)
	{
		case 0:
		{
			const APawn* Pawn = TKVDemoDirector::GetPlayerPawn(this);
			if (CineStepTime >= 0.8f && Boss && Pawn)
			{
				const FVector P = Pawn->GetActorLocation();
				// The boss is sent to a point LeapLandDistance short of the player, on the line
				// between them, and looks at the player.
				PlayRampageEntrance(ToWorld(RampageAppearLocation), ToWorld(RampageWalkToLocation),
									P + LeapLandDistance * CineDir, P);
				CineStep = 1;
				CineStepTime = 0.f;
			}
			break;
		}
		case 1:
			if (!bBannerShown && CineStepTime > 0.5f && Hud)
			{
				bBannerShown = true;
				Hud->ShowBanner(FText::FromString(TEXT("RAMPAGE")), FText::FromString(TEXT("Guardian of the stairs")),
								2.2f);
			}
			if (CineStepTime > LandingFallbackTime)
			{
				// Takes the same path as a reported landing, so a late report finds step 2 or
				// later and changes nothing.
				HandleRampageLanded();
			}
			break;
		case 2:
		{
			APlayerController* PC = TKVDemoDirector::PlayerControllerOf(TKVDemoDirector::GetPlayerPawn(this));
			if (CineStepTime >= 0.45f && PC && PC->PlayerCameraManager)
			{
				// The last argument holds the black once the fade is over; otherwise the picture
				// would return before step 3 moves the player.
				PC->PlayerCameraManager->StartCameraFade(0.f, 1.f, 0.3f, TKVDemoDirector::FadeColor, false, true);
				CineStep = 3;
				CineStepTime = 0.f;
			}
			break;
		}
		case 3:
		{
			APawn* Pawn = TKVDemoDirector::GetPlayerPawn(this);
			APlayerController* PC = TKVDemoDirector::PlayerControllerOf(Pawn);
			// Slightly longer than the 0.3 s fade, so the jump happens on a fully black screen.
			if (CineStepTime < 0.35f || !PC)
			{
				break;
			}
			FHitResult Ignored;
			// Moves without a sweep and as a teleport, so nothing between the two places can stop
			// the player.
			Pawn->K2_SetActorLocationAndRotation(PlayerStartLocation + FVector(0.0, 0.0, PutBackHeight),
												 PlayerStartRotation, false, Ignored, true);
			if (ACharacter* Character = Cast<ACharacter>(Pawn))
			{
				if (UCharacterMovementComponent* Movement = Character->GetCharacterMovement())
				{
					// Clears what is left of the knockback, which would otherwise carry the player
					// away from the start.
					Movement->StopMovementImmediately();
				}
			}
			PC->SetControlRotation(PlayerStartRotation);
			if (PC->PlayerCameraManager)
			{
				// Replaces the held black, which would not lift by itself.
				PC->PlayerCameraManager->StartCameraFade(1.f, 0.f, 0.8f, TKVDemoDirector::FadeColor, false, false);
			}
			if (CineCamera)
			{
				// No longer the view target: HandleRampageLanded has already handed the view back
				// to the pawn.
				CineCamera->Destroy();
				CineCamera = nullptr;
			}
			if (CineKeyLight)
			{
				CineKeyLight->SetIntensity(CineKeyIntensity);
				CineKeyLight->SetVisibility(false, true);
			}
			if (CineFillLight)
			{
				CineFillLight->SetIntensity(CineFillIntensity);
				CineFillLight->SetVisibility(false, true);
			}
			CineStep = 4;
			CineStepTime = 0.f;
			break;
		}
		case 4:
			// The fight begins just before the 0.8 s fade-in ends.
			if (CineStepTime >= 0.7f)
			{
				EnterBoss(false);
			}
			break;
		default:
			break;
	}
}

// Reached from the boss's landing event and from the time limit in step 1.
void ATKVDemoDirector::HandleRampageLanded()
{
	// A landing reported at any other time (a second one, or during the fight) is ignored.
	if (Phase != ETKVDemoPhase::Cinematic || CineStep != 1)
	{
		return;
	}
	if (APawn* Pawn = TKVDemoDirector::GetPlayerPawn(this))
	{
		if (UPlayerHealthComponent* Health = Pawn->FindComponentByClass<UPlayerHealthComponent>())
		{
			Health->PlayHitFeedback(LandingHitStrength);
		}
		if (APlayerController* PC = TKVDemoDirector::PlayerControllerOf(Pawn))
		{
			PC->SetViewTargetWithBlend(Pawn, 0.15f, VTBlend_Linear, 0.f, false);
		}
		if (ACharacter* Character = Cast<ACharacter>(Pawn))
		{
			const double K = KnockbackSpeed;
			// Both flags replace the player's velocity instead of adding to it. With CineDir (-1,
			// 0, 0) and the default speed the launch is (2600, 0, 650), straight away from the
			// boss.
			Character->LaunchCharacter(FVector(-K * CineDir.X, -K * CineDir.Y, KnockbackUpSpeed - K * CineDir.Z), true,
									   true);
		}
	}
	CineStep = 2;
	CineStepTime = 0.f;
	PlayMusic(true, 0.2f);
}

void ATKVDemoDirector::UpdateCineLights()
{
	// The lights are shown only during the cinematic.
	const AActor* Boss = GetRampageActor();
	// The key light answers for both lights, as they are switched on and off together.
	if (!Boss || !CineKeyLight || !CineKeyLight->IsVisible())
	{
		return;
	}
	const FVector Target = Boss->GetActorLocation() + FVector(0.0, 0.0, LightAimHeight);
	// CineDir points from player to boss, so the assumed camera lies on the player's side.
	const FVector CameraAt =
		IsValid(CineCamera) ? CineCamera->GetActorLocation() : Target - AssumedCameraDistance * CineDir;
	PlaceCineLights(Target, CameraAt);
}

void ATKVDemoDirector::PlaceCineLights(FVector Target, FVector CameraPos)
{
	const FVector Up(0.0, 0.0, 1.0);
	const FVector Forward = (CameraPos - Target).GetSafeNormal2D();
	// The camera's right as it looks at the target.
	const FVector Side(Forward.Y, -Forward.X, 0.0);
	const FVector Key = Target + CineKeyOffset.X * Forward + CineKeyOffset.Y * Side + CineKeyOffset.Z * Up;
	// Opposite side from the key light, lower and a little nearer. For a target at the origin, a
	// camera along +X and the default offset, the key is at (450, -260, 330) and the fill at (405,
	// 312, 82.5).
	const FVector Fill = Target + FillForward * CineKeyOffset.X * Forward - FillSide * CineKeyOffset.Y * Side +
						 FillUp * CineKeyOffset.Z * Up;
	if (CineKeyLight)
	{
		CineKeyLight->SetWorldLocationAndRotation(Key, (Target - Key).Rotation(), false, nullptr, ETeleportType::None);
	}
	if (CineFillLight)
	{
		CineFillLight->SetWorldLocationAndRotation(Fill, (Target - Fill).Rotation(), false, nullptr,
												   ETeleportType::None);
	}
}
