#include "Headless/LevelFile.h"

#include "Components/SceneComponent.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/WorldSettings.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Headless/AssetFiles.h"
#include "UObject/Class.h"
#include "Headless/PropertyImport.h"
#include "UObject/UObjectHash.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

using FJson = nlohmann::json;

namespace
{
	FString ToFString(const std::string& Text)
	{
		return FString(Text.c_str());
	}

	/// Reads [x, y, z] into three doubles; false when the value is not three numbers.
	bool ReadTriple(const FJson& Value, double& OutA, double& OutB, double& OutC)
	{
		if (!Value.is_array() || Value.size() != 3)
		{
			return false;
		}
		for (const FJson& Element : Value)
		{
			if (!Element.is_number())
			{
				return false;
			}
		}
		OutA = Value[0].get<double>();
		OutB = Value[1].get<double>();
		OutC = Value[2].get<double>();
		return true;
	}

	/// Checks the optional transform keys of an actor or component entry.
	bool CheckTransformKeys(const FJson& Entry, const FString& What, FString& OutProblem)
	{
		static const char* const Keys[] = {"location", "rotation", "scale"};
		for (const char* Key : Keys)
		{
			if (Entry.contains(Key))
			{
				double A, B, C;
				if (!ReadTriple(Entry[Key], A, B, C))
				{
					OutProblem = FString::Printf(TEXT("%s: \"%s\" must be an array of three numbers"), *What, Key);
					return false;
				}
			}
		}
		return true;
	}

	/// The class of a reflected name, with or without the type prefix.
	UClass* FindClassByLevelName(const FString& Name)
	{
		if (UClass* Class = UClass::FindByName(Name))
		{
			return Class;
		}
		if (Name.Len() > 1 && (Name[0] == 'A' || Name[0] == 'U') && Name[1] >= 'A' && Name[1] <= 'Z')
		{
			return UClass::FindByName(Name.Mid(1));
		}
		return nullptr;
	}

	FTransform ReadTransform(const FJson& Entry, const FTransform& Default)
	{
		FVector Location = Default.GetLocation();
		FRotator Rotation = Default.Rotator();
		FVector Scale = Default.GetScale3D();
		double A, B, C;
		if (Entry.contains("location") && ReadTriple(Entry["location"], A, B, C))
		{
			Location = FVector(A, B, C);
		}
		if (Entry.contains("rotation") && ReadTriple(Entry["rotation"], A, B, C))
		{
			Rotation = FRotator(A, B, C);
		}
		if (Entry.contains("scale") && ReadTriple(Entry["scale"], A, B, C))
		{
			Scale = FVector(A, B, C);
		}
		return FTransform(Rotation, Location, Scale);
	}

	/// Validates the whole file before anything is placed; false with the problem.
	bool ValidateShape(const FJson& Root, FString& OutProblem)
	{
		if (!Root.is_object())
		{
			OutProblem = TEXT("the top level must be a JSON object");
			return false;
		}
		if (Root.contains("worldSettings") && !Root["worldSettings"].is_object())
		{
			OutProblem = TEXT("\"worldSettings\" must be an object");
			return false;
		}
		if (Root.contains("worldSettings"))
		{
			const FJson& Settings = Root["worldSettings"];
			for (const char* Key : {"gameMode", "defaultPawn"})
			{
				if (Settings.contains(Key) && !Settings[Key].is_string() && !Settings[Key].is_null())
				{
					OutProblem = FString::Printf(TEXT("\"worldSettings.%s\" must be a class name"), Key);
					return false;
				}
			}
		}
		if (!Root.contains("actors"))
		{
			return true;
		}
		const FJson& Actors = Root["actors"];
		if (!Actors.is_array())
		{
			OutProblem = TEXT("\"actors\" must be an array");
			return false;
		}
		for (size_t Index = 0; Index < Actors.size(); ++Index)
		{
			const FJson& Entry = Actors[Index];
			const FString What = FString::Printf(TEXT("actor #%d"), (int32)Index);
			if (!Entry.is_object())
			{
				OutProblem = What + TEXT(": must be an object");
				return false;
			}
			if (!Entry.contains("class") || !Entry["class"].is_string())
			{
				OutProblem = What + TEXT(": \"class\" (a class name) is missing");
				return false;
			}
			if (Entry.contains("name") && !Entry["name"].is_string())
			{
				OutProblem = What + TEXT(": \"name\" must be a string");
				return false;
			}
			if (!CheckTransformKeys(Entry, What, OutProblem))
			{
				return false;
			}
			if (Entry.contains("properties") && !Entry["properties"].is_object())
			{
				OutProblem = What + TEXT(": \"properties\" must be an object");
				return false;
			}
			if (Entry.contains("components"))
			{
				const FJson& Components = Entry["components"];
				if (!Components.is_object())
				{
					OutProblem = What + TEXT(": \"components\" must be an object");
					return false;
				}
				for (auto It = Components.begin(); It != Components.end(); ++It)
				{
					const FString ComponentWhat = What + TEXT(" component ") + ToFString(It.key());
					if (!It.value().is_object())
					{
						OutProblem = ComponentWhat + TEXT(": must be an object");
						return false;
					}
					if (!CheckTransformKeys(It.value(), ComponentWhat, OutProblem))
					{
						return false;
					}
					if (It.value().contains("properties") && !It.value()["properties"].is_object())
					{
						OutProblem = ComponentWhat + TEXT(": \"properties\" must be an object");
						return false;
					}
				}
			}
		}
		return true;
	}

