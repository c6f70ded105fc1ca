#pragma once

#include "CoreMinimal.h"
#include "WorldCollision.h"
#include "Physics/PhysScene.h"

// The filters the world's queries hand to the collision scene, and the conversions from scene results to the
// engine's result types. Filters are small values built per query on the stack: nothing here allocates.

namespace UE::Collision
{
	/// Channel query: ignore lists, then the lesser of the shape's response to the channel and the query's response
	/// to the shape's object type.
	struct FChannelQueryFilter
	{
		const FPhysScene& Phys;
		const FCollisionQueryParams& Params;
		int32 Channel;
		const uint8* Responses;

		FChannelQueryFilter(const FPhysScene& InPhys, const FCollisionQueryParams& InParams,
							ECollisionChannel InChannel, const FCollisionResponseParams& ResponseParam)
			: Phys(InPhys), Params(InParams), Channel(int32(InChannel)),
			  Responses(ResponseParam.CollisionResponse.EnumArray)
		{
		}

		/// The object types the query does not ignore: the lesser-response rule ignores the rest whatever they say.
		uint32 CandidateTypeMask() const
		{
			if (!Responses)
			{
				return ~0u;
			}
			uint32 Mask = 0;
			for (int32 Type = 0; Type < CollisionChannelCount; ++Type)
			{
				Mask |= Responses[Type] != CollisionResponseIgnore ? 1u << Type : 0u;
			}
			return Mask;
		}

		ECollisionFilterResult operator()(FCollisionShapeHandle, int64 OwnerId,
										  const FCollisionFilterData& Filter) const
		{
			const FPhysScene::FEntry* Entry = Phys.GetEntry(OwnerId);
			if (!Entry || Params.IsIgnored(Entry->ComponentId, Entry->OwnerId))
			{
				return ECollisionFilterResult::Ignore;
			}
			const ECollisionFilterResult Result =
				CollisionFilterResultFromResponse(CollisionChannelResponse(Channel, Responses, Filter));
			if ((Result == ECollisionFilterResult::Block && Params.bIgnoreBlocks) ||
				(Result == ECollisionFilterResult::Touch && Params.bIgnoreTouches))
			{
				return ECollisionFilterResult::Ignore;
			}
			return Result;
		}
	};

	/// Object-type query: the shape's object type against the mask (one bit test, so most shapes go there), then
	/// the ignore lists; a match blocks.
	struct FObjectQueryFilter
	{
		const FPhysScene& Phys;
		const FCollisionQueryParams& Params;
		uint32 Mask;

		FObjectQueryFilter(const FPhysScene& InPhys, const FCollisionQueryParams& InParams,
						   const FCollisionObjectQueryParams& ObjectParams)
			: Phys(InPhys), Params(InParams), Mask(uint32(ObjectParams.GetQueryBitfield()))
		{
		}

		/// Only the object types asked for can match.
		uint32 CandidateTypeMask() const { return Mask; }

		ECollisionFilterResult operator()(FCollisionShapeHandle, int64 OwnerId,
										  const FCollisionFilterData& Filter) const
		{
			if (!CollisionObjectTypeMatches(Mask, Filter))
			{
				return ECollisionFilterResult::Ignore;
			}
			const FPhysScene::FEntry* Entry = Phys.GetEntry(OwnerId);
			if (!Entry || Params.IsIgnored(Entry->ComponentId, Entry->OwnerId))
			{
				return ECollisionFilterResult::Ignore;
			}
			return ECollisionFilterResult::Block;
		}
	};

	/// A component's own move: its own shape, the ignore lists and a few excluded shapes are skipped; the lesser of
	/// the two sides' responses to each other's object type decides.
	struct FMoverFilter
	{
		static constexpr int32 MaxExcluded = 4;

		const FPhysScene& Phys;
		const FCollisionQueryParams& Params;
		FCollisionFilterData Mover;
		int64 SelfId = -1;
		FCollisionShapeHandle Excluded[MaxExcluded];
		int32 NumExcluded = 0;

		FMoverFilter(const FPhysScene& InPhys, const FCollisionQueryParams& InParams,
					 const FCollisionFilterData& InMover, int64 InSelfId)
			: Phys(InPhys), Params(InParams), Mover(InMover), SelfId(InSelfId)
		{
		}

		/// The object types the mover does not ignore: the lesser of the two sides' responses ignores the rest.
		uint32 CandidateTypeMask() const
		{
			uint32 Mask = 0;
			for (int32 Type = 0; Type < CollisionChannelCount; ++Type)
			{
				Mask |= Mover.Responses[Type] != CollisionResponseIgnore ? 1u << Type : 0u;
			}
			return Mask;
		}

		bool Exclude(FCollisionShapeHandle Handle)
		{
			if (NumExcluded >= MaxExcluded)
			{
				return false;
			}
			Excluded[NumExcluded++] = Handle;
			return true;
		}

		ECollisionFilterResult operator()(FCollisionShapeHandle Handle, int64 OwnerId,
										  const FCollisionFilterData& Filter) const
		{
			if (OwnerId == SelfId)
			{
				return ECollisionFilterResult::Ignore;
			}
			for (int32 Index = 0; Index < NumExcluded; ++Index)
			{
				if (Excluded[Index] == Handle)
				{
					return ECollisionFilterResult::Ignore;
				}
			}
			const FPhysScene::FEntry* Entry = Phys.GetEntry(OwnerId);
			if (!Entry || Params.IsIgnored(Entry->ComponentId, Entry->OwnerId))
			{
				return ECollisionFilterResult::Ignore;
			}
			return CollisionFilterResultFromResponse(CollisionPairResponse(Mover, Filter));
		}
	};

	/// Copies a scene hit into an engine hit result (Component and HitActor from the scene's table).
	void FillHitResult(FHitResult& OutHit, const FCollisionSceneHit& SceneHit, const FPhysScene& Phys,
					   const FVector& Start, const FVector& End);
	/// Copies a scene overlap into an engine overlap result.
	void FillOverlapResult(FOverlapResult& OutOverlap, const FCollisionSceneOverlap& SceneOverlap,
						   const FPhysScene& Phys);
	/// The kernel geometry of a query shape; false for a nearly zero shape (a line).
	bool MakeQueryGeometry(const FCollisionShape& Shape, FCollisionGeometry& OutGeometry);
	/// The kernel geometry of an overlap shape (a point for a line shape).
	FCollisionGeometry MakeOverlapGeometry(const FCollisionShape& Shape);
} // namespace UE::Collision
