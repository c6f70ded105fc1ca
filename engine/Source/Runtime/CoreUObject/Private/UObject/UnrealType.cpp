/*
 * Converts property values between raw memory and JSON, with one importer and exporter per kind of
 * property. The container functions work out the value's address and pass it to the virtual value
 * functions; bools override this because a bit-field has no address. Structs and arrays recurse
 * into their fields or elements, handing the same import context down and adding a field name or
 * index to any error on the way back. Classes, enums and structs named by a property are looked up
 * on first use and cached. An import that fails returns false with a message, and values stored
 * before the failure stay stored.
 */
#include "UObject/UnrealType.h"

#include "ObjectArenaInternals.h"
#include "Internationalization/Text.h"
#include "Headless/AssetFiles.h"
#include "UObject/Package.h"
#include "Headless/PropertyImport.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>

namespace
{
	// Gives the wording for error messages. The three JSON number types share one phrase, since
	// the user wrote a number in each case.
	const TCHAR* JsonKind(const nlohmann::json& Json)
	{
		switch (Json.type())
		{
			case nlohmann::json::value_t::null:
				return TEXT("null");
			case nlohmann::json::value_t::boolean:
				return TEXT("a bool");
			case nlohmann::json::value_t::number_integer:
			case nlohmann::json::value_t::number_unsigned:
			case nlohmann::json::value_t::number_float:
				return TEXT("a number");
			case nlohmann::json::value_t::string:
				return TEXT("a string");
			case nlohmann::json::value_t::array:
				return TEXT("an array");
			case nlohmann::json::value_t::object:
				return TEXT("an object");
			default:
				return TEXT("an unsupported value");
		}
	}

	// The result is false in every case, so an importer can return this call directly. A string
	// given to a bool yields "expected a bool, got a string".
	bool Mismatch(const TCHAR* Expected, const nlohmann::json& Json, FString& OutError)
	{
		OutError = FString::Printf(TEXT("expected %s, got %s"), Expected, JsonKind(Json));
		return false;
	}

	// get_ref throws when the JSON is not a string, so callers test is_string() first.
	FString JsonString(const nlohmann::json& Json)
	{
		return FString(Json.get_ref<const std::string&>());
	}

	// Reads an enumerator by name or number; INDEX_NONE-free result in OutValue.
	bool ReadEnumValue(UEnum* Enum, const nlohmann::json& Json, int64& OutValue, FString& OutError)
	{
		if (Json.is_string())
		{
			const FString Name = JsonString(Json);
			// A name means nothing without the enum's table, so this fails, whereas an integer is
			// still accepted below when the enum is unknown.
			if (!Enum)
			{
				OutError = FString::Printf(TEXT("cannot read '%s': the enum is not reflected"), *Name);
				return false;
			}
			const int32 Index = Enum->GetIndexByName(FName(*Name));
			if (Index == INDEX_NONE)
			{
				OutError = FString::Printf(TEXT("'%s' is not a value of %s"), *Name, *Enum->GetName());
				return false;
			}
			// The index is a position in the enum's table, not the enumerator's value, so it has
			// to be translated.
			OutValue = Enum->GetValueByIndex(Index);
			return true;
		}
		if (Json.is_number_integer() || Json.is_number_unsigned())
		{
			const int64 Value = Json.get<int64>();
			// The range check needs the enum. With none, the number passes unchecked and the
			// caller has to make sure it fits the storage.
			if (Enum && !Enum->IsValidEnumValue(Value))
			{
				OutError =
					FString::Printf(TEXT("%lld is not a value of %s"), static_cast<long long>(Value), *Enum->GetName());
				return false;
			}
			OutValue = Value;
			return true;
		}
		return Mismatch(TEXT("an enumerator name"), Json, OutError);
	}
} // namespace

UClass* FField::GetOwnerClass() const
{
	// The owner can be a struct that is not a class; the cast then gives null.
	return dynamic_cast<UClass*>(OwnerStruct);
}

// FProperty

void FProperty::InitializeValue(void* Dest) const
{
	// The ValueOps entries are optional function pointers. A missing one makes the operation do
	// nothing, so the memory at Dest stays as it was.
	if (ValueOps.Construct)
	{
		ValueOps.Construct(Dest);
	}
}

void FProperty::DestroyValue(void* Dest) const
{
	if (ValueOps.Destruct)
	{
		ValueOps.Destruct(Dest);
	}
}