	void Warn(FLevelLoadResult& Result, const FString& Message)
	{
		UE_LOG(LogTemp, Warning, TEXT("%s"), *Message);
		Result.Warnings.Add(Message);
	}

	void ImportAll(UObject* Target, const FJson& Properties, const FPropertyImportContext& Context,
				   const FString& Prefix, FLevelLoadResult& Result)
	{
		for (auto It = Properties.begin(); It != Properties.end(); ++It)
		{
			FString Error;
			if (!FPropertyImport::ImportProperty(Target, ToFString(It.key()), It.value(), Context, Error))
			{
				Warn(Result, FString::Printf(TEXT("%s: property '%s': %s"), *Prefix, It.key().c_str(), *Error));
			}
		}
	}
} // namespace

FString FLevelFileLoader::GetShortMapName(const FString& MapName)
{
	FString Name = MapName;
	int32 Slash = INDEX_NONE;
	for (int32 Index = Name.Len() - 1; Index >= 0; --Index)
	{
		if (Name[Index] == '/' || Name[Index] == '\\')
		{
			Slash = Index;
			break;
		}
	}
	if (Slash != INDEX_NONE)
	{
		Name = Name.Mid(Slash + 1);
	}
	const int32 Dot = Name.Find(TEXT("."));
	if (Dot != INDEX_NONE)
	{
		Name = Name.Left(Dot);
	}
	return Name;
}

FString FLevelFileLoader::ResolveLevelPath(const FString& MapName)
{
	if (MapName.IsEmpty())
	{
		return FString();
	}
	if (MapName.EndsWith(TEXT(".json")))
	{
		if (FPaths::FileExists(MapName) || !FPaths::IsRelative(MapName))
		{
			return MapName;
		}
		const FString InProject = FPaths::Combine(FAssetFiles::GetProjectDir(), MapName);
		return FPaths::FileExists(InProject) ? InProject : MapName;
	}
	if (MapName.StartsWith(TEXT("/")))
	{
		// An asset path: "/Game/Maps/X" or "/Game/Maps/X.X".
		FString ObjectPath = MapName;
		if (ObjectPath.Find(TEXT(".")) == INDEX_NONE)
		{
			ObjectPath += TEXT(".") + GetShortMapName(MapName);
		}
		FString Filename;
		if (FAssetFiles::ObjectPathToFilename(ObjectPath, Filename))
		{
			return Filename;
		}
		return MapName;
	}
	// A bare name is searched in the game's Maps folder.
	FString Filename;
	if (FAssetFiles::ObjectPathToFilename(FString(TEXT("/Game/Maps/")) + MapName + TEXT(".") + MapName, Filename))
	{
		return Filename;
	}
	return FPaths::Combine(FAssetFiles::GetProjectDir(), FString(TEXT("content/Maps/")) + MapName + TEXT(".json"));
}

FLevelLoadResult FLevelFileLoader::LoadIntoWorld(UWorld* World, const FString& FilePath)
{
	FLevelLoadResult Result;
	FString Text;
	if (!FFileHelper::LoadFileToString(Text, *FilePath))
	{
		Result.Error = FString::Printf(TEXT("%s: cannot read the level file"), *FilePath);
		return Result;
	}
	Result = LoadFromString(World, Text, FilePath);
	if (Result.bSuccess && World && World->PersistentLevel)
	{
		World->PersistentLevel->LevelFilePath = FilePath;
	}
	return Result;
}

namespace
{
	/// One placed entry of the file: the constructed actor, its JSON entry and its label for messages.
	struct FPlacedActor
	{
		AActor* Actor = nullptr;
		const FJson* Entry = nullptr;
		FString Label;
	};

