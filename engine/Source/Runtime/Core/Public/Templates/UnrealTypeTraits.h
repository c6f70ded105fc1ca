#pragma once

#include "CoreTypes.h"

#include <type_traits>

/// True for enum types (plain and scoped).
template <typename T>
struct TIsEnum
{
	static constexpr bool Value = std::is_enum_v<T>;
};

/// True for raw pointer types.
template <typename T>
struct TIsPointer
{
	static constexpr bool Value = std::is_pointer_v<T>;
};

/// True for integer and floating-point types.
template <typename T>
struct TIsArithmetic
{
	static constexpr bool Value = std::is_arithmetic_v<T>;
};

/// True when Derived is Base or derives from it (`IsDerived`, as the engine spells it).
template <typename Derived, typename Base>
struct TIsDerivedFrom
{
	static constexpr bool IsDerived = std::is_base_of_v<Base, Derived>;
	static constexpr bool Value = IsDerived;
};

/// True when both types are the same.
template <typename A, typename B>
struct TIsSame
{
	static constexpr bool Value = std::is_same_v<A, B>;
};

/// True for trivially copyable types (those that may be copied and zero-filled bytewise).
template <typename T>
struct TIsPODType
{
	static constexpr bool Value = std::is_trivially_copyable_v<T> && std::is_standard_layout_v<T>;
};
