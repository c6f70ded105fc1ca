#pragma once

#include "CoreTypes.h"
#include "Delegates/DelegateBase.h"
#include "UObject/NameTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace UE::Delegates::Private
{
	/// "&AMyActor::OnHit" -> "OnHit": the name a dynamic binding is known by, as the binding macros pass it.
	CORE_API std::string TrimMemberFunctionName(const TCHAR* FunctionName);
	/// Compares two function names ignoring the case of ASCII letters, as names compare.
	CORE_API bool FunctionNamesEqual(const std::string& A, const std::string& B);
} // namespace UE::Delegates::Private

/** Untyped base of the dynamic single-cast delegates, so reflection can recognise them. */
class FScriptDelegate
{
};

/**
 * A dynamic single-cast delegate: bound to one member function of one UObject, known by its name. The object is held
 * weakly; once it is gone the delegate is unbound and never calls it. Bind with the BindDynamic macro, which passes
 * the function's name. Needs CoreUObject wherever it is bound.
 */
template <typename RetValType, typename... ParamTypes>
class TBaseDynamicDelegate : public FScriptDelegate
{
public:
	/// Binds Method of Object under FunctionName (call through the BindDynamic macro). Replaces any earlier binding.
	template <typename UserClass, typename MethodType>
	void __Internal_BindDynamic(UserClass* Object, MethodType Method, const TCHAR* FunctionName)
	{
		Binding.reset();
		if (!Object || !Method)
		{
			return;
		}
		using FMutableClass = std::remove_const_t<UserClass>;
		TWeakObjectPtr<FMutableClass> WeakObject(const_cast<FMutableClass*>(Object));
		auto NewBinding = std::make_shared<FBinding>();
		NewBinding->Invoke = [WeakObject, Method](ParamTypes... Params) -> RetValType
		{ return std::invoke(Method, WeakObject.Get(), std::forward<ParamTypes>(Params)...); };
		NewBinding->ResolveObject = [WeakObject]() -> const void* { return WeakObject.Get(); };
		NewBinding->ResolveUObject = [WeakObject]() -> UObject*
		{ return UE::Delegates::Private::AsUObject(WeakObject.Get()); };
		NewBinding->FunctionName = UE::Delegates::Private::TrimMemberFunctionName(FunctionName);
		Binding = std::move(NewBinding);
	}

	/// True while a function is bound and its object lives. O(1).
	bool IsBound() const { return Binding && Binding->ResolveObject() != nullptr; }

	/// True when bound to the live object Object.
	bool IsBoundToObject(const void* Object) const { return Object && Binding && Binding->ResolveObject() == Object; }

	/// True when bound to the live object Object and the function named FunctionName (names ignore case).
	bool IsBoundTo(const void* Object, const TCHAR* FunctionName) const
	{
		return IsBoundToObject(Object) &&
			   UE::Delegates::Private::FunctionNamesEqual(Binding->FunctionName,
														  UE::Delegates::Private::TrimMemberFunctionName(FunctionName));
	}

	/// The bound object while it lives, else null.
	UObject* GetUObject() const { return Binding ? Binding->ResolveUObject() : nullptr; }

	/// The bound function's name (without class), NAME_None when never bound.
	FName GetFunctionName() const { return Binding ? FName(Binding->FunctionName.c_str()) : FName(); }

	/// Drops the binding.
	void Unbind() { Binding.reset(); }
	/// Drops the binding (the engine's spelling for dynamic delegates).
	void Clear() { Binding.reset(); }

	/// Calls the bound function. On an unbound delegate (or a dead object) it fails an ensure and returns a default
	/// value instead of crashing.
	RetValType Execute(ParamTypes... Params) const
	{
		const std::shared_ptr<const FBinding> Current = Binding;
		if (!ensureMsgf(Current && Current->ResolveObject() != nullptr,
						"Execute called on an unbound dynamic delegate"))
		{
			return UE::Delegates::Private::DefaultReturnValue<RetValType>();
		}
		return Current->Invoke(std::forward<ParamTypes>(Params)...);
	}

	/// Calls the bound function when IsBound(); returns whether it was called. Only for delegates without a result.
	template <typename R = RetValType>
	requires std::is_void_v<R>
	bool ExecuteIfBound(ParamTypes... Params) const
	{
		const std::shared_ptr<const FBinding> Current = Binding;
		if (!Current || Current->ResolveObject() == nullptr)
		{
			return false;
		}
		Current->Invoke(std::forward<ParamTypes>(Params)...);
		return true;
	}

	/// Equal when both are unbound or both are bound to the same live object and function name.
	bool operator==(const TBaseDynamicDelegate& Other) const
	{
		if (!Binding || !Other.Binding)
		{
			return !Binding && !Other.Binding;
		}
		return Binding->ResolveObject() == Other.Binding->ResolveObject() &&
			   UE::Delegates::Private::FunctionNamesEqual(Binding->FunctionName, Other.Binding->FunctionName);
	}

	/// True when the binding exists but its object is gone (it can be pruned).
	bool IsCompactable() const { return !Binding || Binding->ResolveObject() == nullptr; }

private:
	struct FBinding
	{
		std::function<RetValType(ParamTypes...)> Invoke;
		std::function<const void*()> ResolveObject;
		std::function<UObject*()> ResolveUObject;
		std::string FunctionName;
	};

	std::shared_ptr<const FBinding> Binding;
};
