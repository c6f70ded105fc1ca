// The first four phases: waiting for the player, the intro reveal, the spider wave and the guided exploration.
#include "TKVDemoDirector.h"

#include "Blueprint/UserWidget.h"
#include "Components/PointLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerStart.h"
#include "Kismet/GameplayStatics.h"
#include "TKVDemoDirectorShared.h"
#include "TKVDemoHUDWidget.h"
#include "TKVDemoProgressSubsystem.h"
#include "TKVScanPulseSubsystem.h"

namespace
{
	/// The reveal is centred this far below the player's location.
	constexpr double RevealOriginDrop = 80.0;
	/// Dark time and speed factor of the short intro after a checkpoint.
	constexpr float CheckpointDarkTime = 0.3f;
	constexpr float CheckpointRevealSpeed = 2.5f;
	/// Reveal seconds after which the title banner shows (full intro only).
	constexpr float TitleBannerTime = 0.4f;
	/// Seconds from the end of the wave to the first guide pulse.
	constexpr float FirstGuidePulseDelay = 0.6f;
	/// The beacon light floats this far above the beacon point.
	constexpr double BeaconLightHeight = 120.0;
	/// Being this far above the beacon point also counts as having reached it.
	constexpr double BeaconReachedHeight = 300.0;
	constexpr float GuidePulseIntensity = 1.2f;
	constexpr float GuidePulseSpeed = 2400.f;
	constexpr float BeaconPulseRadius = 4500.f;
	constexpr float RelicPulseRadius = 3500.f;

	FText Text(const TCHAR* String)
	{
		return FText::FromString(String);
	}
} // namespace

void ATKVDemoDirector::BeginDemo()
{
	APawn* Pawn = TKVDemoDirector::GetPlayerPawn(this);
	if (!Pawn)
	{
		return;
	}
	PlayerStartLocation = Pawn->GetActorLocation();
	PlayerStartRotation = Pawn->GetActorRotation();
	if (const AActor* Start = UGameplayStatics::GetActorOfClass(this, APlayerStart::StaticClass()))
	{
		PlayerStartRotation = FRotator(0.f, Start->GetActorRotation().Yaw, 0.f);
	}

	if (APlayerController* PC = TKVDemoDirector::PlayerControllerOf(Pawn))
	{
		Hud = CreateWidget<UTKVDemoHUDWidget>(PC, UTKVDemoHUDWidget::StaticClass());
		if (Hud)
		{
			Hud->AddToViewport(5);
		}
	}

	const UTKVDemoProgressSubsystem* Progress = TKVDemoDirector::GetProgress(this);
	if (Progress && Progress->Checkpoint >= 1)
	{
		EnterIntro(true);
	}
	else if (bPlayIntro)
	{
		EnterIntro(false);
	}
	else
	{
		EnterSpiderWave();
	}
}

void ATKVDemoDirector::EnterIntro(bool bInFromCheckpoint)
{
	bFromCheckpoint = bInFromCheckpoint;
	Phase = ETKVDemoPhase::Intro;
	PhaseTime = 0.f;
	bBannerShown = false;

	if (const APawn* Pawn = TKVDemoDirector::GetPlayerPawn(this))
	{
		IntroRevealOrigin = Pawn->GetActorLocation() - FVector(0.0, 0.0, RevealOriginDrop);
	}
	LockPlayerControl(false, false);
	SetMoveHint(bFromCheckpoint, false);
	SetIntroHidden(true);
	SetPointCloudsActive(true);
	if (UTKVScanPulseSubsystem* Pulses = TKVDemoDirector::GetScanPulses(this))
	{
		Pulses->SetReveal(true, IntroRevealOrigin, 0.f, 0.f, RevealEdgeWidth);
	}
	if (!bFromCheckpoint)
	{
		PlayOneShot(IntroRiserSound, 0.9f);
	}
	if (Hud)
	{
		Hud->SetObjective(FText::GetEmpty(), FText::GetEmpty());
	}
}

void ATKVDemoDirector::TickIntro()
{
	const float Delay = bFromCheckpoint ? CheckpointDarkTime : IntroDarkTime;
	const float Speed = bFromCheckpoint ? CheckpointRevealSpeed : 1.f;
	const float RevealSeconds = Speed * PhaseTime - Delay;
	float SplatRadius = 0.f;
	float PointRadius = 0.f;
	TKVDemoDirector::RevealRadii(RevealSeconds, PointRevealSpeed, SplatRevealDelay, SplatRevealSpeed, RevealEdgeWidth,
								 SplatRadius, PointRadius);
	if (UTKVScanPulseSubsystem* Pulses = TKVDemoDirector::GetScanPulses(this))
	{
		Pulses->SetReveal(true, IntroRevealOrigin, SplatRadius, PointRadius, RevealEdgeWidth);
	}

	// Without a HUD the title is skipped, not used up.
	if (!bBannerShown && RevealSeconds > TitleBannerTime && Hud && !bFromCheckpoint)
	{
		bBannerShown = true;
		Hud->ShowBanner(Text(TEXT("TKV SHADOWS")), Text(TEXT("A game made with gaussian splatting")), 2.6f);
	}

	if (SplatRadius >= RevealMaxRadius)
	{
		FinishIntro();
	}
}

void ATKVDemoDirector::FinishIntro()
{
	if (UTKVScanPulseSubsystem* Pulses = TKVDemoDirector::GetScanPulses(this))
	{
		Pulses->SetReveal(false, IntroRevealOrigin, 0.f, 0.f, RevealEdgeWidth);
	}
	SetPointCloudsActive(false);
	SetIntroHidden(false);

	// SkipTo ends the reveal this way too, after moving the phase on; then nothing more follows from here.
	if (Phase != ETKVDemoPhase::Intro)
	{
		return;
	}
	PlayOneShot(RevealSound, bFromCheckpoint ? 0.6f : 1.0f);
	PlayMusic(bFromCheckpoint, 3.0f);
	if (bFromCheckpoint)
	{
		EnterBoss(true);
	}
	else
	{
		EnterSpiderWave();
	}
}

