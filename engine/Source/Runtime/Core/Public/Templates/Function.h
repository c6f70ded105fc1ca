#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/UnrealTemplate.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

template <typename FuncType>
class TFunction;
template <typename FuncType>
class TUniqueFunction;
template <typename FuncType>
class TFunctionRef;

/// A copyable callable (the engine's TFunction) over std::function. Calling an unset function fails a check.
template <typename Ret, typename... ParamTypes>
class TFunction<Ret(ParamTypes...)>
{
public:
	/// Unset.
	TFunction() = default;
	/// Unset.
	TFunction(std::nullptr_t) {}
	/// Holds a copy of any callable with a compatible signature.
	template <typename FunctorType>
	requires(!std::is_same_v<std::decay_t<FunctorType>, TFunction> &&
			 std::is_invocable_r_v<Ret, std::decay_t<FunctorType>&, ParamTypes...>) TFunction(FunctorType&& Functor)
		: Callable(Forward<FunctorType>(Functor))
	{
	}

	/// Calls the held callable; fails a check when unset.
	Ret operator()(ParamTypes... Params) const
	{
		checkf(Callable, TEXT("Attempting to call an unbound TFunction!"));
		return Callable(Forward<ParamTypes>(Params)...);
	}
	/// True when a callable is held.
	bool IsSet() const { return static_cast<bool>(Callable); }
	/// True when a callable is held.
	explicit operator bool() const { return IsSet(); }
	/// Drops the callable.
	void Reset() { Callable = nullptr; }
	/// Unset is equal to nullptr.
	friend bool operator==(const TFunction& Function, std::nullptr_t) { return !Function.IsSet(); }

private:
	std::function<Ret(ParamTypes...)> Callable;
};

/// A move-only callable (the engine's TUniqueFunction): can hold callables that cannot be copied.
template <typename Ret, typename... ParamTypes>
class TUniqueFunction<Ret(ParamTypes...)>
{
	struct ICallable
	{
		virtual ~ICallable() = default;
		virtual Ret Call(ParamTypes... Params) = 0;
	};
	template <typename FunctorType>
	struct TCallable final : ICallable
	{
		explicit TCallable(FunctorType&& InFunctor) : Functor(MoveTemp(InFunctor)) {}
		explicit TCallable(const FunctorType& InFunctor) : Functor(InFunctor) {}
		Ret Call(ParamTypes... Params) override { return std::invoke(Functor, Forward<ParamTypes>(Params)...); }
		FunctorType Functor;
	};

public:
	/// Unset.
	TUniqueFunction() = default;
	/// Unset.
	TUniqueFunction(std::nullptr_t) {}
	/// Holds any callable with a compatible signature (moved in when it is an rvalue).
	template <typename FunctorType>
	requires(!std::is_same_v<std::decay_t<FunctorType>, TUniqueFunction> &&
			 std::is_invocable_r_v<Ret, std::decay_t<FunctorType>&, ParamTypes...>)
		TUniqueFunction(FunctorType&& Functor)
	{
		using DecayedType = std::decay_t<FunctorType>;
		// A null function pointer leaves the function unset, as std::function does.
		if constexpr (std::is_pointer_v<DecayedType> || std::is_member_pointer_v<DecayedType>)
		{
			if (Functor == nullptr)
			{
				return;
			}
		}
		Callable = std::make_unique<TCallable<DecayedType>>(Forward<FunctorType>(Functor));
	}
	/// Takes over a copyable function.
	TUniqueFunction(TFunction<Ret(ParamTypes...)>&& Function)
	{
		if (Function.IsSet())
		{
			Callable = std::make_unique<TCallable<TFunction<Ret(ParamTypes...)>>>(MoveTemp(Function));
		}
	}
	TUniqueFunction(TUniqueFunction&&) noexcept = default;
	TUniqueFunction& operator=(TUniqueFunction&&) noexcept = default;
	TUniqueFunction(const TUniqueFunction&) = delete;
	TUniqueFunction& operator=(const TUniqueFunction&) = delete;

	/// Calls the held callable; fails a check when unset.
	Ret operator()(ParamTypes... Params) const
	{
		checkf(Callable != nullptr, TEXT("Attempting to call an unbound TUniqueFunction!"));
		return Callable->Call(Forward<ParamTypes>(Params)...);
	}
	/// True when a callable is held.
	bool IsSet() const { return Callable != nullptr; }
	/// True when a callable is held.
	explicit operator bool() const { return IsSet(); }
	/// Drops the callable.
	void Reset() { Callable.reset(); }

private:
	std::unique_ptr<ICallable> Callable;
};

/// A non-owning reference to a callable (the engine's TFunctionRef), for parameters only: the callable must
/// outlive every call. Always set.
template <typename Ret, typename... ParamTypes>
class TFunctionRef<Ret(ParamTypes...)>
{
public:
	/// Refers to Functor, which must outlive this reference.
	template <typename FunctorType>
	requires(!std::is_same_v<std::decay_t<FunctorType>, TFunctionRef> &&
			 std::is_invocable_r_v<Ret, std::remove_reference_t<FunctorType>&, ParamTypes...>)
		TFunctionRef(FunctorType&& Functor)
		: Object(const_cast<void*>(static_cast<const void*>(std::addressof(Functor)))),
		  Invoker(
			  [](void* Target, ParamTypes... Params) -> Ret {
				  return std::invoke(*static_cast<std::remove_reference_t<FunctorType>*>(Target),
									 Forward<ParamTypes>(Params)...);
			  })
	{
	}

	/// Calls the referenced callable.
	Ret operator()(ParamTypes... Params) const { return Invoker(Object, Forward<ParamTypes>(Params)...); }

private:
	void* Object;
	Ret (*Invoker)(void*, ParamTypes...);
};
