#pragma once

#include "CoreTypes.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Containers/UnrealString.h"

// Helpers shared by the math types: their ToString() text and their hashes.
namespace UE::Math::Private
{
	/// Text of a printf-style format over numeric components (each passed as double).
	template <typename... ArgTypes>
	FString FormatComponents(const char* Format, ArgTypes... Values)
	{
		char Buffer[256];
		std::snprintf(Buffer, sizeof(Buffer), Format, static_cast<double>(Values)...);
		return FString(Buffer);
	}

	/// Bits of a number as a 64-bit pattern (-0 and +0 hash apart, as their bits differ).
	template <typename T>
	uint64 BitsOf(T Value)
	{
		if constexpr (sizeof(T) == 8)
		{
			uint64 Bits = 0;
			std::memcpy(&Bits, &Value, sizeof(Bits));
			return Bits;
		}
		else
		{
			uint32 Bits = 0;
			std::memcpy(&Bits, &Value, sizeof(Value) < sizeof(Bits) ? sizeof(Value) : sizeof(Bits));
			return Bits;
		}
	}

	/// Hash over the bits of numeric components.
	template <typename... ArgTypes>
	uint32 HashComponents(ArgTypes... Values)
	{
		uint32 Hash = 0;
		for (uint64 Bits : {BitsOf(Values)...})
		{
			const uint32 Part = static_cast<uint32>(Bits) + static_cast<uint32>(Bits >> 32) * 23u;
			Hash = Hash ^ (Part + 0x9e3779b9u + (Hash << 6) + (Hash >> 2));
		}
		return Hash;
	}
} // namespace UE::Math::Private
