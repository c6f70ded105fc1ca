#pragma once

#include "CoreTypes.h"
#include "Delegates/IDelegateInstance.h"
#include "Misc/AssertionMacros.h"

#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace UE::Delegates::Private
{
	/** One bound callable. Immutable once made, so delegates share it on copy and a running call never loses it. */
	template <typename RetValType, typename... ParamTypes>
	struct TDelegateBinding
	{
		/// Performs the call; only run after IsAlive() said yes.
		std::function<RetValType(ParamTypes...)> Invoke;
		/// The bound object (null for lambdas and functions); for weak bindings null once the object is gone.
		std::function<const void*()> ResolveObject;
		/// The bound UObject while it lives; empty for bindings that are not to a UObject.
		std::function<UObject*()> ResolveUObject;
		/// True when the object is held weakly: the binding is dead once ResolveObject() answers null.
		bool bWeakObject = false;
		/// Identifies the binding inside a multicast delegate.
		FDelegateHandle Handle{FDelegateHandle::GenerateNewHandle};

		bool IsAlive() const { return !bWeakObject || ResolveObject() != nullptr; }
		const void* GetObject() const { return ResolveObject ? ResolveObject() : nullptr; }
	};

	/// Calls Callable with the call's arguments followed by the payload captured at bind time.
	template <typename RetValType, typename CallableType, typename PayloadType, typename... ParamTypes>
	RetValType InvokeWithPayload(CallableType& Callable, PayloadType& Payload, ParamTypes&&... Params)
	{
		return std::apply([&](auto&... PayloadValues) -> RetValType
						  { return std::invoke(Callable, std::forward<ParamTypes>(Params)..., PayloadValues...); },
						  Payload);
	}

	/// Calls Method on Object with the call's arguments followed by the payload.
	template <typename RetValType, typename UserClass, typename MethodType, typename PayloadType,
			  typename... ParamTypes>
	RetValType InvokeMethodWithPayload(UserClass* Object, MethodType Method, PayloadType& Payload,
									   ParamTypes&&... Params)
	{
		return std::apply(
			[&](auto&... PayloadValues) -> RetValType
			{ return std::invoke(Method, Object, std::forward<ParamTypes>(Params)..., PayloadValues...); },
			Payload);
	}

	/// The object as a UObject, or null for classes that are not UObjects. Evaluated where the binding is made, where
	/// CoreUObject is included for UObject classes.
	template <typename UserClass>
	UObject* AsUObject(UserClass* Object)
	{
		if constexpr (std::is_convertible_v<UserClass*, UObject*>)
		{
			return Object;
		}
		else
		{
			return nullptr;
		}
	}

	/// The default value a call on an unbound delegate yields (the engine would assert there).
	template <typename RetValType>
	RetValType DefaultReturnValue()
	{
		if constexpr (std::is_void_v<RetValType>)
		{
			return;
		}
		else
		{
			static_assert(std::is_default_constructible_v<std::decay_t<RetValType>>,
						  "Delegates that return a value need a default-constructible return type");
			return RetValType{};
		}
	}
} // namespace UE::Delegates::Private

template <typename FuncType>
class TDelegate;

/**
 * A single-cast delegate: at most one bound function. Object bindings (UObject, weak lambda) hold the object weakly
 * and count as unbound once it is gone; raw and lambda bindings are called as given. Extra arguments given at bind
 * time (payload) are appended to the call's arguments. Copies share the binding; cost of a call: one indirect call.
 */
template <typename RetValType, typename... ParamTypes>
class TDelegate<RetValType(ParamTypes...)>
{
	using FBinding = UE::Delegates::Private::TDelegateBinding<RetValType, ParamTypes...>;

public:
	using FuncType = RetValType(ParamTypes...);

	/// An unbound delegate.
	TDelegate() = default;
	/// An unbound delegate (lets `FMyDelegate Delegate = nullptr;` read as in the engine).
	TDelegate(std::nullptr_t) {}