void FProperty::CopySingleValue(void* Dest, const void* Src) const
{
	if (ValueOps.Copy)
	{
		ValueOps.Copy(Dest, Src);
	}
}

void FProperty::CopyCompleteValue_InContainer(void* DestContainer, const void* SrcContainer) const
{
	// The same property computes both addresses, so both containers must have the layout this
	// property belongs to.
	CopySingleValue(ContainerPtrToValuePtr<void>(DestContainer), ContainerPtrToValuePtr<void>(SrcContainer));
}

bool FProperty::Identical(const void* A, const void* B) const
{
	// With no comparison function, two values count as different even when their bytes match.
	return ValueOps.Identical ? ValueOps.Identical(A, B) : false;
}

bool FProperty::ImportJson_InContainer(void* Container, const nlohmann::json& Json,
									   const FPropertyImportContext& Context, FString& OutError) const
{
	return ImportJsonValue(ContainerPtrToValuePtr<void>(Container), Json, Context, OutError);
}

void FProperty::ExportJson_InContainer(const void* Container, nlohmann::json& OutJson) const
{
	ExportJsonValue(ContainerPtrToValuePtr<void>(Container), OutJson);
}

FString FProperty::ExportText_InContainer(const void* Container) const
{
	// The result is JSON text, so a string value comes out with its quotes and escapes.
	nlohmann::json Json;
	ExportJson_InContainer(Container, Json);
	return FString(Json.dump());
}

// Numbers

bool FNumericProperty::ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
									   FString& OutError) const
{
	if (!Json.is_number())
	{
		return Mismatch(TEXT("a number"), Json, OutError);
	}
	// Floating-point targets take any JSON number, so 3 and 3.5 both work; the whole-number rules
	// below are for integer targets.
	if (IsFloatingPoint())
	{
		SetFloatingPointPropertyValue(Value, Json.get<double>());
		return true;
	}
	int64 Integer = 0;
	if (Json.is_number_float())
	{
		const double D = Json.get<double>();
		// A float is accepted when it holds a whole number: 3.0 is stored as 3, while 3.5 is
		// refused. The 9.0e18 bound lies just under the int64 limit of about 9.22e18, which keeps
		// the cast below defined.
		if (!std::isfinite(D) || D != std::floor(D) || std::fabs(D) > 9.0e18)
		{
			OutError = FString::Printf(TEXT("expected an integer, got %s"), *FString(Json.dump()));
			return false;
		}
		Integer = static_cast<int64>(D);
	}
	else if (Json.is_number_unsigned() && Json.get<uint64>() > static_cast<uint64>(std::numeric_limits<int64>::max()))
	{
		// get<int64>() would turn a value above 9223372036854775807 into a negative number, so
		// such values are refused before the conversion.
		OutError = FString::Printf(TEXT("%s is out of range for %s"), *FString(Json.dump()), *GetCPPType());
		return false;
	}
	else
	{
		Integer = Json.get<int64>();
	}
	// Up to here the value only has to fit 64 bits. The concrete property type now decides whether
	// it fits the real member, before the setter narrows it.
	if (!FitsInteger(Integer))
	{
		OutError = FString::Printf(TEXT("%lld is out of range for %s"), static_cast<long long>(Integer), *GetCPPType());
		return false;
	}
	SetIntPropertyValue(Value, Integer);
	return true;
}

void FNumericProperty::ExportJsonValue(const void* Value, nlohmann::json& OutJson) const
{
	if (IsFloatingPoint())
	{
		OutJson = GetFloatingPointPropertyValue(Value);
	}
	else
	{
		OutJson = GetSignedIntPropertyValue(Value);
	}
}

UEnum* FByteProperty::GetIntPropertyEnum() const
{
	// A failed lookup is not cached, so an enum that gets registered later is found by a later
	// call.
	if (!Enum && !EnumName.IsEmpty())
	{
		Enum = dynamic_cast<UEnum*>(StaticFindObject(UEnum::StaticClass(), nullptr, *EnumName));
	}
	return Enum;
}

