#include "HeadlessReport.h"

#include "Engine/Engine.h"
#include "Headless/EngineLoop.h"
#include "Engine/World.h"
#include "Components/SceneCaptureComponent2D.h"
#include "EngineUtils.h"
#include "GameFramework/Actor.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"

#include <cstdio>

void FHeadlessReport::PrintLine(const FEngineLoop& EngineLoop, const FString& Text) const
{
	const UWorld* World = EngineLoop.GetWorld();
	const double Time = World ? World->GetTimeSeconds() : 0.0;
	std::printf("[%6llu %8.3fs] %s\n", static_cast<unsigned long long>(EngineLoop.GetFrameCount()), Time, *Text);
	std::fflush(stdout);
}

void FHeadlessReport::Update(const FEngineLoop& EngineLoop)
{
	UWorld* World = EngineLoop.GetWorld();
	if (World && World != ReportedWorld)
	{
		ReportedWorld = World;
		++WorldsStarted;
		int32 NumActors = 0;
		for (TActorIterator<AActor> It(World); It; ++It)
		{
			++NumActors;
		}
		PrintLine(EngineLoop,
				  FString::Printf(TEXT("World %s started with %d actors"), *World->GetMapName(), NumActors));
		PrintParticleComponents(EngineLoop, World);
	}

	for (const UE::UMG::FWidgetTextLine& Line : WidgetTexts.Poll())
	{
		if (Line.bRemoved || !Line.bVisible)
		{
			continue;
		}
		PrintLine(EngineLoop, FString::Printf(TEXT("Widget %s: \"%s\""), *Line.Path, *Line.Text));
	}

	if (!GEngine)
	{
		return;
	}
	const TArray<FOnScreenMessageRecord>& Messages = GEngine->GetOnScreenMessageLog();
	if (PrintedMessages > Messages.Num())
	{
		PrintedMessages = 0;
	}
	for (; PrintedMessages < Messages.Num(); ++PrintedMessages)
	{
		PrintLine(EngineLoop, FString::Printf(TEXT("On screen: %s"), *Messages[PrintedMessages].Message));
	}
}

void FHeadlessReport::PrintParticleComponents(const FEngineLoop& EngineLoop, UWorld* World) const
{
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		TArray<UNiagaraComponent*> Components;
		It->GetComponents<UNiagaraComponent>(Components);
		for (const UNiagaraComponent* Component : Components)
		{
			const UNiagaraSystem* System = Component->GetAsset();
			FString Line = FString::Printf(TEXT("Niagara %s.%s: %s, %s"), *It->GetName(), *Component->GetName(),
										   System ? *System->GetName() : TEXT("no system"),
										   Component->IsActive() ? TEXT("active") : TEXT("inactive"));

			// The integer user parameters as last written, in the order they were first written. Read from the
			// parameter store, not the write records, which a normal run does not keep.
			TArray<FName> Written;
			Component->GetUserParameterNames(Written);
			for (const FName& Name : Written)
			{
				int32 Value = 0;
				if (Component->GetVariableInt(Name, Value))
				{
					Line += FString::Printf(TEXT(", %s %d"), *Name.ToString(), Value);
				}
			}
			PrintLine(EngineLoop, Line);
		}
	}
}

void FHeadlessReport::Finish(const FEngineLoop& EngineLoop, double WallSeconds, bool bQuitRequested)
{
	// How often each scene capture was asked to render: the cost a player's GPU would have paid.
	if (UWorld* World = EngineLoop.GetWorld())
	{
		for (TActorIterator<AActor> It(World); It; ++It)
		{
			TArray<USceneCaptureComponent2D*> Captures;
			It->GetComponents<USceneCaptureComponent2D>(Captures);
			for (const USceneCaptureComponent2D* Capture : Captures)
			{
				FString Line = FString::Printf(TEXT("Captures %s.%s: %d"), *It->GetName(), *Capture->GetName(),
											   Capture->GetDeferredCaptureCount());
				if (Capture->GetImmediateCaptureCount() > 0)
				{
					Line += FString::Printf(TEXT(" (+%d immediate)"), Capture->GetImmediateCaptureCount());
				}
				PrintLine(EngineLoop, Line);
			}
		}
	}
	// The closing summary: how far the run got and how fast it ran against the clock on the wall.
	const UWorld* World = EngineLoop.GetWorld();
	const double GameSeconds = World ? World->GetTimeSeconds() : 0.0;
	const unsigned long long Frames = static_cast<unsigned long long>(EngineLoop.GetFrameCount());
	const double RealSeconds = double(Frames) * EngineLoop.GetFixedDeltaSeconds();
	PrintLine(EngineLoop, FString::Printf(TEXT("Stopped %s after %llu frames (%d world%s)"),
										  bQuitRequested ? TEXT("at a quit request") : TEXT("at the frame cap"), Frames,
										  WorldsStarted, WorldsStarted == 1 ? "" : "s"));
	PrintLine(EngineLoop,
			  FString::Printf(TEXT("Summary: %.1f s of game time in this world, %.2f s of wall time, %.0f frames per "
								   "wall second, %.1f times faster than real time"),
							  GameSeconds, WallSeconds, WallSeconds > 0.0 ? double(Frames) / WallSeconds : 0.0,
							  WallSeconds > 0.0 ? RealSeconds / WallSeconds : 0.0));
}
