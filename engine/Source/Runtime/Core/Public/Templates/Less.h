#pragma once

/// Binary predicate calling operator< (the default order of TArray::Sort). TLess<> compares any two types.
template <typename T = void>
struct TLess
{
	/// True when A orders before B.
	constexpr bool operator()(const T& A, const T& B) const { return A < B; }
};

template <>
struct TLess<void>
{
	/// True when A orders before B.
	template <typename T, typename U>
	constexpr bool operator()(const T& A, const U& B) const
	{
		return A < B;
	}
};
