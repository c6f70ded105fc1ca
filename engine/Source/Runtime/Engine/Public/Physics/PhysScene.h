#pragma once

#include "CoreMinimal.h"
#include "Headless/Collision/CollisionScene.h"

#include <vector>

class AActor;
class UPrimitiveComponent;
class UWorld;

/// A world's collision scene: one kernel shape per registered primitive component that has a collision shape, with
/// the component's filter data, plus the table from the scene's owner ids back to components. Static components'
/// shapes get tight tree boxes; movable ones are re-posed only when their transform changes. Queries (UWorld's
/// collision functions) read it; components add, move and remove themselves through it.
class ENGINE_API FPhysScene
{
public:
	/// What the scene knows of a component; the scene's owner id is the entry's index.
	struct FEntry
	{
		/// The component, or null for a free entry.
		UPrimitiveComponent* Component = nullptr;
		/// The component's object id (ignore lists compare it).
		uint32 ComponentId = 0;
		/// The owner actor's object id, 0 without an owner.
		uint32 OwnerId = 0;
		/// The kernel shape.
		FCollisionShapeHandle Shape;
		/// Next free entry, -1 for none.
		int32 NextFree = -1;
	};

	/// An empty scene for World.
	explicit FPhysScene(UWorld* InWorld);

	/// Adds the component's shape (no-op without one or when already in). Cost O(log n).
	void AddComponent(UPrimitiveComponent* Component);
	/// Removes the component's shape (no-op when not in). Cost O(log n).
	void RemoveComponent(UPrimitiveComponent* Component);
	/// Re-poses the component's shape after a move, and re-reads its geometry when the scale or shape changed.
	/// Cost O(1) while it stays in its fat tree box.
	void UpdateComponentTransform(UPrimitiveComponent* Component);
	/// Re-reads the component's object type, responses and query flag. Cost O(1).
	void UpdateComponentFilter(UPrimitiveComponent* Component);
	/// Rebuilds the tree top-down (called when the world begins play). Cost O(n log n).
	void OptimizeForPlay() { Scene.Rebuild(); }

	/// The entry of a scene owner id, or null for a stale one.
	const FEntry* GetEntry(int64 OwnerId) const
	{
		return (OwnerId >= 0 && OwnerId < int64(Entries.size()) && Entries[size_t(OwnerId)].Component)
				   ? &Entries[size_t(OwnerId)]
				   : nullptr;
	}
	/// The component of a scene owner id, or null.
	UPrimitiveComponent* GetComponent(int64 OwnerId) const
	{
		const FEntry* Entry = GetEntry(OwnerId);
		return Entry ? Entry->Component : nullptr;
	}
	/// The entry of a registered component, or null.
	const FEntry* FindEntry(const UPrimitiveComponent* Component) const;
	/// The kernel scene.
	const FCollisionScene& GetScene() const { return Scene; }
	/// The world.
	UWorld* GetWorld() const { return World; }
	/// Number of components with shapes in the scene.
	int32 GetNumComponents() const { return Scene.GetShapeCount(); }
	/// Checks the kernel scene and that every entry and component point at each other. Cost O(n).
	bool Validate() const;

	/// Scratch arrays for multi queries, reused so that queries do not allocate once they have grown.
	mutable std::vector<FCollisionSceneHit> ScratchHits;
	/// Scratch overlaps, as ScratchHits.
	mutable std::vector<FCollisionSceneOverlap> ScratchOverlaps;

private:
	static FCollisionFilterData MakeFilter(const UPrimitiveComponent* Component);

	UWorld* World = nullptr;
	FCollisionScene Scene;
	std::vector<FEntry> Entries;
	int32 FreeEntry = -1;
};

/// Creates the scene of a world (the world calls it when it is made).
ENGINE_API FPhysScene* CreateWorldPhysicsScene(UWorld* World);
/// Destroys a world's scene (the world calls it when it is destroyed; every component has unregistered by then).
ENGINE_API void DestroyWorldPhysicsScene(FPhysScene* Scene);
