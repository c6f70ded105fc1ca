#include "Headless/AssetFiles.h"

#include "ObjectArenaInternals.h"
#include "Logging/LogMacros.h"
#include "Misc/Paths.h"
#include "UObject/Class.h"
#include "UObject/ConstructorHelpers.h"
#include "UObject/Object.h"
#include "UObject/Package.h"
#include "Headless/PropertyImport.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtr.h"
#include "Headless/ProcessCaches.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef DUSKVALE_COREUOBJECT_SOURCE_DIR
#define DUSKVALE_COREUOBJECT_SOURCE_DIR "."
#endif

namespace
{
	struct FCachedAsset
	{
		FWeakObjectPtr Object;
		bool bRegistered = false;
	};

	struct FRegistry
	{
		std::recursive_mutex Mutex;
		FString ProjectDir;
		std::vector<std::pair<FString, FString>> Roots = {
			{FString(TEXT("/Game/")), FString(TEXT("content"))},
			{FString(TEXT("/TKVShadows/")), FString(TEXT("TKVShadows/Content"))},
			{FString(TEXT("/Engine/")), FString(TEXT("engine/Content"))},
		};
		std::map<std::string, FCachedAsset> Cache;
		std::set<std::string> Removed;
		std::map<std::string, std::string> MemoryFiles;
		std::map<std::string, int32> Attempts;
		std::map<std::string, int32> FileLoads;
		/// The files read, in the order they were first read (registered texts excluded).
		std::vector<FString> ReadFiles;
		std::vector<FWeakObjectPtr> Owned;
		/// The assets being loaded on the thread that holds the lock, innermost last: key and file name.
		std::vector<std::pair<std::string, FString>> Loading;
		/// Names of classes whose objects are never assets (actors, components): registered by their modules.
		std::set<FString> NonAssetBases;
	};

	FRegistry& Registry()
	{
		static FRegistry* Instance = new FRegistry();
		return *Instance;
	}

	std::string KeyOf(const FString& NormalizedPath)
	{
		return NormalizedPath.ToLower().ToStdString();
	}

	void SplitObjectPath(const FString& Path, FString& OutPackage, FString& OutObject)
	{
		int32 Dot = INDEX_NONE;
		int32 Slash = INDEX_NONE;
		Path.FindLastChar('/', Slash);
		const int32 Found =
			Path.Find(TEXT("."), ESearchCase::CaseSensitive, ESearchDir::FromStart, Slash < 0 ? 0 : Slash);
		Dot = Found;
		if (Dot == INDEX_NONE)
		{
			OutPackage = Path;
			OutObject = Path.Mid(Slash + 1);
			return;
		}
		OutPackage = Path.Left(Dot);
		OutObject = Path.Mid(Dot + 1);
	}

	bool ReadTextFile(const FString& Filename, std::string& Out)
	{
		std::ifstream In(Filename.ToStdString(), std::ios::binary);
		if (!In)
		{
			return false;
		}
		std::stringstream Buffer;
		Buffer << In.rdbuf();
		Out = Buffer.str();
		return true;
	}

	bool IsQuiet(uint32 LoadFlags)
	{
		return (LoadFlags & (LOAD_NoWarn | LOAD_Quiet)) != 0;
	}

	UObject* MatchClass(UObject* Object, UClass* Class)
	{
		return (Object && (!Class || Object->IsA(Class))) ? Object : nullptr;
	}

	/// The file name of an asset being loaded, or null when Key is not loading.
	const FString* FindLoading(const FRegistry& R, const std::string& Key)
	{
		for (const auto& Entry : R.Loading)
		{
			if (Entry.first == Key)
			{
				return &Entry.second;
			}
		}
		return nullptr;
	}

