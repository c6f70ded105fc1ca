#pragma once

#include "CoreMinimal.h"
#include "DuskvaleTestWorld.h"
#include "Engine/World.h"
#include "EngineTestTypes.h"
#include "Misc/FileHelper.h"

#include <filesystem>
#include <string>
#include <unistd.h>

/// A running engine with an empty game world (game mode, player controller and pawn from the framework).
class FEngineWorldTest : public FDuskvaleTestWorld
{
protected:
	void SetUp() override
	{
		FDuskvaleTestWorld::SetUp();
		GetEngineTestLog().Empty();
	}

	void TearDown() override
	{
		StopEngine();
		UEngineTestWorldSubsystem::bEnabled = false;
		UEngineTestTickableSubsystem::bEnabled = false;
		UEngineTestTickableSubsystem::bTickWhenPaused = false;
		for (const FString& File : TempFiles)
		{
			std::error_code Ignored;
			std::filesystem::remove(std::string(*File), Ignored);
		}
		FDuskvaleTestWorld::TearDown();
	}

	/// Writes a level file to a temporary path and returns the path.
	FString WriteLevel(const FString& Json)
	{
		const std::string Path =
			(std::filesystem::temp_directory_path() /
			 ("engine_test_level_" + std::to_string(getpid()) + "_" + std::to_string(TempFiles.Num()) + ".json"))
				.string();
		FFileHelper::SaveStringToFile(Json, Path.c_str());
		TempFiles.Add(FString(Path.c_str()));
		return FString(Path.c_str());
	}

	template <class T>
	T* Spawn(const FVector& Location = FVector::ZeroVector,
			 const FActorSpawnParameters& Params = FActorSpawnParameters())
	{
		return World()->SpawnActor<T>(T::StaticClass(), Location, FRotator::ZeroRotator, Params);
	}

	/// The log entries that start with Prefix, in order.
	static TArray<FString> LogWith(const FString& Prefix)
	{
		TArray<FString> Result;
		for (const FString& Entry : GetEngineTestLog())
		{
			if (Entry.StartsWith(Prefix))
			{
				Result.Add(Entry);
			}
		}
		return Result;
	}

	TArray<FString> TempFiles;
};
