#include "Kismet/KismetSystemLibrary.h"

#include "Engine/Engine.h"
#include "GameFramework/PlayerController.h"
#include "HAL/PlatformProcess.h"
#include "Kismet/GameplayStatics.h"

void UKismetSystemLibrary::LaunchURL(const FString& URL)
{
	if (URL.IsEmpty())
	{
		return;
	}
	FString LaunchError;
	FPlatformProcess::LaunchURL(*URL, nullptr, &LaunchError);
}

void UKismetSystemLibrary::ExecuteConsoleCommand(const UObject* WorldContextObject, const FString& Command,
												 APlayerController* SpecificPlayer)
{
	APlayerController* TargetPC =
		SpecificPlayer ? SpecificPlayer : UGameplayStatics::GetPlayerController(WorldContextObject, 0);
	if (TargetPC != nullptr)
	{
		TargetPC->ConsoleCommand(Command, true);
		return;
	}
	if (GEngine != nullptr)
	{
		UWorld* World = WorldContextObject
							? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
							: nullptr;
		GEngine->Exec(World, *Command);
	}
}
