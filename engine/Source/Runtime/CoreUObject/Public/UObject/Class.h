#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Math/MathFwd.h"
#include "UObject/NameTypes.h"
#include "UObject/Object.h"

#include <nlohmann/json_fwd.hpp>

class FProperty;
class FText;

/// One metadata entry of a reflected type, property or enumerator (UPROPERTY(meta=(ClampMin="0")), Category, ...).
struct FMetaDataEntry
{
	FName Key;
	FString Value;
};

/// Metadata of a reflected field: keys compare without case. The engine keeps it in editor builds only; here always.
class COREUOBJECT_API FMetaDataMap
{
public:
	/// True when Key is present.
	bool Has(FName Key) const;
	/// The value of Key, or the empty string.
	const FString& Get(FName Key) const;
	/// Sets (or replaces) Key.
	void Set(FName Key, const FString& Value);
	/// All entries in the order they were set.
	const TArray<FMetaDataEntry>& GetEntries() const { return Entries; }

private:
	TArray<FMetaDataEntry> Entries;
};

/// A reflected type member of the object graph: the base of structs, classes, enums and functions.
class COREUOBJECT_API UField : public UObject
{
public:
	using Super = UObject;
	/// The reflected class of UField.
	static UClass* StaticClass();

	/// True when the metadata has Key.
	bool HasMetaData(const TCHAR* Key) const { return MetaData.Has(FName(Key)); }
	/// The metadata value of Key, or the empty string.
	const FString& GetMetaData(const TCHAR* Key) const { return MetaData.Get(FName(Key)); }
	/// Sets a metadata value.
	void SetMetaData(const TCHAR* Key, const TCHAR* Value) { MetaData.Set(FName(Key), FString(Value)); }
	/// All metadata.
	const FMetaDataMap& GetMetaDataMap() const { return MetaData; }

	/// The package "/Script/Module" a native type was registered in.
	UPackage* GetTypePackage() const { return GetOutermost(); }

protected:
	FMetaDataMap MetaData;
};

/// Options of TFieldIterator.
namespace EFieldIteratorFlags
{
	enum SuperClassFlags
	{
		ExcludeSuper = 0,
		IncludeSuper
	};
}

/**
 * A reflected aggregate: a struct, a class or a function. Holds its own properties in declaration order and a super
 * struct; lookups by name search the bases too.
 */
class COREUOBJECT_API UStruct : public UField
{
public:
	using Super = UField;
	/// The reflected class of UStruct.
	static UClass* StaticClass();
	~UStruct() override;

	/// The parent struct or class, or null.
	UStruct* GetSuperStruct() const { return SuperStruct; }
	/// Sets the parent.
	void SetSuperStruct(UStruct* NewSuper) { SuperStruct = NewSuper; }
	/// True when this is Other or derives from it. O(depth).
	bool IsChildOf(const UStruct* Other) const;
	/// Typed IsChildOf.
	template <class T>
	bool IsChildOf() const
	{
		return IsChildOf(T::StaticClass());
	}

	/// The property named Name declared here or in a base (the nearest wins). Case-insensitive. O(properties).
	FProperty* FindPropertyByName(FName Name) const;
	/// Properties declared by this struct itself, in declaration order.
	const TArray<FProperty*>& GetOwnProperties() const { return OwnProperties; }
	/// Adds a property (registration only); the struct owns it.
	void AddProperty(FProperty* Property);
	/// Size in bytes of an instance.
	int32 GetStructureSize() const { return StructureSize; }
	/// Alignment in bytes of an instance.
	int32 GetMinAlignment() const { return MinAlignment; }

	/// Internal: size and alignment set at registration.
	void SetStructureSize(int32 Size, int32 Alignment)
	{
		StructureSize = Size;
		MinAlignment = Alignment;
	}

protected:
	UStruct* SuperStruct = nullptr;
	TArray<FProperty*> OwnProperties;
	int32 StructureSize = 0;
	int32 MinAlignment = 1;
};

/**
 * A reflected USTRUCT or core math struct. Knows how to make, copy and destroy instances so that struct properties
 * and arrays of structs work without knowing the C++ type.
 */
class COREUOBJECT_API UScriptStruct : public UStruct
{
public:
	using Super = UStruct;
	/// The reflected class of UScriptStruct.
	static UClass* StaticClass();