	/// A delegate bound to a functor or lambda, called with the arguments and then the payload.
	template <typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateLambda(FunctorType&& Functor, VarTypes&&... Vars)
	{
		auto Binding = std::make_shared<FBinding>();
		Binding->Invoke =
			[Callable = std::decay_t<FunctorType>(std::forward<FunctorType>(Functor)),
			 Payload = std::make_tuple(std::forward<VarTypes>(Vars)...)](ParamTypes... Params) mutable -> RetValType
		{
			return UE::Delegates::Private::InvokeWithPayload<RetValType>(Callable, Payload,
																		 std::forward<ParamTypes>(Params)...);
		};
		return TDelegate(std::move(Binding));
	}

	/// A delegate bound to a free or static function.
	template <typename FunctionType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateStatic(FunctionType* Function, VarTypes&&... Vars)
	{
		if (!Function)
		{
			return TDelegate();
		}
		return CreateLambda(Function, std::forward<VarTypes>(Vars)...);
	}

	/// A delegate bound to a member function of a plain C++ object. The object is not tracked: the caller keeps it
	/// alive while the delegate may run. RemoveAll(Object) finds the binding.
	template <typename UserClass, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateRaw(UserClass* Object, MethodType Method, VarTypes&&... Vars)
	{
		if (!Object || !Method)
		{
			return TDelegate();
		}
		auto Binding = std::make_shared<FBinding>();
		Binding->Invoke = [Object, Method, Payload = std::make_tuple(std::forward<VarTypes>(Vars)...)](
							  ParamTypes... Params) mutable -> RetValType
		{
			return UE::Delegates::Private::InvokeMethodWithPayload<RetValType>(Object, Method, Payload,
																			   std::forward<ParamTypes>(Params)...);
		};
		const void* Key = Object;
		Binding->ResolveObject = [Key]() { return Key; };
		return TDelegate(std::move(Binding));
	}

	/// A delegate bound to a member function of a UObject, held weakly: once the object is gone the delegate is
	/// unbound and never calls it. Needs CoreUObject at the call site.
	template <typename UserClass, typename MethodType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateUObject(UserClass* Object, MethodType Method, VarTypes&&... Vars)
	{
		if (!Object || !Method)
		{
			return TDelegate();
		}
		using FMutableClass = std::remove_const_t<UserClass>;
		TWeakObjectPtr<FMutableClass> WeakObject(const_cast<FMutableClass*>(Object));
		auto Binding = std::make_shared<FBinding>();
		Binding->Invoke = [WeakObject, Method, Payload = std::make_tuple(std::forward<VarTypes>(Vars)...)](
							  ParamTypes... Params) mutable -> RetValType
		{
			return UE::Delegates::Private::InvokeMethodWithPayload<RetValType>(WeakObject.Get(), Method, Payload,
																			   std::forward<ParamTypes>(Params)...);
		};
		Binding->ResolveObject = [WeakObject]() -> const void* { return WeakObject.Get(); };
		Binding->ResolveUObject = [WeakObject]() -> UObject*
		{ return UE::Delegates::Private::AsUObject(WeakObject.Get()); };
		Binding->bWeakObject = true;
		return TDelegate(std::move(Binding));
	}

	/// A delegate bound to a lambda that runs only while Object lives (held weakly). Needs CoreUObject at the call
	/// site.
	template <typename UserClass, typename FunctorType, typename... VarTypes>
	[[nodiscard]] static TDelegate CreateWeakLambda(UserClass* Object, FunctorType&& Functor, VarTypes&&... Vars)
	{
		if (!Object)
		{
			return TDelegate();
		}
		using FMutableClass = std::remove_const_t<UserClass>;
		TWeakObjectPtr<FMutableClass> WeakObject(const_cast<FMutableClass*>(Object));
		TDelegate Result = CreateLambda(std::forward<FunctorType>(Functor), std::forward<VarTypes>(Vars)...);
		auto Binding = std::make_shared<FBinding>(*Result.Binding);
		Binding->ResolveObject = [WeakObject]() -> const void* { return WeakObject.Get(); };
		Binding->ResolveUObject = [WeakObject]() -> UObject*
		{ return UE::Delegates::Private::AsUObject(WeakObject.Get()); };
		Binding->bWeakObject = true;
		return TDelegate(std::move(Binding));
	}

