#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

/// Stores an old-style enum in one byte (the engine's TEnumAsByte), converting to and from the enum implicitly.
template <typename TEnum>
class TEnumAsByte
{
public:
	using EnumType = TEnum;

	/// Value 0.
	constexpr TEnumAsByte() = default;
	/// From an enum value.
	constexpr TEnumAsByte(TEnum InValue) : Value(static_cast<uint8>(InValue)) {}
	/// From an integer value (truncated to a byte).
	explicit constexpr TEnumAsByte(int32 InValue) : Value(static_cast<uint8>(InValue)) {}
	/// From a byte value.
	explicit constexpr TEnumAsByte(uint8 InValue) : Value(InValue) {}

	/// The enum value.
	constexpr operator TEnum() const { return static_cast<TEnum>(Value); }
	/// The enum value.
	constexpr TEnum GetValue() const { return static_cast<TEnum>(Value); }
	/// The stored byte.
	constexpr uint8 GetIntValue() const { return Value; }
	/// Same enum value.
	constexpr bool operator==(TEnum Other) const { return Value == static_cast<uint8>(Other); }
	/// Same enum value.
	constexpr bool operator==(TEnumAsByte Other) const { return Value == Other.Value; }

private:
	uint8 Value = 0;
};

/// Hash of the stored byte.
template <typename TEnum>
constexpr uint32 GetTypeHash(const TEnumAsByte<TEnum>& Enum)
{
	return Enum.GetIntValue();
}
