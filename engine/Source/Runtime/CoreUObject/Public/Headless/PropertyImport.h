#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Templates/Function.h"
#include "UObject/NameTypes.h"

#include <nlohmann/json_fwd.hpp>

class UObject;
class UStruct;
class FProperty;

/// What the importer needs beyond the value: how to find objects that are not assets.
struct FPropertyImportContext
{
	/// Resolves an object reference that is not an asset path (no leading '/'), e.g. a placed actor by its name in
	/// the level. The importer checks the result's class. Unset: such references are errors.
	TFunction<UObject*(const FString& Name)> ResolveObjectByName;
	/// When false, asset paths are only looked up among loaded and registered assets (nothing is read from disk).
	bool bLoadAssets = true;
	/// When true, the importer calls PostEditChangeProperty on the object after each property it sets.
	bool bNotifyPostEditChange = false;
};

/**
 * Sets reflected properties from JSON values, for the level loader, asset files and tests. Accepted values:
 * numbers (integers range-checked, floats from any number), bools, strings for names, strings and texts, enums by
 * "Value" or "EEnum::Value" (or a number), structs as {"X": 1, ...} or [1, 2, 3] (fields in order), arrays as JSON
 * arrays, object references as asset paths ("/Game/A/B.B" or "Class'/Game/A/B.B'", loaded through the asset files)
 * or names given to the context's resolver, class references as class names ("Actor", "/Script/Engine.Actor"),
 * null or "None" for a null reference. Never throws, never crashes on a wrong type: errors come back as text
 * ("Speed: expected a number, got a string") for the caller to report with its file name.
 */
class COREUOBJECT_API FPropertyImport
{
public:
	/// Sets Object's property PropertyName (searched on its class and bases, private members too) from Value.
	static bool ImportProperty(UObject* Object, const FString& PropertyName, const nlohmann::json& Value,
							   const FPropertyImportContext& Context, FString& OutError);
	/// Sets Property inside Container (an object or struct instance of Property's owner) from Value.
	static bool ImportPropertyValue(const FProperty* Property, void* Container, const nlohmann::json& Value,
									const FPropertyImportContext& Context, FString& OutError);
	/// Sets every member of the JSON object Properties on Object. Continues after errors; each error is appended
	/// as "Name: message". Returns true when every property was set.
	static bool ImportProperties(UObject* Object, const nlohmann::json& Properties,
								 const FPropertyImportContext& Context, TArray<FString>& OutErrors);
	/// Sets a property from JSON text ("1.5", "\"Fast\"", "[1,2,3]"), for tests and the console. A text that is not
	/// JSON is taken as a string.
	static bool ImportPropertyText(UObject* Object, const FString& PropertyName, const FString& JsonText,
								   const FPropertyImportContext& Context, FString& OutError);
	/// The value of Object's property PropertyName as compact JSON text ("1.5", "\"Fast\"", "{\"X\":1,...}"), or the
	/// empty string when there is no such property.
	static FString ExportPropertyText(const UObject* Object, const FString& PropertyName);
	/// Every reflected property of Object (bases included) as one JSON object text, for dumps.
	static FString ExportObjectText(const UObject* Object);
};