	/// Type-erased operations on instances, filled at registration.
	struct FCppOps
	{
		void (*Construct)(void* Dest) = nullptr;
		void (*Destruct)(void* Dest) = nullptr;
		void (*Copy)(void* Dest, const void* Src) = nullptr;
		bool (*Identical)(const void* A, const void* B) = nullptr;
	};
	/// Optional custom reader for structs whose members are not plain fields (FTransform, FQuat from a rotator):
	/// returns false with OutError when the JSON does not fit. When it declines (returns false with an empty
	/// error) the field-by-field import runs.
	using FImportJsonHook = bool (*)(void* Value, const nlohmann::json& Json, FString& OutError);
	/// Optional custom writer for dumps.
	using FExportJsonHook = void (*)(const void* Value, nlohmann::json& OutJson);

	/// Default-constructs an instance at Dest (raw memory of GetStructureSize bytes).
	void InitializeStruct(void* Dest, int32 ArrayDim = 1) const;
	/// Destroys the instance at Dest.
	void DestroyStruct(void* Dest, int32 ArrayDim = 1) const;
	/// Copy-assigns Src to Dest (both constructed).
	void CopyScriptStruct(void* Dest, const void* Src, int32 ArrayDim = 1) const;
	/// True when the instances compare equal (operator== when the type has one, else field by field).
	bool CompareScriptStruct(const void* A, const void* B) const;

	/// Internal: registration.
	void SetCppOps(const FCppOps& InOps) { Ops = InOps; }
	/// Internal: registration.
	void SetJsonHooks(FImportJsonHook Import, FExportJsonHook Export)
	{
		ImportHook = Import;
		ExportHook = Export;
	}
	/// The custom reader, or null.
	FImportJsonHook GetImportHook() const { return ImportHook; }
	/// The custom writer, or null.
	FExportJsonHook GetExportHook() const { return ExportHook; }

private:
	FCppOps Ops;
	FImportJsonHook ImportHook = nullptr;
	FExportJsonHook ExportHook = nullptr;
};

/// One parameter (or the return value) of a reflected function, as the header declared it.
struct FFunctionParam
{
	/// Parameter name ("ReturnValue" for the return value).
	FName Name;
	/// The C++ type as written in the header ("const FVector&").
	FString CPPType;
	/// CPF_Parm plus CPF_OutParm / CPF_ReturnParm / CPF_ConstParm / CPF_ReferenceParm.
	EPropertyFlags PropertyFlags = CPF_None;
};

/**
 * A reflected UFUNCTION (or a dynamic delegate's signature): name, flags, parameters as text, and a call thunk that
 * takes a parameter block laid out as a struct of the parameters in order followed by the return value.
 */
class COREUOBJECT_API UFunction : public UStruct
{
public:
	using Super = UStruct;
	/// The reflected class of UFunction.
	static UClass* StaticClass();

	/// The thunk type: calls the function on Context with the parameter block.
	using FNativeInvoker = void (*)(UObject* Context, void* Parms);

	/// The function's flags.
	EFunctionFlags FunctionFlags = FUNC_None;

	/// True when any of Flags is set.
	bool HasAnyFunctionFlags(EFunctionFlags Flags) const { return (FunctionFlags & Flags) != 0; }
	/// True when all of Flags are set.
	bool HasAllFunctionFlags(EFunctionFlags Flags) const { return (FunctionFlags & Flags) == Flags; }
	/// The class that declares the function (null for delegate signatures).
	UClass* GetOwnerClass() const;
	/// Parameters in order, then the return value when there is one.
	const TArray<FFunctionParam>& GetParams() const { return Params; }
	/// Number of parameters including the return value.
	int32 NumParms() const { return Params.Num(); }
	/// The return value's C++ type, or the empty string for void.
	FString GetReturnCPPType() const;
	/// Calls the function on Context (see FNativeInvoker). Logs and does nothing without a thunk.
	void Invoke(UObject* Context, void* Parms) const;

	/// Internal: registration.
	void SetParams(TArray<FFunctionParam> InParams) { Params = MoveTemp(InParams); }
	/// Internal: registration.
	void SetInvoker(FNativeInvoker InInvoker) { Invoker = InInvoker; }

private:
	TArray<FFunctionParam> Params;
	FNativeInvoker Invoker = nullptr;
};

/**
 * A reflected class. GetName() has no type prefix ("Actor" for AActor). The class default object is made on the
 * first GetDefaultObject() call with the class's own constructor, outer the transient package, no world.
 */
