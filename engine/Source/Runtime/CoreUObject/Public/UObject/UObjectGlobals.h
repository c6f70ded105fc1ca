#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

class UObject;
class UClass;
class UPackage;
class UPackageMap;
class FObjectInstancingGraph;

/// The package that holds objects made without an outer and every class default object ("/Engine/Transient").
COREUOBJECT_API UPackage* GetTransientPackage();

namespace UE::CoreUObject::Private
{
	/// GetTransientPackage as a UObject, for default arguments in headers where UPackage is incomplete.
	COREUOBJECT_API UObject* GetTransientOuter();
	/// The class default object of Class (created on first use). Null for classes that cannot be instantiated.
	COREUOBJECT_API UObject* GetDefaultObjectOf(UClass* Class);
	/// True when Object's class is Class or a subclass of it; null-safe.
	COREUOBJECT_API bool IsObjectA(const UObject* Object, const UClass* Class);
	/// True when Class is Base or derives from it; false for null.
	COREUOBJECT_API bool ClassIsChildOf(const UClass* Class, const UClass* Base);
	/// Logs that NewObject was asked for a class that is not the requested type.
	COREUOBJECT_API void ReportWrongNewObjectClass(const UClass* Class, const UClass* Expected);
} // namespace UE::CoreUObject::Private

/// Everything NewObject hands to the construction of one object.
struct FStaticConstructObjectParameters
{
	/// The class to create; must not be abstract.
	const UClass* Class = nullptr;
	/// The outer; null means the transient package (packages themselves have none).
	UObject* Outer = nullptr;
	/// The wanted name; NAME_None gives "ClassName_N"; a name taken in Outer is made unique (see MakeUniqueObjectName).
	FName Name;
	/// Flags set on the new object.
	EObjectFlags SetFlags = RF_NoFlags;
	/// When set, the new object starts with the template's reflected property values.
	UObject* Template = nullptr;

	explicit FStaticConstructObjectParameters(const UClass* InClass) : Class(InClass) {}
};

/**
 * The object being constructed, as the engine's FObjectInitializer: NewObject makes one and keeps it current while
 * the constructors run. Constructors that take it can make subobjects through it and replace the class of a parent's
 * default subobject before the parent's constructor creates it.
 */
class COREUOBJECT_API FObjectInitializer
{
public:
	FObjectInitializer();
	FObjectInitializer(const FObjectInitializer&) = delete;
	FObjectInitializer& operator=(const FObjectInitializer&) = delete;

	/// The initializer of the innermost object under construction on this thread. Fails a check outside a constructor.
	static FObjectInitializer& Get();
	/// The innermost initializer on this thread, or null when no object is being constructed.
	static FObjectInitializer* GetCurrent();
	/// True while any object is being constructed on this thread (constructor-only helpers check it).
	static bool IsInConstructor() { return GetCurrent() != nullptr; }

	/// The object under construction (set once its UObjectBase part exists).
	UObject* GetObj() const { return Obj; }
	/// The class being constructed (the most derived one).
	UClass* GetClass() const { return Class; }
	/// The template the object copies its values from, or null.
	UObject* GetArchetype() const { return Template; }

	/// Creates a default subobject of T with Outer (normally the object under construction).
	template <class T>
	T* CreateDefaultSubobject(UObject* Outer, FName SubobjectName, bool bTransient = false) const
	{
		return static_cast<T*>(
			CreateDefaultSubobjectImpl(Outer, SubobjectName, T::StaticClass(), T::StaticClass(), bTransient));
	}
	/// Creates the subobject of class TReturnType but made as TClassToConstructByDefault.
	template <class TReturnType, class TClassToConstructByDefault>
	TReturnType* CreateDefaultSubobject(UObject* Outer, FName SubobjectName, bool bTransient = false) const
	{
		return static_cast<TReturnType*>(CreateDefaultSubobjectImpl(
			Outer, SubobjectName, TReturnType::StaticClass(), TClassToConstructByDefault::StaticClass(), bTransient));
	}
	/// Same as CreateDefaultSubobject (subobjects are never optional here).
	template <class T>
	T* CreateOptionalDefaultSubobject(UObject* Outer, FName SubobjectName, bool bTransient = false) const
	{
		return CreateDefaultSubobject<T>(Outer, SubobjectName, bTransient);
	}
	/// Makes the default subobject SubobjectName of this object be created as T (a subclass of the class asked for).
	template <class T>
	const FObjectInitializer& SetDefaultSubobjectClass(FName SubobjectName) const
	{
		return SetDefaultSubobjectClassImpl(SubobjectName, T::StaticClass());
	}
	/// Suppresses the default subobject SubobjectName (CreateDefaultSubobject then returns null).
	const FObjectInitializer& DoNotCreateDefaultSubobject(FName SubobjectName) const;

