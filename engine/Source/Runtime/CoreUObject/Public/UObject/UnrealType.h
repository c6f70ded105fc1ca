#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "UObject/Class.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

#include <nlohmann/json_fwd.hpp>

#include <cstring>
#include <limits>
#include <type_traits>

struct FPropertyImportContext;

/**
 * A reflected member of a struct or class (the engine's FField): not an object, owned by its struct. Known by name,
 * with metadata from UPROPERTY(meta=...) and Category.
 */
class COREUOBJECT_API FField
{
public:
	FField(FName InName) : NamePrivate(InName) {}
	virtual ~FField() = default;
	FField(const FField&) = delete;
	FField& operator=(const FField&) = delete;

	/// The member's name.
	FName GetFName() const { return NamePrivate; }
	/// The member's name as a string.
	FString GetName() const { return NamePrivate.ToString(); }
	/// The struct or class that declares it (null for the inner property of a container).
	UStruct* GetOwnerStruct() const { return OwnerStruct; }
	/// The declaring class, or null when the owner is not a class.
	UClass* GetOwnerClass() const;
	/// True when the metadata has Key.
	bool HasMetaData(const TCHAR* Key) const { return MetaData.Has(FName(Key)); }
	/// Metadata Key, or the empty string.
	const FString& GetMetaData(const TCHAR* Key) const { return MetaData.Get(FName(Key)); }
	/// Sets metadata.
	void SetMetaData(const TCHAR* Key, const FString& Value) { MetaData.Set(FName(Key), Value); }
	/// All metadata.
	const FMetaDataMap& GetMetaDataMap() const { return MetaData; }
	/// The property class's name without prefix, as the engine's FFieldClass names it ("IntProperty").
	virtual const TCHAR* GetClassName() const = 0;

	/// Internal: registration.
	void SetOwnerStruct(UStruct* Owner) { OwnerStruct = Owner; }

protected:
	FName NamePrivate;
	UStruct* OwnerStruct = nullptr;
	FMetaDataMap MetaData;
};

/// Type-erased life-cycle of one value of a property's C++ type.
struct FPropertyValueOps
{
	void (*Construct)(void* Dest) = nullptr;
	void (*Destruct)(void* Dest) = nullptr;
	void (*Copy)(void* Dest, const void* Src) = nullptr;
	/// Null when the type has no operator==.
	bool (*Identical)(const void* A, const void* B) = nullptr;
	int32 Size = 0;
	int32 Alignment = 1;
};

/**
 * A reflected property. Registered with an accessor from the containing object (or struct) to the member, so
 * private members work and no byte offsets are needed. The value-level functions take a pointer to the value
 * itself; the _InContainer forms take the object or struct that holds it. Bit-field booleans have no address:
 * ContainerPtrToValuePtr returns null for them, use FBoolProperty's container functions.
 */
class COREUOBJECT_API FProperty : public FField
{
public:
	/// From the containing object or struct to the member.
	using FAccessor = void* (*)(void* Container);

	FProperty(FName InName, EPropertyFlags InFlags) : FField(InName), PropertyFlags(InFlags) {}

	/// The specifier flags.
	EPropertyFlags PropertyFlags = CPF_None;
	/// Always 1: fixed-size array members are not reflected here.
	int32 ArrayDim = 1;