bool FByteProperty::ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
									FString& OutError) const
{
	UEnum* E = GetIntPropertyEnum();
	// A byte without an enum is read as an ordinary number. A string still goes to ReadEnumValue,
	// which then reports that the enum is not reflected rather than a plain type mismatch.
	if (!E && !Json.is_string())
	{
		return FNumericProperty::ImportJsonValue(Value, Json, Context, OutError);
	}
	int64 Read = 0;
	if (!ReadEnumValue(E, Json, Read, OutError))
	{
		return false;
	}
	// Enumerator values are 64-bit, and the cast below keeps only the low byte: 256 would silently
	// be stored as 0.
	if (Read < 0 || Read > 255)
	{
		OutError = FString::Printf(TEXT("%lld is out of range for a byte"), static_cast<long long>(Read));
		return false;
	}
	*static_cast<uint8*>(Value) = static_cast<uint8>(Read);
	return true;
}

void FByteProperty::ExportJsonValue(const void* Value, nlohmann::json& OutJson) const
{
	const uint8 Byte = *static_cast<const uint8*>(Value);
	if (UEnum* E = GetIntPropertyEnum())
	{
		// A value with no matching enumerator gives an empty name and is written as a number
		// instead.
		const FString Name = E->GetNameStringByValue(Byte);
		if (!Name.IsEmpty())
		{
			OutJson = Name.ToStdString();
			return;
		}
	}
	OutJson = Byte;
}

// Bools

bool FBoolProperty::ReadJsonBool(const nlohmann::json& Json, bool& OutValue, FString& OutError)
{
	if (Json.is_boolean())
	{
		OutValue = Json.get<bool>();
		return true;
	}
	// The integers 0 and 1 also count as bools. 2 is a mismatch, and so is 1.0, because it is a
	// float in JSON.
	if ((Json.is_number_integer() || Json.is_number_unsigned()) && (Json.get<int64>() == 0 || Json.get<int64>() == 1))
	{
		OutValue = Json.get<int64>() == 1;
		return true;
	}
	return Mismatch(TEXT("a bool"), Json, OutError);
}

bool FBoolProperty::GetPropertyValue_InContainer(const void* Container) const
{
	// A getter receives the whole container, which lets it read a bit-field that no bool pointer
	// could address.
	if (Getter)
	{
		return Getter(Container);
	}
	return *ContainerPtrToValuePtr<bool>(Container);
}

void FBoolProperty::SetPropertyValue_InContainer(void* Container, bool Value) const
{
	if (Setter)
	{
		Setter(Container, Value);
		return;
	}
	*ContainerPtrToValuePtr<bool>(Container) = Value;
}

bool FBoolProperty::ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
									FString& OutError) const
{
	bool Read = false;
	if (!ReadJsonBool(Json, Read, OutError))
	{
		return false;
	}
	// Value is null when the bool is a bit-field. Those are set through ImportJson_InContainer,
	// which uses the setter.
	if (!Value)
	{
		OutError = TEXT("a bit-field has no address");
		return false;
	}
	*static_cast<bool*>(Value) = Read;
	return true;
}

void FBoolProperty::ExportJsonValue(const void* Value, nlohmann::json& OutJson) const
{
	OutJson = Value ? *static_cast<const bool*>(Value) : false;
}

bool FBoolProperty::ImportJson_InContainer(void* Container, const nlohmann::json& Json,
										   const FPropertyImportContext& Context, FString& OutError) const
{
	// Replaces the base version, which needs an address for the value. Parsing comes first, so the
	// member is untouched when the JSON is wrong.
	bool Read = false;
	if (!ReadJsonBool(Json, Read, OutError))
	{
		return false;
	}
	SetPropertyValue_InContainer(Container, Read);
	return true;
}

void FBoolProperty::ExportJson_InContainer(const void* Container, nlohmann::json& OutJson) const
{
	OutJson = GetPropertyValue_InContainer(Container);
}

void FBoolProperty::CopyCompleteValue_InContainer(void* DestContainer, const void* SrcContainer) const
{
	// Going through the getter and setter copies just this one bool. Copying bytes would also
	// overwrite neighbouring bits when it is a bit-field.
	SetPropertyValue_InContainer(DestContainer, GetPropertyValue_InContainer(SrcContainer));
}

// Names, strings, texts

bool FNameProperty::ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
									FString& OutError) const
{
	// Null clears a name, whereas the string and text importers below refuse null.
	if (Json.is_null())
	{
		*static_cast<FName*>(Value) = FName();
		return true;
	}
	if (!Json.is_string())
	{
		return Mismatch(TEXT("a string"), Json, OutError);
	}
	*static_cast<FName*>(Value) = FName(*JsonString(Json));
	return true;
}

void FNameProperty::ExportJsonValue(const void* Value, nlohmann::json& OutJson) const
{
	OutJson = static_cast<const FName*>(Value)->ToString().ToStdString();
}