	/// Internal: the class a default subobject of this object is to be made as (null when suppressed).
	UClass* ResolveSubobjectClass(FName SubobjectName, UClass* Requested) const;

private:
	friend struct FObjectArenaInternals;
	friend class UObjectBase;
	friend UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params);

	UObject* CreateDefaultSubobjectImpl(UObject* Outer, FName Name, UClass* ReturnType, UClass* ClassToCreate,
										bool bTransient) const;
	const FObjectInitializer& SetDefaultSubobjectClassImpl(FName Name, UClass* Class) const;

	UObject* Obj = nullptr;
	UClass* Class = nullptr;
	UObject* Outer = nullptr;
	FName Name;
	EObjectFlags Flags = RF_NoFlags;
	UObject* Template = nullptr;
	bool bConsumed = false;
	FObjectInitializer* Previous = nullptr;
	struct FOverride
	{
		FName Name;
		UClass* Class = nullptr;
	};
	mutable TArray<FOverride> Overrides;
};

/// Constructs an object of Params.Class. Returns null (with a log line) for a null or abstract class.
COREUOBJECT_API UObject* StaticConstructObject_Internal(const FStaticConstructObjectParameters& Params);

/// Creates an object of Class (a T or subclass) in Outer. A name already taken in Outer is made unique the way
/// MakeUniqueObjectName does (the engine would replace the old object instead); NAME_None gives "ClassName_N".
template <class T>
T* NewObject(UObject* Outer, const UClass* Class, FName Name = NAME_None, EObjectFlags Flags = RF_NoFlags,
			 UObject* Template = nullptr, bool bCopyTransientsFromClassDefaults = false,
			 FObjectInstancingGraph* InstanceGraph = nullptr, UPackage* ExternalPackage = nullptr)
{
	if (!UE::CoreUObject::Private::ClassIsChildOf(Class, T::StaticClass()))
	{
		UE::CoreUObject::Private::ReportWrongNewObjectClass(Class, T::StaticClass());
		return nullptr;
	}
	FStaticConstructObjectParameters Params(Class);
	Params.Outer = Outer;
	Params.Name = Name;
	Params.SetFlags = Flags;
	Params.Template = Template;
	return static_cast<T*>(StaticConstructObject_Internal(Params));
}

/// Creates a T in Outer (default: the transient package) with a generated name.
template <class T>
T* NewObject(UObject* Outer = UE::CoreUObject::Private::GetTransientOuter())
{
	return NewObject<T>(Outer, T::StaticClass());
}

/// Creates a T named Name in Outer.
template <class T>
T* NewObject(UObject* Outer, FName Name, EObjectFlags Flags = RF_NoFlags, UObject* Template = nullptr,
			 bool bCopyTransientsFromClassDefaults = false, FObjectInstancingGraph* InstanceGraph = nullptr)
{
	return NewObject<T>(Outer, T::StaticClass(), Name, Flags, Template);
}

/// The class default object of T. Never null for classes that can be instantiated.
template <class T>
const T* GetDefault()
{
	return static_cast<const T*>(UE::CoreUObject::Private::GetDefaultObjectOf(T::StaticClass()));
}

/// The class default object of T, writable.
template <class T>
T* GetMutableDefault()
{
	return static_cast<T*>(UE::CoreUObject::Private::GetDefaultObjectOf(T::StaticClass()));
}

/// The class default object of Class, read as a T.
template <class T>
const T* GetDefault(UClass* Class)
{
	return static_cast<const T*>(UE::CoreUObject::Private::GetDefaultObjectOf(Class));
}