void ATKVDemoDirector::EnterSpiderWave()
{
	Phase = ETKVDemoPhase::SpiderWave;
	PhaseTime = 0.f;
	KillCount = 0;

	APawn* Pawn = TKVDemoDirector::GetPlayerPawn(this);
	if (APlayerController* PC = TKVDemoDirector::PlayerControllerOf(Pawn))
	{
		// Looking and shooting stay free; walking is held.
		Pawn->EnableInput(PC);
		PC->ResetIgnoreLookInput();
		PC->ResetIgnoreMoveInput();
		PC->SetIgnoreMoveInput(true);
		bMoveLocked = true;
	}
	SetMoveHint(false, false);

	StartSpawnVolumes();

	if (Hud)
	{
		Hud->ShowBanner(Text(TEXT("HOLD YOUR GROUND")),
						FText::FromString(FString::Printf(TEXT("Kill %d spiders"), SpiderKillGoal)), 1.8f);
		Hud->SetObjective(Text(TEXT("Kill the spiders")),
						  FText::FromString(FString::Printf(TEXT("0 / %d"), SpiderKillGoal)));
	}
}

void ATKVDemoDirector::TickSpiderWave()
{
	if (!bMoveLocked)
	{
		return;
	}
	ACharacter* Character = Cast<ACharacter>(TKVDemoDirector::GetPlayerPawn(this));
	UCharacterMovementComponent* Movement = Character ? Character->GetCharacterMovement() : nullptr;
	if (Movement)
	{
		// Falling and jumping keep their vertical speed.
		Movement->Velocity.X = 0.0;
		Movement->Velocity.Y = 0.0;
	}
}

void ATKVDemoDirector::HandleSpiderDied(ASpiderEnemy* /*Spider*/)
{
	if (Phase != ETKVDemoPhase::SpiderWave)
	{
		return;
	}
	++KillCount;
	if (Hud)
	{
		Hud->SetObjective(Text(TEXT("Kill the spiders")), TKVDemoDirector::KillCountText(KillCount, SpiderKillGoal));
	}
	if (KillCount >= SpiderKillGoal)
	{
		EnterExplore();
	}
}

void ATKVDemoDirector::EnterExplore()
{
	Phase = ETKVDemoPhase::Explore;
	PhaseTime = 0.f;
	BeaconPulseTimer = FirstGuidePulseDelay;

	StopSpawnVolumes();
	KillAllSpiders();

	APawn* Pawn = TKVDemoDirector::GetPlayerPawn(this);
	if (APlayerController* PC = TKVDemoDirector::PlayerControllerOf(Pawn))
	{
		Pawn->EnableInput(PC);
		PC->ResetIgnoreLookInput();
		PC->ResetIgnoreMoveInput();
		bMoveLocked = false;
	}
	SetMoveHint(true, true);
	SetGuideBlockersCollision(true);
	bBeaconReached = false;

	if (RelicMesh)
	{
		RelicMesh->SetHiddenInGame(false, true);
	}
	if (RelicLight)
	{
		RelicLight->SetVisibility(true, true);
	}
	if (BeaconLight)
	{
		const FVector BeaconAt = ToWorld(StairBeaconLocation) + FVector(0.0, 0.0, BeaconLightHeight);
		BeaconLight->SetWorldLocation(BeaconAt, false, nullptr, ETeleportType::None);
		BeaconLight->SetVisibility(true, true);
	}

	if (Hud)
	{
		Hud->ShowBanner(Text(TEXT("AREA CLEAR")), Text(TEXT("You can move now  -  W A S D")), 2.0f);
		Hud->SetObjective(Text(TEXT("Climb the stairs")), Text(TEXT("Follow the golden scan")));
	}
}

void ATKVDemoDirector::TickExplore(float DeltaSeconds)
{
	BeaconPulseTimer -= DeltaSeconds;
	// The relic's bobbing does not move these: pickup and pulses use the resting relic location.
	const FVector Relic = ToWorld(RelicLocation);
	const FVector Beacon = ToWorld(StairBeaconLocation);

	const APawn* Pawn = TKVDemoDirector::GetPlayerPawn(this);
	if (!bBeaconReached && Pawn)
	{
		const FVector P = Pawn->GetActorLocation();
		if (FVector::Dist2D(Beacon, P) <= StairBeaconRadius || P.Z > Beacon.Z + BeaconReachedHeight)
		{
			bBeaconReached = true;
			BeaconPulseTimer = 0.f;
			if (BeaconLight)
			{
				BeaconLight->SetVisibility(false, true);
			}
			if (Hud)
			{
				Hud->SetObjective(Text(TEXT("Find the relic")), Text(TEXT("Up the stairs - follow the golden scan")));
			}
		}
	}

	if (BeaconPulseTimer <= 0.f)
	{
		BeaconPulseTimer = RelicPulseInterval;
		if (UTKVScanPulseSubsystem* Pulses = TKVDemoDirector::GetScanPulses(this))
		{
			Pulses->TriggerPulse(bBeaconReached ? Relic : Beacon, TKVDemoDirector::GoldPulseColor, GuidePulseIntensity,
								 GuidePulseSpeed, bBeaconReached ? RelicPulseRadius : BeaconPulseRadius);
		}
	}

	if (Pawn && FVector::Dist(Relic, Pawn->GetActorLocation()) <= RelicPickupRadius)
	{
		EnterCinematic();
	}
}
