// The boss fight, the victory and the scripted jump between phases.
#include "TKVDemoDirector.h"

#include "Blueprint/UserWidget.h"
#include "Components/PointLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "HAL/PlatformTime.h"
#include "Kismet/GameplayStatics.h"
#include "TKVDemoDirectorShared.h"
#include "TKVDemoHUDWidget.h"
#include "TKVDemoProgressSubsystem.h"
#include "TKVDemoVictoryWidget.h"
#include "TKVScanPulseSubsystem.h"

namespace
{
	/// Global time dilation right after the boss's death.
	constexpr float VictorySlowMotion = 0.3f;
	/// Real seconds after the death at which the dilation returns to 1.
	constexpr double SlowMotionRealSeconds = 1.4;

	FText Text(const TCHAR* String)
	{
		return FText::FromString(String);
	}
} // namespace

void ATKVDemoDirector::EnterBoss(bool bInFromCheckpoint)
{
	Phase = ETKVDemoPhase::Boss;
	PhaseTime = 0.f;
	if (UTKVDemoProgressSubsystem* Progress = TKVDemoDirector::GetProgress(this))
	{
		Progress->Checkpoint = 1;
	}
	// Spiders still alive are left alive.
	StopSpawnVolumes();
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
	SetGuideBlockersCollision(true);

	APawn* Pawn = TKVDemoDirector::GetPlayerPawn(this);
	if (APlayerController* PC = TKVDemoDirector::PlayerControllerOf(Pawn))
	{
		Pawn->EnableInput(PC);
		PC->ResetIgnoreLookInput();
		PC->ResetIgnoreMoveInput();
		bMoveLocked = false;
	}
	SetMoveHint(true, false);

	if (Hud)
	{
		Hud->SetLetterbox(false);
		Hud->SetBossVisible(true, Text(TEXT("RAMPAGE")));
		float Health = 0.f;
		float MaxHealth = 0.f;
		if (GetRampageHealth(Health, MaxHealth))
		{
			Hud->SetBossHealth(Health, MaxHealth);
		}
		Hud->SetObjective(Text(TEXT("Defeat Rampage")),
						  Text(TEXT("Shoot him while he winds up a smash to stagger him")));
		Hud->ShowBanner(Text(TEXT("DEFEAT RAMPAGE")), bInFromCheckpoint ? Text(TEXT("Checkpoint")) : FText::GetEmpty(),
						1.5f);
	}
	StartRampageFight();
	PlayMusic(true, 0.5f);
}

void ATKVDemoDirector::TickBoss()
{
	float Health = 0.f;
	float MaxHealth = 0.f;
	if (Hud && GetRampageHealth(Health, MaxHealth))
	{
		Hud->SetBossHealth(Health, MaxHealth);
	}
}

void ATKVDemoDirector::HandleRampageDied()
{
	if (Phase == ETKVDemoPhase::Victory)
	{
		return;
	}
	PhaseTime = 0.f;
	bVictoryShown = false;
	Phase = ETKVDemoPhase::Victory;
	// The delays after the death count real seconds, so the slow motion does not stretch them.
	VictoryStartTime = FPlatformTime::Seconds();
	if (UTKVDemoProgressSubsystem* Progress = TKVDemoDirector::GetProgress(this))
	{
		Progress->Checkpoint = 0;
	}
	UGameplayStatics::SetGlobalTimeDilation(this, VictorySlowMotion);
	FadeOutMusic(2.5f);
	PlayOneShot(VictorySound, 1.0f);
	if (Hud)
	{
		Hud->SetBossHealth(0.f, 1.f);
		Hud->ShowBanner(Text(TEXT("RAMPAGE DEFEATED")), FText::GetEmpty(), 1.6f);
		Hud->SetObjective(FText::GetEmpty(), FText::GetEmpty());
	}
}

void ATKVDemoDirector::TickVictory()
{
	const double Elapsed = FPlatformTime::Seconds() - VictoryStartTime;
	if (Elapsed > SlowMotionRealSeconds)
	{
		UGameplayStatics::SetGlobalTimeDilation(this, 1.f);
	}
	if (!bVictoryShown && Elapsed > VictoryDelay)
	{
		ShowVictoryScreen();
	}
}

void ATKVDemoDirector::ShowVictoryScreen()
{
	// Set first: a card that cannot be made is not tried again.
	bVictoryShown = true;

	APlayerController* PC = nullptr;
	if (const APawn* Pawn = TKVDemoDirector::GetPlayerPawn(this))
	{
		PC = TKVDemoDirector::PlayerControllerOf(Pawn);
	}
	else
	{
		PC = UGameplayStatics::GetPlayerController(this, 0);
	}
	if (!PC)
	{
		return;
	}
	if (Hud)
	{
		Hud->SetBossVisible(false, FText::GetEmpty());
	}
	Victory = CreateWidget<UTKVDemoVictoryWidget>(PC, UTKVDemoVictoryWidget::StaticClass());
	if (!Victory)
	{
		return;
	}
	Victory->Logo = Logo;
	Victory->FabURL = FabURL;
	Victory->AddToViewport(50);
	PlayMusic(false, 4.0f);
	LockPlayerControl(false, false);
	PC->bShowMouseCursor = true;
	FInputModeUIOnly InputMode;
	InputMode.SetWidgetToFocus(Victory->TakeWidget());
	PC->SetInputMode(InputMode);
}

void ATKVDemoDirector::SkipTo(ETKVDemoPhase NewPhase)
{
	const bool bWasVictory = Phase == ETKVDemoPhase::Victory;

	if (Phase == ETKVDemoPhase::Intro)
	{
		// Moved on first, so ending the reveal plays no sound, no music and enters no phase of its own.
		Phase = ETKVDemoPhase::Boss;
		if (UTKVScanPulseSubsystem* Pulses = TKVDemoDirector::GetScanPulses(this))
		{
			Pulses->SetReveal(false, IntroRevealOrigin, 0.f, 0.f, RevealEdgeWidth);
		}
		SetPointCloudsActive(false);
		SetIntroHidden(false);
	}

	switch (NewPhase)
	{
		case ETKVDemoPhase::Waiting:
			break;
		case ETKVDemoPhase::Intro:
			EnterIntro(false);
			break;
		case ETKVDemoPhase::SpiderWave:
			EnterSpiderWave();
			break;
		case ETKVDemoPhase::Explore:
			EnterExplore();
			break;
		case ETKVDemoPhase::Cinematic:
			EnterExplore();
			EnterCinematic();
			break;
		case ETKVDemoPhase::Boss:
			EnterBoss(true);
			break;
		case ETKVDemoPhase::Victory:
			// Arrives through the boss's death broadcast.
			KillRampage();
			break;
		default:
			break;
	}

	// Only the victory tick would end the slow motion: leaving Victory early must not leave the world slowed.
	if (bWasVictory && Phase != ETKVDemoPhase::Victory)
	{
		UGameplayStatics::SetGlobalTimeDilation(this, 1.f);
	}
}
