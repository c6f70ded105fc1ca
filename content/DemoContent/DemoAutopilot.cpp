#include "DemoAutopilot.h"

#include "Headless/GameViewportWidgets.h"
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/PointLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Components/TextBlock.h"
#include "DemoPlayMemory.h"
#include "DemoPlayerCharacter.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/KismetSystemLibrary.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"
#include "RampageEnemy.h"
#include "RampageRock.h"
#include "SpiderEnemy.h"
#include "TKVDemoDirector.h"

#include <limits>

namespace
{
	/// Mouse pixels for a turn of Degrees with the pawn's sensitivity.
	float PixelsFor(const ACharacter& Pawn, float Degrees)
	{
		const ADemoPlayerCharacter* Player = Cast<ADemoPlayerCharacter>(&Pawn);
		const float Sensitivity = Player ? Player->MouseSensitivity : 0.07f;
		return Sensitivity > 0.f ? Degrees / Sensitivity : 0.f;
	}

	FVector EyeOf(const ACharacter& Pawn)
	{
		FVector Location;
		FRotator Rotation;
		Pawn.GetActorEyesViewPoint(Location, Rotation);
		return Location;
	}

	/// Where a person would see the relic and the beacon: the director's glowing components, while they show.
	const ATKVDemoDirector* FindDirector(const UWorld* World)
	{
		for (TActorIterator<ATKVDemoDirector> It(const_cast<UWorld*>(World)); It; ++It)
		{
			return *It;
		}
		return nullptr;
	}
} // namespace

ADemoAutopilot::ADemoAutopilot()
{
	PrimaryActorTick.bCanEverTick = true;
	// Input must be in place before the pawn reads it in its own tick.
	PrimaryActorTick.TickGroup = TG_PrePhysics;
}

bool ADemoAutopilot::WantsReplay()
{
	return FParse::Param(FCommandLine::Get(), TEXT("replay"));
}

bool ADemoAutopilot::FScreen::Shows(const TCHAR* Text) const
{
	for (const FString& Line : Texts)
	{
		if (Line.Equals(Text, ESearchCase::IgnoreCase))
		{
			return true;
		}
	}
	return false;
}

ADemoAutopilot::FScreen ADemoAutopilot::ReadScreen() const
{
	FScreen Screen;
	for (const UE::UMG::FWidgetTextLine& Line : UE::UMG::FViewport::Get().CollectTexts())
	{
		if (Line.bVisible && !Line.Text.IsEmpty())
		{
			Screen.Texts.Add(Line.Text);
		}
	}
	return Screen;
}

UButton* ADemoAutopilot::FindButtonLabelled(const TCHAR* Label) const
{
	UButton* Found = nullptr;
	for (UUserWidget* Widget : UE::UMG::FViewport::Get().GetWidgets())
	{
		if (Widget == nullptr || Widget->WidgetTree == nullptr || !Widget->IsVisible())
		{
			continue;
		}
		Widget->WidgetTree->ForEachWidget(
			[&](UWidget* Child)
			{
				UButton* Button = Cast<UButton>(Child);
				if (Found != nullptr || Button == nullptr || !Button->IsVisible())
				{
					return;
				}
				const UTextBlock* Text = Cast<UTextBlock>(Button->GetContent());
				if (Text != nullptr && Text->GetText().ToString().Equals(Label, ESearchCase::IgnoreCase))
				{
					Found = Button;
				}
			});
	}
	return Found;
}

void ADemoAutopilot::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	UWorld* World = GetWorld();
	APlayerController* PC = World ? World->GetFirstPlayerController() : nullptr;
	if (PC == nullptr)
	{
		return;
	}
	ReleaseAll(*PC);
	PC->SetMouseDelta(0.f, 0.f);

	// A glance at the screen every few frames is enough to know what the game asks for.
	ScreenAge += DeltaSeconds;
	if (ScreenAge >= ScreenReadInterval || Task == ETask::None)
	{
		ScreenAge = 0.f;
		Task = ReadTask();
	}
	if (Task == ETask::VictoryCard)
	{
		OnVictoryCard(DeltaSeconds);
		return;
	}
	ACharacter* Pawn = PC->GetPawn<ACharacter>();
	if (Pawn == nullptr)
	{
		return;
	}
	switch (Task)
	{
		case ETask::Boss:
			FightBoss(*PC, *Pawn, DeltaSeconds);
			break;
		case ETask::Spiders:
			FightSpiders(*PC, *Pawn, DeltaSeconds);
			break;
		case ETask::Stairs:
			Explore(*PC, *Pawn, false, DeltaSeconds);
			break;
		case ETask::Relic:
			Explore(*PC, *Pawn, true, DeltaSeconds);
			break;
		default:
			break;
	}
}

