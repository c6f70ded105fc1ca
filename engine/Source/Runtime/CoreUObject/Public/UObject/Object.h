#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"
#include "UObject/UObjectBase.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/ObjectPtr.h"
#include "Templates/Casts.h"

#include <nlohmann/json_fwd.hpp>

class FProperty;
struct FPropertyChangedEvent;

/**
 * The base of every reflected class. Objects are made with NewObject (or CreateDefaultSubobject inside a
 * constructor) and owned by the object arena: MarkAsGarbage makes an object dead for IsValid and weak pointers at
 * once, while its memory stays until its world is torn down or the process shuts down (see FObjectArena). A raw or
 * TObjectPtr reference into a torn-down world is the holder's bug, as in the engine.
 */
class COREUOBJECT_API UObject : public UObjectBase
{
public:
	using Super = UObject;
	using ThisClass = UObject;

	UObject();
	/// The engine's constructor form for classes that take the initializer; equivalent to the default constructor.
	explicit UObject(const FObjectInitializer& ObjectInitializer);
	~UObject() override;

	/// The reflected class of UObject ("Object").
	static UClass* StaticClass();

	// Names and paths

	/// The object's name as a string. O(name length).
	FString GetName() const;
	/// "/Game/A/B.B", "/Game/Map.Map:PersistentLevel.Actor": outers joined with '.' (':' after the top-level
	/// object inside a package). StopOuter ends the walk early (its own name excluded).
	FString GetPathName(const UObject* StopOuter = nullptr) const;
	/// "ClassName PathName".
	FString GetFullName() const;
	/// The package at the end of the outer chain (null only for objects outside any package).
	UPackage* GetOutermost() const;
	/// Same as GetOutermost.
	UPackage* GetPackage() const { return GetOutermost(); }
	/// The nearest outer (not this object) of class T, or null.
	template <class T>
	T* GetTypedOuter() const
	{
		return static_cast<T*>(GetTypedOuter(T::StaticClass()));
	}
	/// The nearest outer that is a Target, or null.
	UObject* GetTypedOuter(const UClass* Target) const;
	/// True when Outer is somewhere up this object's outer chain.
	bool IsInOuter(const UObject* Outer) const;
	/// Renames and/or re-parents the object. A taken name is made unique. Returns false when NewName is taken
	/// and Flags ask for a test only (REN_Test).
	bool Rename(const TCHAR* NewName = nullptr, UObject* NewOuter = nullptr, uint32 Flags = 0);

	// Class tests

	/// True when this object's class is Class or derives from it. O(depth of the class chain).
	bool IsA(const UClass* Class) const;
	/// True when this object is a T.
	template <class T>
	bool IsA() const
	{
		return IsA(T::StaticClass());
	}

	// Flags and lifetime

	/// True when any of Flags is set.
	bool HasAnyFlags(EObjectFlags Flags) const { return (ObjectFlags & Flags) != 0; }
	/// True when all of Flags are set.
	bool HasAllFlags(EObjectFlags Flags) const { return (ObjectFlags & Flags) == Flags; }
	/// Sets Flags.
	void SetFlags(EObjectFlags Flags) { ObjectFlags |= Flags; }
	/// Clears Flags.
	void ClearFlags(EObjectFlags Flags) { ObjectFlags &= ~Flags; }
	/// Marks the object dead: IsValid(this) is false and weak pointers to it are null from now on. Its memory lives
	/// until the arena reclaims it. Class default objects and classes cannot be marked.
	void MarkAsGarbage();
	/// Takes the garbage mark off again (the engine allows it for objects not yet reclaimed).
	void ClearGarbage();
	/// True once MarkAsGarbage ran.
	bool IsGarbage() const { return HasAnyFlags(RF_MirroredGarbage); }
	/// True for class default objects and archetypes, or objects inside one.
	bool IsTemplate(EObjectFlags TemplateTypes = RF_ArchetypeObject | RF_ClassDefaultObject) const;
	/// True when the object is live and its slot is consistent; never touches freed memory of others.
	bool IsValidLowLevel() const;