	/// Keeps an asset on the loading stack while its object is made and its references are resolved.
	struct FLoadingScope
	{
		FRegistry& R;
		FLoadingScope(FRegistry& InR, const std::string& Key, const FString& Filename) : R(InR)
		{
			R.Loading.emplace_back(Key, Filename);
		}
		~FLoadingScope() { R.Loading.pop_back(); }
		FLoadingScope(const FLoadingScope&) = delete;
		FLoadingScope& operator=(const FLoadingScope&) = delete;
	};

	/// For the class path of a Blueprint, "/Root/A/B.B_C", the path of the Blueprint asset "/Root/A/B.B"; empty for
	/// every other path (an object named "X_C" in a package of another name is an ordinary asset).
	FString BlueprintPathOfGeneratedClass(const FString& NormalizedPath)
	{
		FString Package;
		FString Object;
		SplitObjectPath(NormalizedPath, Package, Object);
		int32 Slash = INDEX_NONE;
		Package.FindLastChar('/', Slash);
		const FString AssetName = Package.Mid(Slash + 1);
		if (AssetName.IsEmpty() || !Object.Equals(AssetName + TEXT("_C"), ESearchCase::IgnoreCase))
		{
			return FString();
		}
		return Package + TEXT(".") + AssetName;
	}

	/// The class an asset generates: the value of its reflected class property "GeneratedClass" (what Blueprint
	/// assets carry), or null.
	UClass* GeneratedClassOf(UObject* Asset)
	{
		const FClassProperty* Property =
			Asset ? FindFProperty<FClassProperty>(Asset->GetClass(), TEXT("GeneratedClass")) : nullptr;
		return Property ? dynamic_cast<UClass*>(Property->GetObjectPropertyValue_InContainer(Asset)) : nullptr;
	}

	/// The registered non-asset base that Class derives from, or empty.
	FString NonAssetBaseOf(const FRegistry& R, const UClass* Class)
	{
		for (const UClass* Current = Class; Current; Current = Current->GetSuperClass())
		{
			if (R.NonAssetBases.count(Current->GetName()))
			{
				return Current->GetName();
			}
		}
		return FString();
	}

} // namespace

namespace UE::CoreUObject::Private
{
	void RefreshAllFinders();
	void RefreshFindersAt(const FString& NormalizedPath);
} // namespace UE::CoreUObject::Private

FString FAssetFiles::NormalizeObjectPath(const FString& InPath)
{
	FString Path = InPath.TrimStartAndEnd();
	const int32 FirstQuote = Path.Find(TEXT("'"));
	if (FirstQuote != INDEX_NONE)
	{
		int32 LastQuote = INDEX_NONE;
		Path.FindLastChar('\'', LastQuote);
		if (LastQuote <= FirstQuote)
		{
			return FString();
		}
		Path = Path.Mid(FirstQuote + 1, LastQuote - FirstQuote - 1).TrimStartAndEnd();
	}
	if (Path.Len() > 1 && Path[0] == '"' && Path[Path.Len() - 1] == '"')
	{
		Path = Path.Mid(1, Path.Len() - 2);
	}
	if (!Path.StartsWith(TEXT("/")) || Path.Len() < 2)
	{
		return FString();
	}
	int32 Slash = INDEX_NONE;
	Path.FindLastChar('/', Slash);
	if (Slash == Path.Len() - 1)
	{
		return FString();
	}
	if (Path.Find(TEXT("."), ESearchCase::CaseSensitive, ESearchDir::FromStart, Slash) == INDEX_NONE)
	{
		Path += TEXT(".") + Path.Mid(Slash + 1);
	}
	return Path;
}

void FAssetFiles::SetProjectDir(const FString& Dir)
{
	std::lock_guard<std::recursive_mutex> Lock(Registry().Mutex);
	Registry().ProjectDir = Dir;
}

FString FAssetFiles::GetProjectDir()
{
	std::lock_guard<std::recursive_mutex> Lock(Registry().Mutex);
	if (!Registry().ProjectDir.IsEmpty())
	{
		return Registry().ProjectDir;
	}
	// Unless set here, the content roots follow the project folder of FPaths, and the source tree without it.
	const FString PathsDir = FPaths::ProjectDir();
	return PathsDir.IsEmpty() ? FString(DUSKVALE_COREUOBJECT_SOURCE_DIR) : PathsDir;
}

