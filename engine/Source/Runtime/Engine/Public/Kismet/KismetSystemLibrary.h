#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "KismetSystemLibrary.generated.h"

class APlayerController;

/** System helpers: opening links and running console commands. */
UCLASS()
class ENGINE_API UKismetSystemLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/// Opens URL with the platform's launcher (recorded by FPlatformProcess::LaunchURL; nothing opens headless).
	/// An empty URL does nothing.
	static void LaunchURL(const FString& URL);
	/// Runs a console command through SpecificPlayer, else the first player controller, else the engine directly.
	static void ExecuteConsoleCommand(const UObject* WorldContextObject, const FString& Command,
									  APlayerController* SpecificPlayer = nullptr);
};