	/// The specifier flags (as PropertyFlags).
	EPropertyFlags GetPropertyFlags() const { return PropertyFlags; }
	/// True when any of Flags is set.
	bool HasAnyPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) != 0; }
	/// True when all of Flags are set.
	bool HasAllPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) == Flags; }
	/// Size of one value in bytes (0 for bit-field booleans).
	int32 GetSize() const { return ValueOps.Size; }
	/// Size of one element (the same as GetSize).
	int32 GetElementSize() const { return ValueOps.Size; }
	/// The C++ type as declared ("float", "TArray<TObjectPtr<UMaterialInterface>>").
	virtual FString GetCPPType() const { return CppType; }

	/// The member inside Container (an object or struct instance). Null for bit-field booleans.
	template <typename T = void>
	T* ContainerPtrToValuePtr(void* Container, int32 ArrayIndex = 0) const
	{
		return static_cast<T*>(ContainerToValue(Container));
	}
	/// Const form.
	template <typename T = void>
	const T* ContainerPtrToValuePtr(const void* Container, int32 ArrayIndex = 0) const
	{
		return static_cast<const T*>(ContainerToValue(const_cast<void*>(Container)));
	}

	/// Default-constructs a value in raw memory.
	void InitializeValue(void* Dest) const;
	/// Destroys a value.
	void DestroyValue(void* Dest) const;
	/// Copies one value (both constructed).
	void CopySingleValue(void* Dest, const void* Src) const;
	/// Copies the member from SrcContainer to DestContainer (bit-fields included).
	virtual void CopyCompleteValue_InContainer(void* DestContainer, const void* SrcContainer) const;
	/// True when the values compare equal (false when the type cannot be compared).
	virtual bool Identical(const void* A, const void* B) const;

	/// Sets the value from JSON. Never throws; on a mismatch returns false with OutError and leaves the value as is
	/// (arrays may be partly written).
	virtual bool ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
								 FString& OutError) const = 0;
	/// Writes the value as JSON (the form ImportJsonValue reads).
	virtual void ExportJsonValue(const void* Value, nlohmann::json& OutJson) const = 0;
	/// ImportJsonValue on the member inside Container.
	virtual bool ImportJson_InContainer(void* Container, const nlohmann::json& Json,
										const FPropertyImportContext& Context, FString& OutError) const;
	/// ExportJsonValue of the member inside Container.
	virtual void ExportJson_InContainer(const void* Container, nlohmann::json& OutJson) const;
	/// The member's value inside Container as compact JSON text, for dumps and test messages.
	FString ExportText_InContainer(const void* Container) const;

	/// Internal: registration.
	void SetAccessor(FAccessor InAccessor) { Accessor = InAccessor; }
	/// Internal: registration.
	void SetValueOps(const FPropertyValueOps& InOps) { ValueOps = InOps; }
	/// Internal: registration.
	void SetCPPType(const FString& InType) { CppType = InType; }

protected:
	void* ContainerToValue(void* Container) const
	{
		if (bNoAddress)
		{
			return nullptr;
		}
		return Accessor ? Accessor(Container) : Container;
	}

	FAccessor Accessor = nullptr;
	/// Set for bit-fields, which have no address.
	bool bNoAddress = false;
	FPropertyValueOps ValueOps;
	FString CppType;
};

/// A number of any width.
class COREUOBJECT_API FNumericProperty : public FProperty
{
public:
	using FProperty::FProperty;
	/// True for float and double.
	virtual bool IsFloatingPoint() const = 0;
	/// True for the integer widths.
	bool IsInteger() const { return !IsFloatingPoint(); }
	/// The enum of a byte property with TEnumAsByte, else null.
	virtual UEnum* GetIntPropertyEnum() const { return nullptr; }
	/// Writes an integer (converted to the property's type).
	virtual void SetIntPropertyValue(void* Value, int64 NewValue) const = 0;
	/// Writes a floating-point number (converted).
	virtual void SetFloatingPointPropertyValue(void* Value, double NewValue) const = 0;
	/// Reads as a signed integer.
	virtual int64 GetSignedIntPropertyValue(const void* Value) const = 0;
	/// Reads as a double.
	virtual double GetFloatingPointPropertyValue(const void* Value) const = 0;

	bool ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
						 FString& OutError) const override;
	void ExportJsonValue(const void* Value, nlohmann::json& OutJson) const override;

protected:
	/// Smallest and largest value of the type, for range checks of imported integers.
	virtual bool FitsInteger(int64 Value) const = 0;
};

