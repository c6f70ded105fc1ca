#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Templates/TypeHash.h"

class UObject;

/**
 * A path to an asset object ("/Game/A/B.B"), normalised on construction: the export-text form
 * "/Script/Engine.Class'/Game/A/B.B'" loses its class wrapper and a path without ".Name" gets it ("/Game/A/B" ->
 * "/Game/A/B.B").
 */
struct COREUOBJECT_API FSoftObjectPath
{
	/// Empty.
	FSoftObjectPath() = default;
	/// From any accepted form of a path.
	FSoftObjectPath(const FString& Path) { SetPath(Path); }
	/// From any accepted form of a path.
	FSoftObjectPath(const TCHAR* Path) { SetPath(FString(Path)); }
	/// The path of Object.
	explicit FSoftObjectPath(const UObject* Object);

	/// Replaces the path (normalised).
	void SetPath(const FString& Path);
	/// The normalised path ("/Game/A/B.B"), empty when unset.
	const FString& ToString() const { return Path; }
	/// Same as ToString.
	FString GetAssetPathString() const { return Path; }
	/// The package part ("/Game/A/B").
	FString GetLongPackageName() const;
	/// The object part ("B").
	FString GetAssetName() const;
	/// True when a path is set.
	bool IsValid() const { return !Path.IsEmpty(); }
	/// True when no path is set.
	bool IsNull() const { return Path.IsEmpty(); }
	/// Back to empty.
	void Reset() { Path.Reset(); }
	/// The object when it is already loaded, else null. Loads nothing.
	UObject* ResolveObject() const;
	/// Loads the object through the asset files (null when missing).
	UObject* TryLoad() const;

	/// Normalises a path given in any accepted form (see the struct comment). Empty in, empty out.
	static FString NormalizePath(const FString& Path);

	bool operator==(const FSoftObjectPath& Other) const { return Path.Equals(Other.Path, ESearchCase::IgnoreCase); }
	bool operator!=(const FSoftObjectPath& Other) const { return !(*this == Other); }
	/// Hash ignoring case.
	friend uint32 GetTypeHash(const FSoftObjectPath& P) { return GetTypeHash(P.Path); }

private:
	FString Path;
};
