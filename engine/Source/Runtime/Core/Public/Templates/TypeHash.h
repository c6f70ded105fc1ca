#pragma once

#include "CoreTypes.h"

#include <cstring>
#include <type_traits>

// Hashes used by TSet and TMap keys. A key type needs a GetTypeHash overload found by argument-dependent lookup and
// an operator==; two keys that compare equal must hash the same (FString and FName hash without case because they
// compare without case).

/// Mixes two hashes into one (order matters). O(1).
constexpr uint32 HashCombine(uint32 A, uint32 C)
{
	uint32 B = 0x9e3779b9u;
	A += B;
	A -= B;
	A -= C;
	A ^= (C >> 13);
	B -= C;
	B -= A;
	B ^= (A << 8);
	C -= A;
	C -= B;
	C ^= (B >> 13);
	A -= B;
	A -= C;
	A ^= (C >> 12);
	B -= C;
	B -= A;
	B ^= (A << 16);
	C -= A;
	C -= B;
	C ^= (B >> 5);
	A -= B;
	A -= C;
	A ^= (C >> 3);
	B -= C;
	B -= A;
	B ^= (A << 10);
	C -= A;
	C -= B;
	C ^= (B >> 15);
	return C;
}

/// Cheaper mix of two hashes; fine for in-memory tables. O(1).
constexpr uint32 HashCombineFast(uint32 A, uint32 B)
{
	return A ^ (B + 0x9e3779b9u + (A << 6) + (A >> 2));
}

/// Hash of a 64-bit value folded to 32 bits.
constexpr uint32 GetTypeHash(uint64 Value)
{
	return static_cast<uint32>(Value) + (static_cast<uint32>(Value >> 32) * 23);
}

/// Hash of a signed 64-bit value.
constexpr uint32 GetTypeHash(int64 Value)
{
	return GetTypeHash(static_cast<uint64>(Value));
}

/// Hash of a 32-bit value: the value itself, as in the engine.
constexpr uint32 GetTypeHash(uint32 Value)
{
	return Value;
}

/// Hash of a signed 32-bit value.
constexpr uint32 GetTypeHash(int32 Value)
{
	return static_cast<uint32>(Value);
}

/// Hash of a 16-bit value.
constexpr uint32 GetTypeHash(uint16 Value)
{
	return Value;
}

/// Hash of a signed 16-bit value.
constexpr uint32 GetTypeHash(int16 Value)
{
	return static_cast<uint16>(Value);
}

/// Hash of an 8-bit value.
constexpr uint32 GetTypeHash(uint8 Value)
{
	return Value;
}

/// Hash of a signed 8-bit value.
constexpr uint32 GetTypeHash(int8 Value)
{
	return static_cast<uint8>(Value);
}

/// Hash of a character.
constexpr uint32 GetTypeHash(char Value)
{
	return static_cast<uint8>(Value);
}

/// Hash of a bool.
constexpr uint32 GetTypeHash(bool Value)
{
	return Value ? 1u : 0u;
}

/// Hash of a float by its bits (so 0.0 and -0.0 hash apart, as in the engine).
inline uint32 GetTypeHash(float Value)
{
	uint32 Bits = 0;
	std::memcpy(&Bits, &Value, sizeof(Bits));
	return Bits;
}

/// Hash of a double by its bits.
inline uint32 GetTypeHash(double Value)
{
	uint64 Bits = 0;
	std::memcpy(&Bits, &Value, sizeof(Bits));
	return GetTypeHash(Bits);
}

/// Hash of a pointer by its address.
inline uint32 GetTypeHash(const void* Value)
{
	const UPTRINT Address = reinterpret_cast<UPTRINT>(Value);
	return GetTypeHash(static_cast<uint64>(Address >> 4));
}

/// Hash of any typed pointer by its address.
template <typename T>
inline uint32 GetTypeHash(T* Value)
{
	return GetTypeHash(static_cast<const void*>(Value));
}

/// Hash of an enum by its underlying value.
template <typename E>
requires std::is_enum_v<E>
constexpr uint32 GetTypeHash(E Value)
{
	return GetTypeHash(static_cast<std::underlying_type_t<E>>(Value));
}

/// Hash of long long / unsigned long long where they differ from int64/uint64 on this platform.
template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> && !std::is_same_v<T, int8> &&
		 !std::is_same_v<T, uint8> && !std::is_same_v<T, int16> && !std::is_same_v<T, uint16> &&
		 !std::is_same_v<T, int32> && !std::is_same_v<T, uint32> && !std::is_same_v<T, int64> &&
		 !std::is_same_v<T, uint64>) constexpr uint32 GetTypeHash(T Value)
{
	return GetTypeHash(static_cast<uint64>(Value));
}