bool FStrProperty::ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
								   FString& OutError) const
{
	if (!Json.is_string())
	{
		return Mismatch(TEXT("a string"), Json, OutError);
	}
	*static_cast<FString*>(Value) = JsonString(Json);
	return true;
}

void FStrProperty::ExportJsonValue(const void* Value, nlohmann::json& OutJson) const
{
	OutJson = static_cast<const FString*>(Value)->ToStdString();
}

bool FTextProperty::ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
									FString& OutError) const
{
	if (!Json.is_string())
	{
		return Mismatch(TEXT("a string"), Json, OutError);
	}
	*static_cast<FText*>(Value) = FText::FromString(JsonString(Json));
	return true;
}

void FTextProperty::ExportJsonValue(const void* Value, nlohmann::json& OutJson) const
{
	// Only the displayed string is written, and import rebuilds the text from a plain string, so
	// nothing else about the text survives a round trip.
	OutJson = static_cast<const FText*>(Value)->ToString().ToStdString();
}

// Object references

UClass* FObjectPropertyBase::GetPropertyClass() const
{
	// An empty name means any UObject. If a named class isn't found, the cache stays null and the
	// next call tries again; meanwhile the return below falls back to UObject.
	if (!PropertyClass)
	{
		PropertyClass = PropertyClassName.IsEmpty() ? UObject::StaticClass() : UClass::FindByName(PropertyClassName);
	}
	return PropertyClass ? PropertyClass : UObject::StaticClass();
}

UObject* FObjectPropertyBase::GetObjectPropertyValue(const void* Value) const
{
	// T*, TObjectPtr<T> and TSubclassOf<T> all hold one pointer to an object whose UObject part starts it.
	UObject* Object = nullptr;
	std::memcpy(&Object, Value, sizeof(Object));
	return Object;
}

bool FObjectPropertyBase::SetObjectPropertyValue(void* Value, UObject* Object) const
{
	// Null fits any property class. An object of the wrong class is refused and the stored pointer
	// keeps its old value.
	if (Object && !Object->IsA(GetPropertyClass()))
	{
		return false;
	}
	std::memcpy(Value, &Object, sizeof(Object));
	return true;
}

// Turns JSON into an object pointer in one of three ways. Null, an empty string and "None" succeed
// with no object. Text that starts with a slash or contains a quote is treated as an asset path.
// Anything else, such as Lamp, is a name for the context's resolver. OutObject is non-null only on
// success, and the object is then of the property's class.
bool FObjectPropertyBase::ResolveObjectReference(const nlohmann::json& Json, const FPropertyImportContext& Context,
												 UObject*& OutObject, FString& OutError) const
{
	OutObject = nullptr;
	if (Json.is_null())
	{
		return true;
	}
	if (!Json.is_string())
	{
		return Mismatch(TEXT("an object path or name"), Json, OutError);
	}
	const FString Text = JsonString(Json);
	if (Text.IsEmpty() || Text == TEXT("None"))
	{
		return true;
	}
	UClass* Wanted = GetPropertyClass();
	if (Text.StartsWith(TEXT("/")) || Text.Contains(TEXT("'")))
	{
		// With bLoadAssets off, only assets already in memory are considered and nothing is read
		// from disk.
		UObject* Found = Context.bLoadAssets ? FAssetFiles::LoadAsset(Text, nullptr, LOAD_NoWarn)
											 : FAssetFiles::FindLoadedAsset(Text);
		if (!Found && FAssetFiles::IsLoading(Text))
		{
			// A cycle: the loader has said so once; the reference stays empty (not the half-made object).
			return true;
		}
		if (!Found)
		{
			// Must come after the loading check: a lookup by path could otherwise return the
			// object that is still being built.
			Found = StaticFindObject(nullptr, nullptr, *FAssetFiles::NormalizeObjectPath(Text));
		}
		if (!Found)
		{
			OutError = FString::Printf(TEXT("no asset '%s'"), *Text);
			return false;
		}
		if (!Found->IsA(Wanted))
		{
			OutError = FString::Printf(TEXT("'%s' is a %s, not a %s"), *Text, *Found->GetClass()->GetName(),
									   *Wanted->GetName());
			return false;
		}
		OutObject = Found;
		return true;
	}
	// A bare name has a meaning only to the caller, for example among the objects it is creating,
	// so the caller has to supply the lookup.
	if (!Context.ResolveObjectByName)
	{
		OutError = FString::Printf(TEXT("cannot resolve '%s': not an asset path and no object resolver"), *Text);
		return false;
	}
	UObject* Found = Context.ResolveObjectByName(Text);
	if (!Found)
	{
		OutError = FString::Printf(TEXT("no object named '%s'"), *Text);
		return false;
	}
	if (!Found->IsA(Wanted))
	{
		OutError =
			FString::Printf(TEXT("'%s' is a %s, not a %s"), *Text, *Found->GetClass()->GetName(), *Wanted->GetName());
		return false;
	}
	OutObject = Found;
	return true;
}