/// Typed numeric property.
template <typename TCppType, const TCHAR* ClassName>
class TNumericPropertyBase : public FNumericProperty
{
public:
	using FNumericProperty::FNumericProperty;
	using TCppType_t = TCppType;

	const TCHAR* GetClassName() const override { return ClassName; }
	bool IsFloatingPoint() const override { return std::is_floating_point_v<TCppType>; }
	void SetIntPropertyValue(void* Value, int64 NewValue) const override
	{
		*static_cast<TCppType*>(Value) = static_cast<TCppType>(NewValue);
	}
	void SetFloatingPointPropertyValue(void* Value, double NewValue) const override
	{
		*static_cast<TCppType*>(Value) = static_cast<TCppType>(NewValue);
	}
	int64 GetSignedIntPropertyValue(const void* Value) const override
	{
		return static_cast<int64>(*static_cast<const TCppType*>(Value));
	}
	double GetFloatingPointPropertyValue(const void* Value) const override
	{
		return static_cast<double>(*static_cast<const TCppType*>(Value));
	}

	/// The value at Value.
	TCppType GetPropertyValue(const void* Value) const { return *static_cast<const TCppType*>(Value); }
	/// Sets the value at Value.
	void SetPropertyValue(void* Value, TCppType NewValue) const { *static_cast<TCppType*>(Value) = NewValue; }
	/// The member's value in Container.
	TCppType GetPropertyValue_InContainer(const void* Container) const
	{
		return GetPropertyValue(ContainerPtrToValuePtr<void>(Container));
	}
	/// Sets the member in Container.
	void SetPropertyValue_InContainer(void* Container, TCppType NewValue) const
	{
		SetPropertyValue(ContainerPtrToValuePtr<void>(Container), NewValue);
	}

protected:
	bool FitsInteger(int64 Value) const override
	{
		if constexpr (std::is_floating_point_v<TCppType>)
		{
			return true;
		}
		else if constexpr (std::is_same_v<TCppType, uint64>)
		{
			return Value >= 0;
		}
		else
		{
			return Value >= static_cast<int64>(std::numeric_limits<TCppType>::min()) &&
				   Value <= static_cast<int64>(std::numeric_limits<TCppType>::max());
		}
	}
};

namespace UE::CoreUObject::Private
{
	inline constexpr TCHAR Int8PropertyName[] = "Int8Property";
	inline constexpr TCHAR Int16PropertyName[] = "Int16Property";
	inline constexpr TCHAR IntPropertyName[] = "IntProperty";
	inline constexpr TCHAR Int64PropertyName[] = "Int64Property";
	inline constexpr TCHAR BytePropertyName[] = "ByteProperty";
	inline constexpr TCHAR UInt16PropertyName[] = "UInt16Property";
	inline constexpr TCHAR UInt32PropertyName[] = "UInt32Property";
	inline constexpr TCHAR UInt64PropertyName[] = "UInt64Property";
	inline constexpr TCHAR FloatPropertyName[] = "FloatProperty";
	inline constexpr TCHAR DoublePropertyName[] = "DoubleProperty";
} // namespace UE::CoreUObject::Private

