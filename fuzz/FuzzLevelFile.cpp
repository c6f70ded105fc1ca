// Level files: any text is a level that loads (with warnings) or a clear error naming the file; nothing crashes.
// Each input is placed in a world of its own, which is torn down and reclaimed afterwards.
#include "CoreMinimal.h"
#include "Engine/Engine.h"
#include "Headless/LevelFile.h"
#include "Engine/World.h"
#include "Headless/ObjectArena.h"
#include "UObject/Package.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (GEngine == nullptr)
	{
		GEngine = NewObject<UEngine>(GetTransientPackage());
	}
	// FString holds text up to its first NUL, as the file reader hands it over.
	const std::string Text(reinterpret_cast<const char*>(Data), Size);
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, nullptr, TEXT("FuzzLevelWorld"));
	World->InitWorld();
	const FLevelLoadResult Result = FLevelFileLoader::LoadFromString(World, FString(Text.c_str()), TEXT("Fuzz.json"));
	if (!Result.bSuccess && !Result.Error.StartsWith(TEXT("Fuzz.json")))
	{
		// A failure must name the file.
		std::abort();
	}
	World->EndWorld(EEndPlayReason::Quit);
	FObjectArena::ReclaimObjectsWithin(World, true);
	return 0;
}
