#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "UObject/ObjectPtr.h"

#include <type_traits>

class UObject;
class UClass;

namespace UE::CoreUObject::Private
{
	template <typename From, typename To>
	using TCopyConst = std::conditional_t<std::is_const_v<From>, const To, To>;

	/// True when Object's class is Class or a subclass; null-safe. Defined in UObjectGlobals.cpp.
	COREUOBJECT_API bool IsObjectA(const UObject* Object, const UClass* Class);
	/// True when Object's class is exactly Class.
	COREUOBJECT_API bool IsObjectExactly(const UObject* Object, const UClass* Class);
} // namespace UE::CoreUObject::Private

/**
 * Cast<T>(Object): Object as a T when its reflected class is T or a subclass, else null. Interfaces and other
 * non-object types go through dynamic_cast. Constness follows the source. Null in, null out.
 */
template <typename To, typename From>
UE::CoreUObject::Private::TCopyConst<From, std::remove_const_t<To>>* Cast(From* Src)
{
	using FResult = UE::CoreUObject::Private::TCopyConst<From, std::remove_const_t<To>>;
	if (!Src)
	{
		return nullptr;
	}
	if constexpr (std::is_base_of_v<UObject, std::remove_cv_t<To>> &&
				  std::is_base_of_v<UObject, std::remove_cv_t<From>>)
	{
		return UE::CoreUObject::Private::IsObjectA(Src, std::remove_cv_t<To>::StaticClass())
				   ? static_cast<FResult*>(Src)
				   : nullptr;
	}
	else
	{
		return dynamic_cast<FResult*>(Src);
	}
}

/// Cast of an object pointer.
template <typename To, typename From>
auto Cast(const TObjectPtr<From>& Src)
{
	return Cast<To>(Src.Get());
}

/// Cast that checks: a null or wrong object fails a check.
template <typename To, typename From>
auto CastChecked(From* Src)
{
	auto* Result = Cast<To>(Src);
	checkf(Result, TEXT("CastChecked failed"));
	return Result;
}

/// CastChecked of an object pointer.
template <typename To, typename From>
auto CastChecked(const TObjectPtr<From>& Src)
{
	return CastChecked<To>(Src.Get());
}

/// The object as a To only when its class is exactly To (not a subclass).
template <typename To, typename From>
UE::CoreUObject::Private::TCopyConst<From, std::remove_const_t<To>>* ExactCast(From* Src)
{
	using FResult = UE::CoreUObject::Private::TCopyConst<From, std::remove_const_t<To>>;
	return UE::CoreUObject::Private::IsObjectExactly(Src, std::remove_cv_t<To>::StaticClass())
			   ? static_cast<FResult*>(Src)
			   : nullptr;
}
