#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

class UObject;
class UClass;

/// Every registered class derived from ClassToLookFor (not itself), in registration order; only direct children
/// unless bRecursive.
COREUOBJECT_API void GetDerivedClasses(const UClass* ClassToLookFor, TArray<UClass*>& Results, bool bRecursive = true);

/// The objects whose outer is Outer, in creation order; with bIncludeNestedObjects also their children, depth-first.
/// Garbage objects not yet reclaimed are included unless ExclusionFlags has RF_MirroredGarbage.
COREUOBJECT_API void GetObjectsWithOuter(const UObject* Outer, TArray<UObject*>& Results,
										 bool bIncludeNestedObjects = true, EObjectFlags ExclusionFlags = RF_NoFlags);

/// The first direct child of Outer of class Class named Name, or null.
COREUOBJECT_API UObject* FindObjectWithOuter(const UObject* Outer, const UClass* Class = nullptr,
											 FName NameToLookFor = NAME_None);

/// Every live object of class Class (subclasses too unless bExactClass), in creation order.
COREUOBJECT_API void GetObjectsOfClass(const UClass* Class, TArray<UObject*>& Results,
									   bool bIncludeDerivedClasses = true,
									   EObjectFlags ExclusionFlags = RF_ClassDefaultObject);
