#pragma once

/// Binary predicate calling operator> in the form B < A, for descending sorts.
template <typename T = void>
struct TGreater
{
	/// True when A orders after B.
	constexpr bool operator()(const T& A, const T& B) const { return B < A; }
};

template <>
struct TGreater<void>
{
	/// True when A orders after B.
	template <typename T, typename U>
	constexpr bool operator()(const T& A, const U& B) const
	{
		return B < A;
	}
};
