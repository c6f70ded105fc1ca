#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "HAL/CriticalSection.h"

#include <map>
#include <memory>
#include <string>

/**
 * The config cache: ini files by file name, each loaded from disk the first time it is used and kept in memory.
 *
 * File form: "[Section]" lines (sections in the engine's form, "[/Script/Duskvale.TKVDemo]") followed by "Key=Value"
 * lines; ';' or '#' start a comment; a value in double quotes keeps its spaces (\" and \\ escape inside). A key may
 * repeat to make an array; "+Key=V" adds V unless present, ".Key=V" adds V, "-Key=V" removes V, "!Key" clears.
 * Section and key names ignore case. Single-value reads take the first value of a key.
 *
 * A malformed file is read as far as it is valid: each bad line (no '=', an empty key, a broken section header, a key
 * before any section, a NUL byte) is skipped with one log line naming the file and line; keys under a broken section
 * header are skipped with it. Nothing here crashes on file content.
 *
 * Set* update the cache at once (a later Get in the same run reads the new value) and mark the file dirty; Flush
 * writes a dirty file atomically (a temporary file beside it, then a rename), with every section and key the cache
 * holds, so a flush never loses the other keys of the file (comments and bad lines are not kept).
 *
 * Thread-safe (one lock). Costs: lookups are linear in the keys of one section, which stay few.
 */
class CORE_API FConfigCacheIni
{
public:
	FConfigCacheIni();
	~FConfigCacheIni();
	FConfigCacheIni(const FConfigCacheIni&) = delete;
	FConfigCacheIni& operator=(const FConfigCacheIni&) = delete;

	/// Reads the first value of Key in Section as text. True when found; Value is unchanged when not.
	bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename);
	/// Reads a bool: True/False, Yes/No, On/Off or a number (non-zero is true), any case; other text reads false.
	/// True when the key was found; Value is unchanged when not.
	bool GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename);
	/// Reads an int32 like atoi (0 for text without digits). True when found; Value is unchanged when not.
	bool GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename);
	/// Reads a float like atof. True when found; Value is unchanged when not.
	bool GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename);
	/// Reads a double like atof. True when found; Value is unchanged when not.
	bool GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename);
	/// Reads every value of Key in file order into Values (emptied first); returns how many.
	int32 GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Values, const FString& Filename);

	/// Sets Key in Section to Value (replacing all its values; the section is made when missing). Marks the file dirty.
	void SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename);
	/// Sets a bool, written "True" or "False".
	void SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename);
	/// Sets an int32, written in decimal.
	void SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename);
	/// Sets a float, written so that it reads back exactly.
	void SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename);
	/// Sets a double, written so that it reads back exactly.
	void SetDouble(const TCHAR* Section, const TCHAR* Key, double Value, const FString& Filename);
	/// Replaces every value of Key with Values, in order.
	void SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Values, const FString& Filename);
	/// Removes Key from Section; true when it was there.
	bool RemoveKey(const TCHAR* Section, const TCHAR* Key, const FString& Filename);
	/// Removes every key of Section (the section stays); true when the section was there.
	bool EmptySection(const TCHAR* Section, const FString& Filename);
	/// True when Section exists in the file.
	bool DoesSectionExist(const TCHAR* Section, const FString& Filename);

	/// Writes the file if it is dirty (an empty Filename means every cached file), then drops it from the cache when
	/// bRemoveFromCache (the next use reloads it from disk). A write failure is logged with the file name; the cache
	/// keeps its values.
	void Flush(bool bRemoveFromCache, const FString& Filename = FString());
	/// Loads the file into the cache now (normally done on first use); a file already cached is kept as it is. True
	/// when the file exists on disk (a missing file is cached empty).
	bool LoadFile(const FString& Filename);
	/// Drops one file from the cache without writing it.
	void UnloadFile(const FString& Filename);
	/// Drops every cached file without writing, as a fresh process starts; files on disk are kept. Tests use it to
	/// simulate a restart.
	void Reset();
	/// True when the file is in the cache.
	bool IsFileCached(const FString& Filename) const;
	/// True when the cached file has changes not yet flushed.
	bool IsFileDirty(const FString& Filename) const;

	/// Recomputes the per-user file names from the user folder: GGameUserSettingsIni = <user folder>/Config/
	/// GameUserSettings.ini, GEngineIni = <user folder>/Config/Engine.ini, GGameIni = <user folder>/Config/Game.ini.
	/// They are computed once when Core loads; call this after moving FPaths' folders. Cached files are kept.
	static void InitializeConfigSystem();
	/// Sets the user folder (empty: back to FPaths::ProjectSavedDir()) and recomputes the file names as
	/// InitializeConfigSystem does. Tests point it at a scratch folder.
	static void SetUserFolder(const FString& Folder);
	/// The user folder: the one SetUserFolder set, else FPaths::ProjectSavedDir().
	static FString GetUserFolder();

private:
	struct FConfigFile;

	FConfigFile& FindOrLoad(const std::string& Filename);

	mutable FCriticalSection Mutex;
	std::map<std::string, std::unique_ptr<FConfigFile>> Files;
};

/// The process's config cache. Never null.
extern CORE_API FConfigCacheIni* GConfig;
/// The per-user game settings file: <user folder>/Config/GameUserSettings.ini (see FConfigCacheIni::SetUserFolder).
/// Tests may also assign it directly.
extern CORE_API FString GGameUserSettingsIni;
/// The engine settings file: <user folder>/Config/Engine.ini.
extern CORE_API FString GEngineIni;
/// The game settings file: <user folder>/Config/Game.ini.
extern CORE_API FString GGameIni;
