#pragma once

#include "CoreTypes.h"
#include "Logging/LogMacros.h"
#include "Containers/Array.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

#include <functional>
#include <vector>

class UObject;
class UObjectBase;
class UClass;
class UPackage;
class FObjectInitializer;

DECLARE_LOG_CATEGORY_EXTERN(LogUObject, Log, All);

/// The arena's tables and the object model's private operations, shared by the CoreUObject sources.
struct FObjectArenaInternals
{
	/// Adds a freshly constructed object to the tables and makes it the object of the initializer its base
	/// consumed (from UObject's constructor).
	static void Add(UObject* Object);
	/// Removes an object from the tables without freeing it (from UObject's destructor).
	static void Remove(UObject* Object);
	/// Changes name and/or outer, keeping the tables in step.
	static void SetNameAndOuter(UObject* Object, FName NewName, UObject* NewOuter);
	/// Sets the class pointer (bootstrap of the core classes).
	static void SetClass(UObject* Object, UClass* Class);
	/// The live (non-garbage) direct child of Outer named Name, optionally of Class; null when none.
	static UObject* FindChild(const UObject* Outer, FName Name, const UClass* Class = nullptr,
							  bool bExactClass = false);
	/// Every object named Name, any outer, in creation order (garbage excluded).
	static void FindAllNamed(FName Name, std::vector<UObject*>& Out);
	/// The direct children of Outer in creation order (garbage included).
	static const std::vector<UObject*>* GetChildren(const UObject* Outer);
	/// Calls Visitor for every object in creation order.
	static void ForEachObject(const std::function<void(UObject*)>& Visitor);
	/// The innermost initializer, or null.
	static FObjectInitializer*& TopInitializer();
	/// A class of an object under construction on this thread that Class derives from or is a base of, or null.
	/// Making an object of Class there could run a constructor inside itself (a constructor's finder loading an
	/// asset of its own class).
	static const UClass* FindRelatedClassUnderConstruction(const UClass* Class);
	/// Constructs an object of Class with the given identity without NewObject's checks (bootstrap and class
	/// default objects). Make runs the C++ constructor.
	static UObject* ConstructWith(UClass* Class, UObject* Outer, FName Name, EObjectFlags Flags, UObject* Template,
								  UObject* (*Make)());
	/// Frees the objects (BeginDestroy first, then memory).
	static int32 FreeObjects(std::vector<UObject*>& Objects);
	/// True for classes, structs, enums, functions and packages that hold them: never reclaimed.
	static bool IsReflectionObject(const UObject* Object);
};