void FAssetFiles::AddContentRoot(const FString& MountPoint, const FString& Folder)
{
	std::lock_guard<std::recursive_mutex> Lock(Registry().Mutex);
	for (auto& Root : Registry().Roots)
	{
		if (Root.first.Equals(MountPoint, ESearchCase::IgnoreCase))
		{
			Root.second = Folder;
			return;
		}
	}
	Registry().Roots.emplace_back(MountPoint, Folder);
}

bool FAssetFiles::ObjectPathToFilename(const FString& ObjectPath, FString& OutFilename)
{
	const FString Path = NormalizeObjectPath(ObjectPath);
	if (Path.IsEmpty())
	{
		return false;
	}
	FString Package;
	FString Object;
	SplitObjectPath(Path, Package, Object);
	std::lock_guard<std::recursive_mutex> Lock(Registry().Mutex);
	for (const auto& Root : Registry().Roots)
	{
		if (!Package.StartsWith(Root.first, ESearchCase::IgnoreCase))
		{
			continue;
		}
		std::filesystem::path Folder(Root.second.ToStdString());
		if (Folder.is_relative())
		{
			Folder = std::filesystem::path(GetProjectDir().ToStdString()) / Folder;
		}
		const std::string Relative = Package.Mid(Root.first.Len()).ToStdString() + ".json";
		OutFilename = FString((Folder / Relative).lexically_normal().string());
		return true;
	}
	return false;
}

UObject* FAssetFiles::FindLoadedAsset(const FString& InPath)
{
	const FString Path = NormalizeObjectPath(InPath);
	if (Path.IsEmpty())
	{
		return nullptr;
	}
	FRegistry& R = Registry();
	std::lock_guard<std::recursive_mutex> Lock(R.Mutex);
	const std::string Key = KeyOf(Path);
	if (R.Removed.count(Key))
	{
		return nullptr;
	}
	auto It = R.Cache.find(Key);
	if (It != R.Cache.end())
	{
		return It->second.Object.Get();
	}
	const FString BlueprintPath = BlueprintPathOfGeneratedClass(Path);
	return BlueprintPath.IsEmpty() ? nullptr : GeneratedClassOf(FindLoadedAsset(BlueprintPath));
}

