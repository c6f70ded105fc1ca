#pragma once

#include "Delegates/DelegateBase.h"
#include "Delegates/DelegateCombinations.h"
#include "Delegates/DynamicDelegate.h"
#include "Delegates/DynamicMulticastDelegate.h"
#include "Delegates/IDelegateInstance.h"
#include "Delegates/MulticastDelegateBase.h"

// The dynamic binding calls are macros, as in the engine, so that the function's name is passed along with its
// address: Delegate.AddDynamic(this, &AMyActor::OnHit) binds "OnHit" of this object. The name identifies the binding
// for AddUniqueDynamic, RemoveDynamic and IsAlreadyBound.
#define BindDynamic(UserObject, FuncName) __Internal_BindDynamic(UserObject, FuncName, TEXT(#FuncName))
#define AddDynamic(UserObject, FuncName) __Internal_AddDynamic(UserObject, FuncName, TEXT(#FuncName))
#define AddUniqueDynamic(UserObject, FuncName) __Internal_AddUniqueDynamic(UserObject, FuncName, TEXT(#FuncName))
#define RemoveDynamic(UserObject, FuncName) __Internal_RemoveDynamic(UserObject, FuncName, TEXT(#FuncName))
#define IsAlreadyBound(UserObject, FuncName) __Internal_IsAlreadyBound(UserObject, FuncName, TEXT(#FuncName))
