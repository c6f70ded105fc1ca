#pragma once

#include "CoreTypes.h"
#include "Misc/AssertionMacros.h"
#include "Templates/UnrealTemplate.h"

#include <optional>

/// Tag for an unset optional (the engine's NullOpt).
struct FNullOpt
{
	explicit constexpr FNullOpt(int) {}
};
/// The unset value.
inline constexpr FNullOpt NullOpt{0};

/// A value that may be unset (the engine's TOptional) over std::optional.
template <typename OptionalType>
class TOptional
{
public:
	using ElementType = OptionalType;

	/// Unset.
	constexpr TOptional() = default;
	/// Unset.
	constexpr TOptional(FNullOpt) {}
	/// Set to a copy of Value.
	constexpr TOptional(const OptionalType& InValue) : Value(InValue) {}
	/// Set to Value by moving.
	constexpr TOptional(OptionalType&& InValue) : Value(MoveTemp(InValue)) {}

	/// True when a value is held.
	constexpr bool IsSet() const { return Value.has_value(); }
	/// True when a value is held.
	explicit constexpr operator bool() const { return Value.has_value(); }
	/// The value; fails a check when unset.
	OptionalType& GetValue()
	{
		checkf(IsSet(), TEXT("It is an error to call GetValue() on an unset TOptional. Please either check IsSet() or "
							 "use Get(DefaultValue) instead."));
		return *Value;
	}
	/// The value; fails a check when unset.
	const OptionalType& GetValue() const
	{
		checkf(IsSet(), TEXT("It is an error to call GetValue() on an unset TOptional. Please either check IsSet() or "
							 "use Get(DefaultValue) instead."));
		return *Value;
	}
	/// The value, or DefaultValue when unset.
	const OptionalType& Get(const OptionalType& DefaultValue) const { return IsSet() ? *Value : DefaultValue; }
	/// Pointer to the value, or null when unset.
	OptionalType* GetPtrOrNull() { return IsSet() ? &*Value : nullptr; }
	/// Pointer to the value, or null when unset.
	const OptionalType* GetPtrOrNull() const { return IsSet() ? &*Value : nullptr; }
	/// The value; fails a check when unset.
	OptionalType& operator*() { return GetValue(); }
	/// The value; fails a check when unset.
	const OptionalType& operator*() const { return GetValue(); }
	/// The value's members; fails a check when unset.
	OptionalType* operator->() { return &GetValue(); }
	/// The value's members; fails a check when unset.
	const OptionalType* operator->() const { return &GetValue(); }
	/// Sets a value built from Args and returns it.
	template <typename... ArgsType>
	OptionalType& Emplace(ArgsType&&... Args)
	{
		return Value.emplace(Forward<ArgsType>(Args)...);
	}
	/// Unsets.
	void Reset() { Value.reset(); }
	/// Both unset, or both set to equal values.
	friend bool operator==(const TOptional& A, const TOptional& B) { return A.Value == B.Value; }
	/// Not operator==.
	friend bool operator!=(const TOptional& A, const TOptional& B) { return !(A == B); }

private:
	std::optional<OptionalType> Value;
};
