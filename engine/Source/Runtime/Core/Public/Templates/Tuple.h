#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

/// A key and a value (the element type of TMap). Structured bindings work: `for (auto& [Key, Value] : Map)`.
template <typename KeyType, typename ValueType>
struct TPair
{
	/// The key.
	KeyType Key;
	/// The value.
	ValueType Value;

	TPair() = default;
	/// A pair from a key and a value.
	template <typename K, typename V>
	TPair(K&& InKey, V&& InValue) : Key(Forward<K>(InKey)), Value(Forward<V>(InValue))
	{
	}

	/// Both members equal.
	friend bool operator==(const TPair& A, const TPair& B) { return A.Key == B.Key && A.Value == B.Value; }
	/// Not both members equal.
	friend bool operator!=(const TPair& A, const TPair& B) { return !(A == B); }
	/// Orders by key, then value.
	friend bool operator<(const TPair& A, const TPair& B)
	{
		return A.Key < B.Key || (!(B.Key < A.Key) && A.Value < B.Value);
	}
};

/// Hash of both members.
template <typename KeyType, typename ValueType>
uint32 GetTypeHash(const TPair<KeyType, ValueType>& Pair)
{
	return HashCombine(GetTypeHash(Pair.Key), GetTypeHash(Pair.Value));
}

/// A fixed list of values of different types (the engine's TTuple) over std::tuple, with Get<Index>().
template <typename... Types>
struct TTuple : public std::tuple<Types...>
{
	using std::tuple<Types...>::tuple;

	/// The value at Index.
	template <std::size_t Index>
	auto& Get()
	{
		return std::get<Index>(static_cast<std::tuple<Types...>&>(*this));
	}
	/// The value at Index.
	template <std::size_t Index>
	const auto& Get() const
	{
		return std::get<Index>(static_cast<const std::tuple<Types...>&>(*this));
	}
	/// Calls Func with the values as arguments and returns its result.
	template <typename FuncType>
	decltype(auto) ApplyAfter(FuncType&& Func) const
	{
		return std::apply(Forward<FuncType>(Func), static_cast<const std::tuple<Types...>&>(*this));
	}
};

/// Makes a tuple of decayed copies of the arguments.
template <typename... Types>
TTuple<std::decay_t<Types>...> MakeTuple(Types&&... Args)
{
	return TTuple<std::decay_t<Types>...>(Forward<Types>(Args)...);
}

template <typename... Types>
struct std::tuple_size<TTuple<Types...>> : std::integral_constant<std::size_t, sizeof...(Types)>
{
};

template <std::size_t Index, typename... Types>
struct std::tuple_element<Index, TTuple<Types...>>
{
	using type = std::tuple_element_t<Index, std::tuple<Types...>>;
};