bool FObjectPropertyBase::ImportJsonValue(void* Value, const nlohmann::json& Json,
										  const FPropertyImportContext& Context, FString& OutError) const
{
	UObject* Object = nullptr;
	if (!ResolveObjectReference(Json, Context, Object, OutError))
	{
		return false;
	}
	// The setter is virtual and stores the pointer in the member's own form, so this one import
	// also serves weak references.
	if (!SetObjectPropertyValue(Value, Object))
	{
		OutError = FString::Printf(TEXT("%s is not a %s"), *GetNameSafe(Object), *GetPropertyClass()->GetName());
		return false;
	}
	return true;
}

void FObjectPropertyBase::ExportJsonValue(const void* Value, nlohmann::json& OutJson) const
{
	UObject* Object = GetObjectPropertyValue(Value);
	if (Object)
	{
		OutJson = Object->GetPathName().ToStdString();
	}
	else
	{
		// An empty reference is written as JSON null, which ResolveObjectReference reads back as
		// no object.
		OutJson = nullptr;
	}
}

UObject* FWeakObjectProperty::GetObjectPropertyValue(const void* Value) const
{
	// A weak pointer whose object is gone gives null, so it is exported like an empty reference.
	return static_cast<const FWeakObjectPtr*>(Value)->Get();
}

bool FWeakObjectProperty::SetObjectPropertyValue(void* Value, UObject* Object) const
{
	// The class check is repeated in this override because the storage is a weak pointer, so the
	// base version's raw pointer copy can't be used.
	if (Object && !Object->IsA(GetPropertyClass()))
	{
		return false;
	}
	*static_cast<FWeakObjectPtr*>(Value) = Object;
	return true;
}

UObject* FSoftObjectProperty::GetObjectPropertyValue(const void* Value) const
{
	return static_cast<const FSoftObjectPtr*>(Value)->Get();
}

bool FSoftObjectProperty::SetObjectPropertyValue(void* Value, UObject* Object) const
{
	if (Object && !Object->IsA(GetPropertyClass()))
	{
		return false;
	}
	*static_cast<FSoftObjectPtr*>(Value) = Object ? FSoftObjectPtr(Object) : FSoftObjectPtr();
	return true;
}

bool FSoftObjectProperty::ImportJsonValue(void* Value, const nlohmann::json& Json,
										  const FPropertyImportContext& Context, FString& OutError) const
{
	if (Json.is_null())
	{
		*static_cast<FSoftObjectPtr*>(Value) = FSoftObjectPtr();
		return true;
	}
	if (!Json.is_string())
	{
		return Mismatch(TEXT("an object path"), Json, OutError);
	}
	// The path is stored as written, without going through ResolveObjectReference. A path with no
	// asset behind it, or one to an object of another class, is therefore no error here.
	const FString Text = JsonString(Json);
	*static_cast<FSoftObjectPtr*>(Value) =
		(Text.IsEmpty() || Text == TEXT("None")) ? FSoftObjectPtr() : FSoftObjectPtr(FSoftObjectPath(Text));
	return true;
}

void FSoftObjectProperty::ExportJsonValue(const void* Value, nlohmann::json& OutJson) const
{
	const FSoftObjectPtr* Soft = static_cast<const FSoftObjectPtr*>(Value);
	// The stored path decides what is written, not the object it leads to, so a reference whose
	// target isn't loaded keeps its path.
	if (Soft->IsNull())
	{
		OutJson = nullptr;
	}
	else
	{
		OutJson = Soft->ToSoftObjectPath().ToString().ToStdString();
	}
}

UClass* FClassProperty::GetMetaClass() const
{
	// MetaClass limits which classes may be stored, while PropertyClass describes the stored
	// object itself. It is looked up and retried in the same way, with UObject as the fallback.
	if (!MetaClass)
	{
		MetaClass = MetaClassName.IsEmpty() ? UObject::StaticClass() : UClass::FindByName(MetaClassName);
	}
	return MetaClass ? MetaClass : UObject::StaticClass();
}

