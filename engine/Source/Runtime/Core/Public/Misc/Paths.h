#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

/// Path helpers and the project's folders (the engine's FPaths). Paths use '/'; folder getters end with '/'.
/// The project folder defaults to the current directory at first use; it and the content, saved and user folders can
/// be set (tests point the saved and user folders at a scratch directory). Thread-safe.
class FPaths
{
public:
	/// The project's root folder, ending with '/'. Default: the current directory at first use.
	static FString ProjectDir();
	/// The project's content folder. Default: ProjectDir() + "Content/".
	static FString ProjectContentDir();
	/// The project's config folder: ProjectDir() + "Config/".
	static FString ProjectConfigDir();
	/// The folder for files the game writes (saves, logs, generated config). Default: ProjectDir() + "Saved/".
	static FString ProjectSavedDir();
	/// The per-user folder. Default: ProjectDir(), as in the engine without -userdir.
	static FString ProjectUserDir();
	/// Where the per-user ini files are written: ProjectSavedDir() + "Config/".
	static FString GeneratedConfigDir();
	/// Where log files would go: ProjectSavedDir() + "Logs/".
	static FString ProjectLogDir();
	/// The engine's folder. Default: ProjectDir() + "Engine/".
	static FString EngineDir();
	/// The engine's content folder: EngineDir() + "Content/".
	static FString EngineContentDir();

	/// Sets the project folder (a trailing '/' is added). Folders derived from it follow unless set themselves.
	static void SetProjectDir(const FString& Dir);
	/// Sets the content folder; empty goes back to the default.
	static void SetProjectContentDir(const FString& Dir);
	/// Sets the saved folder; empty goes back to the default.
	static void SetProjectSavedDir(const FString& Dir);
	/// Sets the user folder; empty goes back to the default.
	static void SetProjectUserDir(const FString& Dir);
	/// Sets the engine folder; empty goes back to the default.
	static void SetEngineDir(const FString& Dir);
	/// Forgets every folder set, so all go back to their defaults (the project folder to the current directory).
	static void ResetToDefaults();

	/// Joins parts with exactly one '/' between them; empty parts are skipped.
	template <typename... PathTypes>
	static FString Combine(const PathTypes&... Paths)
	{
		FString Result;
		(AppendPart(Result, FString(Paths)), ...);
		return Result;
	}

	/// True when a regular file exists at Path.
	static bool FileExists(const FString& Path);
	/// True when a folder exists at Path.
	static bool DirectoryExists(const FString& Path);
	/// The part after the last '/' ("a/b/c.txt" -> "c.txt").
	static FString GetCleanFilename(const FString& Path);
	/// The file name without its extension ("a/b/c.txt" -> "c"); with bRemovePath false the folder stays
	/// ("a/b/c").
	static FString GetBaseFilename(const FString& Path, bool bRemovePath = true);
	/// The folder part without the trailing '/' ("a/b/c.txt" -> "a/b"); empty when there is none.
	static FString GetPath(const FString& Path);
	/// The extension of the file name ("c.txt" -> "txt", or ".txt" with bIncludeDot); empty when there is none.
	static FString GetExtension(const FString& Path, bool bIncludeDot = false);
	/// Path with its extension replaced by NewExtension (with or without the dot); an empty one removes it.
	static FString ChangeExtension(const FString& Path, const FString& NewExtension);
	/// Path with an extension set (replaced if present, added otherwise).
	static FString SetExtension(const FString& Path, const FString& NewExtension);
	/// Turns '\' into '/'.
	static void NormalizeFilename(FString& Path);
	/// Turns '\' into '/' and drops a trailing '/'.
	static void NormalizeDirectoryName(FString& Path);
	/// Removes "." parts and folds "a/../" away; returns false when ".." climbs above the start.
	static bool CollapseRelativeDirectories(FString& Path);
	/// True for a path that does not start at the root.
	static bool IsRelative(const FString& Path);
	/// The absolute, collapsed form of Path (relative paths are taken from the current directory).
	static FString ConvertRelativePathToFull(const FString& Path);

private:
	static void AppendPart(FString& Result, const FString& Part);
};