	/// Binds a functor or lambda (replaces any earlier binding).
	template <typename FunctorType, typename... VarTypes>
	void BindLambda(FunctorType&& Functor, VarTypes&&... Vars)
	{
		*this = CreateLambda(std::forward<FunctorType>(Functor), std::forward<VarTypes>(Vars)...);
	}

	/// Binds a free or static function (replaces any earlier binding).
	template <typename FunctionType, typename... VarTypes>
	void BindStatic(FunctionType* Function, VarTypes&&... Vars)
	{
		*this = CreateStatic(Function, std::forward<VarTypes>(Vars)...);
	}

	/// Binds a member function of a plain C++ object, untracked (replaces any earlier binding).
	template <typename UserClass, typename MethodType, typename... VarTypes>
	void BindRaw(UserClass* Object, MethodType Method, VarTypes&&... Vars)
	{
		*this = CreateRaw(Object, Method, std::forward<VarTypes>(Vars)...);
	}

	/// Binds a member function of a UObject, held weakly (replaces any earlier binding).
	template <typename UserClass, typename MethodType, typename... VarTypes>
	void BindUObject(UserClass* Object, MethodType Method, VarTypes&&... Vars)
	{
		*this = CreateUObject(Object, Method, std::forward<VarTypes>(Vars)...);
	}

	/// Binds a lambda that runs only while Object lives (replaces any earlier binding).
	template <typename UserClass, typename FunctorType, typename... VarTypes>
	void BindWeakLambda(UserClass* Object, FunctorType&& Functor, VarTypes&&... Vars)
	{
		*this = CreateWeakLambda(Object, std::forward<FunctorType>(Functor), std::forward<VarTypes>(Vars)...);
	}

	/// Drops the binding.
	void Unbind() { Binding.reset(); }

	/// True when a function is bound and its object (for object bindings) still lives. O(1).
	bool IsBound() const { return Binding && Binding->IsAlive(); }

	/// True when bound to Object (a live UObject, or the raw object given at bind time).
	bool IsBoundToObject(const void* Object) const { return Object && Binding && Binding->GetObject() == Object; }

	/// The UObject the delegate is bound to while it lives; null for other bindings.
	UObject* GetUObject() const { return Binding && Binding->ResolveUObject ? Binding->ResolveUObject() : nullptr; }

	/// The object of the binding (live UObject or raw object), null for lambdas and functions.
	const void* GetObjectForTimerManager() const { return Binding ? Binding->GetObject() : nullptr; }

	/// The handle of the current binding; invalid when unbound. Copies of a delegate share it.
	FDelegateHandle GetHandle() const { return Binding ? Binding->Handle : FDelegateHandle(); }

	/// Calls the bound function. Calling an unbound delegate (or one whose object is gone) is a misuse: it fails an
	/// ensure and returns a default value instead of crashing.
	RetValType Execute(ParamTypes... Params) const
	{
		// Hold the binding for the length of the call: the function may rebind or unbind this delegate.
		const std::shared_ptr<const FBinding> Current = Binding;
		if (!ensureMsgf(Current && Current->IsAlive(), "Execute called on an unbound delegate"))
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
		if (!Current || !Current->IsAlive())
		{
			return false;
		}
		Current->Invoke(std::forward<ParamTypes>(Params)...);
		return true;
	}

	/// Two delegates are equal when they share one binding (copies of each other) or are both unbound.
	bool operator==(const TDelegate& Other) const { return Binding == Other.Binding; }

private:
	explicit TDelegate(std::shared_ptr<FBinding> InBinding) : Binding(std::move(InBinding)) {}

	std::shared_ptr<const FBinding> Binding;
};
