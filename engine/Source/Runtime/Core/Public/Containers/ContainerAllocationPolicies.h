#pragma once

#include "CoreTypes.h"

// Allocation policies of the containers. Storage always comes from the heap here; a policy only says how much room
// a new container reserves up front, which is all the callers observe (an inline stack holds N elements without
// growing and may grow past N).

/// Heap allocation with no initial room (the default of TArray).
class FDefaultAllocator
{
public:
	/// Elements reserved when the container is made or emptied.
	static constexpr int32 InitialCapacity = 0;
};

/// Room for NumInlineElements from the start; grows on the heap past that.
template <int32 NumInlineElements, typename SecondaryAllocator = FDefaultAllocator>
class TInlineAllocator
{
public:
	static_assert(NumInlineElements >= 0, "TInlineAllocator needs a non-negative element count");
	/// Elements reserved when the container is made or emptied.
	static constexpr int32 InitialCapacity = NumInlineElements;
};

/// Fixed room for NumElements. Growing past it is allowed here (the engine would assert).
template <int32 NumElements>
class TFixedAllocator
{
public:
	/// Elements reserved when the container is made or emptied.
	static constexpr int32 InitialCapacity = NumElements;
};

/// The default allocator of TSet and TMap.
class FDefaultSetAllocator
{
public:
	/// Elements reserved when the container is made or emptied.
	static constexpr int32 InitialCapacity = 0;
};