ADemoAutopilot::ETask ADemoAutopilot::ReadTask() const
{
	if (FindButtonLabelled(TEXT("Play again")) != nullptr)
	{
		return ETask::VictoryCard;
	}
	const FScreen Screen = ReadScreen();
	if (Screen.Shows(TEXT("Defeat Rampage")))
	{
		return ETask::Boss;
	}
	if (Screen.Shows(TEXT("Kill the spiders")))
	{
		return ETask::Spiders;
	}
	if (Screen.Shows(TEXT("Climb the stairs")))
	{
		return ETask::Stairs;
	}
	if (Screen.Shows(TEXT("Find the relic")))
	{
		return ETask::Relic;
	}
	return ETask::Wait;
}

void ADemoAutopilot::FightSpiders(APlayerController& PC, ACharacter& Pawn, float DeltaSeconds)
{
	// The nearest spider in sight first: the one about to leap is the one that hurts.
	const FVector Eye = EyeOf(Pawn);
	const ASpiderEnemy* Best = nullptr;
	double BestDistance = std::numeric_limits<double>::max();
	for (TActorIterator<ASpiderEnemy> It(GetWorld()); It; ++It)
	{
		const ASpiderEnemy* Spider = *It;
		if (!Spider->IsAlive() || Spider->IsHidden())
		{
			continue;
		}
		const double Distance = FVector::Dist(Eye, Spider->GetActorLocation());
		if (Distance < BestDistance && CanSee(Pawn, *Spider, Spider->GetActorLocation()))
		{
			Best = Spider;
			BestDistance = Distance;
		}
	}
	if (Best == nullptr)
	{
		return;
	}
	if (AimAt(PC, Pawn, Best->GetActorLocation(), DeltaSeconds) <= FireConeDeg)
	{
		Press(PC, EKeys::LeftMouseButton);
	}
}

void ADemoAutopilot::Explore(APlayerController& PC, ACharacter& Pawn, bool bStairsReached, float DeltaSeconds)
{
	const ATKVDemoDirector* Director = FindDirector(GetWorld());
	if (Director == nullptr)
	{
		return;
	}
	// The golden beacon hangs over the foot of the stairs; it goes out once they are reached, so remember it.
	if (Director->BeaconLight != nullptr && Director->BeaconLight->IsVisible())
	{
		StairFoot = Director->BeaconLight->GetComponentLocation();
		bKnowsStairFoot = true;
	}
	if (!bStairsReached)
	{
		bAtStairFoot = false;
		if (bKnowsStairFoot)
		{
			WalkTo(PC, Pawn, StairFoot, DeltaSeconds);
		}
		return;
	}
	if (Director->RelicMesh == nullptr)
	{
		return;
	}
	const FVector Here = Pawn.GetActorLocation();
	const FVector Relic = Director->RelicMesh->GetComponentLocation();
	if (Here.Z > Relic.Z - 100.0)
	{
		// On the relic's level: straight to it.
		WalkTo(PC, Pawn, Relic, DeltaSeconds);
		return;
	}
	if (bKnowsStairFoot && !bAtStairFoot)
	{
		// To the foot of the flight first; the stairs objective shows while still a few steps away.
		bAtStairFoot = FVector::Dist2D(Here, StairFoot) < 60.0 || Here.Z > StairFoot.Z;
		if (!bAtStairFoot)
		{
			WalkTo(PC, Pawn, StairFoot, DeltaSeconds);
			return;
		}
	}
	// Up the flight, keeping to its line, which runs toward the relic's side of the room.
	WalkTo(PC, Pawn, FVector(Relic.X, bKnowsStairFoot ? StairFoot.Y : Here.Y, Here.Z), DeltaSeconds);
}

void ADemoAutopilot::FightBoss(APlayerController& PC, ACharacter& Pawn, float DeltaSeconds)
{
	const ARampageEnemy* Boss = nullptr;
	for (TActorIterator<ARampageEnemy> It(GetWorld()); It; ++It)
	{
		if (It->IsAlive() && !It->IsHidden())
		{
			Boss = *It;
			break;
		}
	}
	if (Boss == nullptr)
	{
		return;
	}
	const FVector Here = Pawn.GetActorLocation();
	const FVector Target = Boss->GetActorLocation();
	const float Error = AimAt(PC, Pawn, Target, DeltaSeconds);
	if (Error <= FireConeDeg * 2.f && CanSee(Pawn, *Boss, Target))
	{
		Press(PC, EKeys::LeftMouseButton);
	}

	// Keep the boss at arm's length and circle it; a rock on its way in is stepped out of.
	const double Distance = FVector::Dist2D(Here, Target);
	if (Distance < BossMinDistance)
	{
		Press(PC, EKeys::S);
	}
	else if (Distance > BossMaxDistance)
	{
		Press(PC, EKeys::W);
	}
	StrafeTime -= DeltaSeconds;
	for (TActorIterator<ARampageRock> It(GetWorld()); It; ++It)
	{
		const FVector Velocity = It->GetVelocity();
		const double Speed = Velocity.Size();
		if (Speed < 100.0)
		{
			continue;
		}
		const FVector ToPawn = Here - It->GetActorLocation();
		const double TimeToClosest = FVector::DotProduct(ToPawn, Velocity) / (Speed * Speed);
		if (TimeToClosest < 0.0 || TimeToClosest > 1.5)
		{
			continue;
		}
		const FVector Closest = It->GetActorLocation() + Velocity * TimeToClosest;
		if (FVector::Dist(Closest, Here) < 300.0)
		{
			// Step to the side the rock is not heading for.
			const FVector Right =
				FRotationMatrix(FRotator(0.0, PC.GetControlRotation().Yaw, 0.0)).GetUnitAxis(EAxis::Y);
			StrafeSign = FVector::DotProduct(Here - Closest, Right) >= 0.0 ? 1.f : -1.f;
			StrafeTime = FMath::Max(StrafeTime, 0.6f);
		}
	}
	if (StrafeTime <= 0.f)
	{
		StrafeSign = -StrafeSign;
		StrafeTime = 2.f;
	}
	Press(PC, StrafeSign > 0.f ? EKeys::D : EKeys::A);
}