bool FClassProperty::SetObjectPropertyValue(void* Value, UObject* Object) const
{
	if (Object)
	{
		// The object must itself be a class, and that class must be the meta class or derive from
		// it. The base version's IsA test would check the type of the class object instead.
		UClass* Class = dynamic_cast<UClass*>(Object);
		if (!Class || !Class->IsChildOf(GetMetaClass()))
		{
			return false;
		}
	}
	std::memcpy(Value, &Object, sizeof(Object));
	return true;
}

bool FClassProperty::ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
									 FString& OutError) const
{
	if (Json.is_null())
	{
		return SetObjectPropertyValue(Value, nullptr);
	}
	if (!Json.is_string())
	{
		return Mismatch(TEXT("a class name"), Json, OutError);
	}
	FString Text = JsonString(Json);
	if (Text.IsEmpty() || Text == TEXT("None"))
	{
		return SetObjectPropertyValue(Value, nullptr);
	}
	UClass* Class = nullptr;
	// Script paths such as /Script/Engine.Actor name native classes and go straight to FindByName.
	// Other slash paths, and anything with a quote, are tried as assets first.
	if (Text.Contains(TEXT("'")) || (Text.StartsWith(TEXT("/")) && !Text.StartsWith(TEXT("/Script/"))))
	{
		// An asset that loads but isn't a class becomes null here and falls through to the lookup
		// by name.
		Class = dynamic_cast<UClass*>(FAssetFiles::LoadAsset(Text, nullptr, LOAD_NoWarn));
		if (!Class)
		{
			// "Class'/Script/Engine.Actor'" names a native class.
			Class = UClass::FindByName(FAssetFiles::NormalizeObjectPath(Text));
		}
	}
	else
	{
		Class = UClass::FindByName(Text);
	}
	if (!Class)
	{
		OutError = FString::Printf(TEXT("no class '%s'"), *Text);
		return false;
	}
	// SetObjectPropertyValue makes the same test but gives no message, so the check is made here
	// first to explain the failure.
	if (!Class->IsChildOf(GetMetaClass()))
	{
		OutError = FString::Printf(TEXT("class %s is not a %s"), *Class->GetName(), *GetMetaClass()->GetName());
		return false;
	}
	return SetObjectPropertyValue(Value, Class);
}

// Structs

UScriptStruct* FStructProperty::GetStruct() const
{
	// Without a getter or a cached struct the result stays null. ImportStruct reports that as an
	// error and ExportStruct writes null.
	if (!Struct && Getter)
	{
		Struct = Getter();
	}
	return Struct;
}

bool FStructProperty::ImportStruct(UScriptStruct* InStruct, void* Value, const nlohmann::json& Json,
								   const FPropertyImportContext& Context, FString& OutError)
{
	if (!InStruct)
	{
		OutError = TEXT("the struct is not reflected");
		return false;
	}
	// A type's own import hook gets the first try. False with a message is final; false with no
	// message means the hook doesn't handle this form, and the general object and array forms
	// below are tried.
	if (UScriptStruct::FImportJsonHook Hook = InStruct->GetImportHook())
	{
		FString HookError;
		if (Hook(Value, Json, HookError))
		{
			return true;
		}
		if (!HookError.IsEmpty())
		{
			OutError = HookError;
			return false;
		}
	}
	if (Json.is_object())
	{
		// Only the listed fields change: {"X": 1} leaves Y as it was. The JSON library keeps keys
		// sorted, so fields are set in key order rather than file order, and those before a
		// failing key stay set.
		for (auto It = Json.begin(); It != Json.end(); ++It)
		{
			FProperty* Field = InStruct->FindPropertyByName(FName(It.key().c_str()));
			if (!Field)
			{
				OutError = FString::Printf(TEXT("%s has no field '%s'"), *InStruct->GetName(), It.key().c_str());
				return false;
			}
			FString FieldError;
			if (!Field->ImportJson_InContainer(Value, It.value(), Context, FieldError))
			{
				OutError = Field->GetName() + TEXT(": ") + FieldError;
				return false;
			}
		}
		return true;
	}
	if (Json.is_array())
	{
		// An array fills the fields by position, in the iterator's order: [1, 2] sets the first
		// two and leaves the rest alone. Too many values are refused before anything is written.
		TArray<FProperty*> Fields;
		for (TFieldIterator<FProperty> It(InStruct); It; ++It)
		{
			Fields.Add(*It);
		}
		if (Json.size() > static_cast<size_t>(Fields.Num()))
		{
			OutError = FString::Printf(TEXT("%s has %d fields, got %d values"), *InStruct->GetName(), Fields.Num(),
									   static_cast<int32>(Json.size()));
			return false;
		}
		for (size_t I = 0; I < Json.size(); ++I)
		{
			FString FieldError;
			if (!Fields[static_cast<int32>(I)]->ImportJson_InContainer(Value, Json[I], Context, FieldError))
			{
				OutError = Fields[static_cast<int32>(I)]->GetName() + TEXT(": ") + FieldError;
				return false;
			}
		}
		return true;
	}
	return Mismatch(TEXT("an object or an array"), Json, OutError);
}

