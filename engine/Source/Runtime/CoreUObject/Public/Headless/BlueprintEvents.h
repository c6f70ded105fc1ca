#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Templates/Function.h"
#include "UObject/NameTypes.h"

#include <type_traits>

class UObject;
class UClass;

/**
 * One call of a BlueprintImplementableEvent as a handler sees it: the object, the event's name, pointers to the
 * arguments in declaration order and to the return value (default-initialised; null for void events).
 */
struct FBlueprintEventCall
{
	/// The object the event was raised on.
	UObject* Object = nullptr;
	/// The event's name.
	FName FunctionName;
	/// Argument pointers in declaration order.
	void** Args = nullptr;
	/// Number of arguments.
	int32 NumArgs = 0;
	/// The return value slot, or null for void events.
	void* ReturnValue = nullptr;

	/// Argument Index read as T (the handler must know the event's signature).
	template <class T>
	T& GetArg(int32 Index) const
	{
		return *static_cast<std::remove_reference_t<T>*>(Args[Index]);
	}
	/// Writes the return value (ignored for void events).
	template <class T>
	void SetReturnValue(const T& Value) const
	{
		if (ReturnValue)
		{
			*static_cast<T*>(ReturnValue) = Value;
		}
	}
};

/// A stand-in for a Blueprint implementation of an event.
using FBlueprintEventHandler = TFunction<void(FBlueprintEventCall& Call)>;

/**
 * The Blueprint side of the layer. A BlueprintImplementableEvent has no native body: calling it records the call on
 * the object and runs the handler installed for the object's class (or the nearest base that has one) and the
 * event's name, synchronously, if any. A BlueprintNativeEvent records the call and runs its _Implementation.
 */
class COREUOBJECT_API FBlueprintEvents
{
public:
	/// Installs Handler for FunctionName on objects of Class and its subclasses (replacing an earlier one).
	static void SetHandler(UClass* Class, FName FunctionName, FBlueprintEventHandler Handler);
	/// Removes the handler of Class and FunctionName.
	static void ClearHandler(UClass* Class, FName FunctionName);
	/// How many times FunctionName was raised on Object.
	static int32 GetCallCount(const UObject* Object, FName FunctionName);
	/// The events raised on Object, in order (a name per call).
	static TArray<FName> GetCalls(const UObject* Object);
	/// Forgets Object's recorded calls.
	static void ClearCalls(const UObject* Object);
	/// Removes every handler and record (part of FProcessCaches::ResetAll).
	static void Reset();

	/// Internal, for generated code: records and dispatches an implementable event.
	static void Raise(UObject* Object, const TCHAR* FunctionName, void** Args, int32 NumArgs, void* ReturnValue);
	/// Internal, for generated code: records a native event.
	static void Record(UObject* Object, const TCHAR* FunctionName);
};