/// int8.
class COREUOBJECT_API FInt8Property : public TNumericPropertyBase<int8, UE::CoreUObject::Private::Int8PropertyName>
{
public:
	using TNumericPropertyBase::TNumericPropertyBase;
};
/// int16.
class COREUOBJECT_API FInt16Property : public TNumericPropertyBase<int16, UE::CoreUObject::Private::Int16PropertyName>
{
public:
	using TNumericPropertyBase::TNumericPropertyBase;
};
/// int32.
class COREUOBJECT_API FIntProperty : public TNumericPropertyBase<int32, UE::CoreUObject::Private::IntPropertyName>
{
public:
	using TNumericPropertyBase::TNumericPropertyBase;
};
/// int64.
class COREUOBJECT_API FInt64Property : public TNumericPropertyBase<int64, UE::CoreUObject::Private::Int64PropertyName>
{
public:
	using TNumericPropertyBase::TNumericPropertyBase;
};
/// uint16.
class COREUOBJECT_API FUInt16Property
	: public TNumericPropertyBase<uint16, UE::CoreUObject::Private::UInt16PropertyName>
{
public:
	using TNumericPropertyBase::TNumericPropertyBase;
};
/// uint32 (not a bit-field).
class COREUOBJECT_API FUInt32Property
	: public TNumericPropertyBase<uint32, UE::CoreUObject::Private::UInt32PropertyName>
{
public:
	using TNumericPropertyBase::TNumericPropertyBase;
};
/// uint64.
class COREUOBJECT_API FUInt64Property
	: public TNumericPropertyBase<uint64, UE::CoreUObject::Private::UInt64PropertyName>
{
public:
	using TNumericPropertyBase::TNumericPropertyBase;
};
/// float.
class COREUOBJECT_API FFloatProperty : public TNumericPropertyBase<float, UE::CoreUObject::Private::FloatPropertyName>
{
public:
	using TNumericPropertyBase::TNumericPropertyBase;
};
/// double.
class COREUOBJECT_API FDoubleProperty
	: public TNumericPropertyBase<double, UE::CoreUObject::Private::DoublePropertyName>
{
public:
	using TNumericPropertyBase::TNumericPropertyBase;
};

/// uint8, optionally holding an enum (TEnumAsByte<E>): then it imports enumerator names too.
class COREUOBJECT_API FByteProperty : public TNumericPropertyBase<uint8, UE::CoreUObject::Private::BytePropertyName>
{
public:
	using TNumericPropertyBase::TNumericPropertyBase;
	/// The enum (resolved by name on first use), or null for a plain byte.
	UEnum* GetIntPropertyEnum() const override;
	/// Same as GetIntPropertyEnum (the engine's member is called Enum).
	UEnum* GetEnum() const { return GetIntPropertyEnum(); }
	bool ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
						 FString& OutError) const override;
	void ExportJsonValue(const void* Value, nlohmann::json& OutJson) const override;

	/// Internal: registration.
	void SetEnumName(const FString& Name) { EnumName = Name; }

private:
	FString EnumName;
	mutable UEnum* Enum = nullptr;
};

/**
 * A bool, either a plain bool member or a bit-field (`uint8 bFlag : 1`), which has no address and is read and
 * written through the getter and setter the header tool generated.
 */
class COREUOBJECT_API FBoolProperty : public FProperty
{
public:
	using FGetter = bool (*)(const void* Container);
	using FSetter = void (*)(void* Container, bool Value);

	using FProperty::FProperty;
	const TCHAR* GetClassName() const override { return TEXT("BoolProperty"); }

	/// True for a bit-field member.
	bool IsBitfield() const { return Getter != nullptr; }
	/// True for a plain bool (the engine's name).
	bool IsNativeBool() const { return Getter == nullptr; }
	/// The member's value in Container (bit-fields included).
	bool GetPropertyValue_InContainer(const void* Container) const;
	/// Sets the member in Container (bit-fields included).
	void SetPropertyValue_InContainer(void* Container, bool Value) const;
	/// The value of a plain bool at Value (not for bit-fields).
	bool GetPropertyValue(const void* Value) const { return *static_cast<const bool*>(Value); }
	/// Sets a plain bool at Value (not for bit-fields).
	void SetPropertyValue(void* Value, bool NewValue) const { *static_cast<bool*>(Value) = NewValue; }

	bool ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
						 FString& OutError) const override;
	void ExportJsonValue(const void* Value, nlohmann::json& OutJson) const override;
	bool ImportJson_InContainer(void* Container, const nlohmann::json& Json, const FPropertyImportContext& Context,
								FString& OutError) const override;
	void ExportJson_InContainer(const void* Container, nlohmann::json& OutJson) const override;
	void CopyCompleteValue_InContainer(void* DestContainer, const void* SrcContainer) const override;

	/// Internal: registration of a bit-field.
	void SetBitfieldAccessors(FGetter InGetter, FSetter InSetter)
	{
		Getter = InGetter;
		Setter = InSetter;
		bNoAddress = true;
	}