UObject* FAssetFiles::LoadAsset(const FString& InPath, UClass* Class, uint32 LoadFlags)
{
	const FString Path = NormalizeObjectPath(InPath);
	if (Path.IsEmpty())
	{
		if (!IsQuiet(LoadFlags) && !InPath.IsEmpty())
		{
			UE_LOG(LogUObject, Warning, TEXT("Failed to load '%s': not an object path"), *InPath);
		}
		return nullptr;
	}
	FRegistry& R = Registry();
	std::lock_guard<std::recursive_mutex> Lock(R.Mutex);
	const std::string Key = KeyOf(Path);
	++R.Attempts[Key];
	if (R.Removed.count(Key))
	{
		return nullptr;
	}
	auto It = R.Cache.find(Key);
	if (It != R.Cache.end())
	{
		if (UObject* Cached = It->second.Object.Get())
		{
			return MatchClass(Cached, Class);
		}
		R.Cache.erase(It);
	}
	if (Path.StartsWith(TEXT("/Script/")))
	{
		return MatchClass(StaticFindObject(nullptr, nullptr, *Path), Class);
	}
	const FString BlueprintPath = BlueprintPathOfGeneratedClass(Path);
	if (!BlueprintPath.IsEmpty())
	{
		// "/Root/A/B.B_C" is the class the Blueprint asset "/Root/A/B.B" generates; the Blueprint's file says
		// whatever is wrong with it (missing, malformed, a bad generated class) itself.
		UObject* Blueprint = LoadAsset(BlueprintPath, nullptr, LoadFlags);
		if (!Blueprint)
		{
			return nullptr;
		}
		UClass* Generated = GeneratedClassOf(Blueprint);
		if (!Generated)
		{
			FString Filename;
			ObjectPathToFilename(BlueprintPath, Filename);
			UE_LOG(LogUObject, Warning, TEXT("Asset file %s: a %s generates no class, so '%s' is missing"),
				   *Filename, *Blueprint->GetClass()->GetName(), *Path);
			return nullptr;
		}
		return MatchClass(Generated, Class);
	}
	if (const FString* LoadingFile = FindLoading(R, Key))
	{
		// A reference back to an asset that is still being made (itself, or round a cycle): loading it again would
		// recurse without end. The reference stays null.
		UE_LOG(LogUObject, Warning,
			   TEXT("Asset file %s: its reference to '%s' is a cycle (%s is still loading); "
					"the reference is left empty"),
			   *R.Loading.back().second, *Path, **LoadingFile);
		return nullptr;
	}

	FString Filename;
	std::string Text;
	auto MemoryIt = R.MemoryFiles.find(Key);
	if (MemoryIt != R.MemoryFiles.end())
	{
		Filename = Path + TEXT(" (registered text)");
		Text = MemoryIt->second;
	}
	else if (!ObjectPathToFilename(Path, Filename) || !ReadTextFile(Filename, Text))
	{
		if (!IsQuiet(LoadFlags))
		{
			UE_LOG(LogUObject, Warning, TEXT("Failed to find object '%s'%s%s"), *Path,
				   Filename.IsEmpty() ? TEXT("") : TEXT(" in "), *Filename);
		}
		return nullptr;
	}
	if (++R.FileLoads[Key] == 1 && MemoryIt == R.MemoryFiles.end())
	{
		R.ReadFiles.push_back(Filename);
	}

	nlohmann::json Json;
	try
	{
		Json = nlohmann::json::parse(Text);
	}
	catch (const nlohmann::json::exception& Error)
	{
		UE_LOG(LogUObject, Error, TEXT("Asset file %s: %s"), *Filename, Error.what());
		return nullptr;
	}
	if (!Json.is_object() || !Json.contains("class") || !Json["class"].is_string())
	{
		UE_LOG(LogUObject, Error, TEXT("Asset file %s: expected an object with a \"class\" string"), *Filename);
		return nullptr;
	}
	const FString ClassName(Json["class"].get<std::string>());
	UClass* AssetClass = UClass::FindByName(ClassName);
	if (!AssetClass)
	{
		UE_LOG(LogUObject, Error, TEXT("Asset file %s: unknown class '%s'"), *Filename, *ClassName);
		return nullptr;
	}
	// Refused before anything is constructed: an actor's or component's constructor may hold the very finder
	// that is loading this file.
	const FString NonAssetBase = NonAssetBaseOf(R, AssetClass);
	if (!NonAssetBase.IsEmpty())
	{
		UE_LOG(LogUObject, Warning, TEXT("Asset file %s: class '%s' is not an asset class (it is a %s)"), *Filename,
			   *ClassName, *NonAssetBase);
		return nullptr;
	}
	if (const UClass* Constructing = FObjectArenaInternals::FindRelatedClassUnderConstruction(AssetClass))
	{
		UE_LOG(LogUObject, Warning,
			   TEXT("Asset file %s: class '%s' cannot be made while a %s is being constructed (its constructor "
					"would run inside itself)"),
			   *Filename, *ClassName, *Constructing->GetName());
		return nullptr;
	}
	if (Json.contains("properties") && !Json["properties"].is_object())
	{
		UE_LOG(LogUObject, Error, TEXT("Asset file %s: \"properties\" must be an object"), *Filename);
		return nullptr;
	}
	FString PackageName;
	FString ObjectName;
	SplitObjectPath(Path, PackageName, ObjectName);
	const FLoadingScope LoadingScope(R, Key, Filename);
	UPackage* Package = CreatePackage(*PackageName);
	FStaticConstructObjectParameters Params(AssetClass);
	Params.Outer = Package;
	Params.Name = FName(*ObjectName);
	Params.SetFlags = RF_Public | RF_Standalone | RF_WasLoaded | RF_LoadCompleted;
	UObject* Object = StaticConstructObject_Internal(Params);
	if (!Object)
	{
		UE_LOG(LogUObject, Error, TEXT("Asset file %s: cannot create an object of class %s"), *Filename, *ClassName);
		return nullptr;
	}
	TArray<FString> PropertyErrors;
	if (Json.contains("properties"))
	{
		FPropertyImportContext Context;
		FPropertyImport::ImportProperties(Object, Json["properties"], Context, PropertyErrors);
	}
	FString HookError;
	bool bAccepted = false;
	try
	{
		bAccepted = Object->ImportAssetFields(Json, HookError);
	}
	catch (const std::exception& Error)
	{
		HookError = FString(Error.what());
	}
	if (!bAccepted)
	{
		// One line for a refused file: the property errors that led to the refusal go with it.
		FString Line = HookError.IsEmpty() ? FString(TEXT("rejected by its class")) : HookError;
		for (int32 Index = 0; Index < PropertyErrors.Num(); ++Index)
		{
			Line += (Index == 0 ? TEXT(" (") : TEXT("; ")) + PropertyErrors[Index];
		}
		if (PropertyErrors.Num() > 0)
		{
			Line += TEXT(")");
		}
		UE_LOG(LogUObject, Error, TEXT("Asset file %s: %s"), *Filename, *Line);
		Object->MarkAsGarbage();
		return nullptr;
	}
	for (const FString& Error : PropertyErrors)
	{
		UE_LOG(LogUObject, Warning, TEXT("Asset file %s: %s"), *Filename, *Error);
	}
	Object->PostLoad();
	R.Cache[Key] = FCachedAsset{FWeakObjectPtr(Object), false};
	R.Owned.push_back(FWeakObjectPtr(Object));
	return MatchClass(Object, Class);
}

