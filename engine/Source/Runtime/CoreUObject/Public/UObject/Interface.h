#pragma once

#include "CoreTypes.h"
#include "UObject/Object.h"

/// The reflected base of UINTERFACE classes ("Interface"). The native IFoo half is a plain C++ class.
class COREUOBJECT_API UInterface : public UObject
{
public:
	using Super = UObject;
	/// The reflected class of UInterface.
	static UClass* StaticClass();
};

/// The engine's base of native interface halves.
class IInterface
{
public:
	virtual ~IInterface() = default;
};