private:
	static bool ReadJsonBool(const nlohmann::json& Json, bool& OutValue, FString& OutError);
	FGetter Getter = nullptr;
	FSetter Setter = nullptr;
};

/// FName.
class COREUOBJECT_API FNameProperty : public FProperty
{
public:
	using FProperty::FProperty;
	const TCHAR* GetClassName() const override { return TEXT("NameProperty"); }
	bool ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
						 FString& OutError) const override;
	void ExportJsonValue(const void* Value, nlohmann::json& OutJson) const override;
	/// The member's value in Container.
	FName GetPropertyValue_InContainer(const void* Container) const
	{
		return *ContainerPtrToValuePtr<FName>(Container);
	}
};

/// FString.
class COREUOBJECT_API FStrProperty : public FProperty
{
public:
	using FProperty::FProperty;
	const TCHAR* GetClassName() const override { return TEXT("StrProperty"); }
	bool ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
						 FString& OutError) const override;
	void ExportJsonValue(const void* Value, nlohmann::json& OutJson) const override;
	/// The member's value in Container.
	FString GetPropertyValue_InContainer(const void* Container) const
	{
		return *ContainerPtrToValuePtr<FString>(Container);
	}
};

/// FText.
class COREUOBJECT_API FTextProperty : public FProperty
{
public:
	using FProperty::FProperty;
	const TCHAR* GetClassName() const override { return TEXT("TextProperty"); }
	bool ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
						 FString& OutError) const override;
	void ExportJsonValue(const void* Value, nlohmann::json& OutJson) const override;
};

/**
 * The base of every property that refers to an object: the value is read and written as a UObject* whatever the
 * member's pointer type (T*, TObjectPtr<T>, TSubclassOf<T> are all one pointer). PropertyClass is resolved by name
 * on first use so that registration never needs the class to be complete.
 */
class COREUOBJECT_API FObjectPropertyBase : public FProperty
{
public:
	using FProperty::FProperty;
	/// The class the member points at (UObject when unknown).
	UClass* GetPropertyClass() const;
	/// The object referenced by the value at Value.
	virtual UObject* GetObjectPropertyValue(const void* Value) const;
	/// Sets the value at Value. The object must be a PropertyClass (or null); others are refused with false.
	virtual bool SetObjectPropertyValue(void* Value, UObject* Object) const;
	/// The object referenced by the member in Container.
	UObject* GetObjectPropertyValue_InContainer(const void* Container) const
	{
		return GetObjectPropertyValue(ContainerPtrToValuePtr<void>(Container));
	}
	/// Sets the member in Container (see SetObjectPropertyValue).
	bool SetObjectPropertyValue_InContainer(void* Container, UObject* Object) const
	{
		return SetObjectPropertyValue(ContainerPtrToValuePtr<void>(Container), Object);
	}

	bool ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
						 FString& OutError) const override;
	void ExportJsonValue(const void* Value, nlohmann::json& OutJson) const override;

	/// Internal: registration.
	void SetPropertyClassName(const FString& Name) { PropertyClassName = Name; }

protected:
	/// Resolves an imported string to an object (asset path, else the context's resolver).
	bool ResolveObjectReference(const nlohmann::json& Json, const FPropertyImportContext& Context, UObject*& OutObject,
								FString& OutError) const;

	FString PropertyClassName;
	mutable UClass* PropertyClass = nullptr;
};

/// T* or TObjectPtr<T>.
class COREUOBJECT_API FObjectProperty : public FObjectPropertyBase
{
public:
	using FObjectPropertyBase::FObjectPropertyBase;
	const TCHAR* GetClassName() const override { return TEXT("ObjectProperty"); }
};

