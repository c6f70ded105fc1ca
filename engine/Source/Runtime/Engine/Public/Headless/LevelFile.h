#pragma once

#include "CoreMinimal.h"

class AActor;
class UWorld;

/// The outcome of loading a level file.
struct ENGINE_API FLevelLoadResult
{
	/// Whether the file was read and placed (false: nothing was placed).
	bool bSuccess = false;
	/// For a failure: the file and the problem.
	FString Error;
	/// Reported and skipped entries (unknown classes and properties, bad values), each naming the file,
	/// the actor and the property.
	TArray<FString> Warnings;
	/// The placed actors in file order.
	TArray<AActor*> Actors;
	/// The "worldSettings" game mode class name, or empty.
	FString GameModeClassName;
	/// The "worldSettings" default pawn class name, or empty.
	FString DefaultPawnClassName;
};

/// Reads level files (the layer's own format, not the engine's):
///
///   { "worldSettings": { "gameMode": "ClassName", "defaultPawn": "ClassName", "<Property>": value, ... },
///     "actors": [ { "class": "StaticMeshActor", "name": "Floor",
///                   "location": [x, y, z], "rotation": [pitch, yaw, roll], "scale": [x, y, z],
///                   "properties": { "<Property>": value, ... },
///                   "components": { "<ComponentName>": { "location": [...], "rotation": [...], "scale": [...],
///                                                        "properties": { ... } } } } ] }
///
/// Classes by reflected name with or without the prefix ("StaticMeshActor", "AStaticMeshActor"); properties by
/// reflected name on the class and its bases (private reflected members included), set through the object
/// model's importer; object references by asset path, actor references by the placed actor's name (resolved
/// after every actor exists). Both top-level keys are optional.
///
/// A bad file (unreadable, malformed JSON, wrong shape: top level not an object, "actors" not an array, an
/// entry not an object, "class" missing, a transform not three numbers) fails with an error naming the file
/// and the problem, and places nothing. An unknown class, component or property is reported (a warning
/// naming the file, the actor and the property, also logged) and skipped. Placed actors keep their names; a
/// taken name gets a unique suffix.
///
/// Placement: every actor is constructed and its properties set first (so actor references resolve both
/// ways), then each finishes spawning in file order (components registered, OnConstruction,
/// PostInitializeComponents). BeginPlay comes with the world's BeginPlay.
class ENGINE_API FLevelFileLoader
{
public:
	/// The file of a map name: "/Game/Maps/X" -> <content root>/Maps/X.json (any asset root), "X" ->
	/// content/Maps/X.json, a path ending in .json (absolute or relative to the working directory, then to the source
	/// tree) -> that file. Returns an empty string when the name is empty.
	static FString ResolveLevelPath(const FString& MapName);
	/// The short name of a map ("/Game/Maps/DuskvaleDemo" -> "DuskvaleDemo").
	static FString GetShortMapName(const FString& MapName);
	/// Reads the file and places its actors in World's persistent level.
	static FLevelLoadResult LoadIntoWorld(UWorld* World, const FString& FilePath);
	/// Parses level text (FileLabel names it in messages) and places its actors.
	static FLevelLoadResult LoadFromString(UWorld* World, const FString& Text, const FString& FileLabel);
};
