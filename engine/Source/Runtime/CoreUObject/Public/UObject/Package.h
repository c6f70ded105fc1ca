#pragma once

#include "CoreTypes.h"
#include "UObject/Object.h"

/**
 * A package: the outermost object of an asset ("/Game/TKVDemo/Audio/X" holds the object "X") or of a module's
 * native types ("/Script/Engine"). Packages have no outer.
 */
class COREUOBJECT_API UPackage : public UObject
{
public:
	using Super = UObject;
	/// The reflected class of UPackage.
	static UClass* StaticClass();
};
