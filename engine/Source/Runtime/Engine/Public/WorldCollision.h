#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "CollisionShape.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"

class AActor;
class UPrimitiveComponent;

/// The bit of a channel in an object-type mask.
#define ECC_TO_BITFIELD(x) (1 << (x))

/// A short list of object ids (actors or components) that queries skip. The first few live inline, so building the
/// parameters of a query that ignores its own actor allocates nothing; more spill to the heap.
class ENGINE_API FCollisionIgnoreList
{
public:
	/// Adds an id once. Cost O(n).
	void Add(uint32 Id);
	/// True when the id is in the list. Cost O(n), n small.
	bool Contains(uint32 Id) const
	{
		for (int32 Index = 0; Index < NumInline; ++Index)
		{
			if (Inline[Index] == Id)
			{
				return true;
			}
		}
		return Overflow.Num() > 0 && Overflow.Contains(Id);
	}
	/// Empties the list.
	void Reset()
	{
		NumInline = 0;
		Overflow.Reset();
	}
	/// Number of ids.
	int32 Num() const { return NumInline + Overflow.Num(); }
	/// Every id, inline ones first. Allocates: diagnostics only.
	TArray<uint32> ToArray() const;

private:
	static constexpr int32 InlineCapacity = 4;
	uint32 Inline[InlineCapacity] = {0, 0, 0, 0};
	int32 NumInline = 0;
	TArray<uint32> Overflow;
};

/// Parameters of a trace, sweep or overlap query: a tag, the complex flag and the ignore lists.
struct ENGINE_API FCollisionQueryParams
{
	/// A label for the query (diagnostics only). Default NAME_None.
	FName TraceTag;
	/// A label for the querying owner (diagnostics only). Default NAME_None.
	FName OwnerTag;
	/// Trace against complex (per-polygon) collision. Accepted; the layer has only simple shapes. Default false.
	bool bTraceComplex = false;
	/// Line traces report shapes they start inside (Time 0, bStartPenetrating). Default true; false lets line traces
	/// pass out of such shapes unreported. Sweeps always report a start in penetration (it carries the way out).
	bool bFindInitialOverlaps = true;
	/// Accepted and ignored (no face indices). Default false.
	bool bReturnFaceIndex = false;
	/// Accepted and ignored (no physical materials). Default false.
	bool bReturnPhysicalMaterial = false;
	/// Skip blocking shapes (they are neither hits nor stops). Default false.
	bool bIgnoreBlocks = false;
	/// Skip touching (overlap-response) shapes. Default false.
	bool bIgnoreTouches = false;

	/// Empty ignore lists, no tag.
	FCollisionQueryParams() = default;
	/// A query with a tag, the complex flag and one ignored actor (null for none).
	explicit FCollisionQueryParams(FName InTraceTag, bool bInTraceComplex = false,
								   const AActor* InIgnoreActor = nullptr);

	/// Ignores every component of Actor (null is skipped). Cost O(n) in the list.
	void AddIgnoredActor(const AActor* Actor);
	/// Ignores every component of these actors.
	void AddIgnoredActors(const TArray<AActor*>& Actors);
	/// Ignores every component of these actors.
	void AddIgnoredActors(const TArray<const AActor*>& Actors);
	/// Ignores one component (null is skipped).
	void AddIgnoredComponent(const UPrimitiveComponent* Component);
	/// Ignores these components.
	void AddIgnoredComponents(const TArray<UPrimitiveComponent*>& Components);
	/// Forgets the ignored actors.
	void ClearIgnoredActors() { IgnoredActors.Reset(); }
	/// Forgets the ignored components.
	void ClearIgnoredComponents() { IgnoredComponents.Reset(); }
	/// The ignored actors' object ids (allocates).
	TArray<uint32> GetIgnoredActors() const { return IgnoredActors.ToArray(); }
	/// The ignored components' object ids (allocates).
	TArray<uint32> GetIgnoredComponents() const { return IgnoredComponents.ToArray(); }
	/// True when a component with this object id, owned by the actor with OwnerId (0 for none), is ignored.
	bool IsIgnored(uint32 ComponentId, uint32 OwnerId) const
	{
		return (IgnoredComponents.Num() > 0 && IgnoredComponents.Contains(ComponentId)) ||
			   (OwnerId != 0 && IgnoredActors.Num() > 0 && IgnoredActors.Contains(OwnerId));
	}

