#pragma once

#include "CoreTypes.h"

// Collision filtering as the engine does it, in plain integers so the kernel stays below the engine's enums: a
// channel is an index 0..31 (the engine's ECollisionChannel value), a response is 0 ignore, 1 overlap, 2 block (the
// engine's ECollisionResponse values).

/// Response value: the pair does not interact.
inline constexpr uint8 CollisionResponseIgnore = 0;
/// Response value: the pair overlaps (touches) without blocking.
inline constexpr uint8 CollisionResponseOverlap = 1;
/// Response value: the pair blocks.
inline constexpr uint8 CollisionResponseBlock = 2;
/// Number of channels a filter holds responses for.
inline constexpr int32 CollisionChannelCount = 32;

/// What a query's filter says about one candidate shape.
enum class ECollisionFilterResult : uint8
{
	/// Skip the shape.
	Ignore,
	/// Report the shape as touching (multi queries and overlaps), never as blocking.
	Touch,
	/// The shape blocks: single queries stop at the nearest such hit.
	Block
};

/// A shape's collision filter data, as a primitive component carries it.
struct FCollisionFilterData
{
	/// The shape's object type, a channel index 0..31. Default 0 (the engine's WorldStatic).
	uint8 ObjectType = 0;
	/// False hides the shape from every query (collision off or physics only). Default true.
	bool bQueryEnabled = true;
	/// The shape's response to each channel, 0/1/2. Default all block.
	uint8 Responses[CollisionChannelCount];

	/// Object type 0, queries on, every response block.
	FCollisionFilterData() { SetAllResponses(CollisionResponseBlock); }
	/// Sets every channel's response to Response (0/1/2).
	void SetAllResponses(uint8 Response)
	{
		for (int32 Channel = 0; Channel < CollisionChannelCount; ++Channel)
		{
			Responses[Channel] = Response;
		}
	}
	/// The response to Channel; ignore for a channel outside 0..31.
	uint8 GetResponse(int32 Channel) const
	{
		return (Channel >= 0 && Channel < CollisionChannelCount) ? Responses[Channel] : CollisionResponseIgnore;
	}
};

/// The engine's rule for two responses: the lesser wins (ignore < overlap < block).
inline uint8 CollisionMinResponse(uint8 A, uint8 B)
{
	return A <= B ? A : B;
}

/// Response between a moving shape (Querier, swept with its own object type and responses) and Target: the lesser
/// of Target's response to Querier's object type and Querier's response to Target's object type.
inline uint8 CollisionPairResponse(const FCollisionFilterData& Querier, const FCollisionFilterData& Target)
{
	return CollisionMinResponse(Target.GetResponse(Querier.ObjectType), Querier.GetResponse(Target.ObjectType));
}

/// Response of Target to a trace on TraceChannel whose own responses per object type are QueryResponses (32 values;
/// null means block everything, the default response parameters): the lesser of the two.
inline uint8 CollisionChannelResponse(int32 TraceChannel, const uint8* QueryResponses,
									  const FCollisionFilterData& Target)
{
	const uint8 QuerySide =
		QueryResponses ? QueryResponses[Target.ObjectType % CollisionChannelCount] : CollisionResponseBlock;
	return CollisionMinResponse(Target.GetResponse(TraceChannel), QuerySide);
}

/// True when Target's object type is in ObjectTypeMask (bit n for channel n): object-type queries match this way
/// only, ignoring responses.
inline bool CollisionObjectTypeMatches(uint32 ObjectTypeMask, const FCollisionFilterData& Target)
{
	return (ObjectTypeMask & (1u << (Target.ObjectType % CollisionChannelCount))) != 0;
}

/// The filter result for a response value: block -> Block, overlap -> Touch, ignore -> Ignore.
inline ECollisionFilterResult CollisionFilterResultFromResponse(uint8 Response)
{
	return Response >= CollisionResponseBlock ? ECollisionFilterResult::Block
											  : (Response == CollisionResponseOverlap ? ECollisionFilterResult::Touch
																					  : ECollisionFilterResult::Ignore);
}