TArray<FString> FAssetFiles::GetReadFiles()
{
	std::lock_guard<std::recursive_mutex> Lock(Registry().Mutex);
	TArray<FString> Files;
	for (const FString& File : Registry().ReadFiles)
	{
		Files.Add(File);
	}
	return Files;
}

bool FAssetFiles::IsLoading(const FString& Path)
{
	FRegistry& R = Registry();
	std::lock_guard<std::recursive_mutex> Lock(R.Mutex);
	return FindLoading(R, KeyOf(NormalizeObjectPath(Path))) != nullptr;
}

void FAssetFiles::AddNonAssetBaseClass(const FString& ClassName)
{
	std::lock_guard<std::recursive_mutex> Lock(Registry().Mutex);
	Registry().NonAssetBases.insert(ClassName);
}

int32 FAssetFiles::GetLoadAttemptCount(const FString& Path)
{
	std::lock_guard<std::recursive_mutex> Lock(Registry().Mutex);
	auto It = Registry().Attempts.find(KeyOf(NormalizeObjectPath(Path)));
	return It == Registry().Attempts.end() ? 0 : It->second;
}

int32 FAssetFiles::GetFileLoadCount(const FString& Path)
{
	std::lock_guard<std::recursive_mutex> Lock(Registry().Mutex);
	// A generated class is read from its Blueprint's file.
	const FString Normalized = NormalizeObjectPath(Path);
	const FString BlueprintPath = BlueprintPathOfGeneratedClass(Normalized);
	auto It = Registry().FileLoads.find(KeyOf(BlueprintPath.IsEmpty() ? Normalized : BlueprintPath));
	return It == Registry().FileLoads.end() ? 0 : It->second;
}

