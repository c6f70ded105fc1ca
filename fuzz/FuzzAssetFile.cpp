// Asset files: any text is an asset that loads or a missing asset with one line naming the file; nothing crashes.
// The input is the file of one asset path; the cache is reset and its objects reclaimed after each input.
#include "CoreMinimal.h"
#include "Engine/Engine.h"
#include "Headless/AssetFiles.h"
#include "Headless/ObjectArena.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (GEngine == nullptr)
	{
		GEngine = NewObject<UEngine>(GetTransientPackage());
	}
	const std::string Text(reinterpret_cast<const char*>(Data), Size);
	const FString Path = TEXT("/Game/Fuzz/FuzzAsset");
	FAssetFiles::RegisterAssetText(Path, FString(Text.c_str()));
	LoadObject<UObject>(nullptr, *Path);
	FAssetFiles::ResetCache();
	FObjectArena::ReclaimGarbage();
	return 0;
}