void ADemoAutopilot::OnVictoryCard(float DeltaSeconds)
{
	VictoryTime += DeltaSeconds;
	if (bVictoryHandled || VictoryTime < VictoryLookTime)
	{
		return;
	}
	bVictoryHandled = true;
	// One replay per run: the first victory card is answered with "Play again", the next one ends the run.
	const UGameInstance* GameInstance = GetGameInstance();
	UDemoPlayMemory* Memory = GameInstance ? GameInstance->GetSubsystem<UDemoPlayMemory>() : nullptr;
	if (WantsReplay() && Memory != nullptr && !Memory->bReplayed)
	{
		Memory->bReplayed = true;
		if (UButton* Button = FindButtonLabelled(TEXT("Play again")))
		{
			Button->SimulateClick();
		}
		return;
	}
	UKismetSystemLibrary::ExecuteConsoleCommand(this, TEXT("quit"));
}

float ADemoAutopilot::AimAt(APlayerController& PC, const ACharacter& Pawn, const FVector& Point, float DeltaSeconds)
{
	const FRotator Want = (Point - EyeOf(Pawn)).Rotation();
	const FRotator Have = PC.GetControlRotation();
	const float DeltaYaw = float(FRotator::NormalizeAxis(Want.Yaw - Have.Yaw));
	const float DeltaPitch = float(FRotator::NormalizeAxis(Want.Pitch - Have.Pitch));
	// The view answers a frame late (input is read at the start of the next frame), so half the error each frame
	// settles without overshooting.
	const float Step = MaxTurnRate * DeltaSeconds;
	PC.SetMouseDelta(PixelsFor(Pawn, FMath::Clamp(0.5f * DeltaYaw, -Step, Step)),
					 PixelsFor(Pawn, FMath::Clamp(0.5f * DeltaPitch, -Step, Step)));
	return FMath::Sqrt(DeltaYaw * DeltaYaw + DeltaPitch * DeltaPitch);
}

void ADemoAutopilot::WalkTo(APlayerController& PC, ACharacter& Pawn, const FVector& Point, float DeltaSeconds)
{
	const FVector Here = Pawn.GetActorLocation();
	FVector Flat = Point - Here;
	Flat.Z = 0.0;
	if (Flat.Size() < 40.0)
	{
		return;
	}
	// Look a little ahead and level, as one walks.
	AimAt(PC, Pawn, EyeOf(Pawn) + Flat.GetSafeNormal() * 1000.0, DeltaSeconds);
	const float Heading = float(FRotator::NormalizeAxis(Flat.Rotation().Yaw - PC.GetControlRotation().Yaw));
	if (FMath::Abs(Heading) < 60.f)
	{
		Press(PC, EKeys::W);
	}

	StuckTime += DeltaSeconds;
	if (FVector::Dist(Here, LastProgressLocation) > 60.0)
	{
		LastProgressLocation = Here;
		StuckTime = 0.f;
	}
	else if (StuckTime > 1.f)
	{
		Press(PC, EKeys::SpaceBar);
		StuckTime = 0.f;
	}
}

bool ADemoAutopilot::CanSee(const ACharacter& Pawn, const AActor& Target, const FVector& Point) const
{
	static const FName SightTag(TEXT("DemoAutopilotSight"));
	FCollisionQueryParams Params(SightTag, false, &Pawn);
	FHitResult Hit;
	if (!GetWorld()->LineTraceSingleByChannel(Hit, EyeOf(Pawn), Point, ECC_Visibility, Params))
	{
		return true;
	}
	return Hit.GetActor() == &Target;
}

void ADemoAutopilot::Press(APlayerController& PC, const FKey& Key)
{
	PC.InjectKeyState(Key, true);
	HeldKeys.AddUnique(Key.GetFName());
}

void ADemoAutopilot::ReleaseAll(APlayerController& PC)
{
	for (const FName& Name : HeldKeys)
	{
		PC.InjectKeyState(FKey(Name), false);
	}
	HeldKeys.Reset();
}
