#include "Physics/PhysScene.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"
#include "Logging/LogMacros.h"

#include <cmath>

DEFINE_LOG_CATEGORY_STATIC(LogPhysScene, Log, All);

namespace
{
	/// False for a shape whose box or its size is not finite (a mesh scaled to 1e308): the tree bins shapes by their
	/// box centres over the size of their union, and a NaN there has no bin.
	bool HasFiniteBounds(const FCollisionGeometry& Geometry, const FCollisionPose& Pose)
	{
		FVector Min, Max;
		CollisionComputeBounds(Geometry, Pose, Min, Max);
		// The size too: corners near the ends of double range have an infinite size, and the tree divides by it.
		const double Values[9] = {Min.X, Min.Y,			Min.Z,		   Max.X,		 Max.Y,
								  Max.Z, Max.X - Min.X, Max.Y - Min.Y, Max.Z - Min.Z};
		for (double Value : Values)
		{
			if (!std::isfinite(Value))
			{
				return false;
			}
		}
		return true;
	}

	void WarnNonFinite(const UPrimitiveComponent* Component)
	{
		UE_LOG(LogPhysScene, Warning,
			   TEXT("%s: collision bounds are not finite (scale or size beyond range); the "
					"shape is left out of the collision scene"),
			   *Component->GetPathName());
	}
} // namespace

FPhysScene* CreateWorldPhysicsScene(UWorld* World)
{
	return new FPhysScene(World);
}

void DestroyWorldPhysicsScene(FPhysScene* Scene)
{
	delete Scene;
}

FPhysScene::FPhysScene(UWorld* InWorld) : World(InWorld) {}

FCollisionFilterData FPhysScene::MakeFilter(const UPrimitiveComponent* Component)
{
	FCollisionFilterData Filter;
	Filter.ObjectType = uint8(Component->GetCollisionObjectType());
	const FCollisionResponseContainer& Responses = Component->GetCollisionResponseToChannels();
	for (int32 Channel = 0; Channel < CollisionChannelCount; ++Channel)
	{
		Filter.Responses[Channel] = Responses.EnumArray[Channel];
	}
	// The actor's collision switch is folded in here, so queries need not look at the actor.
	Filter.bQueryEnabled = Component->IsQueryCollisionEnabled();
	return Filter;
}

const FPhysScene::FEntry* FPhysScene::FindEntry(const UPrimitiveComponent* Component) const
{
	if (!Component || Component->CollisionSceneEntry < 0 || Component->CollisionSceneEntry >= int32(Entries.size()))
	{
		return nullptr;
	}
	const FEntry& Entry = Entries[size_t(Component->CollisionSceneEntry)];
	return Entry.Component == Component ? &Entry : nullptr;
}

void FPhysScene::AddComponent(UPrimitiveComponent* Component)
{
	if (!Component || Component->CollisionSceneEntry >= 0)
	{
		return;
	}
	FCollisionSceneShapeDef Def;
	if (!Component->GetCollisionGeometry(Def.Geometry, Def.Pose))
	{
		return;
	}
	if (!HasFiniteBounds(Def.Geometry, Def.Pose))
	{
		WarnNonFinite(Component);
		return;
	}
	int32 Index = FreeEntry;
	if (Index >= 0)
	{
		FreeEntry = Entries[size_t(Index)].NextFree;
	}
	else
	{
		Index = int32(Entries.size());
		Entries.emplace_back();
	}
	FEntry& Entry = Entries[size_t(Index)];
	Entry.Component = Component;
	Entry.ComponentId = Component->GetUniqueID();
	const AActor* Owner = Component->GetOwner();
	Entry.OwnerId = Owner ? Owner->GetUniqueID() : 0;
	Entry.NextFree = -1;
	Def.OwnerId = Index;
	Def.Filter = MakeFilter(Component);
	Def.bStatic = Component->Mobility == EComponentMobility::Static;
	Entry.Shape = Scene.AddShape(Def);
	Component->CollisionSceneEntry = Index;
}

void FPhysScene::RemoveComponent(UPrimitiveComponent* Component)
{
	const FEntry* Found = FindEntry(Component);
	if (!Found)
	{
		if (Component)
		{
			Component->CollisionSceneEntry = -1;
		}
		return;
	}
	const int32 Index = Component->CollisionSceneEntry;
	FEntry& Entry = Entries[size_t(Index)];
	Scene.RemoveShape(Entry.Shape);
	Entry = FEntry();
	Entry.NextFree = FreeEntry;
	FreeEntry = Index;
	Component->CollisionSceneEntry = -1;
}

void FPhysScene::UpdateComponentTransform(UPrimitiveComponent* Component)
{
	const FEntry* Entry = FindEntry(Component);
	if (!Entry)
	{
		return;
	}
	FCollisionGeometry Geometry;
	FCollisionPose Pose;
	if (!Component->GetCollisionGeometry(Geometry, Pose))
	{
		RemoveComponent(Component);
		return;
	}
	if (!HasFiniteBounds(Geometry, Pose))
	{
		WarnNonFinite(Component);
		RemoveComponent(Component);
		return;
	}
	const FCollisionGeometry& Current = Scene.GetGeometry(Entry->Shape);
	const bool bSameGeometry = Current.Type == Geometry.Type && Current.Radius == Geometry.Radius &&
							   Current.HalfHeight == Geometry.HalfHeight &&
							   Current.BoxHalfExtent == Geometry.BoxHalfExtent;
	if (!bSameGeometry)
	{
		Scene.SetShapeGeometry(Entry->Shape, Geometry);
	}
	const FCollisionPose& CurrentPose = Scene.GetPose(Entry->Shape);
	if (!(CurrentPose.Location == Pose.Location) || !(CurrentPose.Rotation == Pose.Rotation) || !bSameGeometry)
	{
		Scene.SetShapePose(Entry->Shape, Pose);
	}
}

void FPhysScene::UpdateComponentFilter(UPrimitiveComponent* Component)
{
	if (const FEntry* Entry = FindEntry(Component))
	{
		Scene.SetShapeFilter(Entry->Shape, MakeFilter(Component));
	}
}

bool FPhysScene::Validate() const
{
	if (!Scene.Validate())
	{
		return false;
	}
	int32 Live = 0;
	for (size_t Index = 0; Index < Entries.size(); ++Index)
	{
		const FEntry& Entry = Entries[Index];
		if (!Entry.Component)
		{
			continue;
		}
		++Live;
		if (Entry.Component->CollisionSceneEntry != int32(Index) || !Scene.IsValid(Entry.Shape) ||
			Scene.GetOwnerId(Entry.Shape) != int64(Index))
		{
			return false;
		}
	}
	return Live == Scene.GetShapeCount();
}
