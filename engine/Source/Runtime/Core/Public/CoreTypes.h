#pragma once

#include <cstddef>
#include <cstdint>

// Integer and character types in the engine's spelling. TCHAR is char here: all text is UTF-8.
using int8 = std::int8_t;
using int16 = std::int16_t;
using int32 = std::int32_t;
using int64 = long long;
using uint8 = std::uint8_t;
using uint16 = std::uint16_t;
using uint32 = std::uint32_t;
using uint64 = unsigned long long;
using SIZE_T = std::size_t;
using SSIZE_T = std::ptrdiff_t;
using UPTRINT = std::uintptr_t;
using PTRINT = std::intptr_t;
using TCHAR = char;
using ANSICHAR = char;
using UTF8CHAR = char;

#define TEXT(x) x

#ifndef FORCEINLINE
#define FORCEINLINE inline
#endif
#ifndef FORCENOINLINE
#define FORCENOINLINE __attribute__((noinline))
#endif

#define INDEX_NONE (-1)

#define UE_ARRAY_COUNT(Array) (sizeof(Array) / sizeof((Array)[0]))
