#include "DemoGameMode.h"

#include "DemoAutopilot.h"
#include "DemoPlayerCharacter.h"
#include "DemoTimeline.h"
#include "Engine/World.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"

ADemoGameMode::ADemoGameMode()
{
	DefaultPawnClass = ADemoPlayerCharacter::StaticClass();
}

void ADemoGameMode::BeginPlay()
{
	Super::BeginPlay();
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	World->SpawnActor<ADemoTimeline>();
	if (FParse::Param(FCommandLine::Get(), TEXT("autoplay")))
	{
		World->SpawnActor<ADemoAutopilot>();
	}
}