/// TWeakObjectPtr<T>.
class COREUOBJECT_API FWeakObjectProperty : public FObjectPropertyBase
{
public:
	using FObjectPropertyBase::FObjectPropertyBase;
	const TCHAR* GetClassName() const override { return TEXT("WeakObjectProperty"); }
	UObject* GetObjectPropertyValue(const void* Value) const override;
	bool SetObjectPropertyValue(void* Value, UObject* Object) const override;
};

/// TSoftObjectPtr<T>: imports and exports the path; reading the object loads nothing.
class COREUOBJECT_API FSoftObjectProperty : public FObjectPropertyBase
{
public:
	using FObjectPropertyBase::FObjectPropertyBase;
	const TCHAR* GetClassName() const override { return TEXT("SoftObjectProperty"); }
	UObject* GetObjectPropertyValue(const void* Value) const override;
	bool SetObjectPropertyValue(void* Value, UObject* Object) const override;
	bool ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
						 FString& OutError) const override;
	void ExportJsonValue(const void* Value, nlohmann::json& OutJson) const override;
};

/// UClass* or TSubclassOf<T>: the value must be MetaClass or a subclass. Imports a class name or script path.
class COREUOBJECT_API FClassProperty : public FObjectProperty
{
public:
	using FObjectProperty::FObjectProperty;
	const TCHAR* GetClassName() const override { return TEXT("ClassProperty"); }
	/// The class the value must derive from (UObject when unknown).
	UClass* GetMetaClass() const;
	bool SetObjectPropertyValue(void* Value, UObject* Object) const override;
	bool ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
						 FString& OutError) const override;

	/// Internal: registration.
	void SetMetaClassName(const FString& Name) { MetaClassName = Name; }

private:
	FString MetaClassName;
	mutable UClass* MetaClass = nullptr;
};

/// TSoftClassPtr<T>.
class COREUOBJECT_API FSoftClassProperty : public FSoftObjectProperty
{
public:
	using FSoftObjectProperty::FSoftObjectProperty;
	const TCHAR* GetClassName() const override { return TEXT("SoftClassProperty"); }
};

/// A struct member: a USTRUCT or a core math struct. Imports {"Field": value} objects or [a, b, c] arrays (fields
/// in registration order: X, Y, Z; Pitch, Yaw, Roll; R, G, B, A).
class COREUOBJECT_API FStructProperty : public FProperty
{
public:
	using FStructGetter = UScriptStruct* (*)();
	using FProperty::FProperty;
	const TCHAR* GetClassName() const override { return TEXT("StructProperty"); }
	/// The struct (resolved on first use).
	UScriptStruct* GetStruct() const;
	bool ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
						 FString& OutError) const override;
	void ExportJsonValue(const void* Value, nlohmann::json& OutJson) const override;
	bool Identical(const void* A, const void* B) const override;

	/// Internal: registration.
	void SetStructGetter(FStructGetter InGetter) { Getter = InGetter; }

	/// Imports a JSON object or array into an instance of Struct (shared with assets and the level loader).
	static bool ImportStruct(UScriptStruct* Struct, void* Value, const nlohmann::json& Json,
							 const FPropertyImportContext& Context, FString& OutError);
	/// Exports an instance of Struct as a JSON object.
	static void ExportStruct(UScriptStruct* Struct, const void* Value, nlohmann::json& OutJson);

private:
	FStructGetter Getter = nullptr;
	mutable UScriptStruct* Struct = nullptr;
};

/// Type-erased access to a TArray of any element type.
struct FScriptArrayOps
{
	int32 (*Num)(const void* Array) = nullptr;
	void (*Resize)(void* Array, int32 NewNum) = nullptr;
	void* (*GetElement)(void* Array, int32 Index) = nullptr;
};

