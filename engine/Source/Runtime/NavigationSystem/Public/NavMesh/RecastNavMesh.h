#pragma once

#include "CoreMinimal.h"
#include "NavigationData.h"
#include "RecastNavMesh.generated.h"

struct FRecastNavMeshGenerator;
struct FRecastNavMeshData;

/// The triangles a nav mesh is built from: world positions (cm) and three indices per triangle, outward faces
/// counter-clockwise seen from outside.
struct NAVIGATIONSYSTEM_API FNavMeshInputGeometry
{
	TArray<FVector> Vertices;
	TArray<int32> Indices;
	/// Appends a box's twelve triangles: centre, half extents, rotation.
	void AddBox(const FVector& Center, const FVector& HalfExtent, const FQuat& Rotation);
	int32 NumTriangles() const { return Indices.Num() / 3; }
};

/**
 * A nav mesh: walkable polygons built with Recast from collision triangles inside a box, queried with Detour
 * (nearest polygon, A* over polygons with straight corners, random points). One tile covers the whole bounds.
 */
UCLASS(NotPlaceable)
class NAVIGATIONSYSTEM_API ARecastNavMesh : public ANavigationData
{
	GENERATED_BODY()

public:
	ARecastNavMesh();
	virtual ~ARecastNavMesh() override;

	// Build settings (the engine's defaults) --------------------------------------------------------------

	/// Horizontal voxel size, cm. Default 19.
	UPROPERTY(EditAnywhere, Category = Generation)
	float CellSize = 19.f;
	/// Vertical voxel size, cm. Default 10.
	UPROPERTY(EditAnywhere, Category = Generation)
	float CellHeight = 10.f;
	/// Agent radius the walkable area keeps from walls, cm. Default 34.
	UPROPERTY(EditAnywhere, Category = Generation)
	float AgentRadius = 34.f;
	/// Agent height (clearance needed), cm. Default 144.
	UPROPERTY(EditAnywhere, Category = Generation)
	float AgentHeight = 144.f;
	/// Steepest walkable slope, degrees. Default 44.
	UPROPERTY(EditAnywhere, Category = Generation)
	float AgentMaxSlope = 44.f;
	/// Highest ledge the agent steps onto, cm. Default 35.
	UPROPERTY(EditAnywhere, Category = Generation)
	float AgentMaxStepHeight = 35.f;

	/// Rebuilds from Geometry clipped to Bounds with the settings above; false (and no polygons) when nothing
	/// walkable results. Cost grows with the bounds' area in cells and the triangle count.
	bool BuildFromGeometry(const FNavMeshInputGeometry& Geometry, const FBox& Bounds);
	/// Whether the mesh has polygons.
	bool HasNavMesh() const;
	/// Number of walkable polygons.
	int32 GetNumPolys() const;
	/// The bounds of the last build.
	const FBox& GetBuildBounds() const { return BuildBounds; }

	virtual bool ProjectPoint(const FVector& Point, FNavLocation& OutLocation, const FVector& Extent,
							  FSharedConstNavQueryFilter Filter = nullptr,
							  const UObject* Querier = nullptr) const override;
	virtual FPathFindingResult FindPath(const FPathFindingQuery& Query) const override;
	virtual bool GetRandomReachablePointInRadius(const FVector& Origin, float Radius, FNavLocation& OutResult,
												 FSharedConstNavQueryFilter Filter = nullptr,
												 const UObject* Querier = nullptr) const override;
	virtual bool GetRandomPointInNavigableRadius(const FVector& Origin, float Radius, FNavLocation& OutResult,
												 FSharedConstNavQueryFilter Filter = nullptr,
												 const UObject* Querier = nullptr) const override;

private:
	void FreeData();

	FRecastNavMeshData* Data = nullptr;
	FBox BuildBounds = FBox(ForceInit);
};
