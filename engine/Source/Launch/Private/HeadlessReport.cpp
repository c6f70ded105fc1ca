#include "HeadlessReport.h"

#include "Engine/Engine.h"
#include "Engine/EngineLoop.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/Actor.h"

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
		PrintLine(EngineLoop, FString::Printf(TEXT("World %s started with %d actors"), *World->GetMapName(), NumActors));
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

void FHeadlessReport::Finish(const FEngineLoop& EngineLoop)
{
	PrintLine(EngineLoop, FString::Printf(TEXT("Stopped after %llu frames (%d world%s)"),
							  static_cast<unsigned long long>(EngineLoop.GetFrameCount()), WorldsStarted,
							  WorldsStarted == 1 ? "" : "s"));
}
