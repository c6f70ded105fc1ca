#pragma once

#include "CoreTypes.h"

#include <type_traits>
#include <utility>

/// Casts to an rvalue reference so the argument can be moved from (the engine's std::move).
template <typename T>
constexpr std::remove_reference_t<T>&& MoveTemp(T&& Obj) noexcept
{
	return static_cast<std::remove_reference_t<T>&&>(Obj);
}

/// Moves when the argument is movable, copies otherwise (the engine's MoveTempIfPossible).
template <typename T>
constexpr std::remove_reference_t<T>&& MoveTempIfPossible(T&& Obj) noexcept
{
	return static_cast<std::remove_reference_t<T>&&>(Obj);
}

/// Perfect forwarding (the engine's std::forward).
template <typename T>
constexpr T&& Forward(std::remove_reference_t<T>& Obj) noexcept
{
	return static_cast<T&&>(Obj);
}

/// Perfect forwarding of an rvalue.
template <typename T>
constexpr T&& Forward(std::remove_reference_t<T>&& Obj) noexcept
{
	return static_cast<T&&>(Obj);
}

/// Swaps two values by moving.
template <typename T>
constexpr void Swap(T& A, T& B)
{
	T Temp = MoveTemp(A);
	A = MoveTemp(B);
	B = MoveTemp(Temp);
}

/// Replaces Value with NewValue and returns the old value.
template <typename T, typename U = T>
constexpr T Exchange(T& Value, U&& NewValue)
{
	T Old = MoveTemp(Value);
	Value = Forward<U>(NewValue);
	return Old;
}

/// Returns a copy of the argument (the engine's CopyTemp).
template <typename T>
constexpr std::decay_t<T> CopyTemp(T&& Value)
{
	return Value;
}

#ifndef UE_ARRAY_COUNT
#define UE_ARRAY_COUNT(Array) (sizeof(Array) / sizeof((Array)[0]))
#endif
#define ARRAY_COUNT(Array) UE_ARRAY_COUNT(Array)

/// Base for types that must not be copied (move is still allowed where the derived class declares it).
class FNoncopyable
{
protected:
	FNoncopyable() = default;
	~FNoncopyable() = default;

public:
	FNoncopyable(const FNoncopyable&) = delete;
	FNoncopyable& operator=(const FNoncopyable&) = delete;
};

/// Sets a variable for the lifetime of the guard and restores the old value afterwards.
template <typename T>
class TGuardValue : private FNoncopyable
{
public:
	/// Saves the current value of Reference and assigns NewValue.
	TGuardValue(T& Reference, const T& NewValue) : RefValue(Reference), OldValue(Reference) { RefValue = NewValue; }
	~TGuardValue() { RefValue = OldValue; }

private:
	T& RefValue;
	T OldValue;
};