	/// The world this object belongs to, through the outer chain (the Engine overrides it for worlds, levels,
	/// actors and components). Null for class default objects and objects outside any world.
	virtual UWorld* GetWorld() const;

	/// Called after construction and after the template's values were copied in.
	virtual void PostInitProperties() {}
	/// Called after an asset's properties were loaded from its file.
	virtual void PostLoad() {}
	/// Called once when the arena starts reclaiming the object (through ConditionalBeginDestroy).
	virtual void BeginDestroy() {}
	/// Calls BeginDestroy the first time only. Returns true when it ran now.
	bool ConditionalBeginDestroy();
	/// Called by the importer after a property was set from outside (level files, tests).
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) {}
	/// For asset classes with fields beyond their reflected properties (a texture generator, a curve): called
	/// with the whole asset file object after the reflected properties were set. Return false with OutError to
	/// reject the file (the asset then counts as missing).
	virtual bool ImportAssetFields(const nlohmann::json& AssetJson, FString& OutError) { return true; }

	// Subobjects

	/// Creates a T named SubobjectName with this object as outer. Meant for constructors (also of the class default
	/// object); the subobject is a template too when this object is one. A taken name is made unique.
	template <class T>
	T* CreateDefaultSubobject(FName SubobjectName, bool bTransient = false)
	{
		return static_cast<T*>(
			CreateDefaultSubobject(SubobjectName, T::StaticClass(), T::StaticClass(), true, bTransient));
	}
	/// Class form: creates ClassToCreateByDefault (which must be a ReturnType).
	UObject* CreateDefaultSubobject(FName SubobjectName, UClass* ReturnType, UClass* ClassToCreateByDefault,
									bool bIsRequired, bool bIsTransient);
	/// The default subobject of this object named Name, or null.
	UObject* GetDefaultSubobjectByName(FName Name) const;

	// Reflected functions

	/// The reflected function named Name on this object's class or its bases, or null.
	UFunction* FindFunction(FName Name) const;
	/// Calls a reflected function with a parameter block laid out as the function's parameters (in order, then
	/// the return value), as the engine's ProcessEvent does.
	virtual void ProcessEvent(UFunction* Function, void* Parms);

private:
	/// Enters the object arena once the object is a UObject (both constructors).
	void JoinArena();
};

/// True when Test is non-null and not marked as garbage.
COREUOBJECT_API bool IsValid(const UObject* Test);

/// The object's name, or "None" for null.
COREUOBJECT_API FString GetNameSafe(const UObject* Object);
/// The object's path name, or "None" for null.
COREUOBJECT_API FString GetPathNameSafe(const UObject* Object);
/// The object's full name, or "None" for null.
COREUOBJECT_API FString GetFullNameSafe(const UObject* Object);

/// What PostEditChangeProperty receives.
struct FPropertyChangedEvent
{
	/// The property that changed; null when unknown.
	FProperty* Property = nullptr;
	/// The property's member; the same as Property here.
	FProperty* MemberProperty = nullptr;

	explicit FPropertyChangedEvent(FProperty* InProperty) : Property(InProperty), MemberProperty(InProperty) {}
	/// The changed property's name, or NAME_None.
	COREUOBJECT_API FName GetPropertyName() const;
	/// Same as GetPropertyName.
	FName GetMemberPropertyName() const { return GetPropertyName(); }
};

/// Rename flags.
enum ERenameFlags : uint32
{
	REN_None = 0,
	REN_ForceNoResetLoaders = 0x0001,
	REN_Test = 0x0002,
	REN_DoNotDirty = 0x0004,
	REN_DontCreateRedirectors = 0x0010,
	REN_NonTransactional = 0x0020
};

// Packages are passed where outers are expected (NewObject<T>(GetTransientPackage(), ...)), so their class is
// complete wherever objects are.
#include "UObject/Package.h"