void FStructProperty::ExportStruct(UScriptStruct* InStruct, const void* Value, nlohmann::json& OutJson)
{
	if (!InStruct)
	{
		OutJson = nullptr;
		return;
	}
	// An export hook replaces the field-by-field output completely; unlike the import hook, it has
	// no way to decline.
	if (UScriptStruct::FExportJsonHook Hook = InStruct->GetExportHook())
	{
		Hook(Value, OutJson);
		return;
	}
	OutJson = nlohmann::json::object();
	for (TFieldIterator<FProperty> It(InStruct); It; ++It)
	{
		nlohmann::json Field;
		It->ExportJson_InContainer(Value, Field);
		OutJson[It->GetName().ToStdString()] = Field;
	}
}

bool FStructProperty::ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
									  FString& OutError) const
{
	return ImportStruct(GetStruct(), Value, Json, Context, OutError);
}

void FStructProperty::ExportJsonValue(const void* Value, nlohmann::json& OutJson) const
{
	ExportStruct(GetStruct(), Value, OutJson);
}

bool FStructProperty::Identical(const void* A, const void* B) const
{
	// The type's own comparison wins over comparing through reflection. When neither exists, the
	// structs count as different.
	if (ValueOps.Identical)
	{
		return ValueOps.Identical(A, B);
	}
	UScriptStruct* S = GetStruct();
	return S && S->CompareScriptStruct(A, B);
}

// Arrays

FArrayProperty::~FArrayProperty()
{
	// The array property owns the property that describes its elements.
	delete Inner;
}

bool FArrayProperty::ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
									 FString& OutError) const
{
	if (!Json.is_array())
	{
		return Mismatch(TEXT("an array"), Json, OutError);
	}
	// Checked before the array is touched, so an unsupported element type leaves its contents as
	// they were.
	if (!Inner || !ArrayOps.Resize)
	{
		OutError = TEXT("the array's element type cannot be imported");
		return false;
	}
	FScriptArrayHelper Helper(this, Value);
	// The array gets its new length before any element is read. If element 2 of 5 then fails, the
	// array has 5 elements, with 0 and 1 already imported.
	Helper.Resize(static_cast<int32>(Json.size()));
	// Resize reports no failure itself, so the length is compared. Otherwise the loop, which runs
	// to Helper.Num(), would silently drop the values that found no room.
	if (Helper.Num() != static_cast<int32>(Json.size()))
	{
		OutError = TEXT("the array's element type cannot be default-constructed");
		return false;
	}
	for (int32 I = 0; I < Helper.Num(); ++I)
	{
		FString ElementError;
		if (!Inner->ImportJsonValue(Helper.GetRawPtr(I), Json[static_cast<size_t>(I)], Context, ElementError))
		{
			// Each level adds its own part in front, so a nested error can read "Points: [2]: X:
			// expected a number, got a string".
			OutError = FString::Printf(TEXT("[%d]: %s"), I, *ElementError);
			return false;
		}
	}
	return true;
}

void FArrayProperty::ExportJsonValue(const void* Value, nlohmann::json& OutJson) const
{
	// Starting from an explicit array makes an empty one export as [] rather than null.
	OutJson = nlohmann::json::array();
	if (!Inner)
	{
		return;
	}
	FScriptArrayHelper Helper(this, Value);
	for (int32 I = 0; I < Helper.Num(); ++I)
	{
		nlohmann::json Element;
		Inner->ExportJsonValue(Helper.GetRawPtr(I), Element);
		OutJson.push_back(Element);
	}
}