/**
 * A name for a new object of Class in Outer. A BaseName not yet used in Outer is returned unchanged; otherwise, and
 * when BaseName is NAME_None (the class name is used), "BaseName_N" where N is the class's running count of names
 * made this way, from 0, as the engine numbers them; N skips numbers already taken in Outer.
 */
COREUOBJECT_API FName MakeUniqueObjectName(UObject* Outer, const UClass* Class, FName BaseName = NAME_None,
										   EUniqueObjectNameOptions Options = EUniqueObjectNameOptions::None);

/**
 * Finds an object by name. With an Outer: its direct child Name ("A.B" walks down). Without: a full path
 * ("/Script/Engine.Actor", "/Game/A/B.B", a package "/Game/A/B"), or, for a bare name, the first object of that name
 * and class anywhere (classes by their name without prefix: FindObject<UClass>(nullptr, TEXT("Actor"))). Names
 * compare without case. ExactClass refuses subclasses.
 */
COREUOBJECT_API UObject* StaticFindObject(UClass* Class, UObject* Outer, const TCHAR* Name, bool bExactClass = false);
/// Same as StaticFindObject with an outer: only Outer's direct child.
COREUOBJECT_API UObject* StaticFindObjectFast(UClass* Class, UObject* Outer, FName Name, bool bExactClass = false);

/// Typed StaticFindObject.
template <class T>
T* FindObject(UObject* Outer, const TCHAR* Name, bool bExactClass = false)
{
	return static_cast<T*>(StaticFindObject(T::StaticClass(), Outer, Name, bExactClass));
}

/// Options of FindFirstObject (accepted for the engine's signature).
enum class EFindFirstObjectOptions : uint8
{
	None = 0,
	ExactClass = 1 << 1,
	NativeFirst = 1 << 2,
	EnsureIfAmbiguous = 1 << 3
};

/// The first object of class T named Name (a bare name) or at the path Name, anywhere.
template <class T>
T* FindFirstObject(const TCHAR* Name, EFindFirstObjectOptions Options = EFindFirstObjectOptions::None)
{
	return static_cast<T*>(
		StaticFindObject(T::StaticClass(), nullptr, Name,
						 (static_cast<uint8>(Options) & static_cast<uint8>(EFindFirstObjectOptions::ExactClass)) != 0));
}

/**
 * Loads (or finds again) the asset at Name ("/Game/A/B.B", "/Game/A/B", or "Class'/Game/A/B.B'") through the asset
 * files (see FAssetFiles). Null when missing, malformed, or not a Class. Outer and Filename are accepted for the
 * engine's signature; LoadFlags LOAD_NoWarn / LOAD_Quiet silence the missing-asset warning.
 */
COREUOBJECT_API UObject* StaticLoadObject(UClass* Class, UObject* Outer, const TCHAR* Name,
										  const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None,
										  UPackageMap* Sandbox = nullptr, bool bAllowObjectReconciliation = true,
										  const void* InstancingContext = nullptr);

/// Loads a class by path ("/Script/Engine.Actor" or a registered asset path); null unless it is a BaseClass.
COREUOBJECT_API UClass* StaticLoadClass(UClass* BaseClass, UObject* Outer, const TCHAR* Name,
										const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None,
										UPackageMap* Sandbox = nullptr);

/// Typed StaticLoadObject.
template <class T>
T* LoadObject(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None,
			  UPackageMap* Sandbox = nullptr, const void* InstancingContext = nullptr)
{
	return static_cast<T*>(
		StaticLoadObject(T::StaticClass(), Outer, Name, Filename, LoadFlags, Sandbox, true, InstancingContext));
}

/// Typed StaticLoadClass.
template <class T>
UClass* LoadClass(UObject* Outer, const TCHAR* Name, const TCHAR* Filename = nullptr, uint32 LoadFlags = LOAD_None,
				  UPackageMap* Sandbox = nullptr)
{
	return StaticLoadClass(T::StaticClass(), Outer, Name, Filename, LoadFlags, Sandbox);
}

/// Creates (or finds) the package named PackageName ("/Game/A/B").
COREUOBJECT_API UPackage* CreatePackage(const TCHAR* PackageName);
/// Finds a package by name, or null.
COREUOBJECT_API UPackage* FindPackage(UObject* Outer, const TCHAR* PackageName);