void FAssetFiles::RegisterAsset(const FString& InPath, UObject* Object)
{
	const FString Path = NormalizeObjectPath(InPath);
	if (Path.IsEmpty())
	{
		return;
	}
	{
		std::lock_guard<std::recursive_mutex> Lock(Registry().Mutex);
		const std::string Key = KeyOf(Path);
		Registry().Removed.erase(Key);
		Registry().Cache[Key] = FCachedAsset{FWeakObjectPtr(Object), true};
	}
	UE::CoreUObject::Private::RefreshFindersAt(Path);
}

UObject* FAssetFiles::CreateAsset(const FString& InPath, UClass* Class)
{
	const FString Path = NormalizeObjectPath(InPath);
	if (Path.IsEmpty() || !Class)
	{
		return nullptr;
	}
	FString PackageName;
	FString ObjectName;
	SplitObjectPath(Path, PackageName, ObjectName);
	if (UObject* Existing = StaticFindObjectFast(nullptr, FindPackage(nullptr, *PackageName), FName(*ObjectName)))
	{
		// Replacing an asset: the old object is dead for everyone who still holds it weakly.
		Existing->MarkAsGarbage();
	}
	FStaticConstructObjectParameters Params(Class);
	Params.Outer = CreatePackage(*PackageName);
	Params.Name = FName(*ObjectName);
	Params.SetFlags = RF_Public | RF_Standalone;
	UObject* Object = StaticConstructObject_Internal(Params);
	if (!Object)
	{
		return nullptr;
	}
	{
		std::lock_guard<std::recursive_mutex> Lock(Registry().Mutex);
		Registry().Owned.push_back(FWeakObjectPtr(Object));
	}
	RegisterAsset(Path, Object);
	return Object;
}

void FAssetFiles::RegisterAssetText(const FString& InPath, const FString& JsonText)
{
	const FString Path = NormalizeObjectPath(InPath);
	if (Path.IsEmpty())
	{
		return;
	}
	{
		std::lock_guard<std::recursive_mutex> Lock(Registry().Mutex);
		const std::string Key = KeyOf(Path);
		Registry().Removed.erase(Key);
		Registry().Cache.erase(Key);
		Registry().MemoryFiles[Key] = JsonText.ToStdString();
	}
	UE::CoreUObject::Private::RefreshFindersAt(Path);
}

void FAssetFiles::RemoveAsset(const FString& InPath)
{
	const FString Path = NormalizeObjectPath(InPath);
	if (Path.IsEmpty())
	{
		return;
	}
	{
		std::lock_guard<std::recursive_mutex> Lock(Registry().Mutex);
		const std::string Key = KeyOf(Path);
		Registry().Cache.erase(Key);
		Registry().MemoryFiles.erase(Key);
		Registry().Removed.insert(Key);
	}
	UE::CoreUObject::Private::RefreshFindersAt(Path);
}

void FAssetFiles::ResetCache()
{
	std::vector<FWeakObjectPtr> Owned;
	{
		FRegistry& R = Registry();
		std::lock_guard<std::recursive_mutex> Lock(R.Mutex);
		R.Cache.clear();
		R.Removed.clear();
		R.MemoryFiles.clear();
		R.Attempts.clear();
		R.FileLoads.clear();
		R.ReadFiles.clear();
		Owned.swap(R.Owned);
	}
	for (const FWeakObjectPtr& Weak : Owned)
	{
		if (UObject* Object = Weak.Get())
		{
			Object->MarkAsGarbage();
		}
	}
}

// The engine's load functions

UObject* StaticLoadObject(UClass* Class, UObject* Outer, const TCHAR* Name, const TCHAR* Filename, uint32 LoadFlags,
						  UPackageMap* Sandbox, bool bAllowObjectReconciliation, const void* InstancingContext)
{
	if (!Name || !*Name)
	{
		return nullptr;
	}
	if (Outer && Name[0] != '/')
	{
		return StaticFindObject(Class, Outer, Name);
	}
	return FAssetFiles::LoadAsset(FString(Name), Class, LoadFlags);
}