/// TArray<T>: the Inner property describes one element. Imports JSON arrays element by element.
class COREUOBJECT_API FArrayProperty : public FProperty
{
public:
	using FProperty::FProperty;
	~FArrayProperty() override;
	const TCHAR* GetClassName() const override { return TEXT("ArrayProperty"); }
	/// The element property (its accessor is the identity: its container is the element).
	FProperty* Inner = nullptr;
	bool ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
						 FString& OutError) const override;
	void ExportJsonValue(const void* Value, nlohmann::json& OutJson) const override;
	/// Internal: registration.
	void SetArrayOps(const FScriptArrayOps& InOps) { ArrayOps = InOps; }
	/// The array operations.
	const FScriptArrayOps& GetArrayOps() const { return ArrayOps; }

private:
	FScriptArrayOps ArrayOps;
};

/// Element access to an array value through its property (the engine's FScriptArrayHelper).
class COREUOBJECT_API FScriptArrayHelper
{
public:
	/// Property is the array property; ArrayValue points at the TArray.
	FScriptArrayHelper(const FArrayProperty* InProperty, const void* InArrayValue)
		: Property(InProperty), Array(const_cast<void*>(InArrayValue))
	{
	}
	/// Number of elements.
	int32 Num() const { return Property->GetArrayOps().Num(Array); }
	/// True when Index is in range.
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	/// The element at Index.
	uint8* GetRawPtr(int32 Index = 0) const
	{
		return static_cast<uint8*>(Property->GetArrayOps().GetElement(Array, Index));
	}
	/// Grows or shrinks to NewNum (new elements default-constructed).
	void Resize(int32 NewNum) const { Property->GetArrayOps().Resize(Array, NewNum); }
	/// Appends one default element; returns its index.
	int32 AddValue() const
	{
		const int32 Index = Num();
		Resize(Index + 1);
		return Index;
	}
	/// Removes every element.
	void EmptyValues() const { Resize(0); }

private:
	const FArrayProperty* Property;
	void* Array;
};

/// TMap: recorded with its type; values cannot be imported from files.
class COREUOBJECT_API FMapProperty : public FProperty
{
public:
	using FProperty::FProperty;
	const TCHAR* GetClassName() const override { return TEXT("MapProperty"); }
	bool ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
						 FString& OutError) const override;
	void ExportJsonValue(const void* Value, nlohmann::json& OutJson) const override;
};

/// TSet: recorded with its type; values cannot be imported from files.
class COREUOBJECT_API FSetProperty : public FMapProperty
{
public:
	using FMapProperty::FMapProperty;
	const TCHAR* GetClassName() const override { return TEXT("SetProperty"); }
};

/// A reflected member of a type the layer has no property for (recorded with its C++ type only).
class COREUOBJECT_API FOpaqueProperty : public FMapProperty
{
public:
	using FMapProperty::FMapProperty;
	const TCHAR* GetClassName() const override { return TEXT("OpaqueProperty"); }
};

/// An enum class member (with its underlying integer type). Imports "Value", "EEnum::Value" or a number.
class COREUOBJECT_API FEnumProperty : public FProperty
{
public:
	using FProperty::FProperty;
	const TCHAR* GetClassName() const override { return TEXT("EnumProperty"); }
	/// The enum (resolved by name on first use; null when the enum is not reflected).
	UEnum* GetEnum() const;
	/// The value at Value as an integer.
	int64 GetValue(const void* Value) const;
	/// Writes an integer to the value at Value.
	void SetValue(void* Value, int64 NewValue) const;
	bool ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
						 FString& OutError) const override;
	void ExportJsonValue(const void* Value, nlohmann::json& OutJson) const override;

	/// Internal: registration.
	void SetEnumInfo(const FString& InEnumName, int32 InUnderlyingSize, bool bInSigned)
	{
		EnumName = InEnumName;
		UnderlyingSize = InUnderlyingSize;
		bSigned = bInSigned;
	}

private:
	FString EnumName;
	int32 UnderlyingSize = 1;
	bool bSigned = false;
	mutable UEnum* Enum = nullptr;
};

