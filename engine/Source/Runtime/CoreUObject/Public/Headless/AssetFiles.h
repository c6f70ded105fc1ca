#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

class UObject;
class UClass;

/**
 * The asset files behind LoadObject, StaticLoadObject and the constructor finders. Content roots map a path's mount
 * point to a folder: "/Game/" -> <project>/content/, "/TKVShadows/" -> <project>/TKVShadows/Content/, "/Engine/" ->
 * <project>/engine/Content/. The object path "/Game/A/B.B" is the file <root>/A/B.json:
 *     { "class": "SoundWave", "properties": { "Duration": 1.5 } }
 * The class is found by its reflected name, the properties are set by reflected name with FPropertyImport, then the
 * class's ImportAssetFields hook sees the whole file and PostLoad runs. The object lives in the package "/Game/A/B".
 * A missing file is a missing asset (null, one warning unless LOAD_NoWarn / LOAD_Quiet); a malformed file (bad JSON,
 * no or unknown class, a rejected hook) is a missing asset plus one error line naming the file and the problem;
 * a bad property value is logged with the file name and the asset still loads. A file whose class is not an asset
 * class (an actor, a component) or whose class is under construction on this thread is refused before anything is
 * made; a reference back to an asset that is still loading (a cycle) resolves to null with one warning. Loaded assets
 * are cached by path (case-insensitive) and found again without reading the file.
 * "/Game/A/B.B_C" is the class that the asset "/Game/A/B.B" generates: the value of its reflected class property
 * "GeneratedClass" (a Blueprint's, Engine/Blueprint.h):
 *     { "class": "AnimBlueprint", "properties": { "GeneratedClass": "/Script/MyGame.MyAnimInstance" } }
 * An asset without that property makes the class path a missing asset, with one warning.
 */
class COREUOBJECT_API FAssetFiles
{
public:
	// Content roots

	/// The project folder the default roots are relative to. Default: FPaths::ProjectDir(), else the source tree
	/// this was built from. An empty Dir goes back to the default.
	static void SetProjectDir(const FString& Dir);
	/// The project folder.
	static FString GetProjectDir();
	/// Maps MountPoint ("/Plugin/", with both slashes) to Folder (absolute, or relative to the project folder).
	/// Replaces an existing mapping.
	static void AddContentRoot(const FString& MountPoint, const FString& Folder);
	/// The file of an object path ("/Game/A/B.B" -> ".../content/A/B.json"). False for unknown mount points.
	static bool ObjectPathToFilename(const FString& ObjectPath, FString& OutFilename);

	// Loading

	/// Finds or loads the asset at Path (any accepted form); null when missing, malformed or not a Class (when
	/// Class is given). Counts an attempt for the path. What StaticLoadObject calls.
	static UObject* LoadAsset(const FString& Path, UClass* Class = nullptr, uint32 LoadFlags = 0);
	/// The asset at Path when already loaded or registered; loads nothing.
	static UObject* FindLoadedAsset(const FString& Path);
	/// The asset files read from disk since the last reset, in the order of their first read (what a run binds).
	static TArray<FString> GetReadFiles();
	/// True while the asset at Path is being made (between reading its file and caching it). A reference to it
	/// from that time is a cycle: it loads as null, with one warning from the loader.
	static bool IsLoading(const FString& Path);
	/// Number of load attempts for Path (hits, misses and loads alike) since the last reset.
	static int32 GetLoadAttemptCount(const FString& Path);
	/// Number of times Path's file was read and parsed since the last reset (a cache hit does not count).
	static int32 GetFileLoadCount(const FString& Path);

	/// Names a class (by reflected name, "Actor") whose objects, and its subclasses', are never assets: a file
	/// naming one is refused with a warning before anything is constructed. Modules call it as they load.
	static void AddNonAssetBaseClass(const FString& ClassName);

	// Test seams

	/// Makes Object the asset at Path (replacing whatever was there, file or registration). Object keeps its
	/// own outer and name.
	static void RegisterAsset(const FString& Path, UObject* Object);
	/// Creates an object of Class as the asset at Path (in its package, named after the path) and registers it.
	static UObject* CreateAsset(const FString& Path, UClass* Class);
	/// Typed CreateAsset.
	template <class T>
	static T* CreateAsset(const FString& Path)
	{
		return static_cast<T*>(CreateAsset(Path, T::StaticClass()));
	}
	/// Makes JsonText the content of Path's file (in memory; read on the next load as a file would be).
	static void RegisterAssetText(const FString& Path, const FString& JsonText);
	/// Makes Path missing: registrations and the cached object are dropped, and a file on disk is ignored until
	/// the next reset.
	static void RemoveAsset(const FString& Path);
	/// Forgets every loaded and registered asset, removal, in-memory file and counter. Objects the registry made
	/// are marked as garbage (their memory stays until shut-down). Part of FProcessCaches::ResetAll.
	static void ResetCache();

	/// The normalised object path of any accepted form: "Class'/A/B.B'" and "/Script/M.Class'/A/B.B'" lose the
	/// wrapper, "/A/B" becomes "/A/B.B". Empty for an empty or unusable path.
	static FString NormalizeObjectPath(const FString& Path);
};