	/// Parses the text; false with Result.Error naming the file. Every parser exception counts, not only syntax
	/// errors: a number beyond double range is an out_of_range from the parser.
	bool ParseLevelText(const FString& Text, const FString& FileLabel, FJson& OutRoot, FLevelLoadResult& Result)
	{
		try
		{
			OutRoot = FJson::parse(std::string(*Text));
		}
		catch (const FJson::exception& Error)
		{
			Result.Error = FString::Printf(TEXT("%s: malformed JSON: %s"), *FileLabel, Error.what());
			return false;
		}
		return true;
	}

	/// The "worldSettings" object: the game mode and default pawn class names, then every other key as a property
	/// of the world settings actor.
	void ApplyWorldSettings(UWorld* World, const FJson& Settings, const FString& FileLabel, FLevelLoadResult& Result)
	{
		AWorldSettings* WorldSettings = World->GetWorldSettings(false, false);
		for (auto It = Settings.begin(); It != Settings.end(); ++It)
		{
			const FString Key = ToFString(It.key());
			if (Key == TEXT("gameMode"))
			{
				if (!It.value().is_string())
				{
					continue;
				}
				const FString ClassName = ToFString(It.value().get<std::string>());
				Result.GameModeClassName = ClassName;
				UClass* Class = FindClassByLevelName(ClassName);
				if (!Class || !Class->IsChildOf(AGameModeBase::StaticClass()))
				{
					Warn(Result, FString::Printf(TEXT("%s: worldSettings: unknown game mode class '%s'"), *FileLabel,
												 *ClassName));
				}
				else if (WorldSettings)
				{
					WorldSettings->DefaultGameMode = Class;
				}
			}
			else if (Key == TEXT("defaultPawn"))
			{
				if (It.value().is_string())
				{
					Result.DefaultPawnClassName = ToFString(It.value().get<std::string>());
				}
			}
			else if (WorldSettings)
			{
				FPropertyImportContext Context;
				FString Error;
				if (!FPropertyImport::ImportProperty(WorldSettings, Key, It.value(), Context, Error))
				{
					Warn(Result,
						 FString::Printf(TEXT("%s: worldSettings: property '%s': %s"), *FileLabel, *Key, *Error));
				}
			}
		}
	}

	/// Pass 1: constructs every actor before any property is set, so that references by name resolve in any
	/// direction. ByName maps each file name to the first actor that carries it.
	TArray<FPlacedActor> ConstructActors(ULevel* Level, const FJson& Actors, const FString& FileLabel,
										 std::map<std::string, AActor*>& ByName, FLevelLoadResult& Result)
	{
		TArray<FPlacedActor> Placed;
		for (size_t Index = 0; Index < Actors.size(); ++Index)
		{
			const FJson& Entry = Actors[Index];
			const FString ClassName = ToFString(Entry["class"].get<std::string>());
			const FString RequestedName =
				Entry.contains("name") ? ToFString(Entry["name"].get<std::string>()) : FString();
			const FString Label =
				FString::Printf(TEXT("%s: actor '%s'"), *FileLabel,
								RequestedName.IsEmpty() ? *FString::Printf(TEXT("#%d"), (int32)Index) : *RequestedName);
			UClass* Class = FindClassByLevelName(ClassName);
			if (!Class)
			{
				Warn(Result, FString::Printf(TEXT("%s: unknown class '%s' (skipped)"), *Label, *ClassName));
				continue;
			}
			if (!Class->IsChildOf(AActor::StaticClass()) || Class->HasAnyClassFlags(CLASS_Abstract))
			{
				Warn(Result, FString::Printf(TEXT("%s: class '%s' is not a placeable actor class (skipped)"), *Label,
											 *ClassName));
				continue;
			}
			FName Name = RequestedName.IsEmpty() ? NAME_None : FName(*RequestedName);
			if (Name != NAME_None && StaticFindObjectFast(nullptr, Level, Name))
			{
				// A taken name gets a unique suffix; the entry is still found by its file name for references.
				Name = MakeUniqueObjectName(Level, Class, Name);
			}
			AActor* Actor = NewObject<AActor>(Level, Class, Name, RF_Transactional);
			if (!Actor)
			{
				Warn(Result, FString::Printf(TEXT("%s: could not construct '%s' (skipped)"), *Label, *ClassName));
				continue;
			}
			Level->Actors.Add(Actor);
			if (!RequestedName.IsEmpty() && ByName.find(std::string(*RequestedName)) == ByName.end())
			{
				ByName[std::string(*RequestedName)] = Actor;
			}
			else if (!RequestedName.IsEmpty())
			{
				// Two entries with one name make references by that name ambiguous: say which one they find.
				Warn(Result, FString::Printf(TEXT("%s: the name is used by an earlier actor; this one is named '%s' "
												  "and references by name find the earlier one"),
											 *Label, *Actor->GetName()));
			}
			Placed.Add(FPlacedActor{Actor, &Entry, Label});
		}
		return Placed;
	}