UClass* StaticLoadClass(UClass* BaseClass, UObject* Outer, const TCHAR* Name, const TCHAR* Filename, uint32 LoadFlags,
						UPackageMap* Sandbox)
{
	if (!Name || !*Name)
	{
		return nullptr;
	}
	const FString Path = FAssetFiles::NormalizeObjectPath(FString(Name));
	UClass* Class = nullptr;
	if (Path.StartsWith(TEXT("/Script/")) || Path.IsEmpty())
	{
		Class = UClass::FindByName(Path.IsEmpty() ? FString(Name) : Path);
	}
	else
	{
		Class = dynamic_cast<UClass*>(FAssetFiles::LoadAsset(Path, nullptr, LoadFlags));
	}
	if (Class && BaseClass && !Class->IsChildOf(BaseClass))
	{
		UE_LOG(LogUObject, Warning, TEXT("LoadClass: %s is not a %s"), *Class->GetName(), *BaseClass->GetName());
		return nullptr;
	}
	return Class;
}

// Soft paths

FSoftObjectPath::FSoftObjectPath(const UObject* Object)
{
	if (Object)
	{
		Path = Object->GetPathName();
	}
}

void FSoftObjectPath::SetPath(const FString& InPath)
{
	Path = FAssetFiles::NormalizeObjectPath(InPath);
}

FString FSoftObjectPath::GetLongPackageName() const
{
	FString Package;
	FString Object;
	SplitObjectPath(Path, Package, Object);
	return Package;
}

FString FSoftObjectPath::GetAssetName() const
{
	FString Package;
	FString Object;
	SplitObjectPath(Path, Package, Object);
	return Object;
}

UObject* FSoftObjectPath::ResolveObject() const
{
	if (Path.IsEmpty())
	{
		return nullptr;
	}
	if (UObject* Loaded = FAssetFiles::FindLoadedAsset(Path))
	{
		return Loaded;
	}
	return StaticFindObject(nullptr, nullptr, *Path);
}

UObject* FSoftObjectPath::TryLoad() const
{
	return Path.IsEmpty() ? nullptr : FAssetFiles::LoadAsset(Path);
}

FString FSoftObjectPath::NormalizePath(const FString& InPath)
{
	return FAssetFiles::NormalizeObjectPath(InPath);
}

FSoftObjectPtr::FSoftObjectPtr(const UObject* Object) : Path(Object), Weak(Object) {}

UObject* FSoftObjectPtr::Get() const
{
	if (UObject* Object = Weak.Get())
	{
		return Object;
	}
	UObject* Resolved = Path.ResolveObject();
	Weak = Resolved;
	return Resolved;
}

UObject* FSoftObjectPtr::LoadSynchronous() const
{
	if (UObject* Object = Get())
	{
		return Object;
	}
	UObject* Loaded = Path.TryLoad();
	Weak = Loaded;
	return Loaded;
}

// Constructor finders

namespace
{
	struct FFinders
	{
		std::recursive_mutex Mutex;
		std::vector<UE::CoreUObject::Private::FFinderBase*> List;
	};

	FFinders& Finders()
	{
		static FFinders* Instance = new FFinders();
		return *Instance;
	}

	FString FinderPath(const TCHAR* InPath, bool bClassFinder)
	{
		FString Path(InPath ? InPath : TEXT(""));
		ConstructorHelpers::StripObjectClass(Path);
		if (bClassFinder && !Path.StartsWith(TEXT("/Script/")))
		{
			// "/Game/BP/BP_Foo" names the class "/Game/BP/BP_Foo.BP_Foo_C", as the engine's class finder reads it.
			int32 Slash = INDEX_NONE;
			Path.FindLastChar('/', Slash);
			if (Slash != INDEX_NONE &&
				Path.Find(TEXT("."), ESearchCase::CaseSensitive, ESearchDir::FromStart, Slash) == INDEX_NONE)
			{
				Path += TEXT(".") + Path.Mid(Slash + 1) + TEXT("_C");
			}
			else if (!Path.EndsWith(TEXT("_C")) && Slash != INDEX_NONE)
			{
				Path += TEXT("_C");
			}
		}
		const FString Normalized = FAssetFiles::NormalizeObjectPath(Path);
		return Normalized.IsEmpty() ? Path : Normalized;
	}
} // namespace