// Maps, sets and other recorded-only members

bool FMapProperty::ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
								   FString& OutError) const
{
	// Fails for any input, null included, and leaves the member as it is.
	OutError = FString::Printf(TEXT("a %s member cannot be set from a file"), *GetCPPType());
	return false;
}

void FMapProperty::ExportJsonValue(const void* Value, nlohmann::json& OutJson) const
{
	// The null keeps the member's name visible in an exported object without showing its contents.
	OutJson = nullptr;
}

// Enums

UEnum* FEnumProperty::GetEnum() const
{
	// As with byte enums, only a successful lookup is cached, so an enum registered later can
	// still be found.
	if (!Enum && !EnumName.IsEmpty())
	{
		Enum = dynamic_cast<UEnum*>(StaticFindObject(UEnum::StaticClass(), nullptr, *EnumName));
	}
	return Enum;
}

int64 FEnumProperty::GetValue(const void* Value) const
{
	// bSigned decides how narrow storage is widened: the byte 0xFF becomes -1 when signed and 255
	// when not. The wrong choice would keep a negative enumerator from matching its name.
	switch (UnderlyingSize)
	{
		case 1:
			return bSigned ? static_cast<int64>(*static_cast<const int8*>(Value))
						   : static_cast<int64>(*static_cast<const uint8*>(Value));
		case 2:
			return bSigned ? static_cast<int64>(*static_cast<const int16*>(Value))
						   : static_cast<int64>(*static_cast<const uint16*>(Value));
		case 4:
			return bSigned ? static_cast<int64>(*static_cast<const int32*>(Value))
						   : static_cast<int64>(*static_cast<const uint32*>(Value));
		default:
			return *static_cast<const int64*>(Value);
	}
}

void FEnumProperty::SetValue(void* Value, int64 NewValue) const
{
	// Writing doesn't need bSigned, because the cast keeps the low bits either way: -1 in one byte
	// is stored as 0xFF, and GetValue turns it back into -1 for a signed enum.
	switch (UnderlyingSize)
	{
		case 1:
			*static_cast<uint8*>(Value) = static_cast<uint8>(NewValue);
			break;
		case 2:
			*static_cast<uint16*>(Value) = static_cast<uint16>(NewValue);
			break;
		case 4:
			*static_cast<uint32*>(Value) = static_cast<uint32>(NewValue);
			break;
		default:
			*static_cast<int64*>(Value) = NewValue;
			break;
	}
}

bool FEnumProperty::ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
									FString& OutError) const
{
	int64 Read = 0;
	// Read is written only once the name or number has been accepted, so a failed import leaves
	// the member unchanged.
	if (!ReadEnumValue(GetEnum(), Json, Read, OutError))
	{
		return false;
	}
	SetValue(Value, Read);
	return true;
}

void FEnumProperty::ExportJsonValue(const void* Value, nlohmann::json& OutJson) const
{
	const int64 V = GetValue(Value);
	if (UEnum* E = GetEnum())
	{
		// A value without an enumerator name has an empty string here and is exported as its
		// number.
		const FString Name = E->GetNameStringByValue(V);
		if (!Name.IsEmpty())
		{
			OutJson = Name.ToStdString();
			return;
		}
	}
	OutJson = V;
}

// Delegates

UFunction* FMulticastDelegateProperty::GetSignatureFunction() const
{
	// Builds the signature function's name from the delegate type's: FOnHit becomes
	// OnHit__DelegateSignature. Only a capital F is cut off. The search runs again on each call,
	// and the result is null when there is no such function.
	FString Name = SignatureName;
	if (Name.StartsWith(TEXT("F"), ESearchCase::CaseSensitive))
	{
		Name = Name.Mid(1);
	}
	return dynamic_cast<UFunction*>(
		StaticFindObject(UFunction::StaticClass(), nullptr, *(Name + TEXT("__DelegateSignature"))));
}

bool FMulticastDelegateProperty::ImportJsonValue(void* Value, const nlohmann::json& Json,
												 const FPropertyImportContext& Context, FString& OutError) const
{
	// Any input is refused and the existing bindings stay untouched.
	OutError = TEXT("delegates are bound in code, not set from a file");
	return false;
}

void FMulticastDelegateProperty::ExportJsonValue(const void* Value, nlohmann::json& OutJson) const
{
	// Bindings have no JSON form here, so null stands in whether or not anything is bound.
	OutJson = nullptr;
}
