#pragma once

#include "CoreMinimal.h"
#include "AI/NavigationSystemBase.h"
#include "AI/Navigation/NavQueryFilter.h"
#include "AI/Navigation/NavigationTypes.h"
#include "NavigationData.h"
#include "Templates/SubclassOf.h"
#include "NavigationSystem.generated.h"

class ANavigationData;
class ARecastNavMesh;
class UNavigationPath;
class UNavigationQueryFilter;

/// How a path query searches.
namespace EPathFindingMode
{
	enum Type
	{
		Regular,
		Hierarchical,
	};
} // namespace EPathFindingMode

/**
 * The world's navigation: when the world begins play (and on Build) it gathers the collision that can affect
 * navigation inside the level's ANavMeshBoundsVolumes and builds one nav mesh for the largest AI agent there
 * (pawns with an AI controller class, by their movement's nav agent properties). A world without bounds has no nav
 * data: every query fails. Created for game worlds.
 */
UCLASS()
class NAVIGATIONSYSTEM_API UNavigationSystemV1 : public UNavigationSystemBase
{
	GENERATED_BODY()

public:
	/// The navigation system of the context object's world, or null.
	template <typename T>
	static T* GetCurrent(const UObject* WorldContextObject)
	{
		return FNavigationSystem::GetCurrent<T>(WorldContextObject);
	}
	template <typename T>
	static T* GetCurrent(UWorld* World)
	{
		return FNavigationSystem::GetCurrent<T>(World);
	}
	/// The navigation system of the context object's world, or null.
	UFUNCTION(BlueprintPure, Category = "AI|Navigation", meta = (WorldContext = "WorldContextObject"))
	static UNavigationSystemV1* GetNavigationSystem(UObject* WorldContextObject);

	/// The main nav data, or null when the world has none. CreateNewIfNoneFound is accepted; nothing is created.
	ANavigationData* GetDefaultNavDataInstance(
		FNavigationSystem::ECreateIfMissing CreateNewIfNoneFound = FNavigationSystem::DontCreate);
	ANavigationData* GetDefaultNavDataInstance() const { return MainNavData; }
	/// The nav data for an agent: the main one (the layer builds one).
	ANavigationData* GetNavDataForProps(const FNavAgentProperties& AgentProperties) const { return MainNavData; }

	/// Rebuilds the nav data from the current level (bounds, collision and agents). Tests call it after placing
	/// geometry; begin play calls it once.
	void Build();
	/// Number of builds since the world started.
	int32 GetBuildCount() const { return BuildCount; }

	/// Projects Point onto nav data (the main one when NavData is null) within Point ± Extent (the data's default
	/// extent for INVALID_NAVEXTENT); false without nav data or polygon in reach.
	bool ProjectPointToNavigation(const FVector& Point, FNavLocation& OutLocation,
								  const FVector& Extent = INVALID_NAVEXTENT, const ANavigationData* NavData = nullptr,
								  FSharedConstNavQueryFilter QueryFilter = nullptr) const;
	/// A random point reachable from Origin within Radius; false without nav data.
	bool GetRandomReachablePointInRadius(const FVector& Origin, float Radius, FNavLocation& ResultLocation,
										 ANavigationData* NavData = nullptr,
										 FSharedConstNavQueryFilter QueryFilter = nullptr) const;
	/// A random navigable point within Radius of Origin (not necessarily reachable); false without nav data.
	bool GetRandomPointInNavigableRadius(const FVector& Origin, float Radius, FNavLocation& ResultLocation,
										 ANavigationData* NavData = nullptr,
										 FSharedConstNavQueryFilter QueryFilter = nullptr) const;
	/// Finds a path for Query now.
	FPathFindingResult FindPathSync(FPathFindingQuery Query, EPathFindingMode::Type Mode = EPathFindingMode::Regular);
	/// Finds a path between two points on the main nav data; the result's IsValid tells whether one exists.
	UFUNCTION(BlueprintCallable, Category = "AI|Navigation", meta = (WorldContext = "WorldContextObject"))
	static UNavigationPath* FindPathToLocationSynchronously(UObject* WorldContextObject, const FVector& PathStart,
															const FVector& PathEnd,
															AActor* PathfindingContext = nullptr,
															TSubclassOf<UNavigationQueryFilter> FilterClass = nullptr);

	virtual void OnWorldBeginPlay(UWorld& InWorld) override;
	virtual void Deinitialize() override;

protected:
	virtual bool DoesSupportWorldType(const EWorldType::Type WorldType) const override;

private:
	const ANavigationData* ResolveNavData(const ANavigationData* NavData) const
	{
		return NavData != nullptr ? NavData : MainNavData.Get();
	}

	UPROPERTY(Transient)
	TObjectPtr<ANavigationData> MainNavData;

	int32 BuildCount = 0;
};