	/// The transform and properties of one "components" entry, set on the actor's component of that name.
	void ImportComponent(const FPlacedActor& Item, const std::string& ComponentKey, const FJson& ComponentEntry,
						 const FPropertyImportContext& Context, FLevelLoadResult& Result)
	{
		const FName ComponentName(*ToFString(ComponentKey));
		UActorComponent* Component = nullptr;
		for (UActorComponent* Candidate : Item.Actor->GetComponents())
		{
			if (Candidate && Candidate->GetFName() == ComponentName)
			{
				Component = Candidate;
				break;
			}
		}
		const FString ComponentLabel = Item.Label + TEXT(" component '") + ToFString(ComponentKey) + TEXT("'");
		if (!Component)
		{
			Warn(Result, ComponentLabel + TEXT(": no such component (skipped)"));
			return;
		}
		if (USceneComponent* Scene = Cast<USceneComponent>(Component))
		{
			const FTransform Relative = ReadTransform(ComponentEntry, Scene->GetRelativeTransform());
			Scene->SetRelativeLocation_Direct(Relative.GetLocation());
			Scene->SetRelativeRotation_Direct(Relative.Rotator());
			Scene->SetRelativeScale3D_Direct(Relative.GetScale3D());
		}
		else if (ComponentEntry.contains("location") || ComponentEntry.contains("rotation") ||
				 ComponentEntry.contains("scale"))
		{
			Warn(Result, ComponentLabel + TEXT(": has no transform (transform skipped)"));
		}
		if (ComponentEntry.contains("properties"))
		{
			ImportAll(Component, ComponentEntry["properties"], Context, ComponentLabel, Result);
		}
	}

	/// Pass 2: the properties of every placed actor and of its components.
	void ImportActorProperties(const TArray<FPlacedActor>& Placed, const FPropertyImportContext& Context,
							   FLevelLoadResult& Result)
	{
		for (const FPlacedActor& Item : Placed)
		{
			const FJson& Entry = *Item.Entry;
			if (Entry.contains("properties"))
			{
				ImportAll(Item.Actor, Entry["properties"], Context, Item.Label, Result);
			}
			if (Entry.contains("components"))
			{
				const FJson& Components = Entry["components"];
				for (auto It = Components.begin(); It != Components.end(); ++It)
				{
					ImportComponent(Item, It.key(), It.value(), Context, Result);
				}
			}
		}
	}

	/// Pass 3: placement and construction in file order (components registered, OnConstruction,
	/// PostInitializeComponents). An actor destroyed by an earlier one's construction is skipped.
	void FinishPlacement(const TArray<FPlacedActor>& Placed, FLevelLoadResult& Result)
	{
		for (const FPlacedActor& Item : Placed)
		{
			if (!IsValid(Item.Actor) || Item.Actor->IsPendingKillPending())
			{
				continue;
			}
			const FTransform Transform = ReadTransform(*Item.Entry, FTransform::Identity);
			Item.Actor->PostSpawnInitialize(Transform, nullptr, nullptr, false);
			if (IsValid(Item.Actor))
			{
				Result.Actors.Add(Item.Actor);
			}
		}
	}
} // namespace

FLevelLoadResult FLevelFileLoader::LoadFromString(UWorld* World, const FString& Text, const FString& FileLabel)
{
	FLevelLoadResult Result;
	if (!World || !World->PersistentLevel)
	{
		Result.Error = FString::Printf(TEXT("%s: no world to load into"), *FileLabel);
		return Result;
	}
	FJson Root;
	if (!ParseLevelText(Text, FileLabel, Root, Result))
	{
		return Result;
	}
	FString Problem;
	if (!ValidateShape(Root, Problem))
	{
		Result.Error = FString::Printf(TEXT("%s: %s"), *FileLabel, *Problem);
		return Result;
	}
	Result.bSuccess = true;
	if (Root.contains("worldSettings"))
	{
		ApplyWorldSettings(World, Root["worldSettings"], FileLabel, Result);
	}
	if (!Root.contains("actors"))
	{
		return Result;
	}

	ULevel* Level = World->PersistentLevel;
	std::map<std::string, AActor*> ByName;
	const TArray<FPlacedActor> Placed = ConstructActors(Level, Root["actors"], FileLabel, ByName, Result);

	FPropertyImportContext Context;
	Context.ResolveObjectByName = [&ByName, Level](const FString& Name) -> UObject*
	{
		auto Found = ByName.find(std::string(*Name));
		if (Found != ByName.end())
		{
			return Found->second;
		}
		return StaticFindObjectFast(nullptr, Level, FName(*Name));
	};
	ImportActorProperties(Placed, Context, Result);
	FinishPlacement(Placed, Result);
	return Result;
}