/// A dynamic (multicast) delegate member: records its signature's type name; bindings are made in code.
class COREUOBJECT_API FMulticastDelegateProperty : public FProperty
{
public:
	using FProperty::FProperty;
	const TCHAR* GetClassName() const override { return TEXT("MulticastDelegateProperty"); }
	/// The delegate type as declared ("FOnHealthChanged").
	FString SignatureName;
	/// The signature function ("OnHealthChanged__DelegateSignature"), or null when not registered.
	UFunction* GetSignatureFunction() const;
	bool ImportJsonValue(void* Value, const nlohmann::json& Json, const FPropertyImportContext& Context,
						 FString& OutError) const override;
	void ExportJsonValue(const void* Value, nlohmann::json& OutJson) const override;
};

/// A dynamic single-cast delegate member.
class COREUOBJECT_API FDelegateProperty : public FMulticastDelegateProperty
{
public:
	using FMulticastDelegateProperty::FMulticastDelegateProperty;
	const TCHAR* GetClassName() const override { return TEXT("DelegateProperty"); }
};

/// The field as a T (FObjectProperty, FStructProperty, ...), or null.
template <typename T>
T* CastField(FField* Field)
{
	return dynamic_cast<T*>(Field);
}

/// Const CastField.
template <typename T>
const T* CastField(const FField* Field)
{
	return dynamic_cast<const T*>(Field);
}

/// CastField that checks.
template <typename T>
T* CastFieldChecked(FField* Field)
{
	T* Result = dynamic_cast<T*>(Field);
	check(Result);
	return Result;
}

/**
 * Iterates the properties (TFieldIterator<FProperty>) or functions (TFieldIterator<UFunction>) of a struct: its own
 * in declaration order, then each base's. TFieldIterator<FObjectProperty> and the like skip other kinds.
 */
template <class T>
class TFieldIterator
{
public:
	explicit TFieldIterator(const UStruct* InStruct,
							EFieldIteratorFlags::SuperClassFlags SuperFlags = EFieldIteratorFlags::IncludeSuper)
		: Struct(InStruct), bIncludeSuper(SuperFlags == EFieldIteratorFlags::IncludeSuper)
	{
		Settle();
	}

	explicit operator bool() const { return Struct != nullptr; }
	bool operator!() const { return Struct == nullptr; }
	TFieldIterator& operator++()
	{
		++Index;
		Settle();
		return *this;
	}
	T* operator*() const { return Current; }
	T* operator->() const { return Current; }

private:
	int32 CountOf(const UStruct* S) const
	{
		if constexpr (std::is_base_of_v<UFunction, T>)
		{
			const UClass* C = dynamic_cast<const UClass*>(S);
			return C ? C->GetOwnFunctions().Num() : 0;
		}
		else
		{
			return S->GetOwnProperties().Num();
		}
	}
	T* At(const UStruct* S, int32 I) const
	{
		if constexpr (std::is_base_of_v<UFunction, T>)
		{
			return dynamic_cast<T*>(static_cast<const UClass*>(S)->GetOwnFunctions()[I]);
		}
		else
		{
			return dynamic_cast<T*>(S->GetOwnProperties()[I]);
		}
	}
	void Settle()
	{
		Current = nullptr;
		while (Struct)
		{
			while (Index < CountOf(Struct))
			{
				if (T* Candidate = At(Struct, Index))
				{
					Current = Candidate;
					return;
				}
				++Index;
			}
			Struct = bIncludeSuper ? Struct->GetSuperStruct() : nullptr;
			Index = 0;
		}
	}

	const UStruct* Struct = nullptr;
	bool bIncludeSuper = true;
	int32 Index = 0;
	T* Current = nullptr;
};

/// The property named Name on Owner or its bases as a T, or null (also when it is another kind).
template <typename T>
T* FindFProperty(const UStruct* Owner, FName Name)
{
	return Owner ? CastField<T>(Owner->FindPropertyByName(Name)) : nullptr;
}

/// FindFProperty with a "Class:Property" path is not supported; the name form only.
template <typename T>
T* FindFProperty(const UStruct* Owner, const TCHAR* Name)
{
	return FindFProperty<T>(Owner, FName(Name));
}