void ConstructorHelpers::StripObjectClass(FString& PathName, bool bAssertOnBadPath)
{
	const int32 FirstQuote = PathName.Find(TEXT("'"));
	if (FirstQuote == INDEX_NONE)
	{
		return;
	}
	int32 LastQuote = INDEX_NONE;
	PathName.FindLastChar('\'', LastQuote);
	if (LastQuote > FirstQuote)
	{
		PathName = PathName.Mid(FirstQuote + 1, LastQuote - FirstQuote - 1);
	}
}

namespace UE::CoreUObject::Private
{
	FFinderBase::FFinderBase(const TCHAR* InPath, UClass* InClass, bool bInClassFinder)
		: Path(FinderPath(InPath, bInClassFinder)), Class(InClass), bClassFinder(bInClassFinder)
	{
		std::lock_guard<std::recursive_mutex> Lock(Finders().Mutex);
		Finders().List.push_back(this);
	}

	FFinderBase::~FFinderBase()
	{
		std::lock_guard<std::recursive_mutex> Lock(Finders().Mutex);
		auto& List = Finders().List;
		List.erase(std::remove(List.begin(), List.end(), this), List.end());
	}

	UObject* FFinderBase::Refresh()
	{
		UObject* Result = bClassFinder ? StaticLoadClass(Class, nullptr, *Path, nullptr, LOAD_Quiet)
									   : FAssetFiles::LoadAsset(Path, Class, LOAD_Quiet);
		SetResult(Result);
		return Result;
	}

	void FFinderBase::Resolve()
	{
		// The engine stops with a fatal error here. Headless it is a failed ensure, which tests count, and the finder
		// stays empty, so the caller's missing-asset path runs.
		if (!ensureMsgf(FObjectInitializer::IsInConstructor(),
						TEXT("ConstructorHelpers finders can only be used inside a constructor ('%s')"), *Path))
		{
			SetResult(nullptr);
			return;
		}
		if (!Refresh())
		{
			UE_LOG(LogUObject, Warning, TEXT("ConstructorHelpers: failed to find %s"), *Path);
		}
	}

	void RefreshAllFinders()
	{
		std::vector<FFinderBase*> Copy;
		{
			std::lock_guard<std::recursive_mutex> Lock(Finders().Mutex);
			Copy = Finders().List;
		}
		for (FFinderBase* Finder : Copy)
		{
			Finder->Refresh();
		}
	}

	void RefreshFindersAt(const FString& NormalizedPath)
	{
		std::vector<FFinderBase*> Copy;
		{
			std::lock_guard<std::recursive_mutex> Lock(Finders().Mutex);
			for (FFinderBase* Finder : Finders().List)
			{
				// A class finder of a Blueprint's generated class follows the Blueprint asset.
				if (Finder->GetPath().Equals(NormalizedPath, ESearchCase::IgnoreCase) ||
					Finder->GetPath().Equals(NormalizedPath + TEXT("_C"), ESearchCase::IgnoreCase))
				{
					Copy.push_back(Finder);
				}
			}
		}
		for (FFinderBase* Finder : Copy)
		{
			Finder->Refresh();
		}
	}
} // namespace UE::CoreUObject::Private

namespace
{
	// Part of the one reset of the layer (FProcessCaches::ResetAll).
	FProcessCacheReset GAssetFilesReset(TEXT("AssetFiles"),
										[]()
										{
											FAssetFiles::ResetCache();
											UE::CoreUObject::Private::RefreshAllFinders();
										});
} // namespace