	/// The default parameters (no tag, nothing ignored).
	static const FCollisionQueryParams DefaultQueryParam;

private:
	FCollisionIgnoreList IgnoredActors;
	FCollisionIgnoreList IgnoredComponents;
};

/// Parameters of a component's own query (ComponentSweepMulti, swept moves).
struct ENGINE_API FComponentQueryParams : public FCollisionQueryParams
{
	using FCollisionQueryParams::FCollisionQueryParams;
	/// The default parameters.
	static const FComponentQueryParams DefaultComponentQueryParams;
};

/// The object types an object-type query looks for: a bit per channel (ECC_TO_BITFIELD).
struct ENGINE_API FCollisionObjectQueryParams
{
	/// Presets.
	enum InitType
	{
		/// Every object type, static and dynamic.
		AllObjects,
		/// WorldStatic.
		AllStaticObjects,
		/// WorldDynamic, Pawn, PhysicsBody, Vehicle, Destructible.
		AllDynamicObjects
	};

	/// The mask, bit n for channel n. Default 0 (no object type: the query finds nothing).
	int32 ObjectTypesToQuery = 0;

	/// An empty mask.
	FCollisionObjectQueryParams() = default;
	/// One object type.
	explicit FCollisionObjectQueryParams(ECollisionChannel QueryChannel) { AddObjectTypesToQuery(QueryChannel); }
	/// A ready mask.
	explicit FCollisionObjectQueryParams(int32 InObjectTypesToQuery) : ObjectTypesToQuery(InObjectTypesToQuery) {}
	/// A preset.
	explicit FCollisionObjectQueryParams(InitType QueryType);
	/// Several object types.
	explicit FCollisionObjectQueryParams(const TArray<TEnumAsByte<ECollisionChannel>>& ObjectTypes);

	/// Adds an object type.
	void AddObjectTypesToQuery(ECollisionChannel QueryChannel) { ObjectTypesToQuery |= ECC_TO_BITFIELD(QueryChannel); }
	/// Removes an object type.
	void RemoveObjectTypesToQuery(ECollisionChannel QueryChannel)
	{
		ObjectTypesToQuery &= ~ECC_TO_BITFIELD(QueryChannel);
	}
	/// Whether the mask names any object type.
	bool IsValid() const { return ObjectTypesToQuery != 0; }
	/// Whether a channel is in the mask.
	bool IsValidObjectQuery(ECollisionChannel QueryChannel) const
	{
		return (ObjectTypesToQuery & ECC_TO_BITFIELD(QueryChannel)) != 0;
	}
	/// The mask.
	int32 GetQueryBitfield() const { return ObjectTypesToQuery; }

	/// The mask of WorldStatic.
	static int32 GetStaticObjectMask();
	/// The mask of the dynamic object types.
	static int32 GetDynamicObjectMask();

	/// Every object type.
	static const FCollisionObjectQueryParams DefaultObjectQueryParam;
};

/// The query's own responses to each object type, for channel queries: the lesser of this and the target's
/// response to the query channel decides.
struct ENGINE_API FCollisionResponseParams
{
	/// The query's response to each object type. Default: block all.
	FCollisionResponseContainer CollisionResponse;

	/// Every object type gets DefaultResponseParam (default block).
	FCollisionResponseParams(ECollisionResponse DefaultResponse = ECR_Block) : CollisionResponse(DefaultResponse) {}
	/// The responses of a container.
	FCollisionResponseParams(const FCollisionResponseContainer& ResponseContainer)
		: CollisionResponse(ResponseContainer)
	{
	}

	/// Block every object type.
	static const FCollisionResponseParams DefaultResponseParam;
};

/// One component found by an overlap query.
struct ENGINE_API FOverlapResult
{
	/// The overlapping component; null when it is gone.
	TWeakObjectPtr<UPrimitiveComponent> Component;
	/// The component's owner when the query ran; null when it is gone.
	TWeakObjectPtr<AActor> OverlapActor;
	/// Item index (always -1: one shape per component).
	int32 ItemIndex = -1;
	/// Whether the component blocks the query (channel queries: block response; object queries: always).
	uint8 bBlockingHit : 1;

	FOverlapResult() : bBlockingHit(false) {}
	/// The overlapping component, or null.
	UPrimitiveComponent* GetComponent() const;
	/// The overlapping actor, or null.
	AActor* GetActor() const;
};