class COREUOBJECT_API UClass : public UStruct
{
public:
	using Super = UStruct;
	/// The reflected class of UClass.
	static UClass* StaticClass();

	/// Makes a new, uninitialised-by-reflection instance (runs the C++ constructors). Null for abstract C++ classes.
	using FClassConstructor = UObject* (*)();

	/// Class flags (CLASS_Abstract, CLASS_Config, ...).
	EClassFlags ClassFlags = CLASS_None;
	/// The config file name of UCLASS(config=Name) ("Engine"), inherited from the parent class; NAME_None otherwise.
	FName ClassConfigName;
	/// The C++ constructor thunk (null when the C++ class is abstract).
	FClassConstructor ClassConstructor = nullptr;
	/// Running count used by MakeUniqueObjectName for "Name_N" suffixes.
	int32 ClassUnique = 0;

	/// The parent class, or null for UObject.
	UClass* GetSuperClass() const { return static_cast<UClass*>(SuperStruct); }
	/// True when any of Flags is set.
	bool HasAnyClassFlags(EClassFlags Flags) const { return (ClassFlags & Flags) != 0; }
	/// True when all of Flags are set.
	bool HasAllClassFlags(EClassFlags Flags) const { return (ClassFlags & Flags) == Flags; }
	/// The config name (see ClassConfigName).
	FName GetConfigName() const { return ClassConfigName; }

	/// The class default object, created on the first call when bCreateIfNeeded. Null for abstract C++ classes
	/// (pure virtual functions), which cannot be instantiated.
	UObject* GetDefaultObject(bool bCreateIfNeeded = true) const;
	/// Typed GetDefaultObject.
	template <class T>
	T* GetDefaultObject() const
	{
		return static_cast<T*>(GetDefaultObject());
	}

	/// The reflected function Name declared here (or in a base when IncludeSuper). Case-insensitive.
	UFunction* FindFunctionByName(FName Name, bool bIncludeSuper = true) const;
	/// Functions declared by this class, in declaration order.
	const TArray<UFunction*>& GetOwnFunctions() const { return OwnFunctions; }
	/// Internal: registration.
	void AddFunction(UFunction* Function) { OwnFunctions.Add(Function); }

	/// A registered class by its reflected name ("Actor", "TKVBaseActor"), ignoring case; also accepts the prefixed
	/// C++ name ("AActor") and a script path ("/Script/Engine.Actor"). Null when unknown. O(classes).
	static UClass* FindByName(const FString& Name);
	/// Every registered class in registration order.
	static const TArray<UClass*>& GetAllClasses();

	/// "A" for actors, "U" for other objects, as the C++ name starts.
	FString GetPrefixCPP() const;

private:
	friend struct FObjectArenaInternals;
	TArray<UFunction*> OwnFunctions;
	mutable UObject* ClassDefaultObject = nullptr;
	mutable bool bCreatingDefaultObject = false;
};

/**
 * A reflected UENUM: enumerator names with their values and metadata. Names are stored in full ("EMode::Fast" for
 * enum classes and namespaced enums, "Fast" for plain ones); the "String" getters return the short name. As in the
 * engine, a hidden "<Enum>_MAX" entry one above the largest value closes the list.
 */
class COREUOBJECT_API UEnum : public UField
{
public:
	using Super = UField;
	/// The reflected class of UEnum.
	static UClass* StaticClass();

	enum class ECppForm : uint8
	{
		Regular,
		Namespaced,
		EnumClass
	};

	/// Flags of GetValueByName.
	enum class EGetByNameFlags : uint8
	{
		None = 0,
		ErrorIfNotFound = 1,
		CaseSensitive = 2
	};

