/*
 * Reads and writes object properties as JSON, addressed by property name. Text input is first
 * parsed into JSON and then takes the same by-name route: find the property in the object's class,
 * let it convert and store the value, then notify the object if the context asks for it. The batch
 * import runs that route once per key and collects the failures. Export goes the other way, with
 * the properties producing JSON that is dumped to a string.
 */
#include "Headless/PropertyImport.h"

#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/UnrealType.h"

#include <nlohmann/json.hpp>

bool FPropertyImport::ImportPropertyValue(const FProperty* Property, void* Container, const nlohmann::json& Value,
										  const FPropertyImportContext& Context, FString& OutError)
{
	if (!Property || !Container)
	{
		OutError = TEXT("no property or no target");
		return false;
	}
	try
	{
		// The property writes straight into the container, so a failure inside a struct or array
		// can leave the parts before it already changed.
		return Property->ImportJson_InContainer(Container, Value, Context, OutError);
	}
	catch (const std::exception& Exception)
	{
		// nlohmann reports type mismatches by throwing; the importer never lets them out.
		OutError = FString::Printf(TEXT("cannot read the value: %s"), Exception.what());
		return false;
	}
}

bool FPropertyImport::ImportProperty(UObject* Object, const FString& PropertyName, const nlohmann::json& Value,
									 const FPropertyImportContext& Context, FString& OutError)
{
	if (!Object)
	{
		OutError = FString::Printf(TEXT("%s: no object"), *PropertyName);
		return false;
	}
	FProperty* Property = Object->GetClass()->FindPropertyByName(FName(*PropertyName));
	if (!Property)
	{
		OutError =
			FString::Printf(TEXT("%s: %s has no property of that name"), *PropertyName, *Object->GetClass()->GetName());
		return false;
	}
	FString Error;
	if (!ImportPropertyValue(Property, Object, Value, Context, Error))
	{
		// The lower layers don't know the property's name, so it is put in front here, as in
		// "Health: expected a number, got a string".
		OutError = PropertyName + TEXT(": ") + Error;
		return false;
	}
	// Runs only after a successful write, so the object sees the new value and a failed import
	// sends no event.
	if (Context.bNotifyPostEditChange)
	{
		FPropertyChangedEvent Event(Property);
		Object->PostEditChangeProperty(Event);
	}
	return true;
}

bool FPropertyImport::ImportProperties(UObject* Object, const nlohmann::json& Properties,
									   const FPropertyImportContext& Context, TArray<FString>& OutErrors)
{
	if (!Properties.is_object())
	{
		OutErrors.Add(TEXT("properties: expected an object"));
		return false;
	}
	// A bad key doesn't stop the rest. True means every key was applied, which includes an empty
	// object.
	bool bAll = true;
	for (auto It = Properties.begin(); It != Properties.end(); ++It)
	{
		FString Error;
		if (!ImportProperty(Object, FString(It.key().c_str()), It.value(), Context, Error))
		{
			OutErrors.Add(Error);
			bAll = false;
		}
	}
	return bAll;
}

bool FPropertyImport::ImportPropertyText(UObject* Object, const FString& PropertyName, const FString& JsonText,
										 const FPropertyImportContext& Context, FString& OutError)
{
	// The last argument makes a syntax error return a discarded value instead of throwing. Text
	// such as Hello is then taken as a plain string, while 12 becomes a number and true a bool.
	nlohmann::json Value = nlohmann::json::parse(JsonText.ToStdString(), nullptr, false);
	if (Value.is_discarded())
	{
		Value = JsonText.ToStdString();
	}
	return ImportProperty(Object, PropertyName, Value, Context, OutError);
}

FString FPropertyImport::ExportPropertyText(const UObject* Object, const FString& PropertyName)
{
	if (!Object)
	{
		return FString();
	}
	FProperty* Property = Object->GetClass()->FindPropertyByName(FName(*PropertyName));
	return Property ? Property->ExportText_InContainer(Object) : FString();
}

FString FPropertyImport::ExportObjectText(const UObject* Object)
{
	if (!Object)
	{
		return FString(TEXT("null"));
	}
	nlohmann::json Out = nlohmann::json::object();
	for (TFieldIterator<FProperty> It(Object->GetClass()); It; ++It)
	{
		// The first field the iterator gives for a name wins; a later field of the same name must
		// not overwrite it.
		if (Out.contains(It->GetName().ToStdString()))
		{
			continue;
		}
		nlohmann::json Value;
		It->ExportJson_InContainer(Object, Value);
		Out[It->GetName().ToStdString()] = Value;
	}
	return FString(Out.dump());
}