	/// Number of entries including the _MAX entry.
	int32 NumEnums() const { return Names.Num(); }
	/// The full name of entry Index ("EMode::Fast"), NAME_None when out of range.
	FName GetNameByIndex(int32 Index) const;
	/// The short name of entry Index ("Fast").
	FString GetNameStringByIndex(int32 Index) const;
	/// The value of entry Index, INDEX_NONE when out of range.
	int64 GetValueByIndex(int32 Index) const;
	/// The entry index of Value, INDEX_NONE when absent.
	int32 GetIndexByValue(int64 Value) const;
	/// The entry index of a full or short name (case-insensitive), INDEX_NONE when absent.
	int32 GetIndexByName(FName Name, EGetByNameFlags Flags = EGetByNameFlags::None) const;
	/// The full name of Value, NAME_None when absent.
	FName GetNameByValue(int64 Value) const;
	/// The short name of Value, the empty string when absent.
	FString GetNameStringByValue(int64 Value) const;
	/// The value of a full or short name ("Fast" or "EMode::Fast"), INDEX_NONE when absent.
	int64 GetValueByName(FName Name, EGetByNameFlags Flags = EGetByNameFlags::None) const;
	/// Same as GetValueByName.
	int64 GetValueByNameString(const FString& Name, EGetByNameFlags Flags = EGetByNameFlags::None) const;
	/// UMETA(DisplayName) of Value, else its short name.
	FText GetDisplayNameTextByValue(int64 Value) const;
	/// UMETA(DisplayName) of entry Index, else its short name.
	FText GetDisplayNameTextByIndex(int32 Index) const;
	/// Display name of Index as a string.
	FString GetDisplayNameStringByIndex(int32 Index) const;
	/// The largest value of the entries, the _MAX entry included.
	int64 GetMaxEnumValue() const;
	/// True when some entry has Value.
	bool IsValidEnumValue(int64 Value) const { return GetIndexByValue(Value) != INDEX_NONE; }
	/// Metadata Key of entry Index (UMETA), or the empty string.
	FString GetMetaData(const TCHAR* Key, int32 Index = INDEX_NONE) const;
	/// True when entry Index has UMETA Key.
	bool HasMetaData(const TCHAR* Key, int32 Index = INDEX_NONE) const;
	/// How the names are spelled.
	ECppForm GetCppForm() const { return CppForm; }
	/// The C++ type ("EMode", "EComponentMobility::Type").
	const FString& CppType() const { return CppTypeName; }

	/// The full name of an enum value ("EMode::Fast").
	template <typename TEnum>
	static FString GetValueAsString(const TEnum Value)
	{
		return GetValueAsName(Value).ToString();
	}
	/// The full name of an enum value as a name ("EMode::Fast"); the short one is GetNameStringByValue's.
	template <typename TEnum>
	static FName GetValueAsName(const TEnum Value)
	{
		return StaticEnum<TEnum>()->GetNameByValue(static_cast<int64>(Value));
	}

	/// Internal: registration.
	void SetEnums(const FString& InCppType, ECppForm InForm, TArray<FName> InNames, TArray<int64> InValues,
				  TArray<TArray<FMetaDataEntry>> InMeta);

private:
	FString CppTypeName;
	ECppForm CppForm = ECppForm::Regular;
	TArray<FName> Names;
	TArray<int64> Values;
	TArray<TArray<FMetaDataEntry>> EntryMeta;
};

/// The reflected struct of a core math type: TBaseStructure<FVector>::Get(). Specialised below for the core structs.
template <typename T>
struct TBaseStructure;

#define DUSKVALE_DECLARE_BASE_STRUCTURE(Type)                                                                          \
	template <>                                                                                                        \
	struct COREUOBJECT_API TBaseStructure<Type>                                                                        \
	{                                                                                                                  \
		static UScriptStruct* Get();                                                                                   \
	};

DUSKVALE_DECLARE_BASE_STRUCTURE(FVector)
DUSKVALE_DECLARE_BASE_STRUCTURE(FVector3f)
DUSKVALE_DECLARE_BASE_STRUCTURE(FVector2D)
DUSKVALE_DECLARE_BASE_STRUCTURE(FVector4)
DUSKVALE_DECLARE_BASE_STRUCTURE(FRotator)
DUSKVALE_DECLARE_BASE_STRUCTURE(FQuat)
DUSKVALE_DECLARE_BASE_STRUCTURE(FTransform)
DUSKVALE_DECLARE_BASE_STRUCTURE(FBox)
DUSKVALE_DECLARE_BASE_STRUCTURE(FIntPoint)
DUSKVALE_DECLARE_BASE_STRUCTURE(FIntVector)
DUSKVALE_DECLARE_BASE_STRUCTURE(FLinearColor)
DUSKVALE_DECLARE_BASE_STRUCTURE(FColor)

/// The reflected struct of a USTRUCT type (T::StaticStruct()) or core struct (TBaseStructure).
template <typename T>
UScriptStruct* StaticStruct()
{
	if constexpr (requires { T::StaticStruct(); })
	{
		return T::StaticStruct();
	}
	else
	{
		return TBaseStructure<T>::Get();
	}
}
